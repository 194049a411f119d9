#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/widgets/ScreenHelpers.h"

class RewardItem;
class GreateValueGiftUI;
struct GameProductConfig;

// One gift of the chain: its contents, its way (free, video or paid) and
// the buttons and marks of its state.
class GreateValueItem : public GameFrame::BaseItem {
 public:
  explicit GreateValueItem(GreateValueGiftUI& window) : window_(&window) {}
  ~GreateValueItem() override;
  void Awake() override;
  void Dispose() override;

  void SetData(const GreateValueGiftData& gift);
  void UpdateState();
  void PlayUnlockedAnimation(std::function<void()> onDone = nullptr);
  // The gift's state as the chain holds it now.
  GreateVauleGiftState State() const;
  // The first kind of its product's buy order (-1 without one).
  int32_t Way() const;
  int32_t GiftId() const { return greateValueGiftData.giftId; }

  // The video button's end: a watched video buys the gift.
  void OnVideo(bool watched);

  std::function<void(GreateValueItem&)> onClick;
  GreateValueGiftData greateValueGiftData;
  const GameProductConfig* gameProductConfig = nullptr;
  std::vector<std::unique_ptr<RewardItem>> rewardItems;
  std::vector<RewardData> rewardDatas;
  bool isAnimating = false;

 private:
  // The buttons of a gift whose earlier gifts are all claimed, while nothing moves.
  bool MayAct() const;
  void Buy();
  void Free();
  void Claim();
  GreateValueGiftUI* window_;
};

// The great-value gift chain: up to six gifts in three rows of two with the
// event's time left. A claimed first gift shrinks away, the others slide up
// one place, the new first unlocks and the next gift of the chain joins at
// the end. The purchases and their deliveries settle in the offers; the
// window shows the states.
class GreateValueGiftUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kGiftStore = 1005;
  static constexpr int32_t kNoNextGift = 1000;

  GreateValueGiftUI();
  ~GreateValueGiftUI() override;
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void ClockTick();
  void OnUpdateGift();
  void RefreshAll();

  const std::vector<GreateValueGiftData>* giftDatas = nullptr;
  std::vector<std::unique_ptr<GreateValueItem>> items;
  std::deque<GreateValueItem*> itemQueue;
  int32_t nextGiftIndex = kNoNextGift;
  bool PlayAnimation = false;
  std::unique_ptr<GreateValueItem> removedItem;
  engine::Vector3 slotPosition;
  GreateValueItem* firstItem = nullptr;

 private:
  std::unique_ptr<GreateValueItem> MakeCard(const GreateValueGiftData& gift, engine::GameObject* row);
  engine::GameObject* RowOfSlot(size_t slot);
  void Slide();
  void AddNextGift();
  ScreenListeners listeners_;
};
