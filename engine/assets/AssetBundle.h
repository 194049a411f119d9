#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

// A material from its file's fields: shader, render queue, colour, named
// floats and colours, shader pass tags (textures are a bundle's to resolve).
// Empty when the text is no object.
std::shared_ptr<Material> MaterialFromJson(const std::string& name, const nlohmann::json& j);

class AssetBundle;
class Material;
class SpriteAtlas;
class Texture2D;

// The result of an asynchronous bundle open or asset load; completes on a later frame.
class AssetBundleCreateRequest : public AsyncOperation {
 public:
  std::shared_ptr<AssetBundle> Bundle() const { return bundle_; }

 private:
  friend class AssetBundle;
class Material;
class SpriteAtlas;
class Texture2D;
  std::shared_ptr<AssetBundle> bundle_;
};

class AssetBundleRequest : public AsyncOperation {
 public:
  std::shared_ptr<Asset> GetAsset() const { return asset_; }
  const std::vector<std::shared_ptr<Asset>>& AllAssets() const { return all_; }

 private:
  friend class AssetBundle;
class Material;
class SpriteAtlas;
class Texture2D;
  std::shared_ptr<Asset> asset_;
  std::vector<std::shared_ptr<Asset>> all_;
};

// A source of container bytes read in pieces (a file that is unscrambled as
// it is read). Read fills buffer[offset, offset + count) and answers how many
// bytes it put there; 0 at the end, less than 0 on failure.
class BundleReadStream {
 public:
  virtual ~BundleReadStream() = default;
  virtual int64_t Read(std::span<uint8_t> buffer, size_t offset, size_t count) = 0;
};

// A bundle in the project's container format:
//   "CPAB" | version (u32, 1) | entry count (u32) |
//   entries: name length (u16), name (UTF-8), type (u8), offset (u64), size (u64) |
//   data
// little-endian; offsets count from the start of the container, which may sit
// at a byte offset inside its file (encrypted content keeps a prefix before it).
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr uint32_t kVersion = 1;
  ~AssetBundle();

  // Empty (and logged) when the file is missing, truncated or not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint64_t offset = 0);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name = {});
  // Reads the whole container from `stream` in reads of `readSize` bytes into one buffer.
  static std::shared_ptr<AssetBundle> LoadFromStream(BundleReadStream& stream, size_t readSize, std::string name = {});
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint64_t offset = 0);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::string bytes, std::string name = {});
  // Every bundle loaded and not yet unloaded.
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

  const std::string& Name() const { return name_; }
  bool IsLoaded() const { return loaded_; }
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;
  bool Contains(std::string_view assetName) const;
  AssetType TypeOf(std::string_view assetName) const;

  // Empty (and logged) when there is no such asset or it does not read.
  // Loading one name twice gives the same object.
  std::shared_ptr<Asset> LoadAsset(std::string_view assetName);
  template <typename T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
  }
  std::vector<std::shared_ptr<Asset>> LoadAllAssets();
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName);
  std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync();

  // Closes the bundle; with `unloadAllLoadedObjects` it also forgets what it
  // loaded (holders keep theirs alive).
  void Unload(bool unloadAllLoadedObjects);

  // Raw bytes of an entry, for the loaders of other types.
  std::string ReadEntry(std::string_view assetName) const;

 private:
  struct Entry {
    AssetType type;
    uint64_t offset;
    uint64_t size;
  };
  AssetBundle() = default;
  static std::shared_ptr<AssetBundle> Parse(std::string bytes, std::string name);
  std::shared_ptr<Asset> Make(const std::string& name, const Entry& e);
  std::shared_ptr<Texture2D> TextureOf(const std::string& texName, const std::string& user);
  std::shared_ptr<Material> MakeMaterial(const std::string& name, const nlohmann::json& j);
  std::shared_ptr<SpriteAtlas> MakeAtlas(const std::string& name, const nlohmann::json& j);
  void RegisterAtlases();
  void UnregisterAtlases();

  std::string name_;
  std::string data_;  // the whole container
  std::map<std::string, Entry, std::less<>> entries_;
  std::vector<std::string> order_;  // entry names as stored
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> loaded_assets_;
  // Entries being made now: one met again names itself.
  std::set<std::string, std::less<>> making_;
  bool loaded_ = true;
  std::vector<std::shared_ptr<SpriteAtlas>> atlases_;  // registered in the engine's atlas table by this bundle
};

// Builds a container; used by the content packer and by tests.
class AssetBundleWriter {
 public:
  void Add(std::string name, AssetType type, std::string bytes);
  std::string Build() const;
  // Writes `prefix` (for example the encrypted header block) and then the container.
  bool WriteFile(const std::string& path, const std::string& prefix = {}) const;
  size_t Count() const { return entries_.size(); }

 private:
  struct Item {
    std::string name;
    AssetType type;
    std::string bytes;
  };
  std::vector<Item> entries_;
};

// Lets SceneManager load the scenes of every loaded bundle by name or path.
void InstallBundleSceneSource();

}  // namespace engine
