/*
 * Registers the resource modules with the start-up, puts the library's process-wide state back to
 * its defaults, and tells the engine which bundles a given bundle depends on. The dependency
 * source is a callback that asks the resource packages first and the AssetBundleManager's manifest
 * second. It reads the manifest at each call, so one set or dropped after installation counts from
 * the next lookup. ResetResourceState takes the callback out again, so InstallTemplateAssetLookup
 * has to run after a reset, not before it.
 */
#include "framework/resources/ResourcesRegistration.h"

#include <string>
#include <unordered_map>

#include "engine/assets/AssetLookups.h"
#include "engine/assets/ResourcePackage.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AtlasLoader.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/resources/VersionMondule.h"
#include "framework/resources/YOResourcesModule.h"

namespace GameFrame {

void RegisterResourceTypes() {
  GameFrameEntry::RegisterModule<VersionMondule>();
  GameFrameEntry::RegisterModule<AssetbundleModule>();
  GameFrameEntry::RegisterModule<ResourcesModule>();
  GameFrameEntry::RegisterModule<YOResourcesModule>();
  RegisterAtlasLoader();
}

void ResetResourceState() {
  AssetBundleManager::Shutdown();
  engine::ResourcePackages::Destroy();
  AtlasLoader::IsDisabled = false;
  AssetBundleManager::logMode = AssetBundleManager::LogMode::All;
  AssetBundleManager::BaseDownloadingURL.clear();
  AssetBundleManager::ActiveVariants.clear();
  AssetBundleManager::AssetBundleManifestObject = nullptr;
  AssetBundleManager::CloseAutoUnLoadAssetBundle = false;
  VersionMondule::fileListCache().clear();
  VersionMondule::SetAssetPackService(nullptr);
  ResourcesModule::SetBuiltinResources(nullptr);
  engine::BundleLookup::SetDependencySource(nullptr);
}

void InstallTemplateAssetLookup() {
  engine::BundleLookup::SetDependencySource([](const engine::AssetBundle& bundle) {
    // A bundle of the package mode knows its dependencies from the package's manifest.
    std::vector<std::shared_ptr<engine::AssetBundle>> out = engine::ResourcePackages::LoadedDependenciesOf(bundle);
    // An empty answer can mean a bundle of another mode or a package bundle without dependencies;
    // both go on to the manager's manifest.
    if (!out.empty()) return out;
    const auto& manifest = AssetBundleManager::AssetBundleManifestObject;
    if (!manifest) return out;
    auto dependenciesOf = [&](const std::string& name) {
      // A dependency that is not loaded is left out, so the list can be shorter than the
      // manifest's.
      for (const auto& dep : manifest->GetAllDependencies(name))
        if (auto* d = AssetBundleManager::FindLoaded(dep); d && d->m_AssetBundle) out.push_back(d->m_AssetBundle);
    };
    // The manager knows bundles by name, the engine by object. Every copy of
    // a template asks, so the name found for a bundle is kept, and used again
    // while the manager still holds that very bundle under it.
    static std::unordered_map<const engine::AssetBundle*, std::string> names;
    if (auto it = names.find(&bundle); it != names.end()) {
      if (auto* loaded = AssetBundleManager::FindLoaded(it->second); loaded && loaded->m_AssetBundle.get() == &bundle) {
        dependenciesOf(it->second);
        return out;
      }
      // The address may by now belong to another bundle, or the name to another object, so the
      // stale pair is dropped and the search below finds the name anew.
      names.erase(it);
    }
    for (const auto& name : manifest->GetAllAssetBundles()) {
      auto* loaded = AssetBundleManager::FindLoaded(name);
      if (!loaded || loaded->m_AssetBundle.get() != &bundle) continue;
      names[&bundle] = name;
      dependenciesOf(name);
      break;
    }
    return out;
  });
}

}  // namespace GameFrame
