/*
 * Subscribes to the engine's atlas requests while enabled and answers each from bundles already in
 * memory, or else by loading the atlas's bundle. OnAtlasRequested first tries
 * LoadAtlasFromLoadedBundle and turns to ResLoadHelper when that finds nothing and
 * isAutoLoaderAtlas is set. token_ holds the subscription, with 0 meaning none. Handlers that may
 * run later hold a Ref to the loader and check it before use.
 */
#include "framework/resources/AtlasLoader.h"

#include "engine/assets/Asset.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "framework/boot/CLog.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/storage/AppSetting.h"

namespace GameFrame {

namespace {
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string AtlasPath(const std::string& tag) { return "UIAtlas/" + tag + ".spriteatlas"; }
std::shared_ptr<engine::SpriteAtlas> AtlasIn(engine::AssetBundle& bundle, const std::string& name) {
  auto asset = bundle.LoadAsset<engine::SpriteAtlasAsset>(name);
  return asset ? asset->Atlas() : nullptr;
}
}  // namespace

void AtlasLoader::OnEnable() {
  // A token already held blocks a second subscription, which would answer each request twice.
  if (AppSetting::UseNewRes || token_ != 0) return;
  engine::Ref<AtlasLoader> self(this);
  token_ = engine::SpriteAtlasManager::atlasRequested().Add(
      [self](const std::string& tag, const engine::SpriteAtlasManager::Answer& callback) {
        if (AtlasLoader* loader = self.Get()) loader->OnAtlasRequested(tag, callback);
      });
}

void AtlasLoader::OnDisable() {
  // OnDestroy calls this too, so a second call must do nothing.
  if (token_ == 0) return;
  engine::SpriteAtlasManager::atlasRequested().Remove(token_);
  token_ = 0;
}

void AtlasLoader::OnAtlasRequested(const std::string& tag, const engine::SpriteAtlasManager::Answer& callback) {
  if (IsDisabled) return;
  CLog::AssetBundlesLog("RequestAtlas:" + tag);
  // The bundle name is lower-cased as a whole, but the tag keeps its case, since the atlas is
  // looked up in the bundle by that exact name.
  auto atlas = LoadAtlasFromLoadedBundle(Lower(AtlasPath(tag) + ResourcesModule::kBundleExtension), tag);
  if (atlas || !isAutoLoaderAtlas) {
    callback(atlas);
    return;
  }
  if (CLog::IsShowLog) CLog::Log(tag + "图集未找到，重新加载");
  // Each load answers through its own request's callback, so overlapping
  // loads of two tags each reach the sprite that asked.
  engine::Ref<AtlasLoader> self(this);
  // The tag and callback are captured by copy, because the references passed in may not last until
  // the load ends.
  ResLoadHelper::LoadAsset(AtlasPath(tag), [self, tag, callback](ResourcesInfo* entry) {
    if (!entry) {
      CLog::Warning("图集加载失败");
      return;
    }
    engine::Log::Info("图集名称" + tag);
    auto loaded = entry->MyAssetBundle() ? AtlasIn(*entry->MyAssetBundle(), tag) : nullptr;
    if (loaded) CLog::Log("图集重新加载成功：" + loaded->Name());
    // The answer is dropped if the loader was destroyed during the load.
    if (self.Get()) callback(loaded);
  });
}

std::shared_ptr<engine::SpriteAtlas> AtlasLoader::LoadAtlasFromLoadedBundle(const std::string& bundleName,
                                                                           const std::string& atlasName) {
  // The first pack decides alone: if it holds the bundle but not the atlas, the result is null and
  // the loaded bundles are not searched.
  if (engine::AssetBundle* first = ResourcesModule::FirstPackOf(bundleName)) return AtlasIn(*first, atlasName);
  std::string error;
  bool dependencyMissing = false;
  // This looks up a bundle and starts no load; a bundle that is not there leads to the null at the
  // end.
  if (LoadedAssetBundle* loaded = AssetBundleManager::GetLoadedAssetBundle(bundleName, error, dependencyMissing);
      loaded && loaded->m_AssetBundle) {
    if (auto atlas = AtlasIn(*loaded->m_AssetBundle, atlasName)) return atlas;
    CLog::AssetBundlesLog("图集资源加载失败：" + atlasName);
    return nullptr;
  }
  CLog::AssetBundlesLog("图集资源包未加载：" + bundleName);
  return nullptr;
}

void RegisterAtlasLoader() {
  engine::ComponentFactory::Register<AtlasLoader>("AtlasLoader", [](AtlasLoader& c, const engine::TemplateFields& f) {
    f.Read("isAutoLoaderAtlas", c.isAutoLoaderAtlas);
  });
}

}  // namespace GameFrame
