#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace GameFrame {

// Turns a content folder into the bundle files of the older resource mode.
//
// Content layout: every file sits at its resource path, the path the loads
// name it by, and its bundle is that path lower-cased + ".engine3d"
// ("UI/UIRoot.prefab" -> "ui/uiroot.prefab.engine3d", "Audio/Once/Click.wav"
// -> "audio/once/click.wav.engine3d"), its asset "assets/" + the lower-cased path.
//   config/*, lang/*             text tables, all in the bundle "data/config.engine3d"
//                                  as "assets/data/config/" + lower(file name)
//   config/<folder>/**           files below config's subfolders (level layouts) at
//                                  their path below config/: "LevelsBConfig/Config/X.bytes"
//   **.prefab, **.scene          object templates and scenes (JSON); a scene's bundle is
//                                  "scene/" + lower(path) + ".engine3d", its asset "Assets/" + path
//   **.png|jpg, **.wav|ogg       textures and sounds
//                                  (a sound whose path holds "audio/once", played by the
//                                  platform's sound pool, is also written as the file
//                                  lower(its folder) + its file name, and listed by that name)
//   **.mat, **.sprite            materials and sprites (JSON, see engine::AssetType)
//   **.json|txt|bytes|asset|...  text or binary assets, bytes unchanged
//   **/<Tag>.spriteatlas/*.png   a sprite atlas: its bundle holds the atlas entry <Tag>
//                                  (one sprite per image, named by the file stem) and the images;
//                                  a template or scene whose components name "atlas": "<Tag>"
//                                  depends on that bundle
//   builtin/**                   copied as they are to <out>/builtin (shipped outside bundles)
//   GADConfig                    the platform SDK's game table, copied as it is to <out>/GADConfig
//   ProjectSetting.json          the project's language settings, copied as it is to <out>/ProjectSetting.json
//   bundles.json (optional)      {"bundles": {"<bundle name>": {"files": ["<content path>", ...],
//                                  "deps": ["<bundle name>", ...], "variant": "hd"}}}: bundles of
//                                  several assets, dependencies and variants
//   firstpack.json (optional)    ["<content path>", ...]: assets served from "firstpack.engine3d";
//                                  the built-in text "firstpack" lists their bundle names
// Any other file is skipped with one log line.
//
// Output, under <out>/<platform>/<game>/ (under <out> itself for an asset pack): one file per bundle under an
// obfuscated name, the dependency manifest bundle named after the game, and
// "ABFiles.txt". Encrypted content puts 512 bytes before each bundle and
// stores configuration bundles whole in XXTEA under the seed (the default
// file key when the seed is empty); `releaseAB` stores the file list in XXTEA.
// Beside the game's folder, <out>/<platform>/buildpackege: the keyword table
// (XXTEA under the stored-text key) that keeps the game's folder under its name.
struct PackOptions {
  std::string contentDir;
  std::string outDir;
  std::string gameName = "CarPark";
  std::string platform = "Android";
  bool encrypt = false;
  std::string seed;
  bool releaseAB = false;
  int version = 1;
  std::string versionLabel = "1.0.0";
  // A store asset pack: the bundles go straight into <out> (the pack's folder),
  // and the file list is always stored in XXTEA, as a pack's must be.
  bool assetPack = false;
};

struct PackResult {
  bool ok = false;
  std::string error;
  std::string gameDir;               // where the bundles went
  std::vector<std::string> bundles;  // bundle names, sorted
  std::vector<std::string> skipped;  // content paths left out, each logged
};

PackResult PackContent(const PackOptions& options);

// ASCII lower case, as bundle, asset and location names are written.
std::string LowerName(std::string s);
// Writes a file whole, making its folders; false when it cannot.
bool WriteContentFile(const std::filesystem::path& path, const std::string& bytes);

// The entry type of a content file by its lower-case extension (".prefab");
// empty for a file no loader reads.
std::optional<engine::AssetType> ContentAssetType(const std::string& extension);

// One entry of a bundle being packed.
struct ContentEntry {
  std::string assetName;
  engine::AssetType type;
  std::string bytes;
};
// The atlas folder ("UIAtlas/GameUI.spriteatlas") that holds a content file; empty when none does.
std::string ContentAtlasFolder(const std::string& rel);
// The entries of an atlas folder: the atlas named by its tag (the folder's
// stem) first, then a texture per PNG image (others skipped); false when an image does not read.
bool AtlasEntries(const std::filesystem::path& content, const std::string& folder, const std::vector<std::string>& images,
                  std::vector<ContentEntry>& out, std::vector<std::string>& skipped);
// The atlas tags a template's or scene's components name ("atlas" beside a sprite).
std::set<std::string> TemplateAtlases(const std::string& bytes);

}  // namespace GameFrame
