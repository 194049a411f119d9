/*
 * Drives ReportMediator over the simulated SDK and checks the events that reach it. A test sets
 * fields on two doubles, which the mediator reads through ReportMediatorServices, calls a report
 * method, then reads the recorded onNewEvent calls back as parsed JSON. The call log, the exit-car
 * list and the item table outlive a single report, so SetUp resets them and tests that count
 * events per case clear the log again between cases. The last test reaches the same events through
 * the service seams of the shell, the activities, the ads and the event controllers.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/items/ItemConfigMgr.h"
#include "game/activity/ActivityServices.h"
#include "game/events/EventServices.h"
#include "game/online/ReportMediator.h"
#include "game/online/ReportServices.h"
#include "game/shell/ShellServices.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using GameFrame::AppSetting;

namespace {

// The level and the passenger queue as the mediator reads them.
struct LevelDouble : IReportLevelState {
  // The fields stay public so that a test can change them between two reports; the mediator asks
  // the double again, so the next report shows the new value.
  int32_t mode = LevelModel, playCount = 1, ads = 0, level = 1;
  bool inPlay = true;
  int32_t CurrentGameMode() override { return mode; }
  int32_t CurLevelPlayCount() override { return playCount; }
  int32_t WatchADCount() override { return ads; }
  int32_t LevelId() override { return level; }
  bool InPlayOrResult() override { return inPlay; }
};
struct QueueDouble : IReportQueueState {
  // Both values come out verbatim in the reports, 40 as mode_level_progress and the reason as
  // fail_type.
  int32_t progress = 40;
  std::string reason = "车位不足";
  int32_t CurProgress() override { return progress; }
  std::string GameFailReason() override { return reason; }
};

struct Sent {
  std::string event;
  nlohmann::json props;
};
// Returns a fresh copy of the matching calls since the last ClearCalls, in call order, so tests
// may index it. A list taken earlier does not grow; call this again after further reports.
std::vector<Sent> NewEvents() {
  std::vector<Sent> out;
  for (const auto& c : SimulatedSdk::Calls())
    if (c.method == "onNewEvent") {
      // A missing or empty second argument becomes an empty object, which lets contains() work on
      // every entry. Text that is not valid JSON makes parse throw and fails the test.
      const std::string json = c.args.size() > 1 ? c.args[1].get<std::string>() : "";
      out.push_back({c.args[0], json.empty() ? nlohmann::json::object() : nlohmann::json::parse(json)});
    }
  return out;
}
std::vector<Sent> Named(const std::string& e) {
  std::vector<Sent> out;
  for (auto& s : NewEvents())
    if (s.event == e) out.push_back(s);
  return out;
}

class ReportMediatorTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Init();
    // The mediator is a singleton: car ids left by an earlier test would otherwise show up in
    // steps_num.
    ReportMediator::Instance().ResetExitCarList();
    ItemConfigMgr::Reset();
    // 1001 is the one row in the table. The tests use 4242 as the id that has none.
    GameItemConfig gold;
    gold.id = 1001;
    gold.type1 = 1;
    gold.type2 = 0;
    gold.item_game = "gold";
    ItemConfigMgr::Instance().dicGameItem.Add(gold, gold.id);
    // Cleared last, because the tests compare exact event counts and calls recorded during
    // start-up would be counted too.
    SimulatedSdk::ClearCalls();
  }
  void TearDown() override {
    ItemConfigMgr::Reset();
    SdkFixture::TearDown();
  }
  ReportMediator& M() { return ReportMediator::Instance(); }
  LevelDouble level;
  QueueDouble queue;
  // Declared after the doubles on purpose: members are destroyed in reverse order, so a
  // registration ends before the object it refers to.
  GameFrame::ServiceRegistration levelReg = ReportMediatorServices::Register<IReportLevelState>(level);
  GameFrame::ServiceRegistration queueReg = ReportMediatorServices::Register<IReportQueueState>(queue);
};

// In LevelModel the first play gives bucket 1 and later plays share bucket 2, so play counts 2 and
// 5 both give 2. For the other modes tried, the key is absent.
TEST_F(ReportMediatorTest, ThePlayCountBucketFollowsTheMode) {
  struct Case {
    int32_t mode, playCount;
    std::optional<int> bucket;
  } cases[] = {{IReportLevelState::LevelModel, 1, 1}, {IReportLevelState::LevelModel, 2, 2},
               {IReportLevelState::LevelModel, 5, 2}, {0, 1, std::nullopt}, {2, 3, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.playCount));
    level.mode = c.mode;
    level.playCount = c.playCount;
    SimulatedSdk::ClearCalls();
    M().ReportGameStart(3);
    M().ReportGameFail(3, "", "");
    M().ReportGameRelive(3);
    M().ReportGameComplete(3);
    auto sent = NewEvents();
    // An ASSERT, since each of the four reports must send exactly one event before the loop can
    // say anything about all of them.
    ASSERT_EQ(sent.size(), 4u);
    for (auto& s : sent) {
      SCOPED_TRACE(s.event);
      // Absence has to be asked with contains(): operator[] on a mutable json object inserts null
      // for a missing key.
      if (c.bucket)
        EXPECT_EQ(s.props["model_level_param1"], *c.bucket);
      else
        EXPECT_FALSE(s.props.contains("model_level_param1"));
    }
  }
}

TEST_F(ReportMediatorTest, FailAndCompleteCarryTheQueueAndTheCarsThatLeftOnLevelTwo) {
  level.level = 2;
  level.ads = 3;
  level.playCount = 4;
  // The ids are joined in the order of leaving, each followed by an underscore, giving "12_5_7_".
  // They are added before the start report and still appear in both fail and complete, so start,
  // fail and relive must not empty the list.
  for (int car : {12, 5, 7}) M().ExitCarToParking(car);
  M().ReportGameStart(2);
  M().ReportGameFail(2, "", "LevelDuel");
  auto fail = Named("game_fail");
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].props["fail_type"], "车位不足");
  EXPECT_EQ(fail[0].props["mode_level_progress"], 40);
  EXPECT_EQ(fail[0].props["steps_num"], "12_5_7_");
  EXPECT_EQ(fail[0].props["activity_name"], "LevelDuel");
  EXPECT_FALSE(fail[0].props.contains("activity_param"));

  M().ReportGameRelive(2);
  M().ReportGameComplete(2);
  auto done = Named("game_complete");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].props["steps_num"], "12_5_7_");
  EXPECT_EQ(done[0].props["model_level_param2"], 3);
  EXPECT_EQ(done[0].props["model_level_param3"], 4);

  // Other levels keep no list and send no steps.
  level.level = 3;
  // The list still holds 12, 5 and 7 from level two; without this reset the check for an empty
  // list would fail.
  M().ResetExitCarList();
  M().ExitCarToParking(9);
  EXPECT_TRUE(M().ExitCars().empty());
  SimulatedSdk::ClearCalls();
  M().ReportGameStart(3);
  M().ReportGameComplete(3);
  EXPECT_FALSE(Named("game_complete")[0].props.contains("steps_num"));
}

TEST_F(ReportMediatorTest, AStartReturnsToNormalSpeedWhateverIsReported) {
  ReportManager::useReportType = UseReportType::OldReport;
  // Any scale other than 1 will do; it makes the reset visible even though the old report form
  // sends no new event.
  engine::Time::SetTimeScale(0.25f);
  M().ReportGameStart(1);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_TRUE(NewEvents().empty());
}

// Attribution events still go out under OldReport, the setting that silences the start report in
// the test above. Levels 5, 100 and 120 map to level_1, level_11 and level_12, while 7 and 110
// send nothing.
TEST_F(ReportMediatorTest, AttributionMilestonesOnlyAndUnderEveryFormSwitch) {
  ReportManager::useReportType = UseReportType::OldReport;
  struct Case {
    int level;
    const char* event;
  } cases[] = {{5, "level_1"}, {7, nullptr}, {100, "level_11"}, {110, nullptr}, {120, "level_12"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SimulatedSdk::ClearCalls();
    M().AFReportGameComplete(c.level);
    auto sent = NewEvents();
    ASSERT_EQ(sent.size(), c.event ? 1u : 0u);
    if (c.event) {
      EXPECT_EQ(sent[0].event, c.event);
      EXPECT_EQ(sent[0].props, nlohmann::json::parse(R"({"att":true})"));
    }
  }
  SimulatedSdk::ClearCalls();
  M().AFReportBuyNewComerPack();
  ASSERT_EQ(NewEvents().size(), 1u);
  EXPECT_EQ(NewEvents()[0].event, "pay_level_1");
}

TEST_F(ReportMediatorTest, ItemsAreLookedUpAndAMissingRowSendsNothing) {
  AppSetting::mineGameModelName = "LevelModel";
  M().ReportItemGet(1001, 50, 150);
  // From here on the cost report must drop mode_level_progress, which the get report before it
  // carried as 40.
  level.inPlay = false;
  M().ReportItemCost(1001, 20, 130);
  M().ReportItemGet(4242, 1, 1);
  M().ReportItemUse(4242, 3);
  M().ReportItemUse(1001, 2015);
  auto sent = NewEvents();
  // Five calls leave three events: the two for 4242 send nothing and only log that the item
  // configuration does not exist.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].event, "item_get");
  // Comparing the whole object also catches an extra key; the order of keys does not matter.
  EXPECT_EQ(sent[0].props, nlohmann::json::parse(R"({"mode_name":"LevelModel","item_number":50,"item_count":150,
    "item_id":1001,"item_type1":1,"mode_level_progress":40,"item_type2":0,"game_name":"CarPark"})"));
  EXPECT_EQ(sent[1].event, "item_cost");
  EXPECT_FALSE(sent[1].props.contains("mode_level_progress")) << "no level in play";
  EXPECT_EQ(sent[2].event, "item_use");
  EXPECT_EQ(sent[2].props["item_game"], "gold");
  EXPECT_EQ(sent[2].props["item_type3"], 2015);
  EXPECT_TRUE(h.Log().Contains("该道具配置不存在"));
}

TEST_F(ReportMediatorTest, ActivityIntegersBecomeTextAndNonPositiveOptionalsAreLeftOut) {
  level.level = 17;
  M().ReportActivityFail("WinStreak", 4, -1);
  M().ReportActivityFail("WinStreak", 4, 9);
  M().ReportActivityReward("HundredEvent", 17, "1001_20", -1);
  // Only the 2 is passed as a number here. The level id 17 is filled in as activity_param1, which
  // moves the 2 to activity_param2.
  M().ReportActivityEnter2("islandBuild", 2);
  M().ReportActivitySuccess("ChristmasEvent", "Race", 2, 3);
  auto sent = NewEvents();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].props["activity_param1"], "4");
  EXPECT_FALSE(sent[0].props.contains("activity_param2"));
  EXPECT_EQ(sent[1].props["activity_param2"], "9");
  EXPECT_FALSE(sent[2].props.contains("activity_param3"));
  EXPECT_EQ(sent[2].props["activity_param2"], "1001_20");
  EXPECT_EQ(sent[3].props["activity_param1"], "17") << "the current level id";
  EXPECT_EQ(sent[3].props["activity_param2"], "2");
  EXPECT_EQ(sent[4].props["activity_father_name"], "ChristmasEvent");
  // The step stays a number, unlike the activity_param values, which are sent as text.
  EXPECT_EQ(sent[4].props["activity_step_new"], 3);
  for (auto& s : sent) EXPECT_EQ(s.props["mode_name"], "None");
}

TEST_F(ReportMediatorTest, TheSeamsOfTheShellActivitiesAndAdsReachTheReports) {
  // The seams answer only while these registrations are held; clearing them at the end makes
  // Report() return null.
  auto regs = RegisterReportServices();
  ShellServices::Report()->ReportItemCost(1001, 20, 130);
  ActivityServices::Report()->NewReport_activity_warmup("LevelRace", "");
  AdsServices::Reports()->NewReportVideoResult("revive", "a", "b", false);
  AdsServices::Reports()->NewReportPayShow("pack_1");
  ShellServices::Report()->ReportItemUse(1001, 1003);
  auto sent = NewEvents();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[4].event, "item_use");
  EXPECT_EQ(sent[4].props["item_type3"], 1003) << "the skin";
  EXPECT_EQ(sent[0].event, "item_cost");
  EXPECT_EQ(sent[0].props["item_number"], 20);
  EXPECT_EQ(sent[1].event, "activity_warmup");
  EXPECT_FALSE(sent[1].props.contains("activity_father_name"));
  EXPECT_EQ(sent[2].event, "video_fail");
  EXPECT_EQ(sent[3].event, "pay_show");
  EXPECT_EQ(sent[3].props["sku"], "pack_1");

  // The event controllers' moments, named by record or by activity.
  SimulatedSdk::ClearCalls();
  EventServices::ReportEvent("activity_enter", {"CarOutEvent", "3", "2"});
  EventServices::ReportEvent("WinStreak", {"fail", "4"});
  EventServices::ReportEvent("activity_pass", {"CarOutEvent", "3"});
  // The jump moment has no report, so four calls give three events.
  EventServices::ReportEvent("WinStreak", {"jump", "4"});
  sent = NewEvents();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].event, "activity_enter");
  EXPECT_EQ(sent[0].props["activity_name"], "CarOutEvent");
  EXPECT_EQ(sent[0].props["activity_param2"], "2");
  EXPECT_EQ(sent[1].event, "activity_fail");
  EXPECT_EQ(sent[1].props["activity_name"], "WinStreak");
  EXPECT_EQ(sent[1].props["activity_param1"], "4");
  EXPECT_EQ(sent[2].event, "activity_success");
  regs.clear();
  EXPECT_EQ(ShellServices::Report(), nullptr);
}

}  // namespace
