#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ResourcePackage.h"
#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/boot/TeamType.h"
#include "framework/resources/PackageResources.h"

namespace GameFrame {

// The resource module of the package mode: one asset-bundle package named
// after the running game, initialised in a play mode with the services it
// asks of its host, and the loads the rest of the system makes through it.
// While it lives it is the package front end of the window, audio, effect
// and pool code (PackageResources) and, in the package mode, the start-up's
// resource front end (IResourceLoadService) and the tables' text source.
class YOResourcesModule : public GameFrameModule {
 public:
  using AssetCallback = std::function<void(engine::AssetHandle&)>;
  using AllAssetsCallback = std::function<void(engine::AllAssetsHandle&)>;
  using SceneCallback = std::function<void(engine::SceneHandle&)>;
  // The progress of a scene load; accepted and not used.
  using LoadProgressHandler = std::function<void(float)>;

  YOResourcesModule();
  ~YOResourcesModule() override;

  // args: [PackagePlayMode, host base (TeamType or text), version tag (text, optional)].
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float, float) override {}
  void Shutdown() override;

  // Loads of lower(location); callbacks may be empty. After a failed
  // initialisation or Shutdown they answer a failed handle.
  std::shared_ptr<engine::AssetHandle> LoadAsset(const std::string& location, AssetCallback callback,
                                                 ModuleArgs args = {});
  std::shared_ptr<engine::AssetHandle> LoadPrefab(const std::string& name, AssetCallback callback,
                                                  ModuleArgs args = {});
  // Awaitable through the handle's Task(); `type` is the asset type the location must hold.
  std::shared_ptr<engine::AssetHandle> LoadAssetAsync(const std::string& location,
                                                      std::optional<engine::AssetType> type = {});
  // Null with the error "not Initialize" while the module is not initialised.
  std::shared_ptr<engine::AssetHandle> LoadAssetSync(const std::string& location,
                                                     std::optional<engine::AssetType> type = {});
  std::shared_ptr<engine::AssetHandle> LoadPrefabAsync(const std::string& name, const std::string& assetName = {});
  // The texture a caller makes a sprite of: "Textures/" + name + ".png" unless the name holds "Textures/".
  std::shared_ptr<engine::AssetHandle> GetSpriteByTexture(const std::string& name);
  // Every asset of the location's bundle; the location is not lower-cased.
  std::shared_ptr<engine::AllAssetsHandle> LoadAllAssets(const std::string& location, AllAssetsCallback callback);
  std::shared_ptr<engine::SceneHandle> LoadScene(const std::string& sceneName, SceneCallback callback,
                                                 bool additive = false, LoadProgressHandler progress = {},
                                                 ModuleArgs args = {});
  std::string GetBundleName(const std::string& location) const;
  void UnloadUnusedAssets();
  bool GetIsWebPlayMode() const { return playMode_ == PackagePlayMode::Web; }
  bool GetIsEditorSimulateMode() const { return playMode_ == PackagePlayMode::EditorSimulate; }

  // base + "/" + package name [+ "_" + tag] + "/" + version name; the base
  // is the platform's address of a TeamType, a text as it is, else "url is error".
  static std::string GetHostServerURL(const std::any& hostBase, const std::optional<std::string>& versionTag);
  // Where shipped bundles are: beside the store-delivered pack when there is
  // one, else the streaming assets' platform folder.
  static std::string BuiltinRootDirectory(const std::string& deliveryRootPath);

  // The directory of the store-delivered pack, copied from the version module by Init.
  std::string googleDeliveryRootPath;
  // The package; null before Init and after Shutdown.
  engine::ResourcePackage* Package() const { return package_; }

 private:
  class Front;
  class LoadService;
  void OnInitializeCompleted(const engine::PackageOperation& op);
  bool HasPackage(const char* what) const;

  PackagePlayMode playMode_ = PackagePlayMode::None;
  engine::ResourcePackage* package_ = nullptr;
  std::string packageName_;
  std::unique_ptr<Front> front_;
  std::unique_ptr<LoadService> loadService_;
  ServiceRegistration loadRegistration_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameFrame
