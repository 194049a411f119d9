// The scene controller: the level's cars, pause and win, the failure's
// revive with cars on the board and on the road, its place in the level
// flow's services and its touch handlers across scene loads.
#include "tests/game/play/sidemode/SideModeFixture.h"

#include "game/play/level/LevelServices.h"

namespace sidetest {
namespace {

class Controller : public SideMode {};

TEST_F(Controller, TheLastCarLeavingWhileThePlayIsPausedWinsOnlyWhenItGoesOn) {
  WbjPlayerControl* car = Car("last", {0, 0, 0});
  EnterSideMode();
  auto& wins = Record("Level_LevelSuccess");
  scene->PauseGame();
  EXPECT_FALSE(scene->CanInput);
  scene->OnPlayerLeaveGate(car);
  EXPECT_EQ(scene->TotalCars(), 0);
  EXPECT_TRUE(wins.empty());
  scene->ContinueGame(false);
  EXPECT_TRUE(wins.empty());
  scene->ContinueGame(true);
  EXPECT_EQ(wins.size(), 1u);
  EXPECT_EQ(Count(feedback.sounds, 1004), 1);
  EXPECT_TRUE(scene->IsPause());
}

TEST_F(Controller, WithoutACameraObjectTheEndOnlyPauses) {
  Car("car", {0, 0, 0});
  EnterSideMode();
  auto& wins = Record("Level_LevelSuccess");
  scene->CamGo = nullptr;
  scene->GameEnd();
  EXPECT_TRUE(scene->IsPause());
  EXPECT_TRUE(wins.empty());
  EXPECT_TRUE(feedback.sounds.empty());
  EXPECT_TRUE(sideWindows.IsOpen("GameUI"));
}

TEST_F(Controller, TheLevelsCarsAreHandedOverOnceAndDisposedWithTheirTimers) {
  WbjPlayerControl* a = Car("a", {0, 0, 0});
  WbjPlayerControl* b = Car("b", {0, 0, 4.2f}, true);
  EnterSideMode();
  const std::vector<WbjPlayerControl*> twice{a, b, a, nullptr};
  scene->OnLevelLoadFinish(twice);
  EXPECT_EQ(scene->TotalCars(), 2);
  EXPECT_TRUE(scene->levelLoaded());
  EXPECT_TRUE(scene->CanInput);
  EXPECT_EQ(LevelServices::SideMode(), scene);
  EXPECT_EQ(WbjSceneControl::Instance(), scene);
  // A car waiting behind a moving one has a resume timer; the dispose drops it.
  b->SetIsSwipe(true);
  Flick(a);
  ASSERT_TRUE(FramesUntil([&] { return a->pauseTimerId() > 0; }, 30));
  scene->Dispose();
  EXPECT_EQ(scene->TotalCars(), 0);
  EXPECT_TRUE(scene->IsPause());
  Seconds(0.6f);
  EXPECT_FALSE(a->IsSwipe());
  // The level flow's camera calls.
  scene->SetCameraPos({1, 25, 2});
  EXPECT_EQ(camGo->transform()->Position(), Vector3(1, 25, 2));
  scene->SetMainCameraEnabled(false);
  EXPECT_FALSE(Cam()->Enabled());
  scene->OnHitNPC({3, 0, 3});
  EXPECT_EQ(scene->revivePos(), Vector3(3, 0, 3));
}

TEST_F(Controller, TheReviveRestartsOnlyTheRoadsFollowersAndTheBoardsDrivingCarGoesOn) {
  WbjPlayerControl* road = Car("road", {9, 0, 8});  // still far from the exit when the level fails
  WbjPlayerControl* driving = Car("driving", {6, 0, -8});
  WbjPlayerControl* hitter = Car("hitter", {0, 0, 0});
  NPCControl* walker = Pedestrian({{0.3f, 2.6f}});  // stands in the hitter's way
  EnterSideMode();
  road->StartFindRoad();
  Flick(driving);
  ASSERT_TRUE(driving->IsSwipe());
  Flick(hitter);
  ASSERT_TRUE(FramesUntil([&] { return scene->hitCar() == hitter; }, 30));
  EXPECT_EQ(scene->hitNpc(), walker);
  ASSERT_TRUE(FramesUntil([&] { return leveltest::Has(calls, "ui:show ReliveUI"); }, 200));
  for (WbjPlayerControl* c : {road, driving, hitter}) EXPECT_FALSE(c->AIMove()->Enabled()) << c->gameObject()->Name();
  ASSERT_EQ(scene->resumeCars().size(), 1u);
  EXPECT_EQ(scene->resumeCars()[0].Get(), road);

  const Vector3 held = driving->transform()->Position();
  scene->ContinueGame(false);
  scene->Revive();
  EXPECT_TRUE(road->AIMove()->Enabled());
  EXPECT_FALSE(driving->AIMove()->Enabled());
  EXPECT_FALSE(hitter->AIMove()->Enabled());
  EXPECT_TRUE(scene->resumeCars().empty());
  Frames(3);
  EXPECT_GT(driving->transform()->Position().z, held.z) << "it drives on straight";
}

TEST_F(Controller, TouchesReachOnlyTheControllerOfTheLoadedScene) {
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  EnterSideMode();
  auto& started = Record("SetInitState");
  EXPECT_TRUE(scene->HasTouchHandlers());
  // Two more scene loads: each ends the controller before it and brings its own.
  for (int load = 0; load < 2; ++load) {
    engine::Object::DestroyImmediate(scene->gameObject());
    EXPECT_EQ(WbjSceneControl::Instance(), nullptr);
    EXPECT_EQ(LevelServices::SideMode(), nullptr);
    Touch(ScreenOf(car->transform()->Position()), {0, 60});  // nothing left to answer it
    EXPECT_TRUE(started.empty());
    scene = MakeController();
    Frames(1);
    scene->OnLevelLoadFinish(std::vector<WbjPlayerControl*>{car});
    scene->ContinueGame(false);
  }
  Flick(car);
  EXPECT_EQ(started.size(), 1u) << "one handler per touch";
  EXPECT_TRUE(car->IsSwipe());
}

}  // namespace
}  // namespace sidetest
