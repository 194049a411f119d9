/*
 * Checks scene loading, which objects survive a load, and the transform tree, by running the
 * engine inside a test harness. The fixture registers scene builders by name; loading a scene runs
 * its builder, and a test then looks up the created object by name to see what was loaded or
 * removed. Some effects land only when the harness steps, so tests compare the state before and
 * after a step. The transform tests make their own harness and compare world values with ones
 * worked out separately.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so every test gets its own harness with the same
// three scene names. Registering creates no objects: main-object is absent until Main is loaded.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.RegisterScene("Start", [](Scene&) { GameObject::Create("start-object"); });
    h.RegisterScene("Main", [](Scene&) { GameObject::Create("main-object"); });
    h.RegisterScene("Overlay", [](Scene&) { GameObject::Create("overlay-object"); });
  }
  testsupport::EngineHarness h;
};

TEST_F(SceneTest, SingleLoadKeepsOnlyObjectsKeptAcrossLoads) {
  ASSERT_TRUE(h.LoadScene("Start"));
  GameObject* kept = GameObject::Create("kept");
  GameObject* keptChild = GameObject::Create("kept-child", kept);
  Object::DontDestroyOnLoad(keptChild);  // applies to its root
  // A Ref is held here because the object is about to be destroyed: it turns false once that has
  // happened, where a plain pointer would dangle and could not be tested.
  Ref<GameObject> start(GameObject::Find("start-object"));
  ASSERT_TRUE(start);

  int loaded = 0;
  SceneManager::SceneLoaded().Add([&](Scene& s, LoadSceneMode) { loaded += s.Name() == "Main"; });
  ASSERT_TRUE(h.LoadScene("Main"));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(GameObject::Find("start-object"), nullptr);  // leaving at once
  h.Step();
  EXPECT_FALSE(start);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("kept/kept-child"), nullptr);
  EXPECT_EQ(kept->GetScene(), SceneManager::DontDestroyOnLoadScene());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
  // kept still lives in the DontDestroyOnLoad scene, yet the count is 1, so that scene is not
  // counted.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheOthers) {
  h.LoadScene("Main");
  h.LoadScene("Overlay", LoadSceneMode::Additive);
  h.Step();
  EXPECT_NE(GameObject::Find("main-object"), nullptr);
  GameObject* overlay = GameObject::Find("overlay-object");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetScene()->Name(), "Overlay");
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Main");
  auto op = SceneManager::UnloadSceneAsync("Overlay");
  ASSERT_TRUE(op);
  h.Step(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(GameObject::Find("overlay-object"), nullptr);
  EXPECT_NE(GameObject::Find("main-object"), nullptr);
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
  auto op = SceneManager::LoadSceneAsync("Main");
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(GameObject::Find("main-object"), nullptr);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  h.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::Find("main-object"), nullptr);
}

TEST_F(SceneTest, AsyncLoadWaitsForActivation) {
  auto op = SceneManager::LoadSceneAsync("Main");
  op->SetAllowSceneActivation(false);
  h.Step(3);
  EXPECT_FALSE(op->IsDone());
  // With activation held back the load is still at 0.9 after three steps. Once activation is
  // allowed, a single further step finishes it.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  op->SetAllowSceneActivation(true);
  h.Step();
  EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, UnknownSceneFailsAndSaysSo) {
  EXPECT_FALSE(h.LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(h.Log().Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, SourceSuppliesUnregisteredScenes) {
  // The source is asked by name and answers with a builder, not with objects. An empty builder
  // means the name is unknown; the one for FromFile creates its object when the load runs it.
  SceneManager::SetSceneSource([](std::string_view name) -> SceneBuilder {
    if (name != "FromFile") return {};
    return [](Scene&) { GameObject::Create("file-object"); };
  });
  EXPECT_TRUE(h.LoadScene("FromFile"));
  EXPECT_NE(GameObject::Find("file-object"), nullptr);
}

TEST_F(SceneTest, HierarchyAndSiblingOrder) {
  GameObject* parent = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", parent);
  GameObject* b = GameObject::Create("b", parent);
  GameObject* c = GameObject::Create("c", parent);
  // The children go from a, b, c to c, a, b, which puts a at index 1. Detaching b then leaves two,
  // and b becomes a root in the active scene.
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(parent->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  b->transform()->SetParent(nullptr);
  EXPECT_EQ(parent->transform()->ChildCount(), 2);
  EXPECT_EQ(b->GetScene(), SceneManager::GetActiveScene());
  parent->transform()->SetParent(a->transform());  // would be a cycle: refused
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST(Transform, WorldValuesFollowTheParent) {
  testsupport::EngineHarness h;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c", parent);
  child->transform()->SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), and
  // added to the parent's (10, 0, 0).
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Position(), {12, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Forward(), {1, 0, 0}));
  // Passing true keeps the world placement, so the local values are rewritten: the local scale
  // goes from 1 to 2 to make up for the parent's scale, which no longer applies.
  child->transform()->SetParent(nullptr, true);
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Position(), {12, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(child->transform()->LocalScale(), {2, 2, 2}));
  child->transform()->SetPosition({1, 2, 3});
  EXPECT_TRUE(Vector3::Approximately(child->transform()->LocalPosition(), {1, 2, 3}));
}

// The world values are kept between reads; every kind of change above or at a
// transform must reach them, and its stamp must pass what a mirror saw last.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveThem) {
  testsupport::EngineHarness h;
  GameObject* root = GameObject::Create("root");
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({-3, 1, 0});
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  leaf->transform()->SetLocalPosition({0, 0, 2});
  mid->transform()->SetLocalPosition({1, 0, 0});
  // The world worked out from the locals up the chain, without the kept values.
  auto fresh = [](const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    for (const Transform* p = t->Parent(); p; p = p->Parent())
      m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes run in order and build on one another. The leaf's world position, for example,
  // becomes (6, 0, 2) when root moves, (8, 0, 0) when mid turns and (11, 0, 0) when root is
  // scaled.
  const std::vector<Change> changes = {
      {"root moved", [&] { root->transform()->SetPosition({5, 0, 0}); }},
      {"mid turned", [&] { mid->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0)); }},
      {"root scaled", [&] { root->transform()->SetLocalScale({2, 1, 2}); }},
      {"mid moved under another parent", [&] { mid->transform()->SetParent(other->transform(), false); }},
      {"the new parent moved", [&] { other->transform()->Translate({0, 4, 0}, true); }},
      {"leaf moved itself", [&] { leaf->transform()->SetLocalPosition({0, 1, 1}); }},
      {"mid back to a root, world kept", [&] { mid->transform()->SetParent(nullptr, true); }},
  };
  Transform* t = leaf->transform();
  for (const Change& c : changes) {
    t->Position();  // kept now
    const uint64_t seen = Transform::WorldChanges();
    c.apply();
    EXPECT_GT(t->WorldStamp(), seen) << c.name;
    Matrix4x4 want = fresh(t);
    EXPECT_TRUE(Vector3::Approximately(t->Position(), want.GetPosition())) << c.name;
    EXPECT_TRUE(Vector3::Approximately(t->TransformPoint({1, 2, 3}), want.MultiplyPoint3x4({1, 2, 3}))) << c.name;
    // The fresh matrix takes the point out to the world and the transform brings it back, so a
    // stale inverse shows up even when the forward values are right.
    EXPECT_TRUE(Vector3::Approximately(t->InverseTransformPoint(want.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3})) << c.name;
  }
  // A change beside it leaves its stamp alone.
  t->Position();
  const uint64_t stamp = t->WorldStamp();
  // The last change made mid a root again, so other is no longer above leaf. While mid was still
  // under it, this same move would have had to renew the stamp.
  other->transform()->SetPosition({9, 9, 9});
  EXPECT_EQ(t->WorldStamp(), stamp);
}

}  // namespace
