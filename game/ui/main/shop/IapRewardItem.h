#pragma once
#include "game/ui/widgets/RewardItem.h"

// One content line of a purchase pack: the shared reward row on a background,
// with a "new" mark for a skin not yet owned ("bg", "img_Icon", "txt_count", "img_new").
class IapRewardItem : public RewardItem {
 public:
  // Shows the line and its reward; refreshes the owned state when `refresh`.
  void ShowItem(bool refresh);
  // A skin's icon from the product atlas, other items' from the item atlas.
  void SetIcon() override;
  void RefreshItem() override;
  bool IsSkin() const { return SkinId() != 0; }
  bool SkinOwned() const;

  void Awake() override;
};
