/*
 * Reads and writes bundle files: a header, a table of contents and the raw bytes of named entries.
 * The file, stream and memory loaders all end in Parse, which checks the table, keeps the whole
 * data block in memory and enters the bundle in a process-wide list. LoadAsset then builds an
 * asset from its slice of that block on first request and caches it; Make picks the decoder by
 * entry type and may call back into LoadAsset for textures. The asynchronous forms queue the same
 * calls for a later frame. Unload drops the data block, so an entry has to be loaded before it.
 * AssetBundleWriter produces the same layout, and InstallBundleSceneSource lets the scene manager
 * find scenes in the loaded bundles.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Four characters with no terminating zero, so it has to be used with an explicit length of 4, as
// Parse and Build do.
constexpr char kMagic[4] = {'C', 'P', 'A', 'B'};

// Holds weak references so that being listed does not keep a bundle alive. Expired ones stay until
// the next Parse or effective Unload sweeps them out, so readers must lock each one and check it.
std::vector<std::weak_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::weak_ptr<AssetBundle>> all;
  return all;
}

// Runs work queued in an earlier frame, so asynchronous loads always complete later.
class AssetLoadSystem : public EngineSystem {
 public:
  int Order() const override { return -40; }
  // Stamps the work with the current frame count; OnFrameBegin compares against that stamp.
  void Queue(std::function<void()> work) { queue_.push_back({Time(), std::move(work)}); }
  void OnFrameBegin() override {
    if (queue_.empty()) return;
    int64_t now = Time();
    std::vector<Pending> due;
    std::vector<Pending> later;
    // The queue is split and put back before anything runs, because work may call Queue again and
    // would otherwise change the vector being walked. Work stamped 10 waits while the count is 10
    // and runs at the first frame begin that sees 11 or more; work queued from inside other work
    // therefore waits for another frame.
    for (auto& p : queue_) (p.frame < now ? due : later).push_back(std::move(p));
    queue_ = std::move(later);
    for (auto& p : due) p.work();
  }

 private:
  static int64_t Time() { return Engine::Current() ? Engine::Current()->clock.frameCount : 0; }
  struct Pending {
    int64_t frame;
    std::function<void()> work;
  };
  std::vector<Pending> queue_;
};

// Without a current engine there are no frames to wait for, so the work runs at once and the
// request is already complete when the caller gets it.
void Later(std::function<void()> work) {
  if (Engine* e = Engine::Current())
    e->GetOrAddSystem<AssetLoadSystem>()->Queue(std::move(work));
  else
    work();
}

// Reads a little-endian integer whatever the byte order of the machine: the bytes 2C 01 read as
// uint16_t give 0x2C + (0x01 << 8) = 300. On a short buffer it returns false and leaves both pos
// and out as they were. T must be unsigned for the shifts to be well defined.
template <typename T>
bool Read(const std::string& data, size_t& pos, T& out) {
  if (pos + sizeof(T) > data.size()) return false;
  T v = 0;
  for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<uint8_t>(data[pos + i])) << (8 * i);
  out = v;
  pos += sizeof(T);
  return true;
}

// The mirror of Read, low byte first. The type is spelled out at each call because it fixes how
// many bytes go into the file.
template <typename T>
void Write(std::string& out, T v) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The range follows the numbers of AssetType. Parse casts the byte to the enum after this check,
// so a new type needs the upper bound raised as well as a case in Make.
bool ValidType(uint8_t t) { return t >= 1 && t <= 9; }

// Numbers of a JSON array of exactly `n` numbers; empty otherwise.
// A number a float holds; nothing for no number or one out of range (its cast would be undefined).
std::optional<float> FloatOf(const nlohmann::json& x) {
  if (!x.is_number()) return std::nullopt;
  const double d = x.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

// One unusable element empties the whole result, so a caller sees either n values or none and can
// index without further checks. A missing key, a wrong length and a bad element look the same to
// it.
std::vector<float> Numbers(const nlohmann::json& j, const char* key, size_t n) {
  std::vector<float> v;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != n) return v;
  for (auto& x : *it) {
    auto f = FloatOf(x);
    if (!f) return {};
    v.push_back(*f);
  }
  return v;
}

// Takes an HTML colour string or an array of three or four numbers. Alpha starts at 1, so [1, 0,
// 0] gives opaque red, while [1, 0, 0, 0.5] overrides it.
std::optional<Color> ColorField(const nlohmann::json& c) {
  if (c.is_string()) return Color::FromHtml(c.get<std::string>());
  if (!c.is_array() || c.size() < 3 || c.size() > 4) return std::nullopt;
  float channel[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < c.size(); ++i) {
    auto f = FloatOf(c[i]);
    if (!f) return std::nullopt;
    channel[i] = *f;
  }
  return Color{channel[0], channel[1], channel[2], channel[3]};
}

// A missing key and a value that is no string both give an empty string; callers that must tell
// them apart test contains first.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::Parse(std::string bytes, std::string name) {
  auto fail = [&](const char* why) -> std::shared_ptr<AssetBundle> {
    Log::Error("AssetBundle '" + name + "' cannot be read: " + why);
    return nullptr;
  };
  // 12 is the fixed header: 4 bytes of magic, 4 of version, 4 of entry count. With that length
  // assured, the two reads below cannot fail and their results need no check.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a bundle");
  size_t pos = 4;
  uint32_t version = 0, count = 0;
  Read(bytes, pos, version);
  Read(bytes, pos, count);
  if (version != kVersion) return fail("unknown container version");
  std::shared_ptr<AssetBundle> b(new AssetBundle());
  b->name_ = name;
  for (uint32_t i = 0; i < count; ++i) {
    uint16_t len = 0;
    uint8_t type = 0;
    uint64_t offset = 0, size = 0;
    // Every field is checked before use, so a count larger than the real table ends here when the
    // bytes run out.
    if (!Read(bytes, pos, len) || pos + len > bytes.size()) return fail("truncated table of contents");
    std::string entryName = bytes.substr(pos, len);
    pos += len;
    if (!Read(bytes, pos, type) || !Read(bytes, pos, offset) || !Read(bytes, pos, size)) return fail("truncated table of contents");
    if (!ValidType(type)) return fail("unknown entry type");
    // Compares by subtraction because offset + size could wrap around in 64 bits. With 100 bytes,
    // offset 90 and size 20, the test is 20 > 10 and the entry is refused. Make and ReadEntry rely
    // on this when they cut slices without checking again.
    if (offset > bytes.size() || size > bytes.size() - offset) return fail("entry outside the data");
    if (!b->entries_.emplace(entryName, Entry{static_cast<AssetType>(type), offset, size}).second)
      return fail("duplicate entry name");
    // The entry map is for lookup by name; order_ keeps the file's order, which the listing
    // methods and LoadAllAssets follow.
    b->order_.push_back(entryName);
  }
  b->data_ = std::move(bytes);
  auto& all = Loaded();
  std::erase_if(all, [](auto& w) { return w.expired(); });
  all.push_back(b);
  // Has to come last: loading an atlas cuts its bytes from data_, and the assets made take weak
  // references to a bundle that a shared_ptr must already own.
  b->RegisterAtlases();
  return b;
}

AssetBundle::~AssetBundle() { UnregisterAtlases(); }

// Screens ask the engine's atlas table by atlas name, so a bundle's atlases
// are there for as long as the bundle is loaded.
void AssetBundle::RegisterAtlases() {
  // Atlases are loaded here at parse time, along with the textures they name, rather than on first
  // request. One that fails to load is passed over and the bundle still opens.
  for (auto& n : order_) {
    if (entries_.at(n).type != AssetType::Atlas) continue;
    if (auto a = LoadAsset<SpriteAtlasAsset>(n); a && a->Atlas()) {
      SpriteAtlas::Register(a->Atlas());
      atlases_.push_back(a->Atlas());
    }
  }
}

// Removes a name only while the table still holds this very atlas, so another bundle that has
// since registered the same name keeps its entry. Clearing the list makes the second call, from
// the destructor after Unload, do nothing.
void AssetBundle::UnregisterAtlases() {
  for (auto& a : atlases_)
    if (SpriteAtlas::Find(a->Name()) == a) SpriteAtlas::Unregister(a->Name());
  atlases_.clear();
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint64_t offset) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("AssetBundle file not found: " + path);
    return nullptr;
  }
  in.seekg(0, std::ios::end);
  auto size = static_cast<uint64_t>(in.tellg());
  // An offset equal to the size passes and yields no bytes, which Parse then refuses as too short.
  if (offset > size) {
    Log::Error("AssetBundle '" + path + "' is shorter than its offset");
    return nullptr;
  }
  in.seekg(static_cast<std::streamoff>(offset));
  // Bytes before the offset are dropped here, so the offsets in the table of contents count from
  // the start of the bundle and not of the file.
  std::string bytes(size - offset, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) {
    Log::Error("AssetBundle '" + path + "' could not be read");
    return nullptr;
  }
  return Parse(std::move(bytes), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(BundleReadStream& stream, size_t readSize,
                                                         std::string name) {
  // A zero size would give an empty buffer, and a read of nothing looks like the end of the
  // stream.
  if (readSize == 0) readSize = 1024;
  std::vector<uint8_t> buffer(readSize);
  std::string bytes;
  for (;;) {
    const int64_t n = stream.Read(buffer, 0, buffer.size());
    if (n < 0) {
      Log::Error("AssetBundle: the stream of " + name + " failed");
      return nullptr;
    }
    if (n == 0) break;
    // The count is capped at the buffer's size, so a stream that reports more than it was asked
    // for cannot make this read past the buffer.
    bytes.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(std::min<int64_t>(n, readSize)));
  }
  return LoadFromMemory(std::move(bytes), std::move(name));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, std::string name) {
  return Parse(std::move(bytes), name.empty() ? "<memory>" : std::move(name));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint64_t offset) {
  auto req = std::make_shared<AssetBundleCreateRequest>();
  Later([req, path, offset] {
    req->bundle_ = LoadFromFile(path, offset);
    req->Complete();
  });
  return req;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::string bytes, std::string name) {
  auto req = std::make_shared<AssetBundleCreateRequest>();
  // The bytes sit behind a shared_ptr because the lambda's captures are const and std::function
  // may copy it; this way the block is moved into the loader, not copied.
  auto shared = std::make_shared<std::string>(std::move(bytes));
  Later([req, shared, name] {
    req->bundle_ = LoadFromMemory(std::move(*shared), name);
    req->Complete();
  });
  return req;
}

// The result holds strong references, so these bundles stay alive as long as the caller keeps the
// list. They come in the order they were parsed.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<std::shared_ptr<AssetBundle>> out;
  for (auto& w : Loaded())
    if (auto b = w.lock(); b && b->loaded_) out.push_back(b);
  return out;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (auto& n : order_)
    if (entries_.at(n).type != AssetType::Scene) out.push_back(n);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (auto& n : order_)
    if (entries_.at(n).type == AssetType::Scene) out.push_back(n);
  return out;
}

bool AssetBundle::Contains(std::string_view assetName) const { return loaded_ && entries_.find(assetName) != entries_.end(); }

// An unknown name also gives Text, so ask Contains first when that matters. Unlike Contains, this
// still answers after Unload, which leaves the entry table in place.
AssetType AssetBundle::TypeOf(std::string_view assetName) const {
  auto it = entries_.find(assetName);
  return it == entries_.end() ? AssetType::Text : it->second.type;
}

std::string AssetBundle::ReadEntry(std::string_view assetName) const {
  auto it = entries_.find(assetName);
  // The loaded_ test guards the slice below: after Unload data_ is empty, and substr with an
  // offset past the end throws.
  if (!loaded_ || it == entries_.end()) return {};
  return data_.substr(it->second.offset, it->second.size);
}

// Builds a new asset from a copy of the entry's bytes, which is why assets outlive data_. It
// neither reads nor fills the cache and does not guard against cycles; LoadAsset does both, so go
// through that.
std::shared_ptr<Asset> AssetBundle::Make(const std::string& name, const Entry& e) {
  std::string bytes = data_.substr(e.offset, e.size);
  auto json = [&](const char* what) -> std::optional<nlohmann::json> {
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // logged and becomes an empty result.
    auto j = nlohmann::json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
      Log::Error("AssetBundle '" + name_ + "': " + what + " '" + name + "' is not valid JSON");
      return std::nullopt;
    }
    return j;
  };
  switch (e.type) {
    case AssetType::Text: return std::make_shared<TextAsset>(name, std::move(bytes));
    case AssetType::Template:
      // The template gets a weak reference to the bundle. The bundle's cache owns the template, so
      // a strong one would form a cycle and neither would be freed.
      if (auto j = json("template")) return std::make_shared<ObjectTemplate>(name, std::move(*j), weak_from_this());
      return nullptr;
    case AssetType::Scene:
      if (auto j = json("scene")) return std::make_shared<SceneAsset>(name, std::move(*j), weak_from_this());
      return nullptr;
    case AssetType::Manifest:
      if (auto j = json("manifest")) return std::make_shared<AssetBundleManifest>(name, std::move(*j));
      return nullptr;
    case AssetType::Texture: {
      auto tex = std::make_shared<Texture2D>(1, 1, name);
      std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      int w = 0, h = 0;
      // The size is taken from the header first, so an oversized image is refused before any
      // memory is spent on decoding it.
      const bool png = Texture2D::PngHeaderSize(view, w, h);
      if (png && (w > Texture2D::kMaxImageSide || h > Texture2D::kMaxImageSide)) {
        Log::Error("AssetBundle '" + name_ + "': texture '" + name + "' is " + std::to_string(w) + " x " +
                   std::to_string(h) + " pixels, past the largest image the game draws (" +
                   std::to_string(Texture2D::kMaxImageSide) + " on a side)");
        return nullptr;
      }
      if (!tex->LoadImage(view)) {
        if (!png) {
          Log::Error("AssetBundle '" + name_ + "': texture '" + name + "' is not an image");
          return nullptr;
        }
        // Headless: no decoder; the texture keeps its size and draws white.
        tex->Reinitialize(w, h);
        tex->Fill(Color::white());
      }
      return std::make_shared<TextureAsset>(name, tex);
    }
    case AssetType::Sprite: {
      auto j = json("sprite");
      if (!j || !j->is_object()) return nullptr;
      auto number = FloatOf;
      auto texIt = j->find("texture");
      auto ppuIt = j->find("ppu");
      // Absent fields take defaults, but a present field of the wrong type refuses the whole
      // sprite. MakeAtlas is milder: there a bad ppu falls back to 100.
      if ((texIt != j->end() && !texIt->is_string()) || (ppuIt != j->end() && !number(*ppuIt))) {
        Log::Error("AssetBundle '" + name_ + "': sprite '" + name + "' has a texture or ppu of the wrong type");
        return nullptr;
      }
      auto tex = TextureOf(texIt != j->end() ? texIt->get<std::string>() : std::string(), name);
      // Differs from Numbers in one point: an element that is no usable number becomes 0 and the
      // rest of the array is kept.
      auto arr = [&](const char* key, size_t n) -> std::vector<float> {
        std::vector<float> v;
        if (auto it = j->find(key); it != j->end() && it->is_array() && it->size() == n)
          for (auto& x : *it) v.push_back(number(x).value_or(0.0f));
        return v;
      };
      auto r = arr("rect", 4), p = arr("pivot", 2), b = arr("border", 4);
      Rect rect = r.empty() ? Rect{} : Rect{r[0], r[1], r[2], r[3]};
      Vector2 pivot = p.empty() ? Vector2{0.5f, 0.5f} : Vector2{p[0], p[1]};
      Vector4 border = b.empty() ? Vector4{} : Vector4{b[0], b[1], b[2], b[3]};
      auto sprite = Sprite::Create(tex, rect, pivot, ppuIt != j->end() ? *number(*ppuIt) : 100.0f, border);
      sprite->name = name;
      return std::make_shared<SpriteAsset>(name, sprite);
    }
    case AssetType::Sound: {
      std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      auto clip = AudioClip::FromBytes(name, view);
      if (!clip) return nullptr;
      return std::make_shared<SoundAsset>(name, clip);
    }
    case AssetType::Material: {
      auto j = json("material");
      if (!j || !j->is_object()) return nullptr;
      return std::make_shared<MaterialAsset>(name, MakeMaterial(name, *j));
    }
    case AssetType::Atlas: {
      auto j = json("atlas");
      if (!j || !j->is_object()) return nullptr;
      return std::make_shared<SpriteAtlasAsset>(name, MakeAtlas(name, *j));
    }
  }
  return nullptr;
}

// An empty name means no texture was asked for and passes silently; a name that finds none is
// logged with the asset that used it. Both give null, and the callers carry on without the
// texture.
std::shared_ptr<Texture2D> AssetBundle::TextureOf(const std::string& texName, const std::string& user) {
  if (texName.empty()) return nullptr;
  if (auto t = LoadAsset<TextureAsset>(texName)) return t->Texture();
  Log::Warning("AssetBundle '" + name_ + "': '" + user + "' names a missing texture '" + texName + "'");
  return nullptr;
}

// Handles the parts of a material that need no bundle; MakeMaterial adds the textures. A field of
// the wrong type is mostly skipped, leaving the material's own default, but a shader that is
// present and no string gives an empty shader name, not "Standard".
std::shared_ptr<Material> MaterialFromJson(const std::string& name, const nlohmann::json& j) {
  if (!j.is_object()) return nullptr;
  auto m = std::make_shared<Material>(j.contains("shader") ? Text(j, "shader") : std::string("Standard"));
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  // "mats/car.body.mat" becomes "car.body.mat" and then, cut at the first dot, "car".
  std::string base = name.substr(name.rfind('/') + 1);
  m->SetName(base.substr(0, base.find('.')));
  if (auto q = j.find("renderQueue"); q != j.end() && q->is_number_integer()) {
    // An unsigned value above INT64_MAX would turn negative in the conversion:
    // 18446744073709551615 would become -1, which fits an int and would be accepted. Pinned to
    // INT64_MAX it fails the range test below, and the queue is left alone.
    const int64_t queue = q->is_number_unsigned() && q->get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : q->get<int64_t>();
    if (std::in_range<int>(queue)) m->SetRenderQueue(static_cast<int>(queue));
  }
  if (auto c = j.find("color"); c != j.end())
    if (auto color = ColorField(*c)) m->SetColor(*color);
  if (auto f = j.find("floats"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (auto x = FloatOf(v)) m->SetFloat(k, *x);
  if (auto f = j.find("colors"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (auto color = ColorField(v)) m->SetColor(k, *color);
  if (auto f = j.find("passes"); f != j.end() && f->is_array()) {
    std::vector<std::string> tags;
    for (auto& v : *f)
      if (v.is_string()) tags.push_back(v.get<std::string>());
    m->SetShaderPassTags(std::move(tags));
  }
  return m;
}

std::shared_ptr<Material> AssetBundle::MakeMaterial(const std::string& name, const nlohmann::json& j) {
  // Not null here, since Make has already checked that the JSON is an object.
  auto m = MaterialFromJson(name, j);
  if (auto t = TextureOf(Text(j, "texture"), name)) m->SetMainTexture(t);
  if (auto f = j.find("textures"); f != j.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (v.is_string())
        if (auto t = TextureOf(v.get<std::string>(), name)) m->SetTexture(k, t);
  return m;
}

std::shared_ptr<SpriteAtlas> AssetBundle::MakeAtlas(const std::string& name, const nlohmann::json& j) {
  auto atlas = std::make_shared<SpriteAtlas>(j.contains("name") ? Text(j, "name") : name);
  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_array()) return atlas;
  for (auto& s : *sprites) {
    // A sprite without a name is skipped, and the others are still added.
    if (!s.is_object() || Text(s, "name").empty()) {
      Log::Warning("AssetBundle '" + name_ + "': atlas '" + name + "' has a sprite without a name");
      continue;
    }
    auto r = Numbers(s, "rect", 4), p = Numbers(s, "pivot", 2), b = Numbers(s, "border", 4);
    auto tex = TextureOf(Text(s, "texture"), name);
    Rect rect = r.empty() ? Rect{} : Rect{r[0], r[1], r[2], r[3]};
    Vector2 pivot = p.empty() ? Vector2{0.5f, 0.5f} : Vector2{p[0], p[1]};
    Vector4 border = b.empty() ? Vector4{} : Vector4{b[0], b[1], b[2], b[3]};
    auto ppu = s.find("ppu");
    auto sprite = Sprite::Create(tex, rect, pivot, ppu != s.end() ? FloatOf(*ppu).value_or(100.0f) : 100.0f, border);
    sprite->name = Text(s, "name");
    atlas->Add(sprite);
  }
  return atlas;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName) {
  if (!loaded_) {
    Log::Error("AssetBundle '" + name_ + "' is unloaded");
    return nullptr;
  }
  // Repeated loads return the same shared object. Changes made to it are seen by every holder.
  if (auto it = loaded_assets_.find(assetName); it != loaded_assets_.end()) return it->second;
  auto it = entries_.find(assetName);
  if (it == entries_.end()) return nullptr;
  // An asset that names another (a sprite, material or atlas its texture)
  // may name itself, or one that names it back: it would be made without end.
  if (!making_.insert(it->first).second) {
    Log::Error("AssetBundle '" + name_ + "': '" + it->first + "' names itself through the assets it names");
    return nullptr;
  }
  // Takes the name out of making_ on every way out, exceptions included; a name left behind would
  // make later loads of that asset fail as a cycle. The references stay good because entries_ does
  // not change after Parse.
  struct Made {
    std::set<std::string, std::less<>>& set;
    const std::string& name;
    ~Made() { set.erase(name); }
  } made{making_, it->first};
  auto asset = Make(it->first, it->second);
  // A failure is not cached, so the next request tries again and logs again.
  if (asset) loaded_assets_[it->first] = asset;
  return asset;
}

// Entries that fail to load are left out, so the result can be shorter than GetAllAssetNames and
// must not be matched to it by index.
std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets() {
  std::vector<std::shared_ptr<Asset>> out;
  for (auto& n : order_)
    if (entries_.at(n).type != AssetType::Scene)
      if (auto a = LoadAsset(n)) out.push_back(a);
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName) {
  auto req = std::make_shared<AssetBundleRequest>();
  // A weak reference, so a waiting request does not keep the bundle alive. If the bundle is gone
  // by then, the request still completes, with no asset.
  std::weak_ptr<AssetBundle> self = weak_from_this();
  // The name is copied because the view's characters may be gone by the time the work runs.
  Later([req, self, name = std::string(assetName)] {
    if (auto b = self.lock()) req->asset_ = b->LoadAsset(name);
    req->Complete();
  });
  return req;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync() {
  auto req = std::make_shared<AssetBundleRequest>();
  std::weak_ptr<AssetBundle> self = weak_from_this();
  Later([req, self] {
    if (auto b = self.lock()) req->all_ = b->LoadAllAssets();
    // The single-asset result is the first one that loaded, in file order; it stays empty when
    // nothing did.
    if (!req->all_.empty()) req->asset_ = req->all_.front();
    req->Complete();
  });
  return req;
}

// Acts once; later calls return at the top, so a first call with false cannot be followed by one
// with true to clear the cache. With false the cache keeps its assets alive as long as the bundle
// object lives, though LoadAsset no longer hands them out.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  if (!loaded_) return;
  loaded_ = false;
  data_.clear();
  data_.shrink_to_fit();
  if (unloadAllLoadedObjects) loaded_assets_.clear();
  UnregisterAtlases();
  auto& all = Loaded();
  std::erase_if(all, [this](auto& w) {
    auto b = w.lock();
    return !b || b.get() == this;
  });
}

void AssetBundleWriter::Add(std::string name, AssetType type, std::string bytes) {
  entries_.push_back({std::move(name), type, std::move(bytes)});
}

// Offsets count from the start of the header, so the table's full size must be known before the
// first one is written. Two entries "a" and "b" take 20 bytes each (2 + 1 + 1 + 8 + 8), so data
// begins at 12 + 40 = 52; if "a" holds 5 bytes, "b" starts at 57.
std::string AssetBundleWriter::Build() const {
  std::string head(kMagic, 4);
  Write<uint32_t>(head, AssetBundle::kVersion);
  Write<uint32_t>(head, static_cast<uint32_t>(entries_.size()));
  size_t tocSize = 0;
  for (auto& e : entries_) tocSize += 2 + e.name.size() + 1 + 8 + 8;
  uint64_t offset = head.size() + tocSize;
  std::string toc;
  for (auto& e : entries_) {
    Write<uint16_t>(toc, static_cast<uint16_t>(e.name.size()));
    toc += e.name;
    Write<uint8_t>(toc, static_cast<uint8_t>(e.type));
    Write<uint64_t>(toc, offset);
    Write<uint64_t>(toc, e.bytes.size());
    offset += e.bytes.size();
  }
  std::string out = head + toc;
  for (auto& e : entries_) out += e.bytes;
  return out;
}

// Writes beside the target and then renames, so a failed write leaves an existing file at path
// untouched. The inner block closes the stream before the rename. Offsets ignore the prefix, so
// its length must be passed as the offset to LoadFromFile.
bool AssetBundleWriter::WriteFile(const std::string& path, const std::string& prefix) const {
  std::string temp = path + ".temp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << prefix << Build();
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

void InstallBundleSceneSource() {
  SceneManager::SetSceneSource([](std::string_view name) -> SceneBuilder {
    // Bundles are searched oldest first and the first match of either kind wins, so a short-name
    // match in an earlier bundle beats an exact path in a later one.
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles()) {
      for (auto& path : b->GetAllScenePaths()) {
        // by path, or by the file name without folder and extension
        std::string_view base = path;
        if (auto slash = base.rfind('/'); slash != std::string_view::npos) base.remove_prefix(slash + 1);
        // Cuts at the first dot, not the last: "scenes/Race.scene.json" answers to "Race".
        if (auto dot = base.find('.'); dot != std::string_view::npos) base = base.substr(0, dot);
        if (path != name && base != name) continue;
        auto scene = b->LoadAsset<SceneAsset>(path);
        // A matching scene that fails to load ends the search; later bundles are not tried.
        if (!scene) return {};
        // The builder owns the scene asset, so its tree is still there if the bundle is unloaded
        // before the scene gets built.
        return [scene](Scene&) { scene->Build(); };
      }
    }
    return {};
  });
}

}  // namespace engine
