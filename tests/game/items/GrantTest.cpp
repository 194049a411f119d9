// Granting and using items of every kind, and the record across a restart.
#include "tests/game/items/ItemDoubles.h"
#include "tests/game/items/ItemFixture.h"

namespace itemtest {
namespace {

using Lines = std::vector<std::string>;

// Runs the item code with skin, level, activity and timer doubles in place; a test can take one
// away again by registering nullptr.
class GrantTest : public ItemFixture {
 protected:
  // The base set-up must run first, as it resets the program state and would undo services
  // registered before it.
  void SetUp() override {
    ItemFixture::SetUp();
    services.Use<ISkinService>(&skins);
    services.Use<ILevelPlayService>(&level);
    services.Use<IActivityItemService>(&activity);
    services.Use<ITimerOfferService>(&timer);
    messages.lines.clear();
  }
  // The doubles keep a reference to messages.lines, which is valid here because base class members
  // are built before these.
  FakeSkins skins{messages.lines};
  FakeLevel level{messages.lines};
  FakeActivity activity{messages.lines};
  FakeTimer timer{messages.lines};
};

TEST_F(GrantTest, AddingEachKind) {
  struct Row {
    const char* name;
    int32_t id;
    int64_t count;
    bool daily;
    Lines expected;
    int64_t countAfter;
  };
  // Items that are kept announce Item_ItemChange and raise the count. Liveness, fuel and revives
  // are passed on to a neighbour at once, so they send just the report and leave the count at 0.
  // For the skin the count 1003 names the skin, and the record stores 1.
  const Row rows[] = {
      {"gold", 1000, 100, false,
       {"Item_ItemChange(1000,100L)", "ReportDel(1000,100)", "ItemUI_RefreshUserItem(1000)", "ItemGet_Coin(100L)"},
       100},
      {"a skin not owned: the count is the skin id", 3001, 1003, false,
       {"Item_ItemChange(3001,1L)", "ReportDel(3001,1)", "ItemUI_RefreshUserItem(3001)", "UnlockSkin(1003)"}, 1},
      {"a prop", 1004, 2, false,
       {"Item_ItemChange(1004,2L)", "ReportDel(1004,2)", "ItemUI_RefreshUserItem(1004)", "ItemGet_ConsumableItem (row1004)"},
       2},
      {"weekly liveness", 1101, 5, false,
       {"ReportDel(1101,5)", "AddWeeklyLiveness(5)", "CommonModule_ExtRefresh(2001)"}, 0},
      {"season-pass fuel", 140100, 3, false, {"ReportDel(140100,3)", "AddPassFuel(3)"}, 0},
      {"unknown id: skipped", 4242, 1, false, {}, 0},
      {"revive in a level", 1007, 1, false,
       {"ReportDel(1007,1)", "ContinueGame(0)", "ShowLevelHud", "UnlockAdParking", "SetUsingItem(1,3)",
        "SortPersonColorProp", "ItemGet_ConsumableItem (row1007)", "Level_LevelContinue()"},
       0},
      {"revive in the daily challenge", 1009, 1, true,
       {"ReportDel(1009,1)", "ContinueDailyChallenge", "ShowLevelHud", "Level_LevelContinue()"}, 0},
  };
  // The record is not renewed between rows, so each row needs an id of its own for countAfter to
  // hold.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    messages.lines.clear();
    level.daily = r.daily;
    Api().AddItem(r.id, r.count);
    EXPECT_EQ(messages.lines, r.expected);
    EXPECT_EQ(Api().GetItemCount(r.id), r.countAfter);
  }
  EXPECT_TRUE(harness.Log().Contains("道具表配置中不包含id, 4242"));
  // A skin already owned changes nothing.
  messages.lines.clear();
  // Relies on the skin row above: UnlockSkin put 1003 into the double's owned set, so this second
  // grant finds it owned.
  Api().AddItem(3001, 1003);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_EQ(Api().GetItemCount(3001), 1);
}

TEST_F(GrantTest, APackageOpensIntoItsRewardGroup) {
  AddItem(5000, 9, 0);
  ItemConfigMgr& t = ItemConfigMgr::Instance();
  // The package row links item 5000 to reward group 77, and the reward lines below carry that
  // group number.
  GamePackageConfig package;
  package.id = 5000;
  package.rewardId = 77;
  t.dicGamePackage.Add(package, 5000);
  // lo and hi bound the count a line gives; w is its weight in the draw.
  auto line = [](int32_t id, int32_t item, int64_t lo, int64_t hi, int32_t w) {
    GameRewardConfig r;
    r.id = id;
    r.rewardId = 77;
    r.itemId = item;
    r.itemCountMin = lo;
    r.itemCountMax = hi;
    r.weight = w;
    return r;
  };
  t.dicGameReward.Add(line(1, 1000, 10, 10, 0), 1);
  t.dicGameReward.Add(line(2, 1004, 1, 3, 5), 2);
  t.dicGameReward.Add(line(3, 1005, 1, 3, 5), 3);
  t.dicGameReward.Add(line(4, 1000, 1, 1, 0), 4);
  // Two lines give the same item 1000 and both must stay in the group, or the sum of 22 below
  // would be wrong.
  ASSERT_EQ(t.GetRewardItems(77).size(), 4u);
  EXPECT_TRUE(t.GetPackageRewards(1234).empty());
  Api().AddRewardsByItemSelf({RewardData(5000, 2)});
  EXPECT_EQ(Api().GetItemCount(5000), 0);
  // Each package gives 10 + 1 = 11, and two are opened.
  EXPECT_EQ(Api().GetItemCount(1000), 22);  // the lines of weight 0, twice
  // Each package draws one of the two weighted lines for 1 to 3 pieces, so two packages give 2 to
  // 6 whichever way the draws fall.
  const int64_t drawn = Api().GetItemCount(1004) + Api().GetItemCount(1005);
  EXPECT_GE(drawn, 2);
  EXPECT_LE(drawn, 6);
}

TEST_F(GrantTest, UsesRefuseWhatIsNotHeld) {
  Api().AddItem(2000, 3);
  messages.lines.clear();
  // A use is all or nothing: asking for 5 with 3 held takes none. Zero and negative counts are
  // refused as well, so a use cannot add items.
  EXPECT_FALSE(Api().UseItem(2000, 5));
  EXPECT_FALSE(Api().UseItem(2000, 0));
  EXPECT_FALSE(Api().UseItem(2000, -2));
  EXPECT_EQ(Api().GetItemCount(2000), 3);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_TRUE(Api().UseItem(2000, 3));
  EXPECT_EQ(Api().GetItemCount(2000), 0);
  EXPECT_EQ(messages.lines, (Lines{"Item_ItemChange(2000,-3L)", "ReportDel(2000,-3)", "ItemUI_RefreshUserItem(2000)"}));
  EXPECT_FALSE(Api().UseItem(4242, 1));
}

TEST_F(GrantTest, SkinUseNeedsTheSkin) {
  EXPECT_FALSE(Api().UseItem(3001, 1003));
  EXPECT_TRUE(messages.lines.empty());
  // Ownership is set in the double alone and item 3001 still has count 0, so using a skin asks the
  // skin service and not the item count.
  skins.owned = {1003, 2099};
  EXPECT_TRUE(Api().UseItem(3001, 1003));
  // The double reports unlock type 6 for 2099. That turns automatic switching on, and the skin
  // then used is 2015 rather than the id passed in. No change or report line follows, as using a
  // skin consumes nothing.
  EXPECT_TRUE(Api().UseItem(3001, 2099));  // automatic rotation
  EXPECT_EQ(messages.lines,
            (Lines{"SetEnvAutoSwitch(fixed)", "UseSkin(1003)", "SetEnvAutoSwitch(auto)", "UseSkin(2015)"}));
}

TEST_F(GrantTest, LevelProps) {
  struct Row {
    const char* name;
    int32_t id;
    int64_t held;
    // canUse feeds both the refresh and the sort check of the level double.
    bool freeParking, usingProp, canUse;
    bool ok;
    Lines calls;
  };
  // A refused use must not cost the prop. Some refusals show a tip, while a missing free spot or
  // an empty stock gives no level call at all.
  const Row rows[] = {
      {"refresh", 1004, 1, true, false, true, true,
       {"SetUsingItem(1,1)", "RefreshCarColorProp", "ShowLevelEffect(3)"}},
      {"refresh, no car to refresh", 1004, 1, true, false, false, false, {"ShowTip(GameUI.TipNoneCarToRefresh)"}},
      {"remove a car", 1005, 1, true, false, true, true, {"SetUsingItem(1,2)", "ShowTip(GameUI.TipVipRemove)"}},
      {"sort", 1006, 1, true, false, true, true, {"SetUsingItem(1,3)", "SortPersonColorProp"}},
      {"sort, already sorted", 1006, 1, true, false, false, false, {"ShowTip(GameUI.TipAlreadySort)"}},
      {"a prop in use", 1006, 1, true, true, true, false, {"ShowTip(GameUI.PropUsing)"}},
      {"no free spot", 1005, 1, false, false, true, false, {}},
      {"none held", 1005, 0, true, false, true, false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Fresh();
    if (r.held) Api().AddItem(r.id, r.held);
    level.freeParking = r.freeParking;
    level.usingProp = r.usingProp;
    level.canRefresh = level.canSort = r.canUse;
    messages.lines.clear();
    EXPECT_EQ(Api().UseItem(r.id, 1), r.ok);
    Lines calls;
    // Keeps just the calls to the level: rfind(x, 0) == 0 tests for a prefix, and "Item" covers
    // the Item_, ItemUI_ and ItemGet_ messages.
    for (const auto& l : messages.lines)
      if (l.rfind("Item", 0) != 0 && l.rfind("ReportDel", 0) != 0) calls.push_back(l);
    EXPECT_EQ(calls, r.calls);
    EXPECT_EQ(Api().GetItemCount(r.id), r.ok ? r.held - 1 : r.held);
  }
}

TEST_F(GrantTest, NoAdsItems) {
  // The last argument is the length in hours: 24 moves the end 86,400,000 ms ahead, and 0 means
  // for ever.
  AddItem(6001, 1, 5, 24);
  AddItem(6002, 1, 5, 0);
  Api().AddItem(6001, 1);
  Api().AddItem(6002, 1);
  // Reading the time after the grants is exact because the manual clock stands still.
  const int64_t now = ItemManager::NowMs();
  EXPECT_EQ(messages.lines, (Lines{"ReportDel(6001,1)", "SetNoADEndTime(" + std::to_string(now + 24 * 3600'000LL) + ")",
                                   "ItemGet_PrivilegeNoAD()", "ReportDel(6002,1)", "SetOpenForeverNoAD",
                                   "ItemGet_PrivilegeNoAD()"}));
}

TEST_F(GrantTest, TheRecordSurvivesARestart) {
  // Without these two services the revive and the liveness have nobody to take them; their counts
  // must still be 0 after the restart.
  services.Use<ILevelPlayService>(nullptr);
  services.Use<IActivityItemService>(nullptr);
  GameProductConfig p;
  p.id = 40001;
  p.itemId = 2000;
  p.itemCount = 1;
  p.buyLimit = 5;
  p.buyLimitParam = 3;
  ItemConfigMgr::Instance().dicGameProduct.Add(p, p.id);
  Api().AddRewardsByItemSelf({RewardData(1000, 250), RewardData(1004, 2), RewardData(3001, 1003), RewardData(4242, 1),
                              RewardData(1007, 1), RewardData(1101, 4)});
  const int32_t uid = items->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(40001));
  // Uses 2 of the 3 buys allowed, which leaves the 1 checked after the restart.
  ASSERT_TRUE(Api().BuyProduct(uid, 2, 0));
  // The test makes no save call of its own, so the grants and the buy above must have reached the
  // file without one.
  Load();
  EXPECT_EQ(Api().GetItemCount(1000), 250);
  EXPECT_EQ(Api().GetItemCount(1004), 2);
  EXPECT_EQ(Api().GetItemCount(3001), 1);
  EXPECT_EQ(Api().GetItemCount(2000), 2);
  EXPECT_EQ(Api().GetItemCount(1007), 0);
  EXPECT_EQ(Api().GetItemCount(1101), 0);
  EXPECT_EQ(Api().GetProductLastBuyCount(uid, ProductBuyType::Purchasing, 0), 1);
  // A new record gets a new uid.
  GameProductConfig q = p;
  q.id = 40002;
  ItemConfigMgr::Instance().dicGameProduct.Add(q, q.id);
  // Numbering has to continue past the uids read from the file, or two products would share one
  // record.
  EXPECT_NE(items->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(40002)), uid);
}

TEST_F(GrantTest, ABrokenRecordStartsFromDefaults) {
  // Covers text that is no JSON, a root that is no object, fields of the wrong type and a negative
  // count.
  for (const char* text : {"not json", "[1,2]", R"({"items":{"1000":"lots"},"products":7})", R"({"items":{"1000":-5}})"}) {
    SCOPED_TRACE(text);
    items->UpdateDataCallBack(text);
    EXPECT_EQ(Api().GetItemCount(1000), 0);
    EXPECT_TRUE(items->Products().empty());
  }
}

TEST_F(GrantTest, TheClockIsTheGameClockWhenKnown) {
  struct Clock : IGameClockService {
    // Empty at first, which means the game time is not known yet and the wall clock is used.
    std::optional<int64_t> ms;
    std::optional<int64_t> GameClockMs() override { return ms; }
  } game;
  services.Use<IGameClockService>(&game);
  EXPECT_EQ(ItemManager::GetNowDateTime(), clock.LocalNow());
  game.ms = 1'800'000'000'000;
  EXPECT_EQ(ItemManager::NowMs(), 1'800'000'000'000);
}

TEST_F(GrantTest, EveryGoldGainAndUseCountsIntoTheGoldStatistic) {
  struct Statistics : IGameClockService {
    std::vector<std::pair<int32_t, int64_t>> added;
    // No game time here, so the item code stays on the wall clock while its statistic calls are
    // recorded.
    std::optional<int64_t> GameClockMs() override { return std::nullopt; }
    void AddEventCount(int32_t id, int64_t delta) override { added.emplace_back(id, delta); }
  } statistics;
  services.Use<IGameClockService>(&statistics);
  Api().AddItem(1000, 120);
  Api().UseItem(1000, 20);
  Api().UseItem(1000, 500);  // more than held: nothing used, nothing counted
  Api().AddItem(3001, 1);    // not gold
  // Uses are counted with a minus sign, and a refused use leaves no entry.
  EXPECT_EQ(statistics.added, (std::vector<std::pair<int32_t, int64_t>>{{100003, 120}, {100003, -20}}));
}

}  // namespace
}  // namespace itemtest
