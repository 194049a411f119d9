#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/boot/LoginFanOut.h"
#include "game/play/board/GameManager.h"
#include "tests/support/EngineHarness.h"

namespace {

// The login's fan-out holds the level's input gate only while a level owner exists.
TEST(LoginFanOutTest, GateOfTheLevelOwner) {
  testsupport::EngineHarness h;
  LoginFanOut fanOut;
  EXPECT_FALSE(fanOut.GetGate());
  fanOut.SetGate({false, true});  // no owner: nothing to close

  auto* owner = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  ASSERT_EQ(GameManager::Instance(), owner);
  // A window had paused the level.
  owner->CanInput_ = false;
  owner->SetPause(true);
  auto gate = fanOut.GetGate();
  ASSERT_TRUE(gate);
  EXPECT_FALSE(gate->canInput);
  EXPECT_TRUE(gate->isPause);
  fanOut.SetGate({true, false});
  EXPECT_TRUE(owner->CanInput());
  EXPECT_FALSE(owner->IsPause());
  fanOut.SetGate(*gate);
  EXPECT_FALSE(owner->CanInput());
  EXPECT_TRUE(owner->IsPause());
}

}  // namespace
