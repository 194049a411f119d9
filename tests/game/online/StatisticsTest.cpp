/*
 * Drives the statistics counters through direct calls, dispatched messages and stored records,
 * then compares the counts, the announced changes and the JSON that is saved. A counter has an id,
 * a count of its own and optional sub-counters by sub-id, and most cases turn on how the own count
 * and the sub-counters stay apart. StatisticsTest has started the store and is listening for
 * changes before a case begins. StatisticsLoadTest leaves starting to the case, because a stored
 * text has to be put in place between Boot() and Start().
 */
#include <fstream>

#include "engine/core/DurableFile.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/XXTEAHelper.h"
#include "game/activity/TimeToRefreshControl.h"
#include "tests/game/online/StatisticsFixture.h"

using namespace stattest;
using GameFrame::CommonMsgDispatcher;
using GameFrame::MsgDispatcher;
using Stats = GameStatisticsExpansion;

namespace {

// Listening begins after Start(), so what loading announces stays out of a case's first Take().
// The listed ids are the ones heard: a case that checks the messages of another id has to add it
// here.
class StatisticsTest : public StatisticsFixture {
 protected:
  void SetUp() override {
    StatisticsFixture::SetUp();
    Start();
    changes.Listen({42, 10001, 10002, 10004, 10005, 10007, 10008, 10017, 10018, 10019, 20000});
  }
};

TEST_F(StatisticsTest, WritersChangeCountersAndAnnounceTheChange) {
  // The rows run in order on one counter, and each builds on the count left by the row before, so
  // a row cannot be moved or dropped alone. The message holds the change and not the new count:
  // setting 8 over 5 announces 3, and setting sub-counter 7 to 10 over 4 announces 6.
  struct Step {
    const char* name;
    std::function<void()> write;
    // sub7 is the answer for sub-id 7. Until the fourth row adds that sub-counter it equals own,
    // hence 5, 8 and 6 in both columns.
    int64_t own, sub7;
    const char* message;
  } steps[] = {
      {"set", [] { Stats::SetEventCount(42, 5); }, 5, 5, "[5L,'42']"},
      {"set again", [] { Stats::SetEventCount(42, 8); }, 8, 8, "[3L,'42']"},
      {"add", [] { Stats::AddEventCount(42, -2); }, 6, 6, "[-2L,'42']"},
      {"a sub-counter", [] { Stats::AddEventCount(42, 7, 4); }, 6, 4, "[4L,7,'42']"},
      {"set a sub-counter", [] { Stats::SetEventCount(42, 7, 10); }, 6, 10, "[6L,7,'42']"},
      {"set 0 removes all", [] { Stats::SetEventCount(42, 0); }, 0, 0, "[-6L,'42']"},
      {"reset of nothing", [] { Stats::ResetEventCount(42); }, 0, 0, "[0L,'42']"},
      {"a new counter by sub", [] { Stats::SetEventCount(42, 7, 3); }, 0, 3, "[3L,7,'42']"},
      {"reset", [] { Stats::ResetEventCount(42); }, 0, 0, "[0L,'42']"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Lowered before every write so that the check below proves this write raised it, even for a
    // reset that changes no count.
    GameStatisticsControl::I()->SetIsDirty(false);
    s.write();
    EXPECT_TRUE(GameStatisticsControl::I()->isDirty());
    EXPECT_EQ(Stats::EventCount(42), s.own);
    EXPECT_EQ(Stats::EventCount(42, 7), s.sub7);
    // Comparing with a list of one also proves that a write announces itself exactly once. The
    // last reset announces 0 although sub-counter 7 held 3, since the message follows the own
    // count.
    EXPECT_EQ(changes.Take(), std::vector<std::string>{s.message});
  }
  // A counter without sub-counters answers every sub-id with its own count.
  Stats::SetEventCount(42, 9);
  EXPECT_EQ(Stats::EventCount(42, 3), 9);
  Stats::SetEventCount(42, 0, 11);  // sub 0 of a counter that exists is a sub-counter
  EXPECT_EQ(Stats::EventCount(42, 0), 11);
  // Writing sub-counter 0 leaves the own count at 9, so the two-argument and three-argument
  // setters do not meet even at sub-id 0.
  EXPECT_EQ(Stats::EventCount(42), 9);
}

TEST_F(StatisticsTest, GameValueUsesItsFunctionOrOneSubIdAndElseLogs) {
  // Id 43 ends up with an own count of 5 and a 2 under sub-id 7. The two differ so that a row
  // shows which of them was read.
  Stats::SetEventCount(43, 5);
  Stats::AddEventCount(43, 7, 2);
  // The result depends on the number of arguments: the row for id 44 passes two and expects 100 +
  // 2 = 102. Had the second registration replaced this one, the row would read -1.
  Stats::RegisteredValueFunc(44, [](const MsgArgs& a) { return int64_t(100 + a.size()); });
  Stats::RegisteredValueFunc(44, [](const MsgArgs&) { return int64_t(-1); });  // the first stays
  struct Case {
    const char* name;
    int32_t id;
    MsgArgs args;
    int64_t value;
  } cases[] = {{"own", 43, {}, 5},
               {"sub text 7", 43, {std::string("7")}, 2},
               {"sub 7", 43, {7}, 2},
               {"sub 0 is the own count", 43, {0}, 5},
               {"two arguments", 43, {7, 8}, 0},
               {"no number", 43, {std::string("x")}, 0},
               {"a function", 44, {1, 2}, 102}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stats::GameValue(c.id, c.args), c.value);
  }
  // The two entries come from the rows with two arguments and with the text "x". Neither can be
  // read as one sub-id, and both give 0.
  EXPECT_EQ(h.Log().Count("未注册GameValue函数，无法传入参数"), 2u);
  // Addresses are compared, not texts: the second call has to return the same string object and
  // not a fresh one.
  EXPECT_EQ(&Stats::MessageKey(10002), &Stats::MessageKey(10002));
  EXPECT_EQ(Stats::MessageKey(10002), "10002");
}

TEST_F(StatisticsTest, TheStoresOwnValueFunctions) {
  // Items 1001 and activity 2001001 get sub-counters, while 10015 gets an own count and 20000 gets
  // both. That is why 20000 without an id answers 5, but 10008 and 10600 without one answer 0.
  Stats::AddEventCount(10008, 1001, 30);
  Stats::AddEventCount(10015, 12);
  Stats::AddEventCount(20000, 5);
  Stats::AddEventCount(20000, 2001001, 3);
  Stats::SetEventCount(10600, 2001001, 45);
  // The last three rows read the fixture's clock, which has to stand at 10 o'clock on a Wednesday,
  // the 4th of a month. Another start time in the fixture changes their expected values.
  struct Case {
    const char* name;
    int32_t id;
    MsgArgs args;
    int64_t value;
  } cases[] = {{"level", 10015, {}, 12},
               {"gained of an item", 10008, {1001}, 30},
               {"gained without an item", 10008, {}, 0},
               {"an activity's launches, by its id", 20000, {2001001}, 3},
               {"the own count without an id", 20000, {}, 5},
               {"warm-up minutes", 10600, {2001001}, 45},
               {"warm-up without an id", 10600, {}, 0},
               {"hour of the clock", 10500, {}, 10},
               {"Wednesday", 10501, {}, 3},
               {"day of the month", 10502, {}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stats::GameValue(c.id, c.args), c.value);
  }
}

TEST_F(StatisticsTest, SetMessagesChangeOnlyWhatTheyMay) {
  // Id 45 has a value function, which makes it a registered id: the set message for it below must
  // leave its count at 0.
  Stats::RegisteredValueFunc(45, [](const MsgArgs&) { return int64_t(0); });
  // Each row has an id of its own, so no row sees a count left by another. sub is what sub-id 3
  // answers, which is the own count again where no sub-counter exists. The message takes its parts
  // as id, value, sub-id, unlike SetEventCount(id, sub-id, value): {48, 9, 3} puts 9 under sub-id
  // 3.
  struct Case {
    const char* name;
    MsgArgs args;
    int32_t id;
    int64_t own, sub;
  } cases[] = {{"id and value", {46, int64_t{5}}, 46, 5, 5},
               {"a value as text", {47, std::string("6")}, 47, 6, 6},
               {"with a sub-id", {48, 9, 3}, 48, 0, 9},
               {"not an integer", {49, std::string("1.5")}, 49, 0, 0},
               {"a registered id", {45, 5}, 45, 0, 0},
               {"one argument", {50}, 50, 0, 0},
               {"four arguments", {51, 1, 2, 3}, 51, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsgDispatcher::SendMessageArgs("CommonGameModule_StatisticsEventSet", c.args);
    EXPECT_EQ(Stats::EventCount(c.id), c.own);
    EXPECT_EQ(Stats::EventCount(c.id, 3), c.sub);
  }
  // Held in a variable of the declared function type, so the message carries that type and not the
  // type of the lambda itself.
  StatisticsValueFunc fn = [](const MsgArgs&) { return int64_t(77); };
  MsgDispatcher::SendMessage("CommonGameModule_StatisticsEventResiger", 52, fn);
  MsgDispatcher::SendMessage("CommonGameModule_StatisticsEventResiger", 53, std::string("no function"));
  MsgDispatcher::SendMessage("CommonGameModule_StatisticsEventResiger", 54);
  EXPECT_EQ(Stats::GameValue(52), 77);
  // The table is searched directly, because a 0 from GameValue() would not tell a refused
  // registration from a missing count.
  EXPECT_EQ(GameStatisticsControl::I()->ValueFuncs()->count(53), 0u);
  EXPECT_EQ(GameStatisticsControl::I()->ValueFuncs()->count(54), 0u);
}

TEST_F(StatisticsTest, HeardMessagesCountShortAndFull) {
  // The lists give the changes in the order they are announced. Rows with too few arguments pin
  // down how much is still counted: a reward with three arguments changes three ids, with two it
  // changes two, with one it just resets 10019, and with none it does nothing. A used item arrives
  // as -3 and is counted as 3 under 10007.
  struct Case {
    const char* name;
    const char* message;
    MsgArgs args;
    // Chooses the dispatcher: true sends through CommonMsgDispatcher, false through MsgDispatcher.
    bool common;
    std::vector<std::string> changes;
  } cases[] = {
      {"interstitial", "GF_ShowInterst", {}, false, {"[1L,'10001']", "[1L,'10004']"}},
      {"video done", "GF_AdsPlayCallBack", {true}, false, {"[1L,'10002']", "[1L,'10005']"}},
      {"video failed", "GF_AdsPlayCallBack", {false}, false, {}},
      {"video without a result", "GF_AdsPlayCallBack", {}, false, {}},
      {"item gained", "Item_ItemChange", {1001, int64_t{5}}, false, {"[5L,1001,'10008']"}},
      {"item used", "Item_ItemChange", {1001, int64_t{-3}}, false, {"[3L,1001,'10007']"}},
      {"item change without its amount", "Item_ItemChange", {1001}, false, {}},
      {"reward of three", "ItemUI_ProductReward", {301, 2, 9}, false, {"[2L,9,'10017']", "[2L,301,'10018']", "[0L,301,'10019']"}},
      {"reward of two", "ItemUI_ProductReward", {301, 1}, false, {"[1L,301,'10018']", "[0L,301,'10019']"}},
      {"reward of one", "ItemUI_ProductReward", {302}, false, {"[0L,302,'10019']"}},
      {"empty reward", "ItemUI_ProductReward", {}, false, {}},
      {"product reset", "ItemUI_ProductReset", {301}, false, {"[0L,301,'10019']"}},
      {"activity launch", "CommonModule_Activity_Lunch", {2001001}, true, {"[1L,2001001,'20000']"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.common)
      CommonMsgDispatcher::SendMessageArgs(c.message, c.args);
    else
      MsgDispatcher::SendMessageArgs(c.message, c.args);
    EXPECT_EQ(changes.Take(), c.changes);
  }
  // The two rewards of product 301 add up over the rows: 2 + 1 = 3.
  EXPECT_EQ(Stats::EventCount(10018, 301), 3);
  EXPECT_EQ(Stats::EventCount(10019, 301), 0);
}

TEST_F(StatisticsTest, ASaveWritesOnlyCountersWithAValueAsCompressedJson) {
  Stats::AddEventCount(60, 0);  // a counter of 0 is not written
  Stats::AddEventCount(61, 4);
  Stats::AddEventCount(62, 5, 6);
  GameStatisticsControl::I()->Manager()->OnSave();
  const std::string text = StoredText();
  const std::string json = GameFrame::StatistUtils::GZipDecompressString(text);
  // Equal texts would mean that decompressing changed nothing, so the record was not stored
  // compressed.
  ASSERT_NE(json, text);
  EXPECT_EQ(json.find(' '), std::string::npos);
  EXPECT_EQ(json.find("\"StatisticsEvent\":60"), std::string::npos);
  EXPECT_NE(json.find(R"({"StatisticsEvent":61,"count":4,"items":[]})"), std::string::npos);
  // Counter 62 is written with an own count of 0 because its sub-counter 5 holds 6. A counter is
  // left out when neither has a value.
  EXPECT_NE(json.find(R"({"StatisticsEvent":62,"count":0,"items":[{"eventId":5,"count":6}]})"), std::string::npos);
  // rfind() from position 0 can match just at the start, so this checks that the text begins with
  // the time stamp.
  EXPECT_EQ(json.rfind("{\"firstStartTimeStamp\":", 0), 0u);
}

TEST_F(StatisticsTest, TheFirstLoadOfANewPlayerStartsTheRecord) {
  EXPECT_EQ(initOver, 1);
  GameStatisticsJsonData* r = GameStatisticsControl::I()->Manager()->Record();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->firstStartTimeStamp, GameFrame::TimeHelper::ToTimestampLong(clock.LocalNow()));
  EXPECT_EQ(Stats::EventCount(10902), 1);
  EXPECT_EQ(TimeToRefreshControl::I()->GroupCount(), 1u);
  // The refresh from time stamp 0 falls due at once.
  Run(1.1);
  // The load has counted 10902, and the refresh that follows counts 10901. 10900 stays at 0 on a
  // first start.
  EXPECT_EQ(Stats::EventCount(10901), 1);
  EXPECT_EQ(Stats::EventCount(10900), 0);
  // The refresh leaves its own time in the record, so the next one is no longer measured from 0.
  EXPECT_GT(r->lastRefreshTimeStamp, 0);
}

class StatisticsLoadTest : public StatisticsFixture {};

TEST_F(StatisticsLoadTest, StoredTextsReadCompressedOrPlainAndGarbageIsKeptAside) {
  GameStatisticsJsonData stored;
  stored.firstStartTimeStamp = 1234;
  stored.lastRefreshTimeStamp = 5678;
  // Puts 9 under id 10015, the level counter, which the rows below read back through GameValue().
  stored.datas.push_back({10015, 9});
  const std::string plain = WriteStatisticsJson(stored);
  struct Case {
    const char* name;
    std::string text;
    int64_t first;   // 0: a new record
    int64_t level;
  } cases[] = {{"compressed", GameFrame::StatistUtils::GZipCompressString(plain), 1234, 9},
               {"plain JSON", plain, 1234, 9},
               {"garbage", "#not a record#", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row closes the running store and boots anew, the first row closing what the fixture
    // opened. The text has to be written before Start(), which reads it.
    End();
    Boot();
    ASSERT_TRUE(GameFrame::LocalDataFile::Write("CommonGameModuleGameStatisticsManager", c.text, true));
    Start();
    GameStatisticsJsonData* r = GameStatisticsControl::I()->Manager()->Record();
    ASSERT_NE(r, nullptr);
    // Garbage leads to a new record stamped from the clock. The bound is far above the stored
    // 1234, so a stamp left from an earlier row cannot pass.
    if (c.first)
      EXPECT_EQ(r->firstStartTimeStamp, c.first);
    else
      EXPECT_GT(r->firstStartTimeStamp, 1'000'000'000'000);
    EXPECT_EQ(Stats::GameValue(10015), c.level);
    // The stored record holds no 10902, so the 1 is counted by this load, and no count from the
    // previous row has leaked into it.
    EXPECT_EQ(Stats::EventCount(10902), 1);
  }
  EXPECT_TRUE(h.Log().Contains("统计数据解析失败"));
  // The record base moved the file aside as it was.
  const auto path = GameFrame::LocalDataFile::RecordPath("CommonGameModuleGameStatisticsManager", true);
  ASSERT_TRUE(path);
  const auto kept = engine::KeptAsideCopies(*path);
  // One copy for three rows: the compressed and the plain text were read and left nothing aside.
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // The copy is still encrypted as the record file was, so it has to be decrypted before it can be
  // compared with the text written above.
  const auto text = GameFrame::XXTEAHelper::Decrypt(bytes, GameFrame::CipherKeys::RecordKey());
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->begin(), text->end()), "#not a record#");
}

}  // namespace
