/*
 * Forwards asset, scene and whole-bundle loads to YOResourcesModule, provided
 * AppSetting::UseNewRes is on. The mode is checked first and the module is fetched per call, so
 * nothing is kept between loads. A null result means the mode was wrong, the module was not
 * available, or the module itself returned null; in the first two cases the callback is dropped
 * uncalled.
 */
#include "framework/resources/NewResLoadHelper.h"

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

bool NewResLoadHelper::CheckUseRightResLoad() {
  if (AppSetting::UseNewRes) return true;
  CLog::Error("当前使用的是旧资源加载，请使用ResLoadHelper");
  return false;
}

std::shared_ptr<engine::AssetHandle> NewResLoadHelper::LoadAsset(const std::string& location,
                                                                 YOResourcesModule::AssetCallback callback,
                                                                 ModuleArgs args) {
  // The check must come before GetModule, which would otherwise create the module in a mode that
  // does not use it.
  if (!CheckUseRightResLoad()) return nullptr;
  auto* module = GameFrameEntry::GetModule<YOResourcesModule>();
  return module ? module->LoadAsset(location, std::move(callback), std::move(args)) : nullptr;
}

std::shared_ptr<engine::SceneHandle> NewResLoadHelper::LoadScene(const std::string& sceneName,
                                                                 YOResourcesModule::SceneCallback callback,
                                                                 bool additive,
                                                                 YOResourcesModule::LoadProgressHandler progress) {
  if (!CheckUseRightResLoad()) return nullptr;
  auto* module = GameFrameEntry::GetModule<YOResourcesModule>();
  return module ? module->LoadScene(sceneName, std::move(callback), additive, std::move(progress), {}) : nullptr;
}

std::shared_ptr<engine::AllAssetsHandle> NewResLoadHelper::LoadAllAssets(const std::string& location,
                                                                         YOResourcesModule::AllAssetsCallback callback) {
  if (!CheckUseRightResLoad()) return nullptr;
  auto* module = GameFrameEntry::GetModule<YOResourcesModule>();
  // A missing module gives null without a log line here, unlike the wrong mode.
  return module ? module->LoadAllAssets(location, std::move(callback)) : nullptr;
}

}  // namespace GameFrame
