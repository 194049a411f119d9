#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"

struct SevenDaySignConfig;
class SignUI;

// One day's card of the seven-day sign-in, bound to a child of the window's
// "RewardContent": its title, its rewards in slots "Img_ItemBg/Img_IconBg" + k
// and the look of its state (claimable, unreached, claimed).
class SignRewardItem : public GameFrame::BaseItem {
 public:
  SignRewardItem(SignUI& window, std::shared_ptr<const SevenDaySignConfig> row);
  void Awake() override;
  // Renders the card from its row and the sign-in state of its day.
  void Refresh() override;
  void OnClick();

  int32_t Day() const;
  // The valid (item id, count) pairs of the row, in order.
  std::vector<RewardData> Rewards() const;

 private:
  SignUI& window_;
  std::shared_ptr<const SevenDaySignConfig> row_;
};
