/*
 * Ties the row structs of ConfigRows.h to the table reader by naming, for each type, the members
 * to fill. ConfigMgr.cpp includes these lists and then reads the types through ReadTable, for
 * keyed tables, and ReadRecord, for the two single records at the end. Each list covers the fields
 * its struct declares itself, so the two headers have to change together. Nothing here sets a
 * default or a key: initial values and UniqueID stay with the struct.
 */
#pragma once
// How table cells become the fields of the game's rows; included only by the
// files that read the tables.
#include "framework/data/ConfigFields.h"
#include "game/shell/config/ConfigRows.h"

// The names are the struct's own members, so a rename there has to be repeated here with the same
// spelling, as with fristWinningRate or reaminPersons. A list shows no types, and one name can
// stand for different ones: pos is a number list in LevelGenerateRuleConfig but text in
// LevelGenerateRuleBConfig, and rewards is a flat list in ActiveRewardConfig but a list of lists
// in RaceRewardConfig. Look at the struct before moving a name from one list to another. A new
// column takes two steps: a member with an initial value in the struct, then its name in the list.
CONFIG_FIELDS(LevelGenerateRuleConfig, id, level_id, model_id, pos, dir, inverse, scene_excel_width, scene_excel_height)
CONFIG_FIELDS(LevelGenerateRuleBConfig, id, level_id, model_id, pos, dir, colorID, isShowColor, inverse, rot, layer,
              freezeUnlockCount)
CONFIG_FIELDS(SceneModelConfig, model_id, model_tp, model_desc, model_name, car_size, seatCount)
CONFIG_FIELDS(ColorConfig, colorID)
CONFIG_FIELDS(ParkingCarConfig, id, unlockType, unlock_condition)
CONFIG_FIELDS(BLLActivityConfig, id, childTask, isActive, challengeIDs)
CONFIG_FIELDS(BLLTaskConfig, id, className, taskType)
CONFIG_FIELDS(VChallengeLevelConfig, id, loadLevelId, titlelang, rewardSkinID, skinDisplayName, skinDisplayAtlas)
CONFIG_FIELDS(VPassLevelConfig, id, passLevelCount, rewards)
CONFIG_FIELDS(ActivityCycleConfig, activityId, UnlockLevel, activeHours, coolingHours, cycleGroupID, className,
              activieyNameKey)
CONFIG_FIELDS(HomePersonConfig, id, type, startPos, endPos)
CONFIG_FIELDS(LevelDuelConfig, id, passSpeed, WinningRate)
CONFIG_FIELDS(RaceConfig, id, rankRange, passSpeedRange, fristWinningRate)
CONFIG_FIELDS(RaceWinningRateConfig, id, multiplyRate)
CONFIG_FIELDS(RaceRewardConfig, id, rewards)
CONFIG_FIELDS(LevelConfig, id, reward, doubleQueue, levelDiff, carCount, carColors, carSizes, ConveyorBeltCarCount,
              ConveyorBelt_carColors, ConveyorBelt_carSizes)
CONFIG_FIELDS(ProcesChannelConfig, ChannelID, noAB, channelA, channelB, channelC, channelD)
CONFIG_FIELDS(SceneConstructionConfig, ID, NameKey, AssetKey, Components, Cost, Rewards, IconRes)
CONFIG_FIELDS(LadderConfig, level, chestIcon, rewards)
CONFIG_FIELDS(HeadConfig, id, ResName, ResAltas)
CONFIG_FIELDS(LuckyRewardConfig, ID, Rewards, Weight)
CONFIG_FIELDS(LevelCameraConfig, levelID, camera_pos, camera_field_view)
CONFIG_FIELDS(WbjLevelGenerateRuleConfig, id, level_id, model_id, pos, dir, inverse, wall_length, npc_pos_list,
              scene_excel_width, scene_excel_height)
CONFIG_FIELDS(WbjSceneModelConfig, model_id, model_tp, model_desc, model_name, car_size)
CONFIG_FIELDS(SceneModelRandomConfig, id, model_id, model_random_name)
CONFIG_FIELDS(RankConfig, id, rankRange, RefreshInterval, initialScoreRange, refreshScoreRange, changeRate)
CONFIG_FIELDS(RankRewardConfig, rank, rewards)
CONFIG_FIELDS(CollectionConfig, id, icon, Altas, collectionLang)
CONFIG_FIELDS(DailyChallengeRewardConfig, level, progress, rewardParams)
CONFIG_FIELDS(ActiveRewardConfig, level, collectCarCount, rewards, doubleCollectCarLimitTime)
CONFIG_FIELDS(ProcessConfig, ProcessID)
CONFIG_FIELDS(PiggyBankConfig, id, eveAddGold, canBuyPoint, maxSavePoint, productID)
CONFIG_FIELDS(HundredRaceConfig, id, remainHeadCount, dropOutHeadCount, reaminPersons, dropOutPos)
CONFIG_FIELDS(SkinMallConfig, skin_id, itemID, skin_icon, skin_iconAtlas, skin_tp, skin_unlock_tp, skinResName,
              skin_unlock_condition)
CONFIG_FIELDS(SevenDaySignConfig, day, rewardParams)
CONFIG_FIELDS(SceneConstructionArgsConfig, ComponentRoot, RootAssetKey, CostPerSec, UnlockLevel, BuildCurrency)
CONFIG_FIELDS(SettingConfig, reliveCD, EvaluateLevel, CarSpeed, CarRotationSpeed, waitCarPersonCount, personMoveSpeed,
              personMoveToCarSpeed, AutoGuideLessLevel, GoldMultiply, PopBannerLevel, TipUIAnimaInTime,
              TipUIAnimaStayTime, Looplevel, ConveyorBeltMoveSpeed, ConveyorBeltGenerateSpeed, UnlockNewsOnLevel,
              CollectionUnlocklevel, LuckyBagCoinNum, LuckyBagOnlineTime, DayNoADGiveCoin, ForeverNoADGiveCoin,
              WeeklyTaskADLiveness, UnlockNewComerPack, showRankNum, RankDataCount, RefreshRankLoginInterval,
              PlayerRankAfterX, waitOtherPersonMoveIntervalTime, waitOtherCarIntervalTime, UnlockSignLevel,
              RaceBasicExp, RaceMutiplyRateShowTime, PlayerRaceAfterX, RaceDataCount, LuckyDrawUnlockLevel,
              RotateLuckyWithADCount, PassLevelToGetRotating, LevelDuelWinRewards, LevelDuelDeuceRewards,
              OneRoundLevelDuelTime, LevelDuelExps, UnlockGreateValuePack, BarrierMoveSpeed, LevelFuelCount,
              Fuel_FirstRandomDown, Fuel_FirstRandomUp, Fuel_IntervalRandomDown, Fuel_IntervalRandomUp, PassActiveTime,
              PassIntervalTime, UnlockParkingGoldCount, HundredRaceGoldCount, HundredRacePassLevelCount, WbjCarSpeed,
              WbjCarSensitive, WbjRotationSpeed, WbjLevelCount)
