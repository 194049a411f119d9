/*
 * Runs the duel window, which switches between a start page and a settlement page according to
 * showSettle. The settlement is asked for by the opening argument, the duel control's own check or
 * the round-end message, and collecting returns to the start page while the activity lasts.
 * Settling adds the rewards to the player's items at once and keeps them in rewardList, so that
 * the claim window can show them later. Both start buttons begin the round in the duel control
 * before the level starts. Messages refresh scores and countdown until Dispose removes the
 * listeners.
 */
#include "game/ui/main/duel/LevelDuelUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/EventConfigs.h"
#include "game/events/LevelDuelControl.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/MathDefine.h"
#include "sdk/UIVideoBtn.h"

namespace {

constexpr const char* kActivity = "LevelDuel";
constexpr float kWinnerScale = 1.25f;



void ScaleOf(engine::GameObject* g, float s) {
  if (g) g->transform()->SetLocalScale({s, s, 0});
}

}  // namespace

LevelDuelUI::LevelDuelUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// Each side weighs 0.5 plus 0.1 per point, and the result is the player's share of both. 0 to 0
// gives 0.5, 3 to 1 gives 0.8 / 1.4, about 0.57, and 3 to 3 gives 0.5 again. The constant part
// keeps the trailing side visible on the bar even at zero points.
float LevelDuelUI::BarValue(int32_t playerExp, int32_t aiExp) {
  const float p = static_cast<float>(playerExp) * 0.1f + 0.5f;
  const float t = p + static_cast<float>(aiExp) * 0.1f + 0.5f;
  return t > 1.0f ? p / t : p;
}

void LevelDuelUI::Awake() {
  showSettle = GetArg<bool>(0);
  GameFrame::UIExtension::AddClick(Get("btn_FreeStart"), [this] { OnBtnFreeStartClick(); });
  ScreenParts::OnClick(Get("btn_close"), [this] {
    ShowClaim();
    CloseSelf();
  });
  ScreenParts::OnClick(Get("btn_openDuelDesUI"), [] { UIModuleHelp::OpenByName("LevelDuelDesUI"); });
  GameFrame::UIExtension::AddClick(Get("btn_Collect"), [this] { OnBtnCollectClick(); });
  if (auto* video = Get<UIVideoBtn>("btn_ADStart")) {
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    video->AddVideoPlayCallBack([this](bool success) { OnVideoStartDone(success); });
  }
  listeners_.Global("UpdateLevelDuelExp", [this](const GameFrame::MsgArgs*) { RefreshDuelExp(); });
  listeners_.Global("CurRoundLevelDuelEnd", [this](const GameFrame::MsgArgs*) { OnCurRoundLevelDuelEnd(); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateCountDown(); });
  UpdateCountDown();
}

void LevelDuelUI::OpenLater() {
  RefreshStartButtons();
  RefreshDuelExp();
  if (!showSettle) showSettle = LevelDuelControl::I()->CheckPopDuelSettleUI();
  ScreenParts::Show(Get("StartContent"), !showSettle);
  ScreenParts::Show(Get("SettleContent"), showSettle);
  ShowSettlement();
}

// At most one button shows: none during a round, the free start for the first duel, otherwise the
// ad start. Missing duel data counts as not first.
void LevelDuelUI::RefreshStartButtons() {
  if (showSettle) return;
  LevelDuelControl& duel = *LevelDuelControl::I();
  const bool running = duel.IsDueling();
  const bool first = duel.Data() && duel.Data()->IsFirstDuel;
  ScreenParts::Show(Get("btn_FreeStart"), !running && first);
  ScreenParts::Show(Get("btn_ADStart"), !running && !first);
}

void LevelDuelUI::RefreshDuelExp() {
  if (auto head = LevelControl::I()->GetHeadConfig(-1))
    GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_playerHead"), head->ResName, head->ResAltas);
  const LevelDuelData* d = LevelDuelControl::I()->Data();
  int32_t me = 0, ai = 0;
  // showSettle keeps the opponent and scores on view even when the round state is 0. Otherwise the
  // placeholder opponent appears with 0 to 0, which puts the bar in the middle.
  if (d && (d->CurRoundDuelState != 0 || showSettle)) {
    ai = d->ai.DuelExp;
    me = d->PlayerDuelExp;
    ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_AIName"), d->ai.name);
    if (auto head = LevelControl::I()->GetHeadConfig(d->ai.id))
      GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_AIHead"), head->ResName, head->ResAltas);
  } else {
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_AIName"), "???");
    GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_AIHead"), "9", "HeadUI");
  }
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_AIExp"), std::to_string(ai));
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_playerExp"), std::to_string(me));
  if (auto* bar = Get<engine::Slider>("DuelSlider")) bar->SetValue(BarValue(me, ai));
}

void LevelDuelUI::ShowSettlement() {
  if (!showSettle) return;
  LevelDuelControl& duel = *LevelDuelControl::I();
  const int32_t level = LevelControl::I()->GetlevelID();
  ReportMediator& report = ReportMediator::Instance();
  const DuelResult result = duel.GetCurRoundDuelResult();
  // A loss pays nothing and returns before TakeSettleReward; a win and a draw share the path
  // below, and both enlarge the player's side.
  if (result == DuelResult::Fail) {
    ScreenParts::SetLangText(ScreenParts::TextOf(*this, "settleDes"), "LevelDuelStartUI.FailContent");
    report.ReportActivityFail(kActivity, level, -1);
    ScaleOf(Get("AI"), kWinnerScale);
    return;
  }
  const bool won = result == DuelResult::Success;
  ScreenParts::SetLangText(ScreenParts::TextOf(*this, "settleDes"), won ? "LevelDuelStartUI.WinContent" : "LevelDuelStartUI.DeuceContent");
  ScaleOf(Get("Player"), kWinnerScale);
  // Paid once a round: a settlement shown again (reopened, a second
  // round-end message) shows the result without paying it again.
  if (!duel.TakeSettleReward()) return;
  if (const SettingConfig* s = ConfigMgr::Instance().settingConfig.get())
    rewardList = ToRewards(won ? s->LevelDuelWinRewards : s->LevelDuelDeuceRewards);
  std::string text;
  for (const RewardData& r : rewardList) {
    // Granted here, not when collected. Two rewards, item 5 twice and item 7 once, are reported as
    // 5_2;7_1; in list order.
    ItemControl::I()->AddItem(r.itemId, r.itemCount);
    text += std::to_string(r.itemId) + "_" + std::to_string(r.itemCount) + ";";
  }
  report.ReportActivitySuccess2(kActivity, level, won ? 1 : 2);
  report.ReportActivityReward(kActivity, text, duel.Data() ? duel.Data()->RewardClaimedCount : 0, level);
}

void LevelDuelUI::ShowClaim() {
  if (rewardList.empty()) return;
  UIModuleHelp::OpenByName("GiftRewardClaimUI", {rewardList, static_cast<int32_t>(GiftShowType::hong)});
  // An empty list makes the next ShowClaim return at once, so collecting and then closing opens
  // one claim window.
  rewardList.clear();
}

void LevelDuelUI::OnBtnCollectClick() {
  AudioMediator::PlayClickAudio();
  ShowClaim();
  if (!LevelDuelControl::I()->IsInDuelAct()) {
    CloseSelf();
    return;
  }
  // Cleared before the refreshes, as both read it: RefreshStartButtons would return early and
  // RefreshDuelExp would keep showing the settled round.
  showSettle = false;
  ScaleOf(Get("Player"), 1.0f);
  ScaleOf(Get("AI"), 1.0f);
  RefreshStartButtons();
  RefreshDuelExp();
  ScreenParts::Show(Get("StartContent"), true);
  ScreenParts::Show(Get("SettleContent"), false);
}

void LevelDuelUI::StartTheLevel() {
  LevelControl& level = *LevelControl::I();
  UIModuleHelp::CloseAllWithUIWindow("");
  level.SetLastPlayLevelID();
  level.StartLevel();
}

void LevelDuelUI::OnBtnFreeStartClick() {
  AudioMediator::PlayClickAudio();
  LevelDuelControl::I()->BeginCurRoundDuel();
  StartTheLevel();
  CloseSelf();
}

void LevelDuelUI::OnVideoStartDone(bool success) {
  // An unsuccessful video starts nothing and leaves the window open.
  if (!success) return;
  LevelDuelControl& duel = *LevelDuelControl::I();
  ReportMediator::Instance().ReportActivityReset(kActivity, duel.Data() ? duel.Data()->CurActDuelCount : 0,
                                                 LevelControl::I()->GetlevelID());
  duel.BeginCurRoundDuel();
  // The round has begun by now in any case; the level is started only from ReadyState, and the
  // window closes either way.
  if (LevelControl::I()->GetCurLevelState() == LevelState::ReadyState) StartTheLevel();
  CloseSelf();
}

// Called once from Awake and then on each clock message. Without a running round the text is left
// as it was and its container hidden.
void LevelDuelUI::UpdateCountDown() {
  LevelDuelControl& duel = *LevelDuelControl::I();
  const bool running = duel.IsDueling();
  if (running) ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_countDown"), duel.GetCurRoundDuelCountDown());
  ScreenParts::Show(Get("CountDown"), running);
}

void LevelDuelUI::OnCurRoundLevelDuelEnd() {
  // Set before ShowSettlement, which returns at once while the flag is false. The result of
  // CheckPopDuelSettleUI is not needed here, the page being chosen already.
  showSettle = true;
  ScreenParts::Show(Get("StartContent"), false);
  ScreenParts::Show(Get("SettleContent"), true);
  LevelDuelControl::I()->CheckPopDuelSettleUI();
  ShowSettlement();
}

void LevelDuelUI::Dispose() {
  listeners_.RemoveAll();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

LevelDuelDesUI::LevelDuelDesUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// Closing is the one action here; it leaves the duel window's state alone.
void LevelDuelDesUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
}
