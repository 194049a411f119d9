/*
 * Checks the names and properties of the analytics events that ReportManager sends. A test gets
 * the manager through R, calls report operations, and reads back what reached the simulated
 * platform through SentEvents, which brings the different event calls into one form. The recorded
 * calls are shared, so table-driven tests clear them before each row.
 */
#include <gtest/gtest.h>

#include "framework/runtime/GameFrameMono.h"
#include "sdk/NewReportRecords.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using namespace NUVSDK::NewReport::JsonProperties;
using GameFrame::AppSetting;

namespace {

struct Sent {
  std::string method, event;
  nlohmann::json props;
};
// New-style events carry their properties as JSON text, which is parsed here; an absent or empty
// text becomes an empty object, and malformed text throws and fails the test. An onEvent argument
// is kept as it is, so props may then be a plain string.
std::vector<Sent> SentEvents() {
  std::vector<Sent> out;
  for (const auto& c : SimulatedSdk::Calls()) {
    if (c.method == "onNewEvent" || c.method == "onNewEventOnlyOnce") {
      const std::string json = c.args.size() > 1 ? c.args[1].get<std::string>() : "";
      out.push_back({c.method, c.args[0], json.empty() ? nlohmann::json::object() : nlohmann::json::parse(json)});
    } else if (c.method == "onEvent") {
      out.push_back({c.method, c.args[0], c.args[1]});
    }
  }
  return out;
}

class ReportCatalogueTest : public SdkFixture {
 protected:
  // Init has to come first, since the manager is dereferenced at once. The clearing keeps events
  // sent during start-up out of the counts.
  ReportManager& R() {
    Init();
    SimulatedSdk::ClearCalls();
    return *ReportManager::Instance();
  }
};

TEST_F(ReportCatalogueTest, RecordOperationsSetTheModeNameOnlyForTheirOwnList) {
  ReportManager& r = R();
  AppSetting::mineGameModelName = "LevelModel";
  auto got = r.GetNewReportJsonData<item_get>(true, false);
  // This value is meant to be lost: item_get takes the mode name from AppSetting, so "LevelModel"
  // is sent in its place.
  got->mode_name = "caller";
  got->item_id = 7;
  r.NewReport_item_get(*got);
  auto fail = r.GetNewReportJsonData<login_fail>(true, false);
  fail->login_uid = "u";
  r.NewReport_login_fail(*fail);
  auto sent = SentEvents();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].event, "item_get");
  EXPECT_EQ(sent[0].props["mode_name"], "LevelModel");
  EXPECT_EQ(sent[0].props["item_id"], 7);
  EXPECT_EQ(sent[1].event, "login_fail");
  // Comparing the whole object also proves that login_fail gets no mode_name, while game_name is
  // still added.
  EXPECT_EQ(sent[1].props, nlohmann::json::parse(R"({"login_uid":"u","game_name":"CarPark"})"));
}

TEST_F(ReportCatalogueTest, UserIdChangesAreSentUnlessTheIdStaysTheSame) {
  ReportManager& r = R();
  // An empty id is sent as 空, and null pointers mark the row where nothing is sent. Two empty ids
  // are equal too, yet they still produce an event.
  struct Case {
    const char *pre, *now, *lastuid, *uid;
  } cases[] = {{"", "u1", "空", "u1"}, {"u1", "u1", nullptr, nullptr}, {"u1", "", "u1", "空"}, {"", "", "空", "空"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pre) + "->" + c.now);
    SimulatedSdk::ClearCalls();
    r.ReportLoginUserIDChange(c.pre, c.now);
    auto sent = SentEvents();
    if (c.uid == nullptr) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, "login_userid_change");
    EXPECT_EQ(sent[0].props["login_lastuid"], c.lastuid);
    EXPECT_EQ(sent[0].props["login_uid"], c.uid);
  }
}

TEST_F(ReportCatalogueTest, BuiltRecordsCarryTheirPropertiesAndTheLastLevel) {
  ReportManager& r = R();
  r.NewReportOpenUI("ReliveUI", "m", "", "lm");
  r.NewReportOpenUI("ReliveUI", "", "Home", "");
  r.NewReportVideoShow("revive", "p1", "p2");
  r.ReportGMLogOpen();
  // A null list is logged and sends nothing, so the six events are two for the UI, one video, one
  // activity and two from the filled list.
  r.NewReportPayShow(nullptr);
  std::vector<std::shared_ptr<pay_show>> shows;
  for (const char* sku : {"a", "b"}) {
    shows.push_back(r.GetNewReportJsonData<pay_show>(true, true));
    shows.back()->sku = sku;
  }
  r.NewReportPayShow(&shows);
  auto sent = SentEvents();
  ASSERT_EQ(sent.size(), 6u);
  // An empty previous UI name is left out of the properties, not sent as an empty text.
  EXPECT_FALSE(sent[0].props.contains("ui_name_last"));
  EXPECT_EQ(sent[0].props["ui_name"], "ReliveUI");
  EXPECT_EQ(sent[1].props["ui_name_last"], "Home");
  EXPECT_EQ(sent[2].event, "video_show");
  EXPECT_EQ(sent[2].props["mode_level"], 0) << "no level started yet";
  EXPECT_EQ(sent[2].props["mode_name"], "None");
  EXPECT_EQ(sent[2].props["video_param2"], "p2");
  EXPECT_EQ(sent[3].event, "activity_start");
  EXPECT_EQ(sent[3].props["activity_name"], "gmtool_showlog");
  EXPECT_EQ(sent[4].props["sku"], "a");
  EXPECT_EQ(sent[5].props["sku"], "b");
  EXPECT_TRUE(h.Log().Contains("上报：payShow数据为null"));
}

TEST_F(ReportCatalogueTest, VideoFlagsByNameOrNumberAndNothingForOthers) {
  ReportManager& r = R();
  // "Flag2" and "1" mean the same flag. With the mode "None" one event is sent; with "LevelModel"
  // a second one follows, its name ending in the game name. Unknown numbers and texts send
  // nothing.
  struct Case {
    const char* flag;
    const char* mode;
    std::vector<std::string> events;
  } cases[] = {{"Flag2", "None", {"videoalive"}},
               {"1", "LevelModel", {"videoalive", "videoalive_CarPark"}},
               {"Flag3", "None", {"videounlock"}},
               {"7", "LevelModel", {}},
               {"x", "LevelModel", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    AppSetting::mineGameModelName = c.mode;
    SimulatedSdk::ClearCalls();
    r.ReportVideo(c.flag);
    std::vector<std::string> names;
    for (auto& s : SentEvents()) names.push_back(s.event);
    EXPECT_EQ(names, c.events);
    if (names.size() == 2) {
      // The second event carries the bare mode name, not a JSON object.
      EXPECT_EQ(SentEvents()[1].props, "LevelModel");
    }
  }
}

TEST_F(ReportCatalogueTest, NetInfoDropsLocalAddressesAndWaitsForTheSampling) {
  ReportManager& r = R();
  // The first three rows are dropped for their address alone, as the filter is off. The last two
  // share one address, so there the filter flag alone decides.
  struct Case {
    const char* url;
    bool filtered;
    bool sent;
  } cases[] = {{"file:///data/x", false, false}, {"jar:file:///a!/b", false, false}, {"", false, false},
               {"https://h/api", true, false},   {"https://h/api", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.filtered ? " filtered" : ""));
    GameFrame::GameFrameMono::GetInstance()->IsNetReportFiltered = c.filtered;
    SimulatedSdk::ClearCalls();
    r.ReportGameNetInfo(1, c.url, "ok", 404, "nf", 120);
    auto sent = SentEvents();
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].props, nlohmann::json::parse(R"({"result":"ok","login_errormsg":"nf","login_errorcode":404,
        "login_time":120,"login_nettype":1,"login_url":"https://h/api","game_name":"CarPark"})"));
    }
  }
}

}  // namespace
