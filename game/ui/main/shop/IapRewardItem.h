#pragma once
#include <functional>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"

struct GameItemConfig;

// One content line of a purchase pack: the reward's icon and count on a
// background, with a "new" mark for a skin not yet owned. Holds the reward
// row's data as the shared reward row does (icon "img_Icon", count "txt_count").
class IapRewardItem : public GameFrame::BaseItem {
 public:
  RewardData Data;
  const GameItemConfig* gameItemConfig = nullptr;  // null for an unknown item
  bool AutoSetIconSize = false;
  std::function<void(IapRewardItem&)> onClick;

  // Stores both, shows the reward and refreshes its owned state.
  void SetData(const RewardData& data, bool autoSetIconSize);
  // Looks the item up, sets the icon and, for an ordinary item, "X" + count.
  void Show();
  void ShowItem(bool refresh);
  void SetIcon();
  void RefreshItem();
  // The item is a skin (its `paramInt` names one); owned by the player.
  bool IsSkin() const;
  bool SkinOwned() const;

  void Awake() override;
  void Dispose() override;
};
