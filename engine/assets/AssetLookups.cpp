/*
 * Turns the names used by templates into loaded assets, searching a template's own bundles first
 * and the process-wide built-in resources after them. Both lookup classes share the helpers in the
 * unnamed namespace, which walk a list of bundles in order and take the first match of the wanted
 * type that loads. A miss in BundleLookup goes on to the BuiltinResources singleton, which for
 * sprites, textures, materials, clips and templates tries its singly added assets before its
 * bundles. The dependency source has to be installed before BundleLookup::For runs, because a
 * lookup's bundle list is fixed when it is built.
 */
#include "engine/assets/AssetLookups.h"

#include <cctype>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which UTF-8 bytes
// above 0x7F become where char is signed.
std::string Lower(std::string_view v) {
  std::string out(v);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The entry of `type` that `name` means in the bundle: its full name, or the
// one entry whose file name or stem equals it in any letter case.
std::string EntryName(const AssetBundle& b, std::string_view name, AssetType type) {
  // An exact full name settles the matter: if that entry has another type the answer is empty, and
  // no search by file name follows.
  if (b.Contains(name)) return b.TypeOf(name) == type ? std::string(name) : std::string();
  const std::string wanted = Lower(name);
  std::string found;
  for (const auto& n : b.GetAllAssetNames()) {
    if (b.TypeOf(n) != type) continue;
    std::string_view file = n;
    if (auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    // The stem ends at the first dot, so "coin.big.png" has the stem "coin". Without a dot, find
    // gives npos and the stem is the whole file name.
    std::string_view stem = file.substr(0, file.find('.'));
    if (Lower(file) != wanted && Lower(stem) != wanted) continue;
    if (!found.empty()) return {};  // more than one: the name says nothing
    found = n;
  }
  return found;
}

// A bundle where the name is absent, ambiguous, or fails to load as A does not end the search; the
// next one is tried. Earlier bundles hide later ones.
template <typename A>
std::shared_ptr<A> FindIn(const std::vector<std::shared_ptr<AssetBundle>>& bundles, std::string_view name, AssetType type) {
  for (const auto& b : bundles) {
    if (!b || !b->IsLoaded()) continue;
    const std::string entry = EntryName(*b, name, type);
    if (entry.empty()) continue;
    if (auto a = b->LoadAsset<A>(entry)) return a;
  }
  return nullptr;
}

// Kinds rank above bundle order: a sprite entry in the last bundle wins over a texture of that
// name in the first, and atlases come last.
std::shared_ptr<Sprite> SpriteIn(const std::vector<std::shared_ptr<AssetBundle>>& bundles, std::string_view name) {
  if (auto s = FindIn<SpriteAsset>(bundles, name, AssetType::Sprite)) return s->Sprite();
  if (auto t = FindIn<TextureAsset>(bundles, name, AssetType::Texture); t && t->Texture()) {
    const auto& tex = t->Texture();
    auto sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())));
    // The sprite takes the name that was asked for, not the entry's: "Coin" stays "Coin" although
    // the texture is "assets/ui/coin.png".
    sprite->name = std::string(name);
    return sprite;
  }
  // This pass has to load atlases to look inside them, so a name found nowhere loads each atlas of
  // each open bundle.
  for (const auto& b : bundles) {
    if (!b || !b->IsLoaded()) continue;
    for (const auto& n : b->GetAllAssetNames()) {
      if (b->TypeOf(n) != AssetType::Atlas) continue;
      if (auto a = b->LoadAsset<SpriteAtlasAsset>(n); a && a->Atlas())
        if (auto s = a->Atlas()->GetSprite(name)) return s;
    }
  }
  return nullptr;
}

// Just the first matching atlas is asked. If it lacks the sprite, an atlas of the same name in a
// later bundle is not tried.
std::shared_ptr<Sprite> AtlasSpriteIn(const std::vector<std::shared_ptr<AssetBundle>>& bundles, std::string_view atlas,
                                      std::string_view sprite) {
  auto a = FindIn<SpriteAtlasAsset>(bundles, atlas, AssetType::Atlas);
  return a && a->Atlas() ? a->Atlas()->GetSprite(sprite) : nullptr;
}

template <typename A, typename Get>
auto Unwrap(const std::shared_ptr<A>& a, Get get) -> decltype(get(*a)) {
  return a ? get(*a) : nullptr;
}

// A function-local static exists from its first use, so a source can be set during static
// initialisation. It is an empty function until then.
BundleLookup::DependencySource& Dependencies() {
  static BundleLookup::DependencySource source;
  return source;
}

}  // namespace

// ---- built-in resources ----

BuiltinResources& BuiltinResources::Instance() {
  static BuiltinResources instance;
  return instance;
}

void BuiltinResources::Add(std::shared_ptr<Asset> asset) {
  // Names are shared across types: adding a sprite "coin" replaces a texture "coin" added earlier.
  if (asset) assets_.insert_or_assign(asset->Name(), std::move(asset));
}

void BuiltinResources::AddBundle(std::shared_ptr<AssetBundle> bundle) {
  if (bundle) bundles_.push_back(std::move(bundle));
}

void BuiltinResources::Clear() {
  // Drops this object's references only; assets held elsewhere stay alive, and the installed
  // dependency source is not touched.
  assets_.clear();
  bundles_.clear();
}

template <typename A>
std::shared_ptr<A> BuiltinResources::Added(std::string_view name) const {
  // The match is exact and case-sensitive, unlike the search in bundles. An asset of another type
  // gives null, so the caller moves on to the bundles.
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : std::dynamic_pointer_cast<A>(it->second);
}

std::shared_ptr<Sprite> BuiltinResources::FindSprite(std::string_view name) const {
  if (auto s = Added<SpriteAsset>(name)) return s->Sprite();
  return SpriteIn(bundles_, name);
}

std::shared_ptr<Sprite> BuiltinResources::FindAtlasSprite(std::string_view atlas, std::string_view sprite) const {
  if (auto s = AtlasSpriteIn(bundles_, atlas, sprite)) return s;
  return SpriteAtlas::FindSprite(atlas, sprite);
}

std::shared_ptr<Texture> BuiltinResources::FindTexture(std::string_view name) const {
  if (auto t = Added<TextureAsset>(name)) return t->Texture();
  // The lambda spells out its return type so that Unwrap yields the base Texture pointer that this
  // method returns.
  return Unwrap(FindIn<TextureAsset>(bundles_, name, AssetType::Texture),
                [](const TextureAsset& t) -> std::shared_ptr<Texture> { return t.Texture(); });
}

std::shared_ptr<Material> BuiltinResources::FindMaterial(std::string_view name) const {
  if (auto m = Added<MaterialAsset>(name)) return m->Material();
  return Unwrap(FindIn<MaterialAsset>(bundles_, name, AssetType::Material),
                [](const MaterialAsset& m) { return m.Material(); });
}

std::shared_ptr<Mesh> BuiltinResources::FindMesh(std::string_view name) const {
  static const std::pair<const char*, PrimitiveType> shapes[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  // Letter case counts here: "Cube" gives a mesh, "cube" gives null.
  for (auto& [n, t] : shapes)
    if (name == n) return Mesh::Primitive(t);
  return nullptr;
}

std::shared_ptr<Font> BuiltinResources::FindFont(std::string_view name) const {
  return name.empty() ? nullptr : Font::Get(std::string(name));
}

std::shared_ptr<AudioClip> BuiltinResources::FindClip(std::string_view name) const {
  if (auto s = Added<SoundAsset>(name)) return s->Clip();
  return Unwrap(FindIn<SoundAsset>(bundles_, name, AssetType::Sound), [](const SoundAsset& s) { return s.Clip(); });
}

std::shared_ptr<ObjectTemplate> BuiltinResources::FindTemplate(std::string_view name) const {
  if (auto t = Added<ObjectTemplate>(name)) return t;
  return FindIn<ObjectTemplate>(bundles_, name, AssetType::Template);
}

// ---- a template's bundles ----

BundleLookup::BundleLookup(std::vector<std::shared_ptr<AssetBundle>> bundles) : bundles_(std::move(bundles)) {}

// A null bundle gives an empty list, so such a lookup finds built-in resources only.
BundleLookup BundleLookup::For(const std::shared_ptr<AssetBundle>& bundle) {
  std::vector<std::shared_ptr<AssetBundle>> bundles;
  if (!bundle) return BundleLookup(std::move(bundles));
  bundles.push_back(bundle);
  // Nulls and the bundle itself are skipped, so it keeps first place and is not searched twice:
  // for A, a source answer of C, B, A gives the list A, C, B.
  if (Dependencies())
    for (auto& d : Dependencies()(*bundle))
      if (d && d != bundle) bundles.push_back(std::move(d));
  return BundleLookup(std::move(bundles));
}

// Replaces the earlier source; an empty function turns dependencies off. Lookups already built
// keep their lists.
void BundleLookup::SetDependencySource(DependencySource source) { Dependencies() = std::move(source); }

std::shared_ptr<Sprite> BundleLookup::FindSprite(std::string_view name) const {
  // A texture or atlas sprite in the template's bundles therefore wins even over a real sprite
  // among the built-in resources.
  if (auto s = SpriteIn(bundles_, name)) return s;
  return BuiltinResources::Instance().FindSprite(name);
}

std::shared_ptr<Sprite> BundleLookup::FindAtlasSprite(std::string_view atlas, std::string_view sprite) const {
  if (auto s = AtlasSpriteIn(bundles_, atlas, sprite)) return s;
  return BuiltinResources::Instance().FindAtlasSprite(atlas, sprite);
}

std::shared_ptr<Texture> BundleLookup::FindTexture(std::string_view name) const {
  if (auto t = FindIn<TextureAsset>(bundles_, name, AssetType::Texture)) return t->Texture();
  return BuiltinResources::Instance().FindTexture(name);
}

std::shared_ptr<Material> BundleLookup::FindMaterial(std::string_view name) const {
  if (auto m = FindIn<MaterialAsset>(bundles_, name, AssetType::Material)) return m->Material();
  return BuiltinResources::Instance().FindMaterial(name);
}

// Bundles are not searched for meshes, nor for fonts below.
std::shared_ptr<Mesh> BundleLookup::FindMesh(std::string_view name) const { return BuiltinResources::Instance().FindMesh(name); }

std::shared_ptr<Font> BundleLookup::FindFont(std::string_view name) const { return BuiltinResources::Instance().FindFont(name); }

std::shared_ptr<AudioClip> BundleLookup::FindClip(std::string_view name) const {
  if (auto s = FindIn<SoundAsset>(bundles_, name, AssetType::Sound)) return s->Clip();
  return BuiltinResources::Instance().FindClip(name);
}

std::shared_ptr<ObjectTemplate> BundleLookup::FindTemplate(std::string_view name) const {
  if (auto t = FindIn<ObjectTemplate>(bundles_, name, AssetType::Template)) return t;
  return BuiltinResources::Instance().FindTemplate(name);
}

}  // namespace engine
