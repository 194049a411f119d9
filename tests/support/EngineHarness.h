#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// A headless engine on temporary folders, stepped by the test with a fixed
// frame time. Restart() ends the engine and starts a new one on the same
// folders, as a relaunch of the application would.
class EngineHarness {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit EngineHarness(engine::EngineConfig config = {});
  ~EngineHarness();

  engine::Engine& Engine() { return *engine_; }
  const std::filesystem::path& Root() const { return dir_.Path(); }
  std::filesystem::path Persistent() const { return dir_.Path() / "persistent"; }
  std::filesystem::path Streaming() const { return dir_.Path() / "streaming"; }
  LogCapture& Log() { return log_; }

  void RegisterScene(const std::string& name, engine::SceneBuilder builder);
  bool LoadScene(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

  void Step(int frames = 1, float dt = kFrame);
  // Steps whole frames of `dt` until `seconds` of frame time have passed.
  void StepSeconds(float seconds, float dt = kFrame);
  // One frame with separate scaled-clock and wall-clock times.
  void StepReal(float dt, float realDt) { engine_->Step(dt, realDt); }

  // Told the wall time of every frame Step runs from now on; empty stops it (benchmarks).
  void SetFrameTimer(std::function<void(double seconds)> timer) { frameTimer_ = std::move(timer); }

  void InjectFocus(bool focused) { engine_->SetFocus(focused); }
  void InjectPause(bool paused) { engine_->SetPause(paused); }
  void InjectQuit();

  void Restart();

 private:
  engine::EngineConfig Config() const;
  TempDir dir_;
  engine::EngineConfig config_;
  LogCapture log_;
  std::unique_ptr<engine::Engine> engine_;
  std::function<void(double)> frameTimer_;
};

}  // namespace testsupport
