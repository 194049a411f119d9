#pragma once
#include <optional>
#include <string>
#include <vector>

namespace GameFrame {

// Turns a content folder into the bundle files of the older resource mode.
//
// Content layout:
//   config/*.json, lang/*.json   text tables, all in the bundle "data/config.engine3d"
//   prefabs/**.prefab            object templates (JSON), one bundle each: lower(path) + ".engine3d"
//   scenes/**.scene              scenes, one bundle each: "scene/" + lower(path) + ".engine3d"
//   textures/**.png, sounds/**   one bundle each, named like templates
//   builtin/**                   copied as they are to <out>/builtin (shipped outside bundles)
//   bundles.json (optional)      {"bundles": {"<bundle name>": {"files": ["<content path>", ...],
//                                  "deps": ["<bundle name>", ...], "variant": "hd"}}}: bundles of
//                                  several assets, dependencies and variants
//   firstpack.json (optional)    ["<content path>", ...]: assets served from "firstpack.engine3d";
//                                  the built-in text "firstpack" lists their bundle names
//
// Output, under <out>/<platform>/<game>/: one file per bundle under an
// obfuscated name, the dependency manifest bundle named after the game, and
// "ABFiles.txt". Encrypted content puts 512 bytes before each bundle and
// stores configuration bundles whole in XXTEA under the seed (the default
// file key when the seed is empty); `releaseAB` stores the file list in XXTEA.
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
};

struct PackResult {
  bool ok = false;
  std::string error;
  std::string gameDir;               // where the bundles went
  std::vector<std::string> bundles;  // bundle names, sorted
};

PackResult PackContent(const PackOptions& options);

}  // namespace GameFrame
