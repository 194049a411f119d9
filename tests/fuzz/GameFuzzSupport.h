#pragma once
// For the fuzz targets of the game's and the SDK's readers: one headless
// engine for the run, on folders of its own under the temporary directory.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace fuzz {

inline engine::Engine& HeadlessEngine(const std::string& name) {
  static std::unique_ptr<engine::Engine> e = [&] {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("carpark-fuzz-" + name);
    engine::EngineConfig c;
    c.dataPath = (root / "data").string();
    c.persistentDataPath = (root / "persistent").string();
    c.streamingAssetsPath = (root / "streaming").string();
    c.temporaryCachePath = (root / "cache").string();
    return std::make_unique<engine::Engine>(c);
  }();
  return *e;
}

inline void StepFrames(engine::Engine& e, int frames) {
  for (int i = 0; i < frames; ++i) e.Step(1.0f / 60.0f);
}

}  // namespace fuzz
