/*
 * Checks the exact text that the logging class writes, who may switch it off and how values are
 * turned into text. The fixture fixes the clock, the frame number and the main thread, so whole
 * lines can be compared with literals. Most of the work is done by tables of cases: each case
 * writes through one form, takes the captured lines and compares them. The tests of joining and
 * tag names need no fixture, because they only look at returned strings.
 */
#include "framework/boot/CLog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;
using engine::LogType;

namespace {

// Has no text form of its own, so it shows the fallback to the number: C is the third value and
// prints as 2.
enum class Plain { A, B, C };

struct Named {
  int id;
};
// The stream operator is all the logger needs to print a type of the test's own.
std::ostream& operator<<(std::ostream& os, const Named& n) { return os << "Named#" << n.id; }

// Pins the time stamp to 12:34:56.789 local time, steps the engine to frame 3,
// and makes this thread the main thread.
class CLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from today's date and replaces only the time of day, so the stamp reads 12:34:56 in
    // whatever time zone the test runs.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_min = 34;
    local.tm_sec = 56;
    // Leaves it to mktime to work out whether daylight saving applies on that date. A wrong fixed
    // value could move the hour away from 12.
    local.tm_isdst = -1;
    // time_t is taken in whole seconds here, so the 789 milliseconds are added afterwards.
    auto at = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(789);
    // The lambda owns a copy of the moment and returns it each time, so all lines of a test carry
    // the same stamp.
    CLog::SetClock([at] { return at; });
    engine::Log::SetMainThread();
    harness = std::make_unique<testsupport::EngineHarness>();
    harness->Step(3);
    // Read back from the engine instead of written as a literal, so the expected prefix follows
    // the engine's own count.
    frame = std::to_string(engine::Time::FrameCount());
    // Drops whatever start-up and the steps logged, since the tests count lines exactly.
    harness->Log().Clear();
  }
  void TearDown() override {
    // Clock, switch and mask are static and would reach later tests in the same program.
    CLog::SetClock({});
    CLog::IsShowLog = true;
    CLog::LogTagMask = 0xFFFFFF;
  }
  // Returns the captured entries and empties the capture, so each case of a table sees only the
  // line it wrote.
  std::vector<engine::LogEntry> Take() {
    auto e = harness->Log().Entries();
    harness->Log().Clear();
    return e;
  }
  // The prefix of a main-thread line, for example "[12:34:56:789-3]" at frame 3.
  std::string H() const { return "[12:34:56:789-" + frame + "]"; }

  std::unique_ptr<testsupport::EngineHarness> harness;
  std::string frame;
};

TEST_F(CLogTest, GoldenLinesOfEveryForm) {
  struct Case {
    const char* name;
    std::function<void()> write;
    LogType level;
    std::string line;
  };
  const std::string h = H();
  // The rows show three layouts. Without a colour only the tag is wrapped in the default colour;
  // with one the text is wrapped too; ReleaseLog and LogProcedure have prefixes of their own
  // without the frame. Color(1, 0.5, 0) becomes FF8000, as 0.5 * 255 = 127.5 is rounded up to 128,
  // hex 80. Combined tags don't keep the order of the expression: UI | Audio prints "Audio, UI".
  const std::vector<Case> cases = {
      {"Error", [] { CLog::Error("bad ", 1); }, LogType::Error, h + "bad , 1"},
      {"Warning", [] { CLog::Warning("w"); }, LogType::Warning, h + "w"},
      {"ErrorNoCrashReport", [] { CLog::ErrorNoCrashReport("x"); }, LogType::Info,
       "<color=#FF0000>" + h + "--[ErrorNoCrashReport:] </color>x"},
      {"ReleaseLog", [] { CLog::ReleaseLog("r"); }, LogType::Info, "[rslease--12:34:56:789]r"},
      {"LogProcedure", [] { CLog::LogProcedure("p"); }, LogType::Info, "<color=#4688BC>[Fsm:]p</color>"},
      {"Log one-argument form", [] { CLog::Log("hi"); }, LogType::Info, h + "<color=#F1EB0C>[GameTAG1:] </color>hi"},
      {"Log with tag", [] { CLog::Log(LogTAG::Config, "c"); }, LogType::Info, h + "<color=#F1EB0C>[Config:] </color>c"},
      {"LogByColor text", [] { CLog::LogByColor(LogTAG::UI, "123ABC", "u"); }, LogType::Info,
       h + "<color=#123ABC>[UI:]u</color>"},
      {"LogByColor empty colour is uncoloured", [] { CLog::LogByColor(LogTAG::UI, "", "u"); }, LogType::Info,
       h + "<color=#F1EB0C>[UI:] </color>u"},
      {"LogByColor Color ignores alpha", [] { CLog::LogByColor(engine::Color(1, 0.5f, 0, 0.2f), "g"); },
       LogType::Info, h + "<color=#FF8000>[GameTAG1:]g</color>"},
      {"UILog", [] { CLog::UILog("a"); }, LogType::Info, h + "<color=#F1EB0C>[UI:] </color>a"},
      {"LangLog", [] { CLog::LangLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[Lang:] </color>a"},
      {"IAPLog", [] { CLog::IAPLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[IAP:] </color>a"},
      {"NetLog", [] { CLog::NetLog("a"); }, LogType::Info, h + "<color=#D95BA5>[NetWork:]a</color>"},
      {"AssetBundlesLog", [] { CLog::AssetBundlesLog("a"); }, LogType::Info,
       h + "<color=#F1EB0C>[AssetBundles:] </color>a"},
      {"DownloadLog", [] { CLog::DownloadLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[Download:] </color>a"},
      {"GameModelLog", [] { CLog::GameModelLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[GameModel:] </color>a"},
      {"FrameworkLog", [] { CLog::FrameworkLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[GFDefault:] </color>a"},
      {"SDKLog", [] { CLog::SDKLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[SDK:] </color>a"},
      {"AdsLog", [] { CLog::AdsLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[Ads:] </color>a"},
      {"AudioLog", [] { CLog::AudioLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[Audio:] </color>a"},
      {"EffectLog", [] { CLog::EffectLog("a"); }, LogType::Info, h + "<color=#F1EB0C>[Effect:] </color>a"},
      {"ReportLog is green", [] { CLog::ReportLog("a"); }, LogType::Info, h + "<color=#00FF00>[Report:]a</color>"},
      {"combined tag inside the mask", [] { CLog::Log(LogTAG::UI | LogTAG::Audio, "a"); }, LogType::Info,
       h + "<color=#F1EB0C>[Audio, UI:] </color>a"},
      {"tag 0 passes and prints its number", [] { CLog::Log(LogTAG(0), "a"); }, LogType::Info,
       h + "<color=#F1EB0C>[0:] </color>a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    auto e = Take();
    // Must be fatal, as the checks below read the first entry.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].type, c.level);
    EXPECT_EQ(e[0].text, c.line);
  }
}

TEST_F(CLogTest, SwitchOffKeepsOnlyTheAlwaysWrittenForms) {
  CLog::SetIsShowLog(false);
  CLog::Error("e");
  CLog::ErrorNoCrashReport("n");
  CLog::ReleaseLog("r");
  CLog::Warning("w");
  CLog::LogProcedure("p");
  CLog::Log("t");
  CLog::NetLog("t");
  CLog::ReportLog("t");
  CLog::LogByColor(LogTAG::UI, "FF0000", "t");
  auto lines = harness->Log().Lines();
  // Four lines from ten calls: the switch reports itself, then Error, ErrorNoCrashReport and
  // ReleaseLog get through. Warning is silenced as well, although Error is not.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "关闭日志");
  EXPECT_EQ(lines[1], H() + "e");
  EXPECT_NE(lines[2].find("[ErrorNoCrashReport:]"), std::string::npos);
  EXPECT_EQ(lines[3], "[rslease--12:34:56:789]r");
  EXPECT_FALSE(CLog::IsShowLog);

  harness->Log().Clear();
  CLog::SetIsShowLog(true);
  EXPECT_EQ(harness->Log().Lines(), std::vector<std::string>{"开启日志"});
}

TEST_F(CLogTest, MaskFiltersTaggedLines) {
  struct Case {
    const char* name;
    int32_t mask;
    LogTAG tag;
    bool written;
  };
  // A line passes when all bits of its tag are in the mask; sharing one bit is not enough. So UI |
  // Audio fails under a mask of UI alone, and tag 0 passes even an empty mask, having no bit that
  // could be absent. The default 0xFFFFFF covers bits 0 to 23, and 0x1FFFFFF adds bit 24, which
  // AssetBundlesDetailed needs.
  const std::vector<Case> cases = {
      {"detailed bundles outside the default mask", 0xFFFFFF, LogTAG::AssetBundlesDetailed, false},
      {"detailed bundles inside a wider mask", 0x1FFFFFF, LogTAG::AssetBundlesDetailed, true},
      {"one bit of two outside", int32_t(LogTAG::UI), LogTAG::UI | LogTAG::Audio, false},
      {"both bits inside", int32_t(LogTAG::UI | LogTAG::Audio), LogTAG::UI | LogTAG::Audio, true},
      {"tag 0 under an empty mask", 0, LogTAG(0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CLog::LogTagMask = c.mask;
    CLog::Log(c.tag, "m");
    EXPECT_EQ(Take().size(), c.written ? 1u : 0u);
  }
  // Untagged forms never consult the mask.
  CLog::LogTagMask = 0;
  CLog::Warning("w");
  CLog::LogProcedure("p");
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(CLogTest, WorkerThreadLineHasAnEmptyFrameField) {
  std::thread worker([] {
    CLog::Log(LogTAG::NetWork, "from worker");
    CLog::Error("err");
  });
  // Waits for both lines before the capture is read. The worker is not the thread named in SetUp,
  // so the frame is left out but the dash before it stays.
  worker.join();
  auto lines = harness->Log().Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[12:34:56:789-]<color=#F1EB0C>[NetWork:] </color>from worker");
  EXPECT_EQ(lines[1], "[12:34:56:789-]err");
}

TEST(CLogJoinTest, ArgumentsJoinWithCommaAndTheirTextForms) {
  int* nullInt = nullptr;
  // A null text pointer must be caught before it is treated as a string, since reading through it
  // would be undefined.
  const char* nullText = nullptr;
  int five = 5;
  struct Case {
    const char* name;
    std::string got, want;
  };
  // Among the numbers, 0.1f must print as 0.1 and not with the extra digits it gains when widened
  // to double, and the largest 64-bit value would show as -1 if it passed through a signed type. A
  // pointer prints what it points to, not its address, and 'c' prints as a letter, not as 99.
  const std::vector<Case> cases = {
      {"empty list", CLog::ObjectsToString(), ""},
      {"null first then two values", CLog::ObjectsToString(nullptr, 1, "b"), "null, 1, b"},
      {"null pointers", CLog::ObjectsToString(nullInt, nullText, std::shared_ptr<int>()), "null, null, null"},
      {"pointer to a value prints the value", CLog::ObjectsToString(&five), "5"},
      {"bool", CLog::ObjectsToString(true, false), "True, False"},
      {"numbers", CLog::ObjectsToString(-3, 2.5, 0.1f, uint64_t{18446744073709551615ull}),
       "-3, 2.5, 0.1, 18446744073709551615"},
      {"enum without names as its number", CLog::ObjectsToString(Plain::C), "2"},
      {"flags enum by name", CLog::ObjectsToString(LogTAG::SDK | LogTAG::Ads), "SDK, Ads"},
      {"streamable type", CLog::ObjectsToString(Named{4}), "Named#4"},
      {"optional", CLog::ObjectsToString(std::optional<int>(), std::optional<int>(2)), "null, 2"},
      {"strings as they are", CLog::ObjectsToString(std::string("a"), std::string_view("b"), 'c'), "a, b, c"},
      {"prefix", CLog::ObjectsToStringWithPrefix("P:", 1, 2), "P:1, 2"},
      {"absent prefix", CLog::ObjectsToStringWithPrefix(std::nullopt, 1), "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.got, c.want);
  }
}

TEST(CLogTagTest, UnnamedBitsPrintAsNumber) {
  // 0x2000000 is bit 25, which has no name, so the decimal value is printed instead of an empty
  // text.
  EXPECT_EQ(ToLogString(LogTAG(0x2000000)), "33554432");
  EXPECT_EQ(ToLogString(LogTAG::AssetBundles | LogTAG::AssetBundlesDetailed), "AssetBundles, AssetBundlesDetailed");
}

TEST(GlobalEngineAPITest, DestroyIgnoresNullAndDestroyedObjects) {
  testsupport::EngineHarness h;
  auto* go = engine::GameObject::Create("victim");
  engine::Ref<engine::GameObject> ref(go);
  // The cast gives the null a pointer type, so this call tests a null object pointer while the
  // next one passes a Ref.
  GlobalEngineAPI::Destroy(static_cast<engine::Object*>(nullptr));
  GlobalEngineAPI::Destroy(ref);
  // The object goes away during the step, so the Ref is checked only after it.
  h.Step();
  EXPECT_FALSE(ref);
  EXPECT_NO_FATAL_FAILURE(GlobalEngineAPI::Destroy(ref));  // now empty: nothing happens
}

}  // namespace
