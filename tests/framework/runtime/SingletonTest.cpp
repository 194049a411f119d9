/*
 * Exercises two singleton bases: one for components, which makes its own object on demand, and one
 * for plain classes, whose instance the derived class fills in. The component tests run on an
 * engine harness because disposal and duplicate removal are complete only after a frame. The plain
 * test needs no engine and checks only the log.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/runtime/GFSingleton.h"
#include "tests/support/EngineHarness.h"

namespace singletontest {
class Audio : public GameFrame::GFMonoSingleton<Audio> {
 public:
  int initialised = 0;
  void InitializeSingleton() override {
    GFMonoSingleton<Audio>::InitializeSingleton();
    // Counted after the base call, so the test can prove that creation on demand initialises the
    // instance exactly once.
    ++initialised;
  }
};
class Placed : public GameFrame::GFMonoSingleton<Placed> {};

class Plain : public GameFrame::GFSingleton<Plain> {
 public:
  static Plain* Make() {
    // The base's smart pointer keeps ownership; callers get a raw pointer that they must not
    // delete.
    _instance = std::make_unique<Plain>();
    return _instance.get();
  }
};
}  // namespace singletontest

using namespace singletontest;

TEST(GFMonoSingleton, CreatedOnDemandOnceAndAfterDispose) {
  testsupport::EngineHarness h;
  EXPECT_EQ(Audio::Current(), nullptr);
  EXPECT_EQ(Audio::TryGetInstance(), nullptr);
  EXPECT_FALSE(Audio::HasInstance());
  EXPECT_EQ(engine::GameObject::Find("Audio_AutoCreated"), nullptr);  // Current never creates

  Audio* a = Audio::I();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->Name(), "Audio_AutoCreated");
  EXPECT_EQ(a->initialised, 1);
  EXPECT_EQ(Audio::I(), a);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Audio>().size(), 1u);

  // Kept across a scene load.
  h.RegisterScene("Other", [](engine::Scene&) {});
  h.LoadScene("Other");
  h.Step();
  EXPECT_EQ(Audio::Current(), a);

  // The release is logged at once, but the instance is expected to be gone only after a step. The
  // next I() then builds a new one.
  a->Dispose();
  EXPECT_TRUE(h.Log().Contains("释放mono单例[singletontest.Audio]"));
  h.Step();
  EXPECT_FALSE(Audio::HasInstance());
  Audio* b = Audio::I();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Audio>().size(), 1u);
}

TEST(GFMonoSingleton, SecondComponentInASceneIsDestroyed) {
  testsupport::EngineHarness h;
  Placed* first = nullptr;
  h.RegisterScene("Two", [&](engine::Scene&) {
    // first is kept to prove that creation order decides: the earlier component stays, and the
    // later one loses its whole object.
    first = engine::GameObject::Create("One")->AddComponent<Placed>();
    engine::GameObject::Create("Two")->AddComponent<Placed>();
  });
  h.LoadScene("Two");
  EXPECT_TRUE(h.Log().Contains("场景中有多个单例[singletontest.Placed]，删除后创建的"));
  h.Step();
  EXPECT_EQ(Placed::I(), first);
  EXPECT_EQ(engine::GameObject::Find("Two"), nullptr);
  EXPECT_NE(engine::GameObject::Find("One"), nullptr);
}

TEST(GFSingleton, DisposeOnlyLogs) {
  testsupport::LogCapture log;
  Plain* p = Plain::Make();
  p->Dispose();
  EXPECT_TRUE(log.Contains("释放脚本单例[singletontest.Plain]"));
}
