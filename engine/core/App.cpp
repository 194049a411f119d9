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
  while (RunFrame()) {
  }
  NotifyQuit();
  return 0;
}

bool App::RunFrame() {
  using Clock = std::chrono::steady_clock;
  if (config_.frames != 0 && framesRun_ >= config_.frames) return false;
  if (front_ && !front_->PumpEvents(*engine_)) engine_->RequestQuit();
  if (frameHook_) frameHook_();
  if (engine_->QuitRequested()) return false;
  float dt = config_.fixedFrameTime;
  float realDt = dt;
  if (config_.paced) {
    int fps = Application::TargetFrameRate();
    auto frame = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
    auto next = last_ + std::chrono::duration_cast<Clock::duration>(frame);
    std::this_thread::sleep_until(next);
    auto now = Clock::now();
    realDt = std::chrono::duration<float>(now - last_).count();
    dt = realDt;
    last_ = now;
  }
  engine_->Step(dt, realDt);
  if (front_) front_->Present(*engine_);
  ++framesRun_;
  return !engine_->QuitRequested();
}

void App::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  engine_->NotifyQuit();
}

}  // namespace engine
