/*
 * Serves the newer resource mode: it opens one resource package for the current game and turns
 * load requests into handles of that package. The constructor publishes two adapters, Front and
 * LoadService, through which other code reaches the module. Init picks the parameters for the play
 * mode and starts an asynchronous initialization; OnInitializeCompleted then sets IsInitialized
 * and lets the start-up go on. Until that has succeeded, and again after Shutdown, asynchronous
 * loads answer with failed handles and LoadAssetSync with null. VersionMondule has to finish
 * before Init, which copies the pack's root path from it.
 */
#include "framework/resources/YOResourcesModule.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ContentPacker.h"
#include "framework/resources/NewResLoadHelper.h"
#include "framework/resources/PackageServices.h"
#include "framework/resources/VersionMondule.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

namespace {

constexpr const char* kTemplateExtension = ".prefab";
constexpr const char* kSceneExtension = ".scene";

// A load handle as the window, audio, effect and pool code holds it.
class PackageLoadHandle : public IPackageLoadHandle {
 public:
  // Shares ownership of the engine handle, so the handle object lives at least as long as this
  // wrapper.
  explicit PackageLoadHandle(std::shared_ptr<engine::AssetHandle> h) : h_(std::move(h)) {}
  std::shared_ptr<engine::Asset> MainObject() const override { return h_->AssetObject(); }
  engine::GameObject* Instantiate(bool active) override {
    engine::GameObject* go = h_->InstantiateSync();
    // Instantiation can yield null, which is passed on to the caller as it is.
    if (go) go->SetActive(active);
    return go;
  }
  void Release() override { h_->Release(); }
  bool IsReleased() const override { return !h_->IsValid(); }

 private:
  std::shared_ptr<engine::AssetHandle> h_;
};

// Hands a finished load to a front-end callback: the handle, or empty when the load failed.
std::function<void(engine::AssetHandle&)> ToPackageCallback(std::function<void(PackageHandle)> onLoaded,
                                                            std::shared_ptr<PackageHandle> wrapped) {
  // wrapped is a box that the caller fills before it registers this callback. So the callback
  // finds the handle even if it runs inside the Completed call.
  return [onLoaded = std::move(onLoaded), wrapped](engine::AssetHandle& h) {
    if (!onLoaded) return;
    if (h.Status() != engine::EOperationStatus::Succeed) return onLoaded(nullptr);
    onLoaded(*wrapped);
  };
}

// Tables and language texts, read synchronously from the package; nothing once the module is gone.
class PackageTextSource : public IConfigTextSource {
 public:
  PackageTextSource(YOResourcesModule* module, std::weak_ptr<int> life) : module_(module), life_(std::move(life)) {}
  std::optional<std::string> LoadText(std::string_view name) override {
    // module_ is a plain pointer, so life_ has to be checked before it is used. ConfigRead holds
    // this source and can keep it longer than the module exists.
    if (life_.expired()) return std::nullopt;
    auto h = module_->LoadAssetSync(std::string(name), engine::AssetType::Text);
    // LoadAssetSync gives null while the package is not ready; the caller then sees a missing
    // text.
    if (!h) return std::nullopt;
    auto text = std::dynamic_pointer_cast<engine::TextAsset>(h->AssetObject());
    // The load is given back at once, on the missing-text path too. The shared pointer in text
    // keeps the object alive for the copy below.
    h->Release();
    if (!text) return std::nullopt;
    return text->Text();
  }

 private:
  YOResourcesModule* module_;
  std::weak_ptr<int> life_;
};

}  // namespace

// The package front end that other code uses through PackageResources. Each load goes to the
// module with no callback, is wrapped, and gets its callback last, so that the caller receives a
// PackageLoadHandle and not the engine's handle.
class YOResourcesModule::Front : public IPackageResources {
 public:
  explicit Front(YOResourcesModule& m) : m_(m) {}
  PackageHandle LoadPrefab(const std::string& path, std::function<void(PackageHandle)> onLoaded,
                           ModuleArgs args) override {
    auto wrapped = std::make_shared<PackageHandle>();
    // The empty callback is deliberate: the real one needs the wrapper, which can only be made
    // from the handle returned here.
    auto h = m_.LoadPrefab(path, {}, std::move(args));
    *wrapped = std::make_shared<PackageLoadHandle>(h);
    h->Completed(ToPackageCallback(std::move(onLoaded), wrapped));
    return *wrapped;
  }
  void LoadAsset(const std::string& location, std::function<void(PackageHandle)> onLoaded, ModuleArgs args) override {
    auto wrapped = std::make_shared<PackageHandle>();
    auto h = m_.LoadAsset(location, {}, std::move(args));
    *wrapped = std::make_shared<PackageLoadHandle>(h);
    // Nothing is returned here, so the callback is the caller's only way to the handle, and null
    // tells it that the load failed.
    h->Completed(ToPackageCallback(std::move(onLoaded), wrapped));
  }
  void GetSpriteByTexture(const std::string& name, std::function<void(PackageHandle)> onLoaded) override {
    auto wrapped = std::make_shared<PackageHandle>();
    auto h = m_.GetSpriteByTexture(name);
    *wrapped = std::make_shared<PackageLoadHandle>(h);
    h->Completed(ToPackageCallback(std::move(onLoaded), wrapped));
  }
  void UnloadUnusedAssets() override { m_.UnloadUnusedAssets(); }
  // The module's GetBundleName passes the location on unchanged, so it is put through LowerName
  // here, as the load methods do with theirs.
  std::string GetBundleName(const std::string& location) override { return m_.GetBundleName(LowerName(location)); }

 private:
  YOResourcesModule& m_;
};

// The services' view of this module. Scene and all-asset loads go through NewResLoadHelper; only
// the play mode question is answered by the module itself.
class YOResourcesModule::LoadService : public IResourceLoadService {
 public:
  explicit LoadService(YOResourcesModule& m) : m_(m) {}
  bool LoadScene(const std::string& name) override {
    NewResLoadHelper::LoadScene(name, nullptr, false);
    // True says that the request was passed on, not that the scene has loaded.
    return true;
  }
  bool IsWebPlayMode() override { return m_.GetIsWebPlayMode(); }
  void LoadAllAssets(const std::string& location,
                     std::function<void(const std::vector<ConfigAsset>&)> onLoaded) override {
    // onLoaded is captured by value, because the load can finish after this call has returned.
    NewResLoadHelper::LoadAllAssets(location, [onLoaded](engine::AllAssetsHandle& h) {
      std::vector<ConfigAsset> assets;
      for (const auto& a : h.AllAssetObjects()) {
        ConfigAsset c{a->Name(), std::nullopt};
        // Only text assets carry a text; others are listed by name with an empty optional, so a
        // receiver can tell "no text" from an empty text.
        if (auto text = std::dynamic_pointer_cast<engine::TextAsset>(a)) c.text = text->Text();
        assets.push_back(std::move(c));
      }
      if (onLoaded) onLoaded(assets);
    });
  }

 private:
  YOResourcesModule& m_;
};

// The adapters are published here, before Init, so requests can arrive while there is no package
// yet; HasPackage catches these. The load service and the text source are offered only with
// UseNewRes, which leaves them to the older mode otherwise.
YOResourcesModule::YOResourcesModule()
    : front_(std::make_unique<Front>(*this)), loadService_(std::make_unique<LoadService>(*this)) {
  PackageResources::Set(front_.get());
  if (AppSetting::UseNewRes) {
    loadRegistration_ = Services::Register<IResourceLoadService>(*loadService_);
    ConfigRead::SetNewResSource(std::make_shared<PackageTextSource>(this, life_));
  }
}

YOResourcesModule::~YOResourcesModule() {
  // Cleared only if it is still this module's front, so that a front set later by another module
  // stays in place.
  if (PackageResources::Get() == front_.get()) PackageResources::Set(nullptr);
  // Withdrawn before the members are destroyed, so that nobody can reach loadService_ through the
  // registry afterwards.
  loadRegistration_.Reset();
  // After Shutdown package_ is null, so the package is not destroyed a second time.
  if (package_) engine::ResourcePackages::DestroyPackage(packageName_);
}

std::string YOResourcesModule::BuiltinRootDirectory(const std::string& deliveryRootPath) {
  if (deliveryRootPath.empty()) {
    CLog::Log("谷歌分发根目录为空使用默认根目录");
    return (std::filesystem::path(engine::Application::StreamingAssetsPath()) / AppSetting::PlatformName()).string();
  }
  CLog::Log("使用谷歌分发目录 googleDeliveryRootPath==" + deliveryRootPath);
  const size_t slash = deliveryRootPath.rfind('/');
  // The parent folder is the root: "/data/packs/gameA" gives "/data/packs". A path without a slash
  // gives an empty root.
  std::string root = slash == std::string::npos ? std::string() : deliveryRootPath.substr(0, slash);
  CLog::Log("获取谷歌分发根目录 parentPath==" + root);
  return root;
}

// Builds base/package/version, with the tag joined to the package name. Base "cdn", package "app",
// version "1.2" and tag "b" give "cdn/app_b/1.2"; without the tag it is "cdn/app/1.2". Without an
// SDK the package and version parts are empty.
std::string YOResourcesModule::GetHostServerURL(const std::any& hostBase, const std::optional<std::string>& versionTag) {
  std::string base;
  IPlatformSDKService* sdk = Services::SDK();
  // The pointer form of any_cast gives null for another type and does not throw, so the accepted
  // types can be tried in turn.
  if (const auto* team = std::any_cast<TeamType>(&hostBase)) {
    base = sdk ? sdk->GetGameNewCDNDomainByTeam(*team) : std::string();
  } else if (const auto* text = std::any_cast<std::string>(&hostBase)) {
    // A string literal stored in std::any is a const char*, not a std::string, which is why it has
    // its own case below.
    base = *text;
  } else if (const auto* literal = std::any_cast<const char*>(&hostBase); literal && *literal) {
    base = *literal;
  } else {
    CLog::Error("prefixURL is error");
    base = "url is error";
  }
  std::string url = base + "/" + (sdk ? sdk->GetPackageName() : std::string());
  if (versionTag) url += "_" + *versionTag;
  url += "/" + (sdk ? sdk->GetVersionName() : std::string());
  CLog::Log("GetHostServerURL==" + url);
  return url;
}

// Reads up to three optional arguments by position: play mode, host base, version tag. The end is
// reported through InitCallback, with or without success, so whoever needs to know must look at
// IsInitialized.
void YOResourcesModule::Init(const ModuleArgs& args) {
  if (IsInitialized) {
    if (InitCallback) InitCallback();
    return;
  }
  const auto* mode = args.empty() ? nullptr : std::any_cast<PackagePlayMode>(&args[0]);
  // A missing or differently typed first argument becomes None, which ends in the error branch
  // below.
  playMode_ = mode ? *mode : PackagePlayMode::None;
  const std::any hostBase = args.size() > 1 ? args[1] : std::any();
  std::optional<std::string> versionTag;
  if (args.size() > 2) {
    if (const auto* tag = std::any_cast<std::string>(&args[2])) versionTag = *tag;
    else if (const auto* literal = std::any_cast<const char*>(&args[2]); literal && *literal) versionTag = *literal;
  }

  engine::ResourcePackages::Initialize();
  // The largest int64_t value, so in practice no time limit cuts the package operations short
  // within a frame.
  engine::ResourcePackages::SetOperationSystemMaxTimeSlice(std::numeric_limits<int64_t>::max());
  // A copy made now: a path that VersionMondule sets later would not arrive here. While it is
  // empty, BuiltinRootDirectory falls back to the streaming assets folder.
  if (auto* version = GameFrameEntry::GetModule<VersionMondule>()) googleDeliveryRootPath = version->googleDeliveryRootPath;
  CLog::Log("get googleDeliveryRootPath ==" + googleDeliveryRootPath);

  packageName_ = AppSetting::MineGameName();
  package_ = engine::ResourcePackages::TryGetPackage(packageName_);
  // A package that already exists under this name is used again; only a newly created one is made
  // the default.
  if (!package_) {
    package_ = engine::ResourcePackages::CreatePackage(packageName_);
    engine::ResourcePackages::SetDefaultPackage(package_);
  }

  auto decryption = std::make_shared<BundleDecryptionServices>();
  // Stays empty for a mode that the switch does not handle, which is the sign for the error branch
  // after it.
  std::optional<engine::InitializeParameters> parameters;
  switch (playMode_) {
    case PackagePlayMode::EditorSimulate:
      parameters = engine::EditorSimulateModeParameters{
          (std::filesystem::path(engine::Application::DataPath()) / "PackageSimulate" / packageName_).string()};
      break;
    case PackagePlayMode::Offline:
      parameters = engine::OfflinePlayModeParameters{decryption, BuiltinRootDirectory(googleDeliveryRootPath)};
      break;
    case PackagePlayMode::Host: {
      const std::string main = GetHostServerURL(hostBase, versionTag);
      const std::string fallback = GetHostServerURL(hostBase, versionTag);
      parameters = engine::HostPlayModeParameters{
          decryption, std::make_shared<GameQueryServices>(package_), std::make_shared<DefaultDeliveryQueryServices>(),
          std::make_shared<HostRemoteServices>(main, fallback), BuiltinRootDirectory(googleDeliveryRootPath)};
      break;
    }
    case PackagePlayMode::Web: {
      // Web addresses are built without the version tag, so a tag passed to Init has an effect
      // only in Host mode.
      const std::string main = GetHostServerURL(hostBase, std::nullopt);
      const std::string fallback = GetHostServerURL(hostBase, std::nullopt);
      parameters = engine::WebPlayModeParameters{
          decryption, std::make_shared<GameQueryServices>(package_), std::make_shared<HostRemoteServices>(main, fallback),
          (std::filesystem::path(engine::Application::StreamingAssetsPath()) / AppSetting::PlatformName()).string()};
      break;
    }
    default: break;
  }
  // IsInitialized stays false on this path, so later loads are refused by HasPackage.
  if (!parameters) {
    // No operation to wait for: the start-up goes on all the same.
    CLog::Error("YOResourcesModule初始化失败：play mode " +
                std::to_string(static_cast<int>(playMode_)) + " is none of EditorSimulate, Offline, Host, Web");
    if (InitCallback) InitCallback();
    return;
  }
  auto op = package_->InitializeAsync(std::move(*parameters));
  std::weak_ptr<int> life = life_;
  // The initialization can end after the module has been destroyed. The weak pointer is tested
  // first, so that this is not touched in that case.
  op->OnCompleted([this, life, op](engine::AsyncOperation&) {
    if (!life.expired()) OnInitializeCompleted(*op);
  });
}

void YOResourcesModule::OnInitializeCompleted(const engine::PackageOperation& op) {
  if (op.Status() == engine::EOperationStatus::Succeed) {
    CLog::Log("YOResourcesModule初始化完成");
    IsInitialized = true;
  } else {
    CLog::Error("YOResourcesModule初始化失败：" + op.Error());
  }
  // Called after a failure too: the start-up continues, and the loads that follow get failed
  // handles.
  if (InitCallback) InitCallback();
}

void YOResourcesModule::Shutdown() {
  if (package_) engine::ResourcePackages::DestroyPackage(packageName_);
  // Marks the package as gone for HasPackage, for the null checks below and for the destructor.
  // The published adapters stay in place until the destructor runs.
  package_ = nullptr;
  IsInitialized = false;
}

bool YOResourcesModule::HasPackage(const char* what) const {
  // Both tests are needed: Init sets package_ before its asynchronous part has ended, and only
  // IsInitialized tells that the package can be used.
  if (package_ && IsInitialized) return true;
  CLog::Error(std::string(what) + ": not Initialize");
  return false;
}

// Gives a failed handle when the package is not ready, so callers need no null check for that case
// and the callback is attached in the same way.
std::shared_ptr<engine::AssetHandle> YOResourcesModule::LoadAsset(const std::string& location, AssetCallback callback,
                                                                  ModuleArgs args) {
  auto h = HasPackage("LoadAsset") ? package_->LoadAssetAsync(LowerName(location))
                                   : engine::AssetHandle::Failed("not Initialize");
  // Set before the callback is attached, so the callback finds its arguments even if it runs at
  // once.
  h->Args = std::move(args);
  if (callback) h->Completed(std::move(callback));
  return h;
}

std::shared_ptr<engine::AssetHandle> YOResourcesModule::LoadPrefab(const std::string& name, AssetCallback callback,
                                                                   ModuleArgs args) {
  // The extension is added here, so the name comes without it: "ui/main" is loaded as
  // "ui/main.prefab".
  return LoadAsset(name + kTemplateExtension, std::move(callback), std::move(args));
}

// Like LoadAsset, but takes an optional asset type and leaves callback and arguments to the
// caller.
std::shared_ptr<engine::AssetHandle> YOResourcesModule::LoadAssetAsync(const std::string& location,
                                                                       std::optional<engine::AssetType> type) {
  if (!HasPackage("LoadAssetAsync")) return engine::AssetHandle::Failed("not Initialize");
  // Templates are instantiated with the engine's own materials: there is no shader to reset.
  return package_->LoadAssetAsync(LowerName(location), type);
}

// Unlike the asynchronous loads, this returns null and not a failed handle when the package is not
// ready, so the result must be tested before use.
std::shared_ptr<engine::AssetHandle> YOResourcesModule::LoadAssetSync(const std::string& location,
                                                                      std::optional<engine::AssetType> type) {
  if (!package_ || !IsInitialized) {
    CLog::Error("not Initialize");
    return nullptr;
  }
  return package_->LoadAssetSync(LowerName(location), type);
}

std::shared_ptr<engine::AssetHandle> YOResourcesModule::LoadPrefabAsync(const std::string& name, const std::string&) {
  return LoadAssetAsync(name + kTemplateExtension, engine::AssetType::Template);
}

std::shared_ptr<engine::AssetHandle> YOResourcesModule::GetSpriteByTexture(const std::string& name) {
  // "hero" becomes "Textures/hero.png". A name that already contains "Textures/" is used unchanged
  // and so must bring its own extension.
  const std::string path = name.find("Textures/") == std::string::npos ? "Textures/" + name + ".png" : name;
  return LoadAssetAsync(path, engine::AssetType::Texture);
}

std::shared_ptr<engine::AllAssetsHandle> YOResourcesModule::LoadAllAssets(const std::string& location,
                                                                          AllAssetsCallback callback) {
  // The location goes to the package exactly as given, without LowerName, so the caller has to
  // write it the way the package knows it.
  auto h = HasPackage("LoadAllAssets") ? package_->LoadAllAssetsAsync(location)
                                       : engine::AllAssetsHandle::Failed("not Initialize");
  if (callback) h->Completed(std::move(callback));
  return h;
}

std::shared_ptr<engine::SceneHandle> YOResourcesModule::LoadScene(const std::string& sceneName, SceneCallback callback,
                                                                  bool additive, LoadProgressHandler, ModuleArgs args) {
  // A scene is asked for by its bare name: "battle" becomes "scene/battle.scene".
  const std::string location = "scene/" + LowerName(sceneName) + kSceneExtension;
  auto h = HasPackage("LoadScene")
               ? package_->LoadSceneAsync(location, additive ? engine::LoadSceneMode::Additive
                                                             : engine::LoadSceneMode::Single,
                                          false, 100)
               : engine::SceneHandle::Failed("not Initialize");
  // Arguments before callback, for the same reason as in LoadAsset.
  h->Args = std::move(args);
  if (callback) h->Completed(std::move(callback));
  return h;
}

std::string YOResourcesModule::GetBundleName(const std::string& location) const {
  // Only the package has to exist, not its finished initialization. Without one the name is empty
  // and no error is logged.
  return package_ ? package_->GetBundleName(location) : std::string();
}

void YOResourcesModule::UnloadUnusedAssets() {
  // Does nothing before Init has made the package and after Shutdown, so it can be called at any
  // point of the module's life.
  if (package_) package_->UnloadUnusedAssets();
}

}  // namespace GameFrame
