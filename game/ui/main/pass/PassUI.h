#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/ui/widgets/DynamicListProvider.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/RewardData.h"
#include "game/ui/widgets/ScreenHelpers.h"

class TrafficPermitActivity;
class TrafficPermitChildActivity;
namespace engine {
class Slider;
}

// The season pass: the pass level with its experience, the time left, and
// the list of levels with their free and premium rewards to claim. The
// premium tiers are sold by PremiumPassBuyUI; claims go through the pass
// activity, whose refresh message redraws the rows in place.
class PassUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kParentActivityId = 1401003;
  static constexpr int32_t kActivityId = 1401;
  static constexpr int32_t kNormalProduct = 1401001;
  static constexpr int32_t kSuperProduct = 1401002;
  static constexpr int kChestSlots = 4;
  static constexpr float kGapBeforeRow11 = 50;
  // World offset of the bubble from the tapped icon, in the UI camera's units.
  static constexpr engine::Vector3 kChestShowOffset{0, 0.18f, 0};

  using Provider = GameFrame::DynamicListProvider<PubtrafficPermitConfig>;

  PassUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void RefreshRemainTime();
  void RefreshPassLevel();
  void ShowChestReward(const std::vector<RewardData>& rewards, engine::Vector3 position);

  TrafficPermitChildActivity* ChildActivity() const { return childActivity_; }
  Provider& Rows() { return passDataList_; }

  // The products a "ReceiveCommodity" delivered; none when its argument is missing or of another kind.
  static const std::vector<const GameProductConfig*>* DeliveredProducts(const GameFrame::MsgArgs* args);
  static bool IsPassProduct(const GameProductConfig* product) {
    return product && (product->id == kNormalProduct || product->id == kSuperProduct);
  }
  // A premium reward's "itemId_count"; none when it does not read as two whole numbers.
  static std::optional<std::pair<int32_t, int64_t>> ParseHighReward(const std::string& text);
  // The package's content as the bubble lists it: each entry's reward lines at their lowest counts.
  static std::vector<RewardData> PackageContent(int32_t packageItemId);

 private:
  bool TakeActivity();
  void InitPassList();
  void OnBuyPremium();

  Provider passDataList_;
  TrafficPermitChildActivity* childActivity_ = nullptr;
  engine::Slider* expBar_ = nullptr;
  ScreenListeners listeners_;
};

// The rules of the pass.
class PassInfoUI : public GameFrame::BaseUI {
 public:
  PassInfoUI();
  void Awake() override;
};
