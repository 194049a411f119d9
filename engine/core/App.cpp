#include "engine/core/App.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"

namespace engine {

App::App(AppConfig config) : config_(std::move(config)), engine_(std::make_unique<Engine>(config_.engine)) {}

App::~App() {
  front_.reset();
  engine_.reset();
}

int App::Run() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (config_.frames == 0 || framesRun_ < config_.frames) {
    if (front_ && !front_->PumpEvents(*engine_)) engine_->RequestQuit();
    if (frameHook_) frameHook_();
    if (engine_->QuitRequested()) break;
    float dt = config_.fixedFrameTime;
    float realDt = dt;
    if (config_.paced) {
      int fps = Application::TargetFrameRate();
      auto frame = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
      auto next = last + std::chrono::duration_cast<Clock::duration>(frame);
      std::this_thread::sleep_until(next);
      auto now = Clock::now();
      realDt = std::chrono::duration<float>(now - last).count();
      dt = realDt;
      last = now;
    }
    engine_->Step(dt, realDt);
    if (front_) front_->Present(*engine_);
    ++framesRun_;
    if (engine_->QuitRequested()) break;
  }
  engine_->NotifyQuit();
  return 0;
}

}  // namespace engine
