/*
 * Turns the statistics record into JSON text and back again. The writer walks counters and their
 * sub-counters into ordered arrays. The reader walks the same names in a parsed tree, and failures
 * raised as standard exceptions end in one handler that returns none.
 */
#include "game/online/GameStatisticsData.h"

#include <exception>
#include <stdexcept>

#include "framework/storage/RecordField.h"

namespace CommonGameModule::GameStatistics {

std::string WriteStatisticsJson(const GameStatisticsJsonData& record) {
  // Ordered, so the text keeps the record's field order.
  nlohmann::ordered_json datas = nlohmann::ordered_json::array();
  for (const GameStatisticsData& d : record.datas) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // An absent list and an empty one both become [], so the text does not tell them apart.
    if (d.items)
      for (const StatisticsItemData& i : *d.items) items.push_back({{"eventId", i.eventId}, {"count", i.count}});
    datas.push_back({{"StatisticsEvent", d.StatisticsEvent}, {"count", d.count}, {"items", std::move(items)}});
  }
  nlohmann::ordered_json j;
  j["firstStartTimeStamp"] = record.firstStartTimeStamp;
  j["lastRefreshTimeStamp"] = record.lastRefreshTimeStamp;
  j["datas"] = std::move(datas);
  return j.dump();
}

std::optional<GameStatisticsJsonData> ReadStatisticsJson(const std::string& text, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("no JSON object");
    // Filled locally and returned only when complete, so a bad entry half way gives none, not a
    // partial record.
    GameStatisticsJsonData r;
    GameFrame::ReadRecordField(j, "firstStartTimeStamp", r.firstStartTimeStamp);
    GameFrame::ReadRecordField(j, "lastRefreshTimeStamp", r.lastRefreshTimeStamp);
    // A missing or null list leaves the record without counters; any other value that is not an
    // array makes get_ref throw.
    if (auto ds = j.find("datas"); ds != j.end() && !ds->is_null()) {
      for (const nlohmann::json& d : ds->get_ref<const nlohmann::json::array_t&>()) {
        GameFrame::RequireRecordObject(d, "datas");
        int32_t event = 0;
        int64_t count = 0;
        GameFrame::ReadRecordField(d, "StatisticsEvent", event);
        GameFrame::ReadRecordField(d, "count", count);
        GameStatisticsData data(event, count);
        if (auto is = d.find("items"); is != d.end() && !is->is_null()) {
          // The list exists from here even if the array is empty;
          // GameStatisticsOffNetStrategy::OnSave drops such empty lists again.
          data.items.emplace();
          for (const nlohmann::json& i : is->get_ref<const nlohmann::json::array_t&>()) {
            GameFrame::RequireRecordObject(i, "items");
            int32_t id = 0;
            int64_t n = 0;
            GameFrame::ReadRecordField(i, "eventId", id);
            GameFrame::ReadRecordField(i, "count", n);
            data.items->push_back({id, n});
          }
        }
        r.datas.push_back(std::move(data));
      }
    }
    return r;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace CommonGameModule::GameStatistics
