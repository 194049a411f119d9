// The offers and the diorama on the real game's road: a win at level 5 of
// the booted game, its pass experience and deposit, and the return home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/windows/UIModule.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/home/HomeControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

// The shipped content with the pass opening at level 5 from 1 March 2026.
std::filesystem::path ContentWithPassFromLevelFive(const testsupport::TempDir& dir) {
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(testsupport::ShippedContentDir(), content, std::filesystem::copy_options::recursive);
  const std::filesystem::path table = content / "config/ActivityConfig.json";
  nlohmann::json j = nlohmann::json::parse(std::ifstream(table));
  for (auto& row : j["Datas"])
    if (row["id"] == TimerControl::kPassConfigId) row["launchParams"] = {"20260301000000", "5"};
  std::ofstream(table) << j.dump(1);
  return content;
}

bool State(LevelState s) { return LevelControl::I()->GetCurLevelState() == s; }

}  // namespace

TEST(HomeOnTheRoad, AWinAtLevelFiveFeedsThePassAndTheBankAndHomeChecksAfterTheRewards) {
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 3, 2, 10), 480);
  GameFrame::ScopedWallClock useClock(clock);
  testsupport::TempDir dir;
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Packed;
  o.contentDir = ContentWithPassFromLevelFive(dir);
  GameHarness game(o);
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800));
  ASSERT_TRUE(game.StepUntil([] { return State(LevelState::StartState); }, 1800));
  ASSERT_NE(HomeControl::Instance(), nullptr) << "the diorama stands in the game scene";

  DebuggerSystemUI::Run("SetLevel-设置关卡ID", "5");
  ASSERT_TRUE(game.StepUntil([] { return State(LevelState::StartState) && LevelControl::I()->GetlevelID() == 5; }, 1800));

  TimerControl& timer = *TimerControl::I();
  ASSERT_NE(timer.passChildActivity, nullptr);
  ASSERT_TRUE(timer.CheckPassIsActive());
  timer.ResetPassLevelUpShowNum();
  const int64_t expBefore = timer.passChildActivity->moduleData().ext.exp;
  timer.UnlockPiggyBank();  // as the victory screen does once the level is reached
  ASSERT_TRUE(timer.CheckPiggyBankIsOpen());
  timer.DataManager()->CurSaveGoldCount(490);  // one win short of the first bank's buy point

  LevelServices::Owner()->GameEnd(true);
  ASSERT_TRUE(game.StepUntil([] { return State(LevelState::SuccessState); }, 600));
  game.StepSeconds(1.5f);  // the settle waits a second
  EXPECT_EQ(timer.CheckPlayPassLevelUpAni(), 10) << "LevelFuelCount of 140100";
  EXPECT_EQ(timer.passChildActivity->moduleData().ext.exp, expBefore + 10);

  // The victory screen's deposit as it opens, then its way home.
  ASSERT_TRUE(game.StepUntil([] {
    auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
    return ui && ui->GetUI("VictoryUI");
  }));
  EXPECT_EQ(timer.CurPiggyBankSaveGoldCount(), 500);
  EXPECT_TRUE(timer.NeedPopPiggyBankUI());
  game.Log().Clear();
  LevelControl::I()->SetBackToHomeMenu(true, false, true);
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
  // The car this win collected shows before home; the player goes on.
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  ASSERT_TRUE(game.StepUntil([ui] { return ui->GetUI("NewCollectionUnlockUI") && ui->GetUI("NewCollectionUnlockUI")->IsOpened(); }, 600));
  ui->CloseForName("NewCollectionUnlockUI");
  ASSERT_TRUE(game.StepUntil([] { return State(LevelState::ReadyState); }, 600));

  // Home waits for the pass's level-up show before its after-return check.
  game.StepSeconds(1.0f);
  EXPECT_FALSE(game.SavePng("boot_level5_back_home").empty());
  game.StepSeconds(0.4f);
  EXPECT_TRUE(timer.NeedPopPiggyBankUI()) << "still waiting";
  game.StepSeconds(0.4f);
  EXPECT_FALSE(timer.NeedPopPiggyBankUI()) << "the piggy-bank rule popped its window";
  EXPECT_EQ(game.Log().Count("PiggyBankUI"), 1u);

  timer.ResetPassLevelUpShowNum();
  HomeControl::Instance()->SetHome(true);
  game.Step(2);
  EXPECT_EQ(game.Log().Count("PiggyBankUI"), 1u) << "once";
}
