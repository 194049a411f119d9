#include "engine/assets/Asset.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

const char* AssetTypeName(AssetType t) {
  switch (t) {
    case AssetType::Text: return "text";
    case AssetType::Template: return "template";
    case AssetType::Scene: return "scene";
    case AssetType::Texture: return "texture";
    case AssetType::Sprite: return "sprite";
    case AssetType::Sound: return "sound";
    case AssetType::Manifest: return "manifest";
    case AssetType::Material: return "material";
    case AssetType::Atlas: return "atlas";
  }
  return "unknown";
}

namespace {
Vector3 Vec3(const nlohmann::json& j, Vector3 fallback) {
  if (!j.is_array() || j.size() < 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
}  // namespace

GameObject* ObjectTemplate::InstantiateNode(const nlohmann::json& node, Transform* parent) {
  if (!node.is_object()) {
    Log::Error("object template node is not an object");
    return nullptr;
  }
  std::string name = node.value("name", std::string("GameObject"));
  GameObject* g = GameObject::Create(name, parent ? parent->gameObject() : nullptr);
  // Built inactive so that every component and child exists before the first Awake.
  bool active = node.value("active", true);
  g->SetActive(false);
  if (node.contains("layer") && node["layer"].is_number_integer()) g->SetLayer(node["layer"].get<int>());
  if (node.contains("tag") && node["tag"].is_string()) g->SetTag(node["tag"].get<std::string>());
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const auto& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Log::Error("component without a type in template '" + name + "'");
        continue;
      }
      ComponentFactory::Create(c["type"].get<std::string>(), *g, c);
    }
  }
  // Transform values last: a rectangle transform from the components replaces the plain one.
  Transform* t = g->transform();
  if (node.contains("position")) t->SetLocalPosition(Vec3(node["position"], t->LocalPosition()));
  if (node.contains("rotation")) t->SetLocalEulerAngles(Vec3(node["rotation"], {}));
  if (node.contains("scale")) t->SetLocalScale(Vec3(node["scale"], Vector3::one()));
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& child : *it) InstantiateNode(child, t);
  if (active) g->SetActive(true);
  return g;
}

ObjectTemplate::ObjectTemplate(std::string name, nlohmann::json root)
    : Asset(std::move(name), AssetType::Template), root_(std::make_unique<const nlohmann::json>(std::move(root))) {}
ObjectTemplate::~ObjectTemplate() = default;

GameObject* ObjectTemplate::Instantiate(Transform* parent) const { return InstantiateNode(Root(), parent); }

SceneAsset::SceneAsset(std::string name, nlohmann::json root)
    : Asset(std::move(name), AssetType::Scene), root_(std::make_unique<const nlohmann::json>(std::move(root))) {}
SceneAsset::~SceneAsset() = default;

void SceneAsset::Build() const {
  auto it = Root().find("roots");
  if (it == Root().end() || !it->is_array()) {
    Log::Error("scene '" + Name() + "' has no roots");
    return;
  }
  for (const auto& node : *it) ObjectTemplate::InstantiateNode(node, nullptr);
}

AssetBundleManifest::AssetBundleManifest(std::string name, nlohmann::json root) : Asset(std::move(name), AssetType::Manifest) {
  if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object())
    root = nlohmann::json{{"bundles", nlohmann::json::object()}};
  root_ = std::make_unique<const nlohmann::json>(std::move(root));
}
AssetBundleManifest::~AssetBundleManifest() = default;

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (auto& [name, _] : Root()["bundles"].items()) out.push_back(name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
  std::vector<std::string> out;
  for (auto& [name, info] : Root()["bundles"].items())
    if (info.is_object() && info.value("variant", std::string()).size() > 0) out.push_back(name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const auto& bundles = Root()["bundles"];
  auto it = bundles.find(std::string(bundle));
  if (it == bundles.end() || !it->is_object()) return out;
  if (auto d = it->find("deps"); d != it->end() && d->is_array())
    for (const auto& v : *d)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  std::set<std::string> seen{std::string(bundle)};
  // depth first, dependencies before their dependents
  std::function<void(std::string_view)> visit = [&](std::string_view b) {
    for (const auto& d : GetDirectDependencies(b)) {
      if (!seen.insert(d).second) continue;
      visit(d);
      out.push_back(d);
    }
  };
  visit(bundle);
  return out;
}

}  // namespace engine
