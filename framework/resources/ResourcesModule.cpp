#include "framework/resources/ResourcesModule.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/GameFrameListPool.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/resources/AssetBundleManager.h"

namespace GameFrame {

namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Bundle name to the first-pack bundle that holds it.
std::map<std::string, std::shared_ptr<engine::AssetBundle>>& FirstPack() {
  static std::map<std::string, std::shared_ptr<engine::AssetBundle>> map;
  return map;
}

std::shared_ptr<IConfigTextSource>& Builtin() {
  static std::shared_ptr<IConfigTextSource> source;
  return source;
}

std::optional<std::string> BuiltinText(const std::string& name) {
  if (Builtin()) return Builtin()->LoadText(name);
  DirectoryTextSource fallback(std::filesystem::path(engine::Application::DataPath()) / "builtin");
  return fallback.LoadText(name);
}

// The configuration front end of the start-up entry in this mode.
class LegacyResourceLoad : public IResourceLoadService {
 public:
  void LoadAsset(const std::string& name, std::function<void(ResourcesInfo*)> onLoaded) override {
    if (!ResLoadHelper::LoadAsset(name, std::move(onLoaded))) return;
  }
  bool LoadScene(const std::string& name) override {
    ResLoadHelper::LoadScene(name, nullptr, false, nullptr);
    return true;
  }
};

LegacyResourceLoad& LegacyLoad() {
  static LegacyResourceLoad load;
  return load;
}

}  // namespace

// ---- ResourcesInfo ----

std::shared_ptr<engine::Asset> ResourcesInfo::LoadAsset(const std::string& name) {
  if (!bundle_) return nullptr;
  return bundle_->LoadAsset(name);
}

std::shared_ptr<engine::Asset> ResourcesInfo::mainObject() {
  if (!bundle_) {
    CLog::AssetBundlesLog("LoadrID" + bundleName + "异常");
    return nullptr;
  }
  if (!main_ && isReady_) {
    auto names = bundle_->GetAllAssetNames();
    if (!names.empty()) main_ = bundle_->LoadAsset(names.front());
  }
  return main_;
}

namespace {
engine::GameObject* Clone(const std::shared_ptr<engine::Asset>& asset, bool active) {
  auto tmpl = std::dynamic_pointer_cast<engine::ObjectTemplate>(asset);
  if (!tmpl) return nullptr;
  auto* go = tmpl->Instantiate();
  if (!go) return nullptr;
  go->SetActive(active);
  if (tmpl->Root().contains("name") && tmpl->Root()["name"].is_string()) go->SetName(tmpl->Root()["name"]);
  return go;
}
}  // namespace

engine::GameObject* ResourcesInfo::Instantiate(const std::string& assetName, bool active) {
  return Clone(LoadAsset(assetName), active);
}

engine::GameObject* ResourcesInfo::Instantiate(bool active) { return Clone(mainObject(), active); }

void ResourcesInfo::Release(bool notify) {
  bundle_.reset();
  main_.reset();
  args.clear();
  if (notify && onUnloaded) {
    auto hook = std::move(onUnloaded);
    onUnloaded = nullptr;
    hook(this);
  }
  released_ = true;
}

// ---- loaders ----

void ResLoader::AddHandler(LoadAssetCompleteHandler handler, ModuleArgs handlerArgs) {
  if (handler) handlers_.emplace_back(std::move(handler), std::move(handlerArgs));
}

void ResLoader::FireEvent() {
  auto handlers = std::move(handlers_);
  handlers_.clear();
  progressHandler = nullptr;
  ResourcesInfo* entry = info;
  for (auto& [handler, handlerArgs] : handlers) {
    if (entry && !entry->released_) {
      // Each request sees its own arguments, and holds the entry once.
      entry->args = handlerArgs;
      entry->holders_++;
    }
    handler(entry && !entry->released_ ? entry : nullptr);
  }
  if (entry && !entry->released_) entry->args = args;
}

void ResLoader::Complete() {
  FireEvent();
  if (owner) owner->OnLoaderFinished(this);
}

void ResLoader::Error() {
  FireEvent();
  if (owner) owner->OnLoaderError(this);
}

void AssetResLoader::Start(bool notQueued) {
  switch (state) {
    case LoadState::State_Complete:
      Complete();
      break;
    case LoadState::State_None:
      state = LoadState::State_Loading;
      if (!notQueued) owner->EnqueueLoader(this);
      break;
    default:
      break;
  }
}

void AssetResLoader::LoadBundle() {
  if (auto* host = owner->Host())
    host->StartRoutine(LoadFromPackage());
  else
    Error();
}

engine::Routine AssetResLoader::LoadFromPackage() {
  auto& fp = FirstPack();
  if (auto it = fp.find(bundleName); it != fp.end()) {
    _bundle = it->second;
    CLog::Log("触发firstpackLoad:[" + bundleName + "],bundle[" + it->second->Name() + "]");
    Complete();
    co_return;
  }
  auto op = AssetBundleManager::LoadAssetBundleAsync(bundleName);
  if (!op) {
    Error();
    co_return;
  }
  co_await WaitOperation(op);
  if (auto* loaded = op->GetAssetBundle()) {
    _bundle = loaded->m_AssetBundle;
  } else {
    MsgDispatcher::SendMessage("GF_ResLoadError", bundleName);
    engine::Log::Error("加载资源发生错误" + op->Error());
  }
  if (_bundle)
    Complete();
  else
    Error();
}

void AssetResLoader::Complete() {
  if (!info) {
    state = LoadState::State_Complete;
    info = owner->RegisterResourcesInfo(Lower(bundleName), std::move(_bundle));
    info->SetReady(true);
    info->onUnloaded = [this](ResourcesInfo* e) { OnUnloaded(e); };
    _bundle.reset();
  }
  info->args = args;
  ResLoader::Complete();
}

void AssetResLoader::Error() {
  ResLoader::Error();
  state = LoadState::State_None;
}

void AssetResLoader::OnUnloaded(ResourcesInfo* entry) {
  info = nullptr;
  state = LoadState::State_None;
  AssetBundleManager::UnloadAssetBundle(bundleName);
}

void SceneLoader::Start(bool notQueued) {
  state = LoadState::State_Loading;
  owner->EnqueueLoader(this);
}

void SceneLoader::LoadBundle() {
  if (auto* host = AssetBundleManager::Host())
    host->StartRoutine(LoadFromPackage());
  else
    Error();
}

engine::Routine SceneLoader::LoadFromPackage() {
  const double started = engine::Time::RealtimeSinceStartup();
  auto op = AssetBundleManager::LoadLevelAsync(bundleName, sceneName, additive);
  if (!op) {
    Error();
    co_return;
  }
  if (op->Progress() < 1.0f) {
    do {
      co_await engine::EndOfFrame{};
      if (progressHandler) progressHandler(op->Progress());
    } while (!op->IsDone() && op->Progress() < 1.0f);
  }
  while (!op->IsDone()) co_await engine::NextFrame{};
  if (!op->Error().empty()) {
    // A scene that did not load is no finished load.
    state = LoadState::State_None;
    Error();
    co_return;
  }
  if (progressHandler) progressHandler(1.0f);
  std::string seconds;
  logtext::Append(seconds, static_cast<float>(engine::Time::RealtimeSinceStartup() - started));
  engine::Log::Info("Finished loading scene " + sceneName + " in " + seconds + " seconds");
  auto* active = engine::SceneManager::GetActiveScene();
  engine::Log::Info("当前场景 " + (active ? active->Name() : std::string()));
  Complete();
}

void SceneLoader::Complete() {
  state = LoadState::State_Complete;
  ResLoader::Complete();
}

void ResourcesMono::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

// ---- module ----

std::string ResourcesModule::AssetBundleName(const std::string& path) { return Lower(path) + kBundleExtension; }

std::string ResourcesModule::SceneBundleName(const std::string& path) {
  return "scene/" + Lower(path) + kSceneExtension + kBundleExtension;
}

void ResourcesModule::SetBuiltinResources(std::shared_ptr<IConfigTextSource> source) {
  Builtin() = std::move(source);
}

engine::AssetBundle* ResourcesModule::FirstPackOf(const std::string& bundleName) {
  auto it = FirstPack().find(bundleName);
  return it == FirstPack().end() ? nullptr : it->second.get();
}

std::unique_ptr<ResLoader> ResourcesModule::CreateLoader(bool forAsset) {
  if (forAsset) return std::make_unique<AssetResLoader>();
  return std::make_unique<SceneLoader>();
}

void ResourcesModule::Init(const ModuleArgs& args) {
  if (IsInitialized) {
    if (InitCallback) InitCallback();
    return;
  }
  if (auto* manager = AssetBundleManager::Host()) bundleManager_ = engine::Ref<engine::Behaviour>(manager);
  auto* go = engine::GameObject::Create("ResourcesMono");
  hostComponent_ = engine::Ref<ResourcesMono>(go->AddComponent<ResourcesMono>());
  hostObject_ = engine::Ref<engine::GameObject>(go);
  IsInitialized = true;
  if (!Services::ResourceLoad()) resourceLoad_ = Services::Register<IResourceLoadService>(LegacyLoad());

  // A build without a first pack has no list of its bundles: the manifest is not asked for one.
  auto text = BuiltinText("firstpack");
  std::string firstPackPath;
  if (bundleServices && text) firstPackPath = bundleServices->GetAssetBundleInfo("firstpack.engine3d").LocalPath;
  if (firstPackPath.empty()) {
    CLog::AssetBundlesLog("ResourcesModule初始化完成");
    if (InitCallback) InitCallback();
    return;
  }
  std::vector<std::string> names;
  try {
    auto list = nlohmann::json::parse(text.value_or("[]"));
    for (const auto& n : list)
      if (n.is_string()) names.push_back(n.get<std::string>());
  } catch (const std::exception& e) {
    CLog::Error("firstpack列表无法读取：", e.what());
  }
  UpdateManager::Instance()->StartRoutine(FirstPackRoutine(std::move(names)));
}

engine::Routine ResourcesModule::FirstPackRoutine(std::vector<std::string> names) {
  std::weak_ptr<int> life = life_;
  CLog::AssetBundlesLog("加载firstpack");
  auto op = AssetBundleManager::LoadAssetBundleAsync("firstpack.engine3d");
  co_await WaitOperation(op);
  if (life.expired()) co_return;
  auto* loaded = op->GetAssetBundle();
  if (!loaded) {
    if (!loaded) engine::Log::Error("FirstPackError，请检测首包资源是否存在");
    co_return;
  }
  auto bundle = loaded->m_AssetBundle;
  for (const auto& name : names) {
    auto& fp = FirstPack();
    auto it = fp.find(name);
    if (it == fp.end()) {
      fp.emplace(name, bundle);
    } else if (it->second == bundle) {
      CLog::FrameworkLog("资源[{aseetBundleName}]已经添加到pack[" + bundle->Name() + "]中，无需添加");
    } else {
      CLog::FrameworkLog("错误的资源引用：资源[{aseetBundleName}]存在于多个pack中:[" + bundle->Name() + "] [" +
                         it->second->Name() + "]");
    }
  }
  CLog::AssetBundlesLog("ResourcesModule初始化完成");
  if (InitCallback) InitCallback();
}

ResLoader* ResourcesModule::GetOrCreateLoader(const std::string& bundleName, bool forAsset) {
  auto it = loaders_.find(bundleName);
  if (it != loaders_.end()) return it->second.get();
  auto loader = CreateLoader(forAsset);
  loader->owner = this;
  loader->bundleName = bundleName;
  return loaders_.emplace(bundleName, std::move(loader)).first->second.get();
}

ResLoader* ResourcesModule::LoadAsset(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args) {
  ResLoadHelper::CheckUseRightResLoad();
  auto* loader = GetOrCreateLoader(AssetBundleName(path), true);
  loader->AddHandler(std::move(handler), args);
  loader->args = std::move(args);
  busy_ = true;
  if (std::find(pending_.begin(), pending_.end(), loader) == pending_.end()) pending_.push_back(loader);
  return loader;
}

ResLoader* ResourcesModule::LoadPrefab(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args) {
  return LoadAsset(path + ".prefab", std::move(handler), std::move(args));
}

ResLoader* ResourcesModule::LoadScene(const std::string& path, LoadAssetCompleteHandler handler, bool additive,
                                      LoadProgressHandler progress) {
  ResLoadHelper::CheckUseRightResLoad();
  auto* loader = static_cast<SceneLoader*>(GetOrCreateLoader(SceneBundleName(path), false));
  loader->AddHandler(std::move(handler), {});
  auto slash = path.rfind('/');
  loader->sceneName = slash == std::string::npos ? path : path.substr(slash + 1);
  loader->additive = additive;
  if (progress) {
    auto previous = std::move(loader->progressHandler);
    loader->progressHandler = [previous, progress](float p) {
      if (previous) previous(p);
      progress(p);
    };
  }
  busy_ = true;
  if (std::find(pending_.begin(), pending_.end(), loader) == pending_.end()) pending_.push_back(loader);
  return loader;
}

void ResourcesModule::Update(float elapsed, float realElapsed) {
  if (AppSetting::UseNewRes || !busy_) return;
  StartPendingLoaders();
  ProcessQueue();
}

void ResourcesModule::StartPendingLoaders() {
  if (pending_.empty()) return;
  auto list = GameFrameListPool<ResLoader*>::Get();
  list.assign(pending_.begin(), pending_.end());
  pending_.clear();
  for (auto* l : list) running_.insert(l);
  for (auto* l : list) l->Start(false);
  GameFrameListPool<ResLoader*>::Release(std::move(list));
}

void ResourcesModule::ProcessQueue() {
  while (budget_ > 0 && !queue_.empty()) {
    auto* loader = queue_.front();
    queue_.pop_front();
    if (loader->isComplete()) continue;
    loader->holdsPlace = true;
    --budget_;
    loader->LoadBundle();
  }
}

void ResourcesModule::EnqueueLoader(ResLoader* loader) {
  if (budget_ < 0) budget_ = 0;
  queue_.push_back(loader);
}

void ResourcesModule::OnLoaderFinished(ResLoader* loader) {
  running_.erase(loader);
  // Only a loader that took a place gives one back.
  if (loader->holdsPlace) {
    loader->holdsPlace = false;
    ++budget_;
  }
  if (running_.empty() && pending_.empty()) busy_ = false;
}

void ResourcesModule::OnLoaderError(ResLoader* loader) {
  engine::Log::Warning("Cant load AB : " + loader->bundleName);
  OnLoaderFinished(loader);
}

ResourcesInfo* ResourcesModule::RegisterResourcesInfo(const std::string& name,
                                                      std::shared_ptr<engine::AssetBundle> bundle) {
  auto entry = std::make_unique<ResourcesInfo>(std::move(bundle), name);
  auto* raw = entry.get();
  if (auto it = entries_.find(name); it != entries_.end()) retired_.push_back(std::move(it->second));
  entries_[name] = std::move(entry);
  return raw;
}

ResourcesInfo* ResourcesModule::GetBundleInfo(const std::string& bundleName) const {
  for (const auto& [name, entry] : entries_)
    if (entry->bundleName == bundleName) return entry.get();
  return nullptr;
}

void ResourcesModule::ForgetEntry(ResourcesInfo* entry) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->second.get() != entry) continue;
    retired_.push_back(std::move(it->second));
    entries_.erase(it);
    return;
  }
}

void ResourcesModule::UnloadUnusedBundle(ResourcesInfo* entry) {
  if (!entry) return;
  ResLoadHelper::CheckUseRightResLoad();
  CLog::AssetBundlesLog("准备卸载资源：[" + entry->bundleName + "]");
  if (entry->released_) {
    CLog::Warning("卸载资源失败,资源已经被释放了[" + entry->bundleName + "]");
    return;
  }
  // Other holders still use the bundle.
  if (entry->holders_ > 1) {
    entry->holders_--;
    return;
  }
  entry->holders_ = 0;
  entry->Release(true);
  ForgetEntry(entry);
}

void ResourcesModule::UnloadUnusedBundle(const std::string& path) {
  const std::string name = AssetBundleName(path);
  auto* entry = GetBundleInfo(name);
  if (!entry) {
    CLog::Warning("卸载资源失败，未找到资源：[" + name + "]");
    return;
  }
  UnloadUnusedBundle(entry);
}

void ResourcesModule::ClearAll() {
  if (auto* host = hostComponent_.Get()) host->StopAllRoutines();
  running_.clear();
  pending_.clear();
  queue_.clear();
  budget_ = kLoadBudget;
  entries_.clear();
  retired_.clear();
  loaders_.clear();
}

void ResourcesModule::Shutdown() {
  bundleManager_ = {};
  IsInitialized = false;
  ClearAll();
  busy_ = false;
  hostComponent_ = {};
  ResLoadHelper::ClearCaches();
  if (auto* go = hostObject_.Get()) engine::Object::Destroy(go);
  hostObject_ = {};
  // The first pack belongs to this run: the bundle manager closes it at its shutdown.
  FirstPack().clear();
  life_ = std::make_shared<int>(0);
  resourceLoad_.Reset();
}

// ---- configuration texts ----

std::optional<std::string> BundleTextSource::LoadText(std::string_view name) {
  if (!bundle_) return std::nullopt;
  const std::string assetName = AssetBundleManager::ResolveAssetName(*bundle_, std::string(name));
  if (!bundle_->Contains(assetName)) return std::nullopt;
  auto asset = bundle_->LoadAsset<engine::TextAsset>(assetName);
  if (!asset) return std::nullopt;
  return asset->Text();
}

}  // namespace GameFrame
