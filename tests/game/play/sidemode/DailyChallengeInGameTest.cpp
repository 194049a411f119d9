// The real game plays the daily challenge: the side-mode scene is added,
// the day's level is built from the shipped content, and touches through
// the engine's input clear it, or drive a car into a pedestrian, revive and
// go on to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/path/AstarPath.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/render/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/events/DailyChallengeControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConst.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/ui/main/GameUI.h"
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
  // A car that can leave now with a pedestrian walking in its lane a few units ahead.
  WbjPlayerControl* CarIntoPedestrian(Vector3& dir) const {
    Vector3 pos;
    for (const auto& r : Scene()->Cars()) {
      WbjPlayerControl* car = r.Get();
      if (!car || !car->Enabled() || car->IsSwipe() || !car->CheckWhetherMoveToRoad(pos, dir)) continue;
      const Vector3 from = car->transform()->Position();
      for (NPCControl* npc : engine::GameObject::FindObjectsOfType<NPCControl>()) {
        const Vector3 d = npc->transform()->Position() - from;
        const float along = d.x * dir.x + d.z * dir.z;
        if (npc->IsWalking() && along > 1.5f && along < 4 && InLane(from, dir, npc->transform()->Position(), -0.4f))
          return car;
      }
    }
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

  // The challenge level goes by the day of the month: the 31st's has pedestrians crossing.
  static testsupport::GameHarnessOptions OnThe31st() {
    testsupport::GameHarnessOptions o = Shipped();
    o.date = GameFrame::DateTime::FromCivil(2026, 3, 31, 10);
    return o;
  }

  GameHarness game{OnThe31st()};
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
  // A bumped car's angry face, as a blocked flick shows it.
  WbjPlayerControl* angry = scene->Cars().front().Get();
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", angry);
  game.Step(5);
  EXPECT_FALSE(game.SavePng("daily_challenge_side_mode").empty());
  game.Draw();
  // The right-hand road is asphalt grey; the HUD's pause button blue; the bubble over the lot's pale ground.
  const Vector2 road = driver.Screen({20.8f, 0.2f, 14});
  const engine::Color32 asphalt = game.PixelAt(road.x, road.y);
  EXPECT_TRUE(asphalt.r > 60 && asphalt.r < 140 && std::abs(int(asphalt.r) - int(asphalt.b)) < 30)
      << int(asphalt.r) << " " << int(asphalt.g) << " " << int(asphalt.b);
  const engine::Color32 pause = game.PixelAt(64, 1280 - 58);
  EXPECT_GT(int(pause.b), int(pause.r) + 60) << int(pause.r) << " " << int(pause.g) << " " << int(pause.b);
  auto* hud = dynamic_cast<GameUI*>(UI()->GetUI("GameUI"));
  ASSERT_NE(hud, nullptr);
  engine::GameObject* bubble = hud->EmojiOf(angry);
  ASSERT_NE(bubble, nullptr);
  auto* rt = dynamic_cast<engine::RectTransform*>(bubble->transform());
  ASSERT_NE(rt, nullptr);
  const auto c = rt->GetWorldCorners();
  const engine::Color32 face = game.PixelAt((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  const engine::Color32 lot = game.PixelAt((c[0].x + c[2].x) / 2, c[0].y - 60);
  EXPECT_NE(face, lot) << "no bubble over the car";
  game.StepSeconds(1.5f);

  ASSERT_TRUE(driver.PlayUntil([&] { return !messages.empty(); })) << scene->TotalCars() << " cars left";
  EXPECT_EQ(messages.front(), "Level_LevelSuccess");
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; }, 600));
  EXPECT_NE(std::find(messages.begin(), messages.end(), "Level_Complete"), messages.end());
  EXPECT_TRUE(DailyChallengeControl::I()->CheckPassDailyChallenge(today));
  EXPECT_TRUE(GameManager::Instance()->mainCamera()->Enabled());
  EXPECT_FALSE(WbjSceneControl::Instance()->mainCamera()->Enabled());
  EXPECT_FALSE(Opened("GameUI"));

  // The puzzle's level 1 again reuses its board, and takes the shared road graph back from the side mode's road.
  auto* graph = dynamic_cast<engine::NavMeshGraph*>(
      GameManager::Instance()->AStar.Get()->GetComponent<engine::AstarPath>()->Graph(0));
  ASSERT_NE(graph, nullptr);
  const auto puzzleRoad = engine::GameObject::Find("GameScene/Road")->GetComponent<engine::MeshFilter>()->SharedMesh();
  EXPECT_FALSE(graph->HoldsMesh(*puzzleRoad));
  LevelControl::I()->StartLevel();
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900));
  EXPECT_TRUE(graph->HoldsMesh(*puzzleRoad));
}

// The screen centre of a window's part (the overlay canvas is in pixels).
std::optional<Vector2> PartCentre(const std::string& window, const std::string& part) {
  GameFrame::BaseUI* w = UI() ? UI()->GetUI(window) : nullptr;
  engine::GameObject* g = w ? w->Get(part) : nullptr;
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  if (!rt) return std::nullopt;
  const auto c = rt->GetWorldCorners();
  return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
}

TEST_F(DailyChallenge, ACarIntoAPedestrianFailsACoinReviveRestoresBothAndPlayGoesOnToTheWin) {
  ASSERT_TRUE(Enter());
  WbjSceneControl* scene = WbjSceneControl::Instance();
  WbjPlayerControl* car = nullptr;
  Vector3 dir;
  ASSERT_TRUE(game.StepUntil([&] { return (car = driver.CarIntoPedestrian(dir)) != nullptr; }, 60 * 30))
      << "no pedestrian walked in front of a car";
  driver.Flick(car, dir);
  ASSERT_TRUE(game.StepUntil([&] { return !messages.empty(); }, 300));
  EXPECT_EQ(messages, std::vector<std::string>{"Level_LevelFail"});
  NPCControl* hit = scene->hitNpc();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(scene->hitCar(), car);
  EXPECT_FALSE(hit->IsActive());
  // The relive screen a second later, in its daily-challenge form.
  game.StepSeconds(0.8f);
  EXPECT_FALSE(Opened("ReliveUI"));
  ASSERT_TRUE(game.StepUntil([] { return Opened("ReliveUI"); }, 60));
  EXPECT_TRUE(game.ShowsText("DailyChallenge.relive") || !game.ShowsText("ReliveUI.des2"));
  game.StepSeconds(0.5f);
  EXPECT_FALSE(game.SavePng("daily_challenge_relive").empty());

  GlobalItemManager::Instance().AddItem(ItemConst::ItemId_Gold, 5000);
  const auto coin = PartCentre("ReliveUI", "Btn_ItemBuyRelive");
  ASSERT_TRUE(coin);
  game.TapAt(coin->x, coin->y);
  ASSERT_TRUE(game.StepUntil([&] { return !Opened("ReliveUI") && !scene->IsPause(); }, 300));
  EXPECT_TRUE(car->Enabled());
  EXPECT_TRUE(hit->IsActive());
  EXPECT_EQ(scene->hitCar(), nullptr);
  messages.clear();
  ASSERT_TRUE(driver.PlayUntil([&] { return !messages.empty(); })) << scene->TotalCars() << " cars left";
  EXPECT_EQ(messages.front(), "Level_LevelSuccess");
  EXPECT_TRUE(game.StepUntil([&] { return DailyChallengeControl::I()->CheckPassDailyChallenge(today); }, 300));
}

TEST_F(DailyChallenge, GivingUpOnTheReliveScreenGoesHome) {
  ASSERT_TRUE(Enter());
  WbjPlayerControl* car = nullptr;
  Vector3 dir;
  ASSERT_TRUE(game.StepUntil([&] { return (car = driver.CarIntoPedestrian(dir)) != nullptr; }, 60 * 30));
  driver.Flick(car, dir);
  ASSERT_TRUE(game.StepUntil([] { return Opened("ReliveUI"); }, 300));
  game.StepSeconds(0.5f);
  const auto close = PartCentre("ReliveUI", "btnClose");
  ASSERT_TRUE(close);
  game.TapAt(close->x, close->y);
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; }, 600));
  EXPECT_FALSE(DailyChallengeControl::I()->CheckPassDailyChallenge(today));
  EXPECT_TRUE(GameManager::Instance()->mainCamera()->Enabled());
  EXPECT_FALSE(WbjSceneControl::Instance()->mainCamera()->Enabled());
}

std::string CarsLeft() {
  std::string out;
  for (const auto& r : WbjSceneControl::Instance()->Cars())
    if (WbjPlayerControl* c = r.Get()) {
      const Vector3 p = c->transform()->Position();
      out += " " + c->gameObject()->Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")" +
             (c->Enabled() ? " on the board" : " on the road");
    }
  return out;
}

// The shipped level named by CARPARK_SIDE_LEVEL (one CTest test each), won under two seeds.
TEST(SideLevel, IsWonByFlickingTheGuidesCarsWhenNoPedestrianCrossesTheirLanes) {
  const char* env = std::getenv("CARPARK_SIDE_LEVEL");
  if (!env) GTEST_SKIP() << "run through CTest's side_level tests";
  const int level = std::atoi(env);
  for (uint32_t seed : {1u, 2u}) {
    GameHarnessOptions o = Shipped();
    o.startup.randomSeed = seed;
    GameHarness game(o);
    ASSERT_TRUE(game.LoadScene(kStartSceneName));
    ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
    ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900));
    std::vector<std::string> messages;
    auto token = GameFrame::MsgDispatcher::AddEventListener(
        "Level_LevelSuccess", [&messages](const GameFrame::MsgArgs*) { messages.push_back("win"); });
    auto lost = GameFrame::MsgDispatcher::AddEventListener(
        "Level_LevelFail", [&messages](const GameFrame::MsgArgs*) { messages.push_back("lost"); });
    // Day n of the month plays level n while there are as many levels as days so far.
    DailyChallengeControl::I()->StartDailyChallenge(level);
    ASSERT_TRUE(game.StepUntil(
        [] {
          return LevelControl::I()->GetCurLevelState() == LevelState::StartState && WbjSceneControl::Instance() &&
                 WbjSceneControl::Instance()->TotalCars() > 0;
        },
        900))
        << "level " << level << " did not start";
    ASSERT_EQ(LevelControl::I()->CurrentID, level);
    EXPECT_FALSE(game.Log().Contains("LoadScenePrefab is null"));
    SideDriver driver{game};
    EXPECT_TRUE(driver.PlayUntil([&] { return !messages.empty(); }))
        << "level " << level << " seed " << seed << ": left" << CarsLeft();
    EXPECT_EQ(messages, std::vector<std::string>{"win"}) << "level " << level << " seed " << seed;
    GameFrame::MsgDispatcher::RemoveEventListener("Level_LevelSuccess", token);
    GameFrame::MsgDispatcher::RemoveEventListener("Level_LevelFail", lost);
  }
}

}  // namespace
