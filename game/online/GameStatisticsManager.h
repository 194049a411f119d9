#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerBase.h"
#include "game/online/GameStatisticsData.h"

namespace CommonGameModule::GameStatistics {

using CounterTable = std::map<int32_t, GameStatisticsData>;
// A value function: computes a counter's value from GameValue's arguments.
using StatisticsValueFunc = std::function<int64_t(const GameFrame::MsgArgs&)>;

class GameStatisticsManager;

// What is counted automatically, the clock, loading and saving.
class GameStatisticsStratrgyBase {
 public:
  using RecordHandler = std::function<void(GameStatisticsJsonData&)>;
  virtual ~GameStatisticsStratrgyBase() = default;

  // Keeps `callback` (it receives each loaded record) and loads the record.
  virtual void InitData(GameStatisticsManager& manager, RecordHandler callback);
  void Update() { UpdateDate({}); }
  virtual void UpdateDate(const GameFrame::MsgArgs& args) = 0;
  virtual void LoadFromText(const std::string& text) {}
  virtual void ReleaseStrategy() = 0;
  virtual void OnSave(GameStatisticsJsonData& record, CounterTable& table) {}

  // The value functions the store registers for its own ids.
  virtual int64_t Value10000(const GameFrame::MsgArgs& args) = 0;
  int64_t OwnCount(int32_t id) const;
  int64_t SubCount(int32_t id, const GameFrame::MsgArgs& args, bool logMissing) const;
  int64_t Value10500(const GameFrame::MsgArgs& args);
  int64_t Value10501(const GameFrame::MsgArgs& args);
  int64_t Value10502(const GameFrame::MsgArgs& args);

 protected:
  RecordHandler updateData;
  GameStatisticsManager* manager = nullptr;
};

// The one strategy: counts on the device, the clock on server time.
class GameStatisticsOffNetStrategy : public GameStatisticsStratrgyBase {
 public:
  ~GameStatisticsOffNetStrategy() override;
  void InitData(GameStatisticsManager& manager, RecordHandler callback) override;
  void UpdateDate(const GameFrame::MsgArgs& args) override;
  void LoadFromText(const std::string& text) override;
  void ReleaseStrategy() override;
  void OnSave(GameStatisticsJsonData& record, CounterTable& table) override;
  int64_t Value10000(const GameFrame::MsgArgs& args) override;

  // The clock as it stands: clock base + real time since it was taken.
  int64_t LiveClock() const;
  int64_t ClockBase() const { return clockBase; }

 private:
  void SynchronizeClock();
  void DailyRefresh(int64_t stampMs);
  void RegisterDailyRefresh();
  void Listen();

  GameStatisticsJsonData* record = nullptr;
  int64_t clockBase = 0;     // a millisecond stamp
  int64_t realTimeBase = 0;  // milliseconds of real time since start-up, when the base was taken
  float oneSecond = 0;       // seconds
  float thirtySeconds = 0;   // seconds
  uint64_t refreshToken = 0;
  std::vector<std::pair<std::string, GameFrame::MsgDispatcher::Token>> listeners;
  uint64_t launchToken = 0;
};

// The saved statistics record, a data manager.
class GameStatisticsManager : public GameFrame::DataManagerBase {
 public:
  GameStatisticsManager();
  ~GameStatisticsManager() override;

  std::string DataKey() const override { return "CommonGameModuleGameStatisticsManager"; }
  void OnInit() override;
  void OnSave() override;
  void OnRelease() override;
  void UpdateDataCallBack(const std::string& json) override;

  // An optional save hook; nothing in the game sets it.
  static inline std::function<void(GameStatisticsJsonData&, CounterTable&)> SaveDataDel;

  CounterTable& Table() { return table; }
  GameStatisticsJsonData* Record() { return record ? &*record : nullptr; }
  GameStatisticsStratrgyBase* Strategy() { return strategy.get(); }
  bool IsFirstLoad() const { return firstLoad; }

 private:
  void OnRecord(GameStatisticsJsonData& loaded);
  void RegisterOwnValueFuncs();

  bool firstLoad = true;
  CounterTable table;
  std::optional<GameStatisticsJsonData> record;
  std::unique_ptr<GameStatisticsStratrgyBase> strategy;
  GameFrame::MsgDispatcher::Token registerToken = 0, setToken = 0;
};

// Added by its control when it starts, not by the pool's start-up scan.
MODEL_REGISTER_ADDED(GameStatisticsManager, "CarPark", true)

}  // namespace CommonGameModule::GameStatistics
