#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventRecord.h"
#include "game/items/ItemServices.h"

struct ActiveRewardLevelData {
  int32_t level = 0;
  int32_t collectCarCount = 0;
  int32_t State = 0;  // 0 collecting, 1 reached, 2 claimed
};
JSON_RECORD(ActiveRewardLevelData)

struct ActiveRewardData {
  int32_t cycle = 0;
  bool unlockedSeen = false;
  int32_t CurCollectLevel = 1;
  int32_t CollectCarSize = 1;
  std::vector<ActiveRewardLevelData> levels;
  int64_t buffEndMs = 0;
};
JSON_RECORD(ActiveRewardData)

class ActiveRewardDataManager : public EventRecordManager<ActiveRewardData> {};
MODEL_REGISTER(ActiveRewardDataManager, "CarPark", true)

class ActivityCycleBase;

// The collect-cars event (cycle 3001006): cars of one size that leave the
// board in won levels fill collect levels with rewards.
class ActiveRewardControl : public GameFrame::ControlBase<ActiveRewardControl>,
                            public GameFrame::IControl,
                            public IDoubleCollectService {
 public:
  static constexpr int32_t ActiveRewardActivityId = 3001006;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override { buffRegistration_.Reset(); }

  bool CheckUnlocked() const { return data_ && data_->unlockedSeen; }
  void SetActiveRewardUnlock();
  bool IsOpenActivityReward();
  bool CheckActiveRewardLevelUnlock();
  bool CheckBeInActivity();
  bool CheckActivityRewardIsStart();
  int32_t GetActiveRewardUnlockLevel();
  std::string GetActiveRewardCountDown();
  // True (and the buff switched off) when no buff runs or it ends within a second.
  bool CheckCloseDoubleCollectBuff();
  std::string GetDoubleBuffCountDown() const;
  int32_t CollectCarSize() const { return data_ ? data_->CollectCarSize : 1; }
  int32_t CurCollectLevel() const { return data_ ? data_->CurCollectLevel : 1; }
  int32_t MaxCollectLevel() const;
  // The row of `level` (-1 the current), clamped to the table; none with an error line for an empty table.
  const ActiveRewardConfig* GetActiveRewardConfig(int32_t level) const;
  int32_t GetMaxCollectCarCount(int32_t level) const;
  // -1 when there are no level data.
  int32_t GetCurrentLvCollectCarCount(int32_t level) const;
  // Collected / needed of the current level, clamped to 0..1 ("c/n" in
  // `text`); a level that needs no cars reads as complete.
  float GetCurrentLevelCollectProgress(std::string& text) const;
  float GetCurrentLevelProgress(std::string& text) const;
  std::vector<ActiveRewardLevelData> GetActiveRewardLevelDatasAfterSort() const;
  void SetActiveRewardState(int32_t level, int32_t state);
  // Grants a reached, unclaimed level's rewards, marks and saves; false otherwise.
  bool ClaimActiveReward(int32_t level);

  void OnCarMoveOut(int32_t carSize, int32_t count);
  void ResetCollectCarCount() { curLevelCollectCarCount_ = 0; }
  void SettleActiveReward();
  void ResetFlyCarEffect() { canFlyCarEffect = false; }
  void GM_CollectCar(int32_t n);
  void StartDoubleCollect(int64_t count) override;

  bool canFlyCarEffect = false;
  float FlyEffectTime = 1.0f;  // seconds
  int32_t lastCollectCarCount = 0;
  int32_t lastCollectLevel = 0;

  const ActiveRewardData* Data() const { return data_; }

 private:
  ActivityCycleBase* Cycle() const;
  ActiveRewardLevelData* Level(int32_t level);
  void StartCycle(int32_t cycle);
  void Save();
  ActiveRewardDataManager* manager_ = nullptr;
  ActiveRewardData* data_ = nullptr;
  int32_t curLevelCollectCarCount_ = 0;  // collected in the level being played
  int32_t rewardLevel_ = 0;              // the level whose reward is being granted; 0 none
  int64_t nextTickMs_ = 0;
  GameFrame::ServiceRegistration buffRegistration_;
};
