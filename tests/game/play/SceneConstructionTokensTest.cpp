// Island-building tokens as the real level flow grants them.
#include <gtest/gtest.h>

#include <memory>

#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "tests/game/play/LevelFixture.h"

namespace leveltest {
namespace {

// The level flow's neighbours as the game wires them, so the win reaches the
// construction controller itself.
class SceneConstructionTokensTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    services.Use<ILevelNeighbours>(nullptr);
    SceneConstructionArgsConfig a;
    a.ComponentRoot = "Root";
    a.UnlockLevel = 1;
    // The amount one win adds, so the test expects 3 after the first win and 6 after the second.
    a.BuildCurrency = 3;
    ConfigMgr::Instance().sceneConstructionArgsConfig = std::make_shared<const SceneConstructionArgsConfig>(a);
    SceneConstructionConfig row;
    row.Cost = {10};
    // try_emplace keeps a row already stored under key 0, so this one takes effect only when the
    // table has none there.
    ConfigMgr::Instance().dicSceneConstruction.try_emplace(int64_t{0}, std::make_shared<const SceneConstructionConfig>(row));
  }
  void Play() {
    StepReal(0.3f);
    // A fatal assert in a helper returns from the helper alone, so the calling test carries on
    // after a failure here.
    ASSERT_EQ(State(), LevelState::StartState);
  }
  int32_t Tokens() { return SceneConstructionControl::I()->GetUserCurrentToken(); }
};

TEST_F(SceneConstructionTokensTest, EachNormalWinGrantsTokensAndALossOrAnActivityWinNone) {
  Boot();
  SceneConstructionControl::I()->OnInit();
  Lc().SetupAfterLogin();
  Play();
  Send("Level_LevelSuccess");
  StepReal(1.1f);
  EXPECT_EQ(Tokens(), 3);
  Send("Level_Complete");
  Play();
  Send("Level_LevelSuccess");
  StepReal(1.1f);
  EXPECT_EQ(Tokens(), 6);
  EXPECT_TRUE(SceneConstructionControl::I()->IsPopUI);

  Send("Level_Complete");
  Play();
  Send("Level_LevelFail");
  StepReal(1.1f);
  // Tokens add up across levels, so an unchanged 6 is what shows that the loss granted nothing.
  EXPECT_EQ(Tokens(), 6);

  Lc().PreloadWbjGameSceneFinished = true;
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::ActChallengeModel);
  Lc().StartLevel();
  ASSERT_EQ(State(), LevelState::StartState);
  Send("Level_LevelSuccess");
  StepReal(1.1f);
  // Shows that the activity win was handled; without this check an unchanged 6 could also mean
  // that no win took place.
  EXPECT_TRUE(Has(calls, "ui:show ActivityVictoryUI"));
  EXPECT_EQ(Tokens(), 6);
}

}  // namespace
}  // namespace leveltest
