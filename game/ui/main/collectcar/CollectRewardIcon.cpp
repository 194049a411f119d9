/*
 * Turns a reward row and a car size into a sprite name and a count text, and writes them to the
 * screen. ShowCollectReward goes through CollectRewardLookOf, so the choice of sprite and text is
 * made in one place.
 */
#include "game/ui/main/collectcar/CollectRewardIcon.h"

#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {
constexpr int32_t kVirtual = 1, kGold = 0, kDoubleCollect = 6;
}

CollectRewardLook CollectRewardLookOf(const ActiveRewardConfig* row, int32_t carSize) {
  if (!row || row->rewards.size() < 2) return {};
  const int32_t itemId = row->rewards[0], count = row->rewards[1];
  CollectRewardLook look{{}, "X" + std::to_string(count)};
  const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(itemId);
  // Without an item config the count stays, such as "X5", and the sprite stays empty.
  if (!item) return look;
  if (item->type1 == kVirtual && item->type2 == kDoubleCollect) {
    look.sprite = carSize == 2 ? "hdjm-z" : carSize == 1 ? "hdjm-x" : "hdjm-d";
    // Whole minutes, rounded down: 1800 gives "30min" and 90 gives "1min".
    look.count = std::to_string(row->doubleCollectCarLimitTime / 60) + "min";
  } else if (item->type1 == kVirtual && item->type2 == kGold) {
    look.sprite = "Sd14_1";
  } else {
    look.sprite = item->icon;
  }
  return look;
}

void ShowCollectReward(engine::Image* icon, engine::Text* count, const ActiveRewardConfig* row, int32_t carSize) {
  const CollectRewardLook look = CollectRewardLookOf(row, carSize);
  ScreenParts::SetText(count, look.count);
  // An empty sprite leaves the icon as it was, while the count text above is written regardless,
  // so a missing row blanks the text.
  if (icon && !look.sprite.empty()) GameFrame::UIExtension::SetSprite(icon, look.sprite, "PublickIcon", false);
}

// Any size other than 1 or 2 counts as large, as in CollectRewardLookOf.
std::string CollectCarSprite(int32_t carSize) { return carSize == 1 ? "che-x" : carSize == 2 ? "che-z" : "che-d"; }
