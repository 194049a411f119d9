// The shipped event tables read through the table reader, and a start on them.
#include <cstdlib>
#include <filesystem>

#include "framework/data/ConfigRead.h"
#include "tests/game/events/EventFixture.h"

namespace eventtest {
namespace {

// The base set-up still runs on the small tables first. The first test then swaps in the shipped
// ones.
class EventTablesTest : public EventFixture {};

TEST_F(EventTablesTest, TheShippedTablesReadAndRun) {
  // The variable must name the source root, below which content/config is looked up. Unset, the
  // test fails here instead of reading from a wrong place.
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  GameFrame::ConfigRead::SetConfigRes(
      std::make_shared<GameFrame::DirectoryTextSource>(std::filesystem::path(src) / "content" / "config"));
  // Throws away the fixture's rows, so the counts below come from the shipped files alone.
  EventConfigs::Reset();
  ItemConfigMgr::Reset();
  // Fetched after the reset, so it refers to the tables now in use. Initialize then reads through
  // the source set above.
  EventConfigs& t = EventConfigs::Instance();
  t.Initialize();
  ItemConfigMgr::Instance().Initialize();
  for (int32_t id : {3001001, 3001002, 3001003, 3001004, 3001005, 3001006})
    EXPECT_NE(t.dicActivityCycle.Find(id), nullptr) << id;
  EXPECT_EQ(t.dicHundredRace.size(), 9u);
  EXPECT_EQ(t.dicDailyChallengeReward.size(), 4u);
  EXPECT_EQ(t.settings.RaceDataCount, 50);
  EXPECT_EQ(t.settings.HundredRacePassLevelCount, 9);
  // Every computer racer has a row; every reward names an item.
  for (int32_t i = 1; i < t.settings.RaceDataCount; ++i) {
    // Index 0 is the player, so the search covers 1 to 49. Both ends of a range count as inside,
    // and an index between two ranges fails.
    bool found = false;
    for (const RaceConfig& r : t.dicRace) found |= i >= r.rankRange[0] && i <= r.rankRange[1];
    EXPECT_TRUE(found) << i;
  }
  for (const LuckyRewardConfig& r : t.dicLuckyReward) EXPECT_NE(ItemConfigMgr::Instance().GetGameItemConfig(r.Rewards[0]), nullptr);
  for (const ActiveRewardConfig& r : t.dicActiveReward) EXPECT_NE(ItemConfigMgr::Instance().GetGameItemConfig(r.rewards[0]), nullptr);

  // High enough to unlock all six activities under the levels in the shipped table.
  level.level = 30;
  // Boots the controllers again, this time over the shipped tables.
  Restart();
  for (int32_t id : {3001001, 3001002, 3001003, 3001004, 3001005, 3001006}) EXPECT_TRUE(ActControl::I()->CheckPopActivityUI(id));
  Advance(1000);
  // The player and 49 computer racers.
  EXPECT_EQ(RaceControl::I()->GetRaceProgressDatas().size(), 50u);
  EXPECT_TRUE(RaceControl::I()->IsRacing());
  EXPECT_EQ(RankControl::I()->GetAIRankData().size(), 5u);  // built at the fixture's start, before these tables
  EXPECT_TRUE(LuckyDrawControl::I()->IsUnlocked());
}

TEST_F(EventTablesTest, TheStartUpRegistersEveryRecord) {
  // Lists the item record and the seven event records. A new record type has to be added here to
  // be checked.
  for (const std::type_info* t : {&typeid(ItemManager), &typeid(ActDataManager), &typeid(RaceDataManager),
                                  &typeid(RankDataManager), &typeid(LevelDuelDataManager),
                                  &typeid(ActiveRewardDataManager), &typeid(LuckyDrawDataManager),
                                  &typeid(DailyChallengeDataManager)}) {
    const GameFrame::ModelRegister* reg = GameFrame::FindModelRegister(*t);
    // Stops before the entry is read, and names the type whose registration is absent.
    ASSERT_NE(reg, nullptr) << t->name();
    EXPECT_EQ(reg->GameName, "CarPark");
    EXPECT_NE(GameFrame::DataManagerPool::Instance().GetModel<RaceDataManager>(), nullptr);
  }
}

}  // namespace
}  // namespace eventtest
