/*
 * Implements the public side of packages: load handles, the package object that forwards to a
 * shared PackageState, and the registry of packages by name. A load creates a handle, ties it
 * weakly to the state and lets the state open the bundles; the handle's task then finishes with a
 * result or an error. Handles hold bundles through reference counts in the state's slots.
 * Releasing a handle only lowers those counts, and UnloadUnusedAssets later closes what nobody
 * holds.
 */
#include "engine/assets/ResourcePackage.h"

#include <algorithm>

#include "engine/assets/PackageState.h"
#include "engine/core/Log.h"

namespace engine {

using package_detail::R;

// The first result wins, so a late success cannot overwrite a failure from a destroyed package.
// Status and error are set before Complete so that callbacks can read them.
void PackageOperation::Finish(bool ok, std::string error) {
  if (IsDone()) return;
  status_ = ok ? EOperationStatus::Succeed : EOperationStatus::Failed;
  error_ = std::move(error);
  Complete();
}

// --- handles ----------------------------------------------------------------

HandleBase::HandleBase() : task_(std::make_shared<PackageOperation>()) {}

// Repeated calls lower the counts only once. Slots are looked up by name because one may be gone
// by now, and an expired owner leaves nothing to count down.
void HandleBase::Release() {
  if (released_) return;
  released_ = true;
  if (auto s = owner_.lock())
    for (const auto& n : held_)
      if (auto it = s->slots.find(n); it != s->slots.end()) --it->second.refs;
  held_.clear();
}

std::shared_ptr<AssetHandle> AssetHandle::Failed(std::string error) {
  auto h = std::shared_ptr<AssetHandle>(new AssetHandle());
  h->task_->Finish(false, std::move(error));
  return h;
}

std::shared_ptr<Asset> AssetHandle::mainObject() const {
  // Release leaves asset_ in place, so this test is what keeps a released handle from giving it
  // out.
  if (released_) {
    Log::Warning("AssetHandle: the handle has been released");
    return nullptr;
  }
  // Testing asset_ first matters for failed handles: they have no owner, and would otherwise warn
  // about a destroyed package.
  if (asset_ && owner_.expired()) {
    Log::Warning("AssetHandle: its package has been destroyed");
    return nullptr;
  }
  return asset_;
}

void AssetHandle::Completed(std::function<void(AssetHandle&)> callback) {
  if (!callback) return;
  // The callback holds a plain this, so the handle must still exist when its task completes.
  task_->OnCompleted([this, callback](AsyncOperation&) { callback(*this); });
}

// Gives null when the asset is missing or is no ObjectTemplate, as the cast turns both into null.
GameObject* AssetHandle::InstantiateSync(Transform* parent) const {
  auto t = std::dynamic_pointer_cast<ObjectTemplate>(AssetObject());
  return t ? t->Instantiate(parent) : nullptr;
}

std::shared_ptr<AllAssetsHandle> AllAssetsHandle::Failed(std::string error) {
  auto h = std::shared_ptr<AllAssetsHandle>(new AllAssetsHandle());
  h->task_->Finish(false, std::move(error));
  return h;
}

void AllAssetsHandle::Completed(std::function<void(AllAssetsHandle&)> callback) {
  if (!callback) return;
  task_->OnCompleted([this, callback](AsyncOperation&) { callback(*this); });
}

std::shared_ptr<SceneHandle> SceneHandle::Failed(std::string error) {
  auto h = std::shared_ptr<SceneHandle>(new SceneHandle());
  h->task_->Finish(false, std::move(error));
  return h;
}

void SceneHandle::Completed(std::function<void(SceneHandle&)> callback) {
  if (!callback) return;
  task_->OnCompleted([this, callback](AsyncOperation&) { callback(*this); });
}

// --- the package --------------------------------------------------------------

ResourcePackage::ResourcePackage(std::string name) : state_(std::make_shared<PackageState>()) {
  state_->name = std::move(name);
  // Registered weakly, so the list never keeps a package alive; OnFrameBegin drops the entry once
  // the state has expired.
  R().states.push_back(state_);
}

// Torn down explicitly, because a load in progress may hold the state beyond the package's own
// life.
ResourcePackage::~ResourcePackage() { state_->DestroyAll(); }

const std::string& ResourcePackage::PackageName() const { return state_->name; }
bool ResourcePackage::IsInitialized() const { return state_->initialized; }

std::shared_ptr<PackageOperation> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
  auto op = std::make_shared<PackageOperation>();
  if (state_->initialized || state_->mode != PackageState::Mode::None) {
    // The failure arrives on a later frame, which leaves the caller time to attach a callback to
    // the returned operation.
    state_->Later([op] { op->Finish(false, "the package is initialised already"); });
    return op;
  }
  state_->Initialize(parameters, op);
  return op;
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetAsync(std::string_view location, std::optional<AssetType> type) {
  return state_->LoadAsset(location, type, false);
}

std::shared_ptr<AssetHandle> ResourcePackage::LoadAssetSync(std::string_view location, std::optional<AssetType> type) {
  return state_->LoadAsset(location, type, true);
}

std::shared_ptr<AllAssetsHandle> ResourcePackage::LoadAllAssetsAsync(std::string_view location) {
  auto h = std::shared_ptr<AllAssetsHandle>(new AllAssetsHandle());
  h->owner_ = state_;
  // The entry is ignored, so any location in a bundle loads everything in that bundle. Capturing h
  // keeps the handle alive until then.
  state_->Resolve(h, location, false, [h](AssetBundle& b, const std::string&) {
    h->assets_ = b.LoadAllAssets();
    h->task_->Finish(true);
  });
  return h;
}

std::shared_ptr<SceneHandle> ResourcePackage::LoadSceneAsync(std::string_view location, LoadSceneMode mode,
                                                             bool suspendLoad, int priority) {
  auto h = std::shared_ptr<SceneHandle>(new SceneHandle());
  h->owner_ = state_;
  h->mode_ = mode;
  // The location is copied into a string, because the caller's view may be gone when the bundle is
  // ready.
  state_->Resolve(h, location, false,
                  [h, mode, suspendLoad, priority, where = std::string(location)](AssetBundle& b, const std::string& entry) {
                    // An empty entry stands for the whole bundle and so cannot name a scene.
                    if (entry.empty() || b.TypeOf(entry) != AssetType::Scene)
                      return h->task_->Finish(false, "no scene at the location " + where);
                    h->sceneName_ = entry;
                    auto op = SceneManager::LoadSceneAsync(entry, mode);
                    if (!op) return h->task_->Finish(false, "the scene " + entry + " does not load");
                    op->SetPriority(priority);
                    op->SetAllowSceneActivation(!suspendLoad);
                    // The handle finishes with the scene operation, not when the bundle opens.
                    op->OnCompleted([h](AsyncOperation&) { h->task_->Finish(true); });
                  });
  return h;
}

// Returns the bundle's file name, not its name in the build, and an empty string when no build is
// active or the location is unknown.
std::string ResourcePackage::GetBundleName(std::string_view location) const {
  if (!state_->active) return {};
  const PackageBundle* b = state_->active->BundleOfLocation(location);
  return b ? b->file : std::string();
}

// With two handles on a bundle, releasing one leaves refs at 1 and the bundle stays; after the
// second it is 0 and this call closes it. Dependencies are counted too, so a shared one stays
// while any handle holds it.
void ResourcePackage::UnloadUnusedAssets() {
  for (auto it = state_->slots.begin(); it != state_->slots.end();) {
    if (it->second.refs <= 0) {
      if (it->second.bundle) it->second.bundle->Unload(true);
      it = state_->slots.erase(it);
    } else {
      ++it;
    }
  }
}

// Both names must match the shipped build, not the active one: a bundle that kept its name but got
// a new file is not counted as shipped.
bool ResourcePackage::IsInPackageBuild(const std::string& fileName, const std::string& bundleName) const {
  if (!state_->shipped) return false;
  const PackageBundle* b = state_->shipped->FindBundle(bundleName);
  return b && b->file == fileName;
}

size_t ResourcePackage::ShippedBundleCount() const { return state_->shipped ? state_->shipped->bundles.size() : 0; }
// The pointer leads into the state's optional, so do not keep it across a change of the active
// build.
const PackageManifest* ResourcePackage::ActiveManifest() const {
  return state_->active ? &*state_->active : nullptr;
}
// Also affects transfers already running, since Pump reads the value on each pass.
void ResourcePackage::SetDownloadTimeout(double seconds) { state_->timeout = seconds; }
size_t ResourcePackage::LoadedBundleCount() const {
  return static_cast<size_t>(
      std::count_if(state_->slots.begin(), state_->slots.end(), [](const auto& s) { return s.second.bundle != nullptr; }));
}

// --- the platform ---------------------------------------------------------------

void ResourcePackages::Initialize() {
  if (R().initialized) return;
  R().initialized = true;
  InstallBundleSceneSource();
}

bool ResourcePackages::IsInitialized() { return R().initialized; }
void ResourcePackages::SetOperationSystemMaxTimeSlice(int64_t) {}

// The registry owns the package, and asking again for the same name returns the existing one. The
// pointer is valid until DestroyPackage or Destroy.
ResourcePackage* ResourcePackages::CreatePackage(const std::string& name) {
  auto& slot = R().packages[name];
  if (!slot) slot = std::make_unique<ResourcePackage>(name);
  return slot.get();
}

ResourcePackage* ResourcePackages::TryGetPackage(const std::string& name) {
  auto it = R().packages.find(name);
  return it == R().packages.end() ? nullptr : it->second.get();
}

void ResourcePackages::SetDefaultPackage(ResourcePackage* package) { R().defaultPackage = package; }
ResourcePackage* ResourcePackages::DefaultPackage() { return R().defaultPackage; }

// Finds the slot by the bundle's address, then walks the load order of its entry in the active
// manifest. If A needs B and B needs C, asking for A gives C, B, leaving out those not open. The
// result is empty when no live package with an active build holds the bundle.
std::vector<std::shared_ptr<AssetBundle>> ResourcePackages::LoadedDependenciesOf(const AssetBundle& bundle) {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (auto& w : R().states) {
    auto s = w.lock();
    if (!s || !s->active) continue;
    for (const auto& [name, slot] : s->slots) {
      if (slot.bundle.get() != &bundle) continue;
      const PackageBundle* info = s->active->FindBundle(name);
      if (!info) return out;
      for (const PackageBundle* d : s->active->LoadOrder(*info)) {
        if (d == info) continue;
        if (auto it = s->slots.find(d->name); it != s->slots.end() && it->second.bundle) out.push_back(it->second.bundle);
      }
      return out;
    }
  }
  return out;
}

void ResourcePackages::DestroyPackage(const std::string& name) {
  auto it = R().packages.find(name);
  if (it == R().packages.end()) return;
  if (R().defaultPackage == it->second.get()) R().defaultPackage = nullptr;
  // Moved out and erased first, so the package dies at the end of the function. Callbacks that its
  // teardown triggers then no longer find it in the registry or meet a half-done erase.
  auto doomed = std::move(it->second);
  R().packages.erase(it);
}

void ResourcePackages::Destroy() {
  R().defaultPackage = nullptr;
  // The whole map is set aside for the same reason: packages are torn down after the registry has
  // been reset. The clear makes the moved-from map certainly empty.
  auto doomed = std::move(R().packages);
  R().packages.clear();
  R().initialized = false;
}

}  // namespace engine
