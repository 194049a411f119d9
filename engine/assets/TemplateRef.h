#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class GameObject;

// A template field that refers to something of its own template or to an
// asset. Forms in the template's JSON:
//   "Panel/Button"                              an object, by path
//   {"path": "Panel/Button"}                    the same
//   {"path": "Panel/Button", "component": "Image"}  one component of that object
//   {"asset": "GameUI", "type": "SpriteAtlas"}  an asset, by name
// Paths are read from the holder's object ("." is the object itself), then
// from the holder's root. Resolve after the template's objects all exist.
struct TemplateRef {
  std::string path;
  std::string component;  // a component type name; empty: the object itself
  std::string asset;      // an asset name; empty: no asset
  std::string assetType;

  bool IsObject() const { return !path.empty() && component.empty() && asset.empty(); }
  bool IsComponent() const { return !path.empty() && !component.empty(); }
  bool IsAsset() const { return !asset.empty(); }
  bool Empty() const { return path.empty() && asset.empty(); }

  // A malformed value gives an empty reference.
  static TemplateRef FromJson(const nlohmann::json& j);

  // The object at the path, empty when none is found.
  GameObject* ResolveObject(const Component* holder) const;
  // The first component of that object whose type name (without namespace) is `component`.
  Component* ResolveComponent(const Component* holder) const;

  // The type name of a component without its namespace ("Image").
  static std::string TypeNameOf(const Component& c);
};

}  // namespace engine
