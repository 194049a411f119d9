/*
 * Fills one wheel sector from its config row; the row is kept by address, so it must outlive the
 * item.
 */
#include "game/ui/main/lucky/LuckyItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/widgets/ScreenHelpers.h"

void LuckyItem::SetData(const LuckyRewardConfig& r) {
  row = &r;
  // Rewards holds an id, then a count; a shorter list gives a default RewardData, and later
  // entries are ignored.
  rewardData = r.Rewards.size() >= 2 ? RewardData(r.Rewards[0], r.Rewards[1]) : RewardData();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_RewardNum"), "X" + std::to_string(rewardData.itemCount));
  if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(rewardData.itemId))
    GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "Icon"), item->icon, "PublickIcon");
}
