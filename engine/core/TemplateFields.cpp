/*
 * Reads typed values out of one JSON object of a template and reports, with the full path of the
 * field, what it cannot use. A read looks the key up with Find, hands the value to the Parse
 * overload for the wanted type and writes the caller's variable only on success, so defaults set
 * beforehand survive absent and refused fields. Nested objects and lists of objects give further
 * readers that carry the path along. Asset fields are read as names first and then resolved
 * through the context's lookup. The readers point into the JSON, which must outlive them
 * unchanged.
 */
#include "engine/core/TemplateFields.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using json = nlohmann::json;

// One static object, so its address stays good for readers that keep a pointer to it.
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

// Each parser says why it refused in `why`.
bool Parse(const json& j, bool& v, std::string& why) {
  // The comma expression stores the reason and then returns false; the other parsers use the same
  // form.
  if (!j.is_boolean()) return why = "true or false expected", false;
  v = j.get<bool>();
  return true;
}

bool Parse(const json& j, float& v, std::string& why) {
  if (!j.is_number()) return why = "a number expected", false;
  v = j.get<float>();
  return true;
}

bool Parse(const json& j, int& v, std::string& why) {
  if (j.is_number_integer()) {
    // Read as 64 bits first, so that 3000000000 is seen as out of range instead of being cut to an
    // int.
    auto n = j.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return why = "a whole number in range expected", false;
    v = static_cast<int>(n);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5. The range is tested before the cast because converting a
    // double that does not fit an int is undefined.
    if (std::trunc(d) == d && std::abs(d) <= INT32_MAX) {
      v = static_cast<int>(d);
      return true;
    }
  }
  return why = "a whole number expected", false;
}

bool Parse(const json& j, uint32_t& v, std::string& why) {
  int64_t n = 0;
  // Unlike the int parser, this one takes no number written with a fraction, so 4.0 is refused.
  if (j.is_number_unsigned() || j.is_number_integer()) n = j.get<int64_t>();
  else return why = "a whole number expected", false;
  // An unsigned value too big for int64_t comes out negative from the conversion, so the test
  // below zero catches it along with true negatives.
  if (n < 0 || n > UINT32_MAX) return why = "a whole number from 0 to 4294967295 expected", false;
  v = static_cast<uint32_t>(n);
  return true;
}

bool Parse(const json& j, std::string& v, std::string& why) {
  if (!j.is_string()) return why = "a text expected", false;
  v = j.get<std::string>();
  return true;
}

// `count` numbers from an array of `min`..`count` numbers or an object with the keys; missing
// trailing numbers stay as they are in `out`.
bool Numbers(const json& j, float* out, size_t min, size_t count, const char* keys, std::string& why) {
  // Words the reason by the allowed sizes: min 4 and count 4 give "a list of 4 numbers expected",
  // min 2 and count 3 give "a list of 2 to 3 numbers expected".
  auto fail = [&] {
    why = min == count ? "a list of " + std::to_string(count) + " numbers expected"
                       : "a list of " + std::to_string(min) + " to " + std::to_string(count) + " numbers expected";
    return false;
  };
  if (j.is_array()) {
    const auto& items = j.get_ref<const json::array_t&>();
    if (items.size() < min || items.size() > count) return fail();
    // The whole list is checked before the first number is written, so a refused list leaves `out`
    // as it was.
    for (auto& x : items)
      if (!x.is_number()) return fail();
    for (size_t i = 0; i < items.size(); ++i) out[i] = items[i].get<float>();
    return true;
  }
  if (j.is_object()) {
    // Starts from the current values, so an optional key left out keeps its number, and collects
    // aside, so a refusal halfway leaves `out` untouched. Its size limits `count` to 4.
    float tmp[4] = {out[0], count > 1 ? out[1] : 0, count > 2 ? out[2] : 0, count > 3 ? out[3] : 0};
    for (size_t i = 0; i < count; ++i) {
      // `keys` needs one letter for each of the `count` numbers whenever an object can get here.
      auto it = j.find(std::string(1, keys[i]));
      if (it == j.end()) {
        // The first `min` keys are required. For a Vector3 (min 2), {"x":1,"y":2} keeps the old z,
        // while {"x":1,"z":3} is refused for want of y.
        if (i < min) return fail();
        continue;
      }
      if (!it->is_number()) return fail();
      tmp[i] = it->get<float>();
    }
    for (size_t i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
  }
  return fail();
}

bool Parse(const json& j, Vector2& v, std::string& why) {
  float f[2] = {v.x, v.y};
  if (!Numbers(j, f, 2, 2, "xy", why)) return false;
  v = {f[0], f[1]};
  return true;
}

bool Parse(const json& j, Vector3& v, std::string& why) {
  // Seeded with the old value because z may be left out: [1, 2] read over (7, 8, 9) gives (1, 2,
  // 9).
  float f[3] = {v.x, v.y, v.z};
  if (!Numbers(j, f, 2, 3, "xyz", why)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}

bool Parse(const json& j, Vector4& v, std::string& why) {
  float f[4] = {v.x, v.y, v.z, v.w};
  if (!Numbers(j, f, 4, 4, "xyzw", why)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool Parse(const json& j, Rect& v, std::string& why) {
  float f[4] = {v.x, v.y, v.width, v.height};
  // Objects are handled here because these keys are whole words, not the single letters Numbers
  // looks up. Numbers then sees no object from here, so its empty key list is never indexed.
  if (j.is_object()) {
    // {"x":, "y":, "width":, "height":}
    for (auto [i, k] : {std::pair{0, "x"}, {1, "y"}, {2, "width"}, {3, "height"}}) {
      auto it = j.find(k);
      if (it == j.end() || !it->is_number()) return why = "a rectangle [x, y, width, height] expected", false;
      f[i] = it->get<float>();
    }
  } else if (!Numbers(j, f, 4, 4, "", why)) {
    return false;
  }
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool Parse(const json& j, Color& v, std::string& why) {
  if (j.is_string()) {
    auto c = Color::FromHtml(j.get<std::string>());
    if (!c) return why = "an HTML colour expected", false;
    v = *c;
    return true;
  }
  // Alpha starts at 1, not at the old alpha, so [1, 0, 0] is opaque whatever the colour was
  // before.
  float f[4] = {v.r, v.g, v.b, 1.0f};
  // Replaces the reason from Numbers, which would not mention that a text is accepted too.
  if (!Numbers(j, f, 3, 4, "rgba", why)) return why = "a colour [r, g, b, a] or an HTML colour expected", false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

bool ParseLayer(const json& j, int& layer, std::string& why) {
  if (j.is_string()) {
    int n = LayerMask::NameToLayer(j.get<std::string>());
    if (n < 0) return why = "no layer is named '" + j.get<std::string>() + "'", false;
    layer = n;
    return true;
  }
  int n = 0;
  // The range check matters beyond this function: ReadLayerMask shifts by the result. The reason
  // left by Parse is overwritten with one that also mentions names.
  if (!Parse(j, n, why) || n < 0 || n >= LayerMask::kLayerCount) return why = "a layer name or a number 0..31 expected", false;
  layer = n;
  return true;
}

}  // namespace

// The outermost reader has no part name and no index, so its field names are logged without a
// prefix.
TemplateFields::TemplateFields(const nlohmann::json& fields, const TemplateContext& context, std::string_view component)
    : TemplateFields(fields, context, std::string(component), std::string(), {}, -1) {}

// Keeps a pointer to `fields`, not a copy. Anything but an object is read as an object without
// fields, so later reads find nothing instead of failing.
TemplateFields::TemplateFields(const nlohmann::json& fields, const TemplateContext& context, std::string component,
                               std::string outer, std::string_view part, int index)
    : json_(fields.is_object() ? &fields : &EmptyObject()),
      context_(context),
      component_(std::move(component)),
      outer_(std::move(outer)),
      part_(part),
      index_(index) {
  FillTable();
}

// Copies the object's keys and value addresses into a flat table that Find can scan. The entries
// point into the JSON's own strings and values, so they hold only while it is not changed.
void TemplateFields::FillTable() {
  const auto& object = json_->get_ref<const json::object_t&>();
  // Too many fields for the table: `tabled_` is left unset and Find asks the JSON object itself.
  if (object.size() > kTableSize) return;
  for (const auto& [key, value] : object) {
    table_[tableCount_++] = {key.data(), key.size(), &value};
    keyBits_ |= KeyBit(key.data(), key.size());
  }
  tabled_ = true;
}

// The path put before a field name in messages, ending in a dot. Outer "body.", part "items" and
// index 2 give "body.items[2]."; an index of -1 leaves the brackets out.
std::string TemplateFields::Prefix() const {
  if (part_.empty()) return outer_;
  std::string out = outer_ + part_;
  if (index_ >= 0) out.append("[").append(std::to_string(index_)).append("]");
  return out + ".";
}

const std::string* TemplateFields::TextOf(const nlohmann::json& j) { return j.is_string() ? j.get_ptr<const std::string*>() : nullptr; }

void TemplateFields::RefuseName(std::string_view key, const std::string& name) const {
  Refuse(key, "no value is named '" + name + "'");
}

bool TemplateFields::Has(std::string_view key) const { return Find(key) != nullptr; }

const nlohmann::json* TemplateFields::Find(std::string_view key) const {
  if (tabled_) {
    // Equal keys give equal bits, so a bit that is not set proves the key absent without a scan. A
    // set bit proves nothing, since different keys may share it.
    if (!(keyBits_ & KeyBit(key.data(), key.size()))) return nullptr;
    for (uint8_t i = 0; i < tableCount_; ++i) {
      const Field& f = table_[i];
      // Most keys asked are not in the node: length, first and last letters part them from the rest.
      if (f.size == key.size() &&
          (f.size == 0 || (f.key[0] == key[0] && f.key[f.size - 1] == key.back() && std::memcmp(f.key, key.data(), f.size) == 0)))
        return f.value;
    }
    return nullptr;
  }
  auto it = json_->find(key);
  return it == json_->end() ? nullptr : &*it;
}

// Only logs. The caller decides what the refusal leads to, and reading goes on with the next
// field.
void TemplateFields::Refuse(std::string_view key, std::string_view why) const {
  Log::Warning("Template '" + std::string(context_.templateName) + "' component " + component_ + " field '" + Prefix() +
               std::string(key) + "' refused: " + std::string(why));
}

// Logged as an error, where a refused value is a warning: the field was well formed but its name
// led to nothing.
void TemplateFields::Missing(std::string_view key, std::string_view name) const {
  Log::Error("Template '" + std::string(context_.templateName) + "' component " + component_ + " field '" + Prefix() +
             std::string(key) + "' names a missing asset '" + std::string(name) + "'");
}

// False means either absent, which is silent, or refused, which is logged. In both cases `v` is
// unchanged.
template <typename T>
bool TemplateFields::ReadValue(std::string_view key, T& v) const {
  const json* j = Find(key);
  if (!j) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    // Texts are the most read field: assigned in place, with no copy of the old value.
    if (const std::string* s = TextOf(*j)) {
      v = *s;
      return true;
    }
  }
  std::string why;
  // Starts as a copy of the old value because some parsers fill in only part of it, such as a
  // Vector3 given two numbers.
  T parsed = v;
  if (!Parse(*j, parsed, why)) {
    Refuse(key, why);
    return false;
  }
  v = parsed;
  return true;
}

// All or nothing: one bad item refuses the whole list and keeps the old one. An empty list is
// valid and empties `v`.
template <typename T>
bool TemplateFields::ReadList(std::string_view key, std::vector<T>& v) const {
  const json* j = Find(key);
  if (!j) return false;
  if (!j->is_array()) {
    Refuse(key, "a list expected");
    return false;
  }
  std::vector<T> out;
  for (size_t i = 0; i < j->size(); ++i) {
    std::string why;
    // Items start from the type's default, not from the old list's item, so a Vector3 item of two
    // numbers gets the default z.
    T item{};
    if (!Parse((*j)[i], item, why)) {
      Refuse(key, "item " + std::to_string(i) + ": " + why);
      return false;
    }
    out.push_back(std::move(item));
  }
  v = std::move(out);
  return true;
}

// These overloads pick the template for each supported type. A new type needs a Parse overload
// above as well as a line here.
bool TemplateFields::Read(std::string_view key, bool& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, int& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, uint32_t& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, float& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, std::string& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, Vector2& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, Vector3& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, Vector4& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, Rect& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, Color& v) const { return ReadValue(key, v); }
bool TemplateFields::Read(std::string_view key, std::vector<int>& v) const { return ReadList(key, v); }
bool TemplateFields::Read(std::string_view key, std::vector<float>& v) const { return ReadList(key, v); }
bool TemplateFields::Read(std::string_view key, std::vector<std::string>& v) const { return ReadList(key, v); }
bool TemplateFields::Read(std::string_view key, std::vector<Vector2>& v) const { return ReadList(key, v); }
bool TemplateFields::Read(std::string_view key, std::vector<Vector3>& v) const { return ReadList(key, v); }

bool TemplateFields::ReadLayer(std::string_view key, int& layer) const {
  const json* j = Find(key);
  if (!j) return false;
  std::string why;
  int n = layer;
  if (!ParseLayer(*j, n, why)) {
    Refuse(key, why);
    return false;
  }
  layer = n;
  return true;
}

// A list names layers, by name or number, while a plain number is the mask itself: [0, 3] gives 1
// | 8 = 9, but 3 sets the bits of layers 0 and 1. An empty list gives 0.
bool TemplateFields::ReadLayerMask(std::string_view key, uint32_t& mask) const {
  const json* j = Find(key);
  if (!j) return false;
  if (!j->is_array()) return ReadValue(key, mask);
  uint32_t m = 0;
  for (auto& item : *j) {
    std::string why;
    int layer = 0;
    if (!ParseLayer(item, layer, why)) {
      Refuse(key, why);
      return false;
    }
    m |= uint32_t(1) << layer;
  }
  mask = m;
  return true;
}

// Always returns a usable reader, so callers can read from it without testing. An absent key gives
// an empty one silently, a value of another kind gives an empty one with a warning.
TemplateFields TemplateFields::Child(std::string_view key) const {
  const json* j = Find(key);
  if (j && !j->is_object()) Refuse(key, "an object expected");
  // Both arms are const lvalues, so the choice copies no JSON and the child can keep the address.
  return TemplateFields(j && j->is_object() ? *j : EmptyObject(), context_, component_, Prefix(), key, -1);
}

std::vector<TemplateFields> TemplateFields::Items(std::string_view key) const {
  std::vector<TemplateFields> out;
  const json* j = Find(key);
  if (!j) return out;
  if (!j->is_array()) {
    Refuse(key, "a list expected");
    return out;
  }
  out.reserve(j->size());
  const std::string outer = Prefix();
  for (size_t i = 0; i < j->size(); ++i) {
    if (!(*j)[i].is_object()) {
      Refuse(std::string(key) + "[" + std::to_string(i) + "]", "an object expected");
      continue;
    }
    // The index is the place in the JSON list, not in the result. With a number between two
    // objects the readers carry 0 and 2, and messages still point at the right item.
    out.push_back(TemplateFields((*j)[i], context_, component_, outer, key, static_cast<int>(i)));
  }
  return out;
}

// Null without an error here when the field is absent or not a text; null with one when the name
// cannot be resolved.
template <typename T, typename F>
std::shared_ptr<T> TemplateFields::ReadAsset(std::string_view key, F find) const {
  std::string name;
  if (!Read(key, name)) return nullptr;
  // Without a lookup in the context, any name given counts as missing.
  std::shared_ptr<T> found = context_.assets ? find(*context_.assets, name) : nullptr;
  if (!found) Missing(key, name);
  return found;
}

// The name passed to the lookup views a local string of ReadAsset, so it is good only during that
// call.
std::shared_ptr<Sprite> TemplateFields::ReadSprite(std::string_view key) const {
  return ReadAsset<Sprite>(key, [](const AssetLookup& a, std::string_view n) { return a.FindSprite(n); });
}

// With an atlas named, the sprite is looked for in that atlas alone, with no second try by plain
// name. An absent atlas field, or one that is not a text, falls back to the plain lookup.
std::shared_ptr<Sprite> TemplateFields::ReadSprite(std::string_view key, std::string_view atlasKey) const {
  std::string atlas;
  if (!Has(atlasKey) || !Read(atlasKey, atlas)) return ReadSprite(key);
  return ReadAsset<Sprite>(key, [&](const AssetLookup& a, std::string_view n) { return a.FindAtlasSprite(atlas, n); });
}

std::shared_ptr<Texture> TemplateFields::ReadTexture(std::string_view key) const {
  return ReadAsset<Texture>(key, [](const AssetLookup& a, std::string_view n) { return a.FindTexture(n); });
}

std::shared_ptr<Material> TemplateFields::ReadMaterial(std::string_view key) const {
  return ReadAsset<Material>(key, [](const AssetLookup& a, std::string_view n) { return a.FindMaterial(n); });
}

std::vector<std::shared_ptr<Material>> TemplateFields::ReadMaterials(std::string_view key) const {
  std::vector<std::shared_ptr<Material>> out;
  std::vector<std::string> names;
  if (!Read(key, names)) return out;
  for (auto& n : names) {
    auto m = context_.assets ? context_.assets->FindMaterial(n) : nullptr;
    if (!m) Missing(key, n);
    // A material not found still takes its place as null, so results line up with names: three
    // names with the second unknown give three entries, the middle one null.
    out.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<Mesh> TemplateFields::ReadMesh(std::string_view key) const {
  return ReadAsset<Mesh>(key, [](const AssetLookup& a, std::string_view n) { return a.FindMesh(n); });
}

std::shared_ptr<Font> TemplateFields::ReadFont(std::string_view key) const {
  return ReadAsset<Font>(key, [](const AssetLookup& a, std::string_view n) { return a.FindFont(n); });
}

std::shared_ptr<AudioClip> TemplateFields::ReadClip(std::string_view key) const {
  return ReadAsset<AudioClip>(key, [](const AssetLookup& a, std::string_view n) { return a.FindClip(n); });
}

std::shared_ptr<ObjectTemplate> TemplateFields::ReadTemplate(std::string_view key) const {
  return ReadAsset<ObjectTemplate>(key, [](const AssetLookup& a, std::string_view n) { return a.FindTemplate(n); });
}

// As with the other single assets, null does not tell an absent field from a name that was not
// found; Has tells whether the field is there.
std::shared_ptr<AnimatorController> TemplateFields::ReadAnimatorController(std::string_view key) const {
  return ReadAsset<AnimatorController>(key,
                                       [](const AssetLookup& a, std::string_view n) { return a.FindAnimatorController(n); });
}

std::shared_ptr<SkeletonData> TemplateFields::ReadSkeleton(std::string_view key) const {
  return ReadAsset<SkeletonData>(key, [](const AssetLookup& a, std::string_view n) { return a.FindSkeleton(n); });
}

}  // namespace engine
