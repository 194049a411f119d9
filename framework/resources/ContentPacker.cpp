/*
 * Builds a game's bundle files, manifest and file list from a folder of content. PackContent sorts
 * the files, reads the optional layout files, then sends each file through Classify to a bundle
 * held in memory, keeping atlas folders back until all files are seen. Dependencies are worked out
 * next, and only then are bundles written, each adding its line to the list that becomes
 * ABFiles.txt. Unusable files are skipped and recorded in the result, while failed reads and
 * writes end the run with an error.
 */
#include "framework/resources/ContentPacker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/MD5Utils.h"
#include "framework/storage/XXTEAHelper.h"
#include "framework/resources/PatchManifest.h"

namespace GameFrame {

namespace fs = std::filesystem;

// Works byte by byte, so the length never changes; PackContent relies on this when it uses one
// slash position for both a path and its lower-cased form.
std::string LowerName(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool WriteContentFile(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  // The error code is not examined here: if the folder cannot be made, the stream fails to open
  // and the function returns false.
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

namespace {

// False means the file could not be opened; an empty file gives true and an empty string.
bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream os;
  os << in.rdbuf();
  out = os.str();
  return true;
}

using Item = ContentEntry;

// A bundle gathered in memory. Its deps come from bundles.json and from the atlases its templates
// name, and items are written in the order they were added.
struct Bundle {
  std::vector<Item> items;
  std::vector<std::string> deps;
  std::string variant;
};

constexpr std::string_view kAtlasExtension = ".spriteatlas";

bool IsImage(const std::string& ext) { return ext == ".png" || ext == ".jpg" || ext == ".jpeg"; }

// The entry type of a file by its extension; empty for a file no loader reads.
std::optional<engine::AssetType> TypeOf(const std::string& ext) {
  using engine::AssetType;
  // Keys are lower case with the dot, so callers lower the extension before asking.
  static const std::map<std::string, AssetType> types = {
      {".prefab", AssetType::Template}, {".scene", AssetType::Scene},   {".png", AssetType::Texture},
      {".jpg", AssetType::Texture},     {".jpeg", AssetType::Texture},  {".wav", AssetType::Sound},
      {".ogg", AssetType::Sound},       {".mat", AssetType::Material},  {".sprite", AssetType::Sprite},
      {".json", AssetType::Text},       {".txt", AssetType::Text},      {".bytes", AssetType::Text},
      {".asset", AssetType::Text},      {".csv", AssetType::Text},      {".xml", AssetType::Text},
      {".yaml", AssetType::Text},       {".yml", AssetType::Text},      {".bin", AssetType::Text},
      {".lua", AssetType::Text},        {".html", AssetType::Text}};
  auto it = types.find(ext);
  if (it == types.end()) return std::nullopt;
  return it->second;
}

// The resource path of a content file as the loads name it: its path below
// the content folder, or below config/ for the files in config's subfolders
// (level layouts); empty for a table of the configuration bundle.
std::string ResourcePath(const std::string& rel) {
  // "config/items.csv" gives an empty path, "config/LevelsBConfig/Config/X.bytes" gives
  // "LevelsBConfig/Config/X.bytes", and "lang/en/a.txt" stays whole, because only config/ is cut
  // off.
  if (rel.rfind("config/", 0) == 0 || rel.rfind("lang/", 0) == 0) {
    const std::string below = rel.substr(rel.find('/') + 1);
    if (below.find('/') == std::string::npos) return {};
    return rel.rfind("config/", 0) == 0 ? below : rel;
  }
  return rel;
}

// The atlas folder ("UIAtlas/GameUI.spriteatlas") that holds a file; empty when none does.
std::string AtlasFolderOf(const std::string& rel) {
  // Tests each leading folder from the outside in, so the outermost atlas folder wins. The file's
  // own name is never tested, as no slash follows it.
  for (size_t pos = rel.find('/'); pos != std::string::npos; pos = rel.find('/', pos + 1)) {
    const std::string folder = rel.substr(0, pos);
    if (LowerName(fs::path(folder).extension().string()) == kAtlasExtension) return folder;
  }
  return {};
}

// The bundle and asset an ordinary content file goes to; an empty result with
// `why` for a file that is no content.
bool Classify(const std::string& rel, std::string& bundle, Item& item, std::string& why) {
  const std::string ext = LowerName(fs::path(rel).extension().string());
  const std::string path = ResourcePath(rel);
  if (path.empty()) {
    // An unknown extension yields an empty optional, which also differs from Text and is refused
    // here.
    if (TypeOf(ext) != engine::AssetType::Text) {
      why = "a table is a text file";
      return false;
    }
    bundle = "data/config.engine3d";
    // Only the file name is kept, so "config/a.txt" and "lang/a.txt" get the same asset name;
    // within one bundle PackContent keeps the first and skips the other.
    item.assetName = "assets/data/config/" + LowerName(fs::path(rel).filename().string());
    item.type = engine::AssetType::Text;
    return true;
  }
  auto type = TypeOf(ext);
  if (!type) {
    why = ext.empty() ? "no file type" : "no loader reads " + ext + " files";
    return false;
  }
  item.type = *type;
  if (item.type == engine::AssetType::Template || item.type == engine::AssetType::Scene ||
      item.type == engine::AssetType::Material || item.type == engine::AssetType::Sprite) {
    // Parsing runs with exceptions off, so bad JSON comes back as a discarded value and costs one
    // file, not the whole run. The ordered type keeps the keys in their source order.
    const auto parsed = nlohmann::ordered_json::parse(item.bytes, nullptr, false);
    if (parsed.is_discarded()) {
      why = "not valid JSON";
      return false;
    }
    // Packed without the source's indentation: a window's template is read again each time
    // its bundle is loaded, and the blanks were over half of what the reader scanned.
    item.bytes = parsed.dump();
  }
  if (item.type == engine::AssetType::Scene) {
    // "Levels/Main.scene" goes to the bundle "scene/levels/main.scene.engine3d" as the asset
    // "Assets/Levels/Main.scene".
    bundle = "scene/" + LowerName(path) + ".engine3d";
    // scene names keep their case: scenes are found by name
    item.assetName = "Assets/" + path;
    return true;
  }
  bundle = LowerName(path) + ".engine3d";
  item.assetName = "assets/" + LowerName(path);
  return true;
}

// Width and height from a PNG header; false for other images.
bool PngSize(const std::string& b, int& w, int& h) {
  // A PNG starts with an 8-byte signature, and its width and height are four-byte numbers at
  // offsets 16 and 20, so 24 bytes are the least that can be read.
  if (b.size() < 24 || b.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return false;
  auto be = [&](size_t p) {
    uint32_t v = 0;
    // Most significant byte first: 00 00 01 00 gives 256. The uint8_t cast stops a byte above 127
    // from being sign-extended into the higher bits.
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(b[p + i]);
    return v;
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  // Also refuses sizes too large for an int, which come out negative.
  return w > 0 && h > 0;
}

// A folder of images as one atlas: an atlas entry named by the folder's stem
// (the atlas tag), first so that it is the bundle's main asset, and one
// texture entry per image; each sprite covers its whole image.
bool AddAtlas(const fs::path& content, const std::string& folder, const std::vector<std::string>& images,
              std::vector<Item>& items, std::vector<std::string>& skipped) {
  const std::string tag = fs::path(folder).stem().string();
  nlohmann::json sprites = nlohmann::json::array();
  std::vector<Item> textures;
  for (const auto& rel : images) {
    // The sprite entry below repeats this asset name as its "texture", which is what ties the two
    // together inside the bundle.
    Item tex{"assets/" + LowerName(ResourcePath(rel)), engine::AssetType::Texture, {}};
    int w = 0, h = 0;
    // An unreadable image fails the whole atlas, whereas a readable one that is no PNG, such as a
    // .jpg, is only left out.
    if (!ReadFile(content / rel, tex.bytes)) return false;
    if (!PngSize(tex.bytes, w, h)) {
      engine::Log::Warning("Content packer skipped " + rel + ": an atlas image is a PNG file");
      skipped.push_back(rel);
      continue;
    }
    sprites.push_back({{"name", fs::path(rel).stem().string()},
                       {"texture", tex.assetName},
                       {"rect", {0, 0, w, h}}});
    textures.push_back(std::move(tex));
  }
  nlohmann::json atlas = {{"name", tag}, {"sprites", sprites}};
  // Added after the loop because the atlas entry needs every sprite's size, yet still ahead of the
  // textures, which waited in their own list.
  items.push_back({tag, engine::AssetType::Atlas, atlas.dump()});
  for (auto& t : textures) items.push_back(std::move(t));
  return true;
}

// The atlas tags that the components of a template or scene name ("atlas"
// beside an image's sprite), walked without recursion.
std::set<std::string> AtlasesNamed(const std::string& bytes) {
  std::set<std::string> tags;
  // Text that does not parse becomes a discarded value, neither object nor array, so the result is
  // an empty set.
  const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
  // The stack holds pointers into root, which must stay unchanged and alive until the walk ends.
  std::vector<const nlohmann::json*> open{&root};
  while (!open.empty()) {
    const nlohmann::json* j = open.back();
    open.pop_back();
    if (j->is_object()) {
      // Matches an "atlas" string in an object at any depth; other value types under that key are
      // ignored.
      if (auto it = j->find("atlas"); it != j->end() && it->is_string()) tags.insert(it->get<std::string>());
      for (const auto& v : *j) open.push_back(&v);
    } else if (j->is_array()) {
      for (const auto& v : *j) open.push_back(&v);
    }
  }
  return tags;
}

}  // namespace

// These forward to the file-local helpers, so outside callers get the same rules that PackContent
// applies.
std::optional<engine::AssetType> ContentAssetType(const std::string& extension) { return TypeOf(extension); }
std::string ContentAtlasFolder(const std::string& rel) { return AtlasFolderOf(rel); }
bool AtlasEntries(const fs::path& content, const std::string& folder, const std::vector<std::string>& images,
                  std::vector<ContentEntry>& out, std::vector<std::string>& skipped) {
  return AddAtlas(content, folder, images, out, skipped);
}
std::set<std::string> TemplateAtlases(const std::string& bytes) { return AtlasesNamed(bytes); }

PackResult PackContent(const PackOptions& o) {
  PackResult result;
  const fs::path content(o.contentDir);
  if (!fs::is_directory(content)) {
    result.error = "no content folder " + o.contentDir;
    return result;
  }
  std::map<std::string, Bundle> bundles;
  std::map<std::string, std::string> bundleOf;  // content path -> bundle name
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file()) continue;
    files.push_back(fs::relative(entry.path(), content).generic_string());
  }
  // Directory iteration has no fixed order. Sorting makes the order of assets, and the winner
  // among files with equal asset names, the same on every run.
  std::sort(files.begin(), files.end());

  const fs::path gameDir = o.assetPack ? fs::path(o.outDir) : fs::path(o.outDir) / o.platform / o.gameName;
  std::error_code ec;
  // Clears the earlier output, so bundles whose content was removed do not linger. For an asset
  // pack this is the output folder itself, so it has to come before anything is copied there.
  fs::remove_all(gameDir, ec);
  fs::create_directories(gameDir, ec);
  result.gameDir = gameDir.string();

  nlohmann::json layout = nlohmann::json::object();
  nlohmann::json firstPack = nlohmann::json::array();
  try {
    std::string text;
    // Both files are optional: when one cannot be opened, the empty default above stays in force.
    if (ReadFile(content / "bundles.json", text)) layout = nlohmann::json::parse(text);
    if (ReadFile(content / "firstpack.json", text)) firstPack = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    result.error = std::string("bad bundles.json or firstpack.json: ") + e.what();
    return result;
  }
  std::map<std::string, std::string> explicitBundle;  // content path -> named bundle
  if (layout.contains("bundles")) {
    for (auto& [name, spec] : layout["bundles"].items()) {
      // Creates the bundle even if no file ends up in it. Such a bundle appears in the manifest
      // with its deps and variant, but no file is written for it.
      Bundle& b = bundles[name];
      for (const auto& f : spec.value("files", nlohmann::json::array())) explicitBundle[f.get<std::string>()] = name;
      for (const auto& d : spec.value("deps", nlohmann::json::array())) b.deps.push_back(d.get<std::string>());
      b.variant = spec.value("variant", "");
    }
  }
  std::set<std::string> inFirstPack;
  for (const auto& f : firstPack) inFirstPack.insert(f.get<std::string>());

  std::vector<std::string> firstPackNames;
  // Sounds of the platform's sound pool, which plays files, not bundles:
  // lower(folder) + file -> bytes.
  std::map<std::string, std::string> pooledFiles;
  std::map<std::string, std::vector<std::string>> atlases;  // atlas folder -> its images
  std::map<std::string, std::set<std::string>> atlasesNamed;  // bundle -> atlas tags its templates name
  auto skip = [&](const std::string& rel, const std::string& why) {
    engine::Log::Warning("Content packer skipped " + rel + ": " + why);
    result.skipped.push_back(rel);
  };
  // Settles the final bundle of a path: a bundle named in bundles.json replaces the default, and
  // the first pack overrides both. A first-pack "UI/A.prefab" is stored in "firstpack.engine3d",
  // while the name it would have had, "ui/a.prefab.engine3d", goes into the first-pack list.
  auto place = [&](const std::string& rel, std::string bundle) -> std::string {
    if (auto it = explicitBundle.find(rel); it != explicitBundle.end()) bundle = it->second;
    if (inFirstPack.count(rel)) {
      firstPackNames.push_back(bundle);
      bundle = "firstpack.engine3d";
    }
    bundleOf[rel] = bundle;
    return bundle;
  };
  for (const auto& rel : files) {
    if (rel == "bundles.json" || rel == "firstpack.json") continue;
    // The game table of the platform SDK and the project's settings lie directly in the streaming assets.
    if (rel.rfind("builtin/", 0) == 0 || rel == "GADConfig" || rel == "ProjectSetting.json") {
      std::string bytes;
      if (!ReadFile(content / rel, bytes) || !WriteContentFile(fs::path(o.outDir) / rel, bytes)) {
        result.error = "cannot copy " + rel;
        return result;
      }
      continue;
    }
    // Must come before Classify, which would pack each image as a texture bundle of its own. The
    // images are only collected here, since the atlas needs all of them at once.
    if (const std::string folder = AtlasFolderOf(rel); !folder.empty()) {
      if (IsImage(LowerName(fs::path(rel).extension().string())))
        atlases[folder].push_back(rel);
      else
        skip(rel, "an atlas folder holds only images");
      continue;
    }
    std::string bundle, why;
    Item item;
    if (!ReadFile(content / rel, item.bytes)) {
      result.error = "cannot read " + rel;
      return result;
    }
    if (!Classify(rel, bundle, item, why)) {
      skip(rel, why);
      continue;
    }
    // "Audio/Once/Click.wav" is pooled as "audio/once/Click.wav": folder lowered, file name kept.
    // The match itself contains a slash, so rfind finds one. The sound still goes into its bundle
    // below.
    if (const std::string lower = LowerName(rel); item.type == engine::AssetType::Sound && lower.find("audio/once") != std::string::npos) {
      const size_t slash = rel.rfind('/');
      pooledFiles[lower.substr(0, slash + 1) + rel.substr(slash + 1)] = item.bytes;
    }
    const std::string placed = place(rel, bundle);
    auto& items = bundles[placed].items;
    // Asset names must be unique within a bundle, and the first file in sorted order wins. As
    // names are lower-cased, "UI/A.png" and "UI/a.png" collide and the second is skipped.
    if (std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.assetName == item.assetName; })) {
      skip(rel, "another file has the asset name " + item.assetName);
      continue;
    }
    // Read before the item is moved away, and recorded under the final bundle, so a first-pack
    // template gives its dependency to "firstpack.engine3d".
    if (item.type == engine::AssetType::Template || item.type == engine::AssetType::Scene)
      atlasesNamed[placed].merge(AtlasesNamed(item.bytes));
    items.push_back(std::move(item));
  }
  // A multimap, because folders in different places can share a stem; a template naming that tag
  // then depends on all of them.
  std::multimap<std::string, std::string> atlasBundles;  // atlas tag -> its bundle
  for (const auto& [folder, images] : atlases) {
    // The folder is placed as one unit, so bundles.json and firstpack.json must list the atlas
    // folder, not its images.
    const std::string bundle = place(folder, LowerName(ResourcePath(folder)) + ".engine3d");
    if (!AddAtlas(content, folder, images, bundles[bundle].items, result.skipped)) {
      result.error = "cannot read the atlas " + folder;
      return result;
    }
    atlasBundles.emplace(fs::path(folder).stem().string(), bundle);
  }
  // A template depends on the atlases its images name, so that they load with
  // it and its instances find their sprites in them.
  for (const auto& [bundle, tags] : atlasesNamed) {
    std::vector<std::string>& deps = bundles[bundle].deps;
    for (const auto& tag : tags)
      for (auto [it, end] = atlasBundles.equal_range(tag); it != end; ++it)
        if (it->second != bundle && std::find(deps.begin(), deps.end(), it->second) == deps.end())
          deps.push_back(it->second);
  }
  // Has to follow the atlas loop, which can still add names through place.
  if (!firstPackNames.empty()) {
    nlohmann::json list = firstPackNames;
    if (!WriteContentFile(fs::path(o.outDir) / "builtin" / "firstpack.json", list.dump())) {
      result.error = "cannot write the first-pack list";
      return result;
    }
  }

  // The dependency manifest, itself a bundle named after the game.
  nlohmann::json manifest = {{"bundles", nlohmann::json::object()}};
  // Taken once all dependencies are known; a dep added after this point would not reach the
  // manifest.
  for (const auto& [name, b] : bundles) manifest["bundles"][name] = {{"deps", b.deps}, {"variant", b.variant}};

  std::ostringstream list;
  // The header line reads "1|1.0.0" for the default options; with encryption on, "|0|" and the
  // seed follow.
  list << o.version << "|" << o.versionLabel;
  if (o.encrypt) list << "|0|" << o.seed;
  list << "\n";

  // Builds a bundle, encodes it if asked, writes it and lists it. The file is named by the MD5 of
  // the bundle name, so it keeps its name when the content changes; the hash in the list shows the
  // change.
  auto emit = [&](const std::string& name, const engine::AssetBundleWriter& writer) -> bool {
    std::string bytes = writer.Build();
    if (o.encrypt) {
      // The bundle's name alone picks the encoding, so a bundle that bundles.json names under
      // "data/" is encrypted whole as well.
      if (name.rfind("data/", 0) == 0) {
        const std::string& key = o.seed.empty() ? CipherKeys::DefaultFileKey() : o.seed;
        auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(bytes), std::string_view(key));
        bytes.assign(enc.begin(), enc.end());
      } else {
        bytes = std::string(512, '\0') + bytes;
      }
    }
    const std::string file = MD5Utils::MD5(name) + ".bin";
    if (!PatchManifest::IsSafeRelativeName(file) || !WriteContentFile(gameDir / file, bytes)) return false;
    // Hash and size describe the bytes as stored, after encoding: a 1000-byte bundle with the
    // 512-byte prefix is listed as 1512. The line is added only after the write succeeded.
    list << name << "|" << file << "|" << MD5Utils::MD5(bytes) << "|" << bytes.size() << "|" << o.version << "\n";
    result.bundles.push_back(name);
    return true;
  };

  for (const auto& [name, b] : bundles) {
    if (b.items.empty()) continue;
    engine::AssetBundleWriter writer;
    for (const auto& item : b.items) writer.Add(item.assetName, item.type, item.bytes);
    if (!emit(name, writer)) {
      result.error = "cannot write bundle " + name;
      return result;
    }
  }
  // Pooled sounds are written as they are even when encryption is on. Their list line carries the
  // same text as name and as file, and they do not appear in result.bundles.
  for (const auto& [name, bytes] : pooledFiles) {
    if (!PatchManifest::IsSafeRelativeName(name) || !WriteContentFile(gameDir / name, bytes)) {
      result.error = "cannot write the pooled sound " + name;
      return result;
    }
    list << name << "|" << name << "|" << MD5Utils::MD5(bytes) << "|" << bytes.size() << "|" << o.version << "\n";
  }
  engine::AssetBundleWriter manifestWriter;
  manifestWriter.Add("AssetBundleManifest", engine::AssetType::Manifest, manifest.dump());
  // Goes through the same emit as the others, so the manifest is encoded and listed like any
  // bundle, but it has no entry for itself.
  if (!emit(o.gameName, manifestWriter)) {
    result.error = "cannot write the manifest bundle";
    return result;
  }

  // The text is taken after the last emit, since each one adds a line. Any earlier failure returns
  // before a list is written.
  std::string listText = list.str();
  if (o.releaseAB || o.assetPack) {
    auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(listText), std::string_view(CipherKeys::StoredTextKey()));
    listText.assign(enc.begin(), enc.end());
  }
  if (!WriteContentFile(gameDir / "ABFiles.txt", listText)) {
    result.error = "cannot write ABFiles.txt";
    return result;
  }
  // The keyword table beside the games' folders: this build keeps the game's folder under its own name.
  if (!o.assetPack) {
    const auto keywords = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(o.gameName + "|" + o.gameName + "\n"),
                                               std::string_view(CipherKeys::StoredTextKey()));
    if (!WriteContentFile(fs::path(o.outDir) / o.platform / "buildpackege", std::string(keywords.begin(), keywords.end()))) {
      result.error = "cannot write the keyword table";
      return result;
    }
  }
  // The manifest bundle was added last, so the names need sorting once more.
  std::sort(result.bundles.begin(), result.bundles.end());
  result.ok = true;
  return result;
}

}  // namespace GameFrame
