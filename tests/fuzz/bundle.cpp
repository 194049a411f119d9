// The bundle container and every entry type in it (templates, scenes,
// textures, sprites, sounds, manifests).
#include "engine/assets/AssetBundle.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  auto bundle = engine::AssetBundle::LoadFromMemory(std::string(fuzz::Text(data, size)), "fuzz");
  if (!bundle) return 0;
  for (const auto& asset : bundle->LoadAllAssets()) {
    if (auto manifest = std::dynamic_pointer_cast<engine::AssetBundleManifest>(asset)) {
      for (const auto& name : manifest->GetAllAssetBundles()) (void)manifest->GetAllDependencies(name);
      (void)manifest->GetAllAssetBundlesWithVariant();
    }
  }
  for (const auto& path : bundle->GetAllScenePaths()) (void)bundle->LoadAsset(path);
  bundle->Unload(true);
  return 0;
}
