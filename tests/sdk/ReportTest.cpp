/*
 * Checks how reports leave ReportManager: which bridge class, method and arguments are used, which
 * form of event the switch lets through, and how records are shared and turned into JSON. The
 * fixture tests send reports and compare the calls recorded by SimulatedSdk, the analytics file or
 * the log. The record tests at the end need no engine; they fill records through VisitMembers and
 * compare the JSON text itself, so member order and spelling count.
 */
#include <filesystem>
#include <fstream>

#include "sdk/NewReportRecords.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using namespace NUVSDK::NewReport::JsonProperties;
using GameFrame::AppSetting;

namespace {

// The analytics file holds one JSON document per line. A missing file gives an empty vector, and a
// malformed line throws and fails the test.
std::vector<nlohmann::json> AnalyticsLines() {
  std::vector<nlohmann::json> out;
  std::ifstream in(SimulatedSdk::SimAnalyticsFile());
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

class ReportTest : public SdkFixture {
 protected:
  // Starts the SDK, so calls made during startup are already recorded when this returns.
  ReportManager& R() {
    Init();
    return *ReportManager::Instance();
  }
};

TEST_F(ReportTest, AnOldFormEventReachesTheThreeArgumentOnEventAndTheAnalyticsFile) {
  ReportManager& r = R();
  struct Case {
    const char* name;
    bool common;
    const char* cls;
  } cases[] = {{"common class", true, "com.common.game.GameActHelper"},
               {"own classes", false, "com.tovrind.common.BaseActivityHelper"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This switch selects the Java class that is called; method and arguments must stay the same
    // either way.
    NUVSDKManager::useCommonGameActHelper = c.common;
    // Earlier lines, such as those from startup or the previous case, would break the count of one
    // below. Removing a file that does not exist is no error.
    std::filesystem::remove(SimulatedSdk::SimAnalyticsFile());
    SimulatedSdk::ClearCalls();
    r.ReportEvent("k", "l", 3);
    ASSERT_EQ(SimulatedSdk::Calls().size(), 1u);
    EXPECT_EQ(SimulatedSdk::Calls()[0].className, c.cls);
    EXPECT_EQ(SimulatedSdk::Calls()[0].method, "onEvent");
    EXPECT_EQ(SimulatedSdk::Calls()[0].args, nlohmann::json::parse(R"(["k","l",3])"));
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["method"], "onEvent");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::parse(R"(["k","l",3])"));
    // The time changes from run to run, so its type is checked and not its value.
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
  }
  NUVSDKManager::useCommonGameActHelper = true;
  SimulatedSdk::ClearCalls();
  r.ReportEvent("k", "l", 0);
  ASSERT_EQ(SimulatedSdk::Calls().size(), 1u);
  EXPECT_EQ(SimulatedSdk::Calls()[0].args.size(), 2u) << "count 0 takes the two-argument form";
}

TEST_F(ReportTest, TheFormSwitchGatesWrappersAndRecordsButNotAttributionOrGravity) {
  ReportManager& r = R();
  // A minimal attribution event with nothing but a key, enough to follow it through the log.
  struct Att : AFReportBaseData {
    std::string GetEventKey() const override { return "level_3"; }
  };
  // The old form counts three wrapper calls, ReportEvent and two of OnEvenToOnlyOnce; the new form
  // counts the one NewReportCustomize.
  struct Case {
    UseReportType type;
    size_t oldCalls, newCalls;
  } cases[] = {{UseReportType::OldReport, 3, 0}, {UseReportType::NewReport, 0, 1}, {UseReportType::ALL, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ReportManager::useReportType = c.type;
    SimulatedSdk::ClearCalls();
    r.ReportEvent("k", "l", 0);
    r.OnEvenToOnlyOnce("once", "l");
    r.OnEvenToOnlyOnce("once", "l", 2);
    auto click = r.GetNewReportJsonData<game_click>(true, false);
    click->mode_name = "m";
    r.NewReportCustomize(*click);
    Att att;
    // Set wrongly on purpose: ReportAttEvent must correct the caller's own object to true and log
    // that it did.
    att.att = false;
    r.ReportAttEvent(att);
    r.ReportToGravity(*click);
    EXPECT_EQ(SimulatedSdk::CallCount("onEvent") + SimulatedSdk::CallCount("onEventOnlyOnce"), c.oldCalls);
    // The attribution event is one more onNewEvent whatever the switch says.
    EXPECT_EQ(SimulatedSdk::CallCount("onNewEvent"), c.newCalls + 1);
    EXPECT_EQ(SimulatedSdk::CallCount("onNewEventToGravity"), 1u);
    EXPECT_TRUE(att.att);
  }
  EXPECT_TRUE(h.Log().Contains("AF归因上报：key[level_3]--JsonProperties[{\"att\":true}]"));
  EXPECT_TRUE(h.Log().Contains("AF归因上报[level_3],att属性设置错误"));
}

// The first argument asks for a cleared record and the second for a separate object. One record
// per type is stored and handed out again, so values set by one caller are seen by the next unless
// it asks for clearing.
TEST_F(ReportTest, RecordsAreSharedUnlessANewOneIsAskedFor) {
  ReportManager& r = R();
  auto a = r.GetNewReportJsonData<game_click>(false, false);
  a->mode_name = "kept";
  auto b = r.GetNewReportJsonData<game_click>(false, false);
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->mode_name, std::optional<std::string>("kept"));
  // With both arguments true the caller gets its own object, and the stored record keeps its
  // values.
  auto fresh = r.GetNewReportJsonData<game_click>(true, true);
  EXPECT_NE(fresh, a);
  EXPECT_EQ(a->mode_name, std::optional<std::string>("kept"));
  auto cleared = r.GetNewReportJsonData<game_click>(true, false);
  // Clearing reuses the stored object, so a pointer taken earlier, such as a, now sees the cleared
  // values too.
  EXPECT_EQ(cleared, a);
  // The game's name is filled in again after clearing, so a cleared record is not an empty one.
  EXPECT_EQ(cleared->ToJson(), R"({"game_name":"CarPark"})");
  // No game_share record has been requested yet, so this one is stored even though a separate
  // object was asked for.
  auto firstNew = r.GetNewReportJsonData<game_share>(true, true);
  EXPECT_EQ(r.GetNewReportJsonData<game_share>(false, false), firstNew) << "the first one is stored";

  // A gameCode that is set takes precedence over the mini game's name, and this is evaluated at
  // each request, also for the stored record.
  AppSetting::gameCode = "code7";
  EXPECT_EQ(r.GetNewReportJsonData<game_click>(true, false)->game_name, std::optional<std::string>("code7"));
  AppSetting::gameCode = "";
  EXPECT_EQ(r.GetNewReportJsonData<game_click>(true, false)->game_name, std::optional<std::string>("CarPark"));
  EXPECT_EQ(r.GetNewReportJsonData<game_click>(true, false)->GetEventKey(), "game_click");
  EXPECT_EQ(r.GetNewReportJsonData<ReportManager::game_pay_event>(true, false)->GetEventKey(), "game_pay_event");
}

TEST_F(ReportTest, TheFrameworkReportsGoOutAsRecords) {
  SdkServices services;
  Init();
  SimulatedSdk::ClearCalls();
  GameFrame::Services::Report()->Reportclient_error(1001, "bad \"file\"");
  GameFrame::Services::Report()->NewReport("login_nethttperror", R"({"login_uid":"u"})");
  ASSERT_EQ(SimulatedSdk::Calls().size(), 2u);
  // The second argument is JSON held as text, so this compares key order and the escaped quotes in
  // the message, not just the values.
  EXPECT_EQ(SimulatedSdk::Calls()[0].args,
            nlohmann::json::array({"engine_error", R"({"engine_errorid":1001,"engine_errormsg":"bad \"file\"","game_name":"CarPark"})"}));
  EXPECT_EQ(SimulatedSdk::Calls()[1].args[0], "login_nethttperror");
}

TEST_F(ReportTest, OnceOnlyEventsOfOtherPlatformsSurviveARestart) {
  ReportManager& r = R();
  // A request before loading is refused without using up the key: the same e1 is still accepted
  // once the cache is loaded.
  EXPECT_FALSE(r.CheckWebGLEventOnce("e1")) << "before the cache is loaded";
  EXPECT_TRUE(h.Log().Contains("SDK未初始化完成"));
  CacheDataUtility::LoadAll();
  EXPECT_TRUE(r.CheckWebGLEventOnce("e1"));
  EXPECT_FALSE(r.CheckWebGLEventOnce("e1"));
  EXPECT_TRUE(r.CheckWebGLEventOnce("E1")) << "case-sensitive";
  // Reset followed by LoadAll acts as a process restart; e1 must come back from storage as already
  // sent.
  CacheDataUtility::Reset();
  CacheDataUtility::LoadAll();
  EXPECT_FALSE(r.CheckWebGLEventOnce("e1"));
}

// --- records ---

struct Golden {
  const char* name;
  const char* json;
};

TEST(NewReportRecords, EveryRecordWritesItsMembersInOrderAndSpelling) {
  // Ints are numbered by their place among all members (1-based), texts are "<record>.<member>".
  static const Golden golden[] = {
#include "tests/sdk/RecordGolden.inc"
  };
  // Adding a record takes a golden row, a RECORD line and a new number here.
  EXPECT_EQ(std::size(golden), 124u);
  std::map<std::string, std::string> actual;
// Builds one record per listed type and files its JSON under the type's name. The visitor gives
// each member a value that shows its position: with members text, int, text the int gets 2,
// because texts advance the counter as well. A swapped, missing or misspelled member therefore
// changes the JSON.
#define RECORD(T) actual[#T] = [] {                                                   \
    T rec;                                                                            \
    int place = 0;                                                                    \
    struct F : NewReportJsonPropertiesBase::Visitor {                                 \
      int& p;                                                                         \
      explicit F(int& q) : p(q) {}                                                    \
      void Text(const char* n, std::optional<std::string>& v) override {              \
        ++p;                                                                          \
        v = std::string_view(n) == "game_name" ? std::string("g")                     \
                                               : std::string(T::kEventKey) + "." + n; \
      }                                                                               \
      void Int(const char*, std::optional<int32_t>& v) override { v = ++p; }          \
    } f(place);                                                                       \
    rec.VisitMembers(f);                                                              \
    EXPECT_EQ(rec.GetEventKey(), #T);                                                 \
    return rec.ToJson();                                                              \
  }();
#include "tests/sdk/RecordNames.inc"
#undef RECORD
  for (const Golden& g : golden) {
    SCOPED_TRACE(g.name);
    // Checked first because operator[] would insert an empty text for a name that has no RECORD
    // line.
    ASSERT_TRUE(actual.count(g.name));
    EXPECT_EQ(actual[g.name], g.json);
    EXPECT_TRUE(nlohmann::json::accept(actual[g.name]));
  }
}

TEST(NewReportRecords, EmptyZeroEscapedAndCleared) {
  game_complete r;
  EXPECT_EQ(r.ToJson(), "") << "nothing set gives the empty text, not {}";
  r.mode_name = "";
  // An empty text counts as not set, unlike the number 0 below, which is written.
  EXPECT_EQ(r.ToJson(), "");
  r.mode_level = 0;
  EXPECT_EQ(r.ToJson(), R"({"mode_level":0})");
  r.steps_num = "a\"b\\c\n\x01";
  r.game_name = "g";
  EXPECT_EQ(r.ToJson(), R"({"mode_level":0,"steps_num":"a\"b\\c\n\u0001","game_name":"g"})");
  EXPECT_EQ(nlohmann::json::parse(r.ToJson())["steps_num"], "a\"b\\c\n\x01");
  // Clearing keeps game_name, the one member that survives.
  r.ClearProperties();
  EXPECT_EQ(r.ToJson(), R"({"game_name":"g"})");
  item_get item;
  // Assigned out of order on purpose; the output must follow the record's own member order.
  item.item_type2 = 2;
  item.mode_name = "m";
  item.item_number = 1;
  EXPECT_EQ(item.ToJson(), R"({"mode_name":"m","item_number":1,"item_type2":2})");
}

}  // namespace
