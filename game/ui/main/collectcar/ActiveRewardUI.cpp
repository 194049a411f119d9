/*
 * Shows the collect-car event window: a header with the current level's progress, reward and
 * countdowns, and below it one row per reward level copied from a hidden template. OpenLater fills
 * the header from ActiveRewardControl, builds the rows in the control's sorted order and scrolls
 * the list at the end of the frame. Each row keeps its own copy of the level data, and its State
 * drives the look, the pulse and whether a tap may claim.
 */
#include "game/ui/main/collectcar/ActiveRewardUI.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/EventConfigs.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/ui/main/collectcar/CollectRewardIcon.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

constexpr const char* kAtlas = "ActiveRewardUI";
constexpr const char* kReport = "ActiveEvent";

}  // namespace

// --- one level ---

ActiveCollectItem::~ActiveCollectItem() {
  // Kills just the tween and leaves the object's scale alone, unlike StopPulse; this covers a row
  // destroyed without Dispose.
  if (pulse_) pulse_->Kill();
}

void ActiveCollectItem::Awake() {
  GameFrame::UIExtension::AddClick(Get("bg"), [this] { Claim(); });
}

void ActiveCollectItem::Dispose() {
  StopPulse();
  BaseItem::Dispose();
}

void ActiveCollectItem::SetData(const ActiveRewardLevelData& data) {
  data_ = data;
  ActiveRewardControl* control = ActiveRewardControl::I();
  const ActiveRewardConfig* row = control->GetActiveRewardConfig(data.level);
  ScreenParts::SetText(Get<engine::Text>("txt_level"), std::to_string(data.level));
  ShowCollectReward(Get<engine::Image>("Img_rewardIcon"), Get<engine::Text>("txt_rewardCount"), row, control->CollectCarSize());
  // A level that needs no cars reads full.
  const int32_t needed = row ? row->collectCarCount : 0;
  // 7 cars of 10 fill 0.7, and 12 of 10 is capped at 1. A missing row counts as needing 0 cars and
  // so reads full as well.
  if (auto* fill = Get<engine::Image>("Img_progress"))
    fill->SetFillAmount(needed > 0 ? std::min(1.0f, static_cast<float>(data.collectCarCount) / needed) : 1.0f);
  RefreshLook();
}

void ActiveCollectItem::StopPulse() {
  // pulse_ is emptied before the kill, so Pulsing() is already false while the tween ends.
  if (auto p = std::exchange(pulse_, nullptr)) p->Kill();
  // A tween killed halfway would leave the reward shrunken, so the scale is set back to 1.
  if (engine::GameObject* go = Get("rewardGo")) go->transform()->SetLocalScale({1, 1, 1});
}

void ActiveCollectItem::RefreshLook() {
  const bool claimed = data_.State == 2;
  // Stops the old pulse on each refresh, so repeated calls do not stack tweens on one object.
  StopPulse();
  // State 1 is reached but unclaimed, and it alone pulses; 2 is claimed; any other state takes the
  // unclaimed sprites without a pulse.
  if (data_.State == 1)
    if (engine::GameObject* go = Get("rewardGo")) {
      engine::Transform* t = go->transform();
      auto tween = engine::Tweens::Scale(t, engine::Vector3{kPulseScale, kPulseScale, 0}, 0.8f);
      // -1 loops without end, so the tween runs until StopPulse or the destructor kills it.
      tween->SetLoops(-1, engine::LoopType::Yoyo);
      tween->SetTarget(engine::Tweens::Key(t), go);
      pulse_ = tween;
    }
  ScreenParts::Show(Get("Img_gou"), claimed);
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("bg_levelkuang"), claimed ? "hdjm-05a" : "hdjm-05", kAtlas);
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("bg"), claimed ? "hdjm-12" : "hdjm-11", kAtlas);
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("img_banner"), claimed ? "hdjm-00" : "hdjm-01", kAtlas);
  // The material comes through a callback, so the text is held by a Ref and checked again,
  // together with the material, when it arrives.
  engine::Ref<engine::Text> level(Get<engine::Text>("txt_level"));
  SkinLoadHelper::I()->GetTMPMaterial(claimed ? "font_out SDF_green1" : "font_out SDF_blue1", [level](SkinLoadHelper::MaterialPtr m) {
    if (engine::Text* t = level.Get(); t && m) t->SetMaterial(std::move(m));
  });
}

bool ActiveCollectItem::Claim() {
  if (data_.State != 1) return false;
  AudioMediator::PlayClickAudio();
  ActiveRewardControl* control = ActiveRewardControl::I();
  // The control marks, grants and saves in one step; the row turns claimed with it, so a second tap pays nothing.
  const ActiveRewardConfig* row = control->GetActiveRewardConfig(data_.level);
  // Set before the control is called, so a tap that comes in during the claim already fails the
  // State test above.
  data_.State = 2;
  if (!control->ClaimActiveReward(data_.level)) {
    RefreshLook();
    return false;
  }
  RefreshLook();
  // The report reads rewards[0] and rewards[1], so a shorter list is claimed without a report.
  // Rewards {3, 50} are reported as "3_50" with the level.
  if (row && row->rewards.size() >= 2)
    ReportMediator::Instance().ReportActivityReward3(kReport, std::to_string(row->rewards[0]) + "_" + std::to_string(row->rewards[1]),
                                                     data_.level);
  return true;
}

// --- the window ---

ActiveRewardUI::ActiveRewardUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ActiveRewardUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_detailUI"), [this] {
    UIModuleHelp::OpenByName("ActiveDesUI");
    // Opening the details ends the first-visit guide: the finger and mask that OpenLater showed
    // are taken away at once.
    ActiveRewardControl::I()->SetActiveRewardUnlock();
    ScreenParts::Show(Get("guideFingerRect"), false);
    ScreenParts::Show(Get("Btn_mask"), false);
  });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshCountDowns(); });
  // This object is the template for the rows and must not appear as a row itself.
  ScreenParts::Show(Get("ActiveCollectItem"), false);
}

void ActiveRewardUI::OpenLater() {
  ActiveRewardControl* control = ActiveRewardControl::I();
  ReportMediator::Instance().ReportActivityEnter(kReport, LevelControl::I()->GetlevelID());
  const bool seen = control->CheckUnlocked();
  ScreenParts::Show(Get("guideFingerRect"), !seen);
  ScreenParts::Show(Get("Btn_mask"), !seen);

  std::string text;
  const float value = control->GetCurrentLevelCollectProgress(text);
  // Sets the slider without raising its change event, since this is a display update and not the
  // player's input.
  if (auto* slider = Get<engine::Slider>("CollectCarSlider")) slider->SetValueWithoutNotify(value);
  ScreenParts::SetText(Get<engine::Text>("txt_collectCarProgress"), text);
  ShowCollectReward(Get<engine::Image>("img_rewardIcon"), Get<engine::Text>("txt_rewardCount"), control->GetActiveRewardConfig(-1),
                    control->CollectCarSize());
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("img_car"), CollectCarSprite(control->CollectCarSize()), "PublickIcon");
  RefreshCountDowns();

  engine::GameObject* tpl = Get("ActiveCollectItem");
  engine::GameObject* content = Get("Content");
  if (tpl && content)
    for (const ActiveRewardLevelData& level : control->GetActiveRewardLevelDatasAfterSort()) {
      engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, content->transform());
      if (!copy) continue;
      // The template was hidden in Awake, so the copy is switched on explicitly.
      copy->SetActive(true);
      auto item = std::make_unique<ActiveCollectItem>();
      // The row is bound to its object before SetData, which looks up the texts and images by
      // name.
      item->InstantiateNoNewItem(copy);
      item->SetData(level);
      items_.push_back(std::move(item));
    }
  StartRoutine(ScrollToStart());
}

engine::Routine ActiveRewardUI::ScrollToStart() {
  // The rows were added in this same frame; the scroll position is set after they have had a
  // chance to be laid out.
  co_await engine::EndOfFrame{};
  if (auto* scroll = Get<engine::ScrollRect>("Scroll_View")) scroll->SetNormalizedPosition({0, 0});
}

void ActiveRewardUI::RefreshCountDowns() {
  ActiveRewardControl* control = ActiveRewardControl::I();
  ScreenParts::SetText(Get<engine::Text>("txt_countDown"), control->GetActiveRewardCountDown());
  // Runs on opening and on each clock message, so the buff's panel goes away at the first tick
  // after the control reports the buff closed.
  if (control->CheckCloseDoubleCollectBuff()) {
    ScreenParts::Show(Get("doubleCountDown"), false);
  } else {
    ScreenParts::SetText(Get<engine::Text>("txt_doubleBuffCountDown"), control->GetDoubleBuffCountDown());
    ScreenParts::Show(Get("doubleCountDown"), true);
  }
}

void ActiveRewardUI::Dispose() {
  BaseUI::Dispose();
  listeners_.RemoveAll();
  items_.clear();
  PopUIManger::Instance().CloseRegisteredUI();
}

ActiveDesUI::ActiveDesUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ActiveDesUI::Awake() { ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); }); }
