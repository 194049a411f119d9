/*
 * Turns a resource path into an audio clip and manages the scene objects whose sources play such
 * clips. LoadAudioClip is the main path: in package mode it waits for the callback of
 * LoadAudioClipForNewRes, otherwise it looks in the first pack and then asks the bundle module.
 * Each route ends in ClipOf and writes through the shared `out`, which stays as the caller left it
 * when no asset arrives. Bundle mode derives the bundle and asset names from the path, so loading
 * and unloading must use the same path.
 */
#include "framework/ui/audio/AudioClipLoader.h"

#include <cctype>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/Utility.h"

namespace GameFrame {

std::string AudioLower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which the
  // bytes of a non-ASCII path have where char is signed.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int AudioClipLoader::RandomId(int min, int max, const std::vector<int>& avoid) {
  return Utils::RandomId(min, max, &avoid);
}

engine::AudioSource* AudioClipLoader::CreateAudioSource(engine::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  engine::GameObject* go = Utils::NewSceneObject(parent, name);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  return source;
}

void AudioClipLoader::DestroyAudioSource(engine::AudioSource* source) {
  // The whole object goes, not just the component, since CreateAudioSource makes one object per
  // source.
  if (source && source->gameObject()) engine::Object::Destroy(source->gameObject());
}

std::string AudioClipLoader::AssetNameOf(const std::string& resPath) {
  const size_t slash = resPath.rfind('/');
  std::string file = slash == std::string::npos ? resPath : resPath.substr(slash + 1);
  // The directory is cut off first, so a dot in a folder name does no harm:
  // "Audio/v1.2/Hit.loop.wav" gives "Hit". Without a dot, find returns npos and the whole name
  // stays.
  return file.substr(0, file.find('.'));
}

std::string AudioClipLoader::BundleNameOf(const std::string& resPath) {
  return AudioLower(resPath) + ResourcesModule::kBundleExtension;
}

engine::AudioClipPtr AudioClipLoader::ClipOf(const std::shared_ptr<engine::Asset>& asset) {
  auto sound = std::dynamic_pointer_cast<engine::SoundAsset>(asset);
  return sound ? sound->Clip() : nullptr;
}

engine::Routine AudioClipLoader::LoadAudioClip(std::string resPath, std::shared_ptr<engine::AudioClipPtr> out) {
  if (AppSetting::UseNewRes) {
    auto done = std::make_shared<bool>(false);
    LoadAudioClipForNewRes(resPath, [out, done](PackageHandle h) {
      *done = true;
      // `done` is set before this check, so a failed load also ends the wait and leaves `out`
      // untouched.
      if (!h) return;
      *out = ClipOf(h->MainObject());
      h->Release();
    });
    // A plain pointer in the condition: GCC 12 destroys what a co_await
    // expression's temporaries capture twice. The routine's frame keeps it alive.
    const bool* arrived = done.get();
    // The callback may already have run inside the call, as it does when there is no package
    // module; then the routine goes on without suspending.
    if (!*done) co_await engine::WaitUntil{[arrived] { return *arrived; }};
    co_return;
  }
  const std::string assetName = AssetNameOf(resPath);
  const std::string bundleName = BundleNameOf(resPath);
  engine::Log::Info("加载音频：" + AudioLower(resPath));
  engine::Log::Info("加载音频：" + assetName);
  // A bundle in the first pack is served at once, without suspending and without needing the
  // bundle module.
  if (engine::AssetBundle* firstPack = ResourcesModule::FirstPackOf(bundleName)) {
    CLog::Log("触发firstpackLoad:+" + bundleName);
    *out = ClipOf(firstPack->LoadAsset(AssetBundleManager::ResolveAssetName(*firstPack, assetName)));
    CLog::Log("音频文件:+" + (*out ? (*out)->Name() : std::string()));
    co_return;
  }
  auto* bundles = GameFrameEntry::HaveModule<AssetbundleModule>();
  if (!bundles) {
    CLog::Error("加载音频失败，资源模块未启动：" + resPath);
    co_return;
  }
  // Made apart from the co_await: GCC 12 destroys the arguments of a routine
  // called inside a co_await expression twice.
  engine::Routine load = bundles->LoadAssetTaskAsync(bundleName, assetName, engine::AssetType::Sound, false,
                                                     [out](std::shared_ptr<engine::Asset> a) { *out = ClipOf(a); });
  co_await std::move(load);
}

void AudioClipLoader::LoadAudioClipForNewRes(const std::string& resPath, std::function<void(PackageHandle)> onLoaded) {
  IPackageResources* package = PackageResources::Get();
  if (!package) {
    CLog::Error("加载音频失败，新资源模块未启动：" + resPath);
    // The failure must still be reported, or LoadAudioClip would wait for good.
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  package->LoadAsset(AudioLower(resPath), std::move(onLoaded));
}

void AudioClipLoader::UnLoadAudioClip(const std::string& resPath) {
  if (AppSetting::UseNewRes) return;
  AssetBundleManager::UnloadAssetBundle(BundleNameOf(resPath));
}

}  // namespace GameFrame
