#pragma once
#include <exception>
#include <string>

#include "framework/data/DataManagerBase.h"
#include "framework/storage/JsonRecord.h"

// A data manager whose record is one JSON-mapped struct, declared with
// JSON_RECORD and defined with JSON_RECORD_FIELDS. A record that does not
// read starts from its defaults; the base logs it and keeps the file aside.
template <class Record>
class EventRecordManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override { SaveLocalData(ToRecordText(data)); }
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& json) override {
    data = Record{};
    if (json.empty()) return;
    try {
      FromRecordText(json, data);
    } catch (const std::exception& e) {
      RefuseRecordText(e.what());
      data = Record{};
    }
  }

  Record data;
};
