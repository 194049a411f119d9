#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventRecord.h"

struct DailyChallengeData {
  int32_t month = 0;  // yyyymm the days below belong to
  std::set<int32_t> passedDays;
  std::set<int32_t> claimedLevels;  // progress rewards 1-4
  std::map<int32_t, int32_t> tries;  // by day
  int32_t lastPlayDay = 0;  // yyyymmdd of the last play of that day's challenge
  int32_t curDay = 0;
  bool guideDone = false;
  bool unlocked = false;
};
JSON_RECORD(DailyChallengeData)

class DailyChallengeDataManager : public EventRecordManager<DailyChallengeData> {};
MODEL_REGISTER(DailyChallengeDataManager, "CarPark", true)

// The daily challenge: one side-mode level per day of the month, progress rewards by days passed.
class DailyChallengeControl : public GameFrame::ControlBase<DailyChallengeControl>, public GameFrame::IControl {
 public:
  static constexpr int32_t WbjChallengeModel = 4;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  void OnDispose() override {}

  bool isOpenDailyChallenge() const;
  int32_t dailyChallengeUnlockLevel() const;
  bool DailyChallengeHasUnlock() const { return data_ && data_->unlocked; }
  void UnlockDailyChallenge();
  bool CheckDailyChallengeIsOpen() const { return DailyChallengeHasUnlock() && isOpenDailyChallenge(); }
  int32_t GetTodayDay() const;
  int32_t GetTodayMonth() const;
  // The first moment of next month, milliseconds.
  int64_t GetOverTimeStamp() const;
  std::string GetDailyChallengeCountDown() const;
  bool CheckPassDailyChallenge(int32_t day);
  bool CheckAllCanEnterDayPassed();
  int32_t DailyChallengeProgress();
  bool CheckHasClaimedReward(int32_t level);
  void CheckAndClaimProReward();
  // Grants a reached, unclaimed progress reward; false otherwise.
  bool ClaimProReward(int32_t level);
  bool CheckTodayHasChallenged();
  int32_t GetCurDailyChallengeID() const { return data_ ? data_->curDay : 0; }
  int32_t GetChallengeCount(int32_t day);
  // The side-mode level of the chosen day.
  int32_t GetChallengeLoopLevelID() const;
  bool CheckCanChallengeGuide() const { return data_ && !data_->guideDone; }
  void FinishedGuide();
  void StartDailyChallenge(int32_t day);
  void PassDailyChallenge();

  // The last claimed progress level waiting to be shown; 0 none. The window clears it.
  int32_t ShowReawrdLevel = 0;

 private:
  // A new month starts from no days passed.
  void CheckMonth();
  void Save();
  DailyChallengeDataManager* manager_ = nullptr;
  DailyChallengeData* data_ = nullptr;
};
