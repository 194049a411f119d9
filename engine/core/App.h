#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {

// A platform that shows the game: it pumps events into the engine before a
// frame and presents what was drawn after it. Without one the app is headless.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // False when the user closed the window.
  virtual bool PumpEvents(Engine& engine) = 0;
  virtual void Present(Engine& engine) = 0;
};

struct AppConfig {
  EngineConfig engine;
  int64_t frames = 0;            // 0: run until the application quits
  float fixedFrameTime = 1.0f / 60.0f;
  bool paced = false;            // sleep to hold the target frame rate (windowed play)
};

// Owns the engine and runs its frame loop.
class App {
 public:
  explicit App(AppConfig config);
  ~App();

  Engine& GetEngine() { return *engine_; }
  void SetFrontEnd(std::unique_ptr<FrontEnd> front) { front_ = std::move(front); }
  FrontEnd* GetFrontEnd() const { return front_.get(); }

  // Called at the start of every frame, before the quit test: what the
  // program watches from outside the engine (a signal) acts here, on the
  // main thread.
  void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

  // Runs frames until the limit, a quit request or a closed window; returns the exit code.
  int Run();
  // One frame of that loop: the events, the step, the picture. False, and no
  // frame, once the limit is reached, a quit was requested or the window closed.
  bool RunFrame();
  // Tells every behaviour that the application quits; Run does it when it ends.
  void NotifyQuit();
  int64_t FramesRun() const { return framesRun_; }

 private:
  AppConfig config_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<FrontEnd> front_;
  int64_t framesRun_ = 0;
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
  bool quitNotified_ = false;
  std::function<void()> frameHook_;
};

}  // namespace engine
