#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

class ResourcesInfo;
class ResLoader;

using LoadAssetCompleteHandler = std::function<void(ResourcesInfo* entry)>;
using LoadProgressHandler = std::function<void(float progress)>;

// Entry points of the older resource mode: loads go to ResourcesModule.
class ResLoadHelper {
 public:
  // True in the older mode; in the package mode logs an error and says false.
  static bool CheckUseRightResLoad();
  static ResLoader* LoadAsset(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args = {});
  // `path` below "Prefabs/", without the ".prefab" extension.
  static void LoadPrefab(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args = {});
  static void LoadPrefabOri(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args = {});
  static void LoadScene(const std::string& path, LoadAssetCompleteHandler handler, bool additive,
                        LoadProgressHandler progress);
  // The bundle's full asset name that ends with `shortPath` as whole path
  // pieces; the lower-cased short path when there is none or more than one.
  static std::string GetIntactBundleName(const std::string& shortPath, engine::AssetBundle& bundle);
  // Both caches emptied; done by the resource module's shutdown.
  static void ClearCaches();
};

// Turns textures into cached sprites through the bundle module.
class LoadHelper {
 public:
  // Waits for the sprite of "Textures/" + path + ".png" and hands it over
  // (empty on failure, and then nothing is cached).
  static engine::Routine LoadSprite(std::string path, std::function<void(std::shared_ptr<engine::Sprite>)> onDone);
};

}  // namespace GameFrame
