/*
 * Chooses the build a package runs with, a manifest and its hash, from shipped, cached and remote
 * copies. Each candidate passes through Accept, which checks the manifest against its version
 * file, and Activate then makes it current. Initialize picks the sources by play mode: simulate
 * and offline read one folder, while host and web read the shipped build and then ask the remote
 * side, host looking in its cache in between. A later activation replaces an earlier one, and a
 * remote failure leaves the build in use.
 */
#include "engine/assets/PackageState.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

// How a package finds, checks and switches to a build: shipped, cached or remote.

namespace engine {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as stored, which the hash check relies on. An empty file gives an
// empty string; nullopt means the file did not open.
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
  // The error is not looked at here, since without the folder the stream below cannot open and the
  // write fails there.
  fs::create_directories(p.parent_path(), ec);
  const fs::path tmp = p.string() + ".tmp";
  {
    // The inner block closes the stream, which flushes its buffer, before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) return false;
  }
  fs::rename(tmp, p, ec);
  if (ec) fs::remove(tmp, ec);
  return !ec;
}

}  // namespace

// The folder holds a version file named after the package, and that file names the manifest to
// read. `error` is set on failure.
std::optional<PackageState::Build> PackageState::ReadBuild(const fs::path& dir, std::string& error) const {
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

std::optional<PackageState::Build> PackageState::Accept(const PackageVersion& version, const std::string& versionText,
                                                       const std::string& manifestText, std::string& error) {
  Build b;
  // The hash covers the raw text and is compared before parsing, so a manifest that differs from
  // its version file never reaches the parser.
  b.hash = Sha256Hex(manifestText);
  if (b.hash != version.sha256) {
    error = "the manifest " + version.manifest + " does not match the hash of its version file";
    return std::nullopt;
  }
  auto m = PackageManifest::Parse(manifestText, &error);
  if (!m) return std::nullopt;
  b.manifest = std::move(*m);
  // Both texts are kept unparsed so that a cached copy is byte for byte what was hashed and passes
  // the same check when read back.
  b.versionText = versionText;
  b.manifestText = manifestText;
  return b;
}

void PackageState::Activate(Build b) {
  // Only the manifest and its hash live on. The hash lets FetchRemoteBuild tell whether the remote
  // build is the same one.
  active = std::move(b.manifest);
  activeHash = std::move(b.hash);
}

std::string PackageState::RemoteUrl(const std::string& file, bool fallback) const {
  if (!remote) return {};
  return fallback ? remote->GetRemoteFallbackURL(file) : remote->GetRemoteMainURL(file);
}

// `done` gets an empty string when the remote build was activated or is already in use, otherwise
// the reason it was not taken.
void PackageState::FetchRemoteBuild(std::function<void(const std::string& warning)> done) {
  const std::string versionFile = PackageVersion::FileName(name);
  Fetch(RemoteUrl(versionFile, false), std::nullopt,
        [this, done, self = shared_from_this()](const std::string& error, WebRequest& request) {
          if (!error.empty()) return done("remote version file: " + error);
          std::string why;
          auto version = PackageVersion::Parse(request.Text(), &why);
          if (!version) return done("remote version file: " + why);
          // An equal hash means the same manifest, so its download is skipped and the cache is
          // left as it is.
          if (active && version->sha256 == activeHash) return done({});
          // Copied because the nested callback receives a request of its own, with the manifest's
          // text.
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
                    // A failed write costs only the cached copy; the build is still activated for
                    // this run.
                    if (!kept) Log::Warning("Package " + name + ": the accepted manifest could not be cached");
                  }
                  Activate(std::move(*build));
                  done({});
                });
        });
}

void PackageState::Initialize(const InitializeParameters& parameters, std::shared_ptr<PackageOperation> op) {
  std::string error;
  // Success depends on a build being active, not on `why`: with a shipped build and a failed
  // remote fetch, the operation finishes true with an empty message.
  auto finish = [this, op](std::string why) {
    initialized = active.has_value();
    if (!initialized && why.empty()) why = "no build of package " + name + " is available";
    Later([op, ok = initialized, why] { op->Finish(ok, ok ? std::string() : why); });
  };
  if (auto* p = std::get_if<EditorSimulateModeParameters>(&parameters)) {
    mode = Mode::Simulate;
    // The root is used as it is here, whereas the other modes append the package name.
    buildinDir = p->simulateRoot;
    if (auto b = ReadBuild(buildinDir, error)) Activate(std::move(*b));
    return finish(error);
  }
  if (auto* p = std::get_if<OfflinePlayModeParameters>(&parameters)) {
    mode = Mode::Offline;
    decryption = p->decryptionServices;
    buildinDir = fs::path(p->buildinRootDirectory) / name;
    if (auto b = ReadBuild(buildinDir, error)) {
      // Copied before Activate moves the manifest out of the build; in the other order `shipped`
      // would get a moved-from manifest.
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
  // A missing shipped build is not fatal in host and web play. Its error is kept for the end, in
  // case nothing else becomes active.
  if (auto b = ReadBuild(buildinDir, error)) {
    shipped = b->manifest;
    Activate(std::move(*b));
  }
  if (mode == Mode::Host) {
    // The cache's own error is dropped, as the shipped or remote build can still serve.
    std::string cacheError;
    if (auto b = ReadBuild(CacheManifest(), cacheError)) Activate(std::move(*b));
  }
  // `error` is captured by value because the reply can come after this call has returned. If the
  // fetch succeeds, the shipped build's error is passed on, and finish ignores it once a build is
  // active.
  FetchRemoteBuild([this, finish, error](const std::string& warning) {
    if (!warning.empty()) Log::Warning("Package " + name + ": " + warning + "; keeping the build in use");
    finish(warning.empty() ? error : warning);
  });
}

}  // namespace engine
