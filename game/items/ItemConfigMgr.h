#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/data/BaseConfig.h"

// The item table row.
struct GameItemConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string name;  // language key
  int32_t type1 = 0;  // 1 virtual, 9 package
  // For virtual items: 0 gold, 3 skin, 4 consumable, 5 no-ads, 6 double-collect
  // buff; for packages: 0 a reward package, 1 the piggy bank's.
  int32_t type2 = 0;
  // A skin item: the skin id; a no-ads item: its hours (0 for ever); the piggy
  // bank's package: its bank level; else 0.
  int32_t paramInt = 0;
  std::string icon;  // sprite name
  std::string item_game;
  GameFrame::ConfigKey UniqueID() const override { return int64_t{id}; }
};
// The product table row.
struct GameProductConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  std::string name;  // language key
  std::string icon;
  int32_t storeID = 0;
  int32_t itemId = 0;
  int32_t itemCount = 0;
  int32_t getType = -1;  // the ProductBuyType used for kind -1
  std::vector<int32_t> buyTypeOrder;  // buy kinds in order of preference
  std::vector<ListArrayInt> costItemPriceParams;  // (item id, count) per exchange price
  std::string iapPrice;  // language key, also the store key of the price text
  std::string price;  // purchase key handed to the purchase flow
  // 0 and 1 no limit; 2 a day, 3 a week (from Monday), 4 a month, 5 for
  // ever: `buyLimitParam` purchases of each buy kind in that period.
  int32_t buyLimit = 0;
  int32_t buyLimitParam = 0;
  std::string tag;  // language key of a badge
  GameFrame::ConfigKey UniqueID() const override { return int64_t{id}; }
};
// What a package item (type1 9) opens into: its reward group.
struct GamePackageConfig : GameFrame::BaseConfig {
  int32_t id = 0;  // the package item id
  int32_t rewardId = 0;
  GameFrame::ConfigKey UniqueID() const override { return int64_t{id}; }
};
// One line of a reward group. A group grants every line of weight 0 and one
// line drawn by weight among the others; the count is drawn in [min, max].
struct GameRewardConfig : GameFrame::BaseConfig {
  int32_t id = 0;
  int32_t rewardId = 0;
  int32_t itemId = 0;
  int64_t itemCountMin = 0;
  int64_t itemCountMax = 0;
  int32_t weight = 0;
  int32_t rewardOrder = 0;
  GameFrame::ConfigKey UniqueID() const override { return int64_t{id}; }
};
// Rows of one table by key, and in table order.
template <class T>
class OrderedTable {
 public:
  const T* Find(int32_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  const std::vector<T>& Rows() const { return rows_; }
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // False (nothing added) when the key is present.
  bool Add(T row, int32_t key) {
    if (index_.count(key)) return false;
    index_.emplace(key, rows_.size());
    rows_.push_back(std::move(row));
    return true;
  }
  void Clear() {
    rows_.clear();
    index_.clear();
  }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<T> rows_;
  std::unordered_map<int32_t, size_t> index_;
};

// The item tables: items, products, packages and reward groups.
class ItemConfigMgr {
 public:
  static ItemConfigMgr& Instance();
  // Drops the holder (a restart or a game switch).
  static void Reset();

  // Reads the four tables through the table reader; a second call reads nothing.
  void Initialize();
  bool IsInitialize() const { return initialized_; }

  // The item's row; none with the error line "道具表配置中不包含id" for a missing id.
  const GameItemConfig* GetGameItemConfig(int32_t id) const;
  const GameProductConfig* GetGameProductConfig(int32_t id) const;
  // The package's entries in table order; empty when it has none.
  std::vector<const GamePackageConfig*> GetPackageRewards(int32_t packageItemId) const;
  // The lines of a reward group in table order (each carries its row id).
  std::vector<const GameRewardConfig*> GetRewardItems(int32_t rewardId) const;

  OrderedTable<GameItemConfig> dicGameItem;
  OrderedTable<GameProductConfig> dicGameProduct;
  OrderedTable<GamePackageConfig> dicGamePackage;
  OrderedTable<GameRewardConfig> dicGameReward;

 private:
  bool initialized_ = false;
};
