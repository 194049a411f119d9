#pragma once
// One passenger of the queue: its colour and place, where it stands, and
// its walk to a car's seat. Its own state machine (wait, move, move to car,
// seat; PersonStates.h), named by its id, does the per-frame work.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/runtime/FsmState.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine
class PlayerControl;

enum class PersonState : int32_t { Wait = 0, Move = 1, MoveToCar = 2, Seat = 3 };

class WaitCarPerson : public engine::Behaviour {
 public:
  static constexpr float kReach = 0.1f;

  PersonState personState = PersonState::Wait;
  int32_t colorId = 0;
  int64_t id = 0;
  // Place in the level's colour sequence; -1 once it has a car.
  int32_t index = 0;
  bool belongEvenQueue = false;
  // Local to the queue object, which stands at the world origin.
  engine::Vector3 standPos;
  // The zero vector means none.
  engine::Vector3 turningPos;
  std::array<engine::Vector3, 2> MoveToTargetCarPos{};
  bool toReachTarget = false;
  bool isMoving = false;
  // The hat of the pass event, if any.
  engine::Ref<engine::GameObject> fuelGo;

  void OnDestroy() override { EndStates(); }

  void InitData(int32_t colour, int32_t place, engine::Vector3 stand, engine::Vector3 turning);
  void UpdateTargetPos(engine::Vector3 stand, engine::Vector3 turning);
  void UpdateTargetPosWithVIP(engine::Vector3 stand, engine::Vector3 turning);
  engine::Vector3 GetTargetPos() const { return toReachTarget ? standPos : turningPos; }
  void ReachTarget();
  void SetTargetCarPos(PlayerControl* car);
  void ChangeSkin(int32_t colour);
  void PlayAnim(std::string_view name, float normalizedTime);
  void SetAnimator(std::string_view name, int value);
  void PlayShanGuangAni();
  PlayerControl* playerControl() const { return car_; }
  engine::Transform* seatTarget() const { return seatTarget_.Get(); }
  // Destroys its machine; a recycled passenger does nothing until InitData.
  void EndStates();
  GameFrame::IFsm<WaitCarPerson>* fsm() const { return fsm_; }
  // Colour shown by the body; changes during the sort's flicker.
  int32_t shownColor() const { return shownColor_; }

  static bool IsZero(const engine::Vector3& v) { return v.SqrMagnitude() < 1e-10f; }
  // The routine after a seat is taken: a full car starts for the exit 0.2 s later.
  engine::Routine FullCarCheck(PlayerControl* car);

 private:
  std::string fsmName_;
  GameFrame::IFsm<WaitCarPerson>* fsm_ = nullptr;
  PlayerControl* car_ = nullptr;
  engine::Ref<engine::Transform> seatTarget_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::Renderer> bodyRenderer_;
  int32_t shownColor_ = 0;
};
