/*
 * Shows a rating prompt in one of three layouts and routes the player's answer to the store page,
 * the feedback page or a plain close. Show creates the single instance, lets Build wire the
 * buttons of the layout chosen by the version, and then updates the stored showing count and day.
 * The button handlers end in Close, which hides the object and runs the caller's callback, so a
 * later Show can reuse what was built. The stored "show evaluate" option is set to 1 by an answer
 * that settles the matter or by the third showing.
 */
#include "sdk/EvaluateUI.h"

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/NumberField.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIOutlet.h"
#include "sdk/ReportManager.h"

using GameFrame::CLog;
using GameFrame::GlobalData;

namespace {

// Owns the one instance. The click handlers made in Build capture its raw pointer, so the instance
// has to live as long as the buttons can be clicked.
std::unique_ptr<EvaluateUI>& Slot() {
  static std::unique_ptr<EvaluateUI> instance;
  return instance;
}

void SaveOptions() { GameFrame::UserDataPrefs::OnSave(); }

void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// None, an empty text and an unknown text all give new2Point5, so "2.5" needs no line of its own.
// The comparison is on the exact text: "2.10" is not "2.1" and ends in the default as well.
EvaluateVersion EvaluateUI::VersionOf(const std::optional<std::string>& pingjia) {
  if (!pingjia || pingjia->empty()) return EvaluateVersion::new2Point5;
  const std::string& v = *pingjia;
  if (v == "0") return EvaluateVersion::Close;
  if (v == "1") return EvaluateVersion::old;
  if (v == "2.1") return kEvaluateOneStar;
  if (v == "2.4") return EvaluateVersion::new2Point4;
  if (v == "2.51") return EvaluateVersion::new2Point51;
  return EvaluateVersion::new2Point5;
}

// With new2Point5 a 4 leads to the feedback choice and only a 5 to the store; with new2Point4 a 4
// is already enough.
int32_t EvaluateUI::GoodRatingFrom(EvaluateVersion v) {
  if (v == EvaluateVersion::new2Point5) return 5;
  if (v == kEvaluateOneStar) return 1;
  return 4;
}

// In landscape the result below 950 equals height / 950: a canvas 760 high gives 1 - 190 / 950 =
// 0.8. At 950 and above it stays 1. In portrait the height plays no part.
float EvaluateUI::ScaleFor(bool portrait, float referenceWidth, float canvasHeight) {
  if (portrait) return referenceWidth == 720 ? 0.66f : 1.0f;
  return canvasHeight < 950 ? 1 - (950 - canvasHeight) / 950 : 1.0f;
}

EvaluateUI* EvaluateUI::Instance() { return Slot().get(); }

// The object goes before the instance, because its buttons hold handlers that point to that
// instance.
void EvaluateUI::Reset() {
  if (auto& p = Slot())
    if (engine::GameObject* g = p->root.Get()) engine::Object::Destroy(g);
  Slot().reset();
}

void EvaluateUI::Show(const std::optional<std::string>& versionText, engine::GameObject* window,
                      std::function<void()> onClose) {
  auto& self = Slot();
  // The version text counts on this first call only; later calls reuse the stored version, since
  // the buttons were wired for it.
  if (!self) {
    self = std::make_unique<EvaluateUI>();
    self->version = VersionOf(versionText);
  }
  if (engine::GameObject* built = self->root.Get()) {
    // The prompt is built already: a handed object would stay behind on the screen.
    if (window && window != built) engine::Object::Destroy(window);
    built->SetActive(true);
  } else {
    // Reached on the first call, and again when the built object has been destroyed elsewhere
    // while the instance lived on.
    self->Build(window);
  }
  // Replaces the callback of the previous showing, so Close runs the one belonging to the current
  // caller.
  self->onClose = std::move(onClose);

  // The day change is handled before Day is read, so that the stored day is the current one.
  GlobalData::CheckNewDay();
  GlobalData::SetLastShowEvaluateUIDay(GlobalData::Day());
  const int32_t count = GlobalData::ShowEvaluateUICount() + 1;
  GlobalData::SetShowEvaluateUICount(count);
  self->Report("open" + std::to_string(count));
  // The third showing is the last, whatever the player does with it.
  if (count > 2) GlobalData::SetShowEvaluate(1);
  SaveOptions();
}

// The old layout reports under its own event name and the star layouts under another. new2Point51
// matches neither condition, so its showings and clicks send nothing.
void EvaluateUI::Report(const std::string& label) const {
  ReportManager* report = ReportManager::Instance();
  if (!report) return;
  if (version == EvaluateVersion::old) report->ReportEvent("pingjia", label, 0);
  if (version == EvaluateVersion::new2Point4 || version == EvaluateVersion::new2Point5 || version == kEvaluateOneStar)
    report->ReportEvent("xingpinjia", label, 0);
}

// The Ref is tested as well as the map entry, because an outlet may be listed in the template and
// yet have no live object.
engine::GameObject* EvaluateUI::GetOutletObject(const std::string& name) const {
  auto it = outlets_.find(name);
  if (it == outlets_.end() || !it->second.Get()) {
    CLog::Error("EvaluateUI: 未找到Outlet对象:" + name);
    return nullptr;
  }
  return it->second.Get();
}

// The text is searched in the children too, inactive ones included, since labels are set while
// parts of the layout may still be hidden.
void EvaluateUI::SetText(const std::string& outlet, const std::string& key) const {
  engine::GameObject* g = GetOutletObject(outlet);
  if (auto* text = g ? g->GetComponentInChildren<engine::Text>(true) : nullptr)
    text->SetText(GameFrame::GameFrameLang::Get(key));
}

// Records that the prompt has done its work and saves at once, so the answer is kept even if the
// program ends on the store page.
void EvaluateUI::Finish() const {
  GlobalData::SetShowEvaluate(1);
  SaveOptions();
}

// Takes the handed object or makes one from kTemplate, places it under the message node, collects
// the outlets and wires one layout. With neither object nor template it logs and leaves root null,
// so the next Show tries again.
void EvaluateUI::Build(engine::GameObject* window) {
  if (!window)
    if (auto templ = engine::BuiltinResources::Instance().FindTemplate(kTemplate)) window = templ->Instantiate();
  if (!window) {
    CLog::Error(std::string("EvaluateUI: 评价资源未找到:") + kTemplate);
    return;
  }
  root = window;
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  if (ui)
    if (engine::Transform* node = ui->_GetUINode(GameFrame::ToString(GameFrame::EUINode::UIMessage)))
      window->transform()->SetParent(node, false);

  float scale = 1;
  engine::GameObject* canvas = ui ? ui->canvas.Get() : nullptr;
  if (auto* scaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr) {
    auto* rect = canvas->GetComponent<engine::RectTransform>();
    // Without a RectTransform the height is taken as 950, the value at which the landscape scale
    // is exactly 1.
    scale = ScaleFor(GameFrame::AppSetting::IsPortrait, scaler->referenceResolution.x, rect ? rect->GetRect().height : 950);
  }
  if (auto* rect = window->GetComponent<engine::RectTransform>()) {
    rect->SetLocalScale({scale, scale, scale});
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
  } else {
    window->transform()->SetLocalScale({scale, scale, scale});
  }

  // A rebuild starts from an empty map, so no name keeps pointing to the object of an earlier
  // build. If a name is listed twice, the later entry wins.
  outlets_.clear();
  if (auto* list = window->GetComponent<GameFrame::IUIoutlet>())
    for (const auto& info : list->OutletInfos()) outlets_[info.Name] = info.GameObjectOf();

  // The three layouts share one template; hiding them first means the result does not depend on
  // which was left active in it.
  for (const char* layout : {"Old", "New", "XunWenpingjia"}) SetActive(GetOutletObject(layout), false);
  using GameFrame::UIExtension;
  if (version == EvaluateVersion::new2Point51) {
    SetActive(GetOutletObject("XunWenpingjia"), true);
    SetText("XwTitle", "EvaluateUI.xunwenTitle");
    SetText("btnXwNo", "EvaluateUI.xunwenNo");
    SetText("btnXwGoEvaluate", "EvaluateUI.xunwenYes");
    UIExtension::AddClick(GetOutletObject("btnXwNo"), [this] { Close(); });
    UIExtension::AddClick(GetOutletObject("btnXwGoEvaluate"), [this] {
      Finish();
      if (AppUserManager* user = AppUserManager::Instance()) user->ShowEvaluate();
      Close();
    });
    return;
  }
  // Waiting closes without Finish, so the prompt may be offered again, while the feedback and
  // store buttons both settle it.
  if (version == EvaluateVersion::old) {
    SetActive(GetOutletObject("Old"), true);
    SetText("Old", "EvaluateUI.Title");
    UIExtension::AddClick(GetOutletObject("btnUnLike"), [this] {
      Report("feedback");
      if (AppUserManager* user = AppUserManager::Instance()) user->ShowFeedback();
      Finish();
      Close();
    });
    UIExtension::AddClick(GetOutletObject("btnWait"), [this] {
      Report("close");
      Close();
    });
    UIExtension::AddClick(GetOutletObject("btnGoEvaluate"), [this] {
      Report("like");
      if (AppUserManager* user = AppUserManager::Instance()) user->ShowEvaluate();
      Finish();
      Close();
    });
    return;
  }
  SetActive(GetOutletObject("New"), true);
  SetText("New_title", "EvaluateUI.Title");
  SetText("New_Des", "EvaluateUI.Des");
  SetText("NewBtnFasle", "EvaluateUI.False");
  SetText("NewBtnTrue", "EvaluateUI.True");
  SetText("NewBtnNext", "EvaluateUI.Ignore");
  btnNo = GetOutletComponent<engine::Button>("NewBtnFasle");
  btnYes = GetOutletComponent<engine::Button>("NewBtnTrue");
  btnNext = GetOutletComponent<engine::Button>("NewBtnNext");
  UIExtension::AddClick(btnNo.Get(), [this] { Close(); });
  UIExtension::AddClick(btnYes.Get(), [this] {
    if (AppUserManager* user = AppUserManager::Instance()) user->ShowFeedback();
    Close();
  });
  UIExtension::AddClick(btnNext.Get(), [this] {
    Report("close");
    Close();
  });
  // The yes and no buttons belong to the step after a low rating; StarChoice turns them on and
  // hides the next button.
  SetActive(GetOutletObject("NewBtnTrue"), false);
  SetActive(GetOutletObject("NewBtnFasle"), false);
  noChoice = GetOutletObject("NoChoise");
  choice = GetOutletObject("Choise");
  starButtons.clear();
  starImages.clear();
  if (engine::GameObject* stars = noChoice.Get())
    for (engine::Button* b : stars->GetComponentsInChildren<engine::Button>(true)) {
      starButtons.emplace_back(b);
      // The star's number is the name of its object: "3" gives 3. A name that is no whole number
      // gives 0, which counts as a low rating.
      const int32_t n = GameFrame::numberfield::WholeFromText<int32_t>(b->gameObject()->Name()).value_or(0);
      b->onClick.Add([this, n] { StarChoice(n); });
    }
  if (engine::GameObject* lit = choice.Get()) {
    for (engine::Image* img : lit->GetComponentsInChildren<engine::Image>(true))
      if (img->gameObject() != lit) starImages.emplace_back(img);
    lit->SetActive(false);
  }
}

// Any star settles the prompt, so Finish runs before the rating is judged. With new2Point5, a 5
// opens the store page and closes, while a 3 lights three stars and offers the feedback buttons.
void EvaluateUI::StarChoice(int32_t n) {
  Finish();
  Report("click" + std::to_string(n));
  if (n >= GoodRatingFrom(version)) {
    if (AppUserManager* user = AppUserManager::Instance()) user->ShowEvaluate();
    Close();
    return;
  }
  for (auto& img : starImages) SetActive(img.Get() ? img->gameObject() : nullptr, true);
  // Images are counted from 0, so hiding starts at index n: for n = 3 of five images, 0 to 2 stay
  // lit and 3 and 4 go dark. A negative n is taken as 0 to keep the cast in range.
  for (size_t i = n < 0 ? 0 : static_cast<size_t>(n); i < starImages.size(); ++i)
    SetActive(starImages[i].Get() ? starImages[i]->gameObject() : nullptr, false);
  SetActive(choice.Get(), true);
  SetActive(btnYes.Get() ? btnYes->gameObject() : nullptr, true);
  SetActive(btnNo.Get() ? btnNo->gameObject() : nullptr, true);
  SetActive(btnNext.Get() ? btnNext->gameObject() : nullptr, false);
}

void EvaluateUI::Close() {
  // Hidden before the callback runs, so the callback already finds the prompt off the screen.
  SetActive(root.Get(), false);
  if (onClose) onClose();
}

engine::GameObject* EvaluateWindow::MakeFromTemplate(const std::string& name) {
  auto templ = engine::BuiltinResources::Instance().FindTemplate(name);
  return templ ? templ->Instantiate() : nullptr;
}

bool EvaluateWindow::Show(const std::optional<std::string>& pingjia, engine::GameObject* window,
                          std::function<void()> closeBack) {
  EvaluateUI::Show(pingjia, window, std::move(closeBack));
  return true;
}
