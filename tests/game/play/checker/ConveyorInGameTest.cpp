// Shipped levels with a conveyor and a car port, in the running game: the
// belt is drawn above the board, its segments run from its start to its end
// and wrap there, and the port and the belt show what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"

using namespace testsupport;

namespace {

float TopOf(const engine::Transform& t) { return t.Position().y + t.LossyScale().y / 2; }

TEST(ConveyorInGame, TheBeltStandsAboveTheBoardAndItsSegmentsWrapAtItsEnd) {
  bool looked = false;
  CheckCase c;
  c.levelRow = 9;
  c.beforeTap = [&](GameHarness& game, size_t) {
    looked = true;
    auto* belt = engine::GameObject::FindObjectOfType<ConveyorBeltMono>();
    engine::GameObject* skins = engine::GameObject::Find("GameScene/SceneRoot");
    EXPECT_NE(belt, nullptr);
    EXPECT_NE(skins, nullptr);
    if (!belt || !skins) return false;

    engine::Transform* board = nullptr;
    for (int n = 0; n < skins->transform()->ChildCount() && !board; ++n)
      if (skins->transform()->GetChild(n)->gameObject()->ActiveSelf())
        board = skins->transform()->GetChild(n)->Find("Skin/Board");
    EXPECT_NE(board, nullptr);
    engine::Transform* surface = belt->transform()->Find("Belt");
    EXPECT_NE(surface, nullptr);
    if (board && surface) {
      EXPECT_GT(TopOf(*surface), TopOf(*board));
    }

    const float startX = belt->transform()->Find("PointA")->LocalPosition().x;
    const float endX = belt->transform()->Find("PointB")->LocalPosition().x;
    const std::vector<engine::Transform*>& parts = belt->beltParts();
    EXPECT_EQ(parts.size(), 8u);
    std::vector<float> before;
    for (engine::Transform* p : parts) before.push_back(p->LocalPosition().x);
    // Long enough for every segment to reach the end at least once.
    game.StepSeconds(20);
    bool moved = false;
    for (size_t n = 0; n < parts.size(); ++n) {
      const float x = parts[n]->LocalPosition().x;
      moved = moved || x != before[n];
      EXPECT_LE(x, std::max(startX, endX) + 0.2f) << parts[n]->gameObject()->Name();
      EXPECT_GE(x, std::min(startX, endX) - 0.2f) << parts[n]->gameObject()->Name();
    }
    EXPECT_TRUE(moved) << "the belt stood still";
    return false;
  };
  CheckLevelInGame(c);
  EXPECT_TRUE(looked) << "the level never waited for a tap";
}

// The text of a shown text component at `path` under `root`, or empty.
std::string ShownText(engine::Transform* root, const char* path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  auto* text = t ? t->GetComponent<engine::Text>() : nullptr;
  return text && t->gameObject()->ActiveInHierarchy() ? text->GetText() : std::string();
}

TEST(ConveyorInGame, ThePortShowsItsCountAndNextColourAndTheBeltItsWayAndCount) {
  bool looked = false;
  CheckCase c;
  c.levelRow = 10;  // a port and a belt
  c.beforeLevel = [](GameHarness&) { LevelControl::I()->useTipColorCarPort = true; };
  c.beforeTap = [&](GameHarness& game, size_t) {
    looked = true;
    auto* port = engine::GameObject::FindObjectOfType<CarPortMono>();
    auto* belt = engine::GameObject::FindObjectOfType<ConveyorBeltMono>();
    EXPECT_NE(port, nullptr);
    EXPECT_NE(belt, nullptr);
    if (!port || !belt) return false;
    const std::string count = std::to_string(port->cars().size());
    EXPECT_EQ(ShownText(port->transform(), "Canvas/txt_carCount"), count);
    EXPECT_TRUE(game.ShowsText(count));
    // The port's housing wears the colour of the car that comes out next.
    std::shared_ptr<engine::Material> hint;
    SkinLoadHelper::I()->GetCarPortColor(port->HintColorId(), [&](std::shared_ptr<engine::Material> m) { hint = m; });
    game.StepUntil([&] { return hint != nullptr; }, 60);
    auto* housing = port->transform()->Find("carport")->GetComponent<engine::MeshRenderer>();
    EXPECT_NE(housing, nullptr);
    EXPECT_NE(hint, nullptr);
    if (hint && housing && housing->SharedMaterial()) {
      EXPECT_EQ(housing->SharedMaterial()->GetColor(), hint->GetColor());
    }

    EXPECT_EQ(ShownText(belt->transform(), "Conveyor_Num/conveyCount"), std::to_string(belt->carCount()));
    // Every segment's arrow points the way the cars ride, from the start to the end.
    const engine::Vector3 way = belt->transform()->Find("PointB")->Position() - belt->transform()->Find("PointA")->Position();
    for (engine::Transform* part : belt->beltParts()) {
      engine::Transform* arrow = part->Find("Arrow");
      EXPECT_NE(arrow, nullptr) << part->gameObject()->Name();
      if (arrow) {
        EXPECT_GT(engine::Vector3::Dot(arrow->Up(), way.Normalized()), 0.99f) << part->gameObject()->Name();
      }
    }
    engine::Camera* camera = GameManager::Instance()->mainCamera();
    const engine::Vector3 p = camera->WorldToScreenPoint(port->transform()->Position());
    EXPECT_FALSE(game.SaveClosePng("board_car_port", {p.x, p.y}, 200, 3).empty());
    const engine::Vector3 b = camera->WorldToScreenPoint(belt->transform()->Find("Conveyor_Num")->Position());
    EXPECT_FALSE(game.SaveClosePng("board_conveyor", {b.x - 100, b.y}, 260, 2).empty());
    return false;
  };
  CheckLevelInGame(c);
  EXPECT_TRUE(looked) << "the level never waited for a tap";
}

}  // namespace
