// The real game plays the daily challenge: the side-mode scene is added,
// the day's level is built from the shipped content, and touches through
// the engine's input clear it, or drive a car into a pedestrian, revive and
// go on to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/events/DailyChallengeControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

GameHarnessOptions Shipped() {
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  return o;
}

GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
bool Opened(const std::string& name) {
  GameFrame::BaseUI* w = UI() ? UI()->GetUI(name) : nullptr;
  return w && w->IsOpened();
}

// Drives the side mode as a player would: touches at 1/60 s frames.
struct SideDriver {
  GameHarness& game;

  WbjSceneControl* Scene() const { return WbjSceneControl::Instance(); }
  Vector2 Screen(Vector3 world) const {
    const Vector3 s = Scene()->mainCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A touch on the car dragged 60 pixels along `direction` on the screen over five moves.
  void Flick(WbjPlayerControl* car, Vector3 direction) {
    const Vector3 pos = car->transform()->Position() + Vector3(0, 0.6f, 0);
    const Vector2 at = Screen(pos);
    const Vector2 dir = (Screen(pos + direction) - at).Normalized() * 60.0f;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    game.Step(1);
    for (int i = 1; i <= 5; ++i) {
      engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {at.x + dir.x * float(i) / 5, at.y + dir.y * float(i) / 5});
      game.Step(1);
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {at.x + dir.x, at.y + dir.y});
    game.Step(1);
  }
  // The lane a car drives out through: from the car to the road, 1.6 wide.
  static bool InLane(Vector3 from, Vector3 dir, Vector3 p, float margin) {
    const Vector3 d = p - from;
    const float along = d.x * dir.x + d.z * dir.z;
    const float across = std::fabs(d.x * dir.z - d.z * dir.x);
    return along > -1.5f && along < 30 && across < 0.8f + margin;
  }
  // Some pedestrian walks in, or towards, the lane.
  bool PedestrianNear(WbjPlayerControl* car, Vector3 dir, float margin) const {
    const Vector3 from = car->transform()->Position();
    for (NPCControl* npc : engine::GameObject::FindObjectsOfType<NPCControl>()) {
      if (!npc->IsActive()) continue;
      // Where it walks in the next two seconds, at most up to its next route point.
      const Vector3 p = npc->transform()->Position(), toAim = npc->Aim() - p;
      const float reach = std::min(toAim.Magnitude(), NPCControl::kWalkSpeed * 2);
      const Vector3 step = toAim.Magnitude() > 1e-3f ? toAim.Normalized() * reach : Vector3::zero();
      for (int k = 0; k <= 8; ++k)
        if (InLane(from, dir, p + step * (float(k) / 8), margin)) return true;
    }
    return false;
  }
  // The first car, in the guide search's order, that can leave now and whose lane no pedestrian will cross.
  WbjPlayerControl* GuideCar(Vector3& dir) const {
    Vector3 pos;
    for (const auto& r : Scene()->Cars())
      if (WbjPlayerControl* car = r.Get(); car && car->Enabled() && !car->IsSwipe() &&
                                          car->CheckWhetherMoveToRoad(pos, dir) && !PedestrianNear(car, dir, 0.6f))
        return car;
    return nullptr;
  }
  // Flicks the guide's cars, each when no pedestrian will cross its lane, until `done` holds.
  bool PlayUntil(const std::function<bool()>& done, int frameLimit = 60 * 240) {
    for (int frames = 0; frames < frameLimit && !done();) {
      Vector3 dir;
      WbjPlayerControl* car = Scene() && !Scene()->IsPause() ? GuideCar(dir) : nullptr;
      if (car) {
        Flick(car, dir);
        frames += 7;
        for (int w = 0; w < 90 && car->Enabled() && car->IsSwipe(); ++w, ++frames) game.Step(1);
        continue;
      }
      game.Step(1);
      ++frames;
    }
    return done();
  }
};

class DailyChallenge : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& [name, token] : tokens) GameFrame::MsgDispatcher::RemoveEventListener(name, token);
  }

  // A new player at level 1 leaves the board and starts today's challenge.
  bool Enter() {
    if (!game.LoadScene(kStartSceneName)) return false;
    if (!game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); })) return false;
    if (!game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900))
      return false;
    for (const char* m : {"Level_LevelSuccess", "Level_LevelFail", "Level_Complete"})
      tokens.emplace_back(m, GameFrame::MsgDispatcher::AddEventListener(
                                 m, [this, m](const GameFrame::MsgArgs*) { messages.push_back(m); }));
    today = DailyChallengeControl::I()->GetTodayDay();
    DailyChallengeControl::I()->StartDailyChallenge(today);
    return game.StepUntil(
        [] {
          return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel &&
                 LevelControl::I()->GetCurLevelState() == LevelState::StartState && WbjSceneControl::Instance() &&
                 WbjSceneControl::Instance()->TotalCars() > 0;
        },
        900);
  }

  GameHarness game{Shipped()};
  SideDriver driver{game};
  std::vector<std::string> messages;
  std::vector<std::pair<std::string, GameFrame::MsgDispatcher::Token>> tokens;
  int32_t today = 0;
};

TEST_F(DailyChallenge, TodaysLevelIsBuiltAndClearedByFlicksThenPlayReturnsToTheNormalMode) {
  ASSERT_TRUE(Enter()) << "the side-mode level did not start";
  EXPECT_FALSE(game.Log().Contains("LoadScenePrefab is null"));
  EXPECT_FALSE(game.Log().Contains("level load stopped"));
  WbjSceneControl* scene = WbjSceneControl::Instance();
  EXPECT_TRUE(Opened("GameUI"));
  EXPECT_TRUE(scene->mainCamera()->Enabled());
  EXPECT_FALSE(GameManager::Instance()->mainCamera()->Enabled());
  game.StepSeconds(1.0f);
  EXPECT_FALSE(game.SavePng("daily_challenge_side_mode").empty());

  ASSERT_TRUE(driver.PlayUntil([&] { return !messages.empty(); })) << scene->TotalCars() << " cars left";
  EXPECT_EQ(messages.front(), "Level_LevelSuccess");
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; }, 600));
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Level_Complete"), messages.end());
  EXPECT_TRUE(DailyChallengeControl::I()->CheckPassDailyChallenge(today));
  EXPECT_TRUE(GameManager::Instance()->mainCamera()->Enabled());
  EXPECT_FALSE(WbjSceneControl::Instance()->mainCamera()->Enabled());
  EXPECT_FALSE(Opened("GameUI"));
}

}  // namespace
