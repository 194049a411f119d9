#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine {

class Material;

// A font of the rich-text renderer with its default material.
struct FontAsset {
  std::string name;
  std::shared_ptr<Font> font;
  std::shared_ptr<Material> material;
};

// The registry, shared by every rich text, in which font and material tags
// find their assets by the hash of their names (RichTextHash).
class MaterialReferenceManager {
 public:
  static void AddFontAsset(std::shared_ptr<FontAsset> font);
  static std::shared_ptr<FontAsset> GetFontAsset(int hash);
  // False (and nothing changed) when a material is registered under the hash.
  static bool AddFontMaterial(int hash, std::shared_ptr<Material> material);
  static std::shared_ptr<Material> GetMaterial(int hash);
  static size_t MaterialCount();
  static void Clear();
};

// h = (h * 33) XOR unit over the text's UTF-16 code units, wrapping at 32 bits; "" gives 0.
int RichTextHash(std::string_view utf8);

// A text drawn by the rich-text renderer: a Text with a font asset.
class RichText : public Text {
 public:
  const std::shared_ptr<FontAsset>& GetFontAsset() const { return fontAsset_; }
  void SetFontAsset(std::shared_ptr<FontAsset> f);
  // Lays the text out again now, for the stage before drawing.
  void ForceMeshUpdate();
  void FromTemplate(const TemplateFields& j);

 private:
  std::shared_ptr<FontAsset> fontAsset_;
};

}  // namespace engine
