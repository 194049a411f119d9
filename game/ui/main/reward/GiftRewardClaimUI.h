#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"

namespace engine {
class Image;
}

// The look the claim window opens with: a gift box (1-4) or a chest (11-15).
enum class GiftShowType : int32_t {
  None = 0,
  hong = 1,
  lan = 2,
  zi = 3,
  lv = 4,
  bx_huang = 15,
  bx_lv = 14,
  tong = 13,
  yin = 12,
  jin = 11,
};

// The one "rewards received" window. Whoever opens it has granted the
// rewards already: it only shows them flying out of a box or chest into a
// row. Arguments: [rewards, show type, close through the pop-up queue].
// Opened again while open, it shows each later opening in turn, with its own
// queue flag, before it closes.
class GiftRewardClaimUI : public GameFrame::BaseUI {
 public:
  static constexpr float kIconBox = 160.0f;

  GiftRewardClaimUI();
  void Awake() override;
  void OnOpenAgain(GameFrame::MsgArgs args) override;
  void CloseBefore() override;
  void Dispose() override;

  // The clip of a show type; empty for None and unlisted values.
  static std::string ClipOf(int32_t showType);
  // 11-15 open the chest, 1-4 the gift box.
  static bool IsChest(int32_t showType);
  // The icon's size inside the 160 x 160 box, keeping the sprite's shape; the
  // whole box without a sprite.
  static engine::Vector2 FitIn160(const engine::Image& icon);

  // The copies of the item template in the row, in order.
  const std::vector<engine::Ref<engine::GameObject>>& Items() const { return items_; }
  // Openings waiting to be shown after this one.
  size_t Pending() const { return pending_.size(); }

  std::vector<RewardData> rewardList;
  int32_t giftShowType = static_cast<int32_t>(GiftShowType::hong);
  bool closeThroughPopQueue = false;
  engine::Vector3 startPosition;
  std::vector<engine::TweenPtr> tweens;
  engine::TweenPtr lastJump;

 private:
  void ReadArgs(const GameFrame::MsgArgs& args);
  void Build();
  void Clear();
  void OnMaskClick();
  void PlayEffect();
  engine::Routine OpeningRoutine();

  std::deque<GameFrame::MsgArgs> pending_;
  std::vector<engine::Ref<engine::GameObject>> items_;
  int shown_ = 0;  // counts the openings shown; a routine or jump of an earlier one does nothing
  bool closed_ = false;   // its close has begun
  bool queueOwed_ = false;  // a shown opening came through the pop-up queue and was not yet let go
};
