/*
 * Answers the request to move a car to the VIP spot by building one tween sequence: fly to the
 * car, lift it, carry it over, set it down, turn it, hand it on and fly home. During the flight
 * the car is a child of the saucer and its former parent is kept in carParent_. The landing
 * callback puts the car back under that parent, parks it and then starts the passengers' transfer.
 * The busy flag outlives the flight: it is cleared when the VIP car leaves or the flight is reset,
 * and until then new requests are ignored.
 */
#include "game/play/board/UFOMono.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/shell/ProcessControl.h"

void UFOMono::Awake() {
  instance_ = this;
  GameFrame::MsgDispatcher::AddEventListener("MoveCarToVipParking", this, &UFOMono::OnMoveCarToVipParking);
  GameFrame::MsgDispatcher::AddEventListener("CarLeaveVipParking", this, &UFOMono::OnCarLeaveVipParking);
  listening_ = true;
  ufoEffect_ = transform()->Find("Wbj_eff_UFO");
  transform()->SetPosition({0, 100, 0});
  homePosition_ = transform()->Position();
}

void UFOMono::OnDestroy() {
  // The sequence moves this transform, so it has to stop before the object goes.
  if (flightSequence_) flightSequence_->Kill(false);
  flightSequence_.reset();
  if (listening_) {
    GameFrame::MsgDispatcher::RemoveEventListener("MoveCarToVipParking", this, &UFOMono::OnMoveCarToVipParking);
    GameFrame::MsgDispatcher::RemoveEventListener("CarLeaveVipParking", this, &UFOMono::OnCarLeaveVipParking);
  }
  listening_ = false;
  // A newer saucer may have registered itself already, so only the own entry is cleared.
  if (instance_ == this) instance_ = nullptr;
}

void UFOMono::OnMoveCarToVipParking(const GameFrame::MsgArgs* args) {
  if (isBusy_ || !args || args->empty()) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so a message
  // with the wrong argument is dropped. The sender must store exactly a PlayerControl pointer.
  PlayerControl* const* arg = std::any_cast<PlayerControl*>(&args->front());
  PlayerControl* car = arg ? *arg : nullptr;
  if (!car) return;
  if (ProcessControl::I().UseNewSkin()) yawOffset_ = {0, 25, 0};
  isBusy_ = true;
  carryCar_ = car;

  if (car->showColor) {
    // Takes off the whole remaining count, for example 3 minus 3, so the ice is gone before the
    // car is lifted.
    if (car->freezeUnlockCount > 0) car->ReduceFreezeUnlockCount(car->freezeUnlockCount);
  } else {
    car->ShowCarColor();
  }
  car->ReduceConveyorCarCount();
  ParkingControl* pc = ParkingControl::Instance();
  targetParking_ = pc ? pc->GetVipParking(*car) : nullptr;
  // The car keeps its angle to the saucer while carried, so turning the saucer turns the car. With
  // the saucer at 0, the car at 90 and an offset of 25 the target is -65, and the car ends at 25
  // degrees.
  targetYaw_ = yawOffset_.y + (transform()->EulerAngles().y - car->transform()->EulerAngles().y);

  engine::Transform* self = transform();
  engine::Transform* carT = car->transform();
  const engine::Vector3 carAt = carT->Position();
  // Without a VIP spot the saucer carries the car back to where it stood.
  const engine::Vector3 vipAt = targetParking_ ? targetParking_->transform()->Position() : carAt;
  engine::Ref<UFOMono> me(this);

  auto seq = engine::Tweens::NewSequence();
  seq->Pause();
  seq->AppendInterval(0.5f);
  auto toCar = engine::Tweens::Move(self, {carAt.x, kHoverHeight, carAt.z}, 1);
  toCar->SetEase(engine::Ease::InOutCubic);
  seq->Append(toCar);
  seq->AppendCallback([me] {
    UFOMono* u = me.Get();
    PlayerControl* c = u ? u->carryCar_.Get() : nullptr;
    if (!c) return;
    u->carParent_ = c->transform()->Parent();
    // Keeps the world pose, so the car does not jump when it is picked up. From here each move of
    // the saucer moves the car too.
    c->transform()->SetParent(u->transform(), true);
    if (engine::Transform* fx = u->ufoEffect_.Get()) fx->gameObject()->SetActive(true);
  });
  seq->Append(engine::Tweens::MoveY(carT, carAt.y + 3, 0.28f));
  seq->Append(engine::Tweens::Move(self, {vipAt.x, kHoverHeight, vipAt.z}, 1));
  seq->Append(engine::Tweens::MoveY(carT, carAt.y, 0.35f));
  const float startYaw = self->EulerAngles().y;
  // The tween reads its own stored number rather than the transform, so a target of -65 is reached
  // by counting straight down from 0.
  auto yaw = std::make_shared<float>(startYaw);
  seq->Append(engine::Tweens::To([yaw] { return *yaw; },
                                 [yaw, me](const float& v) {
                                   *yaw = v;
                                   if (UFOMono* u = me.Get()) u->transform()->SetEulerAngles({0, v, 0});
                                 },
                                 targetYaw_, 0.5f));
  seq->AppendCallback([me] {
    UFOMono* u = me.Get();
    PlayerControl* c = u ? u->carryCar_.Get() : nullptr;
    if (!c) return;
    if (GameManager* gm = GameManager::Instance()) gm->OnPlayerMove(true);
    // The car must leave the saucer before the flight home that follows, or it would be carried
    // off the board.
    c->transform()->SetParent(u->carParent_.Get(), true);
    if (ParkingMono* spot = u->targetParking_) {
      c->EnterVipParking(*spot);
      // GoToVipParking returns at once when the spot holds no car, so it is called after the car
      // has entered.
      if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) q->GoToVipParking(spot);
    }
    if (engine::Transform* fx = u->ufoEffect_.Get()) fx->gameObject()->SetActive(false);
    GameFrame::MsgDispatcher::SendMessage("CheckCarPortHasCar");
  });
  seq->Append(engine::Tweens::Move(self, homePosition_, 0.6f));
  flightSequence_ = seq;
  seq->Play();
}

// Frees the saucer for the next request. The yaw left over from the landing turn is set back to 0
// here, not on the way home, when the car already stands by itself.
void UFOMono::OnCarLeaveVipParking(const GameFrame::MsgArgs*) {
  transform()->SetEulerAngles({0, 0, 0});
  if (GameManager* gm = GameManager::Instance()) gm->SetUsingItem(false, ConsumableItemType::None);
  isBusy_ = false;
}

void UFOMono::ResetFlight() {
  if (flightSequence_) flightSequence_->Kill(false);
  flightSequence_.reset();
  if (PlayerControl* c = carryCar_.Get())
    if (c->transform()->Parent() == transform()) c->transform()->SetParent(carParent_.Get(), true);
  carryCar_ = {};
  targetParking_ = nullptr;
  carParent_ = {};
  if (engine::Transform* fx = ufoEffect_.Get()) fx->gameObject()->SetActive(false);
  transform()->SetPosition(homePosition_);
  transform()->SetEulerAngles({0, 0, 0});
  isBusy_ = false;
}
