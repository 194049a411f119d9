#pragma once
// Levels that load at once and build nothing, so the level flow goes on as
// over a board: the camera callback (unless left out), then the finish.
#include <cstdint>
#include <memory>

#include "game/play/level/LevelServices.h"

namespace testsupport {

class InstantLevelLoader : public ILevelLoader {
 public:
  explicit InstantLevelLoader(bool cameraCallback = true) : cameraCallback_(cameraCallback) {}
  void LoadLevel(int32_t, LoadLevelSetting, Done finish, Done camera, Failed) override { Finish(finish, camera); }
  void LoadWbjLevel(int32_t, LoadLevelSetting, Done finish, Done camera, Failed) override { Finish(finish, camera); }

  // Makes every later level load an instant one.
  static void Use(bool cameraCallback = true) {
    LevelServices::SetLoaderFactory([cameraCallback] { return std::make_unique<InstantLevelLoader>(cameraCallback); });
  }

 private:
  void Finish(const Done& finish, const Done& camera) const {
    if (cameraCallback_ && camera) camera();
    if (finish) finish();
  }
  bool cameraCallback_;
};

}  // namespace testsupport
