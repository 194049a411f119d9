#pragma once
// Internal to engine/assets (the package's own source files), not part of the public API.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/ResourcePackage.h"
#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace package_detail {

struct BundleSlot {
  std::shared_ptr<AssetBundle> bundle;
  int refs = 0;
};

struct Transfer {
  WebRequestPtr request;
  double lastProgress = 0;
  uint64_t lastBytes = 0;
  bool timedOut = false;
};

using Done = std::function<void(const std::string& error)>;

struct Registry {
  std::map<std::string, std::unique_ptr<ResourcePackage>> packages;
  ResourcePackage* defaultPackage = nullptr;
  bool initialized = false;
  std::vector<std::weak_ptr<PackageState>> states;
};

// The one registry of every package (defined once, in PackageState.cpp).
Registry& R();

class PackageSystem : public EngineSystem {
 public:
  int Order() const override { return -40; }  // after the web requests moved on
  void OnFrameBegin() override;
};

}  // namespace package_detail

struct PackageState : std::enable_shared_from_this<PackageState> {
  using BundleSlot = package_detail::BundleSlot;
  using Transfer = package_detail::Transfer;
  using Done = package_detail::Done;
  using Path = std::filesystem::path;

  enum class Mode { None, Simulate, Offline, Host, Web };

  std::string name;
  Mode mode = Mode::None;
  std::shared_ptr<IDecryptionServices> decryption;
  std::shared_ptr<IBuildinQueryServices> buildinQuery;
  std::shared_ptr<IDeliveryQueryServices> delivery;
  std::shared_ptr<IRemoteServices> remote;
  Path buildinDir;  // where the shipped (or simulated) build's files are
  std::optional<PackageManifest> shipped, active;
  std::string activeHash;  // SHA-256 of the active manifest's file
  bool initialized = false;
  bool destroyed = false;
  double timeout = 60;
  std::map<std::string, BundleSlot> slots;
  std::map<std::string, std::vector<std::function<void(const std::string&, const Path&)>>> downloads;
  std::vector<std::shared_ptr<Transfer>> transfers;
  std::vector<std::pair<int64_t, std::function<void()>>> jobs;
  std::vector<std::weak_ptr<PackageOperation>> pending;  // failed when the package goes

  Path CacheDir() const;
  Path CacheBundles() const { return CacheDir() / "bundles"; }
  Path CacheManifest() const { return CacheDir() / "manifest"; }
  Path WebTemp() const;

  // On a later frame, on the main thread.
  void Later(std::function<void()> work);
  void Pump();
  // A request whose answer goes to `file` (when given) or memory; done(error, request) on the main thread.
  void Fetch(const std::string& url, const std::optional<Path>& file,
             std::function<void(const std::string& error, WebRequest& request)> done);
  void DestroyAll();

  // --- builds (PackageBuilds.cpp) ---------------------------------------------

  struct Build {
    PackageManifest manifest;
    std::string hash;
    std::string versionText, manifestText;
  };

  // A build folder's version file and the manifest it names, checked against each other.
  std::optional<Build> ReadBuild(const Path& dir, std::string& error) const;
  static std::optional<Build> Accept(const PackageVersion& version, const std::string& versionText,
                                     const std::string& manifestText, std::string& error);
  void Activate(Build b);
  std::string RemoteUrl(const std::string& file, bool fallback) const;
  // The remote build's version file, then its manifest; the active build
  // changes only when both arrive and agree, and a host keeps them.
  void FetchRemoteBuild(std::function<void(const std::string& warning)> done);
  void Initialize(const InitializeParameters& parameters, std::shared_ptr<PackageOperation> op);

  // --- bundles (PackageBundles.cpp) -------------------------------------------

  std::string Open(const PackageBundle& info, const Path& path);
  bool IsShipped(const PackageBundle& info) const;
  bool IsCached(const PackageBundle& info) const;
  // Puts the bundle's file on this device (the cache, or a temporary file in
  // web play) and calls done(error, path) once it has passed its checks.
  void Download(const PackageBundle& info, std::function<void(const std::string&, const Path&)> done);
  void EndDownload(const std::string& file, const std::string& error, const Path& path);
  // The bundle opened: already, from its source now, or after a download (never when `sync`).
  void Acquire(const PackageBundle& info, bool sync, Done done);
  // Opens the bundle and its dependencies in order, holding each for the handle.
  void AcquireAll(std::shared_ptr<HandleBase> h, std::vector<const PackageBundle*> order, size_t i, bool sync,
                  Done done);
  // Finds the location's bundle and opens what it needs, then calls then(bundle, entry).
  void Resolve(std::shared_ptr<HandleBase> h, std::string_view location, bool sync,
               std::function<void(AssetBundle&, const std::string&)> then);
  std::shared_ptr<AssetHandle> LoadAsset(std::string_view location, std::optional<AssetType> type, bool sync);
};

}  // namespace engine
