// Pass level rows, experience from item 140100 and the claims of the free and premium tracks.
#include "tests/game/activity/ActivityFixture.h"

namespace activitytest {
namespace {

// Pins the pass rules in two layers. The config tests add rows straight to the tables of
// ActivityConfigMgr and ask for a level's row. The booted tests feed items to the live pass and
// read the result back through its stored progress, the gold count and the refresh messages it
// sent. A row id packs activity and level, so 901003 is level 3 of activity 901, and the level
// also serves as the reward count here.
PubtrafficPermitConfig Row(int32_t id, int32_t exp) {
  PubtrafficPermitConfig r;
  r.id = id;
  r.exp = exp;
  r.normalRewards = {{{1000, id % 1000}}};
  return r;
}

class TrafficConfigTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    ActivityConfigMgr& t = ActivityConfigMgr::Instance();
    // 901: three plain levels. 902: two plain levels, then two looping rows.
    for (int lv = 1; lv <= 3; ++lv) AddRow(t.dicTrafficPermit, Row(901000 + lv, 10 * lv));
    for (int lv = 1; lv <= 2; ++lv) AddRow(t.dicTrafficPermit, Row(902000 + lv, 10 * lv));
    PubtrafficPermitLoopConfig a, b;
    // Assigns through the base reference, so just the shared part is filled and any loop-only
    // field keeps its default. The loop table has its own numbering from 1, which is why 902001
    // may stand in both tables.
    static_cast<PubtrafficPermitConfig&>(a) = Row(902001, 70);
    static_cast<PubtrafficPermitConfig&>(b) = Row(902002, 80);
    AddRow(t.dicTrafficPermitLoop, a);
    AddRow(t.dicTrafficPermitLoop, b);
  }
};

TEST_F(TrafficConfigTest, PlainRowsLoopingCopiesAndTheLevelCap) {
  struct Case {
    int32_t activity, lv;
    int32_t id;  // 0: none
    int32_t exp;
  };
  // For 902, level 3 is the first past the plain rows and takes loop row 1 (70), level 4 takes row
  // 2 (80), and level 5 is back at row 1. The copy carries the id of the level asked for, not that
  // of the loop row. Three id digits end at 999, so level 1000 gives the row of 999: (999 - 3) % 2
  // = 0, hence 70.
  const Case cases[] = {
      {901, 1, 901001, 10},   {901, 3, 901003, 30},   {901, 4, 0, 0},         {901, 0, 0, 0},
      {902, 2, 902002, 20},   {902, 3, 902003, 70},   {902, 4, 902004, 80},   {902, 5, 902005, 70},
      {902, 1000, 902999, 70}, {903, 1, 0, 0},
  };
  ActivityConfigMgr& t = ActivityConfigMgr::Instance();
  for (const Case& c : cases) {
    const PubtrafficPermitConfig* row = t.GetTrafficConfig(c.activity, c.lv);
    const std::string name = std::to_string(c.activity) + " lv " + std::to_string(c.lv);
    if (c.id == 0) {
      EXPECT_EQ(row, nullptr) << name;
      continue;
    }
    // Fatal on purpose: the checks below read through the pointer.
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->id, c.id) << name;
    EXPECT_EQ(row->lv(), c.id % 1000) << name;
    EXPECT_EQ(row->activityId(), c.activity) << name;
    EXPECT_EQ(row->exp, c.exp) << name;
  }
  // A copy handed out once stays the same row.
  EXPECT_EQ(t.GetTrafficConfig(902, 3), t.GetTrafficConfig(902, 3));
  EXPECT_EQ(t.TrafficMaxLv(901), 3);
  // A pass with looping rows has no last level, which -1 stands for.
  EXPECT_EQ(t.TrafficMaxLv(902), -1);
  EXPECT_EQ(t.TrafficMaxLv(1401), 30);  // the shipped pass
}

TEST(RewardTextTest, ItemAndCountJoinedByUnderscore) {
  EXPECT_EQ(ParseRewardText("1004_3"), std::vector<RewardData>{RewardData(1004, 3)});
  // Refusal is an empty list. Trailing characters, a zero count and a negative count are refused
  // as firmly as a missing half.
  for (const char* bad : {"", "1004", "1004_", "_3", "a_3", "1004_3x", "1004_0", "1004_-2"})
    EXPECT_TRUE(ParseRewardText(bad).empty()) << bad;
}

class TrafficPermitTest : public ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    Boot();
    pass = Control().GetActivity<TrafficPermitActivity>(TrafficPermitActivity::Id)
               ->GetChildActivity<TrafficPermitChildActivity>(TrafficPermitChildActivity::Id);
    // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
    // unchecked.
    ASSERT_NE(pass, nullptr);
  }
  // A reference to the live progress, not a copy: tests also write through it to place the pass at
  // a chosen level.
  TrafficPermitExt& Ext() { return pass->moduleData().ext; }
  int64_t Gold() { return Api().GetItemCount(1000); }
  TrafficPermitChildActivity* pass = nullptr;
};

TEST_F(TrafficPermitTest, FuelLevelsUpCarryingTheRestAndStopsAtTheLastLevel) {
  // The shipped rows ask 100, 120, 140, ... experience.
  EXPECT_EQ(Ext().lv, 1);
  EXPECT_EQ(Ext().activityId, 1401);
  // 250 - 100 - 120 leaves 30, short of the 140 that level 3 asks. Two levels are gained, yet one
  // refresh is sent.
  Api().AddRewardsByItemSelf({RewardData(140100, 250)});
  EXPECT_EQ(Ext().lv, 3);
  EXPECT_EQ(Ext().exp, 30);
  EXPECT_EQ(Sent("CommonGameModule_TrafficPermit_RefreshExt"),
            std::vector<std::string>{"CommonGameModule_TrafficPermit_RefreshExt(1401)"});
  EXPECT_EQ(pass->MaxLv(), 30);
  Ext().lv = 29;
  Ext().exp = 0;
  // Far more than level 29 needs. At the last level the surplus is dropped, so exp ends at 0 and
  // later fuel adds nothing.
  Api().AddItem(140100, 100000);
  EXPECT_EQ(Ext().lv, 30);
  EXPECT_EQ(Ext().exp, 0);
  Api().AddItem(140100, 50);
  EXPECT_EQ(Ext().lv, 30);
  EXPECT_EQ(Ext().exp, 0);
}

TEST_F(TrafficPermitTest, EachTrackOfAReachedLevelPaysOnce) {
  Api().AddItem(140100, 220);  // level 3
  ASSERT_EQ(Ext().lv, 3);
  struct Case {
    const char* name;
    int32_t configId, track, index;
    bool granted;
    int64_t gold;  // gained by the claim
  };
  // Free rewards are 50 + 10 x lv gold; premium of an odd level is 1000_200.
  const Case before[] = {
      {"free, level 2", 1401002, 0, 0, true, 70},
      {"free again", 1401002, 0, 0, false, 0},
      {"free above the level", 1401004, 0, 0, false, 0},
      {"premium not bought", 1401003, 1, 0, false, 0},
      {"unknown row", 1402001, 0, 0, false, 0},
      {"unknown track", 1401001, 2, 0, false, 0},
  };
  // Order matters in both tables: the "again" rows rely on the claim made by an earlier row.
  const Case after[] = {
      {"premium, level 3", 1401003, 1, 0, true, 200},
      {"premium again", 1401003, 1, 0, false, 0},
      {"premium of a track not bought", 1401003, 1, 1, false, 0},
      {"premium above the level", 1401005, 1, 0, false, 0},
      {"free of the same level still open", 1401003, 0, 0, true, 80},
  };
  auto run = [&](const Case& c) {
    // Gold and messages are compared as differences, because both keep growing from case to case.
    const int64_t gold = Gold();
    const size_t sent = Sent("CommonGameModule_TrafficPermit_RefreshExt").size();
    EXPECT_EQ(pass->GetReward(c.configId, c.track, c.index), c.granted) << c.name;
    EXPECT_EQ(Gold() - gold, c.gold) << c.name;
    EXPECT_EQ(Sent("CommonGameModule_TrafficPermit_RefreshExt").size() - sent, c.granted ? 1u : 0u) << c.name;
  };
  for (const Case& c : before) run(c);
  Api().AddItem(140101, 1);  // the premium purchase's item
  ASSERT_EQ(Ext().advance, std::vector<int32_t>{1});
  for (const Case& c : after) run(c);
  const TrafficPermitItemData claims = pass->GetTrafficPermitItemData(1401003);
  EXPECT_EQ(claims.norm, 1);
  EXPECT_EQ(claims.adv, std::vector<int32_t>{1});
  // An unclaimed level yields an empty record carrying the id asked for.
  const TrafficPermitItemData none = pass->GetTrafficPermitItemData(1401009);
  EXPECT_EQ(none.id, 1401009);
  EXPECT_EQ(none.norm, 0);
  EXPECT_TRUE(none.adv.empty());
}

TEST_F(TrafficPermitTest, ThePlusProductOpensThePremiumTrackWithFuel) {
  Api().AddItem(140102, 1);
  EXPECT_EQ(Ext().advance, std::vector<int32_t>{1});
  // Passing level 5 takes at least 100 + 120 + 140 + 160 + 180 = 700 experience from this one
  // item.
  EXPECT_GT(Ext().lv, 5);
}

TEST_F(TrafficPermitTest, ANewCycleStartsFromTheBeginning) {
  Api().AddItem(140100, 500);
  Api().AddItem(140101, 1);
  ASSERT_TRUE(pass->GetReward(1401002, 0, 0));
  const int32_t cycle = Ext().uniqueId;
  pass->ResetPassProgress();
  EXPECT_EQ(Ext().lv, 1);
  EXPECT_EQ(Ext().exp, 0);
  EXPECT_TRUE(Ext().advance.empty());
  EXPECT_EQ(Ext().uniqueId, cycle + 1);
  // The reset must also forget claims, or level 2 could not be claimed in the new cycle.
  EXPECT_EQ(pass->GetTrafficPermitItemData(1401002).norm, 0);
}

}  // namespace
}  // namespace activitytest
