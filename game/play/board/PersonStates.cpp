/*
 * Drives a passenger from the queue to a seat. While waiting, the passenger looks on each update
 * for a car to board: the head of the queue searches the ordinary spots, and another passenger may
 * be sent to spot 0. A pick fixes the target car, reserves the seat and only then switches to the
 * walk along the stored path, which ends in the seated state. Queue moves arrive as
 * "ChangePersonState" messages instead, so personState on the passenger and the machine's current
 * state are changed together at the places that switch.
 */
#include "game/play/board/PersonStates.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/RandomHelper.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/shell/ProcessControl.h"

namespace {
constexpr int32_t kSeatSound = 1010;
constexpr int32_t kVibrate = 4;
const engine::Vector3 kSeatPos{0, -0.11f, 0.413f};
constexpr float kSeatScale = 0.8f;

// Moves toward `target` by at most speed x dt, facing it; true once within reach.
bool WalkTowards(engine::Transform* t, engine::Vector3 target, float speed, float dt) {
  engine::Vector3 at = t->Position();
  // Reach is tested before the step, so arrival is reported on the update after the last move, and
  // the position is left where it is, not snapped to the target.
  if (engine::Vector3::Distance(at, target) <= WaitCarPerson::kReach) return true;
  t->LookAt(target);
  t->SetPosition(engine::Vector3::MoveTowards(at, target, speed * dt));
  return false;
}
}  // namespace

void PersonStateBase::OnEnter(Fsm& fsm) {
  FsmState::OnEnter(fsm);
  procedureOwner = &fsm;
  // The flag belongs to this state object and pairs one add with one remove, so a message is not
  // handled twice.
  if (!listening_)
    GameFrame::MsgDispatcher::AddEventListener("ChangePersonState", this, &PersonStateBase::OnChangePersonState);
  listening_ = true;
}

void PersonStateBase::OnLeave(Fsm& fsm, bool isShutdown) {
  FsmState::OnLeave(fsm, isShutdown);
  if (listening_)
    GameFrame::MsgDispatcher::RemoveEventListener("ChangePersonState", this, &PersonStateBase::OnChangePersonState);
  listening_ = false;
}

void PersonStateBase::OnDestroy(Fsm& fsm) {
  FsmState::OnDestroy(fsm);
  // Covers a machine destroyed while this state is still active; after a normal OnLeave the flag
  // is already false and nothing is removed twice.
  if (listening_)
    GameFrame::MsgDispatcher::RemoveEventListener("ChangePersonState", this, &PersonStateBase::OnChangePersonState);
  listening_ = false;
}

void PersonStateBase::OnChangePersonState(const GameFrame::MsgArgs* args) {
  if (!procedureOwner || !args || args->size() < 2) return;
  WaitCarPerson* person = procedureOwner->Owner();
  // The pointer form of any_cast gives null unless the stored type matches exactly, so a sender
  // must pass an int64_t id and a PersonState; an id sent as a plain int is ignored.
  const int64_t* who = std::any_cast<int64_t>(&(*args)[0]);
  const PersonState* to = std::any_cast<PersonState>(&(*args)[1]);
  if (!person || !who || !to || *who != person->id || *to == person->personState) return;
  // A passenger given a car is the car's now: the queue's moves no longer reach it.
  if (person->personState == PersonState::MoveToCar || person->personState == PersonState::Seat) return;
  person->personState = *to;
  switch (*to) {
    case PersonState::Wait:
      ChangeState<PersonWaitState>(procedureOwner);
      break;
    case PersonState::Move:
      ChangeState<PersonMoveState>(procedureOwner);
      break;
    case PersonState::Seat:
      ChangeState<PersonSeatState>(procedureOwner);
      break;
    case PersonState::MoveToCar:
      break;
  }
}

void PersonWaitState::OnEnter(Fsm& fsm) {
  PersonStateBase::OnEnter(fsm);
  WaitCarPerson* person = fsm.Owner();
  if (ProcessControl::I().UseNewSkin()) {
    // A draw of 7 passes 0.7 as the second argument, so passengers with different draws start with
    // different values.
    person->PlayAnim("Idle04", float(GameFrame::RandomHelper::Random(0, 15)) * 0.1f);
    person->SetAnimator("Idle", 8);
  } else {
    person->SetAnimator("Idle", 1);
  }
}

void PersonWaitState::OnLeave(Fsm& fsm, bool isShutdown) {
  fsm.Owner()->SetAnimator("Idle", 0);
  PersonStateBase::OnLeave(fsm, isShutdown);
}

void PersonWaitState::OnUpdate(Fsm& fsm, float, float) {
  WaitCarPerson* person = fsm.Owner();
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  ParkingControl* pc = ParkingControl::Instance();
  if (!q || !pc) return;
  const auto& spots = pc->parkingMonos;
  // The head's search starts at index 1 because spot 0 is handled by the VIP branch below.
  if (q->CheckIsFirstPerson(*person)) {
    ParkingMono* best = nullptr;
    int32_t order = 10000;
    for (size_t i = 1; i < spots.size(); ++i) {
      ParkingMono* s = spots[i];
      // The lowest order wins: if spots 1 and 3 both match with orders 7 and 4, spot 3 is taken.
      // The comparison is strict, so equal orders keep the lower index.
      if (s && s->CheckHasSameColorAndFreeSeatCar(person->colorId) && s->GetCarOrder() < order) {
        order = s->GetCarOrder();
        best = s;
      }
    }
    if (!best) {
      // The state does not change here, so the search and this call repeat on the next update for
      // as long as the head finds no car.
      q->HeadFoundNoCar(*person);
      return;
    }
    person->SetTargetCarPos(best->Player());
    best->ReduceSeatCount(person);
    q->AddCurrentLeaveCount(person);
  } else if (q->CheckGoToVipParking(*person)) {
    ParkingMono* vip = spots.empty() ? nullptr : spots[0];
    person->SetTargetCarPos(vip->Player());
    vip->ReduceSeatCount(person);
  } else {
    return;
  }
  // Set by hand because this switch does not come through a message; from now on
  // OnChangePersonState turns queue moves away.
  person->personState = PersonState::MoveToCar;
  ChangeState<PersonMoveToCarState>(&fsm);
}

void PersonMoveState::OnEnter(Fsm& fsm) {
  PersonStateBase::OnEnter(fsm);
  fsm.Owner()->SetAnimator("Run", 3);
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  // The speed is read once on entry, so a change to personMoveSpeed takes effect at the next walk.
  // Without a queue it is 0 and the passenger stays put.
  speed_ = q ? q->personMoveSpeed : 0;
}

void PersonMoveState::OnLeave(Fsm& fsm, bool isShutdown) {
  fsm.Owner()->SetAnimator("Run", 0);
  PersonStateBase::OnLeave(fsm, isShutdown);
}

void PersonMoveState::OnUpdate(Fsm& fsm, float elapsed, float) {
  WaitCarPerson* person = fsm.Owner();
  // ReachTarget is called again on later updates if it leaves the passenger in this state and in
  // place.
  if (WalkTowards(person->transform(), person->GetTargetPos(), speed_, elapsed)) person->ReachTarget();
}

void PersonMoveToCarState::OnEnter(Fsm& fsm) {
  PersonStateBase::OnEnter(fsm);
  WaitCarPerson* person = fsm.Owner();
  pathIndex_ = 0;
  // Needs at least one path point, so the path has to be filled before the machine switches to
  // this state.
  person->transform()->LookAt(person->MoveToTargetCarPos[0]);
  person->SetAnimator("Run", 3);
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  speed_ = q ? q->personMoveToCarSpeed : 0;
}

void PersonMoveToCarState::OnLeave(Fsm& fsm, bool isShutdown) {
  fsm.Owner()->SetAnimator("Run", 0);
  PersonStateBase::OnLeave(fsm, isShutdown);
}

void PersonMoveToCarState::OnUpdate(Fsm& fsm, float elapsed, float) {
  WaitCarPerson* person = fsm.Owner();
  const auto& path = person->MoveToTargetCarPos;
  if (pathIndex_ < int(path.size())) {
    if (!WalkTowards(person->transform(), path[size_t(pathIndex_)], speed_, elapsed)) return;
    ++pathIndex_;
    // With three points, reaching the first two turns the passenger to the next one and ends the
    // update; reaching the third falls through to seating in the same update.
    if (pathIndex_ < int(path.size())) {
      person->transform()->LookAt(path[size_t(pathIndex_)]);
      return;
    }
  }
  person->personState = PersonState::Seat;
  ChangeState<PersonSeatState>(&fsm);
}

void PersonSeatState::OnEnter(Fsm& fsm) {
  PersonStateBase::OnEnter(fsm);
  WaitCarPerson* person = fsm.Owner();
  IBoardFeedback& fx = BoardServices::Feedback();
  fx.Vibrate(kVibrate);
  engine::GameObject* hat = person->fuelGo.Get();
  PlayerControl* car = person->playerControl();
  // Without a car the state is entered with just the vibration: no seat, no sound, and the hat
  // stays with the passenger.
  if (!car) return;
  car->ScaleTween();
  if (engine::Transform* seat = person->seatTarget()) {
    // Position, scale and angles are set after parenting because they are local to the seat.
    person->transform()->SetParent(seat, false);
    person->transform()->SetLocalPosition(kSeatPos);
    person->transform()->SetLocalScale({kSeatScale, kSeatScale, kSeatScale});
    person->transform()->SetLocalEulerAngles({0, 0, 0});
  }
  person->SetAnimator("Seat", 2);
  person->PlayShanGuangAni();
  fx.PlaySound(kSeatSound);
  car->SeatInCar();
  // Started after SeatInCar, so the car has been told of this passenger before the check for a
  // full car begins.
  person->StartRoutine(person->FullCarCheck(car));
  if (hat) {
    // The position is read before the hat goes back to the queue, and the reference is then
    // cleared so that the passenger no longer holds an object it has returned.
    engine::Vector3 at = hat->transform()->Position();
    GameFrame::MsgDispatcher::SendMessage("FlyHat", at);
    if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) q->RecycleFuels(hat);
    person->fuelGo = {};
  }
}

void PersonSeatState::OnLeave(Fsm& fsm, bool isShutdown) {
  fsm.Owner()->SetAnimator("Seat", 0);
  PersonStateBase::OnLeave(fsm, isShutdown);
}
