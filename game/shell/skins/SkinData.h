#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/storage/JsonRecord.h"

enum class SkinTP : int32_t { Car = 1, Env = 2, Trail = 3, Npc = 4 };

// A skin the record knows: 1 owned, 0 not.
struct GameSkinData {
  int32_t skin_id = 0;
  int32_t get_status = 0;
  bool operator==(const GameSkinData&) const = default;
};
JSON_RECORD_ORDERED(GameSkinData)

// The skins' saved record.
struct SkinData {
  int32_t carSkinId = 1001;
  std::vector<GameSkinData> gameSkinDatas;
  int32_t envSkinId = 2001;
  int32_t curEnvSkinUseMode = 0;  // 0 automatic rotation, 1 a fixed skin
  int32_t AutoSwitchEnvSkinId = 0;
};
JSON_RECORD_ORDERED(SkinData)

class SkinDataManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override;
  void OnRelease() override {}
  // Empty text: the default record. A text that does not read is kept aside
  // as the file's ".bad" copy and the record starts from defaults.
  void UpdateDataCallBack(const std::string& json) override;

  int32_t CarSkinID() const { return skinData.carSkinId; }
  void CarSkinID(int32_t v) { skinData.carSkinId = v; }
  int32_t EnvSkinId() const { return skinData.envSkinId; }
  void EnvSkinId(int32_t v) { skinData.envSkinId = v; }
  int32_t CurEnvSkinUseMode() const { return skinData.curEnvSkinUseMode; }
  void CurEnvSkinUseMode(int32_t v) { skinData.curEnvSkinUseMode = v; }
  int32_t AutoSwitchEnvSkinId() const { return skinData.AutoSwitchEnvSkinId; }
  void AutoSwitchEnvSkinId(int32_t v) { skinData.AutoSwitchEnvSkinId = v; }
  const std::vector<GameSkinData>& GameSkinDatas() const { return skinData.gameSkinDatas; }

  // The entry of the skin; a missing one is added (not owned) and saved at
  // once. Valid until the next entry is added.
  GameSkinData& GetGameSkinDataWithID(int32_t id);

  SkinData skinData;
};
MODEL_REGISTER(SkinDataManager, "CarPark", true)
