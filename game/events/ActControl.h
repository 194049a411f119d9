#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "framework/runtime/WallClock.h"
#include "game/events/ActivityCycleBase.h"
#include "game/events/EventRecord.h"

struct ActData {
  std::map<int32_t, CycleRecord> cycles;
  std::map<int32_t, int32_t> passLevelCounts;            // by activity
  std::map<int32_t, std::set<int32_t>> claimedPassRows;  // by activity: VPassLevel row ids
  std::map<int32_t, std::map<int32_t, int32_t>> challengeCounts;  // activity -> challenge id -> tries
  std::map<int32_t, std::set<int32_t>> finishedChallenges;
  std::set<int32_t> warmShown;
  int32_t currentActId = 0;
  int32_t currentLevelId = 0;
};
JSON_RECORD(ActData)

class ActDataManager : public EventRecordManager<ActData> {};
MODEL_REGISTER(ActDataManager, "CarPark", true)

// The rotating activities (race, ladder, duel, great-value gift, hundred
// race, collect cars) and the pass-level gifts and challenges of the
// activity levels.
class ActControl : public GameFrame::ControlBase<ActControl>, public GameFrame::IControl {
 public:
  static constexpr int32_t ChristmasActivityId = 2001001;
  static constexpr int32_t ValentineActivityId = 2001002;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override;
  // Builds the activities from the cycle table and the saved data; listens to the daily statistics key.
  void OnLoginComplete();

  // The activity; none with an error line.
  ActivityCycleBase* GetActivity(int32_t id);
  // The same without the error line, for callers that treat absence as "off".
  ActivityCycleBase* FindActivity(int32_t id);
  bool CheckPopActivityUI(int32_t id);
  bool CheckPopWarmUI(int32_t id);
  void AddPassLevelsCount();

  const BLLActivityConfig* GetActConfig(int32_t actId) const;
  float GetPassLevelsProgress(int32_t actId) const;
  int32_t GetCurrentPassLevelCount(int32_t actId) const;
  // 0 not reached, 1 ready, 2 claimed; `row` is the pass-level row id.
  int32_t GetPassLevelState(int32_t actId, int32_t row) const;
  // Grants a ready gift once; false for one not reached or claimed.
  bool GetPassLevelReward(int32_t actId, int32_t row);
  // The claim window's box for a pass-level reward row.
  static int32_t PassLevelShowType(int32_t row);
  bool GetChallengeIsFinished(int32_t actId, int32_t id) const;
  int32_t GetChallengeCount(int32_t actId, int32_t levelId) const;
  void AddChallengeCount(int32_t actId, int32_t id);
  void SetCurrentActivityLevelID(int32_t actId, int32_t levelId);
  // The activity and challenge level set last (0, 0 before any).
  std::pair<int32_t, int32_t> CurrentActivityLevelID() const;
  void SetVChallengeFinished(int32_t actId, int32_t id);

  // Text of the exact form yyyyMMddHHmmss.
  static bool TryParseStringToDate(const std::string& text, GameFrame::DateTime& date);

  void Save();
  ActData* Data() { return manager_ ? &manager_->data : nullptr; }

 private:
  void UpdateCycles();
  void ShareGroupStart(ActivityCycleBase& act);
  ActDataManager* manager_ = nullptr;
  std::vector<std::unique_ptr<ActivityCycleBase>> activities_;
  GameFrame::MessageBus::Token dailyToken_ = 0;
  int64_t nextTickMs_ = 0;
};
