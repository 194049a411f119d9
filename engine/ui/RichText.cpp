/*
 * Keeps a registry of fonts and materials keyed by name hash, and adds font assets, bounds and
 * change events to Text. Templates name a font asset, which is hashed and looked up here, so it
 * must be registered before the text is built.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/TemplateFields.h"
#include "engine/core/Utf8.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

struct Registry {
  std::map<int, std::shared_ptr<FontAsset>> fonts;
  std::map<int, std::shared_ptr<Material>> materials;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

// Multiplies by 33 and xors in each UTF-16 unit, wrapping at 32 bits: "AB" gives 65 * 33 ^ 66 =
// 2083. Case matters.
int RichTextHash(std::string_view utf8) {
  uint32_t h = 0;
  auto unit = [&](uint32_t c) { h = (h * 33u) ^ c; };
  for (char32_t cp : Utf8::Decode(utf8)) {
    // Split into a surrogate pair: U+1F600 is hashed as D83D, then DE00.
    if (cp >= 0x10000) {
      const uint32_t v = static_cast<uint32_t>(cp) - 0x10000u;
      unit(0xD800u + (v >> 10));
      unit(0xDC00u + (v & 0x3FFu));
    } else {
      unit(static_cast<uint32_t>(cp));
    }
  }
  return static_cast<int>(h);
}

void MaterialReferenceManager::AddFontAsset(std::shared_ptr<FontAsset> font) {
  if (!font) return;
  const int h = RichTextHash(font->name);
  // The first font under a hash stays; a later one is ignored.
  R().fonts.try_emplace(h, font);
  if (font->material) AddFontMaterial(RichTextHash(font->material->Name()), font->material);
}

std::shared_ptr<FontAsset> MaterialReferenceManager::GetFontAsset(int hash) {
  auto it = R().fonts.find(hash);
  return it == R().fonts.end() ? nullptr : it->second;
}

// True only when the hash was new.
bool MaterialReferenceManager::AddFontMaterial(int hash, std::shared_ptr<Material> material) {
  if (!material) return false;
  return R().materials.try_emplace(hash, std::move(material)).second;
}

std::shared_ptr<Material> MaterialReferenceManager::GetMaterial(int hash) {
  auto it = R().materials.find(hash);
  return it == R().materials.end() ? nullptr : it->second;
}

size_t MaterialReferenceManager::MaterialCount() { return R().materials.size(); }

void MaterialReferenceManager::Clear() { R() = Registry{}; }

void RichText::SetFontAsset(std::shared_ptr<FontAsset> f) {
  fontAsset_ = std::move(f);
  // Without an asset or its font, the previous font stays set.
  if (fontAsset_ && fontAsset_->font) SetFont(fontAsset_->font);
}

Event<Object*>& RichText::TextChanged() {
  static Event<Object*> e;
  return e;
}

Rect RichText::TextBounds() const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (const TextCharacter& c : CachedLayout().characters) {
    if (!c.visible) continue;
    // Starts from the first visible quad, so the origin is not drawn into the bounds. With none
    // visible the result is a zero rectangle.
    if (!any) {
      x0 = c.quad.xMin(), y0 = c.quad.yMin(), x1 = c.quad.xMax(), y1 = c.quad.yMax();
      any = true;
      continue;
    }
    x0 = std::min(x0, c.quad.xMin());
    y0 = std::min(y0, c.quad.yMin());
    x1 = std::max(x1, c.quad.xMax());
    y1 = std::max(y1, c.quad.yMax());
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

std::vector<UIVertex>& RichText::MeshVertices(int) { return MutableMesh().MutableVertices(); }

void RichText::OnRebuilt() {
  // Raised before the event, so handlers already see the new version.
  ++vertexDataVersion_;
  TextChanged().Invoke(this);
}

void RichText::ForceMeshUpdate() {
  SetLayoutDirty();
  SetVerticesDirty();
  Rebuild();
}

void RichText::FromTemplate(const TemplateFields& j) {
  Text::FromTemplate(j);
  std::string font;
  if (j.Read("fontAsset", font)) SetFontAsset(MaterialReferenceManager::GetFontAsset(RichTextHash(font)));
}

}  // namespace engine
