/*
 * Moves a car through its life on the board, from pooled set-up to parking spot to exit. A swipe
 * starts a straight drive that OnUpdate advances, testing the way ahead before each step; the car
 * either bumps and slides back or is handed to the path follower by StartFindRoadToParking.
 * OnArrive ends both follower trips, and gotoParking tells it which one: true on the way to the
 * spot, false on the way out. drivingOut_ stands for the straight drive alone and has to be off
 * while the follower steers. The reserved spot in parkingMono_ is shared by these steps, and a
 * collision on the way gives it back.
 */
#include "game/play/board/PlayerControl.h"

#include <algorithm>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"

namespace {

constexpr int kBlockedSound = 1001;
constexpr int kDriveSound = 1002;
constexpr int kBlockedEffect = 10;
constexpr int kVibrateStrength = 5;
constexpr int32_t kLeaveStatistic = 100001;

int32_t CarMask() {
  // The drive's rays see two layers, cars and walls; what lies on other layers does not block a
  // car.
  return engine::LayerMask::Bit(LayConst::playerLay()) | engine::LayerMask::Bit(LayConst::wallLay());
}

}  // namespace

void PlayerControl::Awake() {
  // Without a settings row the speed and wait interval keep the values they already have.
  if (auto row = ConfigMgr::Instance().settingConfig) {
    moveSpeed = float(row->CarSpeed);
    leaveWaitInterval = float(row->waitOtherCarIntervalTime);
  }
  if (LevelControl* lc = LevelControl::I()) conveyorSpeed = lc->conveyorBeltMoveSpeed;
  if (LayConst::playerLay() >= 0) gameObject()->SetLayer(LayConst::playerLay());
  gameObject()->SetTag("Player");
  pathFollower_ = GetComponent<engine::AIPath>();
  if (engine::AIPath* ai = pathFollower_.Get()) {
    ai->SetMaxSpeed(moveSpeed);
    ai->SetRepathRate(10);
    if (auto row = ConfigMgr::Instance().settingConfig) ai->SetRotationSpeed(float(row->CarRotationSpeed));
    // Added here and not in OnCreate, so a car used again from the pool does not gain a second
    // arrival handler.
    ai->OnTargetReached.Add([this] { OnArrive(); });
    // The follower stays off until a trip begins; StartFindRoadToParking takes an enabled one to
    // mean that the trip is already under way.
    ai->SetEnabled(false);
  }
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (engine::Transform* a = transform()->Find("Arrow")) {
    arrow_ = a;
    arrowSprite_ = a->GetComponent<engine::SpriteRenderer>();
  }
  // The template's own body, the child holding the seats, serves until the skin's model replaces it.
  for (int i = 0; i < transform()->ChildCount(); ++i)
    if (engine::Transform* body = transform()->GetChild(i); body->Find("Chairs")) {
      SetCarModel(body);
      // Left false so that FinishCreate loads the skin's body instead of keeping this one.
      modelReady_ = false;
      break;
    }
}

void PlayerControl::OnEnable() {
  drivingOut_ = false;
  tapStarted_ = false;
  destinationSetter_ = GetComponent<Zelk_AIDestinationSetter>();
  if (Zelk_AIDestinationSetter* d = destinationSetter_.Get()) {
    d->SetMaxHitDistance(CarHalfLenth());
    d->SetCheckIsInnerRoadCenter(false);
    // OnEnable runs again on reuse, so the old handlers are cleared before one is added.
    d->OnAStarMoveStateChange.Clear();
    d->OnAStarMoveStateChange.Add([](bool) {});
  }
}

void PlayerControl::OnDisable() {
  drivingOut_ = false;
  // Pooled cars serve the next board: nothing of this drive may run on.
  KillTweens();
  // A car port's or a belt's car is put away in the frame of its set-up; it
  // still gets its model and colour, or it would come out in the looks of
  // whatever car this object was before.
  const bool setUpPending = createRoutine_.IsRunning() && !IsDestroying() && !gameObject()->IsDestroying();
  StopAllRoutines();
  if (setUpPending) FinishCreate();
}

engine::BoxCollider* PlayerControl::boxCollider() {
  if (!boxCollider_) boxCollider_ = GetComponent<engine::BoxCollider>();
  return boxCollider_.Get();
}

float PlayerControl::CarHalfLenth() {
  // A negative value means not measured yet. A box 4.05 long at scale 1 gives 2.025, which is then
  // kept even if the scale changes later; OnCreate sets it back to -1 when it resizes the box. A
  // missing box returns 0 without storing it, so the next call tries again.
  if (halfLength_ < 0) {
    engine::BoxCollider* box = boxCollider();
    if (!box) return 0;
    halfLength_ = box->Size().z * 0.5f * transform()->LocalScale().z;
  }
  return halfLength_;
}

float PlayerControl::CarHalfWidth() {
  if (halfWidth_ < 0) {
    engine::BoxCollider* box = boxCollider();
    if (!box) return 0;
    halfWidth_ = box->Size().x * 0.5f * transform()->LocalScale().x;
  }
  return halfWidth_;
}

int32_t PlayerControl::seatCount() const { return modelConfig ? modelConfig->seatCount : 0; }
int32_t PlayerControl::carSize() const { return modelConfig ? modelConfig->car_size : 0; }

// Starts the drive towards parking. With no free spot the car shows a tip and does not move at
// all.
void PlayerControl::On_Swipe() {
  IBoardOwner& owner = BoardServices::Owner();
  if (owner.IsPause() || !tapStarted_ || freezeUnlockCount > 0) return;
  GameFrame::CLog::Log(BoardLine("点击车辆:", carId));
  IParkingSpots* spots = BoardServices::Spots();
  if (!spots || spots->GetFreeParkingCount() <= 0) {
    BoardServices::Neighbours().ShowTip("GameUI.Tip2");
    return;
  }
  if (conveyor_ && movingInConveyor_) {
    if (conveyor_->IsPause()) return;
    // A car taken off the belt has no fixed place, so its present position is stored as the point
    // a blocked bump returns to. The belt stands still until that return ends or the car sets off
    // for its spot.
    originPosZ = transform()->LocalPosition();
    movingInConveyor_ = false;
    conveyor_->PauseMoving();
  }
  engine::Vector3 pos, dir;
  // A clear way reserves a spot at once. With a blocked way the car still drives off, without a
  // spot, and runs into the obstacle or asks for one in StartFindRoadToParking.
  if (CheckWhetherMoveToRoad(pos, dir)) {
    parkingMono_ = spots->GetParking(*this);
    if (parkingMono_) GameFrame::CLog::Log(BoardLine("该车辆获取到停车位，carid:", carId, ",停车位id:", parkingMono_->id));
  }
  // Set after the way was checked, because CheckWhetherMoveToRoad refuses a car that is already
  // driving.
  drivingOut_ = true;
  tapStarted_ = false;
  GameFrame::MsgDispatcher::SendMessage("UpdateRefreshCarColor");
}

void PlayerControl::On_Running() {
  if (BoardServices::Owner().IsPause() || !tapStarted_) return;
  // With gotoParking off, OnUpdate moves the car only while the board is in running mode, and
  // OnArrive treats the next arrival as the exit.
  gotoParking = false;
  drivingOut_ = true;
  tapStarted_ = false;
}

bool PlayerControl::CheckWhetherMoveToRoad(engine::Vector3& position, engine::Vector3& direction) {
  if (!Enabled() || drivingOut_) return false;
  engine::Transform* t = transform();
  engine::Vector3 left = -t->Right() * kSideOffset;
  engine::Vector3 forward = t->Forward();
  // One ray on each side of the centre line, so an obstacle that covers half of the car's width is
  // found too. Triggers are ignored, which leaves out cars already driving, as their colliders are
  // triggers by then.
  for (engine::Vector3 origin : {t->Position() + left, t->Position() - left}) {
    int n = engine::Physics::RaycastNonAlloc(engine::Ray(origin, forward), wayOutBuffer_, kWayOutLength, CarMask(),
                                             engine::QueryTriggerInteraction::Ignore);
    if (n > 0) return false;
  }
  // The two outputs are written only on success; after false they hold what the caller put in.
  position = t->Position();
  direction = forward;
  return true;
}

// Looks from the car's centre as far as its nose. hitTarget may be set while hitCondition keeps
// its default, for example for a car moving on its follower, so callers must decide by
// hitCondition.
HitResult PlayerControl::HitCheck() {
  HitResult result;
  engine::Transform* t = transform();
  engine::Vector3 left = -t->Right() * kSideOffset;
  engine::Vector3 forward = t->Forward();
  engine::Ray first(t->Position() + left, forward), second(t->Position() - left, forward);
  int n = engine::Physics::RaycastNonAlloc(first, std::span(hitBuffer_), CarHalfLenth(), CarMask());
  // The second side is tested only if the first found nothing, and of the hits only entry 0 is
  // judged.
  if (n == 0) n = engine::Physics::RaycastNonAlloc(second, std::span(hitBuffer_), CarHalfLenth(), CarMask());
  if (n == 0) return result;
  engine::Transform* hit = hitBuffer_[0].transform();
  if (!hit) return result;
  result.hitTarget = hit;
  int hitLayer = hit->gameObject()->Layer();
  if (hitLayer == LayConst::playerLay()) {
    PlayerControl* other = hit->GetComponent<PlayerControl>();
    engine::AIPath* otherAi = other ? other->AIMove() : nullptr;
    // A car with its follower switched on is travelling by path and does not stop this one.
    bool followerOff = !otherAi || !otherAi->Enabled();
    // A car for which IsSwipe holds is also passed through, but only if this car has a spot;
    // without one it stops.
    if (other && followerOff && (!other->IsSwipe() || !parkingMono_)) {
      if (parkingMono_) {
        // The spot must be given back before the pointer is cleared, since LeaveParking does
        // nothing without it.
        LeaveParking();
        parkingMono_ = nullptr;
      }
      result.hitCondition = HitCondition::StopPlayer;
    }
  } else if (hitLayer == LayConst::wallLay()) {
    if (parkingMono_) {
      LeaveParking();
      parkingMono_ = nullptr;
    }
    result.hitCondition = HitCondition::Wall;
  }
  return result;
}

void PlayerControl::OnUpdate() {
  if (!Enabled()) return;
  const float dt = engine::Time::DeltaTime();
  if (movingInConveyor_ && conveyor_) {
    // Within 0.1 of the belt's target the car leaves belt motion and joins the waiting queue;
    // until then it slides along its own left side unless the belt is paused.
    if (engine::Vector3::Distance(transform()->Position(), conveyor_->CarTargetPos()) < 0.1f) {
      movingInConveyor_ = false;
      conveyor_->EnterConveyorWaitQueue(*this);
    } else if (!conveyor_->IsPause()) {
      transform()->Translate(-transform()->Right() * conveyorSpeed * dt, true);
    }
  }
  // The straight drive runs on the way to parking or in running mode; otherwise the car stands
  // even with drivingOut_ set.
  if (!drivingOut_ || !(gotoParking || BoardServices::Owner().isRunning())) return;
  HitResult hit = HitCheck();
  if (hit.hitCondition == HitCondition::StopPlayer || hit.hitCondition == HitCondition::Wall) {
    // The blockers are rocked while this car still touches them, before the recoil starts to move
    // it away.
    BumpBlockers();
    BoardServices::Feedback().PlaySound(kBlockedSound);
    BoardServices::Feedback().Vibrate(kVibrateStrength);
    PlayBlockedBump();
    StopDriving();
    // Solid again, so that the way checks of other cars, which ignore triggers, find this car.
    SetColliderTrigger(false);
    return;
  }
  transform()->Translate(transform()->Forward() * moveSpeed * dt, true);
  SetColliderTrigger(true);
  // The flag lets sound and smoke start once per drive instead of on each update; StopDriving and
  // OnUnRegister reset it.
  if (!driveEffectOn_) {
    driveEffectOn_ = true;
    StartDriveSound();
    if (auto* smoke = GetComponentInChildren<SceneEffLoader>(true)) smoke->ShowEff(transform()->Forward(), true);
  }
}

void PlayerControl::BumpBlockers() {
  engine::Transform* t = transform();
  engine::Vector3 left = -t->Right() * kSideOffset;
  engine::Vector3 forward = t->Forward();
  std::array<engine::Transform*, 2> hit{};
  size_t count = 0;
  for (engine::Vector3 origin : {t->Position() + left, t->Position() - left}) {
    blockerBuffer_[0] = {};
    if (engine::Physics::RaycastNonAlloc(engine::Ray(origin, forward), blockerBuffer_, CarHalfLenth(), CarMask()) == 0)
      continue;
    engine::Transform* h = blockerBuffer_[0].transform();
    // A car hit by both rays is stored once, so it rocks once.
    if (h && std::find(hit.begin(), hit.begin() + long(count), h) == hit.begin() + long(count)) hit[count++] = h;
  }
  for (size_t i = 0; i < count; ++i) {
    PlayerControl* other = hit[i]->GetComponent<PlayerControl>();
    if (!other) continue;
    engine::Vector3 d = other->transform()->Position() - t->Position();
    // The side is read along this car's line of travel: x for a horizontal car, z otherwise. A
    // blocker at x 5 with this car at x 2 gives d.x = 3, so true is passed.
    if (Horizontal)
      other->PlayBeHitTweenWorldHorizontal(d.x > 0);
    else
      other->PlayBeHitTweenWorldVertical_new(d.z > 0);
  }
}

void PlayerControl::PlayBeHitTweenWorldHorizontal(bool p) {
  // A reversed car flips the sign, because its model's axes point the other way: p true gives 1
  // for a normal car and -1 for a reversed one.
  float s = (IsReverse() != p) ? 1.0f : -1.0f;
  Rock(Horizontal, s);
}

void PlayerControl::PlayBeHitTweenWorldVertical_new(bool p) {
  float a = p ? 1.0f : -1.0f, b = -a;
  // For a horizontal car that is not reversed, p true gives s = -1 about z, which Rock turns into
  // angles of -6, then 6, then 0.
  if (Horizontal)
    Rock(false, IsReverse() ? a : b);
  else
    Rock(true, IsReverse() ? b : a);
}

// `aboutX` rocks about the model's x axis, else about z.
void PlayerControl::Rock(bool aboutX, float s) {
  engine::Transform* model = carModel_ ? carModel_.Get() : transform();
  // A new hit replaces a rock still running. The last step turns to 0, so a rock cut short by
  // another still ends level, 0.42 seconds after the latest hit.
  if (rockTween_) rockTween_->Kill();
  auto axis = [aboutX](float deg) { return aboutX ? engine::Vector3(deg, 0, 0) : engine::Vector3(0, 0, deg); };
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::LocalRotate(model, axis(-6 * s * (aboutX ? 1.0f : -1.0f)), 0.1f));
  seq->Append(engine::Tweens::LocalRotate(model, axis(6 * s * (aboutX ? 1.0f : -1.0f)), 0.16f));
  seq->Append(engine::Tweens::LocalRotate(model, axis(0), 0.16f));
  seq->SetTarget(this, this);
  rockTween_ = seq;
}

void PlayerControl::PlayBlockedBump() {
  // Both halves of an earlier bump are stopped first, or two tweens would move the car at the same
  // time.
  if (recoilTween_) recoilTween_->Kill();
  if (returnTween_) returnTween_->Kill();
  engine::Transform* t = transform();
  engine::Vector3 forward = t->Forward();
  // The car is pulled back to just ahead of its starting point in 0.1 seconds, then springs onto
  // it in 0.3.
  recoilTween_ = engine::Tweens::LocalMove(t, originPosZ + forward * 0.03f, 0.1f);
  float top = t->Position().y;
  if (engine::Collider* c = boxCollider()) top = c->GetBounds().max().y;
  // The effect sits 0.3 behind the nose: with a half length of 2.025 it appears 1.725 ahead of the
  // centre.
  engine::Vector3 front = t->Position() + forward * (CarHalfLenth() - 0.3f);
  BoardServices::Feedback().ShowEffectAt(kBlockedEffect, front.x, top - 0.1f, front.z);
  recoilTween_->OnComplete([this] {
    returnTween_ = engine::Tweens::LocalMove(transform(), originPosZ, 0.3f);
    returnTween_->SetEase(engine::Ease::OutElastic);
    returnTween_->OnComplete([this] {
      // The belt starts again once the car is back in place, and not if a new drive has begun
      // meanwhile.
      if (conveyor_ && !drivingOut_) {
        movingInConveyor_ = true;
        conveyor_->StartMoving();
      }
    });
  });
}

// Ends the straight drive only. The reserved spot and the collider are left to the caller, which
// is why blocked drives also call SetColliderTrigger(false).
void PlayerControl::StopDriving() {
  drivingOut_ = false;
  driveEffectOn_ = false;
  if (auto* smoke = GetComponentInChildren<SceneEffLoader>(true)) smoke->HideEff();
  GameFrame::MsgDispatcher::SendMessage("UpdateRefreshCarColor");
}

void PlayerControl::StartDriveSound() {
  // One id is kept per car, so the earlier sound is stopped first; otherwise its id would be lost
  // and it could not be stopped later. An id of 0 means no sound.
  StopDriveSound();
  driveSoundId_ = BoardServices::Feedback().PlaySound(kDriveSound);
}

void PlayerControl::StopDriveSound() {
  if (driveSoundId_ != 0) BoardServices::Feedback().StopSound(driveSoundId_);
  driveSoundId_ = 0;
}

void PlayerControl::SetColliderTrigger(bool on) {
  if (engine::BoxCollider* box = boxCollider()) box->SetIsTrigger(on);
}

void PlayerControl::StartFindRoadToParking() {
  engine::AIPath* ai = pathFollower_.Get();
  // Lets the hand-over happen once per trip: StayInParkingArea is cleared below, so later calls
  // return here.
  if (!gotoParking || (ai && ai->Enabled()) || !StayInParkingArea) return;
  GameFrame::CLog::Log(BoardLine("StartFindRoadToParking:", carId, ",", parkingMono_ == nullptr ? "True" : "False"));
  IParkingSpots* spots = BoardServices::Spots();
  // No spot is held if the way was blocked at the swipe, so one is requested now. If the spots
  // have filled up meanwhile, the car bounces back to its starting point like a blocked one.
  if (!parkingMono_) {
    if (!spots || spots->GetFreeParkingCount() <= 0) {
      BoardServices::Feedback().PlaySound(kBlockedSound);
      BoardServices::Feedback().Vibrate(kVibrateStrength);
      PlayBlockedBump();
      StopDriving();
      SetColliderTrigger(false);
      BoardServices::Neighbours().ShowTip("GameUI.Tip2");
      return;
    }
    parkingMono_ = spots->GetParking(*this);
    // The car keeps driving straight in this case, and another call can try again because no state
    // has changed yet.
    if (!parkingMono_) return;
    GameFrame::CLog::Log(BoardLine("该车辆获取到停车位，carid:", carId, ",停车位id:", parkingMono_->id));
  }
  BoardServices::Owner().OnPlayerMove(false);
  if (Zelk_AIDestinationSetter* d = destinationSetter_.Get()) d->GoToParking(parkingMono_->transform());
  StayInParkingArea = false;
  SetColliderTrigger(true);
  StartDriveSound();
  if (ai) {
    ai->SetEnabled(true);
    ai->SetCanMove(true);
  }
  // Stops the straight movement in OnUpdate, which would otherwise push the car while the follower
  // steers it.
  drivingOut_ = false;
  GameFrame::MsgDispatcher::SendMessage("CheckCarPortHasCar");
  // The belt counts the car as gone only here, once it has a spot; a blocked car goes back onto
  // the belt.
  if (conveyor_) {
    conveyor_->StartMoving();
    ReduceConveyorCarCount();
  }
  BoardServices::Neighbours().ExitCarToParking(carId);
  BoardServices::Neighbours().OnCarMoveOut(carSize(), 1);
}

void PlayerControl::ReduceConveyorCarCount() {
  if (conveyor_) conveyor_->ReduceConveyorCarCount();
}

void PlayerControl::OnArrive() {
  if (engine::AIPath* ai = pathFollower_.Get()) {
    // Stopped first and then switched off; the stop is lifted again so that enabling the follower
    // for the exit trip is enough to move the car.
    ai->SetIsStopped(true);
    ai->SetEnabled(false);
    ai->SetIsStopped(false);
  }
  if (gotoParking) {
    // Cleared on the first arrival, so the next one takes the exit branch below.
    gotoParking = false;
    // The spot is marked as arrived before the queue starts checking, because passengers are
    // matched only to cars that have arrived.
    if (parkingMono_) parkingMono_->EnterParking();
    if (IPassengerQueue* q = BoardServices::Queue()) q->StartCheck(true);
    ShowSeats(true);
    settleRoutine_ = StartRoutine(SettleInSpot());
    StopDriveSound();
    arriveOrder_ = BoardServices::Owner().GetArriveParkingOrder();
    return;
  }
  GameFrame::CLog::Log(BoardLine("-----到达目的地，销毁停车位小人,停车位id:", parkingMono_ ? std::to_string(parkingMono_->id) : std::string(),
            ",车辆id:", carId));
  IPassengerQueue* q = BoardServices::Queue();
  for (WaitCarPerson* p : passengers_)
    if (q) q->RecycleLeavePerson(p);
  // The passengers have gone back to the queue, so the car must not keep pointers to them into its
  // next use.
  passengers_.clear();
  StopDriveSound();
  gameObject()->SetActive(false);
  BoardServices::Owner().UnRegisterPlayer(*this);
}

engine::Routine PlayerControl::SettleInSpot() {
  // The parked pose is set at the end of the frame, after that frame's updates have moved and
  // turned the car.
  co_await engine::EndOfFrame{};
  transform()->SetEulerAngles({0, ProcessControl::I().UseNewSkin() ? 25.0f : 0.0f, 0});
  transform()->SetLocalScale({kParkedScale, kParkedScale, kParkedScale});
  GameFrame::CLog::Log(BoardLine("到达车位,车辆id:", carId));
}

void PlayerControl::StartFindRoadToTarget() {
  GameFrame::CLog::Log(BoardLine("StartFindRoad------，carId:", carId, " ", parkingMono_ == nullptr ? "True" : "False"));
  leaveWaitCount_ = 0;
  // The car joins the waiting list before its routine first asks NeedWait.
  BoardServices::Owner().AddWaitPlayers(*this);
  leaveRoutine_ = StartRoutine(LeaveRoutine());
}

void PlayerControl::StartFindRoadToTargetInRunningMode() {
  // In running mode the loop below has no pause of its own, so the count has to end it: 100 must
  // not be lower than kMaxLeaveWaits.
  leaveWaitCount_ = 100;
  leaveRoutine_ = StartRoutine(LeaveRoutine());
}

engine::Routine PlayerControl::LeaveRoutine() {
  IBoardOwner& owner = BoardServices::Owner();
  for (;;) {
    if (!owner.isRunning()) {
      // A car that lost its spot while waiting has nothing to leave, so the routine ends without
      // starting the exit.
      if (!parkingMono_) co_return;
      ++leaveWaitCount_;
      co_await engine::WaitSeconds{leaveWaitInterval};
    }
    // Outside running mode the first test comes after one full interval. The car goes as soon as
    // NeedWait is false, or at the latest after kMaxLeaveWaits rounds, so cars waiting for each
    // other cannot hold up the board for good.
    if (!(BoardServices::Owner().NeedWait(*this) && leaveWaitCount_ < kMaxLeaveWaits)) break;
  }
  GameFrame::CLog::Log(BoardLine("StartFindRoad-------驶出停车位，carId:", carId));
  BoardServices::Neighbours().AddEventCount(kLeaveStatistic, seatCount());
  SetColliderTrigger(true);
  if (Zelk_AIDestinationSetter* d = destinationSetter_.Get()) d->GoToTarget();
  if (engine::AIPath* ai = pathFollower_.Get()) {
    ai->SetEnabled(true);
    ai->SetCanMove(true);
  }
  drivingOut_ = false;
  StartDriveSound();
  // Frees the spot but keeps parkingMono_, whose id OnArrive still logs at the end of the exit.
  LeaveParking();
}

void PlayerControl::LeaveParking() {
  // Running mode does not touch spots, so nothing is released there.
  if (BoardServices::Owner().isRunning() || !parkingMono_) return;
  // Spot id 1 is the VIP spot: besides being freed, it tells the queue through StartCheck(false),
  // hides its marker and announces the departure.
  if (parkingMono_->id == 1) {
    if (IPassengerQueue* q = BoardServices::Queue()) q->StartCheck(false);
    if (engine::Transform* marker = parkingMono_->VIPParkingTrans()) marker->gameObject()->SetActive(false);
    GameFrame::MsgDispatcher::SendMessage("CarLeaveVipParking");
  }
  parkingMono_->LeaveParking();
}

// Puts the car into the spot without a drive, so it sets by hand what the trip and OnArrive would
// have set. With gotoParking false the next arrival counts as the exit.
void PlayerControl::EnterVipParking(ParkingMono& spot) {
  parkingMono_ = &spot;
  if (engine::AIPath* ai = pathFollower_.Get()) ai->SetEnabled(false);
  gotoParking = false;
  movingInConveyor_ = false;
  spot.EnterParking();
  ShowSeats(true);
  StayInParkingArea = false;
}

void PlayerControl::OnUnRegister() {
  driveEffectOn_ = false;
  StopDriveSound();
  // Forces the next FinishCreate to load a body, as the skin may have changed while the car was
  // out of use and no longer listening.
  modelReady_ = false;
  Listen(false);
  KillTweens();
  StopAllRoutines();
}

void PlayerControl::KillTweens() {
  for (auto* tw : {&recoilTween_, &returnTween_, &rockTween_, &scaleTween_}) {
    if (*tw) (*tw)->Kill();
    // The handles are dropped too, so later code does not find a finished tween here.
    tw->reset();
  }
}

// Resets a pooled car for a new place on the board. State is reset at once, but model, colour and
// scale follow in FinishCreate two frames later, or earlier if the car is disabled first.
void PlayerControl::OnCreate(int32_t id, std::shared_ptr<const SceneModelConfig> model, bool show,
                             ConveyorBeltMono* belt) {
  gameObject()->SetName(std::to_string(id));
  passengers_.clear();
  if (engine::AIPath* ai = pathFollower_.Get()) ai->SetEnabled(false);
  SetEnabled(true);
  SetColliderTrigger(false);
  if (model && model->car_size == 2) {
    if (engine::BoxCollider* box = boxCollider()) {
      bool newDefault = ProcessControl::I().UseNewDefaultSkin();
      box->SetSize(newDefault ? engine::Vector3(1.58f, 1.46f, 4.05f) : engine::Vector3(1.58f, 1.46f, 4.62f));
      box->SetCenter(newDefault ? engine::Vector3(0, 0.5f, 0.07f) : engine::Vector3(0, 0.5f, -0.11f));
      // The box has just changed size, so both cached half sizes are marked for measuring again.
      halfLength_ = halfWidth_ = -1;
    }
  }
  StayInParkingArea = true;
  drivingOut_ = false;
  tapStarted_ = false;
  showColor = show;
  movingInConveyor_ = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
  }
  carId = id;
  // A null model keeps the one from the previous use, and with it the seat count and size.
  if (model) modelConfig = std::move(model);
  parkingMono_ = nullptr;
  // A fresh car's first trip leads to a parking spot.
  gotoParking = true;
  seatedCount_ = 0;
  if (auto* smoke = GetComponentInChildren<SceneEffLoader>(true)) smoke->HideEff();
  conveyor_ = belt;
  createRoutine_ = StartRoutine(CreateRoutine());
}

engine::Routine PlayerControl::CreateRoutine() {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  FinishCreate();
}

void PlayerControl::FinishCreate() {
  // Undoes the parked scale left over from an earlier use.
  transform()->SetLocalScale({1, 1, 1});
  Listen(true);
  // A body that is already loaded is only recoloured and set up again; otherwise the skin in use
  // is loaded.
  if (modelReady_) {
    SetCarMaterial();
    SetCarModel(carModel_.Get());
    ShowSeats(false);
    SetArrow();
  } else if (ICarSkins* skins = BoardServices::Skins()) {
    LoadBodyModel(skins->GetUsingCarSkinId());
  }
  modelReady_ = true;
}

void PlayerControl::Listen(bool on) {
  // Repeated calls with the same value do nothing, so FinishCreate, OnUnRegister and OnDestroy can
  // call this in whatever order they run.
  if (on == listeningSkin_) return;
  if (on)
    GameFrame::MsgDispatcher::AddEventListener("OnChangeCarSkin", this, &PlayerControl::OnChangeCarSkin);
  else
    GameFrame::MsgDispatcher::RemoveEventListener("OnChangeCarSkin", this, &PlayerControl::OnChangeCarSkin);
  listeningSkin_ = on;
}

void PlayerControl::OnDestroy() { Listen(false); }

void PlayerControl::OnChangeCarSkin(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return;
  // Only a payload stored exactly as int32_t is accepted; another type gives null and the car
  // keeps its body.
  if (const int32_t* skin = std::any_cast<int32_t>(&args->front())) LoadBodyModel(*skin);
}
