#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CommonGameModule::GameStatistics {

// One sub-counter: the count of one item, product or activity under a counter.
struct StatisticsItemData {
  int32_t eventId = 0;  // the sub-id
  int64_t count = 0;
};

// One counter by id; `items` is absent until a sub-counter is first touched.
struct GameStatisticsData {
  GameStatisticsData() = default;
  GameStatisticsData(int32_t id, int64_t value) : StatisticsEvent(id), count(value) {}
  int32_t StatisticsEvent = 0;
  int64_t count = 0;
  std::optional<std::vector<StatisticsItemData>> items;
};

// The saved record; stamps in milliseconds on the framework's stamp scale.
struct GameStatisticsJsonData {
  int64_t firstStartTimeStamp = 0;
  int64_t lastRefreshTimeStamp = 0;  // 0 until the first daily refresh
  std::vector<GameStatisticsData> datas;
};

// The record as JSON: fields in declaration order, no white space, a missing list as [].
std::string WriteStatisticsJson(const GameStatisticsJsonData& record);
// Reads the JSON of WriteStatisticsJson; none (the cause in `error`) when it does not read.
std::optional<GameStatisticsJsonData> ReadStatisticsJson(const std::string& text, std::string* error = nullptr);

}  // namespace CommonGameModule::GameStatistics
