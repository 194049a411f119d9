/*
 * Moves the timed offers' record between memory and saved text. The ordered field lists name what
 * is written and read; a save writes the whole record, and a load replaces it whole.
 */
#include "game/shell/offers/TimerData.h"

#include <exception>

#include "framework/storage/RecordField.h"

// An older save may hold no gift list as null.
JSON_RECORD_NULL_AS_MISSING(TimerData, greateValueGiftDatas)

JSON_RECORD_ORDERED_FIELDS(GreateValueGiftData, giftId, state)
JSON_RECORD_ORDERED_FIELDS(TimerData, preLuckBagClaimDT, preLoginPopADGiftDT, noADEndTime, foreverNoAD,
                           hasBuyNewComerPack, preLoginPopNewComerPackDT, SDSPrePopDate, SDSPreDate, SDSProgess,
                           SDSClaimed, curSignInCount, weeklyTaskResetCount, prePassResetStartTime, IsUnlockPass,
                           isUnlockGreatValueGift, gvGiftEndTimeStamp, gvGiftPopTimeStamp, gvGiftState,
                           greateValueGiftDatas, todayPopRemoveADGiftCount, curSaveLevel, curSaveGoldCount,
                           hasPopPiggyBankUI, piggyBankResetTime, piggyBankRefreshTime, prePiggyBankOpen,
                           piggyBankHasUnlock)

void TimerDataManager::OnSave() { SaveLocalData(ToRecordText(timerData)); }

void TimerDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  // Resetting before the empty check keeps values of an earlier load out of the new record.
  timerData = TimerData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, timerData);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    // A read that throws partway may already have filled some fields, so defaults replace the
    // half-read mix.
    timerData = TimerData{};
  }
}
