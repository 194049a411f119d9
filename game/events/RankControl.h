#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/data/ModelRegister.h"
#include "game/events/EventRecord.h"

struct AIRankData {
  std::string name;  // language key
  int32_t weeklyPassNum = 0;
  int32_t totalPassNum = 0;
  bool isPlayer = false;
  int32_t headID = 1;
  int64_t reachCurRankTimeStamp = 0;
};
JSON_RECORD(AIRankData)

struct RankData {
  std::vector<AIRankData> entries;
  int32_t PlayerWeeklyRank = -1;  // the last week's place waiting for its reward; -1 none
  int64_t NextRefreshWeeklyTimeStamp = 0;  // milliseconds
  int32_t lastRefreshDay = 0;  // yyyymmdd of the last daily refresh
};
JSON_RECORD(RankData)

class RankDataManager : public EventRecordManager<RankData> {};
MODEL_REGISTER(RankDataManager, "CarPark", true)

// The weekly leaderboard of passed levels against simulated players.
class RankControl : public GameFrame::ControlBase<RankControl>, public GameFrame::IControl {
 public:
  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  void OnDispose() override;
  // Listens to the daily statistics key and rebuilds the simulated players.
  void OnLoginComplete();

  // One more passed level for the player; a top-three place counts statistic 100002.
  void RefreshPlayerRankData();
  int32_t PlayerWeeklyRank() const { return data_ ? data_->PlayerWeeklyRank : -1; }
  int64_t NextRefreshWeeklyTimeStamp() const { return data_ ? data_->NextRefreshWeeklyTimeStamp : 0; }
  // True once for a pending weekly place; the clear is saved with it.
  bool PopWeeklyRewardUI();
  // The board, best first; empty with an error line before it was built.
  const std::vector<AIRankData>& GetAIRankData() const;
  void GM_AddPlayerPassNum(int32_t n);
  // The weekly start and the daily refresh, when due.
  void Refresh();

 private:
  void BuildBoard();
  void Sort();
  int32_t PlayerPlace() const;
  void Save();
  RankDataManager* manager_ = nullptr;
  RankData* data_ = nullptr;
  GameFrame::MessageBus::Token dailyToken_ = 0;
};
