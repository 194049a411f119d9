#pragma once
#include <memory>
#include <string>

#include "framework/resources/YOResourcesModule.h"

namespace GameFrame {

// Entry points of the package mode: loads go to YOResourcesModule (created
// on first use). In the older mode each logs one error, starts nothing and
// never calls its callback.
class NewResLoadHelper {
 public:
  // True in the package mode; in the older mode logs an error and says false.
  static bool CheckUseRightResLoad();
  static std::shared_ptr<engine::AssetHandle> LoadAsset(const std::string& location,
                                                        YOResourcesModule::AssetCallback callback,
                                                        ModuleArgs args = {});
  // With no load arguments on the handle.
  static std::shared_ptr<engine::SceneHandle> LoadScene(const std::string& sceneName,
                                                        YOResourcesModule::SceneCallback callback, bool additive,
                                                        YOResourcesModule::LoadProgressHandler progress = {});
  static std::shared_ptr<engine::AllAssetsHandle> LoadAllAssets(const std::string& location,
                                                                YOResourcesModule::AllAssetsCallback callback);
};

}  // namespace GameFrame
