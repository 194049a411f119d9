#include "game/play/board/WaitCarPerson.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"

namespace {
constexpr float kReach = 0.1f;
constexpr int32_t kSeatSound = 1010;
constexpr int32_t kFullSound = 1003;
constexpr int32_t kFullEffect = 4;
constexpr int32_t kVibrate = 4;
constexpr float kLeaveDelay = 0.2f;
const engine::Vector3 kSeatPos{0, -0.11f, 0.413f};
constexpr float kSeatScale = 0.8f;
}  // namespace

void WaitCarPerson::OnEnable() {
  if (listening_) return;
  GameFrame::MsgDispatcher::AddEventListener("ChangePersonState", this, &WaitCarPerson::OnChangePersonState);
  listening_ = true;
}

void WaitCarPerson::OnDisable() {
  if (!listening_) return;
  GameFrame::MsgDispatcher::RemoveEventListener("ChangePersonState", this, &WaitCarPerson::OnChangePersonState);
  listening_ = false;
}

void WaitCarPerson::InitData(int32_t colour, int32_t place, engine::Vector3 stand, engine::Vector3 turning) {
  colorId = colour;
  index = place;
  toReachTarget = false;
  car_ = nullptr;
  seatTarget_ = nullptr;
  id = WaitCarPensonGenerate::ID();
  UpdateTargetPos(stand, turning);
  gameObject()->SetName(std::to_string(id));
  running_ = true;
  engine::Vector3 first = IsZero(turning) ? stand : turning;
  if (engine::Vector3::Distance(transform()->LocalPosition(), first) > kReach) {
    isMoving = true;
    personState = PersonState::Move;
  } else {
    isMoving = false;
    personState = PersonState::Wait;
  }
}

void WaitCarPerson::UpdateTargetPos(engine::Vector3 stand, engine::Vector3 turning) {
  standPos = stand;
  turningPos = turning;
  if (IsZero(turning)) toReachTarget = true;
}

void WaitCarPerson::UpdateTargetPosWithVIP(engine::Vector3 stand, engine::Vector3 turning) {
  standPos = stand;
  turningPos = turning;
  toReachTarget = IsZero(turning);
}

void WaitCarPerson::ReachTarget() {
  if (toReachTarget) {
    isMoving = false;
    GameFrame::MsgDispatcher::SendMessage("ChangePersonState", id, PersonState::Wait);
  } else {
    toReachTarget = true;
    turningPos = {};
  }
}

void WaitCarPerson::SetTargetCarPos(PlayerControl* car) {
  index = -1;
  if (!car) return;
  car_ = car;
  seatTarget_ = car->GetSeat();
  engine::Vector3 p = transform()->Position();
  if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance())
    if (engine::Transform* path = q->pathPoint.Get()) p = path->Position();
  MoveToTargetCarPos[0] = p;
  float seatX = seatTarget_ ? seatTarget_->Position().x : car->transform()->Position().x;
  MoveToTargetCarPos[1] = {seatX, transform()->Position().y, p.z - 1.4f};
}

void WaitCarPerson::OnChangePersonState(const GameFrame::MsgArgs* args) {
  if (!running_ || !args || args->size() < 2) return;
  const int64_t* who = std::any_cast<int64_t>(&(*args)[0]);
  const PersonState* to = std::any_cast<PersonState>(&(*args)[1]);
  if (!who || !to || *who != id || *to == personState) return;
  // Only a walking or waiting passenger is moved by the queue.
  if (personState == PersonState::MoveToCar || personState == PersonState::Seat) return;
  SwitchTo(*to);
}

void WaitCarPerson::SwitchTo(PersonState s) {
  personState = s;
  if (s == PersonState::MoveToCar) pathIndex_ = 0;
  if (s == PersonState::Seat) EnterSeat();
}

void WaitCarPerson::Update() {
  if (!running_) return;
  const float dt = engine::Time::DeltaTime();
  switch (personState) {
    case PersonState::Wait:
      WaitStep();
      break;
    case PersonState::Move:
      MoveStep(dt);
      break;
    case PersonState::MoveToCar:
      MoveToCarStep(dt);
      break;
    case PersonState::Seat:
      break;
  }
}

void WaitCarPerson::WaitStep() {
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  ParkingControl* pc = ParkingControl::Instance();
  if (!q || !pc || !q->CheckIsFirstPerson(*this)) return;
  const auto& spots = pc->parkingMonos;
  ParkingMono* best = nullptr;
  int32_t order = 10000;
  for (size_t i = 1; i < spots.size(); ++i) {
    ParkingMono* s = spots[i];
    if (s->CheckHasSameColorAndFreeSeatCar(colorId) && s->GetCarOrder() < order) {
      order = s->GetCarOrder();
      best = s;
    }
  }
  if (!best) {
    GameFrame::CLog::Log(BoardLine("Person---StopCheck:", id, " ", index, " ", colorId));
    q->StopCheck();
    return;
  }
  SetTargetCarPos(best->Player());
  best->ReduceSeatCount(this);
  q->AddCurrentLeaveCount(this);
  SwitchTo(PersonState::MoveToCar);
}

void WaitCarPerson::MoveStep(float dt) {
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  const float speed = q ? q->personMoveSpeed : 0;
  engine::Vector3 target = GetTargetPos();
  engine::Vector3 at = transform()->Position();
  if (engine::Vector3::Distance(at, target) > kReach) {
    transform()->LookAt(target);
    transform()->SetPosition(engine::Vector3::MoveTowards(at, target, speed * dt));
    return;
  }
  ReachTarget();
}

void WaitCarPerson::MoveToCarStep(float dt) {
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  const float speed = q ? q->personMoveToCarSpeed : 0;
  while (pathIndex_ < int(MoveToTargetCarPos.size())) {
    engine::Vector3 target = MoveToTargetCarPos[size_t(pathIndex_)];
    engine::Vector3 at = transform()->Position();
    if (engine::Vector3::Distance(at, target) > kReach) {
      transform()->LookAt(target);
      transform()->SetPosition(engine::Vector3::MoveTowards(at, target, speed * dt));
      return;
    }
    ++pathIndex_;
  }
  SwitchTo(PersonState::Seat);
}

void WaitCarPerson::EnterSeat() {
  IBoardFeedback& fx = BoardServices::Feedback();
  fx.Vibrate(kVibrate);
  PlayerControl* car = car_;
  if (!car) return;
  car->ScaleTween();
  if (seatTarget_) {
    transform()->SetParent(seatTarget_, false);
    transform()->SetLocalPosition(kSeatPos);
    transform()->SetLocalScale({kSeatScale, kSeatScale, kSeatScale});
    transform()->SetLocalEulerAngles({0, 0, 0});
  }
  fx.PlaySound(kSeatSound);
  car->SeatInCar();
  StartRoutine(FullCarCheck(car));
}

engine::Routine WaitCarPerson::FullCarCheck(PlayerControl* car) {
  if (!car->CheckAllPersonInCar()) co_return;
  IBoardFeedback& fx = BoardServices::Feedback();
  fx.PlaySound(kFullSound);
  fx.ShowEffect(kFullEffect, car->transform());
  co_await engine::WaitSeconds{kLeaveDelay};
  fx.Vibrate(kVibrate);
  car->StartFindRoadToTarget();
}
