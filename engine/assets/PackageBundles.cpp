/*
 * Takes a location in a package to an open bundle and puts the loaded asset in a handle. LoadAsset
 * makes the handle, Resolve finds the bundle and its load order, and AcquireAll opens that list
 * one by one through Acquire, which picks a file by play mode or starts a Download. Open bundles
 * are shared through `slots`; each acquisition adds a reference there and a name to the handle's
 * held_, so that a failure can give back exactly what was taken. Synchronous loads follow the same
 * path but never download.
 */
#include "engine/assets/PackageState.h"

#include "engine/core/Log.h"

// How a package opens its bundles: from the device, or after a checked download.

namespace engine {

namespace fs = std::filesystem;

namespace {

// The error_code form does not throw, so a file that is missing or in use does not interrupt the
// caller.
void RemoveQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace

// Returns an empty string on success, otherwise the reason. The slot is written only once the
// bundle is open, so a failure leaves its bundle unchanged.
std::string PackageState::Open(const PackageBundle& info, const fs::path& path) {
  const DecryptFileInfo file{info.name, path.string()};
  std::shared_ptr<AssetBundle> bundle;
  // The cases below use `decryption` without a check of their own; this test makes that valid for
  // the layouts other than Plain.
  if (info.layout != BundleLayout::Plain && !decryption)
    return "bundle " + info.name + " is encrypted and the package has no decryption services";
  switch (info.layout) {
    case BundleLayout::Plain: bundle = AssetBundle::LoadFromFile(file.fileLoadPath); break;
    case BundleLayout::Offset:
      bundle = AssetBundle::LoadFromFile(file.fileLoadPath, decryption->LoadFromFileOffset(file));
      break;
    case BundleLayout::Memory:
      // When the service gives no bytes, `bundle` stays null and the common error after the switch
      // reports it.
      if (auto bytes = decryption->LoadFromMemory(file)) bundle = AssetBundle::LoadFromMemory(std::move(*bytes), info.name);
      break;
    case BundleLayout::Stream:
      // The stream has to live only for this call, because LoadFromStream reads the whole
      // container.
      if (auto stream = decryption->LoadFromStream(file))
        bundle = AssetBundle::LoadFromStream(*stream, decryption->GetManagedReadBufferSize(), info.name);
      break;
  }
  if (!bundle) return "bundle " + info.name + " does not open from " + path.filename().string();
  slots[info.name].bundle = std::move(bundle);
  return {};
}

bool PackageState::IsShipped(const PackageBundle& info) const {
  // A bundle tagged only "out" is always fetched, even when a copy ships.
  if (info.tags.size() == 1 && info.tags[0] == "out") return false;
  // Without a query service no bundle counts as shipped. A bundle tagged "out" along with another
  // tag is still asked about here.
  return buildinQuery && buildinQuery->QueryStreamingAssets(name, info.file, info.name);
}

bool PackageState::IsCached(const PackageBundle& info) const {
  std::error_code ec;
  const fs::path p = CacheBundles() / info.file;
  // Size is enough here because Download compares the SHA-256 before it renames a file to this
  // name; an unfinished one is still called ".tmp".
  return fs::is_regular_file(p, ec) && fs::file_size(p, ec) == info.size && !ec;
}

void PackageState::Download(const PackageBundle& info,
                            std::function<void(const std::string&, const fs::path&)> done) {
  // The first caller for a file starts the fetch and later ones only join the list: three requests
  // for one file make one download and three callbacks.
  auto& waiters = downloads[info.file];
  waiters.push_back(std::move(done));
  if (waiters.size() > 1) return;
  const fs::path dir = mode == Mode::Host ? CacheBundles() : WebTemp();
  const fs::path tmp = dir / (info.file + ".tmp");
  // In web play the target is the temporary file itself, so no rename follows and Acquire deletes
  // it after opening.
  const fs::path target = mode == Mode::Host ? dir / info.file : tmp;
  // The file name comes from a manifest: it must stay a file directly inside the folder.
  if (!IsPlainFileName(info.file) || target.parent_path() != dir) {
    // Ending through EndDownload also erases the waiter list. A list left behind would make later
    // requests join a download that does not exist.
    Later([this, file = info.file] { EndDownload(file, "bundle file " + file + " would leave the cache", {}); });
    return;
  }
  Fetch(RemoteUrl(info.file, false), tmp,
        [this, info, tmp, target, self = shared_from_this()](const std::string& error, WebRequest&) {
          std::string why = error;
          std::error_code ec;
          if (why.empty()) {
            // The size is compared first, so a short or long file is refused without hashing it.
            const uint64_t size = fs::file_size(tmp, ec);
            if (ec || size != info.size)
              why = info.file + " has " + std::to_string(ec ? 0 : size) + " bytes, the manifest says " +
                    std::to_string(info.size);
            else if (Sha256OfFile(tmp.string()) != info.sha256)
              why = info.file + " does not match its SHA-256";
          } else {
            why = "download of " + info.file + " failed: " + why;
          }
          // The rename comes after both checks, so the final name never stands for bytes that
          // failed them.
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

void PackageState::EndDownload(const std::string& file, const std::string& error, const fs::path& path) {
  // The list is moved out and erased before the callbacks run: one of them may ask for the same
  // file again, and that must start a new download instead of joining this one.
  auto waiters = std::move(downloads[file]);
  downloads.erase(file);
  if (!error.empty()) Log::Warning("Package " + name + ": " + error);
  for (auto& w : waiters) w(error, path);
}

// `done` can run before this returns, when the bundle is open already or its file is on the
// device.
void PackageState::Acquire(const PackageBundle& info, bool sync, Done done) {
  if (slots[info.name].bundle) return done({});
  auto open = [this, info, done](const fs::path& p) { done(Open(info, p)); };
  switch (mode) {
    case Mode::None: return done("package " + name + " is not initialised");
    case Mode::Simulate:
    case Mode::Offline: return open(buildinDir / info.file);
    case Mode::Host:
      // Host play prefers a delivered file, then the cache, then the shipped copy, and downloads
      // only when all three miss.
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
    // Several loads can wait for one file. The first callback opens it and the rest must stop
    // here, above all in web play, where the first has already deleted the file.
    if (slots[info.name].bundle) return done({});
    std::string why = Open(info, path);
    // Deleting after Open works because the bundle keeps the whole container in memory.
    if (mode == Mode::Web) RemoveQuietly(path);  // web play keeps nothing on disk
    done(why);
  });
}

// Each step starts the next from its callback. With an order of base and ui, i = 0 opens base, i =
// 1 opens ui, and i = 2 calls `done`. The list is captured by value so it outlasts a wait for a
// download.
void PackageState::AcquireAll(std::shared_ptr<HandleBase> h, std::vector<const PackageBundle*> order, size_t i,
                              bool sync, Done done) {
  if (i == order.size()) return done({});
  const PackageBundle& info = *order[i];
  Acquire(info, sync, [this, h, order, i, sync, done, bundleName = info.name](const std::string& error) {
    if (!error.empty()) return done(error);
    // The count and the held_ entry go up together, once the bundle is open; the failure path in
    // Resolve counts on that pairing.
    ++slots[bundleName].refs;
    h->held_.push_back(bundleName);
    AcquireAll(h, order, i + 1, sync, done);
  });
}

void PackageState::Resolve(std::shared_ptr<HandleBase> h, std::string_view location, bool sync,
                           std::function<void(AssetBundle&, const std::string&)> then) {
  pending.push_back(h->task_);
  // If base opened and ui failed, base loses the one reference this handle took but stays open in
  // its slot. A synchronous load finishes at once so its caller gets a completed handle.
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
               // Looks the slot up by name again, since the bundle may be unloaded between the
               // last acquisition and a run passed to Later.
               auto run = [this, h, then, entry, bundleName] {
                 auto& slot = slots[bundleName];
                 if (!slot.bundle) return h->task_->Finish(false, "bundle " + bundleName + " was unloaded");
                 then(*slot.bundle, entry);
               };
               if (sync) run();
               else Later(run);
             });
}

std::shared_ptr<AssetHandle> PackageState::LoadAsset(std::string_view location, std::optional<AssetType> type,
                                                     bool sync) {
  auto h = std::shared_ptr<AssetHandle>(new AssetHandle());
  // A weak reference, so a handle does not keep its package alive.
  h->owner_ = weak_from_this();
  Resolve(h, location, sync, [h, type, where = std::string(location)](AssetBundle& b, const std::string& entry) {
    auto asset = entry.empty() ? nullptr : b.LoadAsset(entry);
    if (!asset) return h->task_->Finish(false, "no asset at the location " + where);
    // Without a wanted type, an asset of any type is accepted.
    if (type && asset->Type() != *type)
      return h->task_->Finish(false, "the asset at " + where + " is a " + AssetTypeName(asset->Type()));
    // Stored before Finish, so whatever reacts to completion already finds the asset.
    h->asset_ = std::move(asset);
    h->task_->Finish(true);
  });
  // A synchronous load returns a finished handle, successful or not; an asynchronous one may still
  // be pending.
  return h;
}

}  // namespace engine
