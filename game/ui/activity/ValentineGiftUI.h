#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

class IapRewardItem;
struct GameProductConfig;

// The holiday gift pack (product 900030) for real money while the gift
// activity runs: its rewards, price and time left.
class ValentineGiftUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kProduct = 900030;
  static constexpr int32_t kActivityId = 2001002;

  ValentineGiftUI();
  void Awake() override;
  void Dispose() override;
  void UpdateDate();

  const GameProductConfig* product = nullptr;
  std::vector<std::unique_ptr<IapRewardItem>> slots;
  std::optional<int64_t> endMs;

 private:
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  ScreenListeners listeners_;
};
