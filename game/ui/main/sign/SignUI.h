#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/sign/SignRewardItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace engine {
class Transform;
}

// The seven-day sign-in: seven fixed cards, the reached unclaimed one claimed
// by a tap, its gold flying to the window's counter. Opened by the pop-up
// queue; it fades in once open and fades out with the shared close.
class SignUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kDays = 7;

  SignUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void RefreshCoinShow();
  // Flies `count` gold from the world position of `from` into "GoldFlyEffect".
  void FlyCoin(engine::Transform* from, int64_t count);
  void RenderCards();
  void OnCloseClick();

  // The bound cards in day order (a day without its row has none).
  std::vector<std::unique_ptr<SignRewardItem>> items;

 private:
  ScreenListeners listeners_;
  engine::TweenPtr closing_;
};
