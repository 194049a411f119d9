/*
 * Exercises the object pool through its whole cycle: copies made ahead, spawned under a list,
 * recycled under the pool's root and handed out again. Each test uses one template object, which
 * is the key to its free list. Recycling depends on the pool's records: a spawned copy goes back
 * to its list, while an object the pool does not count as spawned is logged and destroyed.
 * Destruction completes on an engine step, so the tests step before they look at their references.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/ui/widgets/SceneObjectPool.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

class SceneObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = SceneObjectPool::I();
    pool->OnInit();
    item = itemTemplate.Instantiate();
    list = engine::GameObject::Create("List");
  }
  void TearDown() override { ResetCoreState(); }

  testsupport::EngineHarness h;
  engine::ObjectTemplate itemTemplate{"Item", nlohmann::json::parse(R"({"name":"Item","children":[{"name":"Label"}]})")};
  SceneObjectPool* pool = nullptr;
  engine::GameObject* item = nullptr;
  engine::GameObject* list = nullptr;
};

TEST_F(SceneObjectPoolTest, CopiesMadeAheadAreReusedFrontFirst) {
  pool->CreatePool(item, 3);
  EXPECT_TRUE(item->ActiveSelf()) << "the template keeps its active flag";
  // A copy of the list, because the spawns below take entries out of the pool's own one.
  std::vector<engine::GameObject*> made = pool->FreeList(item);
  ASSERT_EQ(made.size(), 3u);
  for (auto* copy : made) {
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->Parent(), pool->PoolRoot());
    EXPECT_NE(copy->transform()->Find("Label"), nullptr);
  }
  pool->CreatePool(item, 5);  // a second call changes nothing
  EXPECT_EQ(pool->FreeList(item).size(), 3u);

  std::vector<engine::GameObject*> out;
  // The index goes into x, so each copy shows whether it got its own position. Three spawns use up
  // the free list and the fourth has to make a new copy.
  for (int i = 0; i < 4; ++i) out.push_back(pool->Spawn(item, list->transform(), {float(i), 0, 0}, {2, 2, 2}, {}));
  EXPECT_EQ(std::vector<engine::GameObject*>(out.begin(), out.begin() + 3), made);
  EXPECT_EQ(std::find(made.begin(), made.end(), out[3]), made.end()) << "the fourth is new";
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(pool->IsSpawned(out[i]));
    EXPECT_TRUE(out[i]->ActiveSelf());
    EXPECT_EQ(out[i]->Parent(), list);
    EXPECT_TRUE(engine::Vector3::Approximately(out[i]->transform()->LocalPosition(), {float(i), 0, 0}));
    EXPECT_TRUE(engine::Vector3::Approximately(out[i]->transform()->LocalScale(), {2, 2, 2}));
  }

  // The free list is empty by now, so this copy is the one entry in it and the next spawn must
  // return it.
  pool->Recycle(out[1]);
  EXPECT_FALSE(out[1]->ActiveSelf());
  EXPECT_EQ(out[1]->Parent(), pool->PoolRoot());
  EXPECT_EQ(pool->Spawn(item, list->transform()), out[1]);
}

TEST_F(SceneObjectPoolTest, ACopyRecycledTwiceIsDestroyedAndSkipped) {
  // A count of 0 still registers the template, which is what lets its copies be recycled later.
  pool->CreatePool(item, 0);
  engine::GameObject* copy = pool->Spawn(item, list->transform());
  engine::Ref<engine::GameObject> ref(copy);
  pool->Recycle(copy);
  // The first call already ended the copy's spawned state, so this one takes the path for unknown
  // objects: log and destroy.
  pool->Recycle(copy);
  EXPECT_TRUE(h.Log().Contains("没回收物体，请检查代码Item"));
  // Still in the free list, and dying: the next spawn passes it over, this frame and later.
  engine::GameObject* now = pool->Spawn(item, list->transform());
  EXPECT_NE(now, copy);
  h.Step();
  EXPECT_FALSE(ref);
  pool->Recycle(now);
  EXPECT_EQ(pool->Spawn(item, list->transform()), now);
}

TEST_F(SceneObjectPoolTest, WhatHasNoPoolIsDestroyedOnRecycle) {
  // Without CreatePool a spawn still gives an active copy, but neither a pool nor a spawned record
  // comes of it.
  engine::GameObject* loose = pool->Spawn(item, list->transform());
  ASSERT_NE(loose, nullptr);
  EXPECT_TRUE(loose->ActiveSelf());
  EXPECT_FALSE(pool->IsSpawned(loose));
  EXPECT_FALSE(pool->HasPool(item));
  engine::Ref<engine::GameObject> ref(loose);
  pool->Recycle(loose);
  EXPECT_TRUE(h.Log().Contains("没回收物体，请检查代码Item"));
  h.Step();
  EXPECT_FALSE(ref);
}

TEST_F(SceneObjectPoolTest, ANullTemplateMakesNoPool) {
  pool->CreatePool(nullptr, 3);
  EXPECT_TRUE(h.Log().Contains("prefab 加载错误，请检查"));
  EXPECT_EQ(pool->Spawn(nullptr, list->transform()), nullptr);
  pool->Recycle(nullptr);
}

TEST_F(SceneObjectPoolTest, AfterDisposeAFreshControllerSpawnsButDoesNotRecycle) {
  pool->CreatePool(item, 2);
  engine::Ref<engine::GameObject> root(pool->PoolRoot());
  engine::GameObject* out = pool->Spawn(item, list->transform());
  // Taken after the spawn, so this is the second of the two copies, still waiting under the root.
  // It goes down with the root, while the spawned one lives on under the list.
  engine::Ref<engine::GameObject> waiting(pool->FreeList(item).front());
  pool->OnDispose();
  h.Step();
  EXPECT_FALSE(root);
  EXPECT_FALSE(waiting);
  pool->Recycle(out);  // the old controller is no longer the pool
  EXPECT_TRUE(out->ActiveSelf());

  // I() makes a new controller after the dispose. OnInit is not called on it here, so it has no
  // root to put recycled objects under.
  SceneObjectPool* fresh = SceneObjectPool::I();
  ASSERT_NE(fresh, pool);
  engine::GameObject* copy = fresh->Spawn(item, list->transform());
  ASSERT_NE(copy, nullptr);
  fresh->Recycle(copy);
  EXPECT_TRUE(copy->ActiveSelf()) << "without a root nothing is recycled";
  EXPECT_FALSE(h.Log().Contains("没回收物体"));
}

}  // namespace
