// The board of a shipped level while it is played, and the victory screen
// over it once won, drawn as they were drawn when their reference pictures
// were made.
#include <gtest/gtest.h>

#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "engine/front/SdlFrontEnd.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"
#include "tests/support/PictureMatch.h"

namespace {

bool VictoryOpen() {
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  GameFrame::BaseUI* w = ui ? ui->GetUI("VictoryUI") : nullptr;
  return w && w->IsOpened();
}

TEST(DrawnPictures, TheBoardInPlayAndTheVictoryScreenLookAsTheyDid) {
  testsupport::CheckCase c;
  c.levelRow = 20;
  c.width = 360;
  c.height = 640;
  bool boardSeen = false, victorySeen = false;
  c.beforeTap = [&](testsupport::GameHarness& game, size_t taps) {
    // Drawn every frame from the first tap, as a window does, so the picture
    // compared comes after frames drawn before it.
    if (taps == 0 && game.Front())
      game.Harness().SetFrameTimer([&game](double) { game.Front()->Draw(game.Engine()); });
    // Cars on their way out, the queue moving, spots taken.
    if (taps == 3 && game.Front()) {
      game.Harness().SetFrameTimer({});
      EXPECT_TRUE(testsupport::MatchesPicture(*game.Front(), game.Engine(), "tests/game/pictures/board_level20.png"));
      boardSeen = true;
    }
    return true;
  };
  c.atEnd = [&](testsupport::GameHarness& game, const testsupport::CheckOutcome& out) {
    if (!out.won || !game.Front()) return;
    ASSERT_TRUE(game.StepUntil(VictoryOpen));
    game.Step(75);  // the title's coins burst over, the strip stepping
    EXPECT_TRUE(testsupport::MatchesPicture(*game.Front(), game.Engine(), "tests/game/pictures/victory_level20.png"));
    victorySeen = true;
  };
  const testsupport::CheckOutcome out = testsupport::CheckLevelInGame(c);
  ASSERT_TRUE(out.won) << out.failure;
  EXPECT_TRUE(boardSeen);
  EXPECT_TRUE(victorySeen);
}

}  // namespace
