#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/storage/JsonRecord.h"

enum class GreateVauleGiftState : int32_t { Locked = 0, Unlocked = 1, CanGet = 2, AlreadyGet = 3 };

// One product of the great-value gift chain.
struct GreateValueGiftData {
  int32_t giftId = 0;
  int32_t state = 0;  // GreateVauleGiftState
  bool operator==(const GreateValueGiftData&) const = default;
};
JSON_RECORD_ORDERED(GreateValueGiftData)

// The timed offers' saved record. Stamps are milliseconds on the game's stamp
// base; a day stamp is the stamp of a day's midnight.
struct TimerData {
  int64_t preLuckBagClaimDT = 0;
  int64_t preLoginPopADGiftDT = 0;
  int64_t noADEndTime = 0;
  bool foreverNoAD = false;
  bool hasBuyNewComerPack = false;
  int64_t preLoginPopNewComerPackDT = 0;
  int64_t SDSPrePopDate = 0;
  int64_t SDSPreDate = 0;
  int32_t SDSProgess = 0;
  // Absent in a record saved without the list; created after login.
  std::optional<std::vector<int32_t>> SDSClaimed = std::vector<int32_t>{};
  int32_t curSignInCount = 0;
  int32_t weeklyTaskResetCount = 0;
  int64_t prePassResetStartTime = 0;
  int32_t IsUnlockPass = 0;
  int32_t isUnlockGreatValueGift = 0;
  int64_t gvGiftEndTimeStamp = 0;
  int64_t gvGiftPopTimeStamp = 0;
  int32_t gvGiftState = 1;
  std::vector<GreateValueGiftData> greateValueGiftDatas;
  int32_t todayPopRemoveADGiftCount = 0;
  int32_t curSaveLevel = 1;
  int32_t curSaveGoldCount = 0;
  bool hasPopPiggyBankUI = false;
  int64_t piggyBankResetTime = 0;
  int64_t piggyBankRefreshTime = 0;
  bool prePiggyBankOpen = false;
  bool piggyBankHasUnlock = false;
};
JSON_RECORD_ORDERED(TimerData)

// Owner of the timed offers' record. Writing a piggy-bank field does not save
// (the piggy-bank operations save once after their changes); every other
// write saves.
class TimerDataManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override;
  void OnRelease() override {}
  // Empty text: the default record. A text that does not read is kept aside
  // as the file's ".bad" copy and the record starts from defaults.
  void UpdateDataCallBack(const std::string& json) override;

  TimerData timerData;

#define TIMER_SAVED_FIELD(Type, Name, field) \
  Type Name() const { return timerData.field; } \
  void Name(Type v) {                          \
    timerData.field = v;                       \
    OnSave();                                  \
  }
#define TIMER_UNSAVED_FIELD(Type, Name, field) \
  Type Name() const { return timerData.field; } \
  void Name(Type v) { timerData.field = v; }

  TIMER_SAVED_FIELD(int64_t, PreLuckBagClaimDT, preLuckBagClaimDT)
  TIMER_SAVED_FIELD(int64_t, PreLoginPopADGiftDT, preLoginPopADGiftDT)
  TIMER_SAVED_FIELD(int64_t, NoADEndTime, noADEndTime)
  TIMER_SAVED_FIELD(bool, ForeverNoAD, foreverNoAD)
  TIMER_SAVED_FIELD(bool, HasBuyNewComerPack, hasBuyNewComerPack)
  TIMER_SAVED_FIELD(int64_t, PreLoginPopNewComerPackDT, preLoginPopNewComerPackDT)
  TIMER_SAVED_FIELD(int64_t, SDSPrePopDate, SDSPrePopDate)
  TIMER_SAVED_FIELD(int64_t, SDSPreDate, SDSPreDate)
  TIMER_SAVED_FIELD(int32_t, SDSProgess, SDSProgess)
  TIMER_SAVED_FIELD(int32_t, CurSignInCount, curSignInCount)
  TIMER_SAVED_FIELD(int32_t, WeeklyTaskResetCount, weeklyTaskResetCount)
  TIMER_SAVED_FIELD(int64_t, PrePassResetStartTime, prePassResetStartTime)
  TIMER_SAVED_FIELD(int32_t, IsUnlockPass, IsUnlockPass)
  TIMER_SAVED_FIELD(int32_t, IsUnlockGreatValueGift, isUnlockGreatValueGift)
  TIMER_SAVED_FIELD(int64_t, GvGiftEndTimeStamp, gvGiftEndTimeStamp)
  TIMER_SAVED_FIELD(int64_t, GvGiftPopTimeStamp, gvGiftPopTimeStamp)
  TIMER_SAVED_FIELD(int32_t, GvGiftState, gvGiftState)
  TIMER_SAVED_FIELD(int32_t, TodayPopRemoveADGiftCount, todayPopRemoveADGiftCount)
  TIMER_UNSAVED_FIELD(int32_t, CurSaveLevel, curSaveLevel)
  TIMER_UNSAVED_FIELD(int32_t, CurSaveGoldCount, curSaveGoldCount)
  TIMER_UNSAVED_FIELD(bool, NeedPopPiggyBankUI, hasPopPiggyBankUI)
  TIMER_UNSAVED_FIELD(int64_t, PiggyBankRefreshTime, piggyBankRefreshTime)
  TIMER_UNSAVED_FIELD(int64_t, PiggyBankResetTime, piggyBankResetTime)
  TIMER_UNSAVED_FIELD(bool, PrePiggyBankOpen, prePiggyBankOpen)
  TIMER_UNSAVED_FIELD(bool, PiggyBankHasUnlock, piggyBankHasUnlock)
#undef TIMER_SAVED_FIELD
#undef TIMER_UNSAVED_FIELD

  // Empty while absent.
  const std::vector<int32_t>& SDSClaimed() const {
    static const std::vector<int32_t> none;
    return timerData.SDSClaimed ? *timerData.SDSClaimed : none;
  }
  void SDSClaimed(std::vector<int32_t> v) {
    timerData.SDSClaimed = std::move(v);
    OnSave();
  }
  bool HasSDSClaimed() const { return timerData.SDSClaimed.has_value(); }
  const std::vector<GreateValueGiftData>& GreateValueGiftDatas() const { return timerData.greateValueGiftDatas; }
  void GreateValueGiftDatas(std::vector<GreateValueGiftData> v) {
    timerData.greateValueGiftDatas = std::move(v);
    OnSave();
  }
};
MODEL_REGISTER(TimerDataManager, "CarPark", true)
