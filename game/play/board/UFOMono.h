#pragma once
// The flying saucer of the remove-car prop: it lifts the chosen car off the
// board and sets it down in the VIP spot, where passengers board it as usual.
// One saucer lives for the whole run, idle far above the board.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/boot/MsgDispatcher.h"

namespace engine {
class Sequence;
class Transform;
}  // namespace engine
class ParkingMono;
class PlayerControl;

class UFOMono : public engine::Behaviour {
 public:
  static constexpr float kHoverHeight = 6;

  static UFOMono* Instance() { return instance_; }

  void Awake() override;
  void OnDestroy() override;

  // args[0]: the PlayerControl to move. Ignored while busy.
  void OnMoveCarToVipParking(const GameFrame::MsgArgs* args);
  void OnCarLeaveVipParking(const GameFrame::MsgArgs* args);
  // A level torn down mid-flight or with the car in the VIP spot: back home
  // and free, so the flight never lands on the next board.
  void ResetFlight();

  bool isBusy() const { return isBusy_; }
  PlayerControl* carryCar() const { return carryCar_.Get(); }
  engine::Vector3 homePosition() const { return homePosition_; }
  engine::Transform* ufoEffect() const { return ufoEffect_.Get(); }
  float targetYaw() const { return targetYaw_; }

 private:
  static inline UFOMono* instance_ = nullptr;
  engine::Ref<engine::Transform> ufoEffect_;
  engine::Vector3 homePosition_{0, 100, 0};
  engine::Vector3 yawOffset_{};
  bool isBusy_ = false;
  bool listening_ = false;
  engine::Ref<PlayerControl> carryCar_;
  ParkingMono* targetParking_ = nullptr;
  engine::Ref<engine::Transform> carParent_;
  std::shared_ptr<engine::Sequence> flightSequence_;
  float targetYaw_ = 0;
};
