// A side-mode level played through the engine's input: cars that leave by
// the road and the exit barrier, a bump, the win; a pedestrian hit, the fail
// flight, the revive and the win after it.
#include "tests/game/play/sidemode/SideModeFixture.h"

#include "game/items/ItemServices.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/LevelPlayBridge.h"

namespace sidetest {
namespace {

class PlayThrough : public SideMode {};

TEST_F(PlayThrough, CarsLeaveByTheRoadABlockedOneBumpsAndTheLastOneWins) {
  Road();
  WbjPlayerControl* clear = Car("clear", {0, 0, 0});
  WbjPlayerControl* blocked = Car("blocked", {4, 0, 0});
  WbjPlayerControl* blocker = Car("blocker", {4, 0, 3.5f}, true);
  EnterSideMode();
  auto& angry = Record("ShowGameEmoji");
  auto& follow = Record("ShowEmojiFollow");
  auto& wins = Record("Level_LevelSuccess");
  engine::Transform* arm = gate->TransitionGameobject->transform();

  // Blocked: it bumps, the standing car in front shakes and is angry, and it stays on the board.
  Flick(blocked);
  ASSERT_TRUE(FramesUntil([&] { return !blocked->IsSwipe(); }, 60));
  EXPECT_EQ(Count(feedback.sounds, 1001), 1);
  EXPECT_EQ(angry, std::vector<WbjPlayerControl*>{blocker});
  Frames(2);
  EXPECT_GT(std::fabs(blocker->carModel->LocalEulerAngles().x) + std::fabs(blocker->carModel->LocalEulerAngles().z), 1);
  EXPECT_NEAR(blocked->transform()->Position().z + blocked->CarHalfLenth(), 2.75f, 0.011f);  // flush with the blocker
  EXPECT_NEAR(blocked->carModel->LocalPosition().z, 0.03f, 0.031f);  // the recoil, on its way back
  Seconds(0.5f);
  EXPECT_NEAR(blocked->carModel->LocalPosition().z, 0, 1e-4f);
  EXPECT_EQ(scene->TotalCars(), 3);

  // Clear: it drives to the road, follows it, opens the barrier and leaves the level.
  Flick(clear);
  ASSERT_TRUE(FramesUntil([&] { return !clear->Enabled(); }, 120));  // handed to the road's follower
  EXPECT_TRUE(clear->AIMove()->Enabled());
  EXPECT_EQ(Count(feedback.sounds, 1002), 1);
  ASSERT_TRUE(FramesUntil([&] { return gate->IsOpen(); }, 600));
  EXPECT_EQ(follow, std::vector<WbjPlayerControl*>{clear});
  EXPECT_EQ(Count(feedback.sounds, 1003), 0);  // the pass sound waits 0.2 s
  Seconds(0.25f);
  EXPECT_EQ(Count(feedback.sounds, 1003), 1);
  Seconds(0.8f);
  EXPECT_NEAR(arm->LocalEulerAngles().z, 0, 0.5f) << "the arm turned up within the second";
  ASSERT_TRUE(FramesUntil([&] { return scene->TotalCars() == 2; }, 300));
  EXPECT_EQ(calls.end(), std::find(calls.begin(), calls.end(), "sound 1004"));

  // The blocker drives off east, and then the blocked car is free.
  Flick(blocker);
  ASSERT_TRUE(FramesUntil([&] { return scene->TotalCars() == 1; }, 900));
  Flick(blocked);
  ASSERT_TRUE(FramesUntil([&] { return scene->TotalCars() == 0; }, 900));

  // The win, all in the frame the last car left.
  const auto won = std::find(calls.begin(), calls.end(), "sound 1004");
  ASSERT_NE(won, calls.end());
  EXPECT_EQ(std::vector<std::string>(won, won + 3),
            (std::vector<std::string>{"sound 1004", "haptic 5", "ui:close all but ''"}));
  EXPECT_EQ(wins.size(), 1u);
  EXPECT_FALSE(sideWindows.IsOpen("GameUI"));
  EXPECT_TRUE(scene->IsPause());
  const size_t haptics = feedback.haptics.size();
  Seconds(0.05f);
  EXPECT_EQ(feedback.haptics.size(), haptics);
  Seconds(0.1f);
  ASSERT_EQ(feedback.haptics.size(), haptics + 1);
  EXPECT_EQ(feedback.haptics.back(), 5);
  // The level flow takes the win on.
  StepReal(1.2f);
  EXPECT_TRUE(leveltest::Has(calls, "n:DailyChallengePass"));
}

TEST_F(PlayThrough, APedestrianHitFailsTheLevelAndTheReviveGoesOnToTheWin) {
  Road();
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  NPCControl* walker = Pedestrian({{-4, 3}, {4, 3}});
  EnterSideMode();
  auto& fails = Record("Level_LevelFail");
  auto k = Script({8});
  GameFrame::RandomHelper::Install(k.get());

  // Flicked while the pedestrian crosses its lane.
  ASSERT_TRUE(FramesUntil([&] { return walker->transform()->Position().x > -0.9f; }, 200));
  Flick(car);
  ASSERT_TRUE(FramesUntil([&] { return scene->hitCar() != nullptr; }, 60));
  GameFrame::RandomHelper::Install(nullptr);
  EXPECT_FALSE(walker->IsActive());
  EXPECT_TRUE(walker->animator()->GetBool("hit_cat"));
  EXPECT_FALSE(car->Enabled());
  EXPECT_FALSE(car->boxCollider()->Enabled());
  EXPECT_FALSE(scene->CanInput);
  const Vector3 hitAt = scene->revivePos();
  EXPECT_NEAR(hitAt.z + car->CarHalfLenth(), 3 - 0.25f, 0.2f);

  // The flight: 1 s along a curve 5 high to 8 units away from the pedestrian, then the loss.
  float top = 0;
  for (int i = 0; i < 60 && fails.empty(); ++i) {
    Frames(1);
    top = std::max(top, car->transform()->Position().y);
  }
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_NEAR(top, 5, 0.1f);
  const Vector3 at = car->transform()->Position();
  const Vector3 away = Vector3(hitAt.x - walker->transform()->Position().x, 0, hitAt.z - walker->transform()->Position().z).Normalized();
  EXPECT_LT(Vector3::Distance(at, hitAt + away * 8), 0.01f);
  EXPECT_FALSE(car->AIMove()->Enabled());
  StepReal(1.1f);
  EXPECT_TRUE(leveltest::Has(calls, "ui:show ReliveUI"));

  // The relive item, through the level's play service as the item reaches it: play again,
  // the car back where it hit, the pedestrian from its first point.
  engine::GameObject* owner = engine::GameObject::Create("GameManager");
  owner->SetActive(false);  // only its play service is wanted, not a puzzle level
  const std::unique_ptr<ILevelPlayService> play = MakeLevelPlayService(*owner->AddComponent<GameManager>());
  play->ContinueDailyChallenge();
  EXPECT_FALSE(scene->IsPause());
  EXPECT_TRUE(scene->CanInput);
  EXPECT_TRUE(car->Enabled());
  EXPECT_TRUE(car->boxCollider()->Enabled());
  EXPECT_LT(Vector3::Distance(car->transform()->Position(), hitAt), 1e-4f);
  EXPECT_TRUE(walker->IsActive());
  EXPECT_NEAR(walker->transform()->Position().x, -4, 0.01f);
  EXPECT_EQ(scene->hitCar(), nullptr);
  EXPECT_EQ(scene->revivePos(), Vector3::zero());

  // Once the pedestrian has passed, the car leaves and the level is won.
  ASSERT_TRUE(FramesUntil([&] { return walker->transform()->Position().x > 2.5f; }, 600));
  Flick(car);
  ASSERT_TRUE(FramesUntil([&] { return scene->TotalCars() == 0; }, 900));
  EXPECT_TRUE(leveltest::Has(calls, "sound 1004"));
  EXPECT_EQ(fails.size(), 1u);
}

}  // namespace
}  // namespace sidetest
