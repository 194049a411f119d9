#pragma once
#include <cstdint>
#include <exception>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/data/DataManagerBase.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/JsonRecord.h"
#include "framework/storage/StatistUtils.h"

// A data manager of the activity framework: one record declared with
// JSON_RECORD and defined with JSON_RECORD_FIELDS, saved
// as JSON, GZip and Base64. Reading accepts that text and, failing it, plain
// JSON; a text that yields no record is refused through the record base
// (logged, its file kept aside) and the record starts from defaults.
template <class Record>
class ActivityRecordManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override {
    // Before its record arrives (a server answer pending) a save would write defaults over it.
    if (!loaded) return;
    SaveLocalData(GameFrame::StatistUtils::GZipCompressString(ToRecordText(data)));
    dirty = false;
  }
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& text) override {
    data = Record{};
    loaded = true;
    ++generation;
    if (text.empty()) return;
    const std::string json = GameFrame::StatistUtils::GZipDecompressString(text);
    try {
      FromRecordText(json, data);
    } catch (const std::exception& e) {
      // The unreadable file is kept aside, so the next save cannot overwrite the only copy.
      RefuseRecordText(std::string(e.what()) + " " + GameFrame::RecordSummary(text));
      data = Record{};
    }
  }

  // The pool's manager of type M, made and added (loading its record) when the pool has none.
  template <class M>
  static M* Take() {
    auto& pool = GameFrame::DataManagerPool::Instance();
    for (auto& [type, m] : pool.Managers())
      if (auto* found = dynamic_cast<M*>(m.get())) return found;
    return pool.AddModel(std::make_unique<M>(), true);
  }

  Record data;
  // Changed since the last save.
  bool dirty = false;
  bool loaded = false;
  // Counts the records read, so that a holder of a link into `data` can tell it went stale.
  uint64_t generation = 0;
};
