/*
 * Runs an object pool against a hand-driven clock and checks which objects it hands out, keeps and
 * releases. SetUp installs the clock, resets the module registry and creates one single-spawn pool
 * named cars. Add registers objects and moves the clock on, and releases show up as ids in the
 * shared released list, so tests can compare both the choice and the order. TearDown shuts the
 * manager down while the things behind the objects still exist, then restores the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "framework/boot/CoreRegistration.h"

using namespace GameFrame;

namespace {

std::vector<std::string> released;
PoolTime now;

struct Thing {
  std::string id;
};

class ThingObject : public ObjectBase {
 public:
  ThingObject(std::string name, Thing* t, bool locked = false, int priority = 0)
      : ObjectBase(std::move(name), t, locked, priority), thing(t) {}
  void OnSpawn() override { ++spawns; }
  void OnUnspawn() override { ++unspawns; }
  // Reads the id through the thing pointer, so a Thing has to outlive its pooled object, including
  // the releases done by Shutdown.
  void Release() override { released.push_back(thing->id); }
  Thing* thing;
  int spawns = 0, unspawns = 0;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    released.clear();
    // The clock stands still except when Tick moves it, so idle times in the tests are exact sums
    // of ticks.
    now = PoolTime{} + std::chrono::hours(1000);
    ObjectPoolClock::Set([] { return now; });
    GameFrameEntry::ResetForTests();
    manager = GameFrameEntry::GetModule<ObjectPoolManager>();
    pool = manager->CreateSingleSpawnObjectPool<ThingObject>("cars");
    // The list is filled before Add takes addresses of its elements. Growing it later could
    // reallocate the storage and leave pooled objects pointing at freed memory.
    for (int i = 0; i < 4; ++i) things.push_back(Thing{"t" + std::to_string(i)});
  }
  void TearDown() override {
    // One test has already called Shutdown by this point, so a second call on the same manager has
    // to be harmless.
    manager->Shutdown();
    GameFrameEntry::ResetForTests();
    ObjectPoolClock::Set(nullptr);
  }
  void Tick(double seconds) { now += std::chrono::duration_cast<PoolTime::duration>(std::chrono::duration<double>(seconds)); }
  // Passes ownership to the pool and returns a plain pointer, which is valid while the pool keeps
  // the object. The one-second tick afterwards gives successive objects different last-use times,
  // which the release order relies on.
  ThingObject* Add(int i, bool spawned, bool locked = false, int priority = 0) {
    auto obj = std::make_unique<ThingObject>("car", &things[size_t(i)], locked, priority);
    auto* raw = obj.get();
    pool->Register(std::move(obj), spawned);
    Tick(1);
    return raw;
  }

  ObjectPoolManager* manager = nullptr;
  ObjectPool<ThingObject>* pool = nullptr;
  std::vector<Thing> things;
};

TEST_F(ObjectPoolTest, SpawnHandsOutIdleObjectsOnceAndUnspawnGivesThemBack) {
  auto* a = Add(0, false);
  EXPECT_EQ(pool->Spawn("car"), a);
  EXPECT_EQ(a->spawns, 1);
  EXPECT_EQ(pool->Spawn("car"), nullptr);  // single spawn: the only one is in use
  EXPECT_EQ(pool->Spawn("bus"), nullptr);
  pool->Unspawn(&things[0]);
  EXPECT_EQ(a->unspawns, 1);
  // A second give-back is ignored, so the object cannot be handed out twice.
  pool->Unspawn(&things[0]);
  EXPECT_EQ(a->unspawns, 1);
  EXPECT_EQ(pool->Spawn("car"), a);
  EXPECT_EQ(pool->Spawn("car"), nullptr);
  Thing stranger{"x"};
  // A target the pool does not know throws, unlike the repeated give-back above.
  EXPECT_THROW(pool->Unspawn(&stranger), GameFrameException);
  EXPECT_THROW(pool->Unspawn(nullptr), GameFrameException);
}

TEST_F(ObjectPoolTest, CapacityReleasesLowestPriorityThenLeastRecentlyUsed) {
  Add(0, false, false, 0);
  Add(1, false, false, 0);
  Add(2, false, false, 0);
  Add(3, false, false, -1);
  pool->SetCapacity(2);
  // Four objects against a capacity of 2 means two must go: t3 first for its priority of -1, then
  // t0 as the oldest of the three with priority 0.
  EXPECT_EQ(released, (std::vector<std::string>{"t3", "t0"}));
  EXPECT_EQ(pool->Count(), 2u);
}

TEST_F(ObjectPoolTest, LockedAndInUseObjectsAreKeptBeyondCapacityAndExpiry) {
  Add(0, true);
  Add(1, false, true);
  Add(2, false);
  pool->SetExpireTime(10);
  Tick(20);
  pool->SetCapacity(0);
  EXPECT_EQ(released, (std::vector<std::string>{"t2"}));
  EXPECT_EQ(pool->Count(), 2u);
  // Shutdown also releases objects that are in use or locked, which capacity and expiry had
  // spared.
  manager->Shutdown();
  EXPECT_EQ(released, (std::vector<std::string>{"t2", "t0", "t1"}));
}

TEST_F(ObjectPoolTest, ExpiredIdleObjectsGoEvenBelowCapacity) {
  Add(0, false);
  Add(1, false);
  pool->SetExpireTime(5);
  // After the ticks in Add, t0 has been idle for 2 s and t1 for 1 s, so neither has reached the
  // limit of 5.
  EXPECT_TRUE(released.empty());
  Tick(4.5);  // t0 idle 6 s, t1 idle 5 s
  pool->Release();
  EXPECT_EQ(released, (std::vector<std::string>{"t0", "t1"}));
}

TEST_F(ObjectPoolTest, AutoReleaseRunsOnRealTimeOnceItsIntervalIsSet) {
  Add(0, false);
  pool->SetExpireTime(5);
  EXPECT_TRUE(released.empty());
  Tick(10);
  manager->Update(100, 100);  // created with an endless interval
  EXPECT_TRUE(released.empty());
  pool->SetAutoReleaseInterval(200);  // unscaled seconds since the last release count
  manager->Update(0, 50);
  // The earlier update left the count at 100, so it is now 150 of 200. The next 50 reaches the
  // interval exactly, and that is enough to release. The first argument is 0 here, so scaled time
  // plays no part.
  EXPECT_TRUE(released.empty());
  manager->Update(0, 50);
  EXPECT_EQ(released, (std::vector<std::string>{"t0"}));
}

TEST_F(ObjectPoolTest, SettersAndManagerRefuseMisuse) {
  Add(0, false);
  Add(1, false);
  EXPECT_THROW(pool->SetCapacity(-1), GameFrameException);
  EXPECT_THROW(pool->SetExpireTime(-1), GameFrameException);
  EXPECT_EQ(pool->Capacity(), 2147483647);
  EXPECT_THROW(pool->Register(nullptr, false), GameFrameException);
  EXPECT_THROW(pool->Release(0, nullptr), GameFrameException);
  EXPECT_THROW(ThingObject("x", nullptr), GameFrameException);
  EXPECT_TRUE(manager->HasObjectPool<ThingObject>("cars"));
  EXPECT_FALSE(manager->HasObjectPool<ThingObject>("bus"));
  try {
    manager->CreateSingleSpawnObjectPool<ThingObject>("cars");
    FAIL();
  } catch (const GameFrameException& e) {
    EXPECT_NE(std::string(e.what()).find("Already exist object pool '"), std::string::npos);
    // The two searches leave the text between them open, so the check does not depend on how the
    // type name is qualified.
    EXPECT_NE(std::string(e.what()).find("ThingObject.cars'."), std::string::npos);
  }
  EXPECT_TRUE(released.empty());
}

}  // namespace
