/*
 * Packs a content folder into bundle files plus a manifest and a version file. PackPackage first
 * sorts the files into entries per bundle, adds the atlases, then builds, lays out, hashes and
 * writes each bundle while filling the manifest. The manifest must parse back before it is
 * written, and the version file that names it comes last. LayBundleOut produces the byte layouts
 * that BundleDecryptionServices reads, so the two have to change together.
 */
#include "framework/resources/PackagePacker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "framework/resources/ContentPacker.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/Utf8.h"
#include "framework/storage/XXTEAHelper.h"

namespace GameFrame {

namespace fs = std::filesystem;

namespace {

// One asset waiting to be written. `name` is its key inside the container, while `location` is
// what the manifest maps to that key.
struct Entry {
  std::string name;
  engine::AssetType type;
  std::string bytes;
  std::string location;  // empty: reached only through the bundle
};

}  // namespace

std::string LayBundleOut(const std::string& bundleName, const std::string& container, engine::BundleLayout layout) {
  switch (layout) {
    case engine::BundleLayout::Plain: return container;
    case engine::BundleLayout::Offset: {
      // The reader skips (name length in UTF-16 units + 128) bytes.
      std::string prefix(Utf8::ToUtf16(bundleName).size() + 128, '\0');
      // The filler is skipped unread, so only its length matters: "data/config" has 11 units and
      // gets 139 bytes in front. It depends on the position alone, which keeps repeated builds
      // identical.
      for (size_t i = 0; i < prefix.size(); ++i) prefix[i] = static_cast<char>((i * 37 + 11) & 0xFF);
      return prefix + container;
    }
    case engine::BundleLayout::Memory: {
      auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(container), std::string_view(CipherKeys::StoredTextKey()));
      return std::string(enc.begin(), enc.end());
    }
    case engine::BundleLayout::Stream: {
      std::string out = container;
      const auto key = static_cast<char>(CipherKeys::BundleScrambleKey());
      // XOR with one fixed byte undoes itself and keeps the size, so a reader can unscramble from
      // any position.
      for (auto& c : out) c = static_cast<char>(c ^ key);
      return out;
    }
  }
  // Reached only for a value outside the four enumerators; the container then goes out unchanged.
  return container;
}

// Each failure returns early with `ok` false and `error` set. Bundle files written before the
// failure stay in outDir.
PackagePackResult PackPackage(const PackagePackOptions& o) {
  PackagePackResult result;
  const fs::path content(o.contentDir);
  if (!fs::is_directory(content)) {
    result.error = "no content folder " + o.contentDir;
    return result;
  }
  // Both strings become parts of file names in outDir, so they must not carry a path.
  if (!engine::IsPlainFileName(o.packageName) || !engine::IsPlainFileName(o.version)) {
    result.error = "the package name and version must be plain file names";
    return result;
  }
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(content))
    if (e.is_regular_file()) files.push_back(fs::relative(e.path(), content).generic_string());
  // Directory iteration has no fixed order. Sorting gives entries the same order on each run, so
  // equal content does not change hashes and file names by chance.
  std::sort(files.begin(), files.end());

  std::map<std::string, std::vector<Entry>> bundles;
  std::map<std::string, std::vector<std::string>> atlasImages;  // atlas folder -> its images
  std::map<std::string, std::set<std::string>> atlasesNamed;    // bundle -> atlas tags its templates name
  auto skip = [&](const std::string& rel, const std::string& why) {
    engine::Log::Warning("Package packer skipped " + rel + ": " + why);
    result.skipped.push_back(rel);
  };
  for (const auto& rel : files) {
    const fs::path p(rel);
    const std::string ext = LowerName(p.extension().string());
    // Tested before the type, so an atlas image is only collected here and gets no bundle or
    // location of its own.
    if (const std::string folder = ContentAtlasFolder(rel); !folder.empty()) {
      if (ContentAssetType(ext) == engine::AssetType::Texture) atlasImages[folder].push_back(rel);
      else skip(rel, "an atlas folder holds only images");
      continue;
    }
    auto type = ContentAssetType(ext);
    if (!type) {
      skip(rel, "no loader reads it");
      continue;
    }
    std::ifstream in(content / rel, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    Entry e{{}, *type, bytes.str(), {}};
    // True for files directly in the two folders: "config/item.json" has no second slash, while
    // "config/sub/item.json" has one and is bundled by its path. The test wins over the asset type
    // below.
    const bool table = (rel.rfind("config/", 0) == 0 || rel.rfind("lang/", 0) == 0) &&
                       rel.find('/', rel.find('/') + 1) == std::string::npos;
    std::string bundle;
    if (table) {
      bundle = "data/config";
      e.name = p.stem().string();
      e.location = LowerName(e.name);
    } else if (*type == engine::AssetType::Scene) {
      // The folder is dropped from the location but kept in the entry name: "levels/Main.scene"
      // loads at "scene/main.scene" and is stored as "Assets/levels/Main.scene".
      bundle = "scene/" + LowerName(p.filename().string());
      e.name = "Assets/" + rel;
      e.location = bundle;
    } else {
      bundle = LowerName(rel);
      e.name = "assets/" + LowerName(rel);
      e.location = bundle;
    }
    // Has to read the bytes before the entry is moved into the map below.
    if (*type == engine::AssetType::Template || *type == engine::AssetType::Scene)
      atlasesNamed[bundle].merge(TemplateAtlases(e.bytes));
    bundles[bundle].push_back(std::move(e));
  }
  // An atlas is a bundle at its folder's location; templates that name it depend on it.
  std::map<std::string, std::string> atlasBundle;  // tag -> bundle
  for (const auto& [folder, images] : atlasImages) {
    std::vector<ContentEntry> entries;
    if (!AtlasEntries(content, folder, images, entries, result.skipped)) {
      result.error = "cannot read the atlas " + folder;
      return result;
    }
    const std::string bundle = LowerName(folder);
    for (auto& c : entries) {
      const bool main = c.type == engine::AssetType::Atlas;
      // Only the atlas itself gets a location; its images have an empty one and so never appear in
      // the manifest's assets.
      bundles[bundle].push_back({c.assetName, c.type, std::move(c.bytes), main ? bundle : std::string()});
    }
    // The tag keeps its case while the bundle name is lowered: "ui/Main.spriteatlas" maps "Main"
    // to "ui/main.spriteatlas". Templates must name the tag in the same case.
    atlasBundle[fs::path(folder).stem().string()] = bundle;
  }
  // Starts with the dependencies given in the options and adds the atlases named by templates,
  // without duplicates or the bundle itself. A tag with no matching atlas is passed over silently.
  auto dependenciesOf = [&](const std::string& bundle) {
    std::vector<std::string> deps;
    if (auto it = o.dependencies.find(bundle); it != o.dependencies.end()) deps = it->second;
    if (auto it = atlasesNamed.find(bundle); it != atlasesNamed.end())
      for (const auto& tag : it->second)
        if (auto a = atlasBundle.find(tag); a != atlasBundle.end() && a->second != bundle &&
                                            std::find(deps.begin(), deps.end(), a->second) == deps.end())
          deps.push_back(a->second);
    return deps;
  };

  std::error_code ec;
  // The error code is not looked at; a folder that could not be made shows up as a failed write
  // below.
  fs::create_directories(o.outDir, ec);
  engine::PackageManifest& m = result.manifest;
  m.package = o.packageName;
  m.version = o.version;
  for (const auto& [name, entries] : bundles) {
    engine::AssetBundleWriter writer;
    engine::PackageBundle b;
    b.name = name;
    for (const auto& e : entries) {
      writer.Add(e.name, e.type, e.bytes);
      if (!e.location.empty()) b.assets[e.location] = e.name;
    }
    if (name == "data/config") b.assets["all"] = "";
    // Later lines win: the default, then the bundle's own layout, then `plain` over both.
    b.layout = o.defaultLayout;
    if (auto it = o.layouts.find(name); it != o.layouts.end()) b.layout = it->second;
    if (o.plain) b.layout = engine::BundleLayout::Plain;
    if (auto it = o.tags.find(name); it != o.tags.end()) b.tags = it->second;
    b.deps = dependenciesOf(name);
    const std::string bytes = LayBundleOut(name, writer.Build(), b.layout);
    // Size and hash describe the laid-out bytes as they are on disk, not the bare container, so a
    // layout that alters the bytes also alters the file name.
    b.size = bytes.size();
    b.sha256 = engine::Sha256Hex(bytes);
    // Named by bundle and content, so a changed bundle gets a new file and a cached old one stays valid.
    b.file = engine::Sha256Hex(name).substr(0, 16) + "_" + b.sha256.substr(0, 12) + ".bundle";
    if (!WriteContentFile(fs::path(o.outDir) / b.file, bytes)) {
      result.error = "cannot write bundle " + name;
      return result;
    }
    m.bundles.push_back(std::move(b));
  }
  const std::string manifestText = m.ToJson();
  std::string why;
  // The written text is read back by the same parser, and the result carries that parsed manifest.
  auto check = engine::PackageManifest::Parse(manifestText, &why);
  if (!check) {
    result.error = "the build does not read back: " + why;
    return result;
  }
  result.manifest = std::move(*check);
  // Package "Pkg" at version "2" names its manifest "Pkg_2.json". The hash covers the exact text
  // written below, so the text must not be touched in between.
  engine::PackageVersion v{o.packageName, o.version, o.packageName + "_" + o.version + ".json",
                           engine::Sha256Hex(manifestText)};
  // `||` stops at the first failure, so the version file is not written when its manifest could
  // not be.
  if (!WriteContentFile(fs::path(o.outDir) / v.manifest, manifestText) ||
      !WriteContentFile(fs::path(o.outDir) / engine::PackageVersion::FileName(o.packageName), v.ToJson())) {
    result.error = "cannot write the manifest";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace GameFrame
