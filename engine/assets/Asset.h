#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TemplateFields.h"

namespace engine {

class AssetBundle;
class AudioClip;
class GameObject;
class Material;
class Sprite;
class SpriteAtlas;
class Texture2D;
class Transform;

// What an entry of a bundle holds. The numbers are stored in bundle files.
enum class AssetType : uint8_t {
  Text = 1,      // raw bytes: tables, manifests, layout files
  Template = 2,  // an object template: a JSON tree of objects and components
  Scene = 3,     // a scene: {"roots": [object, ...]} in the template form
  Texture = 4,   // encoded image bytes (PNG)
  Sprite = 5,    // JSON: {"texture": name, "rect": [x, y, w, h], "pivot": [x, y], "border": [l, b, r, t], "ppu": n}
  Sound = 6,     // WAV or Ogg Vorbis bytes
  Manifest = 7,  // the bundle-dependency manifest (JSON)
  Material = 8,  // JSON: {"shader": name, "color": [r, g, b, a], "texture": name, "renderQueue": n,
                 //        "floats": {name: n}, "colors": {name: [r, g, b, a]}, "textures": {name: name}}
  Atlas = 9,     // JSON: {"name": tag, "sprites": [{"name": n, "texture": entry, "rect": [x, y, w, h],
                 //        "pivot": [x, y], "border": [l, b, r, t], "ppu": n}]}
};

const char* AssetTypeName(AssetType t);

// Something loaded from a bundle. Shared: the bundle keeps it until unloaded
// with its objects, callers keep it as long as they hold it.
class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& Name() const { return name_; }
  AssetType Type() const { return type_; }

 protected:
  Asset(std::string name, AssetType type) : name_(std::move(name)), type_(type) {}

 private:
  std::string name_;
  AssetType type_;
};

class TextAsset : public Asset {
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name), AssetType::Text), bytes_(std::move(bytes)) {}
  const std::string& Text() const { return bytes_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// What a template-made object keeps of its template, so that a copy of the
// object can be built again (ObjectTemplate::Copy).
struct TemplateSource {
  std::shared_ptr<const nlohmann::json> root;  // keeps the object's node alive
  std::string name;
  std::weak_ptr<AssetBundle> bundle;
  std::shared_ptr<std::map<std::string, std::shared_ptr<void>, std::less<>>> found;
};

// An object template. Each object node is
//   {"name": "Car", "active": true, "layer": 0 or "Car", "tag": "Untagged",
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", ...fields}], "children": [node, ...]}
// and components are made through the component factory by type name; their
// fields are read by TemplateFields, and the assets they name are found
// through the lookup that instantiation passes.
class ObjectTemplate : public Asset {
 public:
  // `bundle`: the bundle that holds the template, whose lookup it instantiates with.
  ObjectTemplate(std::string name, nlohmann::json root, std::weak_ptr<AssetBundle> bundle = {});
  const nlohmann::json& Root() const { return *root_; }
  // A new object tree under `parent` (a root when empty). Asset names are
  // looked up in the template's bundle and its dependencies, then in the
  // built-in resources. Unknown component types are logged and skipped; a
  // node that is no object gives empty.
  GameObject* Instantiate(Transform* parent = nullptr) const;
  // The same with another lookup.
  GameObject* Instantiate(Transform* parent, const AssetLookup& assets) const;
  // Any node of the template form. Objects built with a source remember
  // their node in it and can be copied.
  static GameObject* InstantiateNode(const nlohmann::json& node, Transform* parent, const TemplateContext& context = {},
                                     const std::shared_ptr<const TemplateSource>& source = nullptr);
  // A copy of a scene object, as the engine's instantiation of a live object:
  // built again from the template node it came from (its children as that
  // node has them) with the original's name, layer, tag, local placement and
  // active flag; an inactive original gives a copy that has not woken.
  // Objects made in code copy that much and their children, no components.
  static GameObject* Copy(const GameObject& original, Transform* parent = nullptr);
  std::shared_ptr<AssetBundle> Bundle() const { return bundle_.lock(); }

 private:
  // Held apart so that the many readers of this header need not compile the JSON library.
  std::shared_ptr<const nlohmann::json> root_;
  std::weak_ptr<AssetBundle> bundle_;
  // What its names found, kept for later instances: a template held in a
  // cache outlives its bundle, as an engine's loaded object keeps its assets.
  std::shared_ptr<std::map<std::string, std::shared_ptr<void>, std::less<>>> found_;
  std::shared_ptr<const TemplateSource> source_;
};

class SceneAsset : public Asset {
 public:
  SceneAsset(std::string name, nlohmann::json root, std::weak_ptr<AssetBundle> bundle = {});
  const nlohmann::json& Root() const { return *root_; }
  // Makes the scene's root objects in the scene being built, with its bundle's lookup.
  void Build() const;

 private:
  // Held apart so that the many readers of this header need not compile the JSON library.
  std::shared_ptr<const nlohmann::json> root_;
  std::weak_ptr<AssetBundle> bundle_;
};

class TextureAsset : public Asset {
 public:
  TextureAsset(std::string name, std::shared_ptr<Texture2D> t)
      : Asset(std::move(name), AssetType::Texture), texture_(std::move(t)) {}
  const std::shared_ptr<Texture2D>& Texture() const { return texture_; }

 private:
  std::shared_ptr<Texture2D> texture_;
};

class SpriteAsset : public Asset {
 public:
  SpriteAsset(std::string name, std::shared_ptr<engine::Sprite> s)
      : Asset(std::move(name), AssetType::Sprite), sprite_(std::move(s)) {}
  const std::shared_ptr<engine::Sprite>& Sprite() const { return sprite_; }

 private:
  std::shared_ptr<engine::Sprite> sprite_;
};

class SoundAsset : public Asset {
 public:
  SoundAsset(std::string name, std::shared_ptr<AudioClip> c)
      : Asset(std::move(name), AssetType::Sound), clip_(std::move(c)) {}
  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

 private:
  std::shared_ptr<AudioClip> clip_;
};

class MaterialAsset : public Asset {
 public:
  MaterialAsset(std::string name, std::shared_ptr<engine::Material> m)
      : Asset(std::move(name), AssetType::Material), material_(std::move(m)) {}
  const std::shared_ptr<engine::Material>& Material() const { return material_; }

 private:
  std::shared_ptr<engine::Material> material_;
};

// Sprites of one atlas; registered in the engine's atlas table by name while its bundle is loaded.
class SpriteAtlasAsset : public Asset {
 public:
  SpriteAtlasAsset(std::string name, std::shared_ptr<SpriteAtlas> a)
      : Asset(std::move(name), AssetType::Atlas), atlas_(std::move(a)) {}
  const std::shared_ptr<SpriteAtlas>& Atlas() const { return atlas_; }

 private:
  std::shared_ptr<SpriteAtlas> atlas_;
};

// Which bundles exist and what each depends on:
//   {"bundles": {"ui/home.prefab.engine3d": {"deps": ["ui/common.engine3d"], "variant": ""}, ...}}
class AssetBundleManifest : public Asset {
 public:
  AssetBundleManifest(std::string name, nlohmann::json root);
  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetAllAssetBundlesWithVariant() const;
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Every bundle reached through dependencies, each once, dependencies first; cycles are cut.
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  const nlohmann::json& Root() const { return *root_; }

 private:
  std::shared_ptr<const nlohmann::json> root_;
};

}  // namespace engine
