#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/BaseConfig.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/RewardData.h"
#include "game/shell/config/ConfigRows.h"

// The rows of the event tables are the game's table rows (ConfigRows.h).

// The global tuning values the events read from the setting table.
struct EventSettings {
  static constexpr const char* TableName = "SettingConfig";
  int32_t RankDataCount = 50;
  int32_t RefreshRankLoginInterval = 0;
  int32_t RaceBasicExp = 1;
  int32_t RaceDataCount = 50;
  int32_t LuckyDrawUnlockLevel = 0;
  int32_t RotateLuckyWithADCount = 0;
  int32_t PassLevelToGetRotating = 0;
  int32_t OneRoundLevelDuelTime = 0;  // seconds
  IntList LevelDuelExps;
  int32_t HundredRacePassLevelCount = 9;
  int32_t WbjLevelCount = 0;
  int32_t DailyChallengeUnlockLevel = 0;
};
// (item id, count) pairs as rewards.
std::vector<RewardData> ToRewards(const IntLists& lists);

// The event tables; filled once at start-up, read by the controllers.
class EventConfigs {
 public:
  static EventConfigs& Instance();
  static void Reset();
  // Reads every event table; a second call reads nothing.
  void Initialize();

  OrderedTable<ActivityCycleConfig> dicActivityCycle;
  OrderedTable<RaceConfig> dicRace;
  OrderedTable<RaceWinningRateConfig> dicRaceWinningRate;
  OrderedTable<RaceRewardConfig> dicRaceReward;
  OrderedTable<LadderConfig> dicLadder;
  OrderedTable<HundredRaceConfig> dicHundredRace;
  OrderedTable<RankConfig> dicRank;
  OrderedTable<LevelDuelConfig> dicLevelDuel;
  OrderedTable<ActiveRewardConfig> dicActiveReward;
  OrderedTable<LuckyRewardConfig> dicLuckyReward;
  OrderedTable<DailyChallengeRewardConfig> dicDailyChallengeReward;
  OrderedTable<BLLActivityConfig> dicBLLActivity;
  OrderedTable<VPassLevelConfig> dicVPassLevel;
  EventSettings settings;

 private:
  bool initialized_ = false;
};

// Adds a row under its own key; false when the key is present.
template <class T>
bool AddRow(OrderedTable<T>& table, T row) {
  const int32_t key = row.Key();
  return table.Add(std::move(row), key);
}
