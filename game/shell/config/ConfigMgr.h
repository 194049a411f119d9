#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "framework/data/ConfigDict.h"
#include "framework/data/ConfigTextSource.h"
#include "game/shell/config/ConfigRows.h"

// A keyed table: rows in file order by their key. Rows are shared and
// read-only, so a row a user keeps stays valid after the holder is dropped.
template <class Row>
using ConfigTable = GameFrame::ConfigDict<std::shared_ptr<const Row>>;

// The row under `key`, or null.
template <class Row>
std::shared_ptr<const Row> FindRow(const ConfigTable<Row>& table, int32_t key) {
  auto it = table.find(GameFrame::ConfigKey{int64_t{key}});
  return it == table.end() ? nullptr : it->second;
}

// Every configuration table of the game, read once at start-up.
class ConfigMgr {
 public:
  // The holder; a new, empty one after ConfigClear.
  static ConfigMgr& Instance();
  // Drops the holder (the game-collection switch calls it before handing over).
  static void ConfigClear();

  // The loaded table bundle becomes the table reader's source.
  static void SetConfigABRes(std::shared_ptr<GameFrame::IConfigTextSource> configRes);
  // Reads every table once; later calls read nothing.
  void Initialize();
  bool IsInitialize() const { return isInitialize_; }

  ConfigTable<LevelGenerateRuleConfig> dicLevelGenerateRule;
  ConfigTable<LevelGenerateRuleBConfig> dicLevelGenerateRuleB;
  ConfigTable<SceneModelConfig> dicSceneModel;
  ConfigTable<ColorConfig> dicColor;
  ConfigTable<ParkingCarConfig> dicParkingCar;
  ConfigTable<BLLActivityConfig> dicBLLActivity;
  ConfigTable<BLLTaskConfig> dicBLLTask;
  ConfigTable<VChallengeLevelConfig> dicVChallengeLevel;
  ConfigTable<VPassLevelConfig> dicVPassLevel;
  ConfigTable<ActivityCycleConfig> dicActivityCycle;
  ConfigTable<HomePersonConfig> dicHomePerson;
  ConfigTable<LevelDuelConfig> dicLevelDuel;
  ConfigTable<RaceConfig> dicRace;
  ConfigTable<RaceWinningRateConfig> dicRaceWinningRate;
  ConfigTable<RaceRewardConfig> dicRaceReward;
  ConfigTable<LevelConfig> dicLevel;
  ConfigTable<ProcesChannelConfig> dicProcesChannel;
  ConfigTable<SceneConstructionConfig> dicSceneConstruction;
  ConfigTable<LadderConfig> dicLadder;
  ConfigTable<HeadConfig> dicHead;
  ConfigTable<LuckyRewardConfig> dicLuckyReward;
  ConfigTable<LevelCameraConfig> dicLevelCamera;
  ConfigTable<WbjLevelGenerateRuleConfig> dicWbjLevelGenerateRule;
  ConfigTable<WbjSceneModelConfig> dicWbjSceneModel;
  ConfigTable<SceneModelRandomConfig> dicSceneModelRandom;
  ConfigTable<RankConfig> dicRank;
  ConfigTable<RankRewardConfig> dicRankReward;
  ConfigTable<CollectionConfig> dicCollection;
  ConfigTable<DailyChallengeRewardConfig> dicDailyChallengeReward;
  ConfigTable<ActiveRewardConfig> dicActiveReward;
  ConfigTable<ProcessConfig> dicProcess;
  ConfigTable<PiggyBankConfig> dicPiggyBank;
  ConfigTable<HundredRaceConfig> dicHundredRace;
  ConfigTable<SkinMallConfig> dicSkinMall;
  ConfigTable<SevenDaySignConfig> dicSevenDaySign;

  // Null when the table is missing.
  std::shared_ptr<const SettingConfig> settingConfig;
  std::shared_ptr<const SceneConstructionArgsConfig> sceneConstructionArgsConfig;
  // The first scene model of type 0 of each car size (size 0 left out).
  std::map<int32_t, std::shared_ptr<const SceneModelConfig>> CarSizeDic;

 private:
  void BuildCarSizeDic();
  bool isInitialize_ = false;
};
