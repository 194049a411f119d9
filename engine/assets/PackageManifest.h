#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a bundle file holds its container.
enum class BundleLayout {
  Plain,   // the container as it is
  Offset,  // the container after a prefix whose length the host's decryption answers
  Memory,  // the whole file encrypted; the host decrypts it into memory
  Stream,  // every byte scrambled; the host unscrambles it while it is read
};

const char* BundleLayoutName(BundleLayout layout);

struct PackageBundle {
  std::string name;  // the bundle's name in the build ("prefabs/car.prefab")
  std::string file;  // its file in a build folder or the cache: a plain file name
  uint64_t size = 0;
  std::string sha256;  // lower-case hexadecimal
  BundleLayout layout = BundleLayout::Plain;
  std::vector<std::string> tags;
  std::vector<std::string> deps;  // names of bundles loaded before this one
  // Location -> the entry of the container it loads; an empty entry stands
  // for the whole bundle (a location that only all-assets loads name).
  std::map<std::string, std::string> assets;
};

// One build of a package:
//   {"package": name, "version": text,
//    "bundles": [{"name", "file", "size", "sha256", "layout": "plain"|"offset"|"memory"|"stream",
//                 "tags": [...], "deps": [...], "assets": {location: entry}}]}
// Parse accepts a build only whole: every file a plain file name, every
// dependency a bundle of the build, every location in one bundle.
class PackageManifest {
 public:
  static std::optional<PackageManifest> Parse(std::string_view json, std::string* error = nullptr);
  std::string ToJson() const;

  std::string package;
  std::string version;
  std::vector<PackageBundle> bundles;

  const PackageBundle* FindBundle(std::string_view name) const;
  // The bundle of a location and the entry it loads; null when no bundle holds it.
  const PackageBundle* BundleOfLocation(std::string_view location, std::string* entry = nullptr) const;
  // The bundle and every bundle it needs, dependencies first, each once.
  std::vector<const PackageBundle*> LoadOrder(const PackageBundle& bundle) const;

 private:
  void Index();
  std::map<std::string, size_t, std::less<>> byName_;
  std::map<std::string, std::pair<size_t, std::string>, std::less<>> byLocation_;
};

// The version file of a build, "<package>.version":
//   {"package": name, "version": text, "manifest": file name, "sha256": hash of the manifest file}
struct PackageVersion {
  std::string package;
  std::string version;
  std::string manifest;
  std::string sha256;

  static std::optional<PackageVersion> Parse(std::string_view json, std::string* error = nullptr);
  std::string ToJson() const;
  static std::string FileName(std::string_view package) { return std::string(package) + ".version"; }
};

// A name that, joined to a folder, stays a file directly inside it: letters,
// digits, '.', '_' and '-', not starting with '.', at most 200 characters.
bool IsPlainFileName(std::string_view name);

// SHA-256 of bytes, lower-case hexadecimal.
std::string Sha256Hex(std::string_view bytes);
// SHA-256 of a file's bytes; empty when it cannot be read.
std::string Sha256OfFile(const std::string& path);

}  // namespace engine
