#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ServiceRegistration.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/resources/NormalPool.h"
#include "game/items/ItemServices.h"
#include "game/play/board/BoardServices.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ShellServices.h"
#include "game/shell/skins/SkinData.h"

class ISkin;
namespace engine {
class GameObject;
}

// The player's skins: the car and environment skins in use, the skins owned,
// the environment rotation every ten levels, skins won by level, the skin
// entry's red point and the pool of skin-mall list items. Serves the board
// (models and colours through the loader), the items (owning and using) and
// the console (the default skins). Main thread only.
class SkinControl : public GameFrame::ControlBase<SkinControl>,
                    public GameFrame::IControl,
                    public ICarSkins,
                    public ISkinService,
                    public IShellSkinService,
                    public ILevelSkins {
 public:
  using SkinRow = std::shared_ptr<const ISkin>;

  static constexpr int32_t OldDefaultCarSkinID = 1001;
  static constexpr int32_t OldDefaultEnvSkinID = 2001;
  static constexpr int32_t NewStyleDefaultCarSkinID = 1010;
  static constexpr int32_t NewStyleDefaultEnvSkinID = 2013;
  static constexpr int32_t AutoSwitchEnvSkinID = 2015;
  static constexpr int32_t SnowEnvSkinID = 2014;
  static constexpr const char* kPoolName = "SkinMallItemPool";
  static constexpr const char* kSkinMallItemPath = "UI/Items/SkinMallItem";

  SkinControl();
  ~SkinControl() override;

  void OnInit() override;
  void Updata(float, float) override {}
  void OnDispose() override;
  // Settles the skins in use from the record and builds the rotation list.
  void OnLoginComplete();

  // Null, logged, for an id without a row.
  SkinRow GetSkinConfig(int32_t id) const;
  GameSkinData* GetGameSkinDataWithID(int32_t id);
  void OnSave();
  void UnlockSkin(const ISkin& skin);
  bool GetSkinUnlockState(int32_t id) const;
  void UseSkin(const ISkin& skin);
  // From the new-skin window: takes a car skin on without a message.
  void GetNewSkin(const ISkin& skin);
  // Logs, saves and answers the skin the rotation reached.
  int32_t SetCurEnvSkinUseMode(bool autoRotate);
  int32_t GetCurEnvSkinUseMode() const;
  int32_t GetUsingSkinIdBySkinType(SkinTP type) const;
  // A normal level was won: skins won by level, then the rotation step.
  void FinishNormalLevelUnlockSkins() override;
  bool CheckShowNewSkinUI() const { return FinishNormalLevelUnlockSkin.has_value(); }
  bool HaveRP() const;
  bool PlaySnowEffect() const;

  // The item arrives from the pool, at once or once loaded (null when it cannot be made).
  void GetSkinItemMall(int32_t index, std::function<void(int32_t, engine::GameObject*)> callback);
  void RecycleSkinItemMall(engine::GameObject* item);
  void DisposeSkinItemMallPool();

  void GM_SetDefaultSkin() override;
  // Does nothing, as the console's command expects.
  void GM_ChangeNextEnvSkin() {}

  // ICarSkins
  int32_t GetUsingCarSkinId() override { return GetUsingSkinIdBySkinType(SkinTP::Car); }
  void LoadCarModel(const std::string& name, TemplateReady done) override;
  void LoadIce_CarModel(const std::string& name, TemplateReady done) override;
  std::shared_ptr<engine::Material> GetCarColorByID(int32_t colorId) override;
  std::shared_ptr<engine::Material> GetGrayColor() override;
  std::shared_ptr<engine::Material> GetPersonColorByID(int32_t colorId) override;
  void GetCarPortColor(int32_t colorId, MaterialReady done) override;
  void GetFuel(FuelReady done, engine::GameObject* person) override;
  // ILevelSkins
  int32_t GetUsingSkinIdBySkinType(int32_t skinTp) override { return GetUsingSkinIdBySkinType(SkinTP(skinTp)); }
  // ISkinService
  bool IsSkinOwned(int32_t skinId) override { return GetSkinUnlockState(skinId); }
  void UnlockSkin(int32_t skinId) override;
  int32_t SkinUnlockType(int32_t skinId) override;
  void SetEnvAutoSwitch(bool automatic) override { SetCurEnvSkinUseMode(automatic); }
  // The skin the rotation has reached: choosing the rotation's entry in the
  // mall keeps the rotation where it is instead of making the entry itself
  // the skin in use.
  int32_t AutoSwitchEnvSkinId() override;
  void UseSkin(int32_t skinId) override;

  SkinDataManager* skinDataManager = nullptr;
  // The environment skins of the rotation, in table order.
  std::vector<SkinRow> AutoSwitchEnvSkinList;
  // A car skin just won by level, waiting for the new-skin window.
  std::optional<GameSkinData> FinishNormalLevelUnlockSkin;

 private:
  void SetEnvSkin(int32_t levelId);
  void Save();

  std::unique_ptr<GameFrame::NormalPool> pool_;
  engine::Ref<engine::GameObject> poolRoot_;
  std::vector<GameFrame::ServiceRegistration> services_;
};
