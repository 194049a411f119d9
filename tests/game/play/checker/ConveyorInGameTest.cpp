// A shipped level with a conveyor, in the running game: the belt is drawn
// above the board, and its segments run from its start to its end and wrap
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/play/board/ConveyorBeltMono.h"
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

}  // namespace
