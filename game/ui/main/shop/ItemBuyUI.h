#pragma once
#include <map>
#include <memory>
#include <string>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/main/shop/IapPacksItem.h"

namespace engine {
class Tween;
}
struct GameProductConfig;

// The in-level pop-up that gets one prop (refresh cars, remove a car, sort the
// passengers) or unlocks a locked parking spot, for currency or by video.
// Argument 0: the prop's item id, or 99999 for the spot with its id as argument 1.
class ItemBuyUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kParkingSpot = 99999;

  // One prop's offer.
  struct Offer {
    int32_t itemId;
    const char* titleKey;
    const char* infoKey;
    const char* icon;
    int32_t coinProductId;
    int32_t adProductId;
    int32_t videoId;
    const char* videoLabel;
    // The analytics name the window reports itself under (not a window:
    // every offer opens as "ItemBuyUI"); empty: not reported.
    const char* reportName;
  };
  // The offer for `itemId`; the spot's for any id that is no prop.
  static const Offer& OfferFor(int32_t itemId);

  ItemBuyUI();
  void Awake() override;
  void CloseBefore() override;
  void Dispose() override;
  // Starts the close tween (once).
  void CloseWithAnimation();

  int32_t itemId = 0;
  int32_t parkingId = 0;
  int32_t coinProductId = 0;
  int32_t adProductId = 0;
  const GameProductConfig* coinProduct = nullptr;
  const GameProductConfig* adProduct = nullptr;
  PackOffer packs;
  std::shared_ptr<engine::Tween> closeTween;

 private:
  bool IsSpot() const { return itemId != 1004 && itemId != 1005 && itemId != 1006; }
  void OnCurrencyBuy();
  void OnVideoEnd(bool success);
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  void DisposePacks();

  ScreenListeners listeners_;
};
