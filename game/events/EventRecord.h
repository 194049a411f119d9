#pragma once
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/data/DataManagerBase.h"

// A data manager whose record is one JSON-mapped struct. A record that does
// not read starts from its defaults (logged); the file stays until the next save.
template <class Record>
class EventRecordManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override { SaveLocalData(nlohmann::json(data).dump()); }
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& json) override {
    data = Record{};
    if (json.empty()) return;
    try {
      data = nlohmann::json::parse(json).get<Record>();
    } catch (const std::exception& e) {
      GameFrame::CLog::Error("[" + DataKey() + "]数据解析失败:", e.what());
      data = Record{};
    }
  }

  Record data;
};
