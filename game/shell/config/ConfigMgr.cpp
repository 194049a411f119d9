/*
 * Holds the one set of configuration tables and fills it through ConfigRead. The order is
 * SetConfigABRes, then Initialize, then lookups; ConfigClear drops the holder, and the next
 * Instance call starts an empty one. A table or record that throws while being read is logged and
 * skipped, so the others still load.
 */
#include "game/shell/config/ConfigMgr.h"

#include <exception>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "game/shell/config/ConfigRowFields.h"

using GameFrame::CLog;
using GameFrame::ConfigRead;

namespace {

std::unique_ptr<ConfigMgr>& Holder() {
  static std::unique_ptr<ConfigMgr> holder;
  return holder;
}

// A table whose text does not parse is logged and left empty: start-up goes on.
template <class Row>
void ReadTable(ConfigTable<Row>& table) {
  try {
    ConfigRead::readConfigByEngineJson(table);
  } catch (const std::exception& e) {
    CLog::Error("表[" + GameFrame::ConfigTableName<Row>() + "]读取失败:" + e.what());
    // Drops any rows read before the failure, so a table is never left half filled.
    table.clear();
  }
}

template <class Row>
std::shared_ptr<const Row> ReadRecord() {
  try {
    if (auto row = ConfigRead::readConfigVByEngineJson<Row>()) return std::make_shared<const Row>(std::move(*row));
  } catch (const std::exception& e) {
    CLog::Error("表[" + GameFrame::ConfigTableName<Row>() + "]读取失败:" + e.what());
  }
  // Reached for a missing record and for an unreadable one; only the latter is logged here.
  return nullptr;
}

}  // namespace

ConfigMgr& ConfigMgr::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<ConfigMgr>();
  return *h;
}

// References taken from Instance() end here, while rows held by shared_ptr live on.
void ConfigMgr::ConfigClear() { Holder().reset(); }

// Has to come before Initialize, because tables left empty by a first run are not read again on
// that holder.
void ConfigMgr::SetConfigABRes(std::shared_ptr<GameFrame::IConfigTextSource> configRes) {
  ConfigRead::SetConfigRes(std::move(configRes));
}

void ConfigMgr::Initialize() {
  ConfigRead::IsUserJsonUtility = true;
  if (isInitialize_) return;
  ReadTable(dicLevelGenerateRule);
  ReadTable(dicLevelGenerateRuleB);
  ReadTable(dicSceneModel);
  ReadTable(dicColor);
  ReadTable(dicParkingCar);
  ReadTable(dicBLLActivity);
  ReadTable(dicBLLTask);
  ReadTable(dicVChallengeLevel);
  ReadTable(dicVPassLevel);
  ReadTable(dicActivityCycle);
  ReadTable(dicHomePerson);
  ReadTable(dicLevelDuel);
  ReadTable(dicRace);
  ReadTable(dicRaceWinningRate);
  ReadTable(dicRaceReward);
  ReadTable(dicLevel);
  ReadTable(dicProcesChannel);
  ReadTable(dicSceneConstruction);
  ReadTable(dicLadder);
  ReadTable(dicHead);
  ReadTable(dicLuckyReward);
  ReadTable(dicLevelCamera);
  ReadTable(dicWbjLevelGenerateRule);
  ReadTable(dicWbjSceneModel);
  ReadTable(dicSceneModelRandom);
  ReadTable(dicRank);
  ReadTable(dicRankReward);
  ReadTable(dicCollection);
  ReadTable(dicDailyChallengeReward);
  ReadTable(dicActiveReward);
  ReadTable(dicProcess);
  ReadTable(dicPiggyBank);
  ReadTable(dicHundredRace);
  ReadTable(dicSkinMall);
  ReadTable(dicSevenDaySign);
  settingConfig = ReadRecord<SettingConfig>();
  sceneConstructionArgsConfig = ReadRecord<SceneConstructionArgsConfig>();
  // Needs dicSceneModel to be filled already, as the index is built from its rows.
  BuildCarSizeDic();
  isInitialize_ = true;
}

void ConfigMgr::BuildCarSizeDic() {
  for (const auto& [key, row] : dicSceneModel)
    if (row->car_size != 0 && row->model_tp == 0) CarSizeDic.try_emplace(row->car_size, row);
}
