#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// The entry type of an asset class; empty for the base class (any type).
template <class T>
constexpr std::optional<engine::AssetType> AssetTypeOf() {
  if constexpr (std::is_same_v<T, engine::TextAsset>) return engine::AssetType::Text;
  else if constexpr (std::is_same_v<T, engine::ObjectTemplate>) return engine::AssetType::Template;
  else if constexpr (std::is_same_v<T, engine::SceneAsset>) return engine::AssetType::Scene;
  else if constexpr (std::is_same_v<T, engine::TextureAsset>) return engine::AssetType::Texture;
  else if constexpr (std::is_same_v<T, engine::SpriteAsset>) return engine::AssetType::Sprite;
  else if constexpr (std::is_same_v<T, engine::SoundAsset>) return engine::AssetType::Sound;
  else if constexpr (std::is_same_v<T, engine::AssetBundleManifest>) return engine::AssetType::Manifest;
  else return std::nullopt;
}

// The module of the older resource mode that starts and ends the bundle
// manager, and loads object templates as fresh instances, typed assets and
// sprites on top of it.
class AssetbundleModule : public GameFrameModule {
 public:
  using InstanceHandler = std::function<void(engine::GameObject*)>;

  int Priority() const override { return 120; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  // A new instance of the template at `path` (asset name: the part after the
  // last "/" when empty), handed to `onDone`; empty when the template is missing.
  engine::Routine LoadPrefab(std::string path, std::string assetName, InstanceHandler onDone);
  // The same, started at once; `callback` receives empty on failure, so a
  // waiting caller always hears back.
  void SynLoadPrefab(const std::string& path, InstanceHandler callback, const std::string& assetName = {});

  template <class T>
  engine::Routine LoadAsset(std::string bundlePath, std::string assetName,
                            std::function<void(std::shared_ptr<T>)> onDone) {
    return LoadAssetTaskAsync(BundleNameOf(bundlePath), std::move(assetName), AssetTypeOf<T>(), false,
                              [onDone = std::move(onDone)](std::shared_ptr<engine::Asset> a) {
                                if (onDone) onDone(std::dynamic_pointer_cast<T>(a));
                              });
  }
  engine::Routine LoadAssetTaskAsync(std::string bundleName, std::string assetName,
                                     std::optional<engine::AssetType> type, bool flag,
                                     std::function<void(std::shared_ptr<engine::Asset>)> onDone);

  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
  void AddSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite);
  void CacheObject(const std::string& key, std::shared_ptr<engine::Asset> object);
  std::shared_ptr<engine::Asset> GetCachedObject(const std::string& key) const;

  static std::string BundleNameOf(const std::string& path);
  static constexpr const char* kTemplateExtension = ".prefab";

 private:
  engine::Routine ManifestLoadRoutine();
  std::map<std::string, std::shared_ptr<engine::Sprite>> spriteCache;
  std::map<std::string, std::shared_ptr<engine::Asset>> objectCache;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameFrame
