/*
 * Shows the scrolling health notice and the age-rating button, both driven by what the platform
 * SDK reports. The notice prepares a paused tween in Awake, takes its parent and size in
 * InitAntiAddiction, and starts to scroll from ShowAntiAddiction once its text has been laid out.
 * Two static flags shared by all instances limit it to one show and one close per run, so
 * InitAntiAddiction has to come before the show. The button picks its picture from the age level,
 * or hides itself when that level counts as 0.
 */
#include "game/online/AntiAddiction.h"

#include "engine/assets/TemplateRef.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/UIExtension.h"
#include "sdk/SDKToolManager.h"

using GameFrame::CLog;

namespace {
int32_t PageVersion() {
  SDKToolManager* tool = SDKToolManager::Instance();
  // Without the SDK tool the version is 0, which doesn't suppress the notice.
  return tool ? tool->GetAppInfoPageVersion() : 0;
}
int32_t AgeLevel() {
  AppUserManager* user = AppUserManager::Instance();
  // Without a user manager the level is 0, which selects the longer notice text and hides the
  // rating button.
  return user ? user->GetUnderAgeLimitLevelStatic() : 0;
}
}  // namespace

void AntiAddiction::Awake() {
  txtContent = AgeLevel() != 0 ? tips1 : tipsBy8;
  if (engine::Transform* t = transform()->Find("AntiAddictionTxt"))
    AntiAddictionTxt = t->gameObject()->GetComponent<engine::RectTransform>();
  if (engine::RectTransform* rect = AntiAddictionTxt.Get()) {
    engine::Ref<engine::RectTransform> r = rect;
    AntiAddictionTxtTweener = engine::Tweens::To(
        [r] { return r ? r->AnchoredPosition() : engine::Vector2{}; },
        [r](const engine::Vector2& p) {
          if (r) r->SetAnchoredPosition(p);
        },
        engine::Vector2{100, 100}, kScrollSeconds);
    // Without auto-kill the tween stays usable, so its end can be changed and it can be restarted
    // later.
    AntiAddictionTxtTweener->SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false);
    AntiAddictionTxtTweener->SetTarget(rect, rect);
    AntiAddictionTxtTweener->Pause();
  }
  gameObject()->SetActive(false);
}

void AntiAddiction::OnDestroy() {
  if (AntiAddictionTxtTweener) AntiAddictionTxtTweener->Kill();
  AntiAddictionTxtTweener.reset();
}

void AntiAddiction::InitAntiAddiction(engine::Transform* parent, engine::Rect rect, bool isTop, float offsetY) {
  // Once the notice has been shown its placement is fixed; later calls change nothing.
  if (IsShowAntiAddiction) return;
  UIrect = rect;
  transform()->SetParent(parent, false);
  transform()->SetLocalScale({1, 1, 1});
  float width = rect.width;
  // In landscape on a notched screen the strip is widened by the notch on both sides: a width of
  // 1920 with 80 pixels gives 2080.
  if (GameFrame::AppSetting::IsBangs && !GameFrame::AppSetting::IsPortrait) width += 2 * GameFrame::AppSetting::BangsPixel;
  if (auto* strip = gameObject()->GetComponent<engine::RectTransform>()) {
    strip->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    // The bottom position is measured downwards, leaving 50 units for the strip: height 1080 and
    // offset 10 give y = -1040.
    strip->SetAnchoredPosition(isTop ? engine::Vector2{0, offsetY} : engine::Vector2{0, -(rect.height - 50 + offsetY)});
  }
}

void AntiAddiction::ShowAntiAddiction(const std::string& contentColor, const std::string& text) {
  if (IsShowAntiAddiction) {
    CLog::Log("已经显示过防沉迷提示了");
    return;
  }
  // The one show of the run, even when this device may not show it.
  IsShowAntiAddiction = true;
  CheckCanShow();
  if (!IsCanActive) return;
  engine::Color colour = engine::Color::white();
  // A colour that doesn't parse leaves the text white.
  if (auto c = engine::Color::FromHtml(contentColor)) colour = *c;
  // An empty text keeps the one chosen in Awake by age level.
  if (!text.empty()) txtContent = text;
  if (engine::RectTransform* rect = AntiAddictionTxt.Get())
    if (auto* label = rect->gameObject()->GetComponent<engine::Text>()) {
      label->SetText(txtContent);
      label->SetColor(colour);
    }
  gameObject()->SetActive(true);
  StartRoutine(ChangeAntiAddictionTxtDoT());
}

void AntiAddiction::CheckCanShow() {
  IsCanActive = GameFrame::LangModule::CheckIsChinaPhone();
  // Runs after the phone check so that it can overrule it: page version 2 turns the notice off
  // even on a phone that passed.
  if (PageVersion() == 2) {
    CLog::Log("显示防沉迷失败----启用公共信息页");
    IsCanActive = false;
  }
}

engine::Routine AntiAddiction::ChangeAntiAddictionTxtDoT() {
  // One frame, so that the text's width is laid out.
  co_await engine::NextFrame{};
  engine::RectTransform* rect = AntiAddictionTxt.Get();
  // Checked after the wait because CloseAntiAddiction or OnDestroy may have dropped the tween
  // during that frame.
  if (!rect || !AntiAddictionTxtTweener) co_return;
  float width = rect->GetRect().width;
  if (auto* label = rect->gameObject()->GetComponent<engine::Text>()) width = label->PreferredWidth();
  // The end lies one text width plus one screen width to the left: a text of 900 on a width of
  // 1920 ends at x = -2820. The duration is fixed, so longer texts scroll faster.
  AntiAddictionTxtTweener->ChangeEndValue(engine::Vector2{-width - UIrect.width, 0}, false);
  AntiAddictionTxtTweener->Restart();
}

void AntiAddiction::CloseAntiAddiction() {
  // Closing before any show does nothing and doesn't use up the one close.
  if (!IsShowAntiAddiction || IsCloseAntiAddiction) return;
  gameObject()->SetActive(false);
  if (AntiAddictionTxtTweener) AntiAddictionTxtTweener->Kill(false);
  AntiAddictionTxtTweener.reset();
  IsCloseAntiAddiction = true;
}

void UnderAgeLimitLevel::FromTemplate(const engine::TemplateFields& f) {
  f.Read("m_button", buttonPath_);
  // Reading a template again replaces the pictures instead of adding to them.
  imgs.clear();
  for (const engine::TemplateFields& item : f.Items("imgs")) imgs.push_back(item.ReadSprite("sprite", "atlas"));
}

void UnderAgeLimitLevel::Awake() {
  // A button that is already assigned wins over the template's path.
  if (!m_button && !buttonPath_.empty()) {
    engine::TemplateRef ref;
    ref.path = buttonPath_;
    if (engine::GameObject* g = ref.ResolveObject(this)) m_button = g->GetComponent<engine::Button>();
  }
}

void UnderAgeLimitLevel::Start() {
  engine::Button* button = m_button.Get();
  if (!button) {
    CLog::Warning("SDK:适龄提醒按钮未找到");
    return;
  }
  if (imgs.size() < 3) {
    CLog::Warning("SDK:适龄提醒所需的按钮图不全");
    return;
  }
  int32_t level = AgeLevel();
  // Page version 2 is treated like level 0, so the button is hidden whatever the rating.
  if (PageVersion() == 2) level = 0;
  if (level == 0) {
    CLog::SDKLog("SDK:适龄提醒返回值是0，隐藏适龄提醒按钮");
    button->gameObject()->SetActive(false);
    return;
  }
  // Level 16 takes picture 2, 12 takes picture 1, and any other non-zero level picture 0. The size
  // check above keeps these indexes in range.
  const size_t picture = level == 16 ? 2 : level == 12 ? 1 : 0;
  if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->SetSprite(imgs[picture]);
  // The click handler may outlive this component, so it holds a Ref and checks it first.
  engine::Ref<UnderAgeLimitLevel> self = this;
  GameFrame::UIExtension::AddClick(button, [self] {
    if (self) self->OnClickBtn();
  });
}

void UnderAgeLimitLevel::OnClickBtn() {
  if (AppUserManager* user = AppUserManager::Instance()) user->ShowEligibleAgeAlertStatic();
}

void RegisterComplianceTypes() {
  engine::ComponentFactory::Register<AntiAddiction>("AntiAddiction", [](AntiAddiction&, const engine::TemplateFields&) {});
  engine::ComponentFactory::Register<UnderAgeLimitLevel>(
      "UnderAgeLimitLevel", [](UnderAgeLimitLevel& u, const engine::TemplateFields& f) { u.FromTemplate(f); });
}

void ResetComplianceState() {
  // Resets just the shared flags. A notice closed earlier has no tween any more, as Awake alone
  // builds it.
  AntiAddiction::IsShowAntiAddiction = false;
  AntiAddiction::IsCloseAntiAddiction = false;
}
