/*
 * Exercises a pool entry's spawn and unspawn hooks on a real object. Returning deactivates the
 * target and parks it under the idle node; taking it again activates it and puts it back where it
 * was. The entry does not own the target's lifetime alone, so the hooks must also cope with a
 * target destroyed elsewhere.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/ui/windows/UIFormInstance.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

static_assert(std::is_same_v<UIFormInstance, NormalPoolObject>, "one pool entry type");

class UIFormInstanceTest : public ::testing::Test {
 protected:
  testsupport::EngineHarness h;
  engine::GameObject* idle = engine::GameObject::Create("Idle");
  engine::GameObject* made = engine::GameObject::Create("MadeUnder");
  engine::GameObject* car = engine::GameObject::Create("Car", made);
};

TEST_F(UIFormInstanceTest, TakenBeforeEverReturnedOnlyActivates) {
  UIFormInstance entry("Car", car, idle->transform());
  car->SetActive(false);
  entry.OnSpawn();
  EXPECT_TRUE(car->ActiveSelf());
  // No return has recorded a parent yet, so the car has to stay where it was made.
  EXPECT_EQ(car->Parent(), made);
}

TEST_F(UIFormInstanceTest, ReturnedAndTakenAgainComesBackUnderItsParent) {
  UIFormInstance entry("Car", car, idle->transform());
  engine::GameObject* road = engine::GameObject::Create("Road");
  // Moved after the entry was built: the parent to restore is the one at the time of return, Road,
  // not MadeUnder.
  car->transform()->SetParent(road->transform(), false);
  car->transform()->SetLocalPosition({3, 0, 1});
  entry.OnUnspawn();
  EXPECT_FALSE(car->ActiveSelf());
  EXPECT_EQ(car->Parent(), idle);
  // The local position survives both moves unchanged, so reparenting must not preserve the world
  // position instead.
  EXPECT_TRUE(engine::Vector3::Approximately(car->transform()->LocalPosition(), {3, 0, 1}));
  entry.OnSpawn();
  EXPECT_TRUE(car->ActiveSelf());
  EXPECT_EQ(car->Parent(), road);
  EXPECT_TRUE(engine::Vector3::Approximately(car->transform()->LocalPosition(), {3, 0, 1}));
}

TEST_F(UIFormInstanceTest, ADestroyedTargetLeavesTheHooksWithNothingToDo) {
  UIFormInstance entry("Car", car, idle->transform());
  engine::Object::DestroyImmediate(car);
  entry.OnUnspawn();
  entry.OnSpawn();
  entry.Release();
  EXPECT_EQ(entry.Object(), nullptr);
  EXPECT_EQ(idle->transform()->ChildCount(), 0);
}

}  // namespace
