/*
 * Covers the state an application keeps and the signals it gets: stored preferences, durable file
 * writes, the clocks, focus, pause and quit, and the App run loop. Most tests use an
 * EngineHarness, whose Restart ends one engine and starts another over the same stored files, and
 * whose Step and Inject calls supply time and events. Preferences are loaded on first use, so a
 * test that plants a file must do so after Restart and before the first Get. The App tests do
 * without the harness and give App its own temporary folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/DurableFile.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(PlayerPrefs, SurviveARestart) {
  testsupport::EngineHarness h;
  PlayerPrefs::SetInt("level", 12);
  PlayerPrefs::SetFloat("volume", 0.25f);
  // The non-ASCII letter, the quotes and the line break must all come back unchanged, which fails
  // if the store does not escape them properly.
  PlayerPrefs::SetString("name", "Zoë \"quoted\"\n");
  h.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë \"quoted\"\n");
  // A key that was never set gives back the caller's default.
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);  // another type reads as the default
  PlayerPrefs::DeleteKey("level");
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
}

// The pair holds a label for failure messages and the content to plant.
class BadPrefsFile : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

TEST_P(BadPrefsFile, StartsFromEmptyWithoutACrash) {
  testsupport::EngineHarness h;
  PlayerPrefs::SetInt("level", 12);
  h.Restart();  // saved on exit; the new engine reads the file on first use
  std::string path = PlayerPrefs::FilePath();
  std::string content;
  {
    // The block closes the stream before the same file is rewritten below.
    std::ifstream in(path, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_FALSE(content.empty());
  // The word "truncate" is a marker, not content: it stands for the first half of the file just
  // saved, so that case follows the real format. Other values are written as they are.
  std::string bad = GetParam().second == "truncate" ? content.substr(0, content.size() / 2) : GetParam().second;
  {
    // Leaving the block flushes and closes the file, so the first Get below reads the complete
    // replacement.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bad;
  }
  // This first read triggers the load. The default comes back instead of 12, so nothing was
  // salvaged from the damaged file.
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1) << GetParam().first;
  // Moved aside whole before the next save, with one error line naming it.
  const auto kept = KeptAsideCopies(path);
  ASSERT_EQ(kept.size(), 1u);
  {
    std::ifstream in(kept[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
  }
  EXPECT_EQ(h.Log().Count("stored settings unreadable"), 1u);
  // After a failed load the store must still accept values, save them and read them back in the
  // next engine.
  PlayerPrefs::SetInt("level", 3);
  EXPECT_TRUE(PlayerPrefs::Save());
  h.Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 3);
}

// The "wrong shape" content is valid JSON, but an array, while the store is an object of named
// entries.
INSTANTIATE_TEST_SUITE_P(Cases, BadPrefsFile,
                         ::testing::Values(std::pair<const char*, std::string>{"truncated", "truncate"},
                                           std::pair<const char*, std::string>{"garbage", "\x01\x02garbage{{"},
                                           std::pair<const char*, std::string>{"wrong shape", "[1,2,3]"},
                                           std::pair<const char*, std::string>{"empty", ""}));

// Stored numbers that do not fit their type are dropped, not wrapped or cast;
// a temporary file a killed save left behind is removed, never read.
TEST(PlayerPrefs, OutOfRangeNumbersAndAStrayTemporaryFile) {
  testsupport::EngineHarness h;
  PlayerPrefs::SetInt("kept", 5);
  h.Restart();
  const std::string path = PlayerPrefs::FilePath();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Each entry has a type t and a value v. 4294967296 is 2^32 and would wrap to 0 in 32 bits,
    // -2147483649 is one below the smallest int32, and 1e300 is far above the largest float. The
    // good entries beside them must survive.
    out << R"({"kept":{"t":"i","v":5},"wraps":{"t":"i","v":4294967296},"huge":{"t":"f","v":1e300},)"
        << R"("neg":{"t":"i","v":-2147483649},"ok":{"t":"f","v":0.5}})";
  }
  // Holds 99 for the same key, so reading 5 below proves that this file was not used. The unnamed
  // stream closes at the end of the statement.
  std::ofstream(path + ".temp", std::ios::binary) << R"({"kept":{"t":"i","v":99}})";

  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("wraps"));
  EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
  EXPECT_FALSE(PlayerPrefs::HasKey("neg"));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ok"), 0.5f);
  EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
}

TEST(DurableFile, ReplacesWholeAndLeavesNoTemporaryFile) {
  testsupport::EngineHarness h;
  const std::string path = (h.Persistent() / "record.txt").string();
  // The writer does not create folders, as the case with the missing one shows, so this one is
  // made first.
  std::filesystem::create_directories(h.Persistent());
  // Gives a view of the characters without copying them, so the text must outlive the call; string
  // literals do.
  auto bytes = [](std::string_view s) { return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
  ASSERT_TRUE(WriteFileDurably(path, bytes("first")));
  ASSERT_TRUE(WriteFileDurably(path, bytes("second")));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
  // A folder that is not there: a failure with its reason, nothing written.
  const std::string missing = (h.Persistent() / "no-such-folder" / "r.txt").string();
  auto failed = WriteFileDurably(missing, bytes("x"));
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.error, 0);
  EXPECT_NE(failed.what.find("no-such-folder"), std::string::npos);
  // Left by killed writers: the older fixed name and another process's; this
  // process's own write in progress is not touched.
  const std::string own = NextTempPath(path);
  for (const std::string& temp : {path + ".temp", path + ".temp-1-7", own}) std::ofstream(temp) << "left by a kill";
  RemoveStrayTemp(path);
  EXPECT_FALSE(std::filesystem::exists(path + ".temp"));
  EXPECT_FALSE(std::filesystem::exists(path + ".temp-1-7"));
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(Time, ScaleStopsScaledNotUnscaledTime) {
  testsupport::EngineHarness h;
  h.Step(10, 0.1f);
  EXPECT_NEAR(Time::ScaledTime(), 1.0, 1e-5);
  Time::SetTimeScale(0);
  h.Step(10, 0.1f);
  EXPECT_NEAR(Time::ScaledTime(), 1.0, 1e-5);
  // Twenty steps of 0.1 s count in full here, while scaled time kept the 1.0 it had before the
  // scale became 0.
  EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-5);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::FrameCount(), 20);
  // The second argument is the real time that passes, apart from the frame's delta of 0.1: 2.0 +
  // 5.0 = 7.0.
  h.StepReal(0.1f, 5.0f);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 7.0, 1e-5);
}

TEST(Time, LongFrameIsClampedForScaledTime) {
  testsupport::EngineHarness h;
  h.Step(1, 5.0f);
  // Scaled time moves by the maximum delta at most, so one long stall does not become one huge
  // step, while unscaled time takes the whole 5 s.
  EXPECT_NEAR(Time::ScaledTime(), Time::MaximumDeltaTime(), 1e-5);
  EXPECT_NEAR(Time::UnscaledTime(), 5.0, 1e-5);
}

// Writes each callback into one list, so a test can check the order across the three kinds as well
// as the number.
class FocusProbe : public Behaviour {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST(Application, FocusPauseAndQuitReachBehaviours) {
  testsupport::EngineHarness h;
  auto* p = GameObject::Create("p")->AddComponent<FocusProbe>();
  int events = 0;
  // Counts focus changes alone: one for the blur and one for the return make 2, and the pause and
  // resume between them add nothing.
  Application::FocusChanged().Add([&](bool) { ++events; });
  h.InjectFocus(false);
  h.InjectFocus(false);  // no change, no call
  h.InjectPause(true);
  h.InjectPause(false);
  h.InjectFocus(true);
  h.InjectQuit();
  // A second quit must not reach the behaviours again, so the list ends in a single "quit".
  h.InjectQuit();
  EXPECT_EQ(p->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
  EXPECT_EQ(events, 2);
  EXPECT_TRUE(Application::IsQuitting());
}

TEST(Application, DefaultsAndSettablePaths) {
  testsupport::EngineHarness h;
  EXPECT_EQ(Application::Platform(), "Android");
  Application::SetPlatform("Linux");
  EXPECT_EQ(Application::Platform(), "Linux");
  EXPECT_EQ(Application::PersistentDataPath(), h.Persistent().string());
  EXPECT_TRUE(std::filesystem::exists(h.Persistent()));
}

TEST(App, RunsTheFramesItIsTold) {
  // Declared before the App so that it is destroyed after it, and the folders outlast the engine
  // that uses them.
  testsupport::TempDir dir;
  AppConfig c;
  c.frames = 120;
  c.engine.persistentDataPath = (dir / "p").string();
  c.engine.temporaryCachePath = (dir / "t").string();
  App app(c);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.FramesRun(), 120);
}

TEST(App, StopsOnQuit) {
  testsupport::TempDir dir;
  AppConfig c;
  c.engine.persistentDataPath = (dir / "p").string();
  c.engine.temporaryCachePath = (dir / "t").string();
  App app(c);
  struct Quitter : Behaviour {
    int n = 0;
    void Update() override {
      if (++n == 5) Application::Quit();
    }
  };
  // The App's constructor has already set up the engine, so objects can be made before Run.
  GameObject::Create("q")->AddComponent<Quitter>();
  EXPECT_EQ(app.Run(), 0);
  // Quit is called in the fifth Update, and that frame still counts.
  EXPECT_EQ(app.FramesRun(), 5);
}

}  // namespace
