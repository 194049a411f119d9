/*
 * Drives the engine through code that throws and checks that the exception ends up as a log line
 * instead of stopping the frames. One behaviour throws once from a chosen lifecycle call while
 * another, on its own object, counts its updates, so a skipped frame shows up as a low count. The
 * harness supplies the frames, the focus, pause and quit events, and the log that is searched for
 * the exact text.
 */
#include "engine/core/EdgeGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/EngineHarness.h"

namespace edgetest {

using namespace engine;

// Throws the first time the named call reaches it.
class Thrower : public Behaviour {
 public:
  explicit Thrower(std::string call) : call_(std::move(call)) {}
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override { Maybe("Update"); }
  void FixedUpdate() override { Maybe("FixedUpdate"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }
  void OnApplicationFocus(bool) override { Maybe("OnApplicationFocus"); }
  void OnApplicationPause(bool) override { Maybe("OnApplicationPause"); }
  void OnApplicationQuit() override { Maybe("OnApplicationQuit"); }

 private:
  // The flag is set before the throw, so a call that comes round again, such as Update in the next
  // frame, passes quietly. The test's count of one log line depends on that.
  void Maybe(const char* call) {
    if (call_ != call || thrown_) return;
    thrown_ = true;
    throw std::runtime_error("boom");
  }
  std::string call_;
  bool thrown_ = false;
};

class Witness : public Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

TEST(EdgeGuard, ALifecycleCallThatThrowsIsLoggedOnceAndTheFramesGoOn) {
  for (const char* call : {"Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable", "OnDestroy",
                           "OnApplicationFocus", "OnApplicationPause", "OnApplicationQuit"}) {
    SCOPED_TRACE(call);
    testsupport::EngineHarness h;
    auto* witness = GameObject::Create("witness")->AddComponent<Witness>();
    GameObject* thrower = GameObject::Create("thrower");
    thrower->AddComponent<Thrower>(call);
    h.Step(3, 0.02f);  // at least one fixed step
    h.InjectFocus(false);
    h.InjectPause(true);
    h.InjectPause(false);
    h.InjectFocus(true);
    // Switching off and on reaches OnDisable a first time; OnDestroy needs the Destroy further
    // down and the step after it, because destruction is deferred.
    thrower->SetActive(false);
    thrower->SetActive(true);
    h.Step();
    h.InjectQuit();
    h.Step();
    Object::Destroy(thrower);
    h.Step();
    // 3 + 1 + 1 + 1 steps: the witness missed no frame, whichever call threw.
    EXPECT_EQ(witness->updates, 6);
    const std::string line = std::string("Exception in ") + call + " of edgetest::Thrower on 'thrower': boom";
    EXPECT_EQ(h.Log().Count(line), 1u);
    EXPECT_EQ(h.Log().Lines(LogType::Error).size(), 1u) << h.Log().Lines(LogType::Error).front();
  }
}

TEST(EdgeGuard, ASceneBuilderThatThrowsLeavesWhatItBuilt) {
  testsupport::EngineHarness h;
  h.RegisterScene("Broken", [](Scene&) {
    GameObject::Create("made");
    throw std::runtime_error("no more");
  });
  // The load still reports success, and the object made before the throw stays in the scene.
  EXPECT_TRUE(h.LoadScene("Broken"));
  EXPECT_NE(GameObject::Find("made"), nullptr);
  EXPECT_EQ(h.Log().Count("Exception in the builder of scene 'Broken': no more"), 1u);
  auto* witness = GameObject::Create("witness")->AddComponent<Witness>();
  h.Step();
  EXPECT_EQ(witness->updates, 1);
}

}  // namespace edgetest
