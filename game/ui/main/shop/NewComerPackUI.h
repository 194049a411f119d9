#pragma once
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/main/shop/IapRewardItem.h"

namespace engine {
class Tween;
}
struct GameProductConfig;

// The newcomer pack offer (product 900001): its content lines in the
// holder's slots, its price and the buy button. The delivery closes it.
class NewComerPackUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kProduct = 900001;

  NewComerPackUI();
  void Awake() override;
  void OpenLater() override;
  void Refresh() override {}
  void Dispose() override;
  void CloseWithAnimation();

  const GameProductConfig* product = nullptr;
  // The slots of the content holder, in child order.
  std::vector<engine::Ref<engine::GameObject>> rewardOutlets;
  std::vector<std::unique_ptr<IapRewardItem>> rewardItems;
  std::shared_ptr<engine::Tween> closeTween;

 private:
  ScreenListeners listeners_;
};
