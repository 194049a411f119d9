/*
 * Turns JSON trees into live game objects, and answers from a manifest which bundles exist and
 * what they depend on. Templates, scenes and copies of objects built from them go through
 * BuildNode, which makes one object and recurses into its children; asset names are resolved by
 * the lookup carried in the TemplateContext. A template keeps a memo of assets already found,
 * shared through its TemplateSource with the objects it builds, so that Copy can rebuild one from
 * the same JSON with few new searches.
 */
#include "engine/assets/Asset.h"

#include <optional>
#include <set>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// There is no default case, so a compiler can warn when a new type is left out; a value outside
// the enum gives "unknown".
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

// `activeOverride`, when given, replaces the node's active flag (for copies).
GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const TemplateContext& context,
                      const std::shared_ptr<const TemplateSource>& source, const bool* activeOverride) {
  if (!node.is_object()) {
    Log::Error("object template node is not an object" +
               (context.templateName.empty() ? std::string() : " in template '" + std::string(context.templateName) + "'"));
    // Null tells the caller that nothing was made. For a child the result is ignored, so its
    // siblings are still built.
    return nullptr;
  }
  TemplateFields f(node, context, "GameObject");
  std::string name = "GameObject";
  f.Read("name", name);
  GameObject* g = GameObject::Create(name, parent ? parent->gameObject() : nullptr);
  // The object keeps a pointer into the JSON and not a copy, so the node must belong to the tree
  // that the source keeps alive.
  g->SetSource(source, &node);
  // Built inactive so that every component and child exists before the first Awake.
  bool active = true;
  f.Read("active", active);
  // The override reaches the top node alone; children are built with null and follow their own
  // flags.
  if (activeOverride) active = *activeOverride;
  g->SetActive(false);
  int layer = g->Layer();
  if (f.ReadLayer("layer", layer)) g->SetLayer(layer);
  std::string tag;
  if (f.Read("tag", tag)) g->SetTag(tag);
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const auto& c : *it) {
      auto type = c.is_object() ? c.find("type") : c.end();
      // For an entry that is not an object, type was set to c.end(), so this one test covers it as
      // well as a missing type. The entry is skipped and the rest are still added.
      if (type == c.end() || !type->is_string()) {
        Log::Error("component without a type in template '" + std::string(context.templateName) + "' object '" + name + "'");
        continue;
      }
      ComponentFactory::Create(type->get_ref<const std::string&>(), *g, c, context);
    }
  }
  // Transform values last: a rectangle transform from the components replaces the plain one.
  Transform* t = g->transform();
  Vector3 position = t->LocalPosition(), rotation, scale = Vector3::one();
  // Each value is applied only when it was read, so a missing one leaves what the object already
  // has.
  if (f.Read("position", position)) t->SetLocalPosition(position);
  if (f.Read("rotation", rotation)) t->SetLocalEulerAngles(rotation);
  if (f.Read("scale", scale)) t->SetLocalScale(scale);
  // The children hang on t, which was fetched after the components: an earlier pointer could be to
  // the plain transform that has since been replaced.
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const auto& child : *it) BuildNode(child, t, context, source, nullptr);
  // The children are complete by now, and while this node was inactive their own activation could
  // not wake them. A node marked inactive simply stays as it is.
  if (active) g->SetActive(true);
  return g;
}

}  // namespace

GameObject* ObjectTemplate::InstantiateNode(const nlohmann::json& node, Transform* parent, const TemplateContext& context,
                                            const std::shared_ptr<const TemplateSource>& source) {
  return BuildNode(node, parent, context, source, nullptr);
}

namespace {

// The lookup of a template's bundle and its dependencies, gathered on its first use: a copy of
// a template finds most names in the template's memo and needs no list of dependencies.
class LazyBundleLookup : public AssetLookup {
 public:
  // Holds the bundle strongly, so it cannot go away between the first and the last name looked up.
  // It may be null.
  explicit LazyBundleLookup(std::shared_ptr<AssetBundle> bundle) : bundle_(std::move(bundle)) {}
  std::shared_ptr<Sprite> FindSprite(std::string_view n) const override { return Get().FindSprite(n); }
  std::shared_ptr<Sprite> FindAtlasSprite(std::string_view a, std::string_view s) const override {
    return Get().FindAtlasSprite(a, s);
  }
  std::shared_ptr<Texture> FindTexture(std::string_view n) const override { return Get().FindTexture(n); }
  std::shared_ptr<Material> FindMaterial(std::string_view n) const override { return Get().FindMaterial(n); }
  std::shared_ptr<Mesh> FindMesh(std::string_view n) const override { return Get().FindMesh(n); }
  std::shared_ptr<Font> FindFont(std::string_view n) const override { return Get().FindFont(n); }
  std::shared_ptr<AudioClip> FindClip(std::string_view n) const override { return Get().FindClip(n); }
  std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view n) const override { return Get().FindTemplate(n); }
  std::shared_ptr<AnimatorController> FindAnimatorController(std::string_view n) const override {
    return Get().FindAnimatorController(n);
  }
  std::shared_ptr<SkeletonData> FindSkeleton(std::string_view n) const override { return Get().FindSkeleton(n); }

 private:
  const BundleLookup& Get() const {
    // The dependencies are gathered when the first name is missed by the memo. The member is
    // mutable because the Find methods are const.
    if (!lookup_) lookup_.emplace(BundleLookup::For(bundle_));
    return *lookup_;
  }
  std::shared_ptr<AssetBundle> bundle_;
  mutable std::optional<BundleLookup> lookup_;
};

// Remembers what the inner lookup found, by kind and name, in a template's memo.
class RememberingLookup : public AssetLookup {
 public:
  // Both arguments are kept as references, so the inner lookup and the memo must outlive this
  // object.
  RememberingLookup(const AssetLookup& inner, std::map<std::string, std::shared_ptr<void>, std::less<>>& found)
      : inner_(inner), found_(found) {}
  std::shared_ptr<Sprite> FindSprite(std::string_view n) const override {
    // The kind is part of the key: a sprite and a texture both called coin are stored as
    // sprite:coin and texture:coin. Without it the untyped pointer in the memo could be cast to
    // the wrong type.
    return Get<Sprite>({"sprite:", n}, [&] { return inner_.FindSprite(n); });
  }
  std::shared_ptr<Sprite> FindAtlasSprite(std::string_view a, std::string_view s) const override {
    // Sprite coin of atlas icons has the key atlas:icons/coin.
    return Get<Sprite>({"atlas:", a, "/", s}, [&] { return inner_.FindAtlasSprite(a, s); });
  }
  std::shared_ptr<Texture> FindTexture(std::string_view n) const override {
    return Get<Texture>({"texture:", n}, [&] { return inner_.FindTexture(n); });
  }
  std::shared_ptr<Material> FindMaterial(std::string_view n) const override {
    return Get<Material>({"material:", n}, [&] { return inner_.FindMaterial(n); });
  }
  // Meshes and fonts, like controllers and skeletons below, go straight to the inner lookup and
  // are not remembered.
  std::shared_ptr<Mesh> FindMesh(std::string_view n) const override { return inner_.FindMesh(n); }
  std::shared_ptr<Font> FindFont(std::string_view n) const override { return inner_.FindFont(n); }
  std::shared_ptr<AudioClip> FindClip(std::string_view n) const override {
    return Get<AudioClip>({"clip:", n}, [&] { return inner_.FindClip(n); });
  }
  std::shared_ptr<ObjectTemplate> FindTemplate(std::string_view n) const override {
    return Get<ObjectTemplate>({"template:", n}, [&] { return inner_.FindTemplate(n); });
  }
  std::shared_ptr<AnimatorController> FindAnimatorController(std::string_view n) const override {
    return inner_.FindAnimatorController(n);
  }
  std::shared_ptr<SkeletonData> FindSkeleton(std::string_view n) const override { return inner_.FindSkeleton(n); }

 private:
  // The key is the parts one after another, written into a buffer kept for the next look-up.
  template <typename T, typename Find>
  std::shared_ptr<T> Get(std::initializer_list<std::string_view> parts, Find find) const {
    thread_local std::string key;
    key.clear();
    for (std::string_view p : parts) key.append(p);
    // The map's transparent comparison and the reused buffer let a hit go by without making a new
    // string.
    if (auto it = found_.find(key); it != found_.end()) return std::static_pointer_cast<T>(it->second);
    std::string owned = key;  // the search may look names up itself
    std::shared_ptr<T> v = find();
    // A failed search is not stored, so the same name is searched again next time and can still be
    // found later. A stored entry keeps its asset alive as long as the memo lives.
    if (v) found_[std::move(owned)] = v;
    return v;
  }
  const AssetLookup& inner_;
  std::map<std::string, std::shared_ptr<void>, std::less<>>& found_;
};

}  // namespace

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
  // The template refers to its bundle weakly, so the bundle may be gone; the locked pointer holds
  // it through the build. An unloaded bundle counts as none.
  auto b = bundle_.lock();
  // Without its bundle the lookup is the built-in resources.
  BundleLookup bundles = BundleLookup::For(b && b->IsLoaded() ? b : nullptr);
  // The memo is asked first, so names found earlier still resolve when the bundle is gone.
  RememberingLookup lookup(bundles, *found_);
  return InstantiateNode(Root(), parent, TemplateContext{Name(), &lookup}, source_);
}

// Uses the caller's lookup as it is, neither reading nor filling the memo. The objects still carry
// source_, so a later Copy resolves names through the memo and the bundle and not through these
// assets.
GameObject* ObjectTemplate::Instantiate(Transform* parent, const AssetLookup& assets) const {
  return InstantiateNode(Root(), parent, TemplateContext{Name(), &assets}, source_);
}

// An object with a source is rebuilt from its template node; then its name, layer, tag and local
// transform are taken from the original. That last step is for the top object: its children come
// out as the template describes them.
GameObject* ObjectTemplate::Copy(const GameObject& original, Transform* parent) {
  const bool active = original.ActiveSelf();
  GameObject* g = nullptr;
  if (const auto& source = original.Source(); source && original.SourceNode()) {
    auto b = source->bundle.lock();
    LazyBundleLookup bundles(b && b->IsLoaded() ? b : nullptr);
    RememberingLookup lookup(bundles, *source->found);
    // The original's own active flag is passed in, so BuildNode applies it after the children
    // exist.
    g = BuildNode(*original.SourceNode(), parent, TemplateContext{source->name, &lookup}, source, &active);
  } else {
    // Without a source the copy starts as a bare object. Its children are copied one by one, and
    // those that have a source are rebuilt from their templates.
    g = GameObject::Create(original.Name(), parent ? parent->gameObject() : nullptr);
    g->SetActive(false);
    for (GameObject* child : original.Children())
      if (!child->IsDestroying()) Copy(*child, g->transform());
    // Set after the children are in place, for the same reason as in BuildNode.
    g->SetActive(active);
  }
  if (!g) return nullptr;
  g->SetName(original.Name());
  g->SetLayer(original.Layer());
  g->SetTag(original.Tag());
  Transform* to = g->transform();
  const Transform* from = original.transform();
  // Local values keep the copy placed under its new parent as the original is under its own.
  to->SetLocalPosition(from->LocalPosition());
  to->SetLocalRotation(from->LocalRotation());
  to->SetLocalScale(from->LocalScale());
  return g;
}

void SceneAsset::Build() const {
  auto it = Root().find("roots");
  if (it == Root().end() || !it->is_array()) {
    Log::Error("scene '" + Name() + "' has no roots");
    return;
  }
  auto b = bundle_.lock();
  BundleLookup lookup = BundleLookup::For(b);
  const AssetLookup& assets = b ? static_cast<const AssetLookup&>(lookup) : BuiltinResources::Instance();
  // One source serves the roots of this build. Its memo starts empty and is not used here, since
  // the names go straight to assets; later copies of the scene's objects fill it.
  auto source = std::make_shared<const TemplateSource>(TemplateSource{
      root_, Name(), bundle_, std::make_shared<std::map<std::string, std::shared_ptr<void>, std::less<>>>()});
  // A null parent makes each node a root object. A bad node is logged and the others are still
  // built.
  for (const auto& node : *it) ObjectTemplate::InstantiateNode(node, nullptr, TemplateContext{Name(), &assets}, source);
}

// Members are initialised in the order the class declares them, so source_ must stay declared
// after root_, bundle_ and found_, which it copies.
ObjectTemplate::ObjectTemplate(std::string name, nlohmann::json root, std::weak_ptr<AssetBundle> bundle)
    : Asset(std::move(name), AssetType::Template),
      root_(std::make_shared<const nlohmann::json>(std::move(root))),
      bundle_(std::move(bundle)),
      found_(std::make_shared<std::map<std::string, std::shared_ptr<void>, std::less<>>>()),
      source_(std::make_shared<const TemplateSource>(TemplateSource{root_, Name(), bundle_, found_})) {}

SceneAsset::SceneAsset(std::string name, nlohmann::json root, std::weak_ptr<AssetBundle> bundle)
    : Asset(std::move(name), AssetType::Scene),
      root_(std::make_shared<const nlohmann::json>(std::move(root))),
      bundle_(std::move(bundle)) {}

AssetBundleManifest::AssetBundleManifest(std::string name, nlohmann::json root)
    : Asset(std::move(name), AssetType::Manifest) {
  // A malformed manifest becomes an empty one. The getters read Root()["bundles"] without a check,
  // and on constant JSON a missing key there is undefined behaviour.
  if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object())
    root = nlohmann::json{{"bundles", nlohmann::json::object()}};
  root_ = std::make_shared<const nlohmann::json>(std::move(root));
}

// The names come in key order, as the JSON library sorts the keys of its default objects.
std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (auto& [name, _] : Root()["bundles"].items()) out.push_back(name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
  std::vector<std::string> out;
  // Asked at every bundle load: the variant is looked at where it stands, not copied out.
  for (auto& [name, info] : Root()["bundles"].items()) {
    if (!info.is_object()) continue;
    auto variant = info.find("variant");
    // With a having the variant "hd", b an empty one and c none, the result is just a.
    if (variant != info.end() && variant->is_string() && !variant->get_ref<const std::string&>().empty()) out.push_back(name);
  }
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const auto& bundles = Root()["bundles"];
  auto it = bundles.find(std::string(bundle));
  // An unknown bundle has no dependencies; it is not an error.
  if (it == bundles.end() || !it->is_object()) return out;
  if (auto d = it->find("deps"); d != it->end() && d->is_array())
    for (const auto& v : *d)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// If a needs b and c, and both of those need d, the result for a is d, b, c: each name once, and
// loadable from front to back.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  // Starting with the bundle itself keeps it out of its own list even when a dependency leads back
  // to it.
  std::set<std::string> seen{std::string(bundle)};
  // depth first, dependencies before their dependents
  std::function<void(std::string_view)> visit = [&](std::string_view b) {
    for (const auto& d : GetDirectDependencies(b)) {
      // The name is marked before it is visited, so a cycle such as b to c to b ends here and does
      // not recurse for ever.
      if (!seen.insert(d).second) continue;
      visit(d);
      // Added after its own dependencies have been visited, which gives the order.
      out.push_back(d);
    }
  };
  visit(bundle);
  return out;
}

}  // namespace engine
