/*
 * Tests downloads from the request to the finished file, first against a local content server and
 * then with a helper driven by hand. A download is added to the shared manager, an agent writes
 * the bytes to a temporary path, and on success that file takes the place of the target. The
 * fixture records the manager's events in one list, and tests step frames until the expected event
 * appears. Frames normally carry no time, so time-outs and speed move just where a test passes
 * time itself. The last tests call the record types and the real helper directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "framework/boot/GameFrameException.h"
#include "framework/net/DownloadManager.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalContentServer.h"

using namespace GameFrame;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing target shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
void WriteFile(const fs::path& p, const std::string& bytes) {
  // An output stream does not create folders, so they are made first. An existing file is
  // truncated by the write.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // The first term repeats after 256 bytes, and the second shifts it by one at each multiple of
  // 4093. At i = 4093 the sum is 126883 + 1, whose low byte is 164 instead of 163. A long body
  // with a block lost or moved by a multiple of 256 therefore still compares as different.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 31 + i / 4093) & 0xff);
  return s;
}

// What the manager's four events said, in order.
struct Events {
  // A copy of the event's values at the time it was raised. The error text is filled in just for
  // failures.
  struct Entry {
    char kind;  // 's'tart, 'u'pdate, 'o'k, 'f'ailure
    int32_t serial;
    std::string path, uri, error;
    int64_t length;
  };
  std::vector<Entry> all;
  size_t Count(char kind) const {
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [&](const Entry& e) { return e.kind == kind; }));
  }
  // Searches from the newest entry and returns null if the kind has not occurred, so callers check
  // the count before they use the result. The pointer is into the vector and does not survive a
  // later event.
  const Entry* Last(char kind) const {
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  void Listen(DownloadManager* m) {
    // Builds a handler for one kind. The inner lambda takes its event by auto, so start, update
    // and success share one body although their argument types differ. The handlers hold a pointer
    // to this object, which must stay in place while events can arrive.
    auto base = [this](char kind) {
      return [this, kind](DownloadManager&, auto& e) {
        all.push_back({kind, e.SerialId, e.DownloadPath, e.DownloadUri, "", e.CurrentLength});
      };
    };
    m->AddDownloadStart(base('s'));
    m->AddDownloadUpdate(base('u'));
    m->AddDownloadSuccess(base('o'));
    m->AddDownloadFailure([this](DownloadManager&, DownloadFailureEventArgs& e) {
      all.push_back({'f', e.SerialId, e.DownloadPath, e.DownloadUri, e.ErrorMessage, e.CurrentLength});
    });
  }
};

class DownloadTest : public ::testing::Test {
 protected:
  // Listening starts in the constructor, so it is in effect before a derived fixture's constructor
  // adds its helper.
  DownloadTest() { events.Listen(M()); }

  // Looks the instance up on each call and stores nothing, because Shutdown makes the manager
  // forget it and the next call yields another.
  DownloadManager* M() { return DownloadManager::Instance(); }
  fs::path Target(const std::string& name) const { return dir.Path() / "dl" / name; }

  // Steps frames that carry no time (no time-out runs unless a test steps
  // one), until `done` holds, for at most 10 s of wall time.
  bool RunUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      h.StepReal(0, 0);
      std::this_thread::yield();
    }
    return true;
  }

  // Members are destroyed in reverse order, so the folder declared first outlives the server that
  // serves from it and the engine that writes to it.
  testsupport::TempDir dir;
  testsupport::LocalContentServer server{dir.Path() / "cdn"};  // before the engine: its requests end first
  testsupport::EngineHarness h;
  Events events;
};

TEST_F(DownloadTest, DownloadReplacesTheOldFileInAMissingFolderAndRemovesAStaleTemporary) {
  // These 2097157 bytes are more than two flushes of 1048576 and not a multiple of that size, so
  // the file is right only if the bytes left over at the end are written too.
  const std::string body = Pattern(2 * 1024 * 1024 + 5);
  server.PutFile("pack/1.0.0/a.bundle", body);
  const fs::path target = Target("sub/deeper/a.bundle");
  ASSERT_FALSE(fs::exists(target.parent_path()));
  const std::string uri = server.Url("pack/1.0.0/a.bundle");
  const int32_t id = M()->AddDownload(target.string(), uri, std::string("tag"));
  EXPECT_EQ(M()->HaveDownTask(uri), id);
  EXPECT_TRUE(M()->HaveDownTask(id));
  ASSERT_EQ(M()->GetAllDownloadInfos().size(), 1u);
  EXPECT_EQ(M()->GetAllDownloadInfos()[0].Description, target.string());

  // A stale temporary and an old file wait at the path: the first goes at the start, the second at the end.
  h.Step();
  ASSERT_EQ(events.Count('s'), 1u);
  // Written after the start event, so the download has to replace a file that appeared while it
  // was running.
  WriteFile(target, "old");
  ASSERT_TRUE(RunUntil([&] { return events.Count('o') + events.Count('f') > 0; }));
  // The message after the assertion is evaluated only if it fails, that is, when a failure entry
  // exists, so the null result of Last is not dereferenced.
  ASSERT_EQ(events.Count('f'), 0u) << events.Last('f')->error;
  EXPECT_EQ(ReadFile(target), body);
  EXPECT_FALSE(fs::exists(DownloadAgent::TemporaryPath(target.string())));
  const auto* ok = events.Last('o');
  EXPECT_EQ(ok->serial, id);
  EXPECT_EQ(ok->uri, uri);
  EXPECT_EQ(ok->length, static_cast<int64_t>(body.size()));
  // More than one update shows that progress is reported along the way and not just once at the
  // end.
  EXPECT_GT(events.Count('u'), 1u);
  EXPECT_EQ(events.all.front().kind, 's');
  EXPECT_EQ(events.all.front().length, 0);
  // The lookup by URI gives -1 as soon as the download has ended.
  EXPECT_EQ(M()->HaveDownTask(uri), -1);

  // Again over the file just written, with a stale temporary this time.
  WriteFile(DownloadAgent::TemporaryPath(target.string()), "stale bytes that would spoil the file");
  server.PutFile("pack/1.0.0/a.bundle", "new");
  M()->AddDownload(target.string(), uri);
  // The count includes the first download, so two means that the second one has ended.
  ASSERT_TRUE(RunUntil([&] { return events.Count('o') == 2; }));
  EXPECT_EQ(ReadFile(target), "new");
  // Success is reported before the agent returns to the free ones; this extra frame completes
  // that.
  h.Step();
  EXPECT_EQ(M()->WorkingAgentCount(), 0);
  EXPECT_EQ(M()->FreeAgentCount(), M()->TotalAgentCount());
  EXPECT_EQ(server.Requests()[0].range, "");  // every download starts from the first byte
}

// The bad downloads: the file at the path stays as it was, the failure says why,
// and once the server is mended, the same download succeeds.
struct BadCase {
  const char* name;
  testsupport::LocalContentServer::Switch sw;
  const char* uri;  // instead of the server's, when set
  const char* error;  // in the failure's message
  // Whether the temporary file is expected on disk after the failure.
  bool temporaryStays;
};

class BadDownloads : public DownloadTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadDownloads, KeepTheFileAndFailThenARetrySucceeds) {
  const auto& c = GetParam();
  const std::string body = Pattern(300000);
  server.PutFile("pack/1.0.0/b.bundle", body);
  server.SetSwitch("pack/1.0.0/b.bundle", c.sw);
  const fs::path target = Target("b.bundle");
  WriteFile(target, "the file that was there");
  // A case with its own address does not use the server at all, which is why it has no retry
  // below.
  const std::string uri = c.uri ? std::string(c.uri) : server.Url("pack/1.0.0/b.bundle");
  const int32_t id = M()->AddDownload(target.string(), uri);
  // The stalling case alone needs engine time to pass; the others fail by themselves in frames
  // without time.
  if (c.sw.stallAfter) {
    // Waits until the server has gone silent, using frames that add nothing to the time-out.
    ASSERT_TRUE(RunUntil([&] { return server.StalledCount() == 1; }));
    engine::Time::SetTimeScale(0);  // the time-out goes by unscaled time
    // Just short of the limit: 299.5 s must not fail. The next 0.5 s brings the sum to exactly
    // 300, which must, so the limit itself counts as timed out.
    h.StepReal(299.5f, 299.5f);
    EXPECT_EQ(events.Count('f'), 0u);
    h.StepReal(0.5f, 0.5f);
    EXPECT_TRUE(h.Log().Contains("任务超时了=300"));
  }
  ASSERT_TRUE(RunUntil([&] { return events.Count('f') > 0; })) << c.name;
  EXPECT_EQ(events.Count('o'), 0u) << c.name;
  const auto* f = events.Last('f');
  EXPECT_EQ(f->serial, id);
  EXPECT_NE(f->error.find(c.error), std::string::npos) << c.name << ": " << f->error;
  // The target is touched only by the final move, so a failure at any earlier point leaves the old
  // content.
  EXPECT_EQ(ReadFile(target), "the file that was there") << c.name;
  EXPECT_EQ(fs::exists(DownloadAgent::TemporaryPath(target.string())), c.temporaryStays) << c.name;
  EXPECT_EQ(M()->HaveDownTask(uri), -1) << c.name;
  // By URI the failed task is already gone; the lookup by id is checked after one more frame.
  h.Step();
  EXPECT_FALSE(M()->HaveDownTask(id));
  if (c.uri) return;  // nothing to mend

  server.ClearSwitch("pack/1.0.0/b.bundle");
  // Lets go of a connection that is still held, besides clearing the switch for the new request.
  server.ReleaseStalls();
  M()->AddDownload(target.string(), uri);
  ASSERT_TRUE(RunUntil([&] { return events.Count('o') == 1; })) << c.name;
  EXPECT_EQ(ReadFile(target), body) << c.name;
}

using Sw = testsupport::LocalContentServer::Switch;
// The cases cover a body cut short, two HTTP errors, a silence past the limit and an address that
// is refused. Status 416 is the one case in which the temporary file must be deleted. The last
// case uses plain HTTP to a host other than the local server, and the download must fail with a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDownloads,
    ::testing::Values(BadCase{"closed_mid_body", Sw{.closeAfter = 100000}, nullptr, "", true},
                      BadCase{"not_found", Sw{.status = 404}, nullptr, "404", true},
                      BadCase{"range_not_satisfiable", Sw{.status = 416}, nullptr, "416", false},
                      BadCase{"stall_past_the_time_out", Sw{.stallAfter = 20000}, nullptr, "Timeout", true},
                      BadCase{"plain_http_elsewhere", Sw{}, "http://cdn.example.com/pack/1.0.0/b.bundle",
                              "refused", true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(DownloadTest, FolderThatCannotBeMadeFailsAtOnceWithTheReason) {
  // An ordinary file takes the name the target's folder would need, so creating that folder has to
  // fail.
  WriteFile(dir.Path() / "dl" / "file", "a file where a folder should be");
  const fs::path target = dir.Path() / "dl" / "file" / "x.bundle";
  M()->AddDownload(target.string(), server.Url("pack/1.0.0/x.bundle"));
  h.Step();
  ASSERT_EQ(events.Count('f'), 1u);
  // The failure comes before the start event and before any request, so listeners must not rely on
  // a start preceding each failure.
  EXPECT_EQ(events.Count('s'), 0u);
  EXPECT_TRUE(h.Log().Contains("exception="));
  EXPECT_FALSE(events.Last('f')->error.empty());
  EXPECT_EQ(M()->WorkingAgentCount(), 0);  // cleared at once
  EXPECT_EQ(server.Requests().size(), 0u);
}

// 25 at once: 21 agents, 4 wait. While paused nothing starts and no time-out
// runs, but running downloads still end, are moved into place and reported;
// their agents are freed only once the pool runs again.
TEST_F(DownloadTest, TwentyFiveAtOnceWhilePausedAndTheEarliestPendingOfAUri) {
  const std::string body = Pattern(5000);
  server.PutFile("p/1/s.bin", body);
  // Holds the answers before their first body byte, so the running downloads stay open together
  // until the test releases them.
  server.SetSwitch("p/1/s.bin", Sw{.stallAfter = 0});
  const std::string uri = server.Url("p/1/s.bin");
  std::vector<int32_t> ids;
  // All share one URI but have separate targets, which lets the lookup by URI be compared with the
  // order of adding.
  for (int i = 0; i < 25; ++i) ids.push_back(M()->AddDownload(Target("f" + std::to_string(i)).string(), uri));
  EXPECT_EQ(M()->TotalAgentCount(), 21);
  h.Step();
  EXPECT_EQ(M()->WorkingAgentCount(), 21);
  EXPECT_EQ(M()->WaitingTaskCount(), 4);
  EXPECT_EQ(M()->HaveDownTask(uri), ids[0]);
  ASSERT_TRUE(RunUntil([&] { return server.StalledCount() == 21; }));

  M()->SetPaused(true);
  // Far beyond the 300 s limit, so a time-out that kept counting during the pause would show as
  // failures.
  h.StepReal(1000, 1000);
  EXPECT_EQ(events.Count('f'), 0u);
  server.ReleaseStalls();
  ASSERT_TRUE(RunUntil([&] { return events.Count('o') == 21; }));
  for (int i = 0; i < 21; ++i) EXPECT_EQ(ReadFile(Target("f" + std::to_string(i))), body) << i;
  // All 21 files are finished, yet their agents still count as working, so no waiting task could
  // start.
  EXPECT_EQ(M()->WorkingAgentCount(), 21);
  EXPECT_EQ(M()->WaitingTaskCount(), 4);
  // The first ones ended; later ones of the URI still wait.
  EXPECT_EQ(M()->HaveDownTask(uri), ids[21]);
  // Removes a task that has not started. It disappears from both lookups at once, and the next
  // waiting task of the URI takes its place.
  EXPECT_TRUE(M()->RemoveDownload(ids[21]));
  EXPECT_EQ(M()->HaveDownTask(uri), ids[22]);
  EXPECT_FALSE(M()->HaveDownTask(ids[21]));

  M()->SetPaused(false);
  // The 21 that ended during the pause plus the 3 still waiting give 24. The removed task must
  // leave no file behind.
  ASSERT_TRUE(RunUntil([&] { return events.Count('o') == 24; }));
  EXPECT_EQ(M()->HaveDownTask(uri), -1);
  EXPECT_FALSE(fs::exists(Target("f21")));
  h.Step();
  EXPECT_EQ(M()->WorkingAgentCount(), 0);
  EXPECT_EQ(M()->FreeAgentCount(), 21);
}

TEST_F(DownloadTest, RemovingARunningDownloadAbandonsItQuietly) {
  server.PutFile("p/1/s.bin", Pattern(5000));
  server.SetSwitch("p/1/s.bin", Sw{.stallAfter = 100});
  const std::string uri = server.Url("p/1/s.bin");
  const int32_t id = M()->AddDownload(Target("r.bin").string(), uri);
  // Makes sure that the download is really under way, with 100 of its 5000 bytes sent, before it
  // is removed.
  ASSERT_TRUE(RunUntil([&] { return server.StalledCount() == 1; }));
  EXPECT_TRUE(M()->RemoveDownload(id));
  EXPECT_EQ(M()->HaveDownTask(uri), -1);
  server.ReleaseStalls();
  // Enough time for a time-out, after the server was allowed to finish: neither may raise an event
  // for a removed download.
  h.StepReal(1000, 1000);
  h.Step(5);
  EXPECT_EQ(events.Count('o') + events.Count('f'), 0u);
  EXPECT_FALSE(fs::exists(Target("r.bin")));
  // Removal leaves the partial temporary file on disk.
  EXPECT_TRUE(fs::exists(DownloadAgent::TemporaryPath(Target("r.bin").string())));
}

// A helper the test drives by hand.
class FakeHelper : public DownloadHelperEvents<IDownloadAgentHelper> {
 public:
  void Download(const std::string& uri, const std::any&) override { asked.push_back(uri); }
  void Download(const std::string& uri, int64_t, const std::any&) override { asked.push_back(uri); }
  void Reset() override { ++resets; }
  void Shutdown() override { ++shutdowns; }

  // Raises the two events for one piece: first the bytes, then the same count as progress.
  void Emit(size_t n) {
    std::string b(n, 'x');
    auto e = DownloadAgentHelperUpdateBytesEventArgs::Create(b, 0, static_cast<int32_t>(n));
    updateBytes_.Invoke(*this, e);
    auto l = DownloadAgentHelperUpdateLengthEventArgs::Create(static_cast<int32_t>(n));
    updateLength_.Invoke(*this, l);
  }
  // The length is the caller's choice and is not tied to what was emitted, so a test can report a
  // wrong total.
  void Complete(int64_t n) {
    auto e = DownloadAgentHelperCompleteEventArgs::Create(n);
    complete_.Invoke(*this, e);
  }

  std::vector<std::string> asked;
  int resets = 0, shutdowns = 0;
};

class FakeDownloadTest : public DownloadTest {
 protected:
  FakeDownloadTest() {
    // Given to the manager before any download is added, so the agent pool already has a free
    // helper and makes no other. The manager keeps using this member until Shutdown.
    M()->AddDownloadAgentHelper(&fake);
    target = Target("f.bin");
  }
  // The agent holding the helper goes before the helper does.
  ~FakeDownloadTest() override { DownloadManager::Instance()->Shutdown(); }
  int32_t Start() {
    const int32_t id = M()->AddDownload(target.string(), "https://cdn.example.com/f.bin");
    // One frame without time is enough for the waiting task to reach the helper.
    h.StepReal(0, 0);
    // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns the id.
    EXPECT_EQ(fake.asked.size(), 1u);
    return id;
  }
  // Throws if the temporary file does not exist, so it is for use after a download has started.
  uintmax_t OnDisk() const { return fs::file_size(DownloadAgent::TemporaryPath(target.string())); }
  FakeHelper fake;
  fs::path target;
};

TEST_F(FakeDownloadTest, BytesReachTheFileAtEachFlush) {
  EXPECT_EQ(M()->FlushSize(), 1048576);
  Start();
  EXPECT_EQ(M()->TotalAgentCount(), 1);  // the helper given was free: no other made
  // 1048000 + 575 = 1048575, one byte under the flush size. The next single byte reaches it and
  // everything is written at once.
  fake.Emit(1048000);
  fake.Emit(575);
  EXPECT_EQ(OnDisk(), 0u);  // 1048575: no flush yet
  fake.Emit(1);
  EXPECT_EQ(OnDisk(), 1048576u);
  // Ten bytes after the flush wait in the buffer, so the size on disk stays the same.
  fake.Emit(10);
  EXPECT_EQ(OnDisk(), 1048576u);
  // Completion writes the waiting ten bytes before the move: 1048576 + 10 = 1048586.
  fake.Complete(1048586);
  EXPECT_EQ(fs::file_size(target), 1048586u);
  EXPECT_EQ(events.Last('o')->length, 1048586);
}

TEST_F(FakeDownloadTest, ACompletionThatDisagreesWithTheBytesWrittenFailsAtOnce) {
  WriteFile(target, "old");
  Start();
  fake.Emit(100);
  // One more than the 100 bytes that arrived, so the totals disagree and the file must not be
  // accepted.
  fake.Complete(101);
  ASSERT_EQ(events.Count('f'), 1u);
  EXPECT_EQ(events.Last('f')->error, "Internal download error.");
  EXPECT_EQ(ReadFile(target), "old");  // nothing moved
  EXPECT_EQ(OnDisk(), 100u);           // closed with what arrived
  EXPECT_EQ(events.Count('o'), 0u);
  fake.Complete(100);  // a late end changes nothing
  EXPECT_EQ(events.Count('o'), 0u);
  h.Step();
  EXPECT_EQ(M()->WorkingAgentCount(), 0);
}

TEST_F(FakeDownloadTest, SpeedIsTheLastTenSecondsOfRealTime) {
  engine::Time::SetTimeScale(0);  // scaled time stands still: the speed goes by unscaled time
  Start();
  for (int s = 0; s < 5; ++s) {
    fake.Emit(1000);
    h.StepReal(1.0f, 1.0f);
  }
  // 5000 bytes in 5 s make 1000 per second, so the sum is divided by the time passed so far.
  // Dividing by the whole ten-second window would give 500.
  EXPECT_NEAR(M()->CurrentSpeed(), 1000.0f, 1.0f);
  // The last bytes came a second before the fifth step: ten seconds after them, nothing is left.
  for (int s = 0; s < 8; ++s) h.StepReal(1.0f, 1.0f);
  // The last piece was emitted at second 4 and the clock now stands at 13, so that piece is 9 s
  // old and still counts. One more second makes it 10 s old and it drops out.
  EXPECT_GT(M()->CurrentSpeed(), 0.0f);
  h.StepReal(1.0f, 1.0f);
  EXPECT_EQ(M()->CurrentSpeed(), 0.0f);
  EXPECT_EQ(events.Count('f'), 0u);
}

TEST_F(FakeDownloadTest, ShutdownStopsTheHelpersAndForgetsTheInstance) {
  Start();
  DownloadManager* first = M();
  first->Shutdown();
  EXPECT_GE(fake.shutdowns, 1);
  // Steps a frame with the manager shut down, before asking for an instance again.
  h.Step();
  EXPECT_NE(DownloadManager::Instance(), nullptr);
  // The new instance starts without agents; the helper given to the first one is not carried over.
  EXPECT_EQ(DownloadManager::Instance()->TotalAgentCount(), 0);
}

// Runs each factory or constructor with one invalid argument and compares the exact exception
// text, then tries the nearest valid values.
TEST(DownloadRecords, CreationChecks) {
  const std::string three = "abc";
  // A view of three bytes, so the valid offsets are 0 to 2. A default span has no data pointer and
  // is refused for its bytes, whereas an empty piece of this view has one and is refused for its
  // offset. Offset 1 with length 3 would end at 4 and is refused for its length.
  const std::span<const char> bytes(three);
  struct Case {
    const char* name;
    std::function<void()> create;
    const char* message;
  } cases[] = {
      {"no_bytes", [] { DownloadAgentHelperUpdateBytesEventArgs::Create({}, 0, 1); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Bytes is invalid."},
      {"negative_offset", [&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, -1, 1); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid."},
      {"offset_at_the_end", [&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 3, 1); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid."},
      {"empty_piece", [&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes.first(0), 0, 1); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Offset is invalid."},
      {"zero_length", [&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 0, 0); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid."},
      {"past_the_end", [&] { DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 1, 3); },
       "Create DownloadAgentHelperUpdateBytesEventArgs: Length is invalid."},
      {"zero_delta", [] { DownloadAgentHelperUpdateLengthEventArgs::Create(0); },
       "Create DownloadAgentHelperUpdateLengthEventArgs: Delta length is invalid."},
      {"negative_complete", [] { DownloadAgentHelperCompleteEventArgs::Create(-1); },
       "DownloadAgentHelperCompleteEventArgs下载的长度是无效的"},
      {"update_interval", [] { DownloadCounter(0, 10); }, "Update interval is invalid."},
      {"record_interval", [] { DownloadCounter(1, -1); }, "Record interval is invalid."},
      {"no_helper", [] { DownloadAgent a(nullptr); }, "Download agent helper is invalid."},
  };
  for (const auto& c : cases) {
    try {
      c.create();
      // Without this line a call that throws nothing would pass unnoticed. It records the failure
      // and lets the remaining cases run.
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const GameFrameException& e) {
      EXPECT_STREQ(e.what(), c.message) << c.name;
    }
  }
  // The edges that are valid.
  EXPECT_EQ(DownloadAgentHelperUpdateBytesEventArgs::Create(bytes, 2, 1).Length, 1);
  // Zero is accepted here, though it is refused as a piece length or a delta.
  EXPECT_EQ(DownloadAgentHelperCompleteEventArgs::Create(0).Length, 0);
  // 21474836480 does not fit 32 bits, so the length has to be carried as a 64-bit value
  // throughout.
  EXPECT_EQ(DownloadAgentHelperCompleteEventArgs::Create(int64_t{5} << 32).Length, int64_t{5} << 32);
}

TEST_F(DownloadTest, AddDownloadRefusesAnEmptyPathOrUri) {
  struct Case {
    const char* path;
    const char* uri;
    const char* message;
  } cases[] = {{"", "https://a/b", "Download path is invalid."}, {"x", "", "Download uri is invalid."}};
  for (const auto& c : cases) {
    try {
      M()->AddDownload(c.path, c.uri);
      ADD_FAILURE() << c.message;
    } catch (const GameFrameException& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A refused call must not leave a task in the queue.
  EXPECT_EQ(M()->WaitingTaskCount(), 0);
  EXPECT_EQ(M()->Timeout(), 300.0f);
}

}  // namespace

namespace {

TEST_F(DownloadTest, HelperAsksForRangesAndSendsNothingWithoutItsFourHandlers) {
  server.PutFile("p/1/r.bin", Pattern(100));
  const std::string uri = server.Url("p/1/r.bin");
  auto* helper = Helper::CreateHelper<EngineWebRequestDownloadAgentHelper>("EngineWebRequestDownloadAgentHelper");
  // With no handler attached the helper logs an error and creates no request, so a result cannot
  // get lost.
  helper->Download(uri, std::any());
  EXPECT_EQ(helper->CurrentRequest(), nullptr);
  EXPECT_TRUE(h.Log().Contains("Download agent helper handler is invalid."));

  std::string got;
  int ends = 0;
  helper->AddDownloadAgentHelperUpdateBytes([&](IDownloadAgentHelper&, DownloadAgentHelperUpdateBytesEventArgs& e) {
    // Offset is relative to the start of the event's bytes, so it has to be added before copying.
    got.append(e.GetBytes().data() + e.Offset, static_cast<size_t>(e.Length));
  });
  helper->AddDownloadAgentHelperUpdateLength([](IDownloadAgentHelper&, DownloadAgentHelperUpdateLengthEventArgs&) {});
  helper->AddDownloadAgentHelperComplete([&](IDownloadAgentHelper&, DownloadAgentHelperCompleteEventArgs&) { ++ends; });
  // An error counts as an end as well, so a failed request is noticed by the comparison of the
  // bytes and not by a ten-second wait.
  helper->AddDownloadAgentHelperError([&](IDownloadAgentHelper&, DownloadAgentHelperErrorEventArgs&) { ++ends; });
  // Both bounds are inclusive, as in the HTTP Range header: 10 to 19 is ten bytes, hence the
  // substring of length 10.
  helper->Download(uri, 10, 19, std::any());
  ASSERT_TRUE(RunUntil([&] { return ends == 1; }));
  EXPECT_EQ(got, Pattern(100).substr(10, 10));
  // Without an end the range stays open and runs to the end of the file, sent as "bytes=90-".
  helper->Download(uri, 90, std::any());
  ASSERT_TRUE(RunUntil([&] { return ends == 2; }));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].range, "bytes=10-19");
  EXPECT_EQ(requests[1].range, "bytes=90-");
}

}  // namespace
