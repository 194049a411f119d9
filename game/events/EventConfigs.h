#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/BaseConfig.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/RewardData.h"

// The rows of the event tables, as far as the event controllers read them.
using IntList = std::vector<int32_t>;
using IntLists = std::vector<GameFrame::BaseConfig::ListArrayInt>;

struct ActivityCycleConfig : GameFrame::BaseConfig {
  int32_t activityId = 0;
  int32_t UnlockLevel = 0;
  // A cycle runs `activeHours`, then cools `coolingHours`; an activity with
  // no active hours is switched off.
  int32_t activeHours = 0;
  int32_t coolingHours = 0;
  // Activities of one group (not 0) share their cycle start.
  int32_t cycleGroupID = 0;
  std::string className;
  std::string activieyNameKey;
  int32_t Key() const { return activityId; }
};
struct RaceConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList rankRange;       // the racers (1-based, the player not counted) the row drives
  IntList passSpeedRange;  // seconds between two tries of such a racer
  int32_t fristWinningRate = 0;  // percent: a try wins
  int32_t Key() const { return id; }
};
struct RaceWinningRateConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t multiplyRate = 1;
  int32_t Key() const { return id; }
};
struct RaceRewardConfig : GameFrame::BaseConfig {
  int32_t id = 0;  // the place
  IntLists rewards;
  int32_t Key() const { return id; }
};
struct LadderConfig : GameFrame::BaseConfig {
  int32_t level = 0;
  std::string chestIcon;
  IntLists rewards;
  int32_t Key() const { return level; }
};
struct HundredRaceConfig : GameFrame::BaseConfig {
  int32_t id = 0;  // the platform, 1-9
  int32_t remainHeadCount = 0;
  int32_t dropOutHeadCount = 0;
  IntList reaminPersons;  // range of the racers left on this platform
  IntLists dropOutPos;
  int32_t Key() const { return id; }
};
struct RankConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList rankRange;          // the simulated players (1-based) the row drives
  IntList RefreshInterval;    // unused: a refresh comes with each new day
  IntList initialScoreRange;  // their weekly score at a weekly start
  IntList refreshScoreRange;  // what a refresh adds
  int32_t changeRate = 0;     // percent: a refresh adds anything
  int32_t Key() const { return id; }
};
struct LevelDuelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t passSpeed = 60;   // seconds between two tries of the opponent
  IntList WinningRate;      // percent: a try wins (first entry)
  int32_t Key() const { return id; }
};
struct ActiveRewardConfig : GameFrame::BaseConfig {
  int32_t level = 0;
  int32_t collectCarCount = 0;
  IntList rewards;  // item id, count
  int32_t doubleCollectCarLimitTime = 0;  // seconds
  int32_t Key() const { return level; }
};
struct LuckyRewardConfig : GameFrame::BaseConfig {
  int32_t ID = 0;
  IntList Rewards;  // item id, count
  int32_t Weight = 0;
  int32_t Key() const { return ID; }
};
struct DailyChallengeRewardConfig : GameFrame::BaseConfig {
  int32_t level = 0;     // 1-4
  int32_t progress = 0;  // days passed this month
  IntLists rewardParams;
  int32_t Key() const { return level; }
};
struct BLLActivityConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList childTask;
  int32_t isActive = 0;
  IntList challengeIDs;
  int32_t Key() const { return id; }
};
struct VPassLevelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t passLevelCount = 0;
  IntLists rewards;
  int32_t Key() const { return id; }
};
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
