// The island-building record and its rules: unlock, tokens, stages and sub-scenes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DurableFile.h"
#include "framework/Services.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/LocalDataFile.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "tests/game/items/ItemFixture.h"
#include "tests/support/OnlineParamsSdk.h"

namespace {

struct FakeLevel : IShellLevelService {
  // Writable, so a test can move the player across the unlock level while the controller is
  // running.
  int32_t level = 1;
  int32_t GetlevelID() override { return level; }
};

struct FakeReports : IShellReportService {
  std::vector<std::string> lines;
  void ReportItemCost(int32_t, int64_t, int64_t) override {}
  void ReportItemGet(int32_t, int64_t, int64_t) override {}
  void ReportActivityUnlock(const std::string& name) override { lines.push_back("unlock " + name); }
  void ReportActivitySuccess(const std::string& name, int32_t level, int32_t index, int32_t percent) override {
    // Level, index and percent are joined in this order, so "success islandBuild 9 0 30" means
    // level 9, index 0 and 30 percent.
    lines.push_back("success " + name + " " + std::to_string(level) + " " + std::to_string(index) + " " +
                    std::to_string(percent));
  }
};

class SceneConstructionTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    services.Use<GameFrame::IPlatformSDKService>(&sdk);
    services.Use<IShellLevelService>(&level);
    services.Use<IShellReportService>(&reports);
    Args(5, 3);
    // Three sub-scenes with ids 0, 1 and 2, costing 100, 5 and 15 in total. Most expected numbers
    // below follow from these costs.
    Table({{10, 20, 30, 40}, {5}, {7, 8}});
  }
  static void Args(int32_t unlockLevel, int32_t currency) {
    SceneConstructionArgsConfig a;
    a.ComponentRoot = "Root";
    a.UnlockLevel = unlockLevel;
    a.BuildCurrency = currency;
    // The stored configuration is const, so a change means putting a whole new object in its
    // place.
    ConfigMgr::Instance().sceneConstructionArgsConfig = std::make_shared<const SceneConstructionArgsConfig>(a);
  }
  // One row per cost list, ids from `firstId` up.
  static void Table(const std::vector<std::vector<int32_t>>& costs, int32_t firstId = 0) {
    auto& t = ConfigMgr::Instance().dicSceneConstruction;
    // Cleared first because try_emplace keeps an existing row, which would leave the old costs in
    // place for a repeated id.
    t.clear();
    for (size_t i = 0; i < costs.size(); ++i) {
      SceneConstructionConfig row;
      row.ID = firstId + static_cast<int32_t>(i);
      row.Cost = costs[i];
      t.try_emplace(int64_t{row.ID}, std::make_shared<const SceneConstructionConfig>(row));
    }
  }
  SceneConstructionDataManager* Record() {
    return GameFrame::DataManagerPool::Instance().GetModel<SceneConstructionDataManager>();
  }
  // A fresh controller over the record as it stands.
  SceneConstructionControl& Start() {
    SceneConstructionControl::I()->OnDispose();
    // The controller is asked for again after OnDispose instead of keeping the earlier pointer.
    // Tests likewise take the reference returned here after each restart.
    SceneConstructionControl& c = *SceneConstructionControl::I();
    c.OnInit();
    return c;
  }
  static std::string FileText() { return GameFrame::LocalDataFile::Read("SceneConstructionDataManager", true); }
  static std::optional<std::string> FilePath() {
    return GameFrame::LocalDataFile::RecordPath("SceneConstructionDataManager", true);
  }
  // Writes straight into the record, without saving it or running the controller's start. A state
  // outside the table therefore stays as written until OnInit brings it back inside.
  void Put(int32_t scene, int32_t stage, int32_t progress) {
    Record()->CurrentSceneIndex(scene);
    Record()->CurrentComponentStage(stage);
    Record()->CurrentComponentProgress(progress);
  }

  testsupport::OnlineParamsSdk sdk;
  FakeLevel level;
  FakeReports reports;
};

TEST_F(SceneConstructionTest, TheRecordStartsFromZerosAndSurvivesARestart) {
  ASSERT_NE(Record(), nullptr);
  EXPECT_EQ(Record()->DataKey(), "SceneConstructionDataManager");
  const SceneConstructionControl& fresh = Start();
  EXPECT_EQ(fresh.GetUserCurrentSceneIndex(), 0);
  EXPECT_EQ(fresh.GetUserCurrentComponentStage(), 0);
  EXPECT_EQ(fresh.GetUserCurrentComponentProgress(), 0);
  EXPECT_EQ(fresh.GetUserCurrentToken(), 0);
  EXPECT_FALSE(fresh.IsAllSubScenesCompleted());

  Record()->TokenCount(12);
  Put(1, 0, 3);
  Record()->finishedGuide(1);
  Record()->IsUnlock(1);
  Record()->CurrentSelectIndex(2);
  // The setters alone are not relied on to write the file; the text compared next is the result of
  // this save.
  Record()->OnSave();
  // The seven keys in the record's own order.
  EXPECT_EQ(FileText(),
            R"({"TokenCount":12,"CurrentSceneIndex":1,"CurrentComponentStage":0,"CurrentComponentProgress":3,)"
            R"("finishedGuide":1,"isUnlock":1,"CurrentSelectIndex":2})");
  Load();
  EXPECT_EQ(Record()->TokenCount(), 12);
  EXPECT_EQ(Record()->CurrentSceneIndex(), 1);
  EXPECT_EQ(Record()->CurrentComponentProgress(), 3);
  EXPECT_EQ(Record()->finishedGuide(), 1);
  EXPECT_EQ(Record()->IsUnlock(), 1);
  EXPECT_EQ(Record()->CurrentSelectIndex(), 2);

  // An empty text is not an error: it puts the record back to zeros.
  Record()->UpdateDataCallBack("");
  EXPECT_EQ(Record()->TokenCount(), 0);
  EXPECT_EQ(Record()->CurrentSceneIndex(), 0);
  // The token count cannot go below zero by either way in, the setter here or the loaded text
  // below. In the text only the bad count is corrected, while the scene index 2 beside it is kept.
  Record()->TokenCount(-4);
  EXPECT_EQ(Record()->TokenCount(), 0);
  Record()->UpdateDataCallBack(R"({"TokenCount":-9,"CurrentSceneIndex":2})");
  EXPECT_EQ(Record()->TokenCount(), 0);
  EXPECT_EQ(Record()->CurrentSceneIndex(), 2);
}

TEST_F(SceneConstructionTest, ATextThatDoesNotMapIsKeptAsideAndTheRecordStartsFromZeros) {
  // The five texts fail in different ways: no JSON at all, a string where a number belongs,
  // 4294967296 (one more than 32 unsigned bits can hold), a fraction, and an array instead of an
  // object.
  for (const std::string& bad :
       {std::string("not json"), std::string(R"({"TokenCount":"7"})"), std::string(R"({"TokenCount":4294967296})"),
        std::string(R"({"TokenCount":1.5})"), std::string("[1,2]")}) {
    SCOPED_TRACE(bad);
    Record()->SaveLocalData(bad);
    Load();
    EXPECT_EQ(Record()->TokenCount(), 0);
    EXPECT_EQ(Record()->CurrentSceneIndex(), 0);
    ASSERT_TRUE(FilePath());
    const auto kept = engine::KeptAsideCopies(*FilePath());
    ASSERT_EQ(kept.size(), 1u);
    // Removed so that the next text again finds exactly one copy, its own.
    std::filesystem::remove(kept[0]);
  }
}

TEST_F(SceneConstructionTest, TheOnlineSwitchSetsFeatureUnlockLevelAndFlow) {
  struct Case {
    std::optional<std::string> value;
    bool open;
    int32_t unlock;
    int32_t flow;
  };
  // The parts of the value are the switch, the unlock level and the flow. A part that is missing,
  // empty or unreadable keeps its default of open, 5 and 1, so "1__2" changes only the flow and
  // "abc_7" only the level. 99999999999 does not fit in 32 bits and counts as unreadable. A
  // readable switch other than 1, such as 2, closes the feature.
  const std::vector<Case> cases = {
      {std::nullopt, true, 5, 1}, {"", true, 5, 1},   {"1_20_0", true, 20, 0},    {"0", false, 5, 1},
      {"0_5_1", false, 5, 1},     {"2", false, 5, 1}, {"1__2", true, 5, 2},       {"abc_7", true, 7, 1},
      {"99999999999_3", true, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(absent)"));
    // An absent parameter and an empty one are separate cases, so the key left by the previous
    // case has to be erased.
    if (c.value) sdk.params["qbmy_Scenebuild"] = *c.value;
    else sdk.params.erase("qbmy_Scenebuild");
    const SceneConstructionControl& s = Start();
    EXPECT_EQ(s.IsOpenBuilsScene, c.open);
    EXPECT_EQ(s.UnlockLevel, c.unlock);
    EXPECT_EQ(s.buildFlow, c.flow);
    // Only flow 1 forces building; 0 and 2 do not.
    EXPECT_EQ(s.ForeceToBuild(), c.flow == 1);
  }
}

TEST_F(SceneConstructionTest, TokensComeFromTheUnlockLevelOnAndTheUnlockIsReportedOnce) {
  SceneConstructionControl* s = &Start();
  level.level = 4;
  s->AddToken();
  // Level 4 is below the unlock level 5, so the call changes nothing: no tokens, no flags, no
  // stored unlock and no report.
  EXPECT_EQ(s->GetUserCurrentToken(), 0);
  EXPECT_FALSE(s->IsShowBuildFinger);
  EXPECT_FALSE(s->IsPopUI);
  EXPECT_EQ(Record()->IsUnlock(), 0);
  EXPECT_TRUE(reports.lines.empty());

  level.level = 5;
  s->AddToken();
  // Each call from the unlock level on adds the configured 3 tokens, so the total is 3 here and 6
  // after the next level.
  EXPECT_EQ(s->GetUserCurrentToken(), 3);
  EXPECT_TRUE(s->IsShowBuildFinger);
  EXPECT_TRUE(s->IsPopUI);
  level.level = 6;
  s->AddToken();
  EXPECT_EQ(s->GetUserCurrentToken(), 6);
  // The second call adds tokens but no second line, since the unlock is already noted in the
  // record. That note is saved, so the restart below does not report it again either.
  EXPECT_EQ(reports.lines, std::vector<std::string>{"unlock islandBuild"});

  Load();
  s = &Start();
  EXPECT_TRUE(s->IsUnlocked());
  EXPECT_EQ(s->GetUserCurrentToken(), 6);
  EXPECT_EQ(reports.lines.size(), 1u);

  sdk.params["qbmy_Scenebuild"] = "0_5_1";
  s = &Start();
  // With the switch closed the call does nothing, but the 6 tokens already earned stay in the
  // record.
  s->AddToken();
  EXPECT_FALSE(s->IsUnlocked());
  EXPECT_EQ(s->GetUserCurrentToken(), 6);
}

TEST_F(SceneConstructionTest, StartFinishesTheGuideOnlyForAPlayerAlreadyPastTheUnlock) {
  level.level = 4;
  // A player below level 5 at the start has yet to see the unlock, so the guide stays open for
  // them.
  EXPECT_FALSE(Start().IsFinishedGuide());
  level.level = 5;
  EXPECT_TRUE(Start().IsFinishedGuide());
  Load();
  // The test never saves here, so the finished guide must have been written by the controller's
  // start.
  EXPECT_EQ(Record()->finishedGuide(), 1);
}

TEST_F(SceneConstructionTest, StagesCountTowardsTheSubSceneAndReportTheirPercent) {
  SceneConstructionControl& s = Start();
  level.level = 9;
  struct Case {
    int32_t stage, progress;
    int32_t cost, remaining;
    float stagePct, scenePct;
    bool stageDone, sceneDone;
  };
  // The sub-scene share counts the full cost of earlier stages plus the current progress. Stage 1
  // with 5 tokens is 5 / 20 = 0.25 of its stage but (10 + 5) / 100 = 0.15 of the sub-scene. The
  // last stage begins at 60, and its 40 complete the 100.
  for (const Case& c : std::vector<Case>{{0, 0, 10, 10, 0.0f, 0.0f, false, false},
                                         {0, 10, 10, 0, 1.0f, 0.1f, true, false},
                                         {1, 5, 20, 15, 0.25f, 0.15f, false, false},
                                         {3, 40, 40, 0, 1.0f, 1.0f, true, true}}) {
    // Joins stage and progress into one number to tell the cases apart, for example 105 for stage
    // 1 with progress 5.
    SCOPED_TRACE(c.stage * 100 + c.progress);
    Put(0, c.stage, c.progress);
    EXPECT_EQ(s.CurrentComponentRequiredStarCount(), c.cost);
    EXPECT_EQ(s.CurrentSceneTotalRequiredCount(), 100);
    EXPECT_EQ(s.GetUserCurrentComponentRemainingRequiredToken(), c.remaining);
    EXPECT_FLOAT_EQ(s.GetUserCurrentComponentPercentage(), c.stagePct);
    EXPECT_FLOAT_EQ(s.GetUserCurrentSubScenePercentage(), c.scenePct);
    EXPECT_EQ(s.IsComponentConstructionComplete(), c.stageDone);
    EXPECT_EQ(s.IsSubSceneConstructionComplete(), c.sceneDone);
  }
  Put(0, 1, 20);
  s.StartNextComponent();
  EXPECT_EQ(s.GetUserCurrentComponentStage(), 2);
  EXPECT_EQ(s.GetUserCurrentComponentProgress(), 0);
  // The percent includes the stage just finished: (10 + 20) / 100 gives 30, reported with the
  // player's level 9.
  EXPECT_EQ(reports.lines.back(), "success islandBuild 9 0 30");
  // The move to the next stage is saved by the call itself, so it survives the reload without
  // OnSave.
  Load();
  EXPECT_EQ(Record()->CurrentComponentStage(), 2);

  // The last stage stays current and reports nothing; the sub-scene moves on.
  SceneConstructionControl& again = Start();
  Put(0, 3, 40);
  const size_t reported = reports.lines.size();
  again.StartNextComponent();
  EXPECT_EQ(again.GetUserCurrentComponentStage(), 3);
  EXPECT_EQ(reports.lines.size(), reported);
  // False means that more sub-scenes remain. The index has already moved to 1, with stage and
  // progress back at zero.
  EXPECT_FALSE(again.StartNextSubScene());
  EXPECT_EQ(again.GetUserCurrentSceneIndex(), 1);
  EXPECT_EQ(again.GetUserCurrentComponentStage(), 0);
  EXPECT_EQ(again.GetUserCurrentComponentProgress(), 0);
}

TEST_F(SceneConstructionTest, ThePercentIsCountedInWholeNumbers) {
  // The costs add up to 100, so 29 tokens are exactly 29 percent. In binary floating point 0.29 *
  // 100 comes out just under 29 and would be cut to 28.
  Table({{29, 71}});
  SceneConstructionControl& s = Start();
  Put(0, 0, 29);
  s.StartNextComponent();
  EXPECT_EQ(reports.lines.back(), "success islandBuild 1 0 29");
}

TEST_F(SceneConstructionTest, TheLastSubSceneEndsTheBuildAndThenStoresTheChosenScene) {
  SceneConstructionControl& s = Start();
  // Choosing a scene has no effect until the whole build is finished, so the selection stays at 0.
  s.SetCurrentSelectSceneIndex(1);
  EXPECT_EQ(s.GetCurrentSelectSceneIndex(), 0);
  // Sub-scene 2 is the last, stage 1 its last stage, and 8 the full cost of that stage.
  Put(2, 1, 8);
  EXPECT_TRUE(s.IsAllSubScenesCompleted());
  // True means that the build is over. The index stays at 2 instead of moving past the table, and
  // repeating the question still gives a finished build.
  EXPECT_TRUE(s.StartNextSubScene());
  EXPECT_EQ(s.GetUserCurrentSceneIndex(), 2);
  EXPECT_TRUE(s.IsAllSubScenesCompleted());
  s.SetCurrentSelectSceneIndex(1);
  EXPECT_EQ(s.GetCurrentSelectSceneIndex(), 1);
  Load();
  EXPECT_EQ(Record()->CurrentSceneIndex(), 2);
  EXPECT_EQ(Record()->CurrentSelectIndex(), 1);

  // An unknown id gives null and a log line, so callers must check the result before reading the
  // row.
  EXPECT_EQ(s.GetSceneConstructionConfigByIndex(99), nullptr);
  EXPECT_TRUE(harness.Log().Contains("不包含该建造场景id"));
  ASSERT_NE(s.GetSceneConstructionConfigByIndex(1), nullptr);
}

TEST_F(SceneConstructionTest, DebugCommandsKeepTokensInRangeAndBuildEverything) {
  SceneConstructionControl& s = Start();
  s.GM_AddToken(5);
  EXPECT_EQ(s.GetUserCurrentToken(), 5);
  Record()->TokenCount(3);
  s.GM_AddToken(-100);
  // 3 - 100 would be negative, so the count stops at zero.
  EXPECT_EQ(s.GetUserCurrentToken(), 0);
  Record()->TokenCount(10);
  // 10 plus the largest value does not fit in 32 bits, so the sum stops at the maximum instead of
  // wrapping round to a negative count.
  s.GM_AddToken(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(s.GetUserCurrentToken(), std::numeric_limits<int32_t>::max());
  Load();
  EXPECT_EQ(Record()->TokenCount(), std::numeric_limits<int32_t>::max());

  SceneConstructionControl& t = Start();
  Put(0, 2, 0);
  t.OnInit();
  // Saved by hand so that the file holds the half-built state, ready for the comparison after the
  // command.
  Record()->OnSave();
  const std::string before = FileText();
  t.GM_UnlockAllBuildings();
  // The command changes only the record in memory; the file keeps the earlier state.
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(t.GetUserCurrentSceneIndex(), 2);
  EXPECT_EQ(t.GetUserCurrentComponentStage(), 1);
  EXPECT_EQ(t.GetUserCurrentComponentProgress(), 8);
  // The last sub-scene counts as fully paid, 7 + 8 = 15, where the stage progress above covers
  // only the final 8.
  EXPECT_EQ(t.GetUserCurrentSubSceneProgress(), 15);
  EXPECT_TRUE(t.IsAllSubScenesCompleted());
}

TEST_F(SceneConstructionTest, ATableThatCannotCarryTheRulesSwitchesTheFeatureOff) {
  // Well above the unlock level, so each false below comes from the configuration and not from the
  // player.
  level.level = 50;
  Table({});
  EXPECT_FALSE(Start().IsUnlocked());
  // Both rows are valid by themselves, but their ids start at 1, and the rules need them to start
  // at 0.
  Table({{5}, {6}}, 1);
  EXPECT_FALSE(Start().IsUnlocked());
  Table({{5}});
  ConfigMgr::Instance().sceneConstructionArgsConfig.reset();
  EXPECT_FALSE(Start().IsUnlocked());
  Args(5, 3);
  EXPECT_TRUE(Start().IsUnlocked());
}

TEST_F(SceneConstructionTest, ARecordPastAShorterTableMovesToTheNearestStateInside) {
  Put(5, 2, 3);
  SceneConstructionControl& s = Start();
  // Scene 5 lies past the last index 2, so the record becomes the finished build, with the last
  // stage at its full cost of 8. The stored stage 2 and progress 3 are not carried over.
  EXPECT_EQ(s.GetUserCurrentSceneIndex(), 2);
  EXPECT_EQ(s.GetUserCurrentComponentStage(), 1);
  EXPECT_EQ(s.GetUserCurrentComponentProgress(), 8);
  EXPECT_TRUE(s.IsAllSubScenesCompleted());
  // Scene 1 exists but has a single stage, so stage 4 becomes stage 0 with its full cost of 5 as
  // progress. The player keeps a finished sub-scene instead of having to pay for it again.
  Put(1, 4, 2);
  s.OnInit();
  EXPECT_EQ(s.GetUserCurrentComponentStage(), 0);
  EXPECT_EQ(s.GetUserCurrentComponentProgress(), 5);
}

TEST_F(SceneConstructionTest, AStageThatCostsNothingReadsAsComplete) {
  Table({{0, 10}});
  SceneConstructionControl& s = Start();
  // Zero progress over zero cost has no quotient, so a free stage counts as full.
  EXPECT_FLOAT_EQ(s.GetUserCurrentComponentPercentage(), 1.0f);
  EXPECT_TRUE(s.IsComponentConstructionComplete());
  // Here the total of the whole sub-scene is zero as well, so its share needs the same rule. As
  // the only row, it also makes the build complete without a single token.
  Table({{0}});
  SceneConstructionControl& z = Start();
  EXPECT_FLOAT_EQ(z.GetUserCurrentSubScenePercentage(), 1.0f);
  EXPECT_TRUE(z.IsAllSubScenesCompleted());
}

}  // namespace
