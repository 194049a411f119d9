#include "framework/resources/ResourcesRegistration.h"

#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"

namespace GameFrame {

void RegisterResourceTypes() {
  GameFrameEntry::RegisterModule<VersionMondule>();
  GameFrameEntry::RegisterModule<AssetbundleModule>();
  GameFrameEntry::RegisterModule<ResourcesModule>();
}

void ResetResourceState() {
  AssetBundleManager::Shutdown();
  AssetBundleManager::logMode = AssetBundleManager::LogMode::All;
  AssetBundleManager::BaseDownloadingURL.clear();
  AssetBundleManager::ActiveVariants.clear();
  AssetBundleManager::AssetBundleManifestObject = nullptr;
  AssetBundleManager::CloseAutoUnLoadAssetBundle = false;
  VersionMondule::fileListCache().clear();
  VersionMondule::SetAssetPackService(nullptr);
  ResourcesModule::SetBuiltinResources(nullptr);
}

}  // namespace GameFrame
