#pragma once
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "framework/ServiceRegistration.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/resources/PatchManifest.h"
#include "framework/resources/ResLoadHelper.h"

namespace GameFrame {

enum class LoadState : int32_t { State_None = 0, State_Loading = 1, State_Error = 2, State_Complete = 3 };

class ResourcesModule;

// One loaded bundle as its callers see it. Shared by every caller of the
// bundle; each caller that was handed it gives it back once with
// ResourcesModule::UnloadUnusedBundle, and the bundle goes back to the bundle
// manager when the last one has.
class ResourcesInfo {
 public:
  using OnUnloadedHandler = std::function<void(ResourcesInfo* entry)>;
  ResourcesInfo(std::shared_ptr<engine::AssetBundle> bundle, std::string name)
      : bundleName(std::move(name)), bundle_(std::move(bundle)) {}
  virtual ~ResourcesInfo() = default;

  // args[index] as T; T's default when absent or of another type.
  template <class T>
  T GetArg(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= args.size()) return T{};
    if (const T* v = std::any_cast<T>(&args[static_cast<size_t>(index)])) return *v;
    return T{};
  }
  std::shared_ptr<engine::Asset> LoadAsset(const std::string& name);
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& name) {
    return std::dynamic_pointer_cast<T>(LoadAsset(name));
  }
  virtual engine::GameObject* Instantiate(const std::string& assetName, bool active);
  virtual engine::GameObject* Instantiate(bool active);
  engine::GameObject* Instantiate() { return Instantiate(true); }
  virtual void Release(bool notify);
  // The first asset the bundle lists.
  std::shared_ptr<engine::Asset> mainObject();

  const std::shared_ptr<engine::AssetBundle>& MyAssetBundle() const { return bundle_; }
  bool IsReleased() const { return released_; }
  void SetReady(bool ready) { isReady_ = ready; }
  // How many handed-out holds are not given back yet.
  int Holders() const { return holders_; }

  OnUnloadedHandler onUnloaded;
  std::string bundleName;
  ModuleArgs args;

 private:
  friend class ResourcesModule;
  friend class ResLoader;
  bool released_ = false;
  std::shared_ptr<engine::AssetBundle> bundle_;
  std::shared_ptr<engine::Asset> main_;
  bool isReady_ = false;
  int holders_ = 0;
};

// Collects every request for one bundle and answers them together.
class ResLoader {
 public:
  virtual ~ResLoader() = default;
  virtual void LoadBundle() {}
  virtual bool isComplete() const { return state == LoadState::State_Error || state == LoadState::State_Complete; }
  virtual void Start(bool notQueued) {}
  virtual void Complete();
  virtual void Error();
  // Calls and clears the handlers without telling the owner.
  void FireEvent();

  void AddHandler(LoadAssetCompleteHandler handler, ModuleArgs handlerArgs);
  ModuleArgs args;
  LoadProgressHandler progressHandler;
  ResourcesInfo* info = nullptr;
  ResourcesModule* owner = nullptr;
  std::string bundleName;
  LoadState state = LoadState::State_None;
  // Whether this loader holds one of the module's load places.
  bool holdsPlace = false;
  size_t HandlerCount() const { return handlers_.size(); }

 protected:
  std::vector<std::pair<LoadAssetCompleteHandler, ModuleArgs>> handlers_;
};

class AssetResLoader : public ResLoader {
 public:
  void LoadBundle() override;
  void Start(bool notQueued) override;
  void Complete() override;
  void Error() override;
  virtual engine::Routine LoadFromPackage();
  void OnUnloaded(ResourcesInfo* entry);

  std::shared_ptr<engine::AssetBundle> _bundle;
};

class SceneLoader : public ResLoader {
 public:
  void LoadBundle() override;
  void Start(bool notQueued) override;
  void Complete() override;
  virtual engine::Routine LoadFromPackage();

  std::string sceneName;
  bool additive = false;
};

// Keeps its object across scene loads; asset loaders run their routines on it.
class ResourcesMono : public engine::Behaviour {
 public:
  void Awake() override;
};

// Loads the bundles and scenes of the older resource mode: one loader per
// bundle, at most 100 loads under way, one shared entry per loaded bundle,
// and the first-pack bundle that serves a fixed list of assets.
class ResourcesModule : public GameFrameModule {
 public:
  static constexpr int kLoadBudget = 100;

  int Priority() const override { return 119; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;
  virtual std::unique_ptr<ResLoader> CreateLoader(bool forAsset);

  ResLoader* LoadAsset(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args = {});
  ResLoader* LoadPrefab(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args = {});
  ResLoader* LoadScene(const std::string& path, LoadAssetCompleteHandler handler, bool additive,
                       LoadProgressHandler progress);
  void UnloadUnusedBundle(ResourcesInfo* entry);
  void UnloadUnusedBundle(const std::string& path);
  ResourcesInfo* GetBundleInfo(const std::string& bundleName) const;

  static std::string AssetBundleName(const std::string& path);
  static std::string SceneBundleName(const std::string& path);
  static constexpr const char* kBundleExtension = ".engine3d";
  static constexpr const char* kSceneExtension = ".scene";

  // The file-list reader, set by the version module before Init.
  std::shared_ptr<IBundleServices> bundleServices;

  // Built-in texts shipped outside any bundle ("firstpack").
  static void SetBuiltinResources(std::shared_ptr<IConfigTextSource> source);
  static engine::AssetBundle* FirstPackOf(const std::string& bundleName);

  // Read access for checks.
  int Budget() const { return budget_; }
  bool Busy() const { return busy_; }
  size_t QueueLength() const { return queue_.size(); }
  size_t RunningCount() const { return running_.size(); }
  ResourcesMono* Host() const { return hostComponent_.Get(); }

 private:
  // This module's resource front end as the start-up entry's service, while it runs.
  ServiceRegistration resourceLoad_;
  friend class ResLoader;
  friend class AssetResLoader;
  friend class SceneLoader;
  ResLoader* GetOrCreateLoader(const std::string& bundleName, bool forAsset);
  void StartPendingLoaders();
  void ProcessQueue();
  void EnqueueLoader(ResLoader* loader);
  void OnLoaderFinished(ResLoader* loader);
  void OnLoaderError(ResLoader* loader);
  ResourcesInfo* RegisterResourcesInfo(const std::string& name, std::shared_ptr<engine::AssetBundle> bundle);
  void ForgetEntry(ResourcesInfo* entry);
  void ClearAll();
  engine::Routine FirstPackRoutine(std::vector<std::string> names);

  engine::Ref<engine::Behaviour> bundleManager_;
  engine::Ref<ResourcesMono> hostComponent_;
  engine::Ref<engine::GameObject> hostObject_;
  int budget_ = kLoadBudget;
  bool busy_ = false;
  std::deque<ResLoader*> queue_;
  std::vector<ResLoader*> pending_;  // a set kept in request order
  std::set<ResLoader*> running_;
  std::map<std::string, std::unique_ptr<ResLoader>> loaders_;
  std::map<std::string, std::unique_ptr<ResourcesInfo>> entries_;
  // Released entries stay valid for callers that still hold them.
  std::vector<std::unique_ptr<ResourcesInfo>> retired_;
  // Replaced at shutdown, so routines of a run never finish into the next one.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// The configuration texts of a loaded configuration bundle, for ConfigRead.
class BundleTextSource : public IConfigTextSource {
 public:
  explicit BundleTextSource(std::shared_ptr<engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}
  // By exact asset name, else the one asset whose file name (without folder
  // and extension) equals `name`, letter case ignored.
  std::optional<std::string> LoadText(std::string_view name) override;

 private:
  std::shared_ptr<engine::AssetBundle> bundle_;
};

}  // namespace GameFrame
