/*
 * InitData resets a passenger for use or reuse, builds its state machine and starts it walking or
 * waiting. The queue walk has up to two legs, turning point then standing place; toReachTarget
 * tells which one GetTargetPos returns, and ReachTarget ends a leg. SetTargetCarPos later plans a
 * two-point path to a car's seat, and FullCarCheck sends a full car off.
 */
#include "game/play/board/WaitCarPerson.h"

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/FsmManager.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/PersonStates.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"

namespace {
constexpr int32_t kFullSound = 1003;
constexpr int32_t kFullEffect = 4;
constexpr int32_t kVibrate = 4;
constexpr float kLeaveDelay = 0.2f;
}  // namespace

// Looks the machine up by name, then clears the name, so a second call does nothing; both InitData
// and OnDestroy rely on that.
void WaitCarPerson::EndStates() {
  // The module may have gone first (shutdown); then so has the machine.
  auto* manager = GameFrame::GameFrameEntry::HaveModule<GameFrame::FsmManager>();
  if (manager && !fsmName_.empty() && manager->HasFsm<WaitCarPerson>(fsmName_))
    manager->DestroyFsm<WaitCarPerson>(fsmName_);
  fsmName_.clear();
  fsm_ = nullptr;
}

void WaitCarPerson::InitData(int32_t colour, int32_t place, engine::Vector3 stand, engine::Vector3 turning) {
  if (!animator_.Get()) animator_ = gameObject()->GetComponentInChildren<engine::Animator>(true);
  colorId = colour;
  index = place;
  toReachTarget = false;
  car_ = nullptr;
  seatTarget_ = {};
  // Must run while fsmName_ still holds the old name; once the new id is written there, the old
  // machine could not be found.
  EndStates();
  id = WaitCarPensonGenerate::ID();
  // UpdateTargetPos can raise toReachTarget but not lower it, hence the reset above: a stale true
  // would skip the turning point.
  UpdateTargetPos(stand, turning);
  gameObject()->SetName(std::to_string(id));

  auto* fsmManager = GameFrame::GameFrameEntry::GetModule<GameFrame::FsmManager>();
  fsmName_ = std::to_string(id);
  GameFrame::Fsm<WaitCarPerson>::StateList states;
  states.push_back(std::make_unique<PersonWaitState>());
  states.push_back(std::make_unique<PersonMoveState>());
  states.push_back(std::make_unique<PersonMoveToCarState>());
  states.push_back(std::make_unique<PersonSeatState>());
  fsm_ = fsmManager ? fsmManager->CreateFsm<WaitCarPerson>(fsmName_, this, std::move(states)) : nullptr;

  // The end of the first leg. With kReach 0.1, a passenger 0.05 away starts in Wait and one 0.5
  // away starts in Move.
  engine::Vector3 first = IsZero(turning) ? stand : turning;
  if (engine::Vector3::Distance(transform()->LocalPosition(), first) > kReach) {
    isMoving = true;
    personState = PersonState::Move;
    if (fsm_) fsm_->Start<PersonMoveState>();
  } else {
    isMoving = false;
    personState = PersonState::Wait;
    if (fsm_) fsm_->Start<PersonWaitState>();
  }
  if (!bodyRenderer_.Get()) {
    engine::Transform* role = transform()->Find("Role");
    bodyRenderer_ = role ? role->GetComponent<engine::Renderer>() : gameObject()->GetComponentInChildren<engine::Renderer>(true);
  }
  ChangeSkin(colorId);
}

// A passenger already past its turning point keeps heading for the standing place, even if a new
// turning point is given.
void WaitCarPerson::UpdateTargetPos(engine::Vector3 stand, engine::Vector3 turning) {
  standPos = stand;
  turningPos = turning;
  if (IsZero(turning)) toReachTarget = true;
}

// Sets the flag both ways, so a new turning point sends the passenger round it again.
void WaitCarPerson::UpdateTargetPosWithVIP(engine::Vector3 stand, engine::Vector3 turning) {
  standPos = stand;
  turningPos = turning;
  toReachTarget = IsZero(turning);
}

// With a turning point this runs twice: the first arrival switches GetTargetPos to standPos, the
// second stops the walk and asks for Wait under this id.
void WaitCarPerson::ReachTarget() {
  if (toReachTarget) {
    isMoving = false;
    GameFrame::MsgDispatcher::SendMessage("ChangePersonState", id, PersonState::Wait);
  } else {
    toReachTarget = true;
    turningPos = {};
  }
}

// The place is given up even when car is null; the other fields then keep their values.
void WaitCarPerson::SetTargetCarPos(PlayerControl* car) {
  index = -1;
  if (!car) return;
  car_ = car;
  seatTarget_ = car->GetSeat();
  engine::Vector3 p = transform()->Position();
  if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance())
    if (engine::Transform* path = q->PathPoint(belongEvenQueue)) p = path->Position();
  MoveToTargetCarPos[0] = p;
  engine::Transform* seat = seatTarget_.Get();
  const float seatX = seat ? seat->Position().x : car->transform()->Position().x;
  // The second point lines up with the seat in x, keeps the passenger's height and lies 1.4 lower
  // in z: a first point at z 3 gives 1.6.
  MoveToTargetCarPos[1] = {seatX, transform()->Position().y, p.z - 1.4f};
}

void WaitCarPerson::ChangeSkin(int32_t colour) {
  // Recorded even if no material can be set; colorId stays as it was.
  shownColor_ = colour;
  engine::Renderer* body = bodyRenderer_.Get();
  ICarSkins* skins = BoardServices::Skins();
  if (!body || !skins) return;
  if (std::shared_ptr<engine::Material> m = skins->GetPersonColorByID(colour)) body->SetSharedMaterial(m);
}

void WaitCarPerson::PlayAnim(std::string_view name, float normalizedTime) {
  engine::Animator* a = animator_.Get();
  if (!a) return;
  if (normalizedTime > 0)
    a->Play(name, 0, normalizedTime);
  else
    a->Play(name);
}

void WaitCarPerson::SetAnimator(std::string_view name, int value) {
  if (engine::Animator* a = animator_.Get()) a->SetInteger(name, value);
}

void WaitCarPerson::PlayShanGuangAni() {
  if (auto* shine = gameObject()->GetComponentInChildren<engine::Animation>(true)) shine->Play();
}

engine::Routine WaitCarPerson::FullCarCheck(PlayerControl* car) {
  if (!car->CheckAllPersonInCar()) co_return;
  IBoardFeedback& fx = BoardServices::Feedback();
  fx.PlaySound(kFullSound);
  fx.ShowEffect(kFullEffect, car->transform());
  // The car is used again after this wait, so it has to outlive the delay.
  co_await engine::WaitSeconds{kLeaveDelay};
  fx.Vibrate(kVibrate);
  car->StartFindRoadToTarget();
}
