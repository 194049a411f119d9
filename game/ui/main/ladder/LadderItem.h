#pragma once
#include <cstdint>
#include <memory>

#include "engine/tween/Tween.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/DynamicListProvider.h"
#include "game/events/RaceControl.h"

class LadderUI;

// One step of the win-streak ladder: its number, its chest (or clouds), the
// filled bar once reached, and the lift when the player stands on it.
class LadderItem : public GameFrame::DynamicBaseItem {
 public:
  using Provider = GameFrame::DynamicListProvider<LadderData>;
  static constexpr float kLiftTop = 493.8f;  // the lift's place at the top of a reached step

  ~LadderItem() override;
  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void Awake() override;
  void Dispose() override;

  void OnUpdateLadderState(bool goUp);
  void RefreshReward();
  void PlayChestOpen();
  void OnChestClick();

  const LadderData& Data() const { return data_; }
  bool HasData() const { return hasData_; }
  float StoredFill() const { return fill_; }

 private:
  void SetLift(float y, bool shown);
  engine::Routine ChestOpenRoutine();

  Provider* provider_ = nullptr;
  LadderUI* window_ = nullptr;
  LadderData data_;
  bool hasData_ = false;
  float fill_ = 0;  // changed only by a climb's raise
  GameFrame::MessageBus::Token stateToken_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
