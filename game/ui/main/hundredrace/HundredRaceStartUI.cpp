/*
 * Runs three popups of the hundred-player race: the invitation, the rules and the shared win. The
 * invitation joins the race, opens HundredRaceUI and closes itself; that screen later opens the
 * win popup, whose Awake works out the share and pays it at once. All of them take the pot from
 * the settings through HundredRacePot, as HundredRaceUI does.
 */
#include "game/ui/main/hundredrace/HundredRaceStartUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/hundredrace/HundredRaceHeadItem.h"
#include "game/ui/main/hundredrace/HundredRaceUI.h"
#include "game/ui/widgets/MathDefine.h"

namespace {


constexpr float kOtherHeadScale = 0.85f;
constexpr float kPlayerHeadScale = 1.35f;
constexpr int kRulesPlatforms = 8;  // the climbs between the first platform and the last

}  // namespace

// Yields 0 when the settings row is missing, and the share and the texts then come out as 0 too.
int64_t HundredRacePot() {
  const SettingConfig* s = ConfigMgr::Instance().settingConfig.get();
  return s ? s->HundredRaceGoldCount : 0;
}

HundredRaceStartUI::HundredRaceStartUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void HundredRaceStartUI::Awake() {
  GameFrame::UIExtension::AddClick(Get("btn_Start"), [this] { OnBtnStartClick(); });
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_openRaceDesUI"), [] { UIModuleHelp::OpenByName("HundredRaceDesUI"); });
  auto countDown = [this] { ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_countDown"), RaceControl::I()->GetHundredRaceCountDown()); };
  // The callback holds this window, so Dispose has to drop the listener. The direct call below
  // fills the text before the first clock message.
  listeners_.Common(GameClockMessage(), [countDown](const GameFrame::MsgArgs*) { countDown(); });
  countDown();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_rewards"), std::to_string(HundredRacePot()));
}

void HundredRaceStartUI::OnBtnStartClick() {
  AudioMediator::PlayClickAudio();
  RaceControl& race = *RaceControl::I();
  // Joined before the platforms open, so they show the new race.
  const bool guideSeen = race.HasGuide();
  race.SetToHunderedRace();
  // HundredRaceUI reads this number as argument 0 and turns it into its RaceState.
  UIModuleHelp::OpenByName("HundredRaceUI", {static_cast<int32_t>(guideSeen ? HundredRaceUI::racing : HundredRaceUI::guide)});
  CloseSelf();
}

void HundredRaceStartUI::Dispose() {
  listeners_.RemoveAll();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

HundredRaceDesUI::HundredRaceDesUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void HundredRaceDesUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  const int64_t pot = HundredRacePot();
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_des4"), "ZELK.HundredRaceDesUI.des4", {kRulesPlatforms});
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_rewardDes"), "ZELK.HundredRaceUI.guide3", {pot});
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_rewards"), "x" + std::to_string(pot));
}

HundredRaceWinUI::HundredRaceWinUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void HundredRaceWinUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  RaceControl& race = *RaceControl::I();
  const int32_t left = race.Data() ? std::max(0, race.Data()->HundredRaceRemainAICount) : 0;
  const int64_t pot = HundredRacePot();
  // The player is one of the sharers, hence the + 1, which also rules out a zero divisor. The
  // division drops the remainder: a pot of 10000 with 2 survivors gives 3333 each, and with none
  // the player takes it all.
  share_ = pot / (left + 1);
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_rewardCount"), std::to_string(share_));
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_des"), "HundredRaceWinUI.des", {left});
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_rewards"), "x" + std::to_string(pot));
  engine::GameObject* tpl = Get("HundredRaceHeadItem");
  engine::GameObject* rect = Get("AIHeadsRect");
  if (tpl && rect)
    for (int32_t i = 0; i < left; ++i) {
      engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, rect->transform());
      if (!copy) continue;
      copy->transform()->SetLocalScale(engine::Vector3::one() * kOtherHeadScale);
      copy->SetActive(true);
      auto head = std::make_unique<HundredRaceHeadItem>();
      head->InstantiateNoNewItem(copy);
      head->SetData(false);
      heads_.push_back(std::move(head));
    }
  // Paid on opening, so the reward does not depend on how the popup is closed. HundredRaceUI opens
  // it only while HasGetHundredRaceReward is false.
  race.GetHundredRaceReward(share_);
  // The template itself becomes the player's head. This has to follow the copying, or the
  // survivors would be copied from the enlarged player's head.
  if (tpl) {
    auto player = std::make_unique<HundredRaceHeadItem>();
    player->InstantiateNoNewItem(tpl);
    player->SetData(true);
    tpl->transform()->SetLocalScale(engine::Vector3::one() * kPlayerHeadScale);
    heads_.push_back(std::move(player));
  }
}

void HundredRaceWinUI::Dispose() {
  // The heads go before BaseUI::Dispose, since they are bound to objects of this window.
  for (auto& h : heads_) h->Dispose();
  heads_.clear();
  BaseUI::Dispose();
}
