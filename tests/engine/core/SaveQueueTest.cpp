/*
 * Tests the queue that takes file writes off the frame and lands them on disk in order. Writes
 * made between BeginFrame and EndFrame are held and merged per file, reads through the queue see
 * the newest bytes meanwhile, and Flush waits until the disk has caught up and the callbacks have
 * run. Outside a frame, or with no engine at all, Write returns only when the file is written. The
 * last part starts this same test binary as a child process, kills it while it saves, and checks
 * what is left on disk.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SaveQueue.h"
#include "tests/support/TempDir.h"

// The POSIX list of this process's environment, copied to the child further down.
extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Reads past the queue, straight from the file. A missing file gives an empty string, so tests
// that care about absence ask the file system instead.
std::string Disk(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the engine's Step does around a frame's work.
template <typename Work>
void InAFrame(Work&& work) {
  SaveQueue::BeginFrame();
  work();
  SaveQueue::EndFrame();
}

// The folder is declared first: it exists when the engine's paths are built from it and is removed
// only after the engine is gone.
struct Fixture {
  testsupport::TempDir dir{"carpark-savequeue"};
  Engine engine{[&] {
    EngineConfig c;
    c.persistentDataPath = (dir / "persistent").string();
    c.temporaryCachePath = (dir / "cache").string();
    c.dataPath = (dir / "data").string();
    c.streamingAssetsPath = (dir / "streaming").string();
    return c;
  }()};
};

TEST(SaveQueue, AFileAskedManyTimesInAFrameIsWrittenOnceWithItsLastBytesAndReadsSeeItMeanwhile) {
  Fixture f;
  const std::string a = (f.dir / "a.txt").string(), b = (f.dir / "b.txt").string();
  std::vector<std::pair<int, bool>> told;
  // A running total, so tests compare it with its value before the work.
  const uint64_t before = SaveQueue::WritesMade();
  InAFrame([&] {
    SaveQueue::Write(a, Bytes("one"), [&](const FileWriteResult& r) { told.push_back({1, bool(r)}); });
    SaveQueue::Write(b, Bytes("bee"));
    SaveQueue::Write(a, Bytes("two"), [&](const FileWriteResult& r) { told.push_back({2, bool(r)}); });
    SaveQueue::Write(a, Bytes("three"));
    EXPECT_FALSE(fs::exists(a));  // nothing before the frame ends
    EXPECT_EQ(SaveQueue::ReadAsSaved(a), Bytes("three"));
    SaveQueue::Remove(b);
    // The outer optional says that something is waiting for this file, the inner empty one that it
    // is a removal. An empty outer optional, as for a file with nothing queued, means that the
    // disk is up to date.
    EXPECT_EQ(SaveQueue::Pending(b),
              std::optional<std::optional<std::vector<uint8_t>>>(std::optional<std::vector<uint8_t>>()));
    EXPECT_EQ(SaveQueue::ReadAsSaved(b), std::nullopt);
  });
  SaveQueue::Flush();
  EXPECT_EQ(Disk(a), "three");
  EXPECT_FALSE(fs::exists(b));
  // One for a, whose three writes were merged, and one for b, whose write and removal were.
  EXPECT_EQ(SaveQueue::WritesMade() - before, 2u);
  // Bytes that were replaced still get an answer: their callbacks hear the result of the write
  // that took their place, in the order asked.
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
  EXPECT_EQ(SaveQueue::Pending(a), std::nullopt);  // the disk has it again
  EXPECT_EQ(SaveQueue::Waiting(), 0u);
}

TEST(SaveQueue, WritesOfLaterFramesAndOrderedJobsKeepTheirOrder) {
  Fixture f;
  const std::string a = (f.dir / "a.txt").string();
  std::vector<std::string> seen;
  SaveQueue::BeginFrame();
  for (int i = 0; i < 20; ++i) {
    SaveQueue::Write(a, Bytes("v" + std::to_string(i)));
    // Each job reads the file as left by the write just before it, so a write may not be merged
    // with a later one across a job. Otherwise seen[0] could already be "v1".
    SaveQueue::Then([&, a] { seen.push_back(Disk(a)); });
    // Frames end after writes 0, 3, 6 and so on, so the order is tested both inside a frame and
    // from one frame to the next.
    if (i % 3 == 0) {
      SaveQueue::EndFrame();
      SaveQueue::BeginFrame();
    }
  }
  SaveQueue::EndFrame();
  SaveQueue::Flush();
  ASSERT_EQ(seen.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(seen[i], "v" + std::to_string(i));
}

// A file saved again a few frames on reaches the disk once; one saved every
// frame still reaches it again and again, never held back for good.
TEST(SaveQueue, SavesOfAFileInFramesCloseTogetherLandOnceButASteadyStreamKeepsLanding) {
  Fixture f;
  const std::string a = (f.dir / "a.txt").string(), b = (f.dir / "b.txt").string();
  uint64_t before = SaveQueue::WritesMade();
  InAFrame([&] { SaveQueue::Write(a, Bytes("one")); });
  // An empty frame in between does not push the first save out: both still land as one write.
  InAFrame([&] {});
  InAFrame([&] { SaveQueue::Write(a, Bytes("two")); });
  SaveQueue::Flush();
  EXPECT_EQ(Disk(a), "two");
  EXPECT_EQ(SaveQueue::WritesMade() - before, 1u);

  before = SaveQueue::WritesMade();
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(400)) {
    InAFrame([&] { SaveQueue::Write(b, Bytes(std::to_string(++frames))); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Read before the Flush, so the write that Flush forces is not counted as one the stream landed
  // by itself.
  const uint64_t landed = SaveQueue::WritesMade() - before;
  SaveQueue::Flush();
  EXPECT_GE(landed, 3u) << "a file saved every frame was held back";
  EXPECT_LT(landed, static_cast<uint64_t>(frames) / 2) << "nothing waited for a later save";
  EXPECT_EQ(Disk(b), std::to_string(frames));
}

TEST(SaveQueue, AWriteTheDiskHasNotBegunGivesWayToALaterOneOfTheSameFile) {
  Fixture f;
  const std::string a = (f.dir / "a.txt").string(), slow = (f.dir / "slow.txt").string();
  // Atomic because the job reads it on another thread than the one that sets it.
  std::atomic<bool> go{false};
  int told = 0;
  const uint64_t before = SaveQueue::WritesMade();
  InAFrame([&] {
    SaveQueue::Then([&] {
      while (!go) std::this_thread::yield();  // a disk slower than the frames
    });
    SaveQueue::Write(slow, Bytes("s"));
  });
  // While the job blocks the queue, five frames each ask for the same file, and every save
  // replaces the one still waiting. Only "v4" is written, yet all five callbacks report success.
  for (int i = 0; i < 5; ++i)
    InAFrame([&] { SaveQueue::Write(a, Bytes("v" + std::to_string(i)), [&](const FileWriteResult& r) { told += bool(r); }); });
  // Must come before the Flush, which would otherwise wait for a job that cannot finish.
  go = true;
  SaveQueue::Flush();
  EXPECT_EQ(Disk(a), "v4");
  EXPECT_EQ(told, 5);
  EXPECT_EQ(SaveQueue::WritesMade() - before, 2u) << "the slow file and the last of the five";
}

TEST(SaveQueue, AFailureIsToldOnTheMainThreadAndLeavesTheOldFile) {
  Fixture f;
  const std::string file = (f.dir / "r.txt").string();
  // Made outside a frame, so this is on disk before the failing write is prepared.
  SaveQueue::Write(file, Bytes("old"));
  SaveQueue::Flush();
  // A folder where the next write's temporary file would go.
  fs::create_directories(NextTempPath(file));
  std::optional<FileWriteResult> result;
  std::thread::id where;
  InAFrame([&] {
    SaveQueue::Write(file, Bytes("new"), [&](const FileWriteResult& r) {
      result = r;
      where = std::this_thread::get_id();
    });
  });
  SaveQueue::Flush();
  // Stops the test here if the callback never came, since the next check reads through the
  // optional.
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(*result);
  // The callback ran inside Flush, on the thread that called it.
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_EQ(Disk(file), "old");
}

TEST(SaveQueue, FocusLossPauseAndQuitWaitForTheDisk) {
  // No Flush in this test: each of the three calls must itself wait for the disk, because the file
  // is read right after it returns. A fresh engine per round keeps one event from covering for
  // another.
  for (int how = 0; how < 3; ++how) {
    Fixture f;
    const std::string file = (f.dir / "r.txt").string();
    InAFrame([&] { SaveQueue::Write(file, Bytes("kept")); });
    if (how == 0) f.engine.SetFocus(false);
    if (how == 1) f.engine.SetPause(true);
    if (how == 2) f.engine.NotifyQuit();
    EXPECT_EQ(Disk(file), "kept") << how;
  }
}

TEST(SaveQueue, OutsideAFrameAWriteWaitsForTheDiskAfterWhatWasQueued) {
  Fixture f;
  const std::string file = (f.dir / "r.txt").string();
  InAFrame([&] { SaveQueue::Write(file, Bytes("queued")); });
  bool told = false;
  // The older queued write has to land first; if it came later, it would overwrite "now" with
  // stale bytes.
  SaveQueue::Write(file, Bytes("now"), [&](const FileWriteResult& r) { told = bool(r); });
  EXPECT_TRUE(told);
  EXPECT_EQ(Disk(file), "now");
  EXPECT_EQ(SaveQueue::Waiting(), 0u);
}

TEST(SaveQueue, WithoutAnEngineAWriteIsMadeAtOnce) {
  testsupport::TempDir dir{"carpark-savequeue"};
  const std::string file = (dir / "r.txt").string();
  bool told = false;
  SaveQueue::Write(file, Bytes("now"), [&](const FileWriteResult& r) { told = bool(r); });
  // Set before Write returned, with no frame or Flush to deliver the callback.
  EXPECT_TRUE(told);
  EXPECT_EQ(Disk(file), "now");
}

// ---- the kill harness ----
//
// A child process saves records over and over, several times a frame, and
// reports each save it was told is on the disk; the parent kills it with
// SIGKILL at a random moment, then checks that every record reads whole and
// holds at least its last reported save. A record is "<record> <serial>
// <filler> <checksum>": a torn or mixed write fails the checksum.

constexpr int kRecords = 6;
// Set by the parent for the child only. Without it the child test skips itself, so an ordinary run
// of the whole suite does not enter its endless loop.
constexpr const char* kChildFolder = "CARPARK_SAVE_KILL_FOLDER";

// Length and letter of the filler change with the serial, so a mix of two saves does not pass for
// one of them. For record 1, serial 2: (2 x 7919 + 104729) % 4000 = 567, so 617 times 'c'. The sum
// relies on unsigned wrap-around, and ReadRecord must compute it in the same way.
std::string Record(int record, long serial) {
  std::string filler(static_cast<size_t>(50 + (serial * 7919 + record * 104729) % 4000), char('a' + serial % 26));
  std::string body = std::to_string(record) + " " + std::to_string(serial) + " " + filler;
  uint32_t sum = 2166136261u;
  for (unsigned char c : body) sum = (sum ^ c) * 16777619u;
  return body + " " + std::to_string(sum);
}

// The serial of a whole record, or -1.
long ReadRecord(const std::string& text, int record) {
  // The checksum follows the last space; the body has spaces of its own.
  const size_t last = text.rfind(' ');
  if (last == std::string::npos) return -1;
  const std::string body = text.substr(0, last);
  uint32_t sum = 2166136261u;
  for (unsigned char c : body) sum = (sum ^ c) * 16777619u;
  // Checked before parsing, so the numbers are only read from a body known to be whole.
  if (std::to_string(sum) != text.substr(last + 1)) return -1;
  std::istringstream in(body);
  int r = -1;
  long serial = -1;
  in >> r >> serial;
  // A whole record in the wrong file also counts as unreadable.
  return r == record ? serial : -1;
}

TEST(SaveQueueKillChild, SavesUntilKilled) {
  const char* folder = std::getenv(kChildFolder);
  if (!folder) GTEST_SKIP() << "run by the kill harness only";
  EngineConfig c;
  c.persistentDataPath = std::string(folder) + "/persistent";
  c.temporaryCachePath = std::string(folder) + "/cache";
  c.dataPath = std::string(folder) + "/data";
  c.streamingAssetsPath = std::string(folder) + "/streaming";
  Engine engine(c);
  long serial = 0;
  // Has no exit: the child ends only when it is killed.
  for (;;) {
    SaveQueue::BeginFrame();
    for (int i = 0; i < 3; ++i) {
      for (int r = 0; r < kRecords; ++r) {
        if ((serial + r) % 2 == 0) continue;  // records saved at different rates
        const long s = ++serial;
        SaveQueue::Write(std::string(folder) + "/record" + std::to_string(r) + ".txt", Bytes(Record(r, s)),
                         [r, s](const FileWriteResult& w) {
                           // A failed save is not reported, as a report stands for bytes that are
                           // on the disk.
                           if (!w) return;
                           // Sent with a plain write to descriptor 1 and not through a stream,
                           // because SIGKILL leaves no chance to flush a buffer.
                           const std::string line = std::to_string(r) + " " + std::to_string(s) + "\n";
                           (void)!::write(1, line.data(), line.size());
                         });
      }
      ++serial;
    }
    SaveQueue::EndFrame();
    engine.Step(1.0f / 60);
  }
}

TEST(SaveQueue, KillsAtRandomMomentsLeaveEveryRecordWholeAndLoseOnlyWhatWasQueued) {
  testsupport::TempDir dir{"carpark-savekill"};
  // The fixed seed gives the same delays in each run, though where a kill lands in the child's
  // work still depends on scheduling.
  std::mt19937 random(47);
  int kills = 0, readsSeen = 0;
  for (int round = 0; round < 200; ++round) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, it drops the read end, and
    // its error output is discarded.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The link to the running executable: the child is this same binary, with the filter choosing
    // the one test that saves.
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SaveQueueKillChild.*";
    std::string env = std::string(kChildFolder) + "=" + dir.Path().string();
    // Both arrays hold raw pointers into the strings above, so those must live until the spawn,
    // and both must end with a null pointer.
    std::vector<char*> argv{self.data(), filter.data(), static_cast<char*>(nullptr)};
    std::vector<char*> envp{env.data()};
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // Between 5 and 60 ms, so a kill may come during start-up or in the middle of saving.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(5000, 60000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that exited normally, for instance by skipping its test, fails here, so a round
    // without a real kill is not counted.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";
    ++kills;
    // What the child was told is on the disk before it died.
    std::string told;
    char buf[4096];
    // Reads until end of file, which comes because the child is dead and the parent has closed its
    // own copy of the write end; with that copy open, the read would block for good.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    std::map<int, long> thisRound;
    std::istringstream lines(told);
    for (int r; lines >> r;) {
      long s = 0;
      if (!(lines >> s)) break;  // the last line may be cut
      thisRound[r] = std::max(thisRound[r], s);
    }
    for (int r = 0; r < kRecords; ++r) {
      const fs::path file = dir / ("record" + std::to_string(r) + ".txt");
      if (!fs::exists(file)) {
        EXPECT_EQ(thisRound.count(r), 0u) << "record " << r << " reported saved but missing, round " << round;
        continue;
      }
      const long serial = ReadRecord(Disk(file), r);
      // Serials written by the child start at 1, so a negative value can only mean a torn, mixed
      // or foreign record.
      ASSERT_GE(serial, 0) << "record " << r << " unreadable after kill " << round;
      ++readsSeen;
      if (thisRound.count(r)) {
        // The disk may be ahead of the reports, since the kill can fall between a write and its
        // report; it may not be behind.
        EXPECT_GE(serial, thisRound[r]) << "record " << r << " lost a save, round " << round;
      }
    }
    // Each child starts counting again: clear what the last one wrote.
    for (int r = 0; r < kRecords; ++r) fs::remove(dir / ("record" + std::to_string(r) + ".txt"));
  }
  EXPECT_EQ(kills, 200);
  // Without this the test would pass even if each child died before its first save, with nothing
  // checked.
  EXPECT_GT(readsSeen, 0) << "no child lived long enough to save";
}

}  // namespace
