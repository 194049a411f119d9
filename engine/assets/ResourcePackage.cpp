#include "engine/assets/ResourcePackage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

namespace engine {

namespace fs = std::filesystem;

void PackageOperation::Finish(bool ok, std::string error) {
  if (IsDone()) return;
  status_ = ok ? EOperationStatus::Succeed : EOperationStatus::Failed;
  error_ = std::move(error);
  Complete();
}

namespace {

std::optional<std::string> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Writes through "<path>.tmp" and renames over the old file, so a crash leaves one or the other whole.
bool WriteReplacing(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  const fs::path tmp = p.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return false;
  }
  fs::rename(tmp, p, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

void RemoveQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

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

Registry& R() {
  static Registry r;
  return r;
}

class PackageSystem : public EngineSystem {
 public:
  int Order() const override { return -40; }  // after the web requests moved on
  void OnFrameBegin() override;
};

}  // namespace

struct PackageState : std::enable_shared_from_this<PackageState> {
  enum class Mode { None, Simulate, Offline, Host, Web };

  std::string name;
  Mode mode = Mode::None;
  std::shared_ptr<IDecryptionServices> decryption;
  std::shared_ptr<IBuildinQueryServices> buildinQuery;
  std::shared_ptr<IDeliveryQueryServices> delivery;
  std::shared_ptr<IRemoteServices> remote;
  fs::path buildinDir;  // where the shipped (or simulated) build's files are
  std::optional<PackageManifest> shipped, active;
  std::string activeHash;  // SHA-256 of the active manifest's file
  bool initialized = false;
  bool destroyed = false;
  double timeout = 60;
  std::map<std::string, BundleSlot> slots;
  std::map<std::string, std::vector<std::function<void(const std::string&, const fs::path&)>>> downloads;
  std::vector<std::shared_ptr<Transfer>> transfers;
  std::vector<std::pair<int64_t, std::function<void()>>> jobs;
  std::vector<std::weak_ptr<PackageOperation>> pending;  // failed when the package goes

  fs::path CacheDir() const { return fs::path(Application::PersistentDataPath()) / "Packages" / name; }
  fs::path CacheBundles() const { return CacheDir() / "bundles"; }
  fs::path CacheManifest() const { return CacheDir() / "manifest"; }
  fs::path WebTemp() const { return fs::path(Application::TemporaryCachePath()) / "Packages" / name; }

  // On a later frame, on the main thread.
  void Later(std::function<void()> work) {
    if (Engine* e = Engine::Current()) e->GetOrAddSystem<PackageSystem>();
    jobs.emplace_back(Time::FrameCount(), std::move(work));
  }

  void Pump() {
    if (destroyed) return;
    const double now = Time::RealtimeSinceStartup();
    for (auto t : std::vector<std::shared_ptr<Transfer>>(transfers)) {
      const uint64_t bytes = t->request->DownloadedBytes();
      if (bytes != t->lastBytes) {
        t->lastBytes = bytes;
        t->lastProgress = now;
      } else if (now - t->lastProgress > timeout) {
        t->timedOut = true;
        t->request->Abort();
      }
    }
    const int64_t frame = Time::FrameCount();
    std::vector<std::function<void()>> due;
    std::vector<std::pair<int64_t, std::function<void()>>> later;
    for (auto& j : jobs) {
      if (j.first < frame) due.push_back(std::move(j.second));
      else later.push_back(std::move(j));
    }
    jobs = std::move(later);
    for (auto& work : due) {
      if (destroyed) return;
      work();
    }
  }

  // A request whose answer goes to `file` (when given) or memory; done(error, request) on the main thread.
  void Fetch(const std::string& url, const std::optional<fs::path>& file,
             std::function<void(const std::string& error, WebRequest& request)> done) {
    // Content comes over https (the engine checks certificates); plain http only from this machine.
    if (!WebRequest::IsSecureOrLoopback(url)) {
      auto refused = WebRequest::Get(url);
      Later([done, refused, url] { done("refused the URL " + url + ": content comes over https", *refused); });
      return;
    }
    if (Engine* e = Engine::Current()) e->GetOrAddSystem<PackageSystem>();
    auto t = std::make_shared<Transfer>();
    t->request = WebRequest::Get(url);
    if (file) t->request->SetDownloadFile(file->string());
    t->lastProgress = Time::RealtimeSinceStartup();
    transfers.push_back(t);
    std::weak_ptr<PackageState> self = weak_from_this();
    auto op = t->request->Send();
    op->OnCompleted([self, t, done, url](AsyncOperation&) {
      auto s = self.lock();
      if (!s || s->destroyed) return;
      std::erase(s->transfers, t);
      std::string error;
      if (t->timedOut)
        error = "no data for " + std::to_string(static_cast<int>(s->timeout)) + " s from " + url;
      else if (t->request->Result() != WebRequestResult::Success)
        error = t->request->Error().empty() ? "the request failed" : t->request->Error();
      done(error, *t->request);
    });
  }

  // --- builds -------------------------------------------------------------

  struct Build {
    PackageManifest manifest;
    std::string hash;
    std::string versionText, manifestText;
  };

  // A build folder's version file and the manifest it names, checked against each other.
  std::optional<Build> ReadBuild(const fs::path& dir, std::string& error) const {
    auto versionText = ReadAll(dir / PackageVersion::FileName(name));
    if (!versionText) {
      error = "no version file in " + dir.string();
      return std::nullopt;
    }
    auto version = PackageVersion::Parse(*versionText, &error);
    if (!version) return std::nullopt;
    auto manifestText = ReadAll(dir / version->manifest);
    if (!manifestText) {
      error = "no manifest " + version->manifest + " in " + dir.string();
      return std::nullopt;
    }
    return Accept(*version, *versionText, *manifestText, error);
  }

  static std::optional<Build> Accept(const PackageVersion& version, const std::string& versionText,
                                     const std::string& manifestText, std::string& error) {
    Build b;
    b.hash = Sha256Hex(manifestText);
    if (b.hash != version.sha256) {
      error = "the manifest " + version.manifest + " does not match the hash of its version file";
      return std::nullopt;
    }
    auto m = PackageManifest::Parse(manifestText, &error);
    if (!m) return std::nullopt;
    b.manifest = std::move(*m);
    b.versionText = versionText;
    b.manifestText = manifestText;
    return b;
  }

  void Activate(Build b) {
    active = std::move(b.manifest);
    activeHash = std::move(b.hash);
  }

  std::string RemoteUrl(const std::string& file, bool fallback) const {
    if (!remote) return {};
    return fallback ? remote->GetRemoteFallbackURL(file) : remote->GetRemoteMainURL(file);
  }

  // The remote build's version file, then its manifest; the active build
  // changes only when both arrive and agree, and a host keeps them.
  void FetchRemoteBuild(std::function<void(const std::string& warning)> done) {
    const std::string versionFile = PackageVersion::FileName(name);
    Fetch(RemoteUrl(versionFile, false), std::nullopt,
          [this, done, self = shared_from_this()](const std::string& error, WebRequest& request) {
            if (!error.empty()) return done("remote version file: " + error);
            std::string why;
            auto version = PackageVersion::Parse(request.Text(), &why);
            if (!version) return done("remote version file: " + why);
            if (active && version->sha256 == activeHash) return done({});
            const std::string versionText = request.Text();
            Fetch(RemoteUrl(version->manifest, false), std::nullopt,
                  [this, done, version = *version, versionText](const std::string& error, WebRequest& request) {
                    if (!error.empty()) return done("remote manifest: " + error);
                    std::string why;
                    auto build = Accept(version, versionText, request.Text(), why);
                    if (!build) return done("remote manifest refused: " + why);
                    if (mode == Mode::Host) {
                      // The manifest before the version file that names it: a crash between keeps the old pair.
                      const bool kept = WriteReplacing(CacheManifest() / version.manifest, build->manifestText) &&
                                        WriteReplacing(CacheManifest() / PackageVersion::FileName(name), versionText);
                      if (!kept) Log::Warning("Package " + name + ": the accepted manifest could not be cached");
                    }
                    Activate(std::move(*build));
                    done({});
                  });
          });
  }

  void Initialize(const InitializeParameters& parameters, std::shared_ptr<PackageOperation> op) {
    std::string error;
    auto finish = [this, op](std::string why) {
      initialized = active.has_value();
      if (!initialized && why.empty()) why = "no build of package " + name + " is available";
      Later([op, ok = initialized, why] { op->Finish(ok, ok ? std::string() : why); });
    };
    if (auto* p = std::get_if<EditorSimulateModeParameters>(&parameters)) {
      mode = Mode::Simulate;
      buildinDir = p->simulateRoot;
      if (auto b = ReadBuild(buildinDir, error)) Activate(std::move(*b));
      return finish(error);
    }
    if (auto* p = std::get_if<OfflinePlayModeParameters>(&parameters)) {
      mode = Mode::Offline;
      decryption = p->decryptionServices;
      buildinDir = fs::path(p->buildinRootDirectory) / name;
      if (auto b = ReadBuild(buildinDir, error)) {
        shipped = b->manifest;
        Activate(std::move(*b));
      }
      return finish(error);
    }
    if (auto* p = std::get_if<HostPlayModeParameters>(&parameters)) {
      mode = Mode::Host;
      decryption = p->decryptionServices;
      buildinQuery = p->buildinQueryServices;
      delivery = p->deliveryQueryServices;
      remote = p->remoteServices;
      buildinDir = fs::path(p->buildinRootDirectory) / name;
    } else if (auto* w = std::get_if<WebPlayModeParameters>(&parameters)) {
      mode = Mode::Web;
      decryption = w->decryptionServices;
      buildinQuery = w->buildinQueryServices;
      remote = w->remoteServices;
      buildinDir = fs::path(w->buildinRootDirectory) / name;
    }
    if (auto b = ReadBuild(buildinDir, error)) {
      shipped = b->manifest;
      Activate(std::move(*b));
    }
    if (mode == Mode::Host) {
      std::string cacheError;
      if (auto b = ReadBuild(CacheManifest(), cacheError)) Activate(std::move(*b));
    }
    FetchRemoteBuild([this, finish, error](const std::string& warning) {
      if (!warning.empty()) Log::Warning("Package " + name + ": " + warning + "; keeping the build in use");
      finish(warning.empty() ? error : warning);
    });
  }

  // --- bundles ------------------------------------------------------------

  std::string Open(const PackageBundle& info, const fs::path& path) {
    const DecryptFileInfo file{info.name, path.string()};
    std::shared_ptr<AssetBundle> bundle;
    if (info.layout != BundleLayout::Plain && !decryption)
      return "bundle " + info.name + " is encrypted and the package has no decryption services";
    switch (info.layout) {
      case BundleLayout::Plain: bundle = AssetBundle::LoadFromFile(file.fileLoadPath); break;
      case BundleLayout::Offset:
        bundle = AssetBundle::LoadFromFile(file.fileLoadPath, decryption->LoadFromFileOffset(file));
        break;
      case BundleLayout::Memory:
        if (auto bytes = decryption->LoadFromMemory(file)) bundle = AssetBundle::LoadFromMemory(std::move(*bytes), info.name);
        break;
      case BundleLayout::Stream:
        if (auto stream = decryption->LoadFromStream(file))
          bundle = AssetBundle::LoadFromStream(*stream, decryption->GetManagedReadBufferSize(), info.name);
        break;
    }
    if (!bundle) return "bundle " + info.name + " does not open from " + path.filename().string();
    slots[info.name].bundle = std::move(bundle);
    return {};
  }

  bool IsShipped(const PackageBundle& info) const {
    // A bundle tagged only "out" is always fetched, even when a copy ships.
    if (info.tags.size() == 1 && info.tags[0] == "out") return false;
    return buildinQuery && buildinQuery->QueryStreamingAssets(name, info.file, info.name);
  }

  bool IsCached(const PackageBundle& info) const {
    std::error_code ec;
    const fs::path p = CacheBundles() / info.file;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) == info.size && !ec;
  }

  // Puts the bundle's file on this device (the cache, or a temporary file in
  // web play) and calls done(error, path) once it has passed its checks.
  void Download(const PackageBundle& info, std::function<void(const std::string&, const fs::path&)> done) {
    auto& waiters = downloads[info.file];
    waiters.push_back(std::move(done));
    if (waiters.size() > 1) return;
    const fs::path dir = mode == Mode::Host ? CacheBundles() : WebTemp();
    const fs::path tmp = dir / (info.file + ".tmp");
    const fs::path target = mode == Mode::Host ? dir / info.file : tmp;
    // The file name comes from a manifest: it must stay a file directly inside the folder.
    if (!IsPlainFileName(info.file) || target.parent_path() != dir) {
      Later([this, file = info.file] { EndDownload(file, "bundle file " + file + " would leave the cache", {}); });
      return;
    }
    Fetch(RemoteUrl(info.file, false), tmp,
          [this, info, tmp, target, self = shared_from_this()](const std::string& error, WebRequest&) {
            std::string why = error;
            std::error_code ec;
            if (why.empty()) {
              const uint64_t size = fs::file_size(tmp, ec);
              if (ec || size != info.size)
                why = info.file + " has " + std::to_string(ec ? 0 : size) + " bytes, the manifest says " +
                      std::to_string(info.size);
              else if (Sha256OfFile(tmp.string()) != info.sha256)
                why = info.file + " does not match its SHA-256";
            } else {
              why = "download of " + info.file + " failed: " + why;
            }
            if (why.empty() && target != tmp) {
              fs::rename(tmp, target, ec);
              if (ec) why = "cannot move " + info.file + " into the cache: " + ec.message();
            }
            if (!why.empty()) {
              RemoveQuietly(tmp);
              RemoveQuietly(tmp.string() + ".download");
            }
            EndDownload(info.file, why, target);
          });
  }

  void EndDownload(const std::string& file, const std::string& error, const fs::path& path) {
    auto waiters = std::move(downloads[file]);
    downloads.erase(file);
    if (!error.empty()) Log::Warning("Package " + name + ": " + error);
    for (auto& w : waiters) w(error, path);
  }

  // The bundle opened: already, from its source now, or after a download (never when `sync`).
  void Acquire(const PackageBundle& info, bool sync, Done done) {
    if (slots[info.name].bundle) return done({});
    auto open = [this, info, done](const fs::path& p) { done(Open(info, p)); };
    switch (mode) {
      case Mode::None: return done("package " + name + " is not initialised");
      case Mode::Simulate:
      case Mode::Offline: return open(buildinDir / info.file);
      case Mode::Host:
        if (delivery && delivery->QueryDeliveryFiles(name, info.file)) {
          const DeliveryFileInfo d = delivery->GetDeliveryFileInfo(name, info.file);
          return open(d.path);
        }
        if (IsCached(info)) return open(CacheBundles() / info.file);
        if (IsShipped(info)) return open(buildinDir / info.file);
        break;
      case Mode::Web:
        if (IsShipped(info)) return open(buildinDir / info.file);
        break;
    }
    if (sync) return done("bundle " + info.name + " is not on this device; a synchronous load does not download");
    Download(info, [this, info, done](const std::string& error, const fs::path& path) {
      if (!error.empty()) return done(error);
      if (slots[info.name].bundle) return done({});
      std::string why = Open(info, path);
      if (mode == Mode::Web) RemoveQuietly(path);  // web play keeps nothing on disk
      done(why);
    });
  }

  // Opens the bundle and its dependencies in order, holding each for the handle.
  void AcquireAll(std::shared_ptr<HandleBase> h, std::vector<const PackageBundle*> order, size_t i, bool sync,
                  Done done) {
    if (i == order.size()) return done({});
    const PackageBundle& info = *order[i];
    Acquire(info, sync, [this, h, order, i, sync, done, bundleName = info.name](const std::string& error) {
      if (!error.empty()) return done(error);
      ++slots[bundleName].refs;
      h->held_.push_back(bundleName);
      AcquireAll(h, order, i + 1, sync, done);
    });
  }

  // Finds the location's bundle and opens what it needs, then calls then(bundle, entry).
  void Resolve(std::shared_ptr<HandleBase> h, std::string_view location, bool sync,
               std::function<void(AssetBundle&, const std::string&)> then) {
    pending.push_back(h->task_);
    auto fail = [this, h, sync](const std::string& error) {
      for (const auto& n : h->held_) --slots[n].refs;
      h->held_.clear();
      if (sync) h->task_->Finish(false, error);
      else Later([h, error] { h->task_->Finish(false, error); });
    };
    if (!initialized || !active) return fail("package " + name + " is not initialised");
    std::string entry;
    const PackageBundle* bundle = active->BundleOfLocation(location, &entry);
    if (!bundle) return fail("no asset at the location " + std::string(location));
    AcquireAll(h, active->LoadOrder(*bundle), 0, sync,
               [this, h, fail, then, entry, bundleName = bundle->name, sync](const std::string& error) {
                 if (!error.empty()) return fail(error);
                 auto run = [this, h, then, entry, bundleName] {
                   auto& slot = slots[bundleName];
                   if (!slot.bundle) return h->task_->Finish(false, "bundle " + bundleName + " was unloaded");
                   then(*slot.bundle, entry);
                 };
                 if (sync) run();
                 else Later(run);
               });
  }

  std::shared_ptr<AssetHandle> LoadAsset(std::string_view location, std::optional<AssetType> type, bool sync) {
    auto h = std::shared_ptr<AssetHandle>(new AssetHandle());
    h->owner_ = weak_from_this();
    Resolve(h, location, sync, [h, type, where = std::string(location)](AssetBundle& b, const std::string& entry) {
      auto asset = entry.empty() ? nullptr : b.LoadAsset(entry);
      if (!asset) return h->task_->Finish(false, "no asset at the location " + where);
      if (type && asset->Type() != *type)
        return h->task_->Finish(false, "the asset at " + where + " is a " + AssetTypeName(asset->Type()));
      h->asset_ = std::move(asset);
      h->task_->Finish(true);
    });
    return h;
  }

  void DestroyAll() {
    destroyed = true;
    for (auto t : std::vector<std::shared_ptr<Transfer>>(transfers)) t->request->Abort();
    transfers.clear();
    jobs.clear();
    downloads.clear();
    for (auto& w : pending)
      if (auto op = w.lock()) op->Finish(false, "package " + name + " was destroyed");
    pending.clear();
    for (auto& [n, slot] : slots)
      if (slot.bundle) slot.bundle->Unload(true);
    slots.clear();
  }
};

namespace {

void PackageSystem::OnFrameBegin() {
  auto& states = R().states;
  std::erase_if(states, [](const std::weak_ptr<PackageState>& w) { return w.expired(); });
  std::vector<std::shared_ptr<PackageState>> live;
  for (auto& w : states)
    if (auto s = w.lock()) live.push_back(std::move(s));
  for (auto& s : live) {
    s->Pump();
    std::erase_if(s->pending, [](const std::weak_ptr<PackageOperation>& w) {
      auto op = w.lock();
      return !op || op->IsDone();
    });
  }
}

}  // namespace

// --- handles ----------------------------------------------------------------

HandleBase::HandleBase() : task_(std::make_shared<PackageOperation>()) {}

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
  if (released_) {
    Log::Warning("AssetHandle: the handle has been released");
    return nullptr;
  }
  if (asset_ && owner_.expired()) {
    Log::Warning("AssetHandle: its package has been destroyed");
    return nullptr;
  }
  return asset_;
}

void AssetHandle::Completed(std::function<void(AssetHandle&)> callback) {
  if (!callback) return;
  task_->OnCompleted([this, callback](AsyncOperation&) { callback(*this); });
}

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
  R().states.push_back(state_);
}

ResourcePackage::~ResourcePackage() { state_->DestroyAll(); }

const std::string& ResourcePackage::PackageName() const { return state_->name; }
bool ResourcePackage::IsInitialized() const { return state_->initialized; }

std::shared_ptr<PackageOperation> ResourcePackage::InitializeAsync(InitializeParameters parameters) {
  auto op = std::make_shared<PackageOperation>();
  if (state_->initialized || state_->mode != PackageState::Mode::None) {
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
  state_->Resolve(h, location, false,
                  [h, mode, suspendLoad, priority, where = std::string(location)](AssetBundle& b, const std::string& entry) {
                    if (entry.empty() || b.TypeOf(entry) != AssetType::Scene)
                      return h->task_->Finish(false, "no scene at the location " + where);
                    h->sceneName_ = entry;
                    auto op = SceneManager::LoadSceneAsync(entry, mode);
                    if (!op) return h->task_->Finish(false, "the scene " + entry + " does not load");
                    op->SetPriority(priority);
                    op->SetAllowSceneActivation(!suspendLoad);
                    op->OnCompleted([h](AsyncOperation&) { h->task_->Finish(true); });
                  });
  return h;
}

std::string ResourcePackage::GetBundleName(std::string_view location) const {
  if (!state_->active) return {};
  const PackageBundle* b = state_->active->BundleOfLocation(location);
  return b ? b->file : std::string();
}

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

bool ResourcePackage::IsInPackageBuild(const std::string& fileName, const std::string& bundleName) const {
  if (!state_->shipped) return false;
  const PackageBundle* b = state_->shipped->FindBundle(bundleName);
  return b && b->file == fileName;
}

size_t ResourcePackage::ShippedBundleCount() const { return state_->shipped ? state_->shipped->bundles.size() : 0; }
const PackageManifest* ResourcePackage::ActiveManifest() const {
  return state_->active ? &*state_->active : nullptr;
}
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
  auto doomed = std::move(it->second);
  R().packages.erase(it);
}

void ResourcePackages::Destroy() {
  R().defaultPackage = nullptr;
  auto doomed = std::move(R().packages);
  R().packages.clear();
  R().initialized = false;
}

}  // namespace engine
