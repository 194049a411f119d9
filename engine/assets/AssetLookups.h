#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetLookup.h"

namespace engine {

class Asset;
class AssetBundle;

// Assets that every template can name, after its bundles: the assets added
// here (by asset name), primitive meshes ("Cube", "Sphere", "Capsule",
// "Cylinder", "Plane", "Quad"), fonts by name, and the sprites of the
// engine's atlas table.
class BuiltinResources : public AssetLookup {
 public:
  static BuiltinResources& Instance();

  void Add(std::shared_ptr<Asset> asset);
  // Every asset of the bundle, found like those of a template's own bundle.
  void AddBundle(std::shared_ptr<AssetBundle> bundle);
  // Forgets what was added; the start-up and the harness call it.
  void Clear();

  std::shared_ptr<Sprite> FindSprite(std::string_view name) const override;
  std::shared_ptr<Sprite> FindAtlasSprite(std::string_view atlas, std::string_view sprite) const override;
  std::shared_ptr<Texture> FindTexture(std::string_view name) const override;
  std::shared_ptr<Material> FindMaterial(std::string_view name) const override;
  std::shared_ptr<Mesh> FindMesh(std::string_view name) const override;
  std::shared_ptr<Font> FindFont(std::string_view name) const override;
  std::shared_ptr<AudioClip> FindClip(std::string_view name) const override;
  std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view name) const override;

 private:
  template <typename A>
  std::shared_ptr<A> Added(std::string_view name) const;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets_;
  std::vector<std::shared_ptr<AssetBundle>> bundles_;
};

// The lookup of a template that came from a bundle: that bundle, the bundles
// it depends on, then the built-in resources. A name is an asset's full name
// or, when just one asset of the wanted kind matches, its file name with or
// without extension in any letter case ("Coin" finds "assets/ui/coin.png").
// A sprite name also finds a texture (as a sprite over all of it) and a
// sprite of an atlas in the bundles.
class BundleLookup : public AssetLookup {
 public:
  explicit BundleLookup(std::vector<std::shared_ptr<AssetBundle>> bundles);
  // The lookup for the templates of `bundle`: it, then its dependencies.
  static BundleLookup For(const std::shared_ptr<AssetBundle>& bundle);

  // The loaded bundles that `bundle` depends on, dependencies first; installed
  // by the bundle manager that knows the dependency manifest. Without one a
  // template finds the assets of its own bundle and the built-in ones.
  using DependencySource = std::function<std::vector<std::shared_ptr<AssetBundle>>(const AssetBundle& bundle)>;
  static void SetDependencySource(DependencySource source);

  const std::vector<std::shared_ptr<AssetBundle>>& Bundles() const { return bundles_; }

  std::shared_ptr<Sprite> FindSprite(std::string_view name) const override;
  std::shared_ptr<Sprite> FindAtlasSprite(std::string_view atlas, std::string_view sprite) const override;
  std::shared_ptr<Texture> FindTexture(std::string_view name) const override;
  std::shared_ptr<Material> FindMaterial(std::string_view name) const override;
  std::shared_ptr<Mesh> FindMesh(std::string_view name) const override;
  std::shared_ptr<Font> FindFont(std::string_view name) const override;
  std::shared_ptr<AudioClip> FindClip(std::string_view name) const override;
  std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view name) const override;

 private:
  std::vector<std::shared_ptr<AssetBundle>> bundles_;
};

}  // namespace engine
