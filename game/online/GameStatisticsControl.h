#pragma once
#include <cstdint>
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/ServiceRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "game/activity/FrameHook.h"
#include "game/events/EventServices.h"
#include "game/items/ItemServices.h"
#include "game/online/GameStatisticsManager.h"

namespace CommonGameModule::GameStatistics {

// The statistics store at run time: starts the record, runs the clock and
// the periodic save each frame, holds the value functions. Also the
// statistics and game-clock services of the events, items and activities.
class GameStatisticsControl : public GameFrame::ControlBase<GameStatisticsControl>,
                              public IStatisticsService,
                              public IGameClockService {
 public:
  GameStatisticsControl() = default;
  ~GameStatisticsControl() override;

  // Starts the store; `callback` runs once, when the record has first loaded.
  void OnInit(std::function<void()> callback = {});
  // Drops the value functions, the frame update, the services and every listener of the common bus.
  void Dispose();

  void ResetEventCount(int32_t id);
  int64_t GetEventCount(int32_t id);
  int64_t GetEventCount(int32_t id, int32_t sub);

  bool isDirty() const { return dirty_; }
  void SetIsDirty(bool dirty) { dirty_ = dirty; }
  const std::function<void()>& initOver() const { return initOver_; }

  GameStatisticsManager* Manager() { return manager_; }
  // Null before OnInit and after Dispose.
  std::map<int32_t, StatisticsValueFunc>* ValueFuncs() { return valueFuncs_ ? &*valueFuncs_ : nullptr; }
  // One frame of the store: the strategy's step, then the periodic save.
  void Update(float deltaSeconds);

  // IStatisticsService
  void AddValue(int32_t statisticId, int64_t change) override;
  void SetEventCount(int32_t statisticId, int32_t sub, int64_t value) override;
  // IGameClockService: GameValue(10000) once the record has loaded.
  std::optional<int64_t> GameClockMs() override;
  void AddEventCount(int32_t id, int64_t delta) override;

 private:
  GameStatisticsManager* manager_ = nullptr;
  std::optional<std::map<int32_t, StatisticsValueFunc>> valueFuncs_;
  std::function<void()> initOver_;
  bool dirty_ = false;
  float saveTimer_ = 9;  // seconds
  FrameHook frame_;
  GameFrame::ServiceRegistration statisticsRegistration_, clockRegistration_;
};

// The statistics as everything else reads and writes them. Every writer marks
// the store dirty and announces the change on the common bus under the id's
// key: [change] or [change, sub], followed by the key.
class GameStatisticsExpansion {
 public:
  static void SetEventCount(int32_t id, int64_t value);
  static void SetEventCount(int32_t id, int32_t sub, int64_t value);
  static void AddEventCount(int32_t id, int64_t delta);
  static void AddEventCount(int32_t id, int32_t sub, int64_t delta);
  static void ResetEventCount(int32_t id);
  static int64_t EventCount(int32_t id);
  static int64_t EventCount(int32_t id, int32_t sub);
  static int64_t GameValue(int32_t id, const GameFrame::MsgArgs& args = {});
  // The first registration of an id stays.
  static void RegisteredValueFunc(int32_t id, StatisticsValueFunc function);
  // The decimal text of the id, made once and kept: the same object each time.
  static const std::string& MessageKey(int32_t id);
};

// An argument as a whole number: integers of any width, an integral floating
// value, or a text that reads as one; none otherwise.
std::optional<int64_t> ArgInteger(const std::any& value);

}  // namespace CommonGameModule::GameStatistics
