/*
 * Runs one engine at a time on the harness's temporary folders and steps it frame by frame. Every
 * engine is built from Config(), so a restarted one finds the same folders. After each frame that
 * Step runs, the save queue is flushed while a flag shared by all harnesses of the process is set.
 */
#include "tests/support/EngineHarness.h"

#include <chrono>

#include "engine/core/SaveQueue.h"
#include "engine/physics/Physics.h"
#include "tests/support/SavesWaited.h"

namespace testsupport {

namespace {
bool g_savesWaited = true;
}  // namespace

void SetSavesWaited(bool waited) { g_savesWaited = waited; }
bool SavesWaited() { return g_savesWaited; }

// The collision matrix is process-wide: each harness starts, and leaves, with none set, as a fresh process does.
EngineHarness::EngineHarness(engine::EngineConfig config) : config_(std::move(config)) {
  engine::Physics::ResetLayerCollisions();
  engine_ = std::make_unique<engine::Engine>(Config());
}

EngineHarness::~EngineHarness() {
  // The engine ends first, so nothing it does on the way down can touch the matrix after the
  // reset.
  engine_.reset();
  engine::Physics::ResetLayerCollisions();
}

engine::EngineConfig EngineHarness::Config() const {
  engine::EngineConfig c = config_;
  // Only paths left empty are filled in; a folder the caller chose stays.
  if (c.dataPath.empty()) c.dataPath = (dir_.Path() / "data").string();
  if (c.persistentDataPath.empty()) c.persistentDataPath = (dir_.Path() / "persistent").string();
  if (c.streamingAssetsPath.empty()) c.streamingAssetsPath = (dir_.Path() / "streaming").string();
  if (c.temporaryCachePath.empty()) c.temporaryCachePath = (dir_.Path() / "cache").string();
  return c;
}

void EngineHarness::RegisterScene(const std::string& name, engine::SceneBuilder builder) {
  engine_->RegisterScene(name, std::move(builder));
}

bool EngineHarness::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
  return engine_->LoadScene(name, mode);
}

void EngineHarness::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    if (!frameTimer_) {
      engine_->Step(dt);
    } else {
      auto start = std::chrono::steady_clock::now();
      engine_->Step(dt);
      frameTimer_(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Flushed after the timer has been told, so the reported frame time leaves this wait out.
    if (g_savesWaited) engine::SaveQueue::Flush();
  }
}

void EngineHarness::StepSeconds(float seconds, float dt) {
  // Rounds to the nearest whole frame, and to one at least: at 1/60, 0.1 s gives 6 frames and
  // 0.001 s gives 1.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  if (frames < 1) frames = 1;
  Step(frames, dt);
}

void EngineHarness::InjectQuit() {
  engine_->RequestQuit();
  engine_->NotifyQuit();
}

void EngineHarness::Restart() {
  // Ended before the next is built; a bare assignment would have both engines alive at once.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>(Config());
}

}  // namespace testsupport
