#pragma once
#include <functional>
#include <memory>
#include <string>

#include "framework/boot/GameFrameModule.h"

namespace engine {
class Asset;
class GameObject;
class Texture2D;
}  // namespace engine

namespace GameFrame {

// A load handle of the package resource mode: holds its asset until released.
class IPackageLoadHandle {
 public:
  virtual ~IPackageLoadHandle() = default;
  // The loaded asset; empty while loading or after a failed load.
  virtual std::shared_ptr<engine::Asset> MainObject() const = 0;
  // An inactive-or-active copy of the loaded object template; empty when it is none.
  virtual engine::GameObject* Instantiate(bool active) = 0;
  // Gives the asset back; a second call does nothing.
  virtual void Release() = 0;
  virtual bool IsReleased() const = 0;
};

using PackageHandle = std::shared_ptr<IPackageLoadHandle>;

// The package-mode front ends (the package resource module and its load
// helper) as the window, audio and effect code calls them. The package mode
// implements it and installs it; until then the package-mode branches of
// those callers log and do nothing.
class IPackageResources {
 public:
  virtual ~IPackageResources() = default;
  // The object template at lower(path) + ".prefab"; onLoaded(handle) on a later frame.
  virtual PackageHandle LoadPrefab(const std::string& path, std::function<void(PackageHandle)> onLoaded,
                                   ModuleArgs args = {}) = 0;
  // Any asset at lower(location); onLoaded(handle), the handle empty on failure.
  virtual void LoadAsset(const std::string& location, std::function<void(PackageHandle)> onLoaded,
                         ModuleArgs args = {}) = 0;
  // A texture by name: onLoaded(handle) with the texture as its main object.
  virtual void GetSpriteByTexture(const std::string& name, std::function<void(PackageHandle)> onLoaded) = 0;
  // Lets the package unload what no handle holds any more.
  virtual void UnloadUnusedAssets() = 0;
  // The file name of the bundle that holds lower(location); empty when none does.
  virtual std::string GetBundleName(const std::string& location) { return {}; }
};

class PackageResources {
 public:
  // Null while the package mode is not installed.
  static IPackageResources* Get() { return current_; }
  static void Set(IPackageResources* resources) { current_ = resources; }

 private:
  static inline IPackageResources* current_ = nullptr;
};

}  // namespace GameFrame
