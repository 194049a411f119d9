// The real game booted as a new player builds level 1's board in the game
// scene, and the player wins it by tapping the cars on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "tests/support/GameHarness.h"
#include "app/autoplay/LevelTapPoint.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

GameHarnessOptions Shipped() {
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  return o;
}

PlayerControl* CarWithId(int id) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  for (PlayerControl* c : gm->Players())
    if (c->carId == id) return c;
  return nullptr;
}

// What the board camera must show: the road ring's corners, every spot, and the queue's points.
std::vector<std::pair<std::string, engine::Vector3>> FramedPoints() {
  std::vector<std::pair<std::string, engine::Vector3>> out;
  if (auto* road = engine::GameObject::FindObjectOfType<RoadMeshGenerate>())
    for (const engine::Vector2Int& c : road->godpoints)
      out.emplace_back("road corner (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")",
                       road->transform()->TransformPoint({float(c.x), 0, float(c.y)}));
  for (ParkingMono* spot : ParkingControl::Instance()->GetParkingMonos())
    out.emplace_back("spot " + std::to_string(spot->id), spot->transform()->Position());
  for (const char* point : {"SpawnPoint", "PathPoint", "SpawnPoint_Odd", "SpawnPoint_Even", "PathPoint_Odd", "PathPoint_Even"})
    if (engine::GameObject* g = engine::GameObject::Find(std::string("GameScene/Queue/") + point))
      out.emplace_back(point, g->transform()->Position());
  return out;
}

// The screen rectangles of the HUD's shown pictures and texts (its overlay canvas is in pixels).
std::vector<engine::Rect> HudRects() {
  std::vector<engine::Rect> out;
  engine::GameObject* hud = engine::GameObject::Find("UICanvas/UIRoot/UIWindow/GameUI");
  if (!hud) return out;
  for (engine::Graphic* g : hud->GetComponentsInChildren<engine::Graphic>())
    if (g->IsActiveAndEnabled())
      if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
        const auto c = rt->GetWorldCorners();
        out.push_back(engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                           std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)));
      }
  return out;
}

TEST(BoardInGame, ANewPlayerGetsLevelOneBuiltAndWinsItByTappingTheCars) {
  GameHarness game(Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900))
      << "the level did not start";
  EXPECT_FALSE(game.Log().Contains("关卡加载失败"));
  EXPECT_FALSE(game.Log().Contains("is not listed in the patch manifest"));
  EXPECT_FALSE(game.Log().Contains("LoadScenePrefab is null"));

  // The board: four cars under the level root, the spots of the parking table, the queue filled.
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->TotalCars(), 4);
  ParkingControl* spots = ParkingControl::Instance();
  ASSERT_NE(spots, nullptr);
  EXPECT_EQ(spots->GetParkingMonos().size(), 7u);
  EXPECT_EQ(spots->GetFreeParkingCount(), 4);
  ASSERT_NE(spots->VipParking(), nullptr);
  EXPECT_NE(spots->VipParking()->VIPParkingTrans(), nullptr);  // the skin's marker
  engine::GameObject* level = engine::GameObject::Find("GameScene/Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform()->ChildCount(), 4);
  ASSERT_NE(WaitCarPensonGenerate::Instance(), nullptr);
  int seats = 0;
  for (PlayerControl* c : gm->Players()) seats += c->curFreeSeatCount;
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->totalPersons(), seats);  // a passenger for every seat
  game.StepSeconds(1.5f);
  EXPECT_FALSE(game.SavePng("level1_board_built").empty());

  // The board camera shows the road ring, every spot and the queue on the screen, clear of the HUD.
  engine::Camera* camera = gm->mainCamera();
  ASSERT_NE(camera, nullptr);
  const std::vector<engine::Rect> hud = HudRects();
  ASSERT_FALSE(hud.empty()) << "no HUD over the level";
  for (const auto& [what, world] : FramedPoints()) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    EXPECT_TRUE(at.z > 0 && at.x >= 0 && at.x <= float(engine::Screen::Width()) && at.y >= 0 &&
                at.y <= float(engine::Screen::Height()))
        << what << " is off the screen at (" << at.x << ", " << at.y << ")";
    for (const engine::Rect& r : hud)
      EXPECT_FALSE(r.Contains({at.x, at.y})) << what << " lies under the HUD at (" << at.x << ", " << at.y << ")";
  }

  // Every car of level 1 has its way out; taps go to each car's screen point.
  for (int id : {3, 4, 1, 2}) {
    PlayerControl* car = CarWithId(id);
    ASSERT_NE(car, nullptr) << id;
    const engine::Vector3 at = autoplay::CarTapPoint(*car, *camera);
    game.Step(GameManager::kTapIntervalFrames);
    game.TapAt(at.x, at.y);
    EXPECT_TRUE(car->IsSwipe() || !car->StayInParkingArea) << "car " << id << " did not move";
    game.StepSeconds(1.0f);
  }
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::SuccessState; },
                             60 * 40))
      << "the level was not won; cars left: " << gm->TotalCars();
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->leaveCount(), seats);
  game.StepSeconds(1.5f);
  EXPECT_EQ(LevelControl::I()->LevelRecord()->levelData.currentid, 2);
}

}  // namespace
