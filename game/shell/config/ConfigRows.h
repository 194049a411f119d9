/*
 * Data-only structs that the table reader fills and ConfigMgr then shares as read-only rows. A
 * keyed row answers its key through UniqueID as a 64-bit integer, the same form FindRow builds for
 * its search, so both must keep that type. The two single records at the end are held by pointer
 * in ConfigMgr and are not looked up by key. Numbers carry initial values, so a row that has not
 * been filled yet still has defined contents.
 */
#pragma once
// The rows of the game's configuration tables, one class per table, named
// like the table's text asset. Keys are the first field of each row. How
// cells become fields is in ConfigRowFields.h, for the files that read tables.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/data/BaseConfig.h"
#include "framework/data/LangModule.h"
#include "game/shell/config/ISkin.h"

using IntList = std::vector<int32_t>;
using IntLists = std::vector<GameFrame::BaseConfig::ListArrayInt>;
using TextLists = std::vector<GameFrame::BaseConfig::ListArrayString>;

// UniqueID answers the key field boxed; Key() answers it as it is.
#define SHELL_ROW_KEY(field)                                                        \
  GameFrame::ConfigKey UniqueID() const override { return int64_t{field}; }         \
  int32_t Key() const { return field; }

// Keyed by its own id, so the rows of one level are found by scanning level_id and not with
// FindRow.
struct LevelGenerateRuleConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t level_id = 0;
  int32_t model_id = 0;
  IntList pos;
  std::string dir;
  int32_t inverse = 0;
  int32_t scene_excel_width = 0;
  int32_t scene_excel_height = 0;
  SHELL_ROW_KEY(id)
};

struct LevelGenerateRuleBConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t level_id = 0;
  int32_t model_id = 0;
  // Text, where LevelGenerateRuleConfig has a number list, so code that reads one row's pos does
  // not fit the other.
  std::string pos;
  std::string dir;
  int32_t colorID = 0;
  int32_t isShowColor = 0;
  int32_t inverse = 0;
  std::string rot;
  int32_t layer = 0;
  int32_t freezeUnlockCount = 0;
  SHELL_ROW_KEY(id)
};

struct SceneModelConfig : GameFrame::BaseConfig {
  int32_t model_id = 0;
  // ConfigMgr::BuildCarSizeDic takes only rows with 0 here into CarSizeDic.
  int32_t model_tp = 0;
  std::string model_desc;
  std::string model_name;
  // With 0 the row is left out of CarSizeDic. Several rows may share a size; the first of type 0
  // represents it.
  int32_t car_size = 0;
  int32_t seatCount = 0;
  SHELL_ROW_KEY(model_id)
};

struct ColorConfig : GameFrame::BaseConfig {
  int32_t colorID = 0;
  SHELL_ROW_KEY(colorID)
};

struct ParkingCarConfig : GameFrame::BaseConfig {
  // Counts from 1: spot 1 is index 0 of UserData::parkings.
  int32_t id = 0;
  // Also the lock state UserDataManager reports for a spot that has no saved entry; 1 marks a spot
  // opened by level.
  int32_t unlockType = 0;
  // UpadateParkingState compares it with the player's level, and only for spots whose saved state
  // is 1.
  int32_t unlock_condition = 0;
  SHELL_ROW_KEY(id)
};

struct BLLActivityConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList childTask;
  int32_t isActive = 0;
  IntList challengeIDs;
  SHELL_ROW_KEY(id)
};

struct BLLTaskConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string className;
  int32_t taskType = 0;
  SHELL_ROW_KEY(id)
};

struct VChallengeLevelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t loadLevelId = 0;
  GameFrame::Lang titlelang;
  int32_t rewardSkinID = 0;
  std::string skinDisplayName;
  std::string skinDisplayAtlas;
  SHELL_ROW_KEY(id)
};

struct VPassLevelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t passLevelCount = 0;
  IntLists rewards;
  SHELL_ROW_KEY(id)
};

struct ActivityCycleConfig : GameFrame::BaseConfig {
  int32_t activityId = 0;
  int32_t UnlockLevel = 0;
  // A cycle runs `activeHours`, then cools `coolingHours`; an activity with
  // no active hours is switched off.
  int32_t activeHours = 0;
  // With 48 active and 24 cooling hours, a full cycle takes 72 hours.
  int32_t coolingHours = 0;
  // Activities of one group (not 0) share their cycle start.
  int32_t cycleGroupID = 0;
  std::string className;
  GameFrame::Lang activieyNameKey;
  SHELL_ROW_KEY(activityId)
};

struct HomePersonConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t type = 0;
  std::string startPos;
  std::string endPos;
  SHELL_ROW_KEY(id)
};

struct LevelDuelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  // A new row starts at 60, not 0, so an unfilled one still leaves time between tries.
  int32_t passSpeed = 60;  // seconds between two tries of the opponent
  IntList WinningRate;     // percent: a try wins (first entry)
  SHELL_ROW_KEY(id)
};

struct RaceConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList rankRange;             // the racers (1-based, the player not counted) the row drives
  IntList passSpeedRange;        // seconds between two tries of such a racer
  // A single number, while LevelDuelConfig keeps its rate as the first entry of a list.
  int32_t fristWinningRate = 0;  // percent: a try wins
  SHELL_ROW_KEY(id)
};

struct RaceWinningRateConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  // Starts at 1, the factor that changes nothing; 0 would cancel whatever it multiplies.
  int32_t multiplyRate = 1;
  SHELL_ROW_KEY(id)
};

struct RaceRewardConfig : GameFrame::BaseConfig {
  // Being the key, it lets FindRow(dicRaceReward, 1) answer the first place's row, and null for a
  // place the table does not list.
  int32_t id = 0;  // the place
  IntLists rewards;
  SHELL_ROW_KEY(id)
};

struct LevelConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t reward = 0;
  bool doubleQueue = false;
  IntList levelDiff;
  IntList carCount;
  IntLists carColors;
  IntLists carSizes;
  // The three belt fields repeat the types of carCount, carColors and carSizes, but are filled
  // separately from them.
  IntList ConveyorBeltCarCount;
  IntLists ConveyorBelt_carColors;
  IntLists ConveyorBelt_carSizes;
  SHELL_ROW_KEY(id)
};

struct ProcesChannelConfig : GameFrame::BaseConfig {
  // The key, so a platform's row is fetched with FindRow, and a platform without a row gives null.
  int32_t ChannelID = 0;  // a release platform
  int32_t noAB = 0;
  int32_t channelA = 0;
  int32_t channelB = 0;
  int32_t channelC = 0;
  int32_t channelD = 0;
  SHELL_ROW_KEY(ChannelID)
};

struct SceneConstructionConfig : GameFrame::BaseConfig {
  int32_t ID = 0;
  std::string NameKey;
  std::string AssetKey;
  TextLists Components;
  IntList Cost;
  IntLists Rewards;
  std::string IconRes;
  SHELL_ROW_KEY(ID)
};

struct LadderConfig : GameFrame::BaseConfig {
  int32_t level = 0;
  std::string chestIcon;
  IntLists rewards;
  SHELL_ROW_KEY(level)
};

struct HeadConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string ResName;
  std::string ResAltas;
  SHELL_ROW_KEY(id)
};

struct LuckyRewardConfig : GameFrame::BaseConfig {
  int32_t ID = 0;
  // One flat pair: 5, 2 stands for two of item 5.
  IntList Rewards;  // item id, count
  int32_t Weight = 0;
  SHELL_ROW_KEY(ID)
};

struct LevelCameraConfig : GameFrame::BaseConfig {
  int32_t levelID = 0;
  IntList camera_pos;
  int32_t camera_field_view = 0;
  SHELL_ROW_KEY(levelID)
};

// Shares many fields with LevelGenerateRuleConfig but no common base, so a change to one struct
// does not reach the other.
struct WbjLevelGenerateRuleConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t level_id = 0;
  int32_t model_id = 0;
  IntList pos;
  std::string dir;
  int32_t inverse = 0;
  int32_t wall_length = 0;
  // Kept as raw text, unlike pos above, so its user has to split it.
  std::string npc_pos_list;
  int32_t scene_excel_width = 0;
  int32_t scene_excel_height = 0;
  SHELL_ROW_KEY(id)
};

// These rows do not enter ConfigMgr::CarSizeDic, which holds SceneModelConfig rows alone.
struct WbjSceneModelConfig : GameFrame::BaseConfig {
  int32_t model_id = 0;
  int32_t model_tp = 0;
  std::string model_desc;
  std::string model_name;
  int32_t car_size = 0;
  SHELL_ROW_KEY(model_id)
};

struct SceneModelRandomConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  // Not the key, so several rows may name the same model.
  int32_t model_id = 0;
  std::string model_random_name;
  SHELL_ROW_KEY(id)
};

struct RankConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  IntList rankRange;          // the simulated players (1-based) the row drives
  IntList RefreshInterval;    // unused: a refresh comes with each new day
  IntList initialScoreRange;  // their weekly score at a weekly start
  IntList refreshScoreRange;  // what a refresh adds
  // At 30, about 30 of 100 refreshes add to the score and the others leave it alone.
  int32_t changeRate = 0;     // percent: a refresh adds anything
  SHELL_ROW_KEY(id)
};

struct RankRewardConfig : GameFrame::BaseConfig {
  int32_t rank = 0;
  IntLists rewards;
  SHELL_ROW_KEY(rank)
};

struct CollectionConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string icon;
  std::string Altas;
  // Plain text, while VChallengeLevelConfig holds its title as a GameFrame::Lang.
  std::string collectionLang;
  SHELL_ROW_KEY(id)
};

struct DailyChallengeRewardConfig : GameFrame::BaseConfig {
  int32_t level = 0;     // 1-4
  int32_t progress = 0;  // days passed this month
  IntLists rewardParams;
  SHELL_ROW_KEY(level)
};

struct ActiveRewardConfig : GameFrame::BaseConfig {
  int32_t level = 0;
  int32_t collectCarCount = 0;
  // A flat list, unlike the IntLists of the other rows' rewards, so it needs its own reading code.
  IntList rewards;  // item id, count
  int32_t doubleCollectCarLimitTime = 0;  // seconds
  SHELL_ROW_KEY(level)
};

struct ProcessConfig : GameFrame::BaseConfig {
  int32_t ProcessID = 0;
  SHELL_ROW_KEY(ProcessID)
};

struct PiggyBankConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t eveAddGold = 0;
  int32_t canBuyPoint = 0;
  int32_t maxSavePoint = 0;
  int32_t productID = 0;
  SHELL_ROW_KEY(id)
};

struct HundredRaceConfig : GameFrame::BaseConfig {
  int32_t id = 0;  // the platform, 1-9
  int32_t remainHeadCount = 0;
  int32_t dropOutHeadCount = 0;
  IntList reaminPersons;  // range of the racers left on this platform
  IntLists dropOutPos;
  SHELL_ROW_KEY(id)
};

// Also an ISkin, so code can handle a skin without knowing this row type. The setters change the
// row itself and therefore need a non-const one; rows taken from a ConfigTable are const and offer
// the getters only.
struct SkinMallConfig : GameFrame::BaseConfig, ISkin {
  int32_t skin_id = 0;
  int32_t itemID = 0;
  std::string skin_icon;
  std::string skin_iconAtlas;
  int32_t skin_tp = 0;
  int32_t skin_unlock_tp = 0;
  std::string skinResName;
  int32_t skin_unlock_condition = 0;
  SHELL_ROW_KEY(skin_id)

  int32_t Interface_skin_id() const override { return skin_id; }
  // Changes the value behind Key() and UniqueID(); a table that already holds the row keeps it
  // under the old key.
  void Interface_skin_id(int32_t v) override { skin_id = v; }
  int32_t Interface_itemID() const override { return itemID; }
  void Interface_itemID(int32_t v) override { itemID = v; }
  const std::string& Interface_skin_icon() const override { return skin_icon; }
  const std::string& Interface_skin_iconAtlas() const override { return skin_iconAtlas; }
  int32_t Interface_skin_tp() const override { return skin_tp; }
  void Interface_skin_tp(int32_t v) override { skin_tp = v; }
  int32_t Interface_skin_unlock_tp() const override { return skin_unlock_tp; }
  void Interface_skin_unlock_tp(int32_t v) override { skin_unlock_tp = v; }
  const std::string& Interface_skinResName() const override { return skinResName; }
  int32_t Interface_skin_unlock_condition() const override { return skin_unlock_condition; }
  void Interface_skin_unlock_condition(int32_t v) override { skin_unlock_condition = v; }
};

struct SevenDaySignConfig : GameFrame::BaseConfig {
  int32_t day = 0;
  IntLists rewardParams;
  SHELL_ROW_KEY(day)
};

#undef SHELL_ROW_KEY

// The single record of the scene-construction arguments.
struct SceneConstructionArgsConfig : GameFrame::BaseConfig {
  std::string ComponentRoot;
  std::string RootAssetKey;
  int32_t CostPerSec = 0;
  int32_t UnlockLevel = 0;
  int32_t BuildCurrency = 0;
  // The id is text here, and there is no Key(), unlike in the keyed rows above.
  GameFrame::ConfigKey UniqueID() const override { return ComponentRoot; }
};

// The single record of global tuning values.
struct SettingConfig : GameFrame::BaseConfig {
  // Check ConfigMgr::settingConfig for null before reading any value, as the record may be missing
  // or unreadable.
  int32_t reliveCD = 0;
  int32_t EvaluateLevel = 0;
  // Can hold fractions such as 2.5, while personMoveSpeed below takes whole numbers.
  double CarSpeed = 0;
  double CarRotationSpeed = 0;
  int32_t waitCarPersonCount = 0;
  int32_t personMoveSpeed = 0;
  int32_t personMoveToCarSpeed = 0;
  int32_t AutoGuideLessLevel = 0;
  IntList GoldMultiply;
  int32_t PopBannerLevel = 0;
  double TipUIAnimaInTime = 0;
  double TipUIAnimaStayTime = 0;
  int32_t Looplevel = 0;
  double ConveyorBeltMoveSpeed = 0;
  double ConveyorBeltGenerateSpeed = 0;
  IntList UnlockNewsOnLevel;
  int32_t CollectionUnlocklevel = 0;
  int32_t LuckyBagCoinNum = 0;
  int32_t LuckyBagOnlineTime = 0;
  int32_t DayNoADGiveCoin = 0;
  int32_t ForeverNoADGiveCoin = 0;
  int32_t WeeklyTaskADLiveness = 0;
  int32_t UnlockNewComerPack = 0;
  int32_t showRankNum = 0;
  int32_t RankDataCount = 0;
  int32_t RefreshRankLoginInterval = 0;
  int32_t PlayerRankAfterX = 0;
  double waitOtherPersonMoveIntervalTime = 0;
  double waitOtherCarIntervalTime = 0;
  int32_t UnlockSignLevel = 0;
  int32_t RaceBasicExp = 0;
  int32_t RaceMutiplyRateShowTime = 0;
  int32_t PlayerRaceAfterX = 0;
  int32_t RaceDataCount = 0;
  int32_t LuckyDrawUnlockLevel = 0;
  int32_t RotateLuckyWithADCount = 0;
  int32_t PassLevelToGetRotating = 0;
  IntLists LevelDuelWinRewards;
  IntLists LevelDuelDeuceRewards;
  int32_t OneRoundLevelDuelTime = 0;
  IntList LevelDuelExps;
  int32_t UnlockGreateValuePack = 0;
  int32_t BarrierMoveSpeed = 0;
  int32_t LevelFuelCount = 0;
  int32_t Fuel_FirstRandomDown = 0;
  int32_t Fuel_FirstRandomUp = 0;
  int32_t Fuel_IntervalRandomDown = 0;
  int32_t Fuel_IntervalRandomUp = 0;
  int32_t PassActiveTime = 0;
  int32_t PassIntervalTime = 0;
  int32_t UnlockParkingGoldCount = 0;
  int32_t HundredRaceGoldCount = 0;
  int32_t HundredRacePassLevelCount = 0;
  // A whole number, unlike CarSpeed, so code shared by the two must allow for both types.
  int32_t WbjCarSpeed = 0;
  int32_t WbjCarSensitive = 0;
  int32_t WbjRotationSpeed = 0;
  int32_t WbjLevelCount = 0;
  // Satisfies the base class with an ordinary tuning value. That works because there is a single
  // record; with several, equal reliveCD values would give equal ids.
  GameFrame::ConfigKey UniqueID() const override { return int64_t{reliveCD}; }
};
