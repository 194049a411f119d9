#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"

namespace engine {
class Asset;
class GameObject;
class Material;
class ObjectTemplate;
class Texture2D;
}  // namespace engine

// Loads and caches the game's looks: passenger and car materials by colour,
// the grey of hidden colours, car and ice models, car-port materials, road
// textures, text materials and the fuel that passengers carry. Every load
// completes in a callback on a later frame. Main thread only.
class SkinLoadHelper : public GameFrame::ControlBase<SkinLoadHelper>, public GameFrame::IControl {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;
  using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;
  using TexturePtr = std::shared_ptr<engine::Texture2D>;
  using MaterialReady = std::function<void(MaterialPtr)>;
  using TemplateReady = std::function<void(TemplatePtr)>;
  using TextureReady = std::function<void(TexturePtr)>;
  using FuelReady = std::function<void(TemplatePtr, engine::GameObject* person)>;
  // Loads the asset at a resource path and hands over the bundle's asset
  // (empty when it cannot be loaded), on a later frame.
  using AssetLoader = std::function<void(const std::string& path, std::function<void(std::shared_ptr<engine::Asset>)>)>;

  static constexpr const char* kGrayMaterialPath = "Materials/Model/Car/StyleB_Car_Gray.mat";
  static constexpr const char* kCollectionMaterialPath = "Materials/UI/CollectionUIMat.mat";
  static constexpr const char* kFuelPath = "Prefabs/ScenePrefabs/Scene/Hat.prefab";

  // Starts the colour materials' loads and the grey material's.
  void OnInit() override;
  void Updata(float, float) override {}
  void OnDispose() override;

  MaterialPtr GetPersonColorByID(int32_t id) const;
  MaterialPtr GetCarColorByID(int32_t id) const;
  // The new-style car material of the colour; null (no log) before it arrived.
  MaterialPtr GetNewStyleCarColorByID(int32_t id) const;
  MaterialPtr GetGrayColor() const;

  void LoadCarModel(const std::string& name, TemplateReady done);
  void LoadIce_CarModel(const std::string& name, TemplateReady done);
  // A texture that cannot be loaded is logged and handed over as none.
  void LoadTexture(const std::string& name, TextureReady done);
  void LoadRoadTexture(int32_t id, TextureReady done);
  void GetTMPMaterial(const std::string& name, MaterialReady done);
  void GetRankUITxtMaterial(int32_t rank, MaterialReady done);
  void GetCollecionUIMaterial(MaterialReady done);
  void LoadMaterial(const std::string& path, MaterialReady done);
  // -1 is the empty port's material.
  void GetCarPortColor(int32_t id, MaterialReady done);
  // Requests made while the first load is under way wait for it.
  void GetFuel(FuelReady done, engine::GameObject* person);

  static std::string RankUITxtMaterialPath(int32_t rank);
  static std::string CarPortMaterialPath(int32_t id);

  // Tests load through a double; empty is the resource module.
  static void SetAssetLoader(AssetLoader loader);

 private:
  void Load(const std::string& path, std::function<void(std::shared_ptr<engine::Asset>)> arrived);
  void LoadModel(const std::string& path, TemplateReady done);
  // Cached, or loaded, cached on arrival and handed over; a null arrival is ignored.
  void CachedMaterial(const std::string& path, MaterialReady done);

  std::map<int32_t, MaterialPtr> personMaterials_;
  std::map<int32_t, MaterialPtr> carMaterials_;
  std::map<int32_t, MaterialPtr> newStyleCarMaterials_;
  std::map<std::string, MaterialPtr> materials_;
  std::map<std::string, TemplatePtr> models_;
  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, MaterialPtr> textMaterials_;
  std::map<int32_t, MaterialPtr> rankTextMaterials_;
  MaterialPtr collectionMaterial_;
  bool fuelLoaded_ = false;
  bool fuelLoading_ = false;
  TemplatePtr fuel_;
  std::vector<std::pair<FuelReady, engine::Ref<engine::GameObject>>> fuelWaiting_;
  // Cleared with the controller, so an answer after it went finds nothing to fill.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
