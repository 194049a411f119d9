#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

class IBundleServices;
struct BundleAssetInfo;

// A bundle that is open, with its reference count.
class LoadedAssetBundle {
 public:
  LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle, std::string name, float spawnTime)
      : m_AssetBundle(std::move(bundle)), m_assetBundleName(std::move(name)), m_SpawnTime(spawnTime) {}
  static constexpr float kReferenced = 2147483648.0f;

  std::shared_ptr<engine::AssetBundle> m_AssetBundle;
  int m_ReferencedCount = 1;
  std::string m_assetBundleName;
  float m_retrieveStartTime = kReferenced;  // seconds left while a candidate for unloading
  float m_SpawnTime = 0;
};

// A waitable step of the manager; kept in its list while Update() says true.
class AssetBundleLoadOperation {
 public:
  virtual ~AssetBundleLoadOperation() = default;
  virtual bool Update() = 0;
  virtual bool IsDone() = 0;
  virtual float Progress() = 0;
  // The error that ended the operation; empty when none.
  const std::string& Error() const { return m_DownloadingError; }

 protected:
  std::string m_DownloadingError;
};

class AssetBundleLoadAssetOperation : public AssetBundleLoadOperation {
 public:
  // The asset once loaded; empty before, on failure, or when it is of another class.
  virtual std::shared_ptr<engine::Asset> GetAsset() = 0;
  template <class T>
  std::shared_ptr<T> GetAsset() {
    return std::dynamic_pointer_cast<T>(GetAsset());
  }
};

class AssetBundleLoadBundleOperation : public AssetBundleLoadOperation {
 public:
  virtual LoadedAssetBundle* GetAssetBundle() = 0;
};

class BundleLoadRequest;

class AssetBundleLoadOperationFull : public AssetBundleLoadBundleOperation {
 public:
  explicit AssetBundleLoadOperationFull(std::string name);
  bool Update() override;
  bool IsDone() override;
  float Progress() override;
  LoadedAssetBundle* GetAssetBundle() override { return bundle; }

  std::string m_AssetBundleName;
  std::shared_ptr<BundleLoadRequest> request;
  LoadedAssetBundle* bundle = nullptr;
};

class AssetBundleLoadAssetOperationFull : public AssetBundleLoadAssetOperation {
 public:
  // `type` empty: any asset type.
  AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                    std::optional<engine::AssetType> type);
  bool Update() override;
  bool IsDone() override;
  float Progress() override;
  std::shared_ptr<engine::Asset> GetAsset() override;

  std::string m_AssetBundleName;
  std::string m_AssetName;
  std::optional<engine::AssetType> m_Type;
  std::shared_ptr<engine::AssetBundleRequest> m_Request;
};

class AssetBundleLoadManifestOperation : public AssetBundleLoadAssetOperationFull {
 public:
  using AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull;
  bool Update() override;
};

class AssetBundleLoadLevelOperation : public AssetBundleLoadOperation {
 public:
  AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName, bool additive);
  bool Update() override;
  bool IsDone() override;
  float Progress() override;

  std::string m_AssetBundleName;
  std::string m_LevelName;
  bool m_IsAdditive = false;
  engine::AsyncOperationPtr m_Request;
};

// How one bundle is obtained: from a file, or downloaded (and decrypted).
class BundleLoadRequest {
 public:
  virtual ~BundleLoadRequest() = default;
  virtual bool IsDone() = 0;
  virtual float Progress() = 0;
  std::shared_ptr<engine::AssetBundle> m_assetBundle;
};

class FileBundleLoadRequest : public BundleLoadRequest {
 public:
  FileBundleLoadRequest(const std::string& path, uint64_t offset);
  bool IsDone() override;
  float Progress() override;

 private:
  std::shared_ptr<engine::AssetBundleCreateRequest> request_;
};

// An encrypted configuration bundle: the whole file in XXTEA.
class EncryptedConfigBundleRequest : public BundleLoadRequest {
 public:
  EncryptedConfigBundleRequest(const std::string& url, std::optional<std::string> key, std::string name);
  bool IsDone() override;
  float Progress() override;

 private:
  std::string key_, name_;
  engine::WebRequestPtr web_;
  std::optional<std::string> localBytes_;  // a local file read at once
  bool localFailed_ = false;
  bool done_ = false;
};

class WebBundleLoadRequest : public BundleLoadRequest {
 public:
  explicit WebBundleLoadRequest(const std::string& url);
  bool IsDone() override;
  float Progress() override;

 private:
  engine::WebRequestPtr web_;
  bool done_ = false;
};

// Opens the bundles of the older resource mode, counts references and closes
// bundles 60 seconds of game time after their last release. The state is
// static; the component on the persistent object "AssetBundleManager" drives
// it once a frame. Main thread only.
class AssetBundleManager : public engine::Behaviour {
 public:
  enum class LogMode { All = 0, JustErrors = 1 };

  static void Initialize();
  static std::shared_ptr<AssetBundleLoadAssetOperationFull> LoadManifest(const std::string& bundleName);
  static void LoadAssetBundle(const std::string& name, bool isManifest);
  static std::shared_ptr<AssetBundleLoadBundleOperation> LoadAssetBundleAsync(const std::string& name);
  static std::shared_ptr<AssetBundleLoadAssetOperation> LoadAssetAsync(const std::string& bundleName,
                                                                       const std::string& assetName,
                                                                       std::optional<engine::AssetType> type);
  static std::shared_ptr<AssetBundleLoadOperation> LoadLevelAsync(const std::string& bundleName,
                                                                  const std::string& levelName, bool additive);
  // The bundle when it and its dependencies are loaded. `error` is set when it
  // (or a dependency) failed, or when nothing will bring it any more.
  static LoadedAssetBundle* GetLoadedAssetBundle(const std::string& name, std::string& error, bool& dependencyMissing);
  static void UnloadAssetBundle(const std::string& name);
  static std::string RemapVariantName(const std::string& name);
  static void Shutdown();
  static DebugReport GetDebugReport();

  static void SetSourceAssetBundleURL(const std::string& url);
  static void SetSourceAssetBundleDirectory(const std::string& path);
  static void SetDevelopmentAssetBundleServer();

  static LogMode logMode;
  static std::string BaseDownloadingURL;
  static std::vector<std::string> ActiveVariants;
  static std::shared_ptr<engine::AssetBundleManifest> AssetBundleManifestObject;
  static bool CloseAutoUnLoadAssetBundle;
  // Seconds between a bundle's last release and its unloading.
  static constexpr int AssetUnloadinterval = 60;

  // The bundle's name for an asset asked by its full name, or by its file
  // name with or without extension in any letter case, as the engine matches
  // short names; `name` itself when none or several match.
  static std::string ResolveAssetName(const engine::AssetBundle& bundle, const std::string& name);

  // Read access for checks and the debug console.
  static LoadedAssetBundle* FindLoaded(const std::string& name);
  static bool IsLoading(const std::string& name);
  static int PendingCount(const std::string& name);
  static size_t LoadedCount();
  static AssetBundleManager* Host();

  // Where a web-mode or text resource lives; the built-in text "AssetBundleServerURL".
  static void SetBuiltinText(std::function<std::optional<std::string>(const std::string&)> lookup);

  void Update() override;

 private:
  friend class AssetBundleLoadOperationFull;
  static std::shared_ptr<BundleLoadRequest> GetLoadingRequest(const std::string& name);
  static void UnloadExpiredBundles();
  std::vector<LoadedAssetBundle*> due_;
};

// Helper for routines: waits until the operation is done.
engine::Routine WaitOperation(std::shared_ptr<AssetBundleLoadOperation> op);

}  // namespace GameFrame
