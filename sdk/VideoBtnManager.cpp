/*
 * Parses the rewarded-video button rows from a JSON text on the first lookup and serves them by id
 * from a map.
 */
#include "sdk/VideoBtnManager.h"

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"

void VideoBtnManager::Load() {
  rows_.clear();
  // Set before the read, so a missing or malformed table leaves no rows and is not read again
  // until MarkNotLoaded.
  loaded_ = true;
  auto text = GameFrame::ConfigRead::FindText("VideoBtnConfig", true);
  if (!text) return;
  nlohmann::json root = nlohmann::json::parse(GameFrame::ConfigRead::CutJson(*text, '{'), nullptr, false);
  auto datas = root.is_object() ? root.find("Datas") : root.end();
  if (!root.is_object() || datas == root.end() || !datas->is_array()) {
    GameFrame::CLog::Error("表[VideoBtnConfig]读取失败");
    return;
  }
  for (const auto& r : *datas) {
    if (!r.is_object()) continue;
    VideoBtnConfig row;
    row.id = r.value("id", 0);
    auto label = r.find("reportLabel");
    if (label != r.end() && label->is_string()) row.reportLabel = label->get<std::string>();
    row.videoFlag = r.value("videoFlag", 0);
    // The first row of an id stays; a later one is only logged.
    if (!rows_.emplace(row.id, row).second) GameFrame::ConfigRead::LogDuplicate("VideoBtnConfig", int64_t{row.id});
  }
}

const VideoBtnConfig* VideoBtnManager::GetConfig(int32_t id) {
  if (!loaded_) Load();
  auto it = rows_.find(id);
  // The pointer lasts until the next Load clears the rows.
  return it == rows_.end() ? nullptr : &it->second;
}
