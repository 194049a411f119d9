#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventRecord.h"

struct RaceProgressData {
  int32_t player = 0;  // 1: the player
  std::string aiName;  // language key of a computer racer's name
  int32_t raceExp = 0;
  int32_t continuesWinningCount = 0;
  int64_t reachCurRankTimeStamp = 0;  // item-clock stamp when raceExp was reached
  int32_t configId = 0;               // the RaceConfig row of a computer racer
  int64_t nextTryMs = 0;
};
JSON_RECORD(RaceProgressData)

struct LadderData {
  int32_t level = 0;
  int32_t state = 0;  // 1: chest claimed
};

struct RaceData {
  int32_t raceCycle = 0;  // the race cycle the standings belong to
  bool IsRacing = false;
  bool raceEnded = false;
  bool raceRewardGranted = false;  // the ended race's place reward was paid
  std::vector<RaceProgressData> racers;
  std::vector<RaceProgressData> frozen;
  int32_t Rank = 0;  // 0: none
  int32_t challengeLevel = 0;
  int32_t curChallengeCount = 0;
  int32_t ladderCycle = 0;
  int32_t CurLadderLevel = 0;
  int32_t lastLadderLevel = 0;
  std::set<int32_t> ladderClaimed;
  bool showLadderGoUpAni = false;
  bool ladderFailPending = false;
  int32_t hundredCycle = 0;
  bool HundredRaceIsRacing = false;
  int32_t HundredRaceCurPassLevel = 0;
  int32_t lastPassLevel = 0;
  int32_t HundredRaceRemainAICount = 0;
  int32_t HundredRaceLastRemainAICount = 0;
  int32_t CurArrivePlatformID = 1;
  int32_t LastArrivePlatformID = 1;
  bool HundredRaceIsSuccess = false;
  bool hundredRewardTaken = false;
  bool hundredFailPending = false;
  bool HasGuide = false;
};
JSON_RECORD(RaceData)

class RaceDataManager : public EventRecordManager<RaceData> {};
MODEL_REGISTER(RaceDataManager, "CarPark", true)

class ActivityCycleBase;

// The race (3001001) against simulated racers, the win-streak ladder
// (3001002) and the hundred-player race (3001005).
class RaceControl : public GameFrame::ControlBase<RaceControl>, public GameFrame::IControl {
 public:
  static constexpr int32_t RaceActivityId = 3001001;
  static constexpr int32_t LadderActivityId = 3001002;
  static constexpr int32_t HundredRaceActivityId = 3001005;
  static constexpr int32_t kHundredRaceRivals = 99;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override {}

  // Race.
  bool CheckUnlockedRace();
  bool IsOpenRace();
  bool CheckRaceLevelUnlock();
  bool CheckBeInActivity();
  bool IsRacing() const { return data_ && data_->IsRacing; }
  // The player joins the running race (saved); nothing once it has ended.
  void SetIsRacing(bool racing);
  int32_t Rank() const { return data_ ? data_->Rank : 0; }
  std::string GetRaceCountDown();
  int32_t raceUnlokLevel();
  bool ShowRaceMutiplyUp();
  int32_t GetCurMutiplyRateIndex() const;
  int32_t GetCurMutiplyRateByIndex(int32_t i) const;
  int32_t GetCurMutiplyRate() const { return GetCurMutiplyRateByIndex(GetCurMutiplyRateIndex()); }
  // The race points a win gives now (-1: the current streak's).
  int32_t GetExp(int32_t streak) const;
  std::vector<RaceProgressData> GetRaceProgressDatas() const;
  const std::vector<RaceProgressData>& GetRaceProgressDatasAfterSort() const;
  // 1 <= Rank <= the number of reward rows.
  bool GetRaceIsSuccess() const;
  // True once per ended race: the settlement pays the place's reward on that
  // answer only (marked and saved at once).
  bool MarkRaceRewardGranted();
  void SettleRace();
  void EndRace();
  void ResetContinuesWinningCount();
  void AddCurChallengeCount();
  void ResetChallengeCount();
  bool CheckPopRaceConfirmUI() const { return false; }

  // Ladder.
  bool CheckUnlockedLadder();
  bool CheckBeInLadderActivity();
  std::string GetLadderCountDown();
  int32_t LadderUnlokLevel();
  int32_t CurLadderLevel() const { return data_ ? data_->CurLadderLevel : 0; }
  int32_t CurArrivePlatformID() const { return data_ ? data_->CurArrivePlatformID : 1; }
  int32_t MaxLadderLevel() const;
  // The step reached before the last fall (the fall animation starts there) and its reset.
  int32_t LastLadderLevel() const { return data_ ? data_->lastLadderLevel : 0; }
  void ResetLastLadderLevel();
  // A step was climbed since the ladder window last showed it; Take clears it (saved).
  bool showLadderGoUpAni() const { return data_ && data_->showLadderGoUpAni; }
  bool TakeLadderGoUpAni();
  int32_t LadderCycleCount();
  std::vector<LadderData> GetLadderDatas() const;
  const LadderConfig* GetLadderConfig(int32_t level) const;
  bool CheckHasLadderRewards() const;
  // Grants the current step's chest once; false when there is none to claim.
  bool GetLadderReward();
  void ResetLadderLevel();
  bool CheckPopLadderFailUI();
  bool CheckPopLadderConfirmUI() const { return false; }

  // Hundred-player race.
  bool HundredRaceIsUnlock();
  bool HundredRaceIsOpen();
  bool CheckHundredRaceLevelUnlock();
  bool CheckBeInHundredRaceActivity();
  bool HundredRaceIsRacing() const { return data_ && data_->HundredRaceIsRacing; }
  std::string GetHundredRaceCountDown();
  int32_t HundredRaceUnlockLevel();
  const HundredRaceConfig* GetHundredRaceConfig(int32_t platformId) const;
  void SetToHunderedRace();
  void ResetPassLevel();
  bool CheckPopHundredRaceFailUI();
  bool HasGetHundredRaceReward() const { return data_ && data_->hundredRewardTaken; }
  // Grants the gold of a won race once; false otherwise.
  bool GetHundredRaceReward(int64_t gold);
  void GuideFinished();
  bool HasGuide() const { return data_ && data_->HasGuide; }
  // Forgets the pass level before the last won level once the fall showed it.
  void ResetLastPassLevel();
  // Set when a hundred-race level was won; the screens clear it.
  bool HundredRacePassLevelIsSuc = false;

  void GM_AddRace(int32_t n);
  void GM_EndRace();
  void GM_SetHundredRacePlatform(int32_t n);

  const RaceData* Data() const { return data_; }

 private:
  ActivityCycleBase* Cycle(int32_t id) const;
  void Save();
  void Tick(int64_t now);
  void StartRace(int32_t cycle);
  void HundredRaceWin();
  RaceProgressData* Player();
  RaceDataManager* manager_ = nullptr;
  RaceData* data_ = nullptr;
  int64_t nextTickMs_ = 0;
};
