// The shipped item tables read through the table reader.
#include <cstdlib>
#include <filesystem>

#include "framework/data/ConfigRead.h"
#include "tests/game/items/ItemFixture.h"

namespace itemtest {
namespace {

class ItemTablesTest : public ItemFixture {};

TEST_F(ItemTablesTest, TheShippedTablesReadInTableOrder) {
  // Resetting first keeps tables that an earlier test loaded from being read here.
  ItemConfigMgr::Reset();
  // The tables come from the source tree, so the variable has to be set; the assertion ends the
  // test before a path is built from null.
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  GameFrame::ConfigRead::SetConfigRes(
      std::make_shared<GameFrame::DirectoryTextSource>(std::filesystem::path(src) / "content" / "config"));
  ItemConfigMgr& t = ItemConfigMgr::Instance();
  t.Initialize();
  ASSERT_TRUE(t.IsInitialize());
  ASSERT_NE(t.GetGameItemConfig(1000), nullptr);
  EXPECT_EQ(t.GetGameItemConfig(1000)->type1, 1);
  ASSERT_NE(t.GetGameProductConfig(40002), nullptr);
  EXPECT_EQ(ItemManager::GetBuyConsumeItemId(*t.GetGameProductConfig(40002)), 1000);
  // The ids are collected in table order and compared as a list, so a moved, added or dropped row
  // for store 1005 fails.
  std::vector<int32_t> gifts;
  for (const GameProductConfig& p : t.dicGameProduct)
    if (p.storeID == 1005) gifts.push_back(p.id);
  EXPECT_EQ(gifts, (std::vector<int32_t>{900101, 900102, 900103, 900104, 900105, 900106, 900107, 900108, 900109, 900110}));
  // Package 9002 has a single reward row, and that row's rewardId leads to four reward items.
  ASSERT_EQ(t.GetPackageRewards(9002).size(), 1u);
  EXPECT_EQ(t.GetRewardItems(t.GetPackageRewards(9002)[0]->rewardId).size(), 4u);
  // Every product grants an item of the item table.
  for (const GameProductConfig& p : t.dicGameProduct) EXPECT_NE(t.GetGameItemConfig(p.itemId), nullptr) << p.id;
}

}  // namespace
}  // namespace itemtest
