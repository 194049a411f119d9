// Activity records: saved by the frame update only after the login flags, back after a restart, compressed, and corrupt ones.
#include <nlohmann/json.hpp>

#include "engine/core/DurableFile.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/StatistUtils.h"
#include "tests/game/activity/ActivityFixture.h"
#include "tests/support/LogCapture.h"

namespace activitytest {
namespace {

using GameFrame::CommonMsgDispatcher;

class SaveTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    Boot();
  }
  // Fetched anew at each call, because the restarts in these tests replace the activity objects.
  ChildTaskActivity* Weekly() { return Control().GetActivity<ChildTaskActivity>(ChildTaskActivity::WeeklyId); }
  TrafficPermitChildActivity* Pass() {
    return Control().GetActivity<TrafficPermitChildActivity>(TrafficPermitChildActivity::Id);
  }
};

TEST_F(SaveTest, TheFrameUpdateSavesTaskAndStoreRecordsOnlyAfterTheLoginFlags) {
  // Gives the task record some progress to save, so that the empty result below is due to the
  // missing flags and not to a lack of changes.
  CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Record<TaskActivityDataManager>()->ReadLocalData(), "");
  EXPECT_EQ(Record<StoreActivityDataManager>()->ReadLocalData(), "");
  EXPECT_NE(Record<ActivityDataManager>()->ReadLocalData(), "");  // the base states wait for nothing

  TaskActivity::loginComplete = true;
  StoreActivity::loginComplete = true;
  // One frame is enough once the flags are set: the progress made before the login was held in
  // memory and goes out now.
  Frame();
  const std::string saved = Record<TaskActivityDataManager>()->ReadLocalData();
  ASSERT_NE(saved, "");
  EXPECT_NE(Record<StoreActivityDataManager>()->ReadLocalData(), "");
  // JSON, GZip and Base64.
  const auto json = nlohmann::json::parse(GameFrame::StatistUtils::GZipDecompressString(saved));
  // Keyed maps travel as [key, value] pairs.
  EXPECT_EQ(json["children"][0][0], 2001);
  // Index 0 of the pair is the key and index 1 the value. The 1 is the video counted before the
  // flags were set.
  EXPECT_EQ(json["children"][0][1]["tasks"][0]["progress"], 1);
  // Unchanged records are not written again.
  EXPECT_FALSE(Record<TaskActivityDataManager>()->dirty);
}

// Booted by the test itself.
class FirstStartTest : public ActivityFixture {};

TEST_F(FirstStartTest, TheBaseRecordIsSavedOnceHoldingTheStatesAndTheDaysRefresh) {
  // Opened before Boot, so that a save during the boot would be counted too.
  testsupport::LogCapture log;
  Boot();
  // Not yet: the day's refresh, due at a first start, comes with the first update.
  EXPECT_EQ(Record<ActivityDataManager>()->ReadLocalData(), "");
  // 90 frames of 1/60 second make one and a half seconds, many chances for a needless second
  // write.
  for (int i = 0; i < 90; ++i) {
    TimeToRefreshControl::I()->Update(1 / 60.0f);
    Control().Updata(1 / 60.0f, 1 / 60.0f);
  }
  // Counts the log lines that name the record's file. States and refresh stamp share one write;
  // two separate saves would make this 2.
  EXPECT_EQ(log.Count("ActivityDataManager.txt]"), 1u);
  const auto json =
      nlohmann::json::parse(GameFrame::StatistUtils::GZipDecompressString(Record<ActivityDataManager>()->ReadLocalData()));
  // The stamp is the midnight at which the refresh was due, although the clock says 10:00.
  EXPECT_EQ(json["lastDailyRefresh"], Ms(At(2026, 3, 4)));
  const auto* pass = Control().GetActivity<TrafficPermitChildActivity>(TrafficPermitChildActivity::Id);
  ASSERT_TRUE(pass && pass->IsRunning());
  // Stays -1 if the record has no entry for the pass, which then fails the comparison below.
  int32_t savedState = -1;
  for (const auto& entry : json["activities"])
    if (entry[0] == pass->ActivityId()) savedState = entry[1]["state"];
  EXPECT_EQ(savedState, static_cast<int32_t>(EActivityState::Running));
}

TEST_F(SaveTest, TaskProgressClaimsAndPassClaimsComeBackAfterARestart) {
  // Three videos reach the first task's target, so it can be claimed; the 400 gold leave the
  // second task part of the way to its 1000.
  for (int i = 0; i < 3; ++i) CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  CommonMsgDispatcher::SendMessageGetKey("10008", int64_t{400}, int32_t{1000});
  ASSERT_TRUE(Weekly()->TaskComplete(Weekly()->Tasks()[0].uid));
  Api().AddItem(140100, 250);
  Api().AddItem(140101, 1);
  // The second argument picks the reward row: 0 is noted under norm, 1 under adv, as the checks
  // after the restart show.
  ASSERT_TRUE(Pass()->GetReward(1401002, 0, 0));
  ASSERT_TRUE(Pass()->GetReward(1401003, 1, 0));
  // Copied before the restart, since the task list it comes from is then replaced.
  const int32_t uid = Weekly()->Tasks()[0].uid;

  Restart();
  Frame();
  const std::vector<TaskItemData>& tasks = Weekly()->Tasks();
  ASSERT_EQ(tasks.size(), 5u);
  EXPECT_EQ(tasks[0].uid, uid);
  EXPECT_EQ(tasks[0].state, 1);
  EXPECT_EQ(tasks[1].progress, 400);
  EXPECT_EQ(Weekly()->taskData().ext.livenessValue, 20);
  // A claim must outlast the restart, or the same reward could be paid twice. The pass claims
  // below follow the same rule.
  EXPECT_FALSE(Weekly()->TaskComplete(uid));
  EXPECT_EQ(Pass()->moduleData().ext.lv, 3);
  EXPECT_EQ(Pass()->GetTrafficPermitItemData(1401002).norm, 1);
  EXPECT_EQ(Pass()->GetTrafficPermitItemData(1401003).adv, std::vector<int32_t>{1});
  EXPECT_FALSE(Pass()->GetReward(1401002, 0, 0));
  EXPECT_FALSE(Pass()->GetReward(1401003, 1, 0));
  // Progress keeps counting where it was.
  CommonMsgDispatcher::SendMessageGetKey("10008", int64_t{100}, int32_t{1000});
  // 400 from before the restart plus 100 now.
  EXPECT_EQ(Weekly()->Tasks()[1].progress, 500);
}

TEST_F(SaveTest, ACorruptRecordIsKeptAsideAndStartsFromDefaults) {
  // Progress of 3 in the saved record lets the 0 at the end show that nothing of it was carried
  // over.
  for (int i = 0; i < 3; ++i) CommonMsgDispatcher::SendMessageGetKey("10002", int64_t{1});
  GameFrame::DataManagerPool::Instance().SaveData();
  // Two kinds of damage: this record unpacks properly but holds JSON that breaks off, while the
  // next one is not even packed. Both are written past the managers, straight into the stored
  // record.
  Record<TaskActivityDataManager>()->SaveLocalData(GameFrame::StatistUtils::GZipCompressString("{\"children\":[1,2"));
  Record<TrafficPermitDataManager>()->SaveLocalData("not a record");
  testsupport::LogCapture log;
  ActivityControl::I()->Dispose();
  Load();
  Boot();
  EXPECT_TRUE(log.Contains("[TaskActivityDataManager]数据解析失败"));
  EXPECT_TRUE(log.Contains("[TrafficPermitDataManager]数据解析失败"));
  // Kept aside by the record base before anything is saved over it.
  for (const char* key : {"TaskActivityDataManager", "TrafficPermitDataManager"}) {
    auto path = GameFrame::LocalDataFile::RecordPath(key, true);
    ASSERT_TRUE(path) << key;
    // Exactly one copy per record, so the damaged content is kept and not copied again.
    EXPECT_EQ(engine::KeptAsideCopies(*path).size(), 1u) << key;
  }
  // Fresh tasks for this week, a fresh pass.
  ASSERT_EQ(Weekly()->Tasks().size(), 5u);
  EXPECT_EQ(Weekly()->Tasks()[0].progress, 0);
  EXPECT_EQ(Pass()->moduleData().ext.lv, 1);
}

TEST_F(SaveTest, APlainJsonRecordStillReads) {
  GameFrame::DataManagerPool::Instance().SaveData();
  // Neither GZip nor Base64, but the same layout with maps as [key, value] pairs. Fields that are
  // not given don't stop it from being read.
  Record<TrafficPermitDataManager>()->SaveLocalData(
      R"({"children":[[1401,{"activityId":1401,"ext":{"activityId":1401,"lv":4,"exp":7}}]]})");
  ActivityControl::I()->Dispose();
  Load();
  Boot();
  EXPECT_EQ(Pass()->moduleData().ext.lv, 4);
  EXPECT_EQ(Pass()->moduleData().ext.exp, 7);
}

TEST_F(SaveTest, AManagerWhoseRecordHasNotArrivedWritesNothing) {
  GameFrame::DataManagerPool::Instance().SaveData();
  const std::string before = Record<TaskActivityDataManager>()->ReadLocalData();
  // With an empty record the comparison at the end would prove nothing.
  ASSERT_NE(before, "");
  TaskActivityDataManager waiting;  // its record not read yet
  // A manager that has read nothing holds only defaults; if it wrote them, they would replace the
  // player's stored progress.
  waiting.OnSave();
  EXPECT_EQ(waiting.ReadLocalData(), before);
}

}  // namespace
}  // namespace activitytest
