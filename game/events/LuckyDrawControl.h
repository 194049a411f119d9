#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventRecord.h"

struct LuckyDrawData {
  int32_t day = 0;  // yyyymmdd the daily spins belong to
  int32_t freeTimes = 0;
  int32_t AdRotateTimersToday = 0;
  int32_t passLevelTimes = 0;  // spins earned by levels, kept across days
  int32_t PassLevelCount = 0;
  bool unlocked = false;
};
JSON_RECORD(LuckyDrawData)

class LuckyDrawDataManager : public EventRecordManager<LuckyDrawData> {};
MODEL_REGISTER(LuckyDrawDataManager, "CarPark", true)

// The lucky wheel: one free spin a day, video spins, and spins earned by levels.
class LuckyDrawControl : public GameFrame::ControlBase<LuckyDrawControl>, public GameFrame::IControl {
 public:
  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  void OnDispose() override;
  // Listens to the daily statistics key; unlocks when the player's level allows.
  void OnLoginComplete();

  bool IsUnlocked() const { return data_ && data_->unlocked; }
  // Switched on by the content: a wheel with rows.
  bool isOpen() const { return !EventConfigs::Instance().dicLuckyReward.empty(); }
  int32_t unlockLevel() const { return EventConfigs::Instance().settings.LuckyDrawUnlockLevel; }
  // Time left to 23:59:59 of the day.
  std::string GetActivityCountDown();
  int32_t FreeAndPassLevelRotateTimes();
  int32_t AdRotateTimersToday();
  int32_t PassLevelCount() const { return data_ ? data_->PassLevelCount : 0; }
  const std::vector<LuckyRewardConfig>& configs() const { return EventConfigs::Instance().dicLuckyReward.Rows(); }
  // One row by weight; none for an empty wheel.
  const LuckyRewardConfig* RandomWithWeight() const;
  void ReduceAdRotateTimes();
  void ReduceFreeTimes();
  void AddPassLevelCount();
  void ShowTip();
  // A new day gives the day's spins again.
  void CheckNewDay();

 private:
  void Save();
  LuckyDrawDataManager* manager_ = nullptr;
  LuckyDrawData* data_ = nullptr;
  GameFrame::MessageBus::Token dailyToken_ = 0;
};
