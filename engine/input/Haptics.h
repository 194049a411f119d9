#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// Haptic patterns by kind: selection 0, success 1, warning 2, failure 3,
// light impact 4, medium impact 5, heavy impact 6, none 7.
class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Play(int kind, bool mute) = 0;
};

// Headless runs: no device; remembers each pattern asked for.
class RecordingHapticsBackend : public HapticsBackend {
 public:
  void Play(int kind, bool mute) override { kinds_.push_back(kind); }
  const std::vector<int>& Kinds() const { return kinds_; }

 private:
  std::vector<int> kinds_;
};

// A desktop window has nothing to vibrate.
class NullHapticsBackend : public HapticsBackend {
 public:
  void Play(int, bool) override {}
};

// Holds the engine's haptics back end; the recording one until the front end replaces it.
class HapticsSystem : public EngineSystem {
 public:
  HapticsBackend& Backend() { return *backend_; }
  void SetBackend(std::unique_ptr<HapticsBackend> backend) {
    if (backend) backend_ = std::move(backend);
  }

 private:
  std::unique_ptr<HapticsBackend> backend_ = std::make_unique<RecordingHapticsBackend>();
};

class Haptics {
 public:
  // Plays the pattern on the current engine's back end; nothing without an engine.
  static void Play(int kind, bool mute = false);
  // The current engine's recording back end; null when another is installed.
  static RecordingHapticsBackend* Recorder();
};

}  // namespace engine
