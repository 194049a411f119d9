/*
 * Brings up the bundle manager and its manifest, then loads templates and other assets through it.
 * Init starts ManifestLoadRoutine, which waits for the manifest and reports back through
 * InitCallback; Shutdown undoes both. LoadPrefab goes through LoadAssetTaskAsync and keeps the
 * loaded template in objectCache, so later calls for it skip the load. Routines outlive the calls
 * that start them, so they hold a weak pointer to life_ and stop using the module once Shutdown
 * has replaced it.
 */
#include "framework/resources/AssetbundleModule.h"

#include <cctype>

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/ResLoadHelper.h"

namespace GameFrame {

// "UI/UIRoot.prefab" becomes "ui/uiroot.prefab.engine3d". The unsigned char cast keeps bytes above
// 127 in the range tolower accepts.
std::string AssetbundleModule::BundleNameOf(const std::string& path) {
  std::string s = path;
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s + ".engine3d";
}

void AssetbundleModule::Init(const ModuleArgs& args) {
  // Once the manifest is in, a repeated Init reloads nothing and answers at once.
  if (IsInitialized) {
    if (InitCallback) InitCallback();
    return;
  }
  AssetBundleManager::logMode = AssetBundleManager::LogMode::JustErrors;
  AssetBundleManager::Initialize();
  spriteCache.clear();
  UpdateManager::Instance()->StartRoutine(ManifestLoadRoutine());
}

engine::Routine AssetbundleModule::ManifestLoadRoutine() {
  // Taken before the first wait, so it belongs to the run that started this routine.
  std::weak_ptr<int> life = life_;
  auto op = AssetBundleManager::LoadManifest(AppSetting::MineGameName());
  co_await WaitOperation(op);
  if (life.expired()) co_return;
  IsInitialized = true;
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // Shutdown may also have run during the two frames just waited.
  if (life.expired()) co_return;
  CLog::AssetBundlesLog("AssetbundleModule初始化完成");
  if (InitCallback) InitCallback();
}

void AssetbundleModule::Shutdown() {
  spriteCache.clear();
  objectCache.clear();
  AssetBundleManager::Shutdown();
  IsInitialized = false;
  // Routines of this run must not finish into the next one.
  life_ = std::make_shared<int>(0);
}

// The strings are taken by value because the routine still reads them after its waits, when the
// caller's strings may be gone.
engine::Routine AssetbundleModule::LoadPrefab(std::string path, std::string assetName, InstanceHandler onDone) {
  ResLoadHelper::CheckUseRightResLoad();
  if (assetName.empty()) {
    auto slash = path.rfind('/');
    // "UI/UIRoot" gives "UIRoot"; a path without a slash is used whole.
    assetName = slash == std::string::npos ? path : path.substr(slash + 1);
  }
  const std::string bundleName = BundleNameOf(path + kTemplateExtension);
  const std::string key = bundleName + assetName;
  std::shared_ptr<engine::ObjectTemplate> tmpl;
  if (auto cached = GetCachedObject(key)) {
    tmpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(cached);
  } else {
    std::weak_ptr<int> life = life_;
    std::shared_ptr<engine::Asset> loaded;
    // The lambda may refer to the local because this routine stays suspended, with its frame
    // alive, until the awaited one ends.
    co_await LoadAssetTaskAsync(bundleName, assetName, engine::AssetType::Template, false,
                                [&loaded](std::shared_ptr<engine::Asset> a) { loaded = std::move(a); });
    // After a shutdown the handler still gets its null answer, but nothing enters the cache of the
    // next run.
    if (life.expired()) {
      if (onDone) onDone(nullptr);
      co_return;
    }
    // A failed load is not cached, so the next call tries again.
    if (loaded) CacheObject(key, loaded);
    tmpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(loaded);
  }
  engine::GameObject* instance = tmpl ? tmpl->Instantiate() : nullptr;
  if (onDone) onDone(instance);
}

void AssetbundleModule::SynLoadPrefab(const std::string& path, InstanceHandler callback, const std::string& assetName) {
  UpdateManager::Instance()->StartRoutine(LoadPrefab(path, assetName, std::move(callback)));
}

engine::Routine AssetbundleModule::LoadAssetTaskAsync(std::string bundleName, std::string assetName,
                                                      std::optional<engine::AssetType> type, bool flag,
                                                      std::function<void(std::shared_ptr<engine::Asset>)> onDone) {
  ResLoadHelper::CheckUseRightResLoad();
  auto request = AssetBundleManager::LoadAssetAsync(bundleName, assetName, type);
  // Nothing after this wait touches the module, so checking life_ is left to callers such as
  // LoadPrefab.
  co_await WaitOperation(request);
  auto asset = request->GetAsset();
  if (!asset) CLog::Error("加载资源失败:" + bundleName + "  AssName:" + assetName);
  if (onDone) onDone(asset);
}

std::shared_ptr<engine::Sprite> AssetbundleModule::GetSprite(const std::string& name) const {
  auto it = spriteCache.find(name);
  return it == spriteCache.end() ? nullptr : it->second;
}

void AssetbundleModule::AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite) {
  spriteCache[name] = std::move(sprite);
}

void AssetbundleModule::CacheObject(const std::string& key, std::shared_ptr<engine::Asset> object) {
  objectCache[key] = std::move(object);
}

std::shared_ptr<engine::Asset> AssetbundleModule::GetCachedObject(const std::string& key) const {
  auto it = objectCache.find(key);
  return it == objectCache.end() ? nullptr : it->second;
}

}  // namespace GameFrame
