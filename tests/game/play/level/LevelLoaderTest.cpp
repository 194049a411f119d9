// The level loader over a file source and a board builder that the test drives.
#include <gtest/gtest.h>

#include <map>

#include "game/play/level/LevelLoader.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "tests/support/EngineHarness.h"

namespace {

// Drives LevelLoader through its hooks, with the file source, the board builder and the owner
// replaced by test code that records what it is asked. In the fixture a load's text request is
// parked in pending until Deliver hands the text over; the loader then initialises a FakeBuilder
// and runs its GenerateScene. Hooks and callbacks append to the shared calls vector, so a test
// checks the order of events by comparing that vector. Routines advance only when the harness is
// stepped.
const char* kLevel12 =
    R"({"Datas":[{"id":1,"level_id":12,"model_id":1,"pos":"0;0","rot":"0;0;0"},{"id":2,"level_id":12}]})";

class FakeBuilder final : public IGameSceneBuilder {
 public:
  int32_t built = 0;
  // One entry for each GenerateScene call, in order: true for a rebuilt board, false for a reused
  // one.
  std::vector<bool> regenerations;
  std::vector<int32_t> initialised;
  std::string initError;
  std::string buildError;
  int32_t lastLevel = 0;
  int32_t levelID() const override { return lastLevel; }
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleBConfig>& rules, int32_t levelId) override {
    initialised.push_back(levelId);
    // A refusal returns before lastLevel changes, so levelID() goes on naming the level accepted
    // before it.
    if (!initError.empty()) return initError;
    // Reads the first record, so the list must not be empty.
    lastLevel = rules.front().level_id;
    return {};
  }
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleConfig>& rules, int32_t levelId) override {
    initialised.push_back(levelId);
    lastLevel = rules.front().level_id;
    return {};
  }
  engine::Routine GenerateScene(bool regenerate, Built onBuilt) override {
    regenerations.push_back(regenerate);
    // The build reports one frame after it starts, so a test has to step the harness before
    // onBuilt arrives. The regeneration is noted before the wait and counts even for a build that
    // never ends.
    co_await engine::NextFrame{};
    ++built;
    // An empty buildError means success. It is read at this point, so a test can set it after the
    // builder has been created.
    onBuilt({}, buildError);
  }
};

class Loader : public ::testing::Test {
 public:
  // Also called by hand between the cases of EveryErrorStopEndsInTheFailureCallback, so it resets
  // the files, the requests and the builder settings as well as creating the loader. It leaves
  // calls alone; the test clears that itself.
  void SetUp() override {
    loader.reset();
    builder = nullptr;
    canBuild = true;
    files.clear();
    pending.clear();
    requested.clear();
    LevelLoaderHooks hooks;
    hooks.loadText = [this](const std::string& path, std::function<void(std::optional<std::string>)> done) {
      // Only records the request. The text is delivered when Deliver runs the stored function,
      // which leaves a gap in which a test can dispose the loader or start another load.
      requested.push_back(path);
      pending.push_back([this, path, done] {
        // The lookup happens at delivery, so a file added after the request is still found; a path
        // not in files is delivered as nullopt.
        auto it = files.find(path);
        done(it == files.end() ? std::nullopt : std::optional<std::string>(it->second));
      });
    };
    hooks.createBuilder = [this]() -> std::unique_ptr<IGameSceneBuilder> {
      if (!canBuild) return nullptr;
      auto b = std::make_unique<FakeBuilder>();
      // Ownership goes to the loader; the fixture keeps a bare pointer that is good only while the
      // loader holds the builder.
      builder = b.get();
      return b;
    };
    hooks.levelType = [this] { return variant; };
    hooks.isLevelMode = [this] { return levelMode; };
    hooks.ownerExists = [] { return true; };
    hooks.disposeOwner = [this] { calls.push_back("dispose"); };
    hooks.onLevelLoadFinish = [this](IGameSceneBuilder::Cars) { calls.push_back("owner"); };
    // 99 is the one level id without a level row.
    hooks.hasLevelRow = [](int32_t id) { return id != 99; };
    loader = std::make_unique<LevelLoader>(hooks);
    loader->OnInit();
    files["LevelsBConfig/Config/LevelGenerateRule12Config.bytes"] = kLevel12;
  }

  void Load(int32_t level) {
    loader->LoadLevel(
        level, LoadLevelSetting::Default(), [this] { calls.push_back("finish"); },
        [this] { calls.push_back("camera"); }, [this](const std::string& why) { calls.push_back("failed:" + why); });
  }
  // Hands over the files asked for, then lets the build run.
  void Deliver() {
    // This step comes first so that a load that asks for its file from a routine has its request
    // in pending before the list is taken.
    h.Step();
    // The list is moved out before it is run, because a delivery that asks for another file would
    // append to pending and could invalidate the loop.
    auto now = std::move(pending);
    pending.clear();
    for (auto& d : now) d();
    h.Step(4);
  }

  testsupport::EngineHarness h;
  std::map<std::string, std::string> files;
  std::vector<std::string> requested;
  std::vector<std::function<void()>> pending;
  std::vector<std::string> calls;
  int32_t variant = 1;
  bool levelMode = true;
  bool canBuild = true;
  FakeBuilder* builder = nullptr;
  // Declared last and so destroyed first, while the harness and the containers its hooks refer to
  // still exist.
  std::unique_ptr<LevelLoader> loader;
};

TEST_F(Loader, ALevelIsReadBuiltAndHandedOverInOrder) {
  Load(12);
  Deliver();
  EXPECT_EQ(requested, std::vector<std::string>{"LevelsBConfig/Config/LevelGenerateRule12Config.bytes"});
  EXPECT_EQ(calls, (std::vector<std::string>{"owner", "camera", "finish"}));
  ASSERT_NE(builder, nullptr);
  // The first build has no board to reuse, so it regenerates even in the level mode.
  EXPECT_EQ(builder->regenerations, std::vector<bool>{true});
  EXPECT_EQ(loader->levelRulesB().size(), 2u);
}

TEST_F(Loader, TheSameLevelReusesInTheLevelModeAndRegeneratesOtherwise) {
  Load(12);
  Deliver();
  calls.clear();
  Load(12);
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "owner", "camera", "finish"}));
  // Outside the level mode even the same level is built afresh.
  levelMode = false;
  Load(12);
  Deliver();
  files["LevelsBConfig/Config/LevelGenerateRule13Config.bytes"] =
      R"({"Datas":[{"id":1,"level_id":13,"model_id":1,"pos":"0;0","rot":"0;0;0"}]})";
  // Back in the level mode, but level 13 is not the level on the board, so it regenerates too.
  levelMode = true;
  Load(13);
  Deliver();
  // All four entries sit in one FakeBuilder, which shows that the loader creates its builder once
  // and keeps it across loads.
  EXPECT_EQ(builder->regenerations, (std::vector<bool>{true, false, true, true}));
}

TEST_F(Loader, DisposingWhileTheFileLoadsBuildsNothingAndCallsNothing) {
  Load(12);
  // Disposal falls between the request and the delivery. The stored callback still runs in Deliver
  // and must find nothing left to continue; builder stays null because it is created only after
  // the text has arrived.
  loader->OnDispose();
  Deliver();
  EXPECT_EQ(builder, nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Loader, ANewerLoadEndsTheOlderOne) {
  Load(12);
  // Starts while the first load still waits for its text. The older load ends silently: neither
  // its finish nor its failure callback appears in calls.
  Load(12);
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"owner", "camera", "finish"}));
  EXPECT_EQ(builder->regenerations.size(), 1u);
}

TEST_F(Loader, EveryErrorStopEndsInTheFailureCallback) {
  const std::string five = "LevelsBConfig/Config/LevelGenerateRule5Config.bytes";
  const char* names[] = {"missing file", "invalid json", "no records",     "no level row",
                         "no builder",   "records refused", "build error"};
  // Case 0 takes the default branch: level 5 with no file at all.
  for (int i = 0; i < 7; ++i) {
    SetUp();
    int32_t level = 5;
    switch (i) {
      case 1: files[five] = "{oops"; break;
      // This text reads as ok with no records, and the loader has to turn that into a failure.
      case 2: files[five] = "{}"; break;
      case 3:
        // Valid records under the name of level 99 get the load past reading, so it stops at the
        // missing level row.
        files["LevelsBConfig/Config/LevelGenerateRule99Config.bytes"] = kLevel12;
        level = 99;
        break;
      case 4: canBuild = false; level = 12; break;
      case 5:
      case 6:
        // The builder exists only after a load has used it, so cases 5 and 6 first load level 12
        // successfully and then set the error for the second load.
        Load(12);
        Deliver();
        if (i == 5) builder->initError = "record 4: pos";
        else builder->buildError = "template missing";
        level = 12;
        break;
      default: break;
    }
    calls.clear();
    Load(level);
    Deliver();
    // A second load of a built board disposes the running level first.
    if (!calls.empty() && calls.front() == "dispose") calls.erase(calls.begin());
    ASSERT_EQ(calls.size(), 1u) << names[i];
    // rfind with position 0 tests for a prefix; the reason after it is left open.
    EXPECT_EQ(calls[0].rfind("failed:", 0), 0u) << names[i] << ": " << calls[0];
  }
}

// The scene-switch window records its transitions among the loader's calls.
struct SceneSwitch : ILevelSceneSwitch {
  std::vector<std::string>* calls = nullptr;
  bool open = true;
  bool IsOpen() override { return open; }
  void DoSceneDark(std::function<void()> done) override {
    calls->push_back("dark");
    // Answers at once, so the dark transition is over before the build goes on. Without this call
    // a loader that waits for the dark would never continue.
    done();
  }
  void DoSceneLight() override { calls->push_back("light"); }
};

TEST_F(Loader, ARegeneratedBoardIsBuiltInTheDarkAndAReplayRunsNoTransition) {
  SceneSwitch sceneSwitch;
  sceneSwitch.calls = &calls;
  auto reg = LevelServices::Register<ILevelSceneSwitch>(sceneSwitch);
  Load(12);
  Deliver();
  // The screen is light again before the owner and the callbacks hear of the level.
  EXPECT_EQ(calls, (std::vector<std::string>{"dark", "light", "owner", "camera", "finish"}));
  calls.clear();
  Load(12);  // the same level in the level mode: reused
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "owner", "camera", "finish"}));

  // The setting can leave a transition out; a closed window runs none.
  calls.clear();
  levelMode = false;
  // The setting {false, true} drops the dark transition and keeps the light one. The null camera
  // callback is skipped, so the expected list has no camera entry.
  loader->LoadLevel(
      12, LoadLevelSetting{false, true}, [this] { calls.push_back("finish"); }, nullptr,
      [this](const std::string&) { calls.push_back("failed"); });
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "light", "owner", "finish"}));
  calls.clear();
  sceneSwitch.open = false;
  Load(12);
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "owner", "camera", "finish"}));

  // A build that stops lightens the screen before it reports.
  calls.clear();
  sceneSwitch.open = true;
  // levelMode is still false here, so level 12 regenerates and the error comes while the screen is
  // dark.
  builder->buildError = "template missing";
  Load(12);
  Deliver();
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "dark", "light", "failed:template missing"}));
}

TEST_F(Loader, SideModeLoadsThatCannotBuildEndInTheFailureCallback) {
  LevelLoaderHooks hooks;
  hooks.loadText = [this](const std::string& path, std::function<void(std::optional<std::string>)> done) {
    requested.push_back(path);
    auto it = files.find(path);
    // Delivers within the request itself, unlike the fixture's hook, so this test needs no
    // Deliver.
    done(it == files.end() ? std::nullopt : std::optional<std::string>(it->second));
  };
  hooks.sideSceneExists = [] { return true; };
  hooks.disposeSideScene = [this] { calls.push_back("dispose side"); };
  hooks.isWbjMode = [] { return true; };
  hooks.cameraRow = [](int32_t id) -> std::shared_ptr<const LevelCameraConfig> {
    // Only level 4 lacks a camera row.
    if (id == 4) return nullptr;
    auto row = std::make_shared<LevelCameraConfig>();
    row->levelID = id;
    row->camera_pos = {1, 2, 3};
    return row;
  };
  hooks.onWbjLoadFinish = [this](std::vector<WbjPlayerControl*>, engine::Vector3) { calls.push_back("side"); };
  loader = std::make_unique<LevelLoader>(hooks);
  loader->OnInit();
  files["LevelsWbjConfig/Config/LevelGenerateRule3Config.bytes"] =
      R"({"Datas":[{"id":1,"level_id":3,"model_id":77,"pos":[1,1],"scene_excel_width":17,"scene_excel_height":23}]})";
  // Level 4 shares the text of level 3, so the missing camera row is the only thing that sets it
  // apart.
  files["LevelsWbjConfig/Config/LevelGenerateRule4Config.bytes"] = files["LevelsWbjConfig/Config/LevelGenerateRule3Config.bytes"];
  struct Case {
    int32_t level;
    const char* reason;
  };
  // The tables hold no model 77: level 3 has no car.
  for (const Case& c : std::vector<Case>{{5, "layout text missing"}, {4, "no level camera row 4"}, {3, "has no car"}}) {
    calls.clear();
    loader->LoadWbjLevel(
        c.level, LoadLevelSetting::Default(), [this] { calls.push_back("finish"); }, nullptr,
        [this](const std::string& why) { calls.push_back("failed:" + why); });
    h.Step(3);
    // A single entry also proves that no side scene was disposed: sideSceneExists says true, yet a
    // load that fails adds no "dispose side".
    ASSERT_EQ(calls.size(), 1u) << c.level;
    EXPECT_NE(calls[0].find(c.reason), std::string::npos) << calls[0];
  }
  EXPECT_EQ(requested.back(), "LevelsWbjConfig/Config/LevelGenerateRule3Config.bytes");
}

}  // namespace
