#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageManifest.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

// The asset-bundle package: named packages of bundles, each initialised in a
// play mode that says where its bundles come from, loading assets, whole
// bundles and scenes by location through handles.
//
// A build of a package is a folder: "<package>.version", the manifest it
// names and the bundle files (see PackageManifest). Host play caches under
// <persistent>/Packages/<package>/: the last accepted remote build's version
// file and manifest, and bundles checked against it.

// The four services a package asks of its host.
struct DecryptFileInfo {
  std::string bundleName;
  std::string fileLoadPath;
};

class IDecryptionServices {
 public:
  virtual ~IDecryptionServices() = default;
  // Where the container begins in an offset-layout file.
  virtual uint64_t LoadFromFileOffset(const DecryptFileInfo& info) = 0;
  // The decrypted container of a memory-layout file; empty when it does not decrypt.
  virtual std::optional<std::string> LoadFromMemory(const DecryptFileInfo& info) = 0;
  // A stream over a stream-layout file that unscrambles what it reads; null when it does not open.
  virtual std::unique_ptr<BundleReadStream> LoadFromStream(const DecryptFileInfo& info) = 0;
  // Bytes per read of such a stream.
  virtual uint32_t GetManagedReadBufferSize() = 0;
};

class IBuildinQueryServices {
 public:
  virtual ~IBuildinQueryServices() = default;
  // Whether this bundle's file ships inside the app.
  virtual bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName,
                                    const std::string& bundleName) = 0;
};

struct DeliveryFileInfo {
  std::string path;
  uint64_t offset = 0;
};

class IDeliveryQueryServices {
 public:
  virtual ~IDeliveryQueryServices() = default;
  virtual bool QueryDeliveryFiles(const std::string& packageName, const std::string& fileName) = 0;
  virtual DeliveryFileInfo GetDeliveryFileInfo(const std::string& packageName, const std::string& fileName) = 0;
};

class IRemoteServices {
 public:
  virtual ~IRemoteServices() = default;
  virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
  virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

// The packer's plain output of the package (every bundle plain) at `simulateRoot`.
struct EditorSimulateModeParameters {
  std::string simulateRoot;
};
// Only the shipped build, under <buildinRootDirectory>/<package>/.
struct OfflinePlayModeParameters {
  std::shared_ptr<IDecryptionServices> decryptionServices;
  std::string buildinRootDirectory;
};
// The shipped build, the cache and the content server.
struct HostPlayModeParameters {
  std::shared_ptr<IDecryptionServices> decryptionServices;
  std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
  std::shared_ptr<IDeliveryQueryServices> deliveryQueryServices;
  std::shared_ptr<IRemoteServices> remoteServices;
  std::string buildinRootDirectory;
};
// Shipped bundles or the content server; nothing is kept on disk.
struct WebPlayModeParameters {
  std::shared_ptr<IDecryptionServices> decryptionServices;
  std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
  std::shared_ptr<IRemoteServices> remoteServices;
  std::string buildinRootDirectory;
};
using InitializeParameters = std::variant<EditorSimulateModeParameters, OfflinePlayModeParameters,
                                          HostPlayModeParameters, WebPlayModeParameters>;

enum class EOperationStatus { None, Processing, Succeed, Failed };

// An operation of a package; completes on a later frame.
class PackageOperation : public AsyncOperation {
 public:
  EOperationStatus Status() const { return status_; }
  const std::string& Error() const { return error_; }
  // For the package.
  void Finish(bool ok, std::string error = {});

 private:
  EOperationStatus status_ = EOperationStatus::Processing;
  std::string error_;
};

struct PackageState;

// What a load gives: its state, the load arguments its caller put on it,
// an awaitable task, and Release to give the loaded bundles back.
class HandleBase {
 public:
  virtual ~HandleBase() = default;
  EOperationStatus Status() const { return task_->Status(); }
  const std::string& LastError() const { return task_->Error(); }
  bool IsDone() const { return task_->IsDone(); }
  // False once released.
  bool IsValid() const { return !released_; }
  // Completes when the load does; routines await it.
  std::shared_ptr<PackageOperation> Task() const { return task_; }
  // Gives the bundles back; a second call does nothing.
  void Release();

  // The caller's load arguments, read by its completion callback.
  std::vector<std::any> Args;

 protected:
  HandleBase();
  friend struct PackageState;
  friend class ResourcePackage;
  std::shared_ptr<PackageOperation> task_;
  std::weak_ptr<PackageState> owner_;
  std::vector<std::string> held_;  // bundle names this handle keeps loaded
  bool released_ = false;
};

class AssetHandle : public HandleBase {
 public:
  // A handle that has failed with `error` (a load asked of no package).
  static std::shared_ptr<AssetHandle> Failed(std::string error);
  // The loaded asset; empty while loading, after a failure and once released.
  std::shared_ptr<Asset> AssetObject() const { return released_ ? nullptr : asset_; }
  // The same, warning when the handle has been released or its package destroyed.
  std::shared_ptr<Asset> mainObject() const;
  // Runs now when the load has finished, else when it does.
  void Completed(std::function<void(AssetHandle&)> callback);
  // A copy of the loaded object template under `parent`; null when it is none.
  GameObject* InstantiateSync(Transform* parent = nullptr) const;

 private:
  friend struct PackageState;
  friend class ResourcePackage;
  std::shared_ptr<Asset> asset_;
};

class AllAssetsHandle : public HandleBase {
 public:
  static std::shared_ptr<AllAssetsHandle> Failed(std::string error);
  const std::vector<std::shared_ptr<Asset>>& AllAssetObjects() const { return assets_; }
  void Completed(std::function<void(AllAssetsHandle&)> callback);

 private:
  friend struct PackageState;
  friend class ResourcePackage;
  std::vector<std::shared_ptr<Asset>> assets_;
};

class SceneHandle : public HandleBase {
 public:
  static std::shared_ptr<SceneHandle> Failed(std::string error);
  // The scene's entry in its bundle, once found.
  const std::string& SceneName() const { return sceneName_; }
  LoadSceneMode Mode() const { return mode_; }
  void Completed(std::function<void(SceneHandle&)> callback);

 private:
  friend struct PackageState;
  friend class ResourcePackage;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

class ResourcePackage {
 public:
  explicit ResourcePackage(std::string name);
  ~ResourcePackage();
  ResourcePackage(const ResourcePackage&) = delete;
  ResourcePackage& operator=(const ResourcePackage&) = delete;

  const std::string& PackageName() const;
  std::shared_ptr<PackageOperation> InitializeAsync(InitializeParameters parameters);
  bool IsInitialized() const;

  // Asynchronous loads; the handle completes on a later frame. `type`, when
  // given, is the asset type the location must hold.
  std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location, std::optional<AssetType> type = {});
  // Done on return; fails when a bundle it needs would have to be downloaded.
  std::shared_ptr<AssetHandle> LoadAssetSync(std::string_view location, std::optional<AssetType> type = {});
  // Every asset of the bundle that holds the location.
  std::shared_ptr<AllAssetsHandle> LoadAllAssetsAsync(std::string_view location);
  std::shared_ptr<SceneHandle> LoadSceneAsync(std::string_view location, LoadSceneMode mode = LoadSceneMode::Single,
                                              bool suspendLoad = false, int priority = 100);

  // The file name of the bundle that holds the location; empty when none does.
  std::string GetBundleName(std::string_view location) const;
  // Unloads the bundles that no handle holds.
  void UnloadUnusedAssets();

  // Whether the shipped build lists `bundleName` with the file `fileName`.
  bool IsInPackageBuild(const std::string& fileName, const std::string& bundleName) const;
  // Bundles in the shipped build; 0 when nothing shipped.
  size_t ShippedBundleCount() const;
  // The build in use: the accepted remote one, else the cached one, else the shipped one.
  const PackageManifest* ActiveManifest() const;

  // A download that receives nothing for this many seconds of real time fails.
  void SetDownloadTimeout(double seconds);
  // Bundles loaded now.
  size_t LoadedBundleCount() const;

 private:
  std::shared_ptr<PackageState> state_;
};

// The package platform: packages by name, one of them the default.
class ResourcePackages {
 public:
  static void Initialize();
  static bool IsInitialized();
  // How long a frame may spend on package operations; the stand-in does all at once.
  static void SetOperationSystemMaxTimeSlice(int64_t milliseconds);
  static ResourcePackage* CreatePackage(const std::string& name);
  static ResourcePackage* TryGetPackage(const std::string& name);
  static void SetDefaultPackage(ResourcePackage* package);
  static ResourcePackage* DefaultPackage();
  // The loaded bundles a bundle that a package loaded depends on, dependencies
  // first; empty when no package holds it. Templates find their assets in them.
  static std::vector<std::shared_ptr<AssetBundle>> LoadedDependenciesOf(const AssetBundle& bundle);
  // Aborts its downloads, unloads its bundles and forgets it.
  static void DestroyPackage(const std::string& name);
  // Every package destroyed (tests).
  static void Destroy();
};

}  // namespace engine
