#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/DynamicListProvider.h"
#include "game/events/RaceControl.h"

class RewardItem;
namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the race standings: place, name, race points, the place's chest
// with its reward bubble, and the look of the place. The player's own row
// fixed under the list is a RaceItem too.
class RaceItem : public GameFrame::DynamicBaseItem {
 public:
  struct RaceItemData {
    RaceProgressData data;
    int32_t rank = 0;  // 1-based place
  };
  using Provider = GameFrame::DynamicListProvider<RaceItemData>;

  static constexpr float kRowWidth = 752.97f, kRowHeight = 137.0f;
  static constexpr float kPlayerWidth = 831.0f, kPlayerHeight = 151.0f;

  // Medal, chest and panel sprites of a place (atlas "RankUI").
  static std::string MedalSprite(int32_t rank);
  static std::string ChestSprite(int32_t rank);
  static std::string PanelSprite(int32_t rank);
  // The text material index of an ordinary row of that place.
  static int32_t MaterialIndex(int32_t rank);
  // "Phb_Bx" + the place padded to two digits.
  static std::string PaddedChest(int32_t rank);

  RaceItem();
  ~RaceItem() override;
  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void Awake() override;
  void Dispose() override;

  void Show(const RaceItemData& data, bool fixed);
  void OnRewardIconClick();
  void ApplyPlayerStyle();

  RaceItemData Data() const { return data_; }
  size_t RewardCount() const { return rewards_.size(); }

 private:
  void SetTextMaterial(int32_t index);
  void HideBubble();
  void DisposeRewards();

  Provider* provider_ = nullptr;
  RaceItemData data_;
  std::vector<std::unique_ptr<RewardItem>> rewards_;
  GameFrame::MessageBus::Token hideToken_ = 0;
  // Set on disposal: a text material that arrives later is not applied.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
