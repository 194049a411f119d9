// The information, memory and game information windows: their refresh
// rhythm, the rows' rules, the Quality buttons, the snapshots, the online
// parameters; and each of the 29 windows as a tester sees it (a text dump
// against its golden file and a picture).
#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <regex>

#include "engine/core/Application.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/PlatformInfo.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/runtime/WallClock.h"
#include "game/debugger/ToggleBtn.h"
#include "sdk/AppInfoManager.h"
#include "game/debugger/info/GameInfoWindow.h"
#include "game/debugger/info/InformationWindows.h"
#include "game/debugger/info/RuntimeMemoryWindows.h"
#include "tests/game/debugger/ConsoleFixture.h"
#include "tests/support/GoldenText.h"

namespace console {
namespace {

using Names = std::vector<std::string>;
using engine::PlatformValue;

// Sample content of the platform as the pictures show it.
engine::FixedPlatformInfo SamplePlatform() {
  // The braces pick the stored type: int64_t for whole numbers, double for fractions, bool for
  // flags, a string vector for lists. The windows format by type, so a plain int or a bare literal
  // would not say which is meant.
  return engine::FixedPlatformInfo({
      {"Device Name", std::string("tester-phone")}, {"Device Type", std::string("Handheld")},
      {"Device Model", std::string("Carpark Test Phone 3")}, {"Processor Type", std::string("ARM64 FP ASIMD AES")},
      {"Processor Count", int64_t{8}}, {"Processor Frequency", int64_t{2400}}, {"System Memory Size", int64_t{7680}},
      {"Operating System Family", std::string("Other")}, {"Operating System", std::string("Android OS 14 / API-34")},
      {"Battery Status", std::string("Charging")}, {"Battery Level", 0.83}, {"Supports Audio", true},
      {"Supports Location Service", true}, {"Supports Accelerometer", true}, {"Supports Gyroscope", true},
      {"Supports Vibration", true}, {"Genuine", true}, {"Genuine Check Available", false},
      {"Product Name", std::string("Car Park Jam")}, {"Company Name", std::string("Carpark Studio")},
      {"System Language", std::string("ChineseSimplified")}, {"Internet Reachability", std::string("ReachableViaLocalAreaNetwork")},
      {"Refresh Rate", int64_t{60}}, {"Screen Orientation", std::string("Portrait")}, {"Is Full Screen", true},
      {"Brightness", 0.5}, {"Safe Area", std::string("(x:0.00, y:0.00, width:720.00, height:1280.00)")},
      {"Support Resolutions", std::vector<std::string>{"720 x 1280 @ 60Hz", "1080 x 1920 @ 60Hz"}},
      {"Graphics Device Name", std::string("Null Device")}, {"Graphics Device Type", std::string("Null")},
      {"Graphics Memory Size", int64_t{0}}, {"Graphics Shader Level", int64_t{45}}, {"Max Texture Size", int64_t{8192}},
      {"Shadow Distance", 40.0}, {"VSync Count", int64_t{0}}, {"Async Upload Time Slice", int64_t{2}},
      {"Async Upload Buffer Size", int64_t{16}}, {"Absolute URL", std::string("")},
  });
}

// Starts with the console open on a fixed platform. The tests change process-wide state such as
// sensors, quality, time scale and the object list, and TearDown resets it.
class InfoWindows : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    GameFrame::AppSetting::IsPortrait = true;
    // Installed before the root is made, so that no window can read the real machine first.
    engine::PlatformInfo::Install(&platform);
    ASSERT_NE(MakeRoot(), nullptr);
    Open();
  }
  void TearDown() override {
    // Installed by address, so the pointer is cleared while the platform member still exists.
    engine::PlatformInfo::Install(nullptr);
    engine::ObjectRegistry::SetOverride(nullptr);
    engine::QualitySettings::Reset();
    engine::Sensors::Reset();
    // A test that pauses the game would otherwise leave the following ones with no game time
    // passing.
    engine::Time::SetTimeScale(1);
    GameFrame::AppSetting::IsIgnoreSDK = false;
    ConsoleTest::TearDown();
  }
  // Gives null for an unknown path and also for a window that is not an information window, such
  // as the log.
  BaseInformationWindowUI* Info(const std::string& path) {
    return dynamic_cast<BaseInformationWindowUI*>(Root()->GetDebuggerWindow(path));
  }
  // Label -> value of the window's rows as shown.
  std::map<std::string, std::string> Values(BaseInformationWindowUI* w) {
    // Pairs line n of the label column with line n of the value column, which works because both
    // columns hold one line per row. A window with fewer than two columns gives an empty map, and
    // a repeated label keeps its last value.
    std::map<std::string, std::string> out;
    if (w->Columns().size() < 2) return out;
    std::istringstream labels(w->Columns()[0]), values(w->Columns()[1]);
    for (std::string l, v; std::getline(labels, l);) {
      std::getline(values, v);
      out[l] = v;
    }
    return out;
  }
  // Two frames cover the first update, which fills the window at once, so the result can be read
  // without waiting for the interval.
  BaseInformationWindowUI* Show(const std::string& path) {
    Root()->SelectDebuggerWindow(path);
    game->Step(2);
    return Info(path);
  }
  // A member and not a local, because the windows read it through a pointer for as long as the
  // test runs.
  engine::FixedPlatformInfo platform = SamplePlatform();
};

TEST(InfoRules, FormatBytesStepsByPowersOf1024) {
  struct Case {
    int64_t n;
    const char* text;
  } cases[] = {
      {0, "0 Bytes"}, {1023, "1023 Bytes"}, {1024, "1.00 KB"}, {1536, "1.50 KB"},
      {1024LL * 1024 * 1024 - 1, "1024.00 MB"},  // single precision rounds up, as written
      {1024LL * 1024 * 1024, "1.00 GB"}, {int64_t(1) << 62, "4.00 EB"},
  };
  // Bytes are written whole, larger units with two decimals: 1536 / 1024 = 1.50 KB and 2^62 / 2^60
  // = 4.00 EB. One byte short of 1 GB still gets the MB unit, although its rounded number reads
  // 1024.00.
  for (const Case& c : cases) EXPECT_EQ(BaseInformationWindowUI::FormatBytes(c.n), c.text) << c.n;
  // Zero and one have words of their own; 0.5 stands for the values between them and 2 for those
  // above.
  EXPECT_EQ(TimeScaleWord(0), "Pause");
  EXPECT_EQ(TimeScaleWord(0.5f), "Slower");
  EXPECT_EQ(TimeScaleWord(1), "Normal");
  EXPECT_EQ(TimeScaleWord(2), "Faster");
}

TEST_F(InfoWindows, FilledAtOnceThenEveryFifthOfASecondOfGameTimeAndHeldWhileTimeStands) {
  BaseInformationWindowUI* time = Show("Other/Information/Other/Time");
  ASSERT_NE(time, nullptr);
  const std::string first = Values(time)["Frame Count"];
  ASSERT_FALSE(first.empty()) << "filled on the first update";
  // Three frames stay well inside the 0.2 s interval, so the frame count shown must not move
  // although frames have passed.
  game->Step(3);  // 0.05 s
  EXPECT_EQ(Values(time)["Frame Count"], first);
  // 0.25 s is longer than the interval, so at least one refresh falls into it.
  game->StepSeconds(0.25f);
  EXPECT_NE(Values(time)["Frame Count"], first);
  EXPECT_EQ(Values(time)["Time Scale"], "1 [Normal]");

  engine::Time::SetTimeScale(0);
  // Leaving the window and coming back fills it again at once, even with time stopped. That is how
  // the Pause row below can appear at all.
  time = Show("Other/Information/Other/Path");
  time = Show("Other/Information/Other/Time");
  const std::string held = Values(time)["Frame Count"];
  EXPECT_EQ(Values(time)["Time Scale"], "0 [Pause]");
  // A full second of real frames, five intervals long, but at scale 0 none of it counts as game
  // time.
  game->StepSeconds(1);
  EXPECT_EQ(Values(time)["Frame Count"], held) << "no game time, no refresh";
}

TEST_F(InfoWindows, AMissingValueKeepsTheRowsInLineAndALongValueIsCut) {
  // Two values and nothing else: one long enough to overflow its column, one that must still stand
  // beside its label after the missing rows.
  engine::FixedPlatformInfo sparse({{"Processor Type", std::string(16001, 'p')}, {"Processor Count", int64_t{4}}});
  engine::PlatformInfo::Install(&sparse);
  BaseInformationWindowUI* system = Show("Other/Information/System");
  const auto values = Values(system);
  EXPECT_EQ(values.at("Device Model"), "") << "an empty cell";
  // Read from Columns(), which keeps the full text. The cut applies to what the view displays, so
  // rows after the long value can still be checked.
  EXPECT_EQ(values.at("Processor Count"), "4") << "later values stay beside their labels";
  EXPECT_EQ(values.at("Battery Level"), "Unavailable");
  EXPECT_EQ(values.at("Processor Frequency"), "") << "no unit on an absent number";
  // Column 1 holds the values; this is the text on screen, not the window's own copy.
  const std::string shown = system->View()->Column(1)->GetText();
  EXPECT_EQ(shown.substr(shown.size() - 6), "......") << "the column is capped";
  // A missing value still ends its line. Dropping that line would shift the values below it up by
  // one label.
  EXPECT_EQ(std::count(system->Columns()[0].begin(), system->Columns()[0].end(), '\n'),
            std::count(system->Columns()[1].begin(), system->Columns()[1].end(), '\n'));

  engine::Screen::SetSleepTimeout(-1);
  // -1 is shown as words instead of a number.
  EXPECT_EQ(Values(Show("Other/Information/Screen")).at("Sleep Timeout"), "Never Sleep");
}

TEST_F(InfoWindows, ButtonsAreReusedAndQualityKeepsItsOwnWithTheSelectedLevelUnclickable) {
  // Goes back and forth between two windows with buttons. If each visit added new ones, the count
  // below would grow with the rounds instead of staying at two.
  for (int i = 0; i < 4; ++i) {
    Show("Other/Information/Input/Gyroscope");
    Show("Other/Information/Input/Compass");
  }
  BaseInformationWindowUI* gyro = Show("Other/Information/Input/Gyroscope");
  EXPECT_EQ(gyro->View()->ButtonCount(), 2u) << "Enable and Disable, reused";
  // The sensor's other rows are left out while it is off; six more join once it is enabled, seven
  // in all.
  EXPECT_EQ(Values(gyro).size(), 1u) << "only Enabled while off";
  // Button 0 is Enable. The tap changes the sensor at once, but the rows follow at the next
  // refresh, hence the wait.
  ASSERT_TRUE(TapObject(gyro->View()->GetBtn(0)->gameObject()));
  game->StepSeconds(0.25f);
  EXPECT_EQ(Values(gyro).at("Enabled"), "True");
  EXPECT_EQ(Values(gyro).size(), 7u);

  auto* quality = dynamic_cast<QualityInformationWindowUI*>(Show("Other/Information/Other/Quality"));
  ASSERT_NE(quality, nullptr);
  EXPECT_EQ(quality->View()->ButtonCount(), 7u) << "ApplyExpensiveChanges and six levels";
  // The button of the level in force is both lit and locked, so tapping it again can do nothing.
  EXPECT_FALSE(quality->LevelButton(3)->GetButton()->Interactable()) << "the current level";
  EXPECT_TRUE(quality->LevelButton(3)->IsOn());
  ASSERT_TRUE(TapObject(quality->LevelButton(1)->GetButton()->gameObject()));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  // The buttons change with the tap itself, with no frame or refresh in between; the old level
  // becomes clickable again.
  EXPECT_FALSE(quality->LevelButton(1)->GetButton()->Interactable());
  EXPECT_TRUE(quality->LevelButton(3)->GetButton()->Interactable());
  EXPECT_FALSE(quality->LevelButton(3)->IsOn());
  Show("Other/Information/System");
  Show("Other/Information/Other/Quality");
  // Coming back must not build the seven buttons a second time, nor move the selection away from
  // the level chosen.
  EXPECT_EQ(quality->View()->ButtonCount(), 7u);
  EXPECT_TRUE(quality->LevelButton(1)->IsOn()) << "kept when left and entered";
  game->StepSeconds(0.25f);
  // The row's text comes with the timed refresh, unlike the buttons, so a quarter of a second is
  // run first.
  EXPECT_EQ(Values(quality).at("Current Quality Level"), "Low");
}

TEST_F(InfoWindows, MemorySnapshotsCountDuplicatesOrderTalliesAndShowAtMost300Rows) {
  std::vector<engine::HeldObject> held;
  // The source reads held by reference, so a test changes the list and captures again. A snapshot
  // keeps what it took until the next capture.
  engine::ObjectRegistry::SetOverride([&](std::vector<engine::HeldObject>& out) { out = held; });
  auto* total = dynamic_cast<RuntimeMemorySummaryWindowUI*>(Show("Other/Profiler/Memory/Total"));
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->Columns()[0], "<b>Please take sample first.</b>\n");
  auto* textures = dynamic_cast<RuntimeMemoryInformationWindowUI*>(Show("Other/Profiler/Memory/Texture"));
  EXPECT_EQ(textures->Columns()[0], "<b>Please take sample for Texture first.</b>\n");
  EXPECT_EQ(textures->View()->Title()->GetText(), "<b>Texture Runtime Memory Information</b>");

  // A mesh alone: the texture window filters by type and must report an empty sample, not the
  // prompt shown before sampling.
  held = {{"Mesh A", "Mesh", 100}};
  textures->CaptureEntries();
  game->StepSeconds(0.25f);
  // rfind with position 0 tests how the title starts, so the time that follows may be anything.
  EXPECT_EQ(textures->View()->Title()->GetText().rfind("<b>0 Textures (0 Bytes) obtained at ", 0), 0u);
  EXPECT_TRUE(textures->Columns()[0].empty()) << "no head row without entries";

  held = {{"coin", "Texture2D", 4096}, {"coin", "Texture2D", 4096}, {"coin", "Texture2D", 4096}, {"bg", "Texture2D", 9000}};
  textures->CaptureEntries();
  // The first of a run of equal entries counts as the original: three coins give two repeats.
  EXPECT_EQ(textures->RepeatCount(), 2) << "three equal objects: two possible duplicates";
  game->StepSeconds(0.25f);
  // Two repeats of 4096 bytes make 8192, shown as 8.00 KB; the first coin is not included.
  EXPECT_NE(textures->View()->Title()->GetText().find("while 2 Textures (8.00 KB) might be duplicated"), std::string::npos);
  // Larger entries come first, so bg with 9000 bytes precedes the coins. The first coin stays
  // plain and its repeats are yellow.
  EXPECT_EQ(textures->Columns()[0],
            "<b>Texture Name</b>\nbg\ncoin\n<color=yellow>coin</color>\n<color=yellow>coin</color>\n");

  held.clear();
  for (int i = 0; i < 301; ++i) held.push_back({"t" + std::to_string(i), "Texture2D", 10 + i});
  textures->CaptureEntries();
  game->StepSeconds(0.25f);
  // One line end for the head row and 300 for the entries. The 301st object is left out of the
  // rows but not out of the title.
  EXPECT_EQ(std::count(textures->Columns()[0].begin(), textures->Columns()[0].end(), '\n'), 301) << "a head and 300 rows";
  EXPECT_EQ(textures->View()->Title()->GetText().rfind("<b>301 Textures", 0), 0u) << "the title counts them all";

  // Each type sums to 100 bytes: one font of 100, two meshes of 50, and two shaders of 50 plus one
  // of 0. Size alone therefore cannot order them.
  held = {{"a", "Mesh", 50}, {"b", "Mesh", 50}, {"c", "Font", 100}, {"d", "Shader", 50}, {"e", "Shader", 50}, {"f", "Shader", 0}};
  Show("Other/Profiler/Memory/Total");
  total->CaptureTally();
  std::vector<std::string> order;
  for (const auto& t : total->Tallies()) order.push_back(t.Name + ":" + std::to_string(t.Count));
  EXPECT_EQ(order, (Names{"Font:1", "Mesh:2", "Shader:3"})) << "equal sizes: the smaller count first";
}

TEST_F(InfoWindows, GameInfoRegionsOnlineParametersAndBaseRows) {
  // An id without a region gives a text containing the number, so the row is not left blank.
  EXPECT_EQ(GameInfoWindow::RegionName(57), "未找到：57");
  EXPECT_EQ(GameInfoWindow::RegionName(102), "日本");
  struct Case {
    const char* name;
    std::string text;
    // An empty list means that the text was read but held no usable pair; nullopt means that it
    // could not be parsed at all.
    std::optional<GameInfoWindow::Rows> rows;
  } cases[] = {
      {"pairs", "a=1, b=2", GameInfoWindow::Rows{{"a", "1"}, {"b", "2"}}},
      {"no equals", "a", GameInfoWindow::Rows{}},
      {"two equals", "a=b=c, d=4", GameInfoWindow::Rows{{"d", "4"}}},
      {"braced key", "{x}=1, y=2\n3", GameInfoWindow::Rows{{"y", "2 3"}}},
      {"bracketed JSON", "[\"gm_tool_param\": 1, \"ab\": {\"k\": \"v w\"}]",
       GameInfoWindow::Rows{{"ab", "{\"k\":\"vw\"}"}, {"gm_tool_param", "1"}}},
      {"broken JSON", "[\"a\": ]", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    // Pairs split at commas, and a piece without exactly one equals sign is dropped, so "a=b=c,
    // d=4" leaves d. Braced keys are dropped too, and a line break inside a value becomes a space.
    // Bracketed text is read as JSON: ab comes out before gm_tool_param, and nested values lose
    // their spaces, even inside strings.
    EXPECT_EQ(GameInfoWindow::ParseOnlineParams(c.text, &error), c.rows) << c.name;
  }

  // An empty first read (the platform switched off) is tried again.
  GameFrame::AppSetting::IsIgnoreSDK = true;
  Root()->SelectDebuggerWindow("GameInfo");
  game->Step(3);
  GameInfoWindow* info = Root()->GameInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->OnlineParamsLoaded());
  EXPECT_TRUE(game->ShowsText("get online params fail"));
  GameFrame::AppSetting::IsIgnoreSDK = false;
  SimulatedSdk::SetOnlineParam("level_ab", "B");
  // Long enough for the window to try again by itself; it is not selected a second time.
  game->StepSeconds(1.2f);
  EXPECT_TRUE(info->OnlineParamsLoaded());
  // The failure message has to disappear once the parameters arrive.
  EXPECT_FALSE(game->ShowsText("get online params fail"));

  // No "DefineSymbols" asset ships: the last base row is the canvas size.
  Names keys;
  // Keys are held one to a line, in the order shown, so the first and last rows can be checked by
  // position.
  std::istringstream in(info->BaseKeys());
  for (std::string k; std::getline(in, k);) keys.push_back(k);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.front(), "ChannelId");
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "DefineSymbols"), keys.end());
  // Either name is accepted for the size row; what matters is that no row follows it.
  EXPECT_TRUE(keys.back() == "CanvasSize" || keys.back() == "ScreenSize") << keys.back();
}

// ---- every window as a tester sees it ----

const Names kWindows = {"Log", "GameInfo",
                        "Other/Information/System", "Other/Information/Environment", "Other/Information/Screen",
                        "Other/Information/Graphics", "Other/Information/Input/Summary", "Other/Information/Input/Touch",
                        "Other/Information/Input/LocationIn", "Other/Information/Input/Acceleration",
                        "Other/Information/Input/Gyroscope", "Other/Information/Input/Compass",
                        "Other/Information/Other/Scene", "Other/Information/Other/Path", "Other/Information/Other/Time",
                        "Other/Information/Other/Quality", "Other/Information/Other/Web Player", "Other/Profiler/Summary",
                        "Other/Profiler/Memory/Total", "Other/Profiler/Memory/All", "Other/Profiler/Memory/Texture",
                        "Other/Profiler/Memory/Mesh", "Other/Profiler/Memory/Material", "Other/Profiler/Memory/Shader",
                        "Other/Profiler/Memory/Animation", "Other/Profiler/Memory/Audio", "Other/Profiler/Memory/Font",
                        "Other/Profiler/Memory/Text", "Other/Profiler/Memory/Scriptable"};

TEST_F(InfoWindows, EachWindowAsATesterSeesIt) {
  // A fixed clock, so that times taken from it read the same in the golden files on each run.
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 12, 25, 16, 49, 8));
  const GameFrame::WallClock* before = GameFrame::WallClock::Install(&clock);
  // One object or more for each typed memory window, with two equal coins so that the duplicate
  // marking is in the dump as well.
  engine::ObjectRegistry::SetOverride([](std::vector<engine::HeldObject>& out) {
    out = {{"PublickIcon", "Texture2D", 2 * 1024 * 1024}, {"coin", "Texture2D", 65536}, {"coin", "Texture2D", 65536},
           {"Car01_M", "Mesh", 48000}, {"CarBody", "Material", 1200}, {"Standard", "Shader", 9000},
           {"click", "AudioClip", 88200}, {"Arial", "Font", 350000}, {"LevelConfig", "TextAsset", 12000},
           {"adloadconfigcollection", "ScriptableObject", 800}, {"Board", "GameObject", 600}};
  });
  SimulatedSdk::SetOnlineParam("level_ab", "B");
  engine::Log::Info("[16:49:01:000-10]<color=#F1EB0C>[UI:] </color>home opened");
  engine::Log::Warning("[16:49:02:000-70]slow frame: 48 ms");
  engine::Log::Error("[16:49:03:000-90]missing sprite");
  // Used below as a search pattern. Its special characters are escaped first, so that a dot or a
  // backslash in the folder's name matches itself.
  const std::string root = game->Root().string();
  for (const std::string& path : kWindows) {
    Root()->SelectDebuggerWindow(path);
    game->Step(2);
    // The memory windows show a prompt until a sample is taken, so each is captured before its
    // text is read. The cast gives null for other windows and skips them.
    if (auto* memory = dynamic_cast<RuntimeMemoryInformationWindowUI*>(Root()->GetDebuggerWindow(path))) memory->CaptureEntries();
    if (auto* total = dynamic_cast<RuntimeMemorySummaryWindowUI*>(Root()->GetDebuggerWindow(path))) total->CaptureTally();
    // Lets the sample reach the rows and gives the game information window time for another read
    // of its parameters.
    game->StepSeconds(1.2f);
    IDebuggerWindowUI* w = Root()->GetDebuggerWindow(path);
    ASSERT_NE(w, nullptr) << path;
    std::string dump = "window " + path + "\n";
    for (const std::string& t : game->VisibleTextsOf(w->Root()->gameObject())) dump += t + "\n";
    // What moves from run to run (times, frame counts, folders, memory) is masked.
    dump = std::regex_replace(dump, std::regex(std::regex_replace(root, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)")), "<root>");
    // The shipped content lies in the build folder, which differs from checkout to checkout.
    if (const char* build = std::getenv("CARPARK_BINARY_DIR"))
      dump = std::regex_replace(dump, std::regex(std::regex_replace(std::string(build), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)")), "<build>");
    // Chosen by parts of the path: "Summary" covers the input and the profiler summary, "Input"
    // the whole sensor group. A decimal such as 12.5 becomes a single #. The memory sample windows
    // keep their figures, so counts and sizes stay under comparison, apart from paths that match
    // here.
    if (path.find("Time") != std::string::npos || path.find("Summary") != std::string::npos || path == "Log" ||
        path.find("Scene") != std::string::npos || path.find("Environment") != std::string::npos ||
        path.find("Input") != std::string::npos)
      dump = std::regex_replace(dump, std::regex("[0-9]+(\\.[0-9]+)?"), "#");
    // The online parameters are the platform's own list (the simulated one carries others besides the test's).
    if (path == "GameInfo") {
      EXPECT_TRUE(game->ShowsText("level_ab") || dump.find("level_ab") != std::string::npos);
      // 18 is the length of the heading with its line end, so the dump stops right after the
      // heading and the list below it is left out.
      dump = dump.substr(0, dump.find("Online parameters\n") + 18);
    }
    // The log's rows are whatever the run logged: the dump keeps the tools and the test's own three lines.
    if (path == "Log") {
      // 17 is the length of "Search the lines" with its line end; the rows after it are replaced
      // by the summary built below.
      const std::string tools = dump.substr(0, dump.find("Search the lines\n") + 17);
      std::string ours;
      // The numbers are already masked at this point, which is why the second line is searched as
      // "slow frame: # ms". Moving this step before the masking would report that line as missing.
      for (const char* line : {"home opened", "slow frame: # ms", "missing sprite"})
        ours += std::string(line) + (dump.find(line) != std::string::npos ? " shown\n" : " missing\n");
      dump = tools + ours;
    }
    // The path becomes a flat file name: "Other/Information/Other/Web Player" turns into
    // "Other-Information-Other-Web_Player", used for both the golden text and the picture.
    std::string file = path;
    std::replace(file.begin(), file.end(), '/', '-');
    std::replace(file.begin(), file.end(), ' ', '_');
    EXPECT_TRUE(testsupport::MatchesGolden("tests/game/debugger/golden/" + file + ".txt", dump)) << path;
    const auto png = game->SavePng("console-" + file);
    ASSERT_FALSE(png.empty()) << path;
    // A lower bound on the file size instead of a comparison of pixels: it catches a picture with
    // next to nothing in it, not a changed layout.
    EXPECT_GT(std::filesystem::file_size(png), 2000u) << path;
  }
  // The manual clock is a local of this test, so the earlier one goes back before it is destroyed.
  GameFrame::WallClock::Install(before);
}

}  // namespace
}  // namespace console
