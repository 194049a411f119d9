/*
 * Fetches materials, templates and textures by resource path and keeps what arrives in caches for
 * the helper's lifetime. Requests go through Load, which picks the loader and drops answers that
 * come after the helper is gone. OnInit starts the colour and grey loads, and the colour getters
 * only read what has arrived, so they return null until then. The other requests take a callback;
 * where a cache is checked first, a hit calls back before the method returns. Fuel requests also
 * queue, so that one load serves them together.
 */
#include "game/shell/skins/SkinLoadHelper.h"

#include <utility>

#include "engine/assets/Asset.h"
#include "framework/boot/CLog.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/shell/ProcessControl.h"

using GameFrame::CLog;

namespace {

// Built on first use and shared by all helpers, so a loader set before a helper exists is in place
// when its OnInit starts loading.
SkinLoadHelper::AssetLoader& Loader() {
  static SkinLoadHelper::AssetLoader loader;
  return loader;
}

// A null asset and one of another type both cast to null, so callers need only one test.
std::shared_ptr<engine::Material> AsMaterial(const std::shared_ptr<engine::Asset>& a) {
  auto m = std::dynamic_pointer_cast<engine::MaterialAsset>(a);
  return m ? m->Material() : nullptr;
}

std::shared_ptr<const engine::ObjectTemplate> AsTemplate(const std::shared_ptr<engine::Asset>& a) {
  return std::dynamic_pointer_cast<const engine::ObjectTemplate>(a);
}

std::shared_ptr<engine::Texture2D> AsTexture(const std::shared_ptr<engine::Asset>& a) {
  auto t = std::dynamic_pointer_cast<engine::TextureAsset>(a);
  return t ? t->Texture() : nullptr;
}

// The prefixes already end in 0: "Materials/Role/Role_0" with id 3 gives
// "Materials/Role/Role_03.mat". This suits one-digit ids; 10 would give "Role_010.mat".
std::string ColourPath(const char* prefix, int32_t id) { return prefix + std::to_string(id) + ".mat"; }

}  // namespace

void SkinLoadHelper::SetAssetLoader(AssetLoader loader) { Loader() = std::move(loader); }

void SkinLoadHelper::Load(const std::string& path, std::function<void(std::shared_ptr<engine::Asset>)> arrived) {
  // The callback holds only a weak reference. A strong copy of life_ would never expire while the
  // load was pending, and the answer would write into a destroyed helper.
  std::weak_ptr<int> life = life_;
  auto guarded = [life, arrived = std::move(arrived)](std::shared_ptr<engine::Asset> a) {
    if (!life.expired()) arrived(std::move(a));
  };
  if (Loader()) {
    Loader()(path, std::move(guarded));
    return;
  }
  // A null entry is passed on as an empty asset, so each arrival callback meets failure in one
  // form.
  GameFrame::ResLoadHelper::LoadAsset(path, [guarded = std::move(guarded)](GameFrame::ResourcesInfo* entry) {
    guarded(entry ? entry->mainObject() : nullptr);
  });
}

void SkinLoadHelper::OnInit() {
  // The switch is read once, here. Passenger materials of either style share one map, so a later
  // switch does not change them, while both car styles are loaded into maps of their own.
  const char* personPrefix =
      ProcessControl::I().UseNewSkin() ? "Materials/Role/StyleB_Role_0" : "Materials/Role/Role_0";
  for (int32_t id = 1; id <= 8; ++id) {
    // A failed load stores null under the id, which Find returns just as it does for an id not yet
    // there.
    Load(ColourPath(personPrefix, id), [this, id](std::shared_ptr<engine::Asset> a) { personMaterials_[id] = AsMaterial(a); });
    Load(ColourPath("Materials/Model/Car/Car_0", id),
         [this, id](std::shared_ptr<engine::Asset> a) { carMaterials_[id] = AsMaterial(a); });
    Load(ColourPath("Materials/Model/Car/StyleB_Car_0", id),
         [this, id](std::shared_ptr<engine::Asset> a) { newStyleCarMaterials_[id] = AsMaterial(a); });
  }
  Load(kGrayMaterialPath, [this](std::shared_ptr<engine::Asset> a) {
    MaterialPtr m = AsMaterial(a);
    if (!m) {
      CLog::Error("材质加载出错，请检查配置:", kGrayMaterialPath);
      return;
    }
    materials_.try_emplace(kGrayMaterialPath, std::move(m));
  });
}

void SkinLoadHelper::OnDispose() {
  // Resetting the instance may destroy this object, so nothing may follow it.
  if (instance.get() == this) instance.reset();
}

namespace {
SkinLoadHelper::MaterialPtr Find(const std::map<int32_t, SkinLoadHelper::MaterialPtr>& cache, int32_t id) {
  auto it = cache.find(id);
  return it == cache.end() ? nullptr : it->second;
}
}  // namespace

SkinLoadHelper::MaterialPtr SkinLoadHelper::GetPersonColorByID(int32_t id) const {
  MaterialPtr m = Find(personMaterials_, id);
  if (!m) CLog::Error("获取小人材质失败:", id);
  return m;
}

SkinLoadHelper::MaterialPtr SkinLoadHelper::GetCarColorByID(int32_t id) const {
  MaterialPtr m = Find(carMaterials_, id);
  if (!m) CLog::Error("获取车辆材质失败:", id);
  return m;
}

SkinLoadHelper::MaterialPtr SkinLoadHelper::GetNewStyleCarColorByID(int32_t id) const {
  return Find(newStyleCarMaterials_, id);
}

SkinLoadHelper::MaterialPtr SkinLoadHelper::GetGrayColor() const {
  auto it = materials_.find(kGrayMaterialPath);
  if (it == materials_.end() || !it->second) {
    CLog::Error("获取材质失败:", kGrayMaterialPath);
    return nullptr;
  }
  return it->second;
}

void SkinLoadHelper::LoadModel(const std::string& path, TemplateReady done) {
  // The cache key is the path without ".prefab", the same form the callers pass in.
  if (auto it = models_.find(path); it != models_.end()) {
    if (done) done(it->second);
    return;
  }
  // Object templates are ".prefab" files; the path names the template without it.
  Load(path + ".prefab", [this, path, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    TemplatePtr t = AsTemplate(a);
    if (!t) {
      CLog::Error("车辆模型加载出错，请检查:", path);
      // After a failed load done is not called and nothing is cached, so the next request loads
      // again.
      return;
    }
    // Two requests made before the first arrival both load. The first template stays in the map
    // and both callers receive that one, since try_emplace leaves an existing entry alone.
    auto [it, added] = models_.try_emplace(path, std::move(t));
    if (done) done(it->second);
  });
}

void SkinLoadHelper::LoadCarModel(const std::string& name, TemplateReady done) {
  LoadModel("CarPrefabs/" + name, std::move(done));
}

void SkinLoadHelper::LoadIce_CarModel(const std::string& name, TemplateReady done) {
  LoadModel("ScenePrefabs/Cars/" + name, std::move(done));
}

void SkinLoadHelper::LoadTexture(const std::string& name, TextureReady done) {
  if (auto it = textures_.find(name); it != textures_.end()) {
    if (done) done(it->second);
    return;
  }
  Load(name + ".png", [this, name, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    TexturePtr t = AsTexture(a);
    if (!t) {
      CLog::Error("网格加载出错，请检查配置:" + name);
      // Told, so that a caller waiting on it goes on without it.
      if (done) done(nullptr);
      return;
    }
    auto [it, added] = textures_.try_emplace(name, std::move(t));
    if (done) done(it->second);
  });
}

void SkinLoadHelper::LoadRoadTexture(int32_t id, TextureReady done) {
  // Id 3 gives the key "Textures/WBJ/RoadTexture/road_img_3_0"; LoadTexture adds ".png" only for
  // the load.
  LoadTexture("Textures/WBJ/RoadTexture/road_img_" + std::to_string(id) + "_0", std::move(done));
}

void SkinLoadHelper::CachedMaterial(const std::string& path, MaterialReady done) {
  if (auto it = textMaterials_.find(path); it != textMaterials_.end()) {
    if (done) done(it->second);
    return;
  }
  Load(path, [this, path, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    MaterialPtr m = AsMaterial(a);
    // A failure is neither logged nor reported to done, so a caller must not depend on being
    // called.
    if (!m) return;
    auto [it, added] = textMaterials_.try_emplace(path, std::move(m));
    if (done) done(it->second);
  });
}

void SkinLoadHelper::GetTMPMaterial(const std::string& name, MaterialReady done) {
  CachedMaterial("Font/Material/" + name + ".mat", std::move(done));
}

std::string SkinLoadHelper::RankUITxtMaterialPath(int32_t rank) {
  switch (rank) {
    case 1: return "Font/Material/Font SDF_yellow1.mat";
    case 3: return "Font/Material/Font SDF_brown1.mat";
    case 4: return "Font/Material/Font SDF_purple1.mat";
    default: return "Font/Material/Font SDF_blue1.mat";
  }
}

void SkinLoadHelper::GetRankUITxtMaterial(int32_t rank, MaterialReady done) {
  // Keyed by rank, not by path: ranks 2 and 5 both use the blue material but are loaded and cached
  // separately.
  if (auto it = rankTextMaterials_.find(rank); it != rankTextMaterials_.end()) {
    if (done) done(it->second);
    return;
  }
  Load(RankUITxtMaterialPath(rank), [this, rank, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    MaterialPtr m = AsMaterial(a);
    if (!m) return;
    auto [it, added] = rankTextMaterials_.try_emplace(rank, std::move(m));
    if (done) done(it->second);
  });
}

void SkinLoadHelper::GetCollecionUIMaterial(MaterialReady done) {
  if (collectionMaterial_) {
    if (done) done(collectionMaterial_);
    return;
  }
  Load(kCollectionMaterialPath, [this, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    MaterialPtr m = AsMaterial(a);
    if (!m) return;
    // With overlapping requests the first arrival is kept, so every caller gets the same material.
    if (!collectionMaterial_) collectionMaterial_ = std::move(m);
    if (done) done(collectionMaterial_);
  });
}

void SkinLoadHelper::LoadMaterial(const std::string& path, MaterialReady done) {
  // Starts a load even when materials_ holds the path. On arrival an existing entry wins, so
  // earlier and later callers share one material. The grey material lives in the same map.
  Load(path, [this, path, done = std::move(done)](std::shared_ptr<engine::Asset> a) {
    MaterialPtr m = AsMaterial(a);
    if (!m) {
      CLog::Error("材质加载出错，请检查配置:", path);
      return;
    }
    auto [it, added] = materials_.try_emplace(path, std::move(m));
    if (done) done(it->second);
  });
}

std::string SkinLoadHelper::CarPortMaterialPath(int32_t id) {
  // Id 3 gives "Materials/Model/Carport/Carport_03.mat"; -1 has a fixed path because the numbered
  // pattern has no place for it.
  return id == -1 ? "Model/Item/Item.mat" : ColourPath("Materials/Model/Carport/Carport_0", id);
}

void SkinLoadHelper::GetCarPortColor(int32_t id, MaterialReady done) { LoadMaterial(CarPortMaterialPath(id), std::move(done)); }

void SkinLoadHelper::GetFuel(FuelReady done, engine::GameObject* person) {
  if (fuelLoaded_) {
    if (done) done(fuel_, person);
    return;
  }
  // Handing over before the first load arrived would give an empty template.
  fuelWaiting_.emplace_back(std::move(done), engine::Ref<engine::GameObject>(person));
  // The caller is already queued above, so the load under way will answer it too.
  if (fuelLoading_) return;
  fuelLoading_ = true;
  Load(kFuelPath, [this](std::shared_ptr<engine::Asset> a) {
    fuel_ = AsTemplate(a);
    // Set even when the asset came back empty: later requests then get a null template at once,
    // and no second load starts.
    fuelLoaded_ = true;
    fuelLoading_ = false;
    // The list is moved out and the flags are set before any callback runs, so a callback that
    // calls GetFuel again is answered directly and does not touch the list being walked.
    auto waiting = std::move(fuelWaiting_);
    fuelWaiting_.clear();
    for (auto& [cb, person] : waiting)
      if (cb) cb(fuel_, person.Get());
  });
}
