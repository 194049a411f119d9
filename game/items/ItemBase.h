#pragma once
#include <cstdint>

struct GameItemConfig;
class ItemManager;

// One kind of item: how adding and using it changes the record and the game.
class ItemBase {
 public:
  ItemBase(ItemManager& owner, const GameItemConfig& row) : owner_(owner), row_(row) {}
  virtual ~ItemBase() = default;

  int32_t Id() const;
  const GameItemConfig& Config() const { return row_; }
  int64_t Count() const;

  // Adds `count` (at least 1) and raises the change report.
  virtual void AddItem(int64_t count);
  // Spends `count`; false (nothing changed) when fewer are held or count is not positive.
  virtual bool Use(int64_t count);

 protected:
  ItemManager& owner_;
  const GameItemConfig& row_;
};

// Gold: additions are announced with "ItemGet_Coin"; every gain and use is
// counted into the gold statistic (100003), which screens showing gold follow.
class VirtualItem_Gold : public ItemBase {
 public:
  static constexpr int32_t kGoldStatistic = 100003;
  using ItemBase::ItemBase;
  void AddItem(int64_t count) override;
  bool Use(int64_t count) override;
};

// A skin; the count argument of both operations is the skin id.
class VirtualItem_Skin : public ItemBase {
 public:
  using ItemBase::ItemBase;
  void AddItem(int64_t skinId) override;
  // False when the skin is not owned.
  bool Use(int64_t skinId) override;
};

// A level prop (1004 refresh, 1005 remove a car, 1006 sort).
class VirtualItem_ConsumableItem : public ItemBase {
 public:
  using ItemBase::ItemBase;
  void AddItem(int64_t count) override;
  bool Use(int64_t count) override;
};

// The revives: they act when added and keep a count of 0.
class VirtualItem_ReliveItem : public ItemBase {
 public:
  using ItemBase::ItemBase;
  void AddItem(int64_t count) override;
  bool Use(int64_t count) override { return false; }
};

// Items that act when added and keep a count of 0: packages, the double-collect
// buff, no-ads, season-pass fuel and weekly liveness.
class VirtualItem_Instant : public ItemBase {
 public:
  using ItemBase::ItemBase;
  void AddItem(int64_t count) override;
  bool Use(int64_t count) override { return false; }

 private:
  void OpenPackage(int64_t count);
};

// The piggy bank's package: pays the bank of its level and starts the next bank.
class VirtualItem_PiggyBank : public ItemBase {
 public:
  using ItemBase::ItemBase;
  void AddItem(int64_t count) override;
  bool Use(int64_t count) override { return false; }
};
