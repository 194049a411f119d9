/*
 * Boots the activity framework for tests on the config tables, with doubles for statistics,
 * reports and windows that note down what they are told. SetUp loads the tables, hands in the
 * doubles and starts recording messages, but starts no activity: a test calls Boot when it is
 * ready. SetNow moves the clock and runs one frame, so that the controls see the new time, and the
 * doubles and Sent then show what came of it. Restart plays a second launch within the same test.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/ConfigRead.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/ActivityServices.h"
#include "game/activity/CustomActivities.h"
#include "game/activity/StoreActivity.h"
#include "game/activity/TaskActivity.h"
#include "game/activity/TimeToRefreshControl.h"
#include "game/activity/TrafficPermitActivity.h"
#include "tests/game/events/EventFixture.h"
#include "tests/game/items/ItemFixture.h"

namespace activitytest {

// The statistics as the activities write them.
struct FakeStatistics : IStatisticsService {
  // Holds the last value per (id, sub), while `writes` keeps the whole sequence, so a value
  // overwritten later can still be found there.
  std::map<std::pair<int32_t, int32_t>, int64_t> values;
  std::vector<std::string> writes;
  void AddValue(int32_t, int64_t) override {}
  // A pair that was not written reads as 0, so an expected 0 alone does not prove a write; search
  // `writes` for that.
  int64_t Value(int32_t id, int32_t sub) const {
    auto it = values.find({id, sub});
    return it == values.end() ? 0 : it->second;
  }
  void SetEventCount(int32_t id, int32_t sub, int64_t v) override {
    values[{id, sub}] = v;
    writes.push_back(std::to_string(id) + "/" + std::to_string(sub) + "=" + std::to_string(v));
  }
};

struct FakeReports : IActivityReportService {
  std::vector<std::string> warmups;
  void NewReport_activity_warmup(const std::string& name, const std::string& father) override {
    // An empty father leaves the bar at the end, as in "Activity.Christmas|".
    warmups.push_back(name + "|" + father);
  }
};

inline GameFrame::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return GameFrame::DateTime::FromCivil(y, mo, d, h, mi, s);
}
inline int64_t Ms(const GameFrame::DateTime& t) { return GameFrame::TimeHelper::ToTimestampLong(t); }

// The activity framework on the shipped tables, the item record and the
// fixture's clock (Wednesday 2026-03-04 10:00), with statistics, report and
// window doubles.
class ActivityFixture : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    const char* src = std::getenv("CARPARK_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    // The source has to be in place before the two config managers initialize below, so that they
    // read from this directory.
    GameFrame::ConfigRead::SetConfigRes(
        std::make_shared<GameFrame::DirectoryTextSource>(std::filesystem::path(src) / "content" / "config"));
    ItemConfigMgr::Reset();
    ItemConfigMgr::Instance().Initialize();
    ActivityConfigMgr::Reset();
    ActivityConfigMgr::Instance().Initialize();
    services.Use<IStatisticsService>(&statistics);
    services.Use<IActivityReportService>(&reports);
    services.Use<IEventWindowService>(&windows);
    for (const char* name : {"CommonModule_Activity_Lunch", "CommonModule_RefreshTaskList", "CommonGameModule_Task_EntityAdd",
                             "CommonModule_TaskSingle_WeeklyRest", "CommonGameModule_TrafficPermit_RefreshExt"}) {
      const std::string n = name;
      // The name is captured by value because the listener lives on after this pass of the loop.
      GameFrame::CommonMsgDispatcher::AddEventListener(n, [this, n](const GameFrame::MsgArgs* a) { messages.Record(n, a); });
    }
  }
  void TearDown() override {
    ActivityControl::I()->Dispose();
    ItemFixture::TearDown();
  }

  // The start-up's statistics callback: the custom activities, then Init.
  void Boot() {
    // Registration comes before Init, so that Init can already build both custom activities.
    ActivityExtend::RegisterCustomActivity<ChristmasActivity>(ChristmasActivity::Id);
    ActivityExtend::RegisterCustomActivity<ValentineActivity>(ValentineActivity::Id);
    ActivityControl::I()->Init();
  }
  // Saves everything, drops the activities, loads every record again and boots.
  void Restart() {
    // Saving comes first: progress not written by now would not be there for Load to bring back.
    GameFrame::DataManagerPool::Instance().SaveData();
    ActivityControl::I()->Dispose();
    Load();
    Boot();
  }
  // One frame of a second of real time.
  void Frame() {
    // A full second is handed over because the refresh control looks for due handlers only once a
    // second; a shorter step could leave a due refresh waiting.
    TimeToRefreshControl::I()->Update(1.0f);
    ActivityControl::I()->Updata(1.0f, 1.0f);
  }
  void SetNow(const GameFrame::DateTime& local) {
    clock.Set(local);
    Frame();
  }
  // Messages whose name starts with `prefix`, in order.
  std::vector<std::string> Sent(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the line. Put the id in
    // the prefix to count the messages of one activity.
    for (const std::string& l : messages.lines)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  ActivityControl& Control() { return *ActivityControl::I(); }
  template <class M>
  static M* Record() {
    return GameFrame::DataManagerPool::Instance().GetModel<M>();
  }

  FakeStatistics statistics;
  FakeReports reports;
  eventtest::FakeWindows windows;
};

}  // namespace activitytest
