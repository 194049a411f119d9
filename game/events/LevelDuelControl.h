#pragma once
#include <cstdint>
#include <string>

#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventRecord.h"

struct AIDuelData {
  int32_t id = 0;  // the LevelDuelConfig row
  std::string name;  // language key
  int32_t DuelExp = 0;
};
JSON_RECORD(AIDuelData)

enum class DuelResult { Fail = 0, Success = 1, Deuce = 2 };

struct LevelDuelData {
  int32_t duelCycle = 0;
  int32_t CurRoundDuelState = 0;  // 0 none, 1 running, 2 ended and not yet shown
  bool IsFirstDuel = true;
  AIDuelData ai;
  int32_t PlayerDuelExp = 0;
  int32_t RewardClaimedCount = 0;
  int32_t CurActDuelCount = 0;
  int64_t roundEndMs = 0;
  int64_t aiNextTryMs = 0;
  bool roundSettled = false;  // the round's result was taken (and a win counted)
  int32_t settledResult = 0;
  int32_t curChallengeCount = 0;
  bool settleRewardGranted = false;  // the settled round's reward was paid
};
JSON_RECORD(LevelDuelData)

class LevelDuelDataManager : public EventRecordManager<LevelDuelData> {};
MODEL_REGISTER(LevelDuelDataManager, "CarPark", true)

class ActivityCycleBase;

// The level duel (cycle 3001003): rounds against one simulated opponent.
class LevelDuelControl : public GameFrame::ControlBase<LevelDuelControl>, public GameFrame::IControl {
 public:
  static constexpr int32_t DuelActivityId = 3001003;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override {}

  bool CheckLevelDuelIsUnlocked();
  bool IsOpenLevelDuel();
  bool IsInDuelAct();
  int32_t LevelDuelUnlokLevel();
  std::string GetCurRoundDuelCountDown();
  void BeginCurRoundDuel();
  // The round's result; the first call after the round settles it (a win or
  // a draw counts one claimed reward), later calls give the same result.
  DuelResult GetCurRoundDuelResult();
  bool IsDueling() const { return data_ && data_->CurRoundDuelState == 1; }
  bool CheckPopDuelSettleUI();
  // True once for a settled round won or drawn: its reward is to be paid now
  // (marked and saved), however often the settlement is shown.
  bool TakeSettleReward();
  bool CheckPopDuelConfirmUI() const { return false; }
  void SettleEuelExp();
  int32_t GetExp(int32_t wins) const;
  void AddCurChallengeCount();
  void ResetChallengeCount();
  void GM_AddExp(int32_t n);
  // A level was started while the round was about to end.
  bool IsChallengeingInDuelEnd = false;

  const LevelDuelData* Data() const { return data_; }

 private:
  ActivityCycleBase* Cycle() const;
  void EndRound();
  void Save();
  LevelDuelDataManager* manager_ = nullptr;
  LevelDuelData* data_ = nullptr;
  int64_t nextTickMs_ = 0;
};
