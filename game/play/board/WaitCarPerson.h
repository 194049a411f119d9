#pragma once
// One passenger of the queue: its colour and place, where it stands, and
// its walk to a car's seat. Wait, Move, MoveToCar and Seat run per frame.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/boot/MsgDispatcher.h"

namespace engine {
class Transform;
}
class PlayerControl;

enum class PersonState : int32_t { Wait = 0, Move = 1, MoveToCar = 2, Seat = 3 };

class WaitCarPerson : public engine::Behaviour {
 public:
  PersonState personState = PersonState::Wait;
  int32_t colorId = 0;
  int64_t id = 0;
  int32_t index = 0;
  bool belongEvenQueue = false;
  engine::Vector3 standPos;
  engine::Vector3 turningPos;
  std::array<engine::Vector3, 2> MoveToTargetCarPos{};
  bool toReachTarget = false;
  bool isMoving = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void InitData(int32_t colour, int32_t place, engine::Vector3 stand, engine::Vector3 turning);
  void UpdateTargetPos(engine::Vector3 stand, engine::Vector3 turning);
  void UpdateTargetPosWithVIP(engine::Vector3 stand, engine::Vector3 turning);
  engine::Vector3 GetTargetPos() const { return toReachTarget ? standPos : turningPos; }
  void ReachTarget();
  void SetTargetCarPos(PlayerControl* car);
  PlayerControl* playerControl() const { return car_; }
  engine::Transform* seatTarget() const { return seatTarget_; }
  // Ends the running state; a recycled passenger does nothing until InitData.
  void EndStates() { running_ = false; }

  static bool IsZero(const engine::Vector3& v) { return v.SqrMagnitude() < 1e-10f; }

 private:
  void OnChangePersonState(const GameFrame::MsgArgs* args);
  void SwitchTo(PersonState s);
  void WaitStep();
  void MoveStep(float dt);
  void MoveToCarStep(float dt);
  void EnterSeat();
  engine::Routine FullCarCheck(PlayerControl* car);

  PlayerControl* car_ = nullptr;
  engine::Transform* seatTarget_ = nullptr;
  int pathIndex_ = 0;
  bool running_ = false;
  bool listening_ = false;
};
