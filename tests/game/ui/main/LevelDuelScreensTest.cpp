// The level duel as a player sees it: a round started free and later by a
// video, the tug-of-war bar, the settlement that pays a win or a draw once,
// and the way back to the start view while the event runs.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "game/events/ActControl.h"
#include "game/events/EventTime.h"
#include "game/events/LevelDuelControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/duel/LevelDuelUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;

namespace {

// Boots into the duel event and moves rounds along by editing the saved record, then letting the
// clock run. Tests shape the record, run the time out and open the window to see what it settles.
class LevelDuelScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootIntoEvent(15, LevelDuelControl::DuelActivityId, [] { return LevelDuelControl::I()->IsInDuelAct(); }));
  }
  static LevelDuelData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<LevelDuelDataManager>()->data; }
  // The flag asks for the settlement or the start view. It is a request: a round that has ended
  // and not been shown brings up the settlement even with false.
  LevelDuelUI* OpenDuel(bool settle) {
    if (!UIModuleHelp::OpenByName("LevelDuelUI", {settle}) || !WaitOpen("LevelDuelUI")) return nullptr;
    return UI()->GetUI<LevelDuelUI>();
  }
  // The game's clock runs on frames: a round's time or an event's is made to
  // have run out by moving its end (or its start) to now.
  static void TheRoundsTimeRunsOut() { Record().roundEndMs = EventNowMs() - 1; }
  // Slightly more than a second, so that a check made once a second falls inside it.
  void RunTheClock() { game->StepSeconds(1.02f); }
  // The round's opponent, drawn at random, made one for the goldens.
  static void BeginARound() {
    // Must come first, since starting the round draws the opponent and would overwrite the fixed
    // id and name.
    LevelDuelControl::I()->BeginCurRoundDuel();
    Record().ai.id = 2;
    Record().ai.name = "LevelDuel.AIName5";
  }
  // A round with these exps, run to its end.
  void PlayARound(int32_t player, int32_t ai) {
    BeginARound();
    Record().PlayerDuelExp = player;
    Record().ai.DuelExp = ai;
    // Has to happen before the round's end is moved. Taken from the full round it lies far ahead;
    // taken afterwards it would be about now, and the opponent could still score and change the
    // result.
    Record().aiNextTryMs = Record().roundEndMs + 1;  // the opponent stands still
    TheRoundsTimeRunsOut();
    RunTheClock();
    ASSERT_EQ(Record().CurRoundDuelState, 2);
  }
  static std::string TextOf(GameFrame::BaseUI& w, const char* name) {
    return w.Get(name)->GetComponent<engine::Text>()->GetText();
  }
  static int64_t Gold() { return GlobalItemManager::Instance().GetItemCount(1000); }
  // The duel's analytics events since the last clear, by event name.
  static std::vector<std::string> DuelReports() {
    std::vector<std::string> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "onNewEvent" && c.args.size() > 1) {
        const std::string json = c.args[1].get<std::string>();
        // The quotes are part of the search, so the value has to be exactly LevelDuel and longer
        // names that begin the same way do not match.
        if (json.find("\"LevelDuel\"") != std::string::npos) out.push_back(c.args[0].get<std::string>());
      }
    return out;
  }
};

// Runs a round to each kind of result and checks bar, text, payment and reports. Level exps of 10
// are a draw worth 50, but 0 against 0 counts as a loss although the bar stands in the middle.
TEST_F(LevelDuelScreens, ExpsGiveTheBarTheResultTheRewardAndPayOnce) {
  struct Case {
    int32_t player, ai;
    float bar;
    const char* text;
    int64_t paid;
    const char* bigger;
    std::vector<std::string> reports;
  };
  const std::vector<std::string> lost{"activity_fail"}, paid{"activity_success", "activity_reward"};
  // The bar shows the player's part: 20 to 0 gives about 0.833 and 0 to 20 gives about 0.167,
  // mirror images that add up to 1, while equal exps give 0.5.
  for (const Case& c : {Case{0, 0, 0.5f, "Your rival won this round. Better luck next time!", 0, "AI", lost},
                        Case{20, 0, 2.5f / 3.0f, "You won! Claim your reward", 100, "Player", paid},
                        Case{0, 20, 0.5f / 3.0f, "Your rival won this round. Better luck next time!", 0, "AI", lost},
                        Case{10, 10, 0.5f, "A draw! Claim your reward", 50, "Player", paid}}) {
    SCOPED_TRACE(std::to_string(c.player) + "/" + std::to_string(c.ai));
    PlayARound(c.player, c.ai);
    CloseThePopUps();  // the queue's settlement, if it popped
    const int64_t gold = Gold();
    // Cleared after the pop-ups are closed, as the gold is read after them, so that the reports
    // and the payment counted below belong to this opening.
    SimulatedSdk::ClearCalls();
    LevelDuelUI* w = OpenDuel(true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(DuelReports(), c.reports);
    EXPECT_NEAR(w->Get<engine::Slider>("DuelSlider")->Value(), c.bar, 1e-4);
    EXPECT_EQ(TextOf(*w, "settleDes"), c.text);
    EXPECT_EQ(TextOf(*w, "txt_playerExp"), std::to_string(c.player));
    EXPECT_EQ(TextOf(*w, "txt_AIExp"), std::to_string(c.ai));
    EXPECT_TRUE(Active(w->Get("SettleContent")));
    EXPECT_FALSE(Active(w->Get("StartContent")));
    // The side that did better is enlarged to 1.25. In a paid draw that is the player, in the
    // round without exps the opponent.
    EXPECT_FLOAT_EQ(w->Get(c.bigger)->transform()->LocalScale().x, 1.25f);
    EXPECT_EQ(Gold(), gold + c.paid) << "paid as the settlement is built";
    // The window's reward list is filled exactly when something was paid.
    EXPECT_EQ(w->rewardList.empty(), c.paid == 0);
    if (c.player == 20) {
      EXPECT_TRUE(Golden(*w, "duel_settle_win", {}));
      EXPECT_FALSE(game->SavePng("duel_settle_win").empty());
    }
    // Shown again, the settlement pays nothing more.
    UI()->CloseForName("LevelDuelUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelUI"); }));
    ASSERT_NE(OpenDuel(true), nullptr);
    EXPECT_EQ(Gold(), gold + c.paid);
    // On the second opening the list is empty even after a win, so Collect would have nothing left
    // to show.
    EXPECT_TRUE(UI()->GetUI<LevelDuelUI>()->rewardList.empty());
    UI()->CloseForName("LevelDuelUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelUI"); }));
  }
}

// With no round played yet the window offers the free start, has no countdown and hides the
// opponent's name, because the opponent is drawn when the round begins.
TEST_F(LevelDuelScreens, TheFirstRoundStartsFreeAndTheLevelBegins) {
  LevelDuelUI* w = OpenDuel(false);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(w->Get("btn_FreeStart")));
  EXPECT_FALSE(Active(w->Get("btn_ADStart")));
  EXPECT_FALSE(Active(w->Get("CountDown")));
  EXPECT_EQ(TextOf(*w, "txt_AIName"), "???");
  EXPECT_NEAR(w->Get<engine::Slider>("DuelSlider")->Value(), 0.5f, 1e-4);
  EXPECT_TRUE(Golden(*w, "duel_start_first", {}));
  EXPECT_FALSE(game->SavePng("duel_start_first").empty());
  ASSERT_TRUE(TapIn(*w, "Panel/StartContent/btn_FreeStart"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelUI"); }));
  EXPECT_TRUE(LevelDuelControl::I()->IsDueling());
  // Clearing the flag is what uses up the free start; later rounds are offered the video button.
  EXPECT_FALSE(Record().IsFirstDuel);
  EXPECT_NE(LevelControl::I()->GetCurLevelState(), LevelState::ReadyState) << "the level started";
}

// Keeps one window open through the whole course of a round: running, settled, collected and back
// at the start view.
TEST_F(LevelDuelScreens, MidRoundTheButtonsHideAndTheTimerRuns) {
  BeginARound();
  LevelDuelControl::I()->GM_AddExp(10);
  LevelDuelUI* w = OpenDuel(false);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("btn_FreeStart")));
  EXPECT_FALSE(Active(w->Get("btn_ADStart")));
  EXPECT_TRUE(Active(w->Get("CountDown")));
  EXPECT_FALSE(TextOf(*w, "txt_countDown").empty());
  EXPECT_EQ(TextOf(*w, "txt_playerExp"), "10");
  EXPECT_NE(TextOf(*w, "txt_AIName"), "???");
  LevelDuelControl::I()->GM_AddExp(10);
  // The window is not reopened; the exp reaches it by message while it is showing.
  game->Step(2);
  EXPECT_EQ(TextOf(*w, "txt_playerExp"), "20") << "the exp follows its message";
  EXPECT_TRUE(Golden(*w, "duel_mid_round", {}));
  EXPECT_FALSE(game->SavePng("duel_mid_round").empty());
  // The round ends while the window is open: the settlement replaces the start view.
  Record().aiNextTryMs = Record().roundEndMs + 1;
  const int64_t gold = Gold();
  TheRoundsTimeRunsOut();
  RunTheClock();
  EXPECT_TRUE(w->showSettle);
  EXPECT_TRUE(Active(w->Get("SettleContent")));
  // The settlement pays as it appears, without a tap: the round won with 20 exp brings 100.
  EXPECT_EQ(Gold(), gold + 100);
  // Collect while the event runs: the claim window and the start view with the video start.
  ASSERT_TRUE(TapIn(*w, "Panel/SettleContent/btn_Collect"));
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  // The claim window shows the reward that was paid with the settlement. The gold was added before
  // this tap.
  EXPECT_EQ(UI()->GetUI<GiftRewardClaimUI>()->rewardList, (std::vector<RewardData>{{1000, 100}}));
  EXPECT_TRUE(Active(w->Get("StartContent")));
  EXPECT_FALSE(Active(w->Get("btn_FreeStart")));
  EXPECT_TRUE(Active(w->Get("btn_ADStart")));
  // The winner's 1.25 from the settlement has to be undone when the start view returns.
  EXPECT_FLOAT_EQ(w->Get("Player")->transform()->LocalScale().x, 1.0f);
  EXPECT_FALSE(IsGone("LevelDuelUI"));
}

TEST_F(LevelDuelScreens, AVideoStartsTheNextRoundOnlyOnSuccess) {
  // A lost round pays nothing, so Collect leads straight back to the start view and its video
  // button.
  PlayARound(0, 10);
  CloseThePopUps();
  LevelDuelUI* w = OpenDuel(false);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->showSettle) << "the ended round shows first";
  ASSERT_TRUE(TapIn(*w, "Panel/SettleContent/btn_Collect"));
  EXPECT_TRUE(Active(w->Get("btn_ADStart")));
  EXPECT_FALSE(game->SavePng("duel_start_video").empty());
  const int32_t rounds = Record().CurActDuelCount;
  // The video's outcome is handed to the callback directly, so both endings can be tried without
  // playing one. A failed video leaves the round count, the duel state and the window as they
  // were.
  w->OnVideoStartDone(false);
  EXPECT_FALSE(LevelDuelControl::I()->IsDueling());
  EXPECT_EQ(Record().CurActDuelCount, rounds);
  EXPECT_FALSE(IsGone("LevelDuelUI"));
  w->OnVideoStartDone(true);
  EXPECT_TRUE(LevelDuelControl::I()->IsDueling());
  // A finished video begins exactly one more round, and the window then closes as it does after
  // the free start.
  EXPECT_EQ(Record().CurActDuelCount, rounds + 1);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelUI"); }));
}

// The counterpart to collecting while the event runs: once the event is over there is no start
// view to go back to, so the same button closes the window.
TEST_F(LevelDuelScreens, CollectingAfterTheEventClosesTheWindow) {
  PlayARound(20, 10);
  CloseThePopUps();
  LevelDuelUI* w = OpenDuel(true);
  ASSERT_NE(w, nullptr);
  // The event's time runs out with the settlement still open.
  ActControl::I()->GetActivity(LevelDuelControl::DuelActivityId)->Unlock(EventNowMs() - 49 * 3600 * 1000LL);
  RunTheClock();
  ASSERT_FALSE(LevelDuelControl::I()->IsInDuelAct());
  ASSERT_TRUE(TapIn(*w, "Panel/SettleContent/btn_Collect"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelUI"); }));
  EXPECT_TRUE(WaitOpen("GiftRewardClaimUI")) << "the round's reward still shows";
}

TEST_F(LevelDuelScreens, TheRulesOpenFromTheQuestionMark) {
  LevelDuelUI* w = OpenDuel(false);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapIn(*w, "Panel/btn_openDuelDesUI"));
  ASSERT_TRUE(WaitOpen("LevelDuelDesUI"));
  auto* des = UI()->GetUI("LevelDuelDesUI");
  EXPECT_TRUE(Golden(*des, "duel_rules", {}));
  EXPECT_FALSE(game->SavePng("duel_rules").empty());
  ASSERT_TRUE(TapIn(*des, "Panel/btn_close"));
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("LevelDuelDesUI"); }));
}

}  // namespace
