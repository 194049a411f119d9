// The console's log store: lines from any thread stored once and in order,
// the tag rule, collapse and filters, the memory cap, the waiting list's
// bound, the redaction of secrets and the saved "Logs.txt".
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "tests/support/EngineHarness.h"

namespace {

using T = ConsoleLogRecords::_LogType;

// Feeds lines to the console's log store and checks what it keeps, counts, filters, masks and
// saves. Lines written through engine::Log or CaptureLogThread wait until OnUpdate stores them,
// while AddLog stores at once, so tests of the first kind must drain before they look at the logs.
// The handler is static state of ConsoleWindowUI: it is made anew for each test and set to show
// everything, and `h` only borrows it.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEcho(false);
    // The reset comes before the init so that a handler left by earlier code is not taken over
    // with its lines and counters.
    ConsoleWindowUI::ResetStaticMember();
    ConsoleWindowUI::InitStaticMember();
    h = ConsoleWindowUI::logHandler();
    ASSERT_NE(h, nullptr);
    // Stored settings of an earlier test must not leak in.
    h->collapse = false;
    h->showLog = h->showWarning = h->showError = h->showCustomError = true;
    h->filterText.clear();
  }
  void TearDown() override {
    ConsoleWindowUI::ResetStaticMember();
    engine::Log::SetStderrEcho(true);
  }
  // Turns a list of records into plain messages, so that content and order are compared in one
  // expectation.
  std::vector<std::string> Conditions(const std::vector<ConsoleLogHandler::LogPtr>& list) const {
    std::vector<std::string> out;
    for (const auto& l : list) out.push_back(l->condition());
    return out;
  }
  testsupport::EngineHarness engine;
  ConsoleLogHandler* h = nullptr;
};

TEST_F(Capture, EightThreadsLineByLineStoredOnceWholeAndInOrderWhileTheMainThreadDrains) {
  constexpr int kThreads = 8, kLines = 10000;
  std::atomic<int> done{0};
  std::vector<std::thread> writers;
  // Each writer gets its number by value, because the loop variable changes while the threads run,
  // and shares only the atomic counter.
  for (int t = 0; t < kThreads; ++t)
    writers.emplace_back([t, &done] {
      for (int i = 0; i < kLines; ++i) {
        // The body names its thread and position, and the sum is computed from that body. The
        // reader can compute it again, so a line cut short or mixed with another does not match.
        const std::string body = "t" + std::to_string(t) + " #" + std::to_string(i);
        const size_t sum = std::hash<std::string>{}(body) % 100000;
        // Every eighth line an error, so the waiting error count moves too.
        engine::Log::Write(i % 8 == 0 ? engine::LogKind::Error : engine::LogKind::Log, body + " c" + std::to_string(sum));
      }
      ++done;
    });
  while (done < kThreads) h->OnUpdate();
  // The draining loop may end with lines still waiting, since a writer raises `done` right after
  // its last write. The last OnUpdate, after the joins, collects those.
  for (auto& w : writers) w.join();
  h->OnUpdate();

  // A missing key starts at 0, which is the first number each writer uses.
  std::map<int, int> next;
  size_t ours = 0;
  for (const auto& log : h->logs) {
    const std::string& c = log->condition();
    // Lines that do not start with 't' are not from the writers and would break the parsing below.
    if (c.empty() || c[0] != 't') continue;
    ++ours;
    std::istringstream in(c);
    std::string tag, seq, sum;
    in >> tag >> seq >> sum;
    const int thread = std::stoi(tag.substr(1)), i = std::stoi(seq.substr(1));
    // A lost line makes `i` larger than expected and a repeated one makes it smaller. Order is
    // checked per thread only, as the threads may interleave freely.
    ASSERT_EQ(i, next[thread]) << "thread " << thread << " out of order or repeated: " << c;
    ++next[thread];
    const std::string body = tag + " " + seq;
    ASSERT_EQ(sum, "c" + std::to_string(std::hash<std::string>{}(body) % 100000)) << "cut or mixed: " << c;
    ASSERT_EQ(log->logType, i % 8 == 0 ? T::Error : T::Log);
  }
  EXPECT_EQ(ours, size_t(kThreads) * kLines);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLines) << "thread " << t;
  // Each thread writes errors at 0, 8, up to 9992, which is 1250 of them, so eight threads give
  // 10000.
  EXPECT_EQ(h->numOfLogsError, kThreads * kLines / 8);
  // The four counters split the store between them: every record is counted under exactly one
  // kind.
  EXPECT_EQ(h->numOfLogs + h->numOfLogsError + h->numOfLogsWarning + h->numOfLogsCustomError, int(h->logs.size()));
  EXPECT_EQ(h->NumOfWaitAddError(), 0);
  EXPECT_EQ(h->WaitingCount(), 0u);
  EXPECT_EQ(h->NumOfDroppedWaiting(), 0);
}

// The marker counts when it stands in the second pair of brackets, after the time. "[12:00]
// ErrorNoBugly:" has one pair only, so it keeps the engine's kind, as do an empty line and an
// empty tag.
TEST_F(Capture, TheTagRuleMakesCustomErrorsOfTheNoCrashReportLinesOnly) {
  struct Case {
    const char* name;
    std::string condition;
    T engineKind, stored;
  } cases[] = {
      {"framework marker", "<color=#FF0000>[12:00:00:000-3]--[ErrorNoCrashReport:] </color>boom", T::Log, T::CustomError},
      {"older marker", "[12:00:00:000-3]--[ErrorNoBugly:] x", T::Log, T::CustomError},
      {"other tag", "[12:00:00:000-3]<color=#F1EB0C>[UI:] </color>x", T::Warning, T::Warning},
      {"no brackets", "plain line", T::Error, T::Error},
      {"one pair only", "[12:00] ErrorNoBugly:", T::Log, T::Log},
      {"empty", "", T::Assert, T::Assert},
      {"empty tag", "a]--[]", T::Log, T::Log},
  };
  for (const Case& c : cases) EXPECT_EQ(ConsoleLogHandler::KindOf(c.condition, c.engineKind), c.stored) << c.name;
  // Through the engine: a no-crash-report line counts as a custom error.
  engine::Log::Write(engine::LogKind::Log, cases[0].condition);
  // Writing only queues the line, so the custom error counter is read after this drain.
  h->OnUpdate();
  EXPECT_EQ(h->numOfLogsCustomError, 1);
  EXPECT_TRUE(ConsoleWindowUI::HasLogsError());
}

TEST_F(Capture, CollapseCountsFiltersAndTheSavedFile) {
  // Message and trace together decide whether two lines are the same. Trace A comes twice and
  // trace B once, so with the warning there are four records but three distinct ones.
  h->AddLog("same", "trace A", T::Log);
  h->AddLog("same", "trace B", T::Log);
  h->AddLog("same", "trace A", T::Log);
  h->AddLog("careful", "", T::Warning);
  EXPECT_EQ(h->collapsedLogs.size(), 3u) << "two stack traces make two distinct lines";
  EXPECT_EQ(h->logs.size(), 4u);
  EXPECT_EQ(h->logs[0]->count, 2) << "the first record counts its repeats, collapse off too";
  EXPECT_EQ(h->currentLog.size(), 4u) << "collapse off: every line a row";
  EXPECT_EQ(h->numOfLogs, 3);
  EXPECT_EQ(h->numOfCollapsedLogs, 2);

  // Collapse on: a repeat changes the shown first record, and adds no row.
  h->collapse = true;
  // Changing a filter field does not rebuild the rows by itself in this test, so the list is
  // recalculated after each change.
  h->calculateCurrentLog();
  EXPECT_EQ(Conditions(h->currentLog), (std::vector<std::string>{"same", "same", "careful"}));
  // Emptied so that the entries checked next come from the one AddLog that follows.
  h->changeList.clear();
  h->AddLog("same", "trace B", T::Log);
  ASSERT_EQ(h->changeList.size(), 1u);
  EXPECT_FALSE(h->changeList[0].added);
  // The rows are trace A, trace B and the warning, so the repeat of trace B reports row 1.
  EXPECT_EQ(h->changeList[0].index, 1);
  EXPECT_EQ(h->numOfLogs, 4) << "every line still counted";
  // Not shown (filtered out): no change at all.
  h->showLog = false;
  h->calculateCurrentLog();
  h->changeList.clear();
  h->AddLog("same", "trace A", T::Log);
  EXPECT_TRUE(h->changeList.empty());
  EXPECT_EQ(Conditions(h->currentLog), std::vector<std::string>{"careful"}) << "the kind filter hides from currentLog";
  // Four lines from the start and two repeats since.
  EXPECT_EQ(h->logs.size(), 6u) << "but not from the store";

  // The text filter looks at the message only, without case.
  h->showLog = true;
  h->collapse = false;
  h->filterText = "CARE";
  h->calculateCurrentLog();
  EXPECT_EQ(Conditions(h->currentLog), std::vector<std::string>{"careful"});
  // The word occurs only in the stack traces, so no row may match.
  h->filterText = "trace";
  h->calculateCurrentLog();
  EXPECT_TRUE(h->currentLog.empty());

  // "Logs.txt": every stored line, filters ignored, kind name, message, trace.
  std::string text;
  const std::string path = h->SaveLogsToDevice(text);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path, engine::Application::PersistentDataPath() + "/Logs.txt");
  // Each record is kind, message and trace on lines of their own. The warning has an empty trace,
  // which leaves the blank line after "careful".
  const std::string golden =
      "Log\nsame\ntrace A\n" "Log\nsame\ntrace B\n" "Log\nsame\ntrace A\n" "Warning\ncareful\n\n"
      "Log\nsame\ntrace B\n" "Log\nsame\ntrace A\n";
  EXPECT_EQ(text, golden);
  // Opened as binary so that no line ending is translated before the comparison.
  std::ifstream in(path, std::ios::binary);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), golden);
}

TEST_F(Capture, ASaveThatCannotWriteKeepsTheOldFileAndStillGivesTheText) {
  h->AddLog("kept", "", T::Log);
  const std::string path = engine::Application::PersistentDataPath() + "/Logs.txt";
  std::string text;
  // This first save leaves the good file that the failing one must not touch.
  ASSERT_FALSE(h->SaveLogsToDevice(text).empty());
  // The temporary file's place is taken by a folder: the write fails.
  std::filesystem::create_directory(path + ".tmp");
  h->AddLog("more", "", T::Log);
  // An empty path reports the failure, while `text` still receives both lines.
  EXPECT_TRUE(h->SaveLogsToDevice(text).empty());
  EXPECT_EQ(text, "Log\nkept\n\nLog\nmore\n\n");
  std::ifstream in(path);
  std::stringstream file;
  file << in.rdbuf();
  EXPECT_EQ(file.str(), "Log\nkept\n\n") << "the last good log stays";
  // The folder would block the next save to this path as well.
  std::filesystem::remove_all(path + ".tmp");
}

TEST_F(Capture, PastTheCapEverythingGoesTheWindowIsToldAndTheSharedTextsGoToo) {
  int cleared = 0;
  h->EventOnClear.Add([&] { ++cleared; });
  h->maxSize = 0.01f;  // about 10 KB
  size_t most = 0;
  for (int i = 0; i < 3000; ++i) {
    // The number makes each message unique, so the shared texts would grow towards 3000 if
    // clearing left them behind.
    engine::Log::Info("[12:00:00:" + std::to_string(i) + "-1] a line with its own time " + std::string(40, 'x'));
    h->OnUpdate();
    // Sampled after every drain, so the peak is seen and not just the size at the end.
    most = std::max(most, h->CachedStringCount());
  }
  EXPECT_GT(cleared, 5);
  EXPECT_LT(most, 200u) << "the shared texts are emptied with each clear";
  EXPECT_LE(h->TotalMemUsage(), h->maxSize);
  // The cap's own line is stored in the same drain, after the clear.
  bool capLine = false;
  for (const auto& l : h->logs) capLine |= l->condition() == "Memory Usage Reach0.01 mb So It is Cleared";
  EXPECT_TRUE(capLine || h->logs.empty());
}

TEST_F(Capture, WhileNothingDrainsTheWaitingListKeepsItsBoundDroppingTheOldest) {
  const std::string big(600 * 1024, 'y');  // about 1.2 MB each as estimated
  // The numbers 10 to 29 give twenty lines with a two-digit prefix each. The only error goes in
  // first, so it is the first to be dropped.
  for (int i = 10; i < 30; ++i) h->CaptureLogThread(std::to_string(i) + big, "", i == 10 ? T::Error : T::Log);
  EXPECT_LT(h->WaitingCount(), 20u);
  // Kept and dropped lines must add up to the twenty that were sent.
  EXPECT_EQ(h->NumOfDroppedWaiting(), int64_t(20 - h->WaitingCount()));
  EXPECT_EQ(h->NumOfWaitAddError(), 0) << "the dropped error no longer counts as waiting";
  h->OnUpdate();
  ASSERT_FALSE(h->logs.empty());
  bool newest = false, oldest = false;
  for (const auto& l : h->logs) {
    newest |= l->condition().rfind("29", 0) == 0;
    oldest |= l->condition().rfind("10", 0) == 0;
  }
  EXPECT_TRUE(newest) << "the newest lines stay";
  EXPECT_FALSE(oldest) << "the oldest went";
}

TEST_F(Capture, StoredLinesShowNoSecret) {
  // These values have no key beside them in the text, so the store can only know them from this
  // callback. Their first four characters stay readable.
  h->SetHeldSecrets([] { return std::vector<std::string>{"DEV-1234567890", "srv-token-abcdef"}; });
  struct Case {
    std::string line, stored;
  } cases[] = {
      {"Authorization: Bearer t-abc.DEF_123", "Authorization: Bearer ****"},
      {R"({"app_id":"cli_x","app_secret":"s3cr3t"})", R"({"app_id":"cli_x","app_secret":"****"})"},
      {R"({"code":0,"tenant_access_token":"t-xyz", "expire":7200})", R"({"code":0,"tenant_access_token":"****", "expire":7200})"},
      {R"(body {\"token\":\"abc\"} end)", R"(body {\"token\":\"****\"} end)"},
      {"login DEV-1234567890 with srv-token-abcdef", "login DEV-**** with srv-****"},
      {"a token word stays", "a token word stays"},
  };
  // The same text goes in as message and as trace, so one table checks the masking of both.
  for (const Case& c : cases) h->CaptureLogThread(c.line, c.line, T::Log);
  h->OnUpdate();
  // Equal sizes make it valid to pair record and case by index below.
  ASSERT_EQ(h->logs.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(h->logs[i]->condition(), cases[i].stored) << cases[i].line;
    EXPECT_EQ(h->logs[i]->stacktrace(), cases[i].stored) << "the trace too";
  }
}

TEST_F(Capture, SettingsAreReadAtCreationAndWrittenBySaveSetting) {
  h->collapse = true;
  h->showWarning = false;
  h->filterText = "abc";
  h->SaveSetting();
  ConsoleWindowUI::ResetStaticMember();
  ConsoleWindowUI::InitStaticMember();
  // `h` still points to the handler from before the reset, so everything from here on goes through
  // `again`.
  ConsoleLogHandler* again = ConsoleWindowUI::logHandler();
  EXPECT_TRUE(again->collapse);
  EXPECT_FALSE(again->showWarning);
  EXPECT_TRUE(again->showClogTime) << "default on";
  EXPECT_EQ(again->filterText, "abc");
  // Saves the settings back to their plain values, so the changed ones do not stay stored after
  // this test.
  again->collapse = false;
  again->showWarning = true;
  again->filterText.clear();
  again->SaveSetting();
}

}  // namespace
