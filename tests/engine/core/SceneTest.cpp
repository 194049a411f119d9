#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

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
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Position(), {12, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Forward(), {1, 0, 0}));
  child->transform()->SetParent(nullptr, true);
  EXPECT_TRUE(Vector3::Approximately(child->transform()->Position(), {12, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(child->transform()->LocalScale(), {2, 2, 2}));
  child->transform()->SetPosition({1, 2, 3});
  EXPECT_TRUE(Vector3::Approximately(child->transform()->LocalPosition(), {1, 2, 3}));
}

}  // namespace
