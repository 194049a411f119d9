/*
 * Takes the prefab pool through spawn, return, respawn and shutdown, running each test once for
 * each value of the flag passed to CreateObjectPool. Spawned objects arrive through a callback,
 * which the Spawn helper turns into a return value by stepping frames, and returned ones wait
 * below the Idle object.
 */
#include "framework/runtime/ObjectPoolManager.h"
#include "framework/resources/NormalPool.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

class NormalPoolTest : public restest::ResourcesFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    Pack();
    ASSERT_TRUE(Boot());
    GameFrameEntry::Initialize(GameFrameEntry::GetModule<ObjectPoolManager>(), nullptr);
    idle = engine::GameObject::Create("Idle");
    pool.CreateObjectPool("cars", 4, 1000.0f, idle->transform(), GetParam());
  }
  engine::GameObject* Spawn(const std::string& name) {
    engine::GameObject* got = nullptr;
    bool answered = false;
    pool.Spawn(name, [&](engine::GameObject* go) {
      got = go;
      // Set for a null object too, so a missing template ends the wait at once and is told apart
      // from no answer.
      answered = true;
    });
    EXPECT_TRUE(StepUntil([&] { return answered; }, 60));
    return got;
  }

  engine::GameObject* idle = nullptr;
  NormalPool pool;
};

// Both ways of the older mode: the bundle module's instances, and the
// resource module's entries kept in the pool's cache.
TEST_P(NormalPoolTest, SpawnParksAndRespawnsUnderTheSavedParent) {
  auto* car = Spawn("Prefabs/Car");
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->ActiveSelf());
  // The car hangs below Idle while unused. The next spawn has to put it back below Road, the
  // parent it had when it was returned.
  auto* road = engine::GameObject::Create("Road");
  car->transform()->SetParent(road->transform(), false);

  pool.UnSpawn(car);
  EXPECT_FALSE(car->ActiveSelf());
  EXPECT_EQ(car->transform()->Parent(), idle->transform());

  EXPECT_EQ(Spawn("Prefabs/Car"), car);  // the idle copy, at once
  EXPECT_TRUE(car->ActiveSelf());
  EXPECT_EQ(car->transform()->Parent(), road->transform());

  // Single spawn: while the copy is in use another is made.
  auto* second = Spawn("Prefabs/Car");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, car);
  // Objects in use are counted together with idle ones.
  EXPECT_EQ(pool.Pool()->Count(), 2u);
}

TEST_P(NormalPoolTest, AMissingTemplateAnswersWithNothing) {
  EXPECT_EQ(Spawn("Prefabs/Missing"), nullptr);
  EXPECT_EQ(pool.Pool()->Count(), 0u);
}

TEST_P(NormalPoolTest, ShutdownReleasesEveryObject) {
  auto* car = Spawn("Prefabs/Car");
  ASSERT_NE(car, nullptr);
  // The Ref reads as null once the object is destroyed, whereas the raw pointer could no longer be
  // checked.
  engine::Ref<engine::GameObject> ref(car);
  GameFrameEntry::GetModule<ObjectPoolManager>()->Shutdown();
  h.Step();
  EXPECT_EQ(ref.Get(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, NormalPoolTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("EntryCache") : std::string("Instances"); });

}  // namespace
