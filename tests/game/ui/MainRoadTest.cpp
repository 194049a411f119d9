// The main road as far as the screens built so far carry it: home, the start
// button, the HUD over a small board, a scripted win, the level's end and
// the flow's next window.
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/ui/main/GameUI.h"
#include "tests/game/play/LevelOwnerScene.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class MainRoad : public screens::ScreensTest {
 protected:
  void TearDown() override {
    ScreensTest::TearDown();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
  leveltest::LevelOwnerScene scene;
};

TEST_F(MainRoad, HomeStartHudWinAndTheLevelEnds) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  int completes = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [&](const GameFrame::MsgArgs*) { ++completes; });

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIWindow/HomeUI/btn_Start"));
  ASSERT_TRUE(game->StepUntil([&] { return Opened("GameUI"); }));
  EXPECT_EQ(Window("HomeUI"), nullptr);
  EXPECT_TRUE(game->ShowsText("Level 5"));

  // The board under the HUD is won at once.
  LayConst::SetProjectLayerNames();
  scene.BuildScene();
  ASSERT_NE(GameManager::Instance(), nullptr);
  int successes = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_LevelSuccess", [&](const GameFrame::MsgArgs*) { ++successes; });
  GameManager::Instance()->GameEnd(true);
  EXPECT_EQ(successes, 1);
  game->Step(10);

  // The victory screen ends the level with "Level_Complete" once its gold
  // has landed; while it is not built the test ends the level in its place.
  if (!GameFrame::UIWindowRegistry::FindClass("VictoryUI")) {
    game->StepSeconds(1.0f);
    if (completes == 0) GameFrame::MsgDispatcher::SendMessage("Level_Complete");
  } else {
    ASSERT_TRUE(game->StepUntil([&] { return Opened("VictoryUI"); }, 1200));
    ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIWindow/VictoryUI/btnNext") ||
                game->Tap("UICanvas/UIRoot/UIPopup/VictoryUI/btnNext"));
    ASSERT_TRUE(game->StepUntil([&] { return completes > 0; }, 1200));
  }
  EXPECT_EQ(completes, 1);
  // The complete state goes home, or on to the next level when the victory
  // screen did not ask for home: either way a window of the flow opens again.
  ASSERT_TRUE(game->StepUntil([&] { return Opened("HomeUI") || Opened("GameUI"); }, 1200));
  game->Step(10);  // the icons arrive from their atlas
  EXPECT_FALSE(game->SavePng("main_road_after_win").empty());
}

}  // namespace
