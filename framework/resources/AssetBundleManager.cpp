/*
 * Loads asset bundles with their dependencies, counts the references to each and unloads a bundle
 * some time after its last release. A load call files a read request in one shared static state.
 * The host component's Update turns finished requests into loaded bundles, then advances the
 * operations that callers wait on, then unloads what has expired. Apart from the manifest bundle
 * itself, a load needs the manifest object first, since dependency lists and variant names come
 * from it. Failures are kept as text by bundle name, so that waits end with an error.
 */
#include "framework/resources/AssetBundleManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/FileManager.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/XXTEAHelper.h"
#include "framework/resources/PatchManifest.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFrame {

AssetBundleManager::LogMode AssetBundleManager::logMode = AssetBundleManager::LogMode::All;
std::string AssetBundleManager::BaseDownloadingURL;
std::vector<std::string> AssetBundleManager::ActiveVariants;
std::shared_ptr<engine::AssetBundleManifest> AssetBundleManager::AssetBundleManifestObject;
bool AssetBundleManager::CloseAutoUnLoadAssetBundle = false;

namespace {

// The state behind the static methods. A bundle sits in `requests` while it is read and in
// `loaded` once it has arrived.
struct State {
  std::map<std::string, std::unique_ptr<LoadedAssetBundle>> loaded;
  std::map<std::string, std::shared_ptr<BundleLoadRequest>> requests;
  std::map<std::string, std::string> errors;
  std::vector<std::shared_ptr<AssetBundleLoadOperation>> operations;
  // For a bundle asked for by itself, the variant-resolved names of its direct and indirect
  // dependencies. A bundle without dependencies gets no entry.
  std::map<std::string, std::vector<std::string>> dependencies;
  engine::Ref<engine::GameObject> host;
  uint64_t fileOffset = 0;
  // References taken (or, below zero, released) while a bundle is read; applied when it arrives.
  std::map<std::string, int> pending;
  // Bundles refused because the manifest had not loaded: their errors hold
  // only until it has.
  std::set<std::string> refusedWithoutManifest;
  // Loaded bundles with no references, counting down to their unload. These are raw pointers into
  // `loaded`, so an entry has to leave this list before its bundle is erased there.
  std::vector<LoadedAssetBundle*> candidates;
  std::function<std::optional<std::string>(const std::string&)> builtinText;
};

State& S() {
  static State s;
  return s;
}

bool LogOn() { return CLog::IsShowLog; }

void Detail(const std::string& text) {
  if (LogOn()) CLog::Log(LogTAG::AssetBundlesDetailed, text);
}

IBundleServices* Services() {
  auto* module = GameFrameEntry::HaveModule<ResourcesModule>();
  return module ? module->bundleServices.get() : nullptr;
}

std::optional<BundleAssetInfo> GetBundleAssetInfo(const std::string& name) {
  auto* services = Services();
  if (!services) {
    CLog::Warning("[" + name + "]本地资源未找到 offset=" + std::to_string(S().fileOffset));
    return std::nullopt;
  }
  BundleAssetInfo info = services->GetAssetBundleInfo(name);
  // The offset stays in the shared state for the file request made right after this lookup, so a
  // lookup for another bundle must not come between the two.
  S().fileOffset = info.IsEncrypAB ? 512 : 0;
  if (info.LocalPath.empty()) {
    CLog::Warning("[" + name + "]本地资源未找到 offset=" + std::to_string(S().fileOffset));
    return std::nullopt;
  }
  return info;
}

// A new reference also cancels a planned unload by taking the bundle off the candidate list; for a
// bundle not on the list the erase does nothing.
void AddReference(LoadedAssetBundle* b) {
  b->m_ReferencedCount++;
  b->m_retrieveStartTime = LoadedAssetBundle::kReferenced;
  auto& c = S().candidates;
  c.erase(std::remove(c.begin(), c.end(), b), c.end());
}

// A reference to a bundle that is still being read counts once it arrives.
void AddPending(const std::string& name) { S().pending[name]++; }

// Raises the bundle and its listed dependencies by one, the same set UnloadAssetBundle lowers. If
// A needs B, which is loaded, and C, which is still being read, then A and B go up by one now and
// C's pending count rises instead.
void AddBundleReference(const std::string& name) {
  auto& s = S();
  AddReference(s.loaded.at(name).get());
  auto deps = s.dependencies.find(name);
  if (deps == s.dependencies.end()) return;
  for (const auto& d : deps->second) {
    if (auto it = s.loaded.find(d); it != s.loaded.end())
      AddReference(it->second.get());
    else if (s.requests.count(d))
      AddPending(d);
  }
}

enum class StartResult { Referenced, Pending, Started, Failed };

// Takes one reference on the bundle, or starts reading it. The result tells LoadAssetBundle what
// is left to do: a top-level Referenced has already raised the dependencies in the table, while
// Started and Pending have touched this bundle alone.
StartResult LoadAssetBundleInternal(const std::string& name, bool topLevel) {
  auto& s = S();
  if (auto it = s.loaded.find(name); it != s.loaded.end()) {
    // A dependency request counts that bundle alone: the requester's table
    // already lists every indirect dependency, and release lowers just those.
    if (topLevel)
      AddBundleReference(name);
    else
      AddReference(it->second.get());
    return StartResult::Referenced;
  }
  if (s.requests.count(name)) {
    // Every request holds one reference, whether the bundle has arrived or not.
    AddPending(name);
    return StartResult::Pending;
  }
  auto info = GetBundleAssetInfo(name);
  if (!info) {
    // Nothing will bring this bundle: let every wait on it end.
    s.errors.emplace(name, name + " is not listed in the patch manifest.");
    return StartResult::Failed;
  }
  std::shared_ptr<BundleLoadRequest> request;
  // The rfind call at position 0 is a prefix test. Encrypted bundles under data/ are read through
  // a URL with their random seed; other encrypted ones take the usual route, where a file load
  // skips the offset set by the lookup.
  if (info->IsEncrypAB && name.rfind("data/", 0) == 0) {
    std::string url;
    if (info->IsInAPP)
      url = dynamic_cast<RemotePatchManifestReader*>(Services()) ? info->LocalPath
                                                                 : AppSetting::StreamingAssetsURL() +
                                                                       info->ObfuscatorName.value_or("");
    else
      url = "file:///" + info->LocalPath;
    Detail("配置表资源加载路径：" + url);
    request = std::make_shared<EncryptedConfigBundleRequest>(url, info->RandomSeed, name);
  } else {
    Detail("资源加载路径：" + info->LocalPath);
    if (AppSetting::IsDYResMode_Web())
      request = std::make_shared<WebBundleLoadRequest>(info->LocalPath);
    else
      request = std::make_shared<FileBundleLoadRequest>(info->LocalPath, s.fileOffset);
  }
  // No pending reference is noted for the call that starts the read, because a new bundle already
  // counts that one itself.
  s.requests[name] = std::move(request);
  return StartResult::Started;
}

bool ManifestMissing() {
  if (AssetBundleManager::AssetBundleManifestObject) return false;
  engine::Log::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
  return true;
}

void LoadDependencies(const std::string& name) {
  if (ManifestMissing()) return;
  auto& s = S();
  auto it = s.dependencies.find(name);
  // The manifest is asked once and the answer kept; later calls reuse the table and add one more
  // reference to each name in it.
  if (it == s.dependencies.end()) {
    auto deps = AssetBundleManager::AssetBundleManifestObject->GetAllDependencies(name);
    if (deps.empty()) return;
    // Resolved names are stored, so loading and releasing use the same keys even if the active
    // variants change in between.
    for (auto& d : deps) d = AssetBundleManager::RemapVariantName(d);
    it = s.dependencies.emplace(name, std::move(deps)).first;
  }
  for (const auto& d : it->second) {
    Detail("加载资源包[" + name + "]的依赖资源[" + d + "]");
    LoadAssetBundleInternal(d, false);
  }
}

template <class Op>
std::shared_ptr<Op> Append(std::shared_ptr<Op> op) {
  // The operation stays listed until its Update returns false, so it makes progress even if the
  // caller drops its own pointer.
  S().operations.push_back(op);
  return op;
}

// The part before the first dot: "ui.hd" gives "ui", and a name without a dot comes back whole.
std::string BaseOf(const std::string& name) { return name.substr(0, name.find('.')); }

// The part between the first and second dot: "ui.hd.x" gives "hd", and a name without a dot gives
// an empty string.
std::string VariantOf(const std::string& name) {
  auto dot = name.find('.');
  if (dot == std::string::npos) return {};
  auto next = name.find('.', dot + 1);
  return name.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1);
}

void UnloadAssetBundleInternal(const std::string& name) {
  // While the switch is on, releases are ignored and counts stay up, so those references are still
  // held after it is turned off.
  if (AssetBundleManager::CloseAutoUnLoadAssetBundle) return;
  auto& s = S();
  auto* b = AssetBundleManager::FindLoaded(name);
  if (!b && s.requests.count(name)) {
    // Still being read: the release is balanced when the bundle arrives
    // (with its own first reference, 1 + pending stays at least 0).
    int& pending = s.pending[name];
    // With nothing pending, the first early release passes this test and leaves -1, so the bundle
    // will arrive with 1 - 1 = 0 references. A second release finds 1 + -1 = 0 and is refused.
    if (1 + pending <= 0) {
      CLog::Warning("释放次数多于引用次数：" + name);
      return;
    }
    --pending;
    return;
  }
  if (!b) return;
  if (b->m_ReferencedCount <= 0) {
    CLog::Warning("释放次数多于引用次数：" + name);
    return;
  }
  // Reaching zero only starts the countdown, so a bundle asked for again soon need not be read
  // twice. Only the step from 1 to 0 adds it, which keeps the list free of duplicates.
  if (--b->m_ReferencedCount == 0) {
    b->m_retrieveStartTime = static_cast<float>(AssetBundleManager::AssetUnloadinterval);
    S().candidates.push_back(b);
  }
}

}  // namespace

void AssetBundleManager::Initialize() {
  auto& s = S();
  // Repeated calls are harmless: while a host exists, no second one is made.
  if (s.host.Get()) return;
  auto* go = engine::GameObject::Create("AssetBundleManager");
  go->AddComponent<AssetBundleManager>();
  engine::Object::DontDestroyOnLoad(go);
  s.host = engine::Ref<engine::GameObject>(go);
}

AssetBundleManager* AssetBundleManager::Host() {
  auto* go = S().host.Get();
  return go ? go->GetComponent<AssetBundleManager>() : nullptr;
}

void AssetBundleManager::SetBuiltinText(std::function<std::optional<std::string>(const std::string&)> lookup) {
  S().builtinText = std::move(lookup);
}

std::shared_ptr<AssetBundleLoadAssetOperationFull> AssetBundleManager::LoadManifest(const std::string& bundleName) {
  auto& s = S();
  // A manifest bundle already loaded is dropped first; otherwise the load below would just add a
  // reference to the old one and read nothing.
  if (auto it = s.loaded.find(bundleName); it != s.loaded.end()) {
    it->second->m_AssetBundle->Unload(true);
    auto* b = it->second.get();
    // The pointer leaves the candidate list before the erase destroys the bundle, or the countdown
    // would later touch freed memory.
    s.candidates.erase(std::remove(s.candidates.begin(), s.candidates.end(), b), s.candidates.end());
    s.loaded.erase(it);
  }
  LoadAssetBundle(bundleName, true);
  return Append(std::static_pointer_cast<AssetBundleLoadAssetOperationFull>(
      std::make_shared<AssetBundleLoadManifestOperation>(bundleName, "AssetBundleManifest",
                                                         engine::AssetType::Manifest)));
}

void AssetBundleManager::LoadAssetBundle(const std::string& name, bool isManifest) {
  auto& s = S();
  // The name joins the refused set only if its error was newly added. An earlier error with
  // another cause therefore stays when the refused ones are cleared.
  if (!isManifest && !AssetBundleManifestObject) {
    engine::Log::Error("Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()");
    // Without the manifest nothing is started; record it so waits on the bundle end.
    if (s.errors.emplace(name, "AssetBundleManifest is not loaded; cannot load " + name).second)
      s.refusedWithoutManifest.insert(name);
    return;
  }
  if (!s.refusedWithoutManifest.empty()) {
    // The manifest has arrived: what was refused for want of it may load now.
    for (const auto& refused : s.refusedWithoutManifest) s.errors.erase(refused);
    s.refusedWithoutManifest.clear();
  }
  StartResult r = LoadAssetBundleInternal(name, true);
  // A bundle first loaded as a dependency has no table yet: its own
  // dependencies are referenced the first time it is asked for itself.
  bool needsTable = r == StartResult::Referenced && !S().dependencies.count(name);
  // A bundle that was already loaded and has a table is left out: its dependencies were raised
  // together with it, and loading them here would count them twice.
  if (!isManifest && (r == StartResult::Started || r == StartResult::Pending || needsTable)) LoadDependencies(name);
}

std::shared_ptr<AssetBundleLoadBundleOperation> AssetBundleManager::LoadAssetBundleAsync(const std::string& name) {
  Detail("Loading " + name + " bundle");
  // The operation must wait under the resolved name, because requests, loaded bundles and errors
  // are filed under it.
  std::string remapped = RemapVariantName(name);
  LoadAssetBundle(remapped, false);
  return Append(std::static_pointer_cast<AssetBundleLoadBundleOperation>(
      std::make_shared<AssetBundleLoadOperationFull>(remapped)));
}

std::shared_ptr<AssetBundleLoadAssetOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& bundleName, const std::string& assetName, std::optional<engine::AssetType> type) {
  ResLoadHelper::CheckUseRightResLoad();
  std::string remapped = RemapVariantName(bundleName);
  LoadAssetBundle(remapped, false);
  return Append(std::static_pointer_cast<AssetBundleLoadAssetOperation>(
      std::make_shared<AssetBundleLoadAssetOperationFull>(remapped, assetName, type)));
}

std::shared_ptr<AssetBundleLoadOperation> AssetBundleManager::LoadLevelAsync(const std::string& bundleName,
                                                                            const std::string& levelName,
                                                                            bool additive) {
  CLog::Log("Loading " + levelName + " from " + bundleName + " bundle");
  ResLoadHelper::CheckUseRightResLoad();
  std::string remapped = RemapVariantName(bundleName);
  LoadAssetBundle(remapped, false);
  return Append(std::static_pointer_cast<AssetBundleLoadOperation>(
      std::make_shared<AssetBundleLoadLevelOperation>(remapped, levelName, additive)));
}

// Returns the bundle only when it and its listed dependencies are loaded. Null with `error`
// untouched means a read is still under way, so callers should pass in an empty string; null with
// a text means waiting will not help. A recorded error wins even over a loaded bundle.
LoadedAssetBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& name, std::string& error,
                                                            bool& dependencyMissing) {
  auto& s = S();
  dependencyMissing = false;
  if (auto e = s.errors.find(name); e != s.errors.end()) {
    error = e->second;
    return nullptr;
  }
  auto it = s.loaded.find(name);
  if (it == s.loaded.end()) {
    if (!s.requests.count(name)) error = name + " is not loaded.";
    return nullptr;
  }
  if (auto deps = s.dependencies.find(name); deps != s.dependencies.end()) {
    for (const auto& d : deps->second) {
      if (s.loaded.count(d)) continue;
      dependencyMissing = true;
      // A failed dependency, or one nothing is reading, never arrives.
      if (auto e = s.errors.find(d); e != s.errors.end())
        error = e->second;
      else if (!s.requests.count(d))
        error = d + " is not loaded.";
      // The first missing dependency decides the answer; a failure further down the list shows
      // only once the earlier ones are loaded.
      return nullptr;
    }
  }
  return it->second.get();
}

// An exact match wins. Otherwise the file name, with or without its extension, is compared
// ignoring case: "Hero" finds "assets/ui/hero.prefab" through its stem "hero".
std::string AssetBundleManager::ResolveAssetName(const engine::AssetBundle& bundle, const std::string& name) {
  if (bundle.Contains(name)) return name;
  auto lower = [](std::string_view v) {
    std::string out(v);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII names can be.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  const std::string wanted = lower(name);
  std::string found;
  for (const auto& assetName : bundle.GetAllAssetNames()) {
    std::string_view file = assetName;
    if (auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    std::string_view stem = file.substr(0, file.find('.'));
    if (lower(file) != wanted && lower(stem) != wanted) continue;
    // A second match makes the short name ambiguous, so the name is returned as given rather than
    // picking one.
    if (!found.empty()) return name;
    found = assetName;
  }
  return found.empty() ? name : found;
}

LoadedAssetBundle* AssetBundleManager::FindLoaded(const std::string& name) {
  auto& s = S();
  auto it = s.loaded.find(name);
  return it == s.loaded.end() ? nullptr : it->second.get();
}

bool AssetBundleManager::IsLoading(const std::string& name) { return S().requests.count(name) > 0; }

// May be negative: -1 means the first reference was released before the bundle arrived.
int AssetBundleManager::PendingCount(const std::string& name) {
  auto it = S().pending.find(name);
  return it == S().pending.end() ? 0 : it->second;
}

size_t AssetBundleManager::LoadedCount() { return S().loaded.size(); }

// Releases one load: the bundle and its listed dependencies each go down by one. The name is not
// resolved to a variant here, so pass the one the load resolved to.
void AssetBundleManager::UnloadAssetBundle(const std::string& name) {
  UnloadAssetBundleInternal(name);
  auto& s = S();
  auto deps = s.dependencies.find(name);
  if (deps == s.dependencies.end()) return;
  for (const auto& d : deps->second) UnloadAssetBundleInternal(d);
}

namespace {

// The manifest's bundles with a variant, read once per manifest: every bundle load asks, and a
// manifest does not change. Matched by owner, so a new manifest at a freed one's address is read again.
const std::vector<std::string>& BundlesWithVariant(const std::shared_ptr<engine::AssetBundleManifest>& manifest) {
  static std::weak_ptr<engine::AssetBundleManifest> readFrom;
  static std::vector<std::string> names;
  // If neither owner comes before the other, both pointers share one manifest. The weak pointer
  // starts empty, so the first call with a manifest always reads the names.
  if (readFrom.owner_before(manifest) || manifest.owner_before(readFrom)) {
    names = manifest->GetAllAssetBundlesWithVariant();
    readFrom = manifest;
  }
  return names;
}

}  // namespace

// Picks, among bundles with the same base name, the one whose variant comes earliest in
// ActiveVariants. With hd before sd active and both "ui.sd" and "ui.hd" in the manifest, even a
// request for "ui.sd" gives "ui.hd".
std::string AssetBundleManager::RemapVariantName(const std::string& name) {
  if (!AssetBundleManifestObject) return name;
  const std::vector<std::string>& withVariant = BundlesWithVariant(AssetBundleManifestObject);
  if (withVariant.empty()) return name;
  const std::string base = BaseOf(name);
  const std::string* best = nullptr;
  size_t bestRank = SIZE_MAX;
  for (const auto& candidate : withVariant) {
    if (BaseOf(candidate) != base) continue;
    auto at = std::find(ActiveVariants.begin(), ActiveVariants.end(), VariantOf(candidate));
    // An inactive variant ranks just behind the last active one, so it is chosen only when no
    // active variant fits. On equal ranks the first in manifest order stays.
    size_t rank = at == ActiveVariants.end() ? ActiveVariants.size() : size_t(at - ActiveVariants.begin());
    if (!best || rank < bestRank) {
      best = &candidate;
      bestRank = rank;
    }
  }
  if (!best) return name;
  if (bestRank == ActiveVariants.size())
    engine::Log::Warning("Ambigious asset bundle variant chosen because there was no matching active variant: " +
                         *best);
  return *best;
}

std::shared_ptr<BundleLoadRequest> AssetBundleManager::GetLoadingRequest(const std::string& name) {
  auto it = S().requests.find(name);
  return it == S().requests.end() ? nullptr : it->second;
}

void AssetBundleManager::Update() {
  // A host destroyed at shutdown lives to the end of its frame; only the current one drives.
  if (this != Host()) return;
  auto& s = S();
  // Names are collected first because erasing from the map inside the loop would invalidate its
  // iterator.
  std::vector<std::string> finished;
  for (auto& [name, request] : s.requests) {
    if (!request->IsDone()) continue;
    if (!request->m_assetBundle) {
      s.errors.emplace(name, name + " is not a valid asset bundle.");
    } else if (!s.loaded.count(name)) {
      auto b = std::make_unique<LoadedAssetBundle>(request->m_assetBundle, name,
                                                   static_cast<float>(engine::Time::RealtimeSinceStartup()));
      // References taken and released while it was read are carried over, once.
      if (auto p = s.pending.find(name); p != s.pending.end()) {
        // If two more loads and one release came in during the read, 1 is pending, and the bundle
        // starts with 1 + 1 = 2 references.
        b->m_ReferencedCount += p->second;
        s.pending.erase(p);
      }
      // The raw pointer stays valid after the move, since only ownership passes to the map and the
      // object itself stays put.
      LoadedAssetBundle* raw = b.get();
      s.loaded.emplace(name, std::move(b));
      if (raw->m_ReferencedCount <= 0) {
        // Every holder let go before it arrived: it waits for its unload like any other.
        raw->m_ReferencedCount = 0;
        raw->m_retrieveStartTime = static_cast<float>(AssetUnloadinterval);
        s.candidates.push_back(raw);
      }
    }
    finished.push_back(name);
  }
  for (const auto& name : finished) {
    s.requests.erase(name);
    // A failed bundle's pending references have nothing left to count.
    if (s.errors.count(name)) s.pending.erase(name);
  }
  // Running after the arrivals lets operations see bundles that came in this frame. An index is
  // used because an operation may append another while it runs, which could invalidate an
  // iterator; after an erase, the same index already names the next one.
  for (size_t i = 0; i < s.operations.size();) {
    auto op = s.operations[i];
    if (op->Update())
      ++i;
    else
      s.operations.erase(s.operations.begin() + static_cast<std::ptrdiff_t>(i));
  }
  UnloadExpiredBundles();
}

void AssetBundleManager::UnloadExpiredBundles() {
  auto& s = S();
  auto* self = Host();
  std::vector<LoadedAssetBundle*> local;
  // The host's own list is reused from frame to frame to save allocations; without a host a local
  // one serves.
  auto& due = self ? self->due_ : local;
  due.clear();
  const float dt = engine::Time::DeltaTime();
  for (size_t i = s.candidates.size(); i-- > 0;) {
    auto* b = s.candidates[i];
    b->m_retrieveStartTime -= dt;
    // Expired bundles are only gathered here and removed in the next loop, so the candidate list
    // does not change while it is walked.
    if (b->m_retrieveStartTime <= 0) due.push_back(b);
  }
  for (auto* b : due) {
    // The name is copied because erasing the entry from `loaded` destroys the bundle that holds
    // it.
    std::string name = b->m_assetBundleName;
    s.candidates.erase(std::remove(s.candidates.begin(), s.candidates.end(), b), s.candidates.end());
    if (b->m_AssetBundle) b->m_AssetBundle->Unload(true);
    s.loaded.erase(name);
    Detail(name + " has been unloaded successfully");
  }
  due.clear();
}

void AssetBundleManager::Shutdown() {
  auto& s = S();
  for (auto& [name, b] : s.loaded)
    if (b->m_AssetBundle) b->m_AssetBundle->Unload(true);
  s.pending.clear();
  // The raw pointers go before the bundles they point to.
  s.candidates.clear();
  s.loaded.clear();
  s.requests.clear();
  s.errors.clear();
  s.refusedWithoutManifest.clear();
  s.operations.clear();
  s.dependencies.clear();
  CloseAutoUnLoadAssetBundle = false;
  // This also unloads bundles the engine still lists but the table above did not hold.
  for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) b->Unload(true);
  if (auto* go = s.host.Get()) engine::Object::Destroy(go);
  // The host is forgotten at once, so Initialize can make a new one in the same frame while the
  // old one, no longer current, does nothing in Update.
  s.host = {};
}

DebugReport AssetBundleManager::GetDebugReport() {
  auto& s = S();
  DebugReport report;
  report.FrameCount = static_cast<int32_t>(engine::Time::FrameCount());
  report.BundleCount = static_cast<int32_t>(s.loaded.size());
  for (auto& [name, b] : s.loaded) {
    DebugProviderInfo info;
    info.BundleName = name;
    std::string t;
    logtext::Append(t, b->m_SpawnTime);
    info.SpawnTime = t;
    info.RefCount = b->m_ReferencedCount;
    auto deps = s.dependencies.find(name);
    if (deps != s.dependencies.end()) {
      info.DependCount = static_cast<int32_t>(deps->second.size());
      for (const auto& d : deps->second) {
        DependBundle db;
        db.BundleName = d;
        std::string error;
        bool missing = false;
        // A dependency is also reported with status 5 when it is loaded itself but one from its
        // own table is missing, because the lookup checks those too.
        if (auto* dep = GetLoadedAssetBundle(d, error, missing))
          db.RefCount = dep->m_ReferencedCount;
        else
          db.Status = 5;
        info.DependBundleInfos.push_back(db);
      }
    }
    report.ProviderInfos.push_back(std::move(info));
  }
  return report;
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& url) {
  // The platform name is appended directly, so the URL has to end with a slash.
  BaseDownloadingURL = url + AppSetting::PlatformName() + "/";
}

void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& path) {
  BaseDownloadingURL = "file://" + engine::Application::StreamingAssetsPath() + path;
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
  std::optional<std::string> text;
  if (S().builtinText) text = S().builtinText("AssetBundleServerURL");
  std::string url = text.value_or("");
  auto first = url.find_first_not_of(" \t\r\n");
  auto last = url.find_last_not_of(" \t\r\n");
  // Trims white space at both ends: for " ab " the first index is 1 and the last 2, so two
  // characters are kept. Text of nothing but white space becomes empty, and the download URL then
  // stays as it was.
  url = first == std::string::npos ? std::string() : url.substr(first, last - first + 1);
  if (url.empty()) {
    engine::Log::Error("Development Server URL could not be found.");
    return;
  }
  SetSourceAssetBundleURL(url);
}

}  // namespace GameFrame
