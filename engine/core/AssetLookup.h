#pragma once
#include <memory>
#include <string_view>

namespace engine {

class AnimatorController;
class AudioClip;
class Font;
class Material;
class Mesh;
class ObjectTemplate;
class SkeletonData;
class Sprite;
class Texture;

// Finds the assets that template fields name. Instantiating a template
// passes one: the bundle that holds the template and the bundles it depends
// on, then the built-in resources. Each finder gives empty for a name it does
// not know.
class AssetLookup {
 public:
  virtual ~AssetLookup() = default;
  virtual std::shared_ptr<Sprite> FindSprite(std::string_view name) const = 0;
  // A sprite of a packed atlas, by the atlas's tag and the sprite's name.
  virtual std::shared_ptr<Sprite> FindAtlasSprite(std::string_view atlas, std::string_view sprite) const = 0;
  virtual std::shared_ptr<Texture> FindTexture(std::string_view name) const = 0;
  virtual std::shared_ptr<Material> FindMaterial(std::string_view name) const = 0;
  virtual std::shared_ptr<Mesh> FindMesh(std::string_view name) const = 0;
  virtual std::shared_ptr<Font> FindFont(std::string_view name) const = 0;
  virtual std::shared_ptr<AudioClip> FindClip(std::string_view name) const = 0;
  virtual std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view name) const = 0;
  virtual std::shared_ptr<AnimatorController> FindAnimatorController(std::string_view name) const { return nullptr; }
  virtual std::shared_ptr<SkeletonData> FindSkeleton(std::string_view name) const { return nullptr; }
};

}  // namespace engine
