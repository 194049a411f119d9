#pragma once
#include <cstdint>

// Item ids and kinds the item system knows by number.
struct ItemConst {
  static constexpr int32_t ItemId_Gold = 1000;
  // Props used in a level.
  static constexpr int32_t ItemId_RefreshCar = 1004;
  static constexpr int32_t ItemId_RemoveCar = 1005;
  static constexpr int32_t ItemId_SortPerson = 1006;
  // Revives: they act when added and keep a count of 0.
  static constexpr int32_t ItemId_Relive = 1007;
  static constexpr int32_t ItemId_DailyChallengeRelive = 1009;
  // Weekly liveness, kept by the weekly task activity, not as a count.
  static constexpr int32_t ItemId_Liveness = 1101;
  // Season-pass fuel.
  static constexpr int32_t ItemId_PassFuel = 140100;
  // Season-pass premium track.
  static constexpr int32_t ItemId_PassAdvance = 140101;

  // `type1` of the item table.
  static constexpr int32_t Type1_Virtual = 1;
  static constexpr int32_t Type1_Package = 9;
  // `type2` of a virtual item.
  static constexpr int32_t Type2_Gold = 0;
  static constexpr int32_t Type2_Skin = 3;
  static constexpr int32_t Type2_Consumable = 4;
  // No-ads privilege: `paramInt` hours, 0 for ever.
  static constexpr int32_t Type2_NoAD = 5;
  static constexpr int32_t Type2_DoubleCollectBuff = 6;
  // `type2` of a package: the piggy bank's, which pays the bank's saved gold;
  // its `paramInt` is the bank level it belongs to.
  static constexpr int32_t Type2_PiggyBankPackage = 1;
};

// How a product is had.
enum class ProductBuyType : int32_t { None = -1, Ad = 0, ItemExchange = 1, Purchasing = 2, Free = 3 };

// The level props, as the level owner names what is in use.
enum class PropKind : int32_t { None = 0, RefreshCar = 1, RemoveCar = 2, SortPerson = 3 };
