#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/AssetLookup.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"

namespace engine {

// Where the fields being read come from.
struct TemplateContext {
  std::string_view templateName;      // for log lines; empty when made in code
  const AssetLookup* assets = nullptr;  // may be null: then asset fields find nothing
};

// The one reader of template fields, for the object nodes and every
// component type. A missing key leaves the value alone; a value of the wrong
// shape is refused: logged with the template, the component and the field,
// and the value is left alone, so the rest of the component still reads.
//   numbers      float: any number; int: a whole number; uint32_t: a whole number >= 0
//   Vector2      [x, y] or {"x": , "y": }
//   Vector3      [x, y, z], or [x, y] keeping z; or {"x": , "y": , "z": }
//   Vector4/Rect [x, y, z, w] / [x, y, width, height] (or the object form)
//   Color        [r, g, b] or [r, g, b, a] in 0..1, {"r": ...}, or an HTML text ("#FF8800")
//   enumerations their number, or one of the names the reader is given
//   layers       a number 0..31 or a layer name; masks: a number or a list of layers
//   assets       a name, found through the context's lookup; a name that finds
//                nothing is logged with the name
class TemplateFields {
 public:
  TemplateFields(const nlohmann::json& fields, const TemplateContext& context, std::string_view component);

  const nlohmann::json& Json() const { return *json_; }
  bool Has(std::string_view key) const;
  const TemplateContext& Context() const { return context_; }
  const std::string& Component() const { return component_; }

  // True when the key was there and read.
  bool Read(std::string_view key, bool& v) const;
  bool Read(std::string_view key, int& v) const;
  bool Read(std::string_view key, uint32_t& v) const;
  bool Read(std::string_view key, float& v) const;
  bool Read(std::string_view key, std::string& v) const;
  bool Read(std::string_view key, Vector2& v) const;
  bool Read(std::string_view key, Vector3& v) const;
  bool Read(std::string_view key, Vector4& v) const;
  bool Read(std::string_view key, Rect& v) const;
  bool Read(std::string_view key, Color& v) const;
  // Lists: every item must read, or the whole list is refused.
  bool Read(std::string_view key, std::vector<int>& v) const;
  bool Read(std::string_view key, std::vector<float>& v) const;
  bool Read(std::string_view key, std::vector<std::string>& v) const;
  bool Read(std::string_view key, std::vector<Vector2>& v) const;
  bool Read(std::string_view key, std::vector<Vector3>& v) const;

  // An enumeration by number or by one of `names`.
  template <typename E>
  bool ReadEnum(std::string_view key, E& v, std::initializer_list<std::pair<std::string_view, E>> names = {}) const {
    const nlohmann::json* j = Find(key);
    if (!j) return false;
    if (const std::string* s = TextOf(*j)) {
      for (auto& [name, value] : names)
        if (name == *s) {
          v = value;
          return true;
        }
      RefuseName(key, *s);
      return false;
    }
    int raw = static_cast<int>(v);
    if (!Read(key, raw)) return false;
    v = static_cast<E>(raw);
    return true;
  }
  bool ReadLayer(std::string_view key, int& layer) const;
  bool ReadLayerMask(std::string_view key, uint32_t& mask) const;

  // The nested object under `key` (fields of a part of the component); an
  // empty reader when missing, and refused when it is no object.
  TemplateFields Child(std::string_view key) const;
  // The objects of the list under `key`; items that are no object are refused.
  std::vector<TemplateFields> Items(std::string_view key) const;

  // Assets named by the field; empty when missing or when the name finds nothing.
  std::shared_ptr<Sprite> ReadSprite(std::string_view key) const;
  // A sprite of the atlas named by `atlasKey` when the fields give one, else by name.
  std::shared_ptr<Sprite> ReadSprite(std::string_view key, std::string_view atlasKey) const;
  std::shared_ptr<Texture> ReadTexture(std::string_view key) const;
  std::shared_ptr<Material> ReadMaterial(std::string_view key) const;
  std::vector<std::shared_ptr<Material>> ReadMaterials(std::string_view key) const;
  std::shared_ptr<Mesh> ReadMesh(std::string_view key) const;
  std::shared_ptr<Font> ReadFont(std::string_view key) const;
  std::shared_ptr<AudioClip> ReadClip(std::string_view key) const;
  std::shared_ptr<ObjectTemplate> ReadTemplate(std::string_view key) const;
  std::shared_ptr<AnimatorController> ReadAnimatorController(std::string_view key) const;
  std::shared_ptr<SkeletonData> ReadSkeleton(std::string_view key) const;

  // Logs a refused field; for checks of a component's own rules.
  void Refuse(std::string_view key, std::string_view why) const;
  // Logs a name that found no asset.
  void Missing(std::string_view key, std::string_view name) const;

 private:
  TemplateFields(const nlohmann::json& fields, const TemplateContext& context, std::string component, std::string outer,
                 std::string_view part, int index);
  const nlohmann::json* Find(std::string_view key) const;
  // The text a field holds, or null when it holds no text.
  static const std::string* TextOf(const nlohmann::json& j);
  void RefuseName(std::string_view key, const std::string& name) const;
  // "colors." for the fields of a nested object, "items[2]." for an item of a list.
  std::string Prefix() const;
  template <typename T>
  bool ReadValue(std::string_view key, T& v) const;
  template <typename T>
  bool ReadList(std::string_view key, std::vector<T>& v) const;
  template <typename T, typename F>
  std::shared_ptr<T> ReadAsset(std::string_view key, F find) const;

  // The object's fields in a flat table, filled once at construction: a component reads many
  // keys that its node leaves out, and a scan of a few lengths finds or misses them sooner
  // than the object's ordered look-up. Objects with more keys are looked up in the object.
  struct Field {
    const char* key;
    size_t size;
    const nlohmann::json* value;
  };
  static constexpr size_t kTableSize = 12;
  void FillTable();
  // One bit per key of the table, from its length and end letters: most keys asked miss at once.
  static uint64_t KeyBit(const char* key, size_t size) {
    const size_t mix = size * 7 + (size ? static_cast<unsigned char>(key[0]) * 3u + static_cast<unsigned char>(key[size - 1]) : 0u);
    return uint64_t(1) << (mix & 63);
  }

  const nlohmann::json* json_;
  Field table_[kTableSize]{};
  uint64_t keyBits_ = 0;
  uint8_t tableCount_ = 0;
  bool tabled_ = false;
  TemplateContext context_;
  std::string component_;
  // Where this reader sits in its component, for log lines only: made into a text when one is
  // logged, so that the many nested readers of a template cost no text each.
  std::string outer_;  // the enclosing reader's prefix
  std::string part_;   // the key of this object or list; empty at the top
  int index_ = -1;     // the item's place in the list under `part_`
};

}  // namespace engine
