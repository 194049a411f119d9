#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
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
  // Raised with the text after each build of any rich text's mesh.
  static Event<Object*>& TextChanged();

  // The character records of the last build (blanks included, not visible).
  const std::vector<TextCharacter>& CharacterInfo() const { return CachedLayout().characters; }
  int CharacterCount() const { return static_cast<int>(CachedLayout().characters.size()); }
  // The box of the visible characters' quads in the rectangle's local space; empty when none shows.
  Rect TextBounds() const;
  // The vertex array of a material of the text (the only one is 0); edits show after UpdateVertexData.
  std::vector<UIVertex>& MeshVertices(int materialIndex = 0);
  // Hands edited vertex data to what draws the text, without a rebuild.
  void UpdateVertexData() { ++vertexDataVersion_; }
  uint64_t VertexDataVersion() const { return vertexDataVersion_; }

  const std::shared_ptr<FontAsset>& GetFontAsset() const { return fontAsset_; }
  void SetFontAsset(std::shared_ptr<FontAsset> f);
  // Lays the text out again now, for the stage before drawing.
  void ForceMeshUpdate();
  void FromTemplate(const TemplateFields& j);

 protected:
  void OnRebuilt() override;

 private:
  std::shared_ptr<FontAsset> fontAsset_;
  uint64_t vertexDataVersion_ = 0;
};

}  // namespace engine
