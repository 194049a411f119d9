// A won level killed at each of its saves: the next start finds the player
// either still at the level with the gold they had, or at the next level with
// the level's gold, never at the next level without it nor paid twice.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/DurableFile.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/boot/GameFrameEntry.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

bool BootToLogin(GameHarness& game) {
  if (!game.LoadScene(kStartSceneName)) return false;
  return game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); });
}

struct Progress {
  int32_t level = 0;
  int64_t gold = 0;
};

Progress Now() { return {LevelControl::I()->GetlevelID(), ItemControl::I()->GoldCount()}; }

bool VictoryOpen() {
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  return ui && ui->GetUI("VictoryUI") != nullptr;
}

// A new player wins level 1 and claims its gold on the victory screen; with
// `kill`, the process dies once that many durable steps of the win have
// landed. Then a relaunch. The durable steps the win took go to `steps`.
Progress WinAndRelaunch(GameHarness& game, std::optional<uint64_t> kill, uint64_t* steps = nullptr) {
  game.Reset();
  EXPECT_TRUE(BootToLogin(game));
  game.StepSeconds(2);
  EXPECT_NE(GameManager::Instance(), nullptr);
  if (!GameManager::Instance()) return {};
  const uint64_t before = engine::DurableWriteCount();
  if (kill) game.KillAfterDurableSteps(*kill);
  GameManager::Instance()->GameEnd(true);
  EXPECT_TRUE(game.StepUntil(VictoryOpen));
  game.Step(30);
  EXPECT_TRUE(game.Tap("UICanvas/UIRoot/UIPopup/VictoryUI/Panel/btnNext"));
  game.StepSeconds(3);
  if (steps) *steps = engine::DurableWriteCount() - before;
  game.Restart();
  EXPECT_TRUE(BootToLogin(game));
  return Now();
}

TEST(WinKill, EveryKillDuringAWinKeepsTheNextLevelAndItsGoldTogether) {
  GameHarness game(GameHarnessOptions::Shipped());
  uint64_t steps = 0;
  const Progress won = WinAndRelaunch(game, std::nullopt, &steps);
  EXPECT_EQ(won.level, 2);
  auto row = FindRow(ConfigMgr::Instance().dicLevel, 1);
  ASSERT_TRUE(row);
  const int64_t reward = row->reward;
  ASSERT_GT(reward, 0);
  const int64_t start = won.gold - reward;
  ASSERT_GT(steps, 2u);

  for (uint64_t k = 0; k <= steps; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " of " + std::to_string(steps) + " durable steps");
    const Progress p = WinAndRelaunch(game, k);
    const bool before = p.level == 1 && p.gold == start;
    const bool after = p.level == 2 && p.gold == start + reward;
    EXPECT_TRUE(before || after) << "level " << p.level << ", gold " << p.gold << " (start " << start << ", reward "
                                 << reward << ")";
  }
}

}  // namespace
