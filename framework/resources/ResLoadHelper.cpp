#include "framework/resources/ResLoadHelper.h"

#include <cctype>
#include <map>
#include <vector>

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFrame {

namespace {

struct Caches {
  std::map<std::string, std::string> fullNames;
  std::map<std::string, std::vector<std::string>> assetNames;
};

Caches& C() {
  static Caches c;
  return c;
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

ResourcesModule* Module() { return GameFrameEntry::GetModule<ResourcesModule>(); }

// `name` is `tail` itself or ends with "/" + `tail`: whole path pieces only.
bool EndsWithPath(const std::string& name, const std::string& tail) {
  if (name.size() < tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
  return name.size() == tail.size() || name[name.size() - tail.size() - 1] == '/';
}

}  // namespace

bool ResLoadHelper::CheckUseRightResLoad() {
  if (!AppSetting::UseNewRes) return true;
  CLog::Error("当前使用的是新资源加载，请使用NewResLoadHelper");
  return false;
}

ResLoader* ResLoadHelper::LoadAsset(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args) {
  if (!CheckUseRightResLoad()) return nullptr;
  auto* module = Module();
  return module ? module->LoadAsset(path, std::move(handler), std::move(args)) : nullptr;
}

void ResLoadHelper::LoadPrefab(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args) {
  if (!CheckUseRightResLoad()) return;
  LoadPrefabOri("Prefabs/" + path, std::move(handler), std::move(args));
}

void ResLoadHelper::LoadPrefabOri(const std::string& path, LoadAssetCompleteHandler handler, ModuleArgs args) {
  if (!CheckUseRightResLoad()) return;
  if (auto* module = Module()) module->LoadPrefab(path, std::move(handler), std::move(args));
}

void ResLoadHelper::LoadScene(const std::string& path, LoadAssetCompleteHandler handler, bool additive,
                              LoadProgressHandler progress) {
  if (!CheckUseRightResLoad()) return;
  if (auto* module = Module()) module->LoadScene(path, std::move(handler), additive, std::move(progress));
}

std::string ResLoadHelper::GetIntactBundleName(const std::string& shortPath, engine::AssetBundle& bundle) {
  auto& c = C();
  const std::string key = shortPath + "_" + bundle.Name();
  if (auto it = c.fullNames.find(key); it != c.fullNames.end()) {
    CLog::Log("[" + shortPath + "]使用缓存的信息:[" + it->second + "]");
    return it->second;
  }
  auto& names = c.assetNames[bundle.Name()];
  if (names.empty()) names = bundle.GetAllAssetNames();
  const std::string lower = Lower(shortPath);
  const std::string* match = nullptr;
  for (const auto& name : names) {
    if (!EndsWithPath(name, lower)) continue;
    if (match) {
      CLog::Log("获取完整的ab名称错误，给定的assetBundle[" + lower + "]有重复");
      return lower;
    }
    match = &name;
  }
  if (!match) {
    CLog::Log("资源名称[" + lower + "]异常，未找到对应的资源");
    return lower;
  }
  c.fullNames[key] = *match;
  return *match;
}

void ResLoadHelper::ClearCaches() {
  C().fullNames.clear();
  C().assetNames.clear();
}

engine::Routine LoadHelper::LoadSprite(std::string path, std::function<void(std::shared_ptr<engine::Sprite>)> onDone) {
  ResLoadHelper::CheckUseRightResLoad();
  auto slash = path.rfind('/');
  const std::string assetName = slash == std::string::npos ? path : path.substr(slash + 1);
  auto* module = GameFrameEntry::GetModule<AssetbundleModule>();
  if (!module) {
    if (onDone) onDone(nullptr);
    co_return;
  }
  if (auto cached = module->GetSprite(path)) {
    if (onDone) onDone(cached);
    co_return;
  }
  std::shared_ptr<engine::TextureAsset> texture;
  co_await module->LoadAsset<engine::TextureAsset>("Textures/" + path + ".png", assetName,
                                                   [&texture](std::shared_ptr<engine::TextureAsset> t) {
                                                     texture = std::move(t);
                                                   });
  if (!texture || !texture->Texture()) {
    if (onDone) onDone(nullptr);
    co_return;
  }
  const auto& tex = texture->Texture();
  auto sprite = engine::Sprite::Create(tex, engine::Rect(0, 0, static_cast<float>(tex->Width()),
                                                         static_cast<float>(tex->Height())),
                                       engine::Vector2(0, 0));
  sprite->name = tex->Name();
  module->AddSprite(path, sprite);
  if (onDone) onDone(sprite);
}

}  // namespace GameFrame
