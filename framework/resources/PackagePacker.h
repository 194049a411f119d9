#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/PackageManifest.h"

namespace GameFrame {

// Turns a content folder into one build of the asset-bundle package: bundle
// files in the four layouts, the manifest and the version file, all straight
// in `outDir`. A shipped build goes to <streaming assets>/<platform>/<package>,
// a content server's to <base>/<app package>[_<tag>]/<version name>,
// the plain build that editor simulation reads to <data>/PackageSimulate/<package>.
//
// Bundles and the locations that load them:
//   config/*, lang/* (not their subfolders)   "data/config": every table as an entry named by
//                                              its file name without extension, at lower(that name);
//                                              the location "all" is the whole bundle
//   **.scene                                  "scene/" + lower(file name), at the same location
//   **/<Tag>.spriteatlas/*.png                one bundle at lower(folder): the atlas <Tag> (its main
//                                              asset) and the images; templates and scenes whose
//                                              components name "atlas": "<Tag>" depend on it
//   any other file a loader reads             lower(path), at the same location
// Other files are skipped, each logged.
struct PackagePackOptions {
  std::string contentDir;
  std::string outDir;
  std::string packageName = "CarPark";
  std::string version = "1";  // letters, digits, '.', '_', '-'
  engine::BundleLayout defaultLayout = engine::BundleLayout::Plain;
  std::map<std::string, engine::BundleLayout> layouts;            // bundle name -> its layout
  std::map<std::string, std::vector<std::string>> tags;           // bundle name -> its tags
  std::map<std::string, std::vector<std::string>> dependencies;   // bundle name -> bundles it needs
  // Every bundle plain, whatever the layouts say (the build editor simulation reads).
  bool plain = false;
};

struct PackagePackResult {
  bool ok = false;
  std::string error;
  engine::PackageManifest manifest;
  std::vector<std::string> skipped;  // content paths left out
};

PackagePackResult PackPackage(const PackagePackOptions& options);

// The bytes of a bundle file of `layout` around a container.
std::string LayBundleOut(const std::string& bundleName, const std::string& container, engine::BundleLayout layout);

}  // namespace GameFrame
