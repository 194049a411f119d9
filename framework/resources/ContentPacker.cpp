#include "framework/resources/ContentPacker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/MD5Utils.h"
#include "framework/storage/XXTEAHelper.h"
#include "framework/resources/PatchManifest.h"

namespace GameFrame {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool ReadFile(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::ostringstream os;
  os << in.rdbuf();
  out = os.str();
  return true;
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

struct Item {
  std::string assetName;
  engine::AssetType type;
  std::string bytes;
};

struct Bundle {
  std::vector<Item> items;
  std::vector<std::string> deps;
  std::string variant;
};

// The bundle and asset an ordinary content file goes to; false for a file that is no content.
bool Classify(const std::string& rel, std::string& bundle, Item& item) {
  const std::string top = rel.substr(0, rel.find('/'));
  const std::string ext = Lower(fs::path(rel).extension().string());
  if (top == "config" || top == "lang") {
    if (ext != ".json" && ext != ".txt") return false;
    bundle = "data/config.engine3d";
    item.assetName = "assets/data/config/" + Lower(fs::path(rel).filename().string());
    item.type = engine::AssetType::Text;
    return true;
  }
  if (top == "prefabs" && ext == ".prefab") {
    item.type = engine::AssetType::Template;
  } else if (top == "scenes" && ext == ".scene") {
    bundle = "scene/" + Lower(rel) + ".engine3d";
    // scene names keep their case: scenes are found by name
    item.assetName = "Assets/" + rel;
    item.type = engine::AssetType::Scene;
    return true;
  } else if (top == "textures" && ext == ".png") {
    item.type = engine::AssetType::Texture;
  } else if (top == "sounds" && (ext == ".wav" || ext == ".ogg")) {
    item.type = engine::AssetType::Sound;
  } else {
    return false;
  }
  bundle = Lower(rel) + ".engine3d";
  item.assetName = "assets/" + Lower(rel);
  return true;
}

}  // namespace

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
  std::sort(files.begin(), files.end());

  const fs::path gameDir = fs::path(o.outDir) / o.platform / o.gameName;
  std::error_code ec;
  fs::remove_all(gameDir, ec);
  fs::create_directories(gameDir, ec);
  result.gameDir = gameDir.string();

  nlohmann::json layout = nlohmann::json::object();
  nlohmann::json firstPack = nlohmann::json::array();
  try {
    std::string text;
    if (ReadFile(content / "bundles.json", text)) layout = nlohmann::json::parse(text);
    if (ReadFile(content / "firstpack.json", text)) firstPack = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    result.error = std::string("bad bundles.json or firstpack.json: ") + e.what();
    return result;
  }
  std::map<std::string, std::string> explicitBundle;  // content path -> named bundle
  if (layout.contains("bundles")) {
    for (auto& [name, spec] : layout["bundles"].items()) {
      Bundle& b = bundles[name];
      for (const auto& f : spec.value("files", nlohmann::json::array())) explicitBundle[f.get<std::string>()] = name;
      for (const auto& d : spec.value("deps", nlohmann::json::array())) b.deps.push_back(d.get<std::string>());
      b.variant = spec.value("variant", "");
    }
  }
  std::set<std::string> inFirstPack;
  for (const auto& f : firstPack) inFirstPack.insert(f.get<std::string>());

  std::vector<std::string> firstPackNames;
  for (const auto& rel : files) {
    if (rel == "bundles.json" || rel == "firstpack.json") continue;
    if (rel.rfind("builtin/", 0) == 0) {
      std::string bytes;
      if (!ReadFile(content / rel, bytes) || !WriteFile(fs::path(o.outDir) / rel, bytes)) {
        result.error = "cannot copy " + rel;
        return result;
      }
      continue;
    }
    std::string bundle;
    Item item;
    if (!Classify(rel, bundle, item)) continue;
    if (!ReadFile(content / rel, item.bytes)) {
      result.error = "cannot read " + rel;
      return result;
    }
    if (auto it = explicitBundle.find(rel); it != explicitBundle.end()) bundle = it->second;
    if (inFirstPack.count(rel)) {
      firstPackNames.push_back(bundle);
      bundle = "firstpack.engine3d";
    }
    bundles[bundle].items.push_back(std::move(item));
    bundleOf[rel] = bundle;
  }
  if (!firstPackNames.empty()) {
    nlohmann::json list = firstPackNames;
    if (!WriteFile(fs::path(o.outDir) / "builtin" / "firstpack.json", list.dump())) {
      result.error = "cannot write the first-pack list";
      return result;
    }
  }

  // The dependency manifest, itself a bundle named after the game.
  nlohmann::json manifest = {{"bundles", nlohmann::json::object()}};
  for (const auto& [name, b] : bundles) manifest["bundles"][name] = {{"deps", b.deps}, {"variant", b.variant}};

  std::ostringstream list;
  list << o.version << "|" << o.versionLabel;
  if (o.encrypt) list << "|0|" << o.seed;
  list << "\n";

  auto emit = [&](const std::string& name, const engine::AssetBundleWriter& writer) -> bool {
    std::string bytes = writer.Build();
    if (o.encrypt) {
      if (name.rfind("data/", 0) == 0) {
        const std::string& key = o.seed.empty() ? CipherKeys::DefaultFileKey() : o.seed;
        auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(bytes), std::string_view(key));
        bytes.assign(enc.begin(), enc.end());
      } else {
        bytes = std::string(512, '\0') + bytes;
      }
    }
    const std::string file = MD5Utils::MD5(name) + ".bin";
    if (!PatchManifest::IsSafeRelativeName(file) || !WriteFile(gameDir / file, bytes)) return false;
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
  engine::AssetBundleWriter manifestWriter;
  manifestWriter.Add("AssetBundleManifest", engine::AssetType::Manifest, manifest.dump());
  if (!emit(o.gameName, manifestWriter)) {
    result.error = "cannot write the manifest bundle";
    return result;
  }

  std::string listText = list.str();
  if (o.releaseAB) {
    auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(listText), std::string_view(CipherKeys::StoredTextKey()));
    listText.assign(enc.begin(), enc.end());
  }
  if (!WriteFile(gameDir / "ABFiles.txt", listText)) {
    result.error = "cannot write ABFiles.txt";
    return result;
  }
  std::sort(result.bundles.begin(), result.bundles.end());
  result.ok = true;
  return result;
}

}  // namespace GameFrame
