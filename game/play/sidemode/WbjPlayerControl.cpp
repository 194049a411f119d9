/*
 * Drives one car: a swipe picks forward or backward along the car's own axis, OnUpdate moves it
 * straight until a ray finds something, and StartFindRoad hands it to the path follower. The steps
 * share moving_ and moveDirection_; the straight drive runs only while the component is enabled,
 * and the handover disables it. Bumps, waits and hitting a pedestrian all clear moving_, but after
 * a wait the timer can set it again without a new swipe. Awake finds the model's renderer, which
 * must be known before a loaded material can be applied.
 */
#include "game/play/sidemode/WbjPlayerControl.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/TimeModule.h"
#include "game/play/board/BoardServices.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/Obstacle.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/Wbj_AIDestinationSetter.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/skins/SkinLoadHelper.h"

using engine::Vector3;

namespace {

// With no scene control the level counts as running.
bool LevelPaused() {
  WbjSceneControl* scene = WbjSceneControl::Instance();
  return scene && scene->IsPause();
}

IBoardFeedback& Feedback() { return BoardServices::Feedback(); }

}  // namespace

// ---- creation ----

void WbjPlayerControl::Awake() {
  if (auto row = ConfigMgr::Instance().settingConfig) {
    moveSpeed = float(row->WbjCarSpeed);
    // The setting is in tenths: 5 gives a swipe threshold of 0.5. Without a settings row the
    // fields keep their defaults.
    sensitive = float(row->WbjCarSensitive) * 0.1f;
  }
  // An unnamed layer is -1, and then the object keeps the layer it has.
  if (WbjLayConst::playerLay() >= 0) gameObject()->SetLayer(WbjLayConst::playerLay());
  // The road edge and gate triggers recognise cars by this tag.
  gameObject()->SetTag("Player");
  pathFollower_ = GetComponent<engine::AIPath>();
  if (engine::AIPath* ai = pathFollower_.Get()) {
    ai->SetMaxSpeed(moveSpeed);
    ai->SetRepathRate(10);
    if (auto row = ConfigMgr::Instance().settingConfig) ai->SetRotationSpeed(float(row->WbjRotationSpeed));
    // The callback holds a Ref, not a raw pointer, so it does nothing once the car is gone.
    engine::Ref<WbjPlayerControl> self(this);
    targetReachedToken_ = ai->OnTargetReached.Add([self] {
      if (WbjPlayerControl* car = self.Get()) car->OnTargetReached();
    });
    // Off until StartFindRoad, so that the follower does not steer while the straight drive moves
    // the car.
    ai->SetEnabled(false);
  }
  moveDirection_ = 0;
  rigidBody_ = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* body = rigidBody_.Get()) body->SetIsKinematic(true);
  if (!carModel) carModel = carModelPath.Resolve<engine::Transform>(this);
  if (engine::Transform* model = carModel.Get()) bodyRenderer_ = model->GetComponent<engine::MeshRenderer>();
}

// Each enable starts the car at rest and square to its axis, with no swipe pending.
void WbjPlayerControl::OnEnable() {
  ResetRotation();
  moving_ = swipeArmed_ = false;
  if (auto* setter = GetComponent<Wbj_AIDestinationSetter>()) {
    setter->SetMaxHitDistance(CarHalfLenth());
    setter->SetCheckIsInnerRoadCenter(false);
  }
}

void WbjPlayerControl::OnDisable() { moving_ = false; }

void WbjPlayerControl::OnDestroy() {
  OnUnRegister();
  if (engine::AIPath* ai = pathFollower_.Get()) ai->OnTargetReached.Remove(targetReachedToken_);
}

engine::BoxCollider* WbjPlayerControl::boxCollider() {
  if (!boxCollider_) boxCollider_ = GetComponent<engine::BoxCollider>();
  return boxCollider_.Get();
}

// A negative value means not measured yet. The result is kept from the first call, at the scale
// the car has then: a box of size 2 at scale 1.5 gives 1.5. Without a collider it returns 0 and
// stores nothing, so a later call tries again.
float WbjPlayerControl::CarHalfLenth() {
  if (halfLength_ < 0) {
    engine::BoxCollider* box = boxCollider();
    if (!box) return 0;
    halfLength_ = box->Size().z * transform()->LocalScale().z * 0.5f;
  }
  return halfLength_;
}

float WbjPlayerControl::CarHalfWidth() {
  if (halfWidth_ < 0) {
    engine::BoxCollider* box = boxCollider();
    if (!box) return 0;
    halfWidth_ = box->Size().x * transform()->LocalScale().x * 0.5f;
  }
  return halfWidth_;
}

int32_t WbjPlayerControl::ColorOfModel(int32_t modelId) {
  // The base is chosen so that the remainder is the colour: 1003 gives 3, 1104 gives 4, and 1207
  // gives 7. Ids outside the first two ranges use 1200, so id 0 gives 0.
  const int32_t m = modelId >= 1001 && modelId <= 1010 ? 1000 : modelId >= 1101 && modelId <= 1110 ? 1100 : 1200;
  return modelId % m;
}

// Prepares the car for a new run by undoing what the last one may have left: a running follower, a
// disabled component, a trigger collider, or a collider switched off by the fail flight.
void WbjPlayerControl::OnCreate(std::shared_ptr<const WbjSceneModelConfig> row) {
  modelConfig = std::move(row);
  pathFollower_ = GetComponent<engine::AIPath>();
  if (engine::AIPath* ai = pathFollower_.Get()) ai->SetEnabled(false);
  SetEnabled(true);
  SetTrigger(false);
  ResetRotation();
  moving_ = swipeArmed_ = false;
  if (engine::BoxCollider* box = boxCollider()) box->SetEnabled(true);
  // Looks the body up itself when none is cached yet.
  if (engine::Rigidbody* body = rigidBody_ ? rigidBody_.Get() : GetComponent<engine::Rigidbody>()) {
    rigidBody_ = body;
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(kConstraints);
  }
  // Lets the car show its anger at the road once more in the new run.
  roadWarned_ = false;
  carColor = ColorOfModel(modelConfig ? modelConfig->model_id : 0);
  if (!Enabled()) return;
  // The car may be destroyed before the material arrives, so the callback checks the Ref first.
  engine::Ref<WbjPlayerControl> self(this);
  SkinLoadHelper::I()->LoadMaterial("Materials/WBJ/Wbj_Car" + std::to_string(carColor) + ".mat",
                                    [self](std::shared_ptr<engine::Material> m) {
                                      if (WbjPlayerControl* car = self.Get()) car->ApplyMaterial(m);
                                    });
}

void WbjPlayerControl::ApplyMaterial(const std::shared_ptr<engine::Material>& m) {
  if (engine::MeshRenderer* r = bodyRenderer_.Get()) r->SetMaterial(m);
}

void WbjPlayerControl::ResetRotation() {
  // Clears any tilt that a shake or the fail spin left on the model.
  if (engine::Transform* model = carModel.Get()) model->SetLocalRotation(engine::Quaternion::identity());
  // Turns the car's forward onto the world axis it drives along: x when Horizontal, z otherwise. A
  // reversed horizontal car gets -90, a reversed upright one 180.
  const float yaw = Horizontal ? (MoveReverse ? -90.0f : 90.0f) : (MoveReverse ? 180.0f : 0.0f);
  transform()->SetRotation(engine::Quaternion::Euler({0, yaw, 0}));
}

void WbjPlayerControl::SetTrigger(bool on) {
  if (engine::BoxCollider* box = boxCollider()) box->SetIsTrigger(on);
}

// ---- geometry ----

Vector3 WbjPlayerControl::TravelDirection() const {
  const Vector3 f = transform()->Forward();
  // Only 1 means forward; 0 is treated like -1, so a direction should be chosen before this is
  // asked.
  return moveDirection_ == 1 ? f : -f;
}

// Two ray origins, one on each side of the centre, so that an object overlapping only one flank is
// still found.
WbjPlayerControl::Ray2 WbjPlayerControl::SidePoints() const {
  const engine::Transform* t = transform();
  const Vector3 left = -t->Right() * kSideOffset;
  return {t->Position() + left, t->Position() - left};
}

int32_t WbjPlayerControl::Mask(bool cars, bool walls, bool npcs) const {
  int32_t m = 0;
  if (cars) m |= engine::LayerMask::Bit(WbjLayConst::playerLay());
  if (walls) m |= engine::LayerMask::Bit(WbjLayConst::wallLay());
  if (npcs) m |= engine::LayerMask::Bit(WbjLayConst::npcLay());
  return m;
}

// ---- the swipe ----

void WbjPlayerControl::On_Swipe(float dx, float dy) {
  if (LevelPaused() || !swipeArmed_) return;
  moveDirection_ = 0;
  engine::Vector2 screenDir;
  WbjSceneControl* scene = WbjSceneControl::Instance();
  if (engine::Camera* cam = scene ? scene->mainCamera() : nullptr) {
    // Projects the car's position and a point one unit ahead onto the screen, which gives the way
    // the car points as the player sees it.
    const Vector3 pos = transform()->Position();
    const Vector3 a = cam->WorldToScreenPoint(pos);
    const Vector3 b = cam->WorldToScreenPoint(pos + transform()->Forward().Normalized());
    screenDir = engine::Vector2(b.x - a.x, b.y - a.y).Normalized();
  }
  // The part of the swipe that runs along the car. For a car pointing right on screen, a swipe of
  // (30, 5) gives 30 and drives forward, while (-30, 5) gives -30 and drives backward.
  const float d = dx * screenDir.x + dy * screenDir.y;
  if (d > sensitive) {
    moveDirection_ = 1;
  } else if (d < -sensitive) {
    moveDirection_ = -1;
  } else {
    swipeArmed_ = false;  // the touch is spent
    return;
  }
  // The movement itself starts with the next OnUpdate.
  moving_ = true;
  Feedback().Vibrate(kHaptic);
  swipeArmed_ = false;
}

// ---- the straight drive ----

HitResult WbjPlayerControl::HitCheck() {
  HitResult result;
  const Ray2 sides = SidePoints();
  const Vector3 dir = TravelDirection();
  // Measured from the car's middle, so the rays end level with its front.
  const float reach = CarHalfLenth();
  const int32_t mask = Mask(true, true, true);
  int n = engine::Physics::RaycastNonAlloc(engine::Ray(sides.a, dir), hitHits_, reach, mask);
  // The second flank is tried only when the first finds nothing, so one target is reported per
  // check.
  if (n == 0) n = engine::Physics::RaycastNonAlloc(engine::Ray(sides.b, dir), hitHits_, reach, mask);
  engine::Transform* hit = n > 0 ? hitHits_[0].transform() : nullptr;
  if (!hit) return result;
  result.hitTarget = hit;
  const int layer = hit->gameObject()->Layer();
  if (layer == WbjLayConst::playerLay()) {
    WbjPlayerControl* other = hit->GetComponent<WbjPlayerControl>();
    engine::AIPath* follower = other ? other->AIMove() : nullptr;
    // An enabled follower is tested first, so a car already on the road is told apart from one
    // driving straight; any other car counts as standing.
    if (follower && follower->Enabled())
      result.hitCondition = HitCondition::MovePlayer_Atar;
    else if (other && other->IsSwipe())
      result.hitCondition = HitCondition::MovePlayer;
    else
      result.hitCondition = HitCondition::StopPlayer;
  } else if (layer == WbjLayConst::wallLay()) {
    result.hitCondition = HitCondition::Wall;
  } else if (layer == WbjLayConst::npcLay()) {
    engine::AIPath* own = AIMove();
    // A pedestrian counts only while this car is under way; otherwise the result keeps its default
    // condition.
    if ((own && own->Enabled()) || moving_) {
      result.hitCondition = HitCondition::NPC;
      // FlyAwayFrom later throws the car away from this spot.
      result.hitGOPos = hit->Position();
    }
  }
  return result;
}

void WbjPlayerControl::OnUpdate() {
  if (!Enabled() || !moving_) return;
  const HitResult hit = HitCheck();
  switch (hit.hitCondition) {
    case HitCondition::None: {
      engine::Transform* t = transform();
      // The move is along the car's own z axis. At speed 10 and a frame of 0.02 s, direction -1
      // moves it 0.2 units backward.
      t->Translate({0, 0, float(moveDirection_) * moveSpeed * engine::Time::DeltaTime()});
      // Flush against whatever the move ran into.
      const float h = CarHalfLenth();
      // Cast again from the new position, because one frame's step can carry the front into an
      // object. Pedestrians are left out, so the car is never aligned to one.
      if (engine::Physics::RaycastNonAlloc(engine::Ray(t->Position(), TravelDirection()), snapHits_, h,
                                           Mask(true, true, false)) > 0) {
        const Vector3 p = snapHits_[0].point;
        Vector3 pos = t->Position();
        float& mine = Horizontal ? pos.x : pos.z;
        const float theirs = Horizontal ? p.x : p.z;
        // Leaves the front 0.01 inside the surface so that the next HitCheck still reaches it.
        // With h = 1, a surface at x = 5 and the car at 4.3, the car is set to 4.01 and its front
        // to 5.01.
        mine = theirs + (h - 0.01f) * (mine > theirs ? 1.0f : -1.0f);
        t->SetPosition(pos);
      }
      // Once it has moved, the collider is a trigger; a bump makes it solid again.
      SetTrigger(true);
      break;
    }
    case HitCondition::MovePlayer:
    case HitCondition::MovePlayer_Atar:
      // Another moving car may clear the way, so this one waits and then drives on in the same
      // direction, which PauseMove leaves alone.
      ShowAnger();
      Feedback().Vibrate(kHaptic);
      PauseMove(kWaitSeconds, true, 0);
      break;
    case HitCondition::StopPlayer:
    case HitCondition::Wall:
      // The bump and the recoil both read moveDirection_, so they must come before it is cleared
      // below.
      BumpTargets();
      Feedback().PlaySound(kBumpSound);
      Feedback().Vibrate(kHaptic);
      PlayRecoil();
      moving_ = false;
      moveDirection_ = 0;
      SetTrigger(false);
      break;
    case HitCondition::NPC: {
      NPCControl* npc = hit.hitTarget ? hit.hitTarget->GetComponent<NPCControl>() : nullptr;
      // The pedestrian is stopped before the flight begins; npc may be null, and the car flies off
      // all the same.
      if (npc) npc->AngerAndStop(transform());
      moving_ = false;
      moveDirection_ = 0;
      FlyAwayFrom(npc, hit.hitGOPos);
      break;
    }
  }
}

void WbjPlayerControl::ShowAnger() {
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", this);
  Feedback().PlaySound(kAngrySound);
}

// `callbackAttempt` > 0: the road-merge check runs again with it when the wait ends.
void WbjPlayerControl::PauseMove(float seconds, bool resume, int callbackAttempt) {
  moving_ = false;
  auto* time = GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
  if (!time) return;
  // A car has at most one wait: a new one replaces the old, whose callback must not resume the car
  // early.
  if (pauseTimerId_ > 0) time->RemoveEngineTimer(pauseTimerId_);
  engine::Ref<WbjPlayerControl> self(this);
  pauseTimerId_ = time->AddEngineTimer(seconds, true, [self, resume, callbackAttempt] {
    WbjPlayerControl* car = self.Get();
    if (!car) return;
    // Cleared first, because the merge check below may start another wait and store a new id.
    car->pauseTimerId_ = 0;
    // Set before the merge check, which has the last word on whether the car moves.
    car->moving_ = resume;
    if (callbackAttempt > 0) car->OnLeftCenterArea(callbackAttempt);
  });
}

// Cancels a pending wait so that its timer cannot set the car moving later. The id is zeroed, so a
// second call does nothing.
void WbjPlayerControl::OnUnRegister() {
  if (pauseTimerId_ > 0)
    if (auto* time = GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>()) time->RemoveEngineTimer(pauseTimerId_);
  pauseTimerId_ = 0;
}

// ---- bumps ----

void WbjPlayerControl::BumpTargets() {
  const Ray2 sides = SidePoints();
  const Vector3 dir = TravelDirection();
  const float reach = CarHalfLenth();
  const int32_t mask = Mask(true, true, false);
  std::array<engine::Transform*, 2> targets{};
  size_t count = 0;
  for (const Vector3& origin : {sides.a, sides.b}) {
    if (engine::Physics::RaycastNonAlloc(engine::Ray(origin, dir), bumpHits_, reach, mask) == 0) continue;
    engine::Transform* t = bumpHits_[0].transform();
    // One object struck by both flanks is bumped once, while two different objects are each
    // bumped.
    if (t && (count == 0 || targets[0] != t)) targets[count++] = t;
  }
  const Vector3 me = transform()->Position();
  for (size_t i = 0; i < count; ++i) {
    engine::Transform* t = targets[i];
    const Vector3 at = t->Position();
    if (Obstacle* obstacle = t->GetComponent<Obstacle>()) {
      // The flag tells whether the obstacle lies on the positive side of this car along its
      // driving axis.
      obstacle->BeHitTween(Horizontal, Horizontal ? at.x > me.x : at.z > me.z);
    } else if (WbjPlayerControl* car = t->GetComponent<WbjPlayerControl>()) {
      // The axis is that of the striking car; the struck car works out from its own heading
      // whether that means pitch or roll.
      if (Horizontal)
        car->PlayBeHitTweenWorldHorizontal_new(at.x - me.x > 0);
      else
        car->PlayBeHitTweenWorldVertical_new(at.z - me.z > 0);
      GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", car);
    }
  }
}

void WbjPlayerControl::PlayRecoil() {
  engine::Transform* model = carModel.Get();
  if (!model) return;
  // A recoil still running ends first, so quick bumps never leave the body off its place.
  if (recoil_) recoil_->Kill(true);
  // Read after the kill has put the body back in place; read earlier, a half-finished recoil would
  // become the new rest position.
  const float z = model->LocalPosition().z;
  recoil_ = engine::Tweens::NewSequence();
  recoil_->Append(engine::Tweens::LocalMoveZ(model, z + float(moveDirection_) * kRecoil, 0.1f));
  recoil_->Append(engine::Tweens::LocalMoveZ(model, z, 0.1f));
}

void WbjPlayerControl::PlayBeHitTweenWorldHorizontal_new(bool positive) {
  const float b = positive ? 1.0f : -1.0f;
  // A reversed car is turned half round, so the same push needs the opposite angle. A push to
  // positive x pitches a horizontal car by +10 degrees first, or by -10 if it is reversed.
  const float s = MoveReverse ? -b : b;
  // A push along x meets a horizontal car lengthwise, so it pitches; an upright car is struck from
  // the side and rolls.
  Shake(Horizontal, s);
  GameFrame::CLog::Log(std::string(Horizontal ? "撞车运动PlayBeHitTweenWorldHorizontal_new水平："
                                              : "撞车运动PlayBeHitTweenWorldHorizontal_new非水平：") +
                       std::to_string(int(s)));
}

void WbjPlayerControl::PlayBeHitTweenWorldVertical_new(bool positive) {
  const float b = positive ? 1.0f : -1.0f;
  // The roll of a horizontal car has the opposite sign to the pitch of an upright one. A push to
  // positive z gives a horizontal car that is not reversed s = -1, so it rolls to -25 degrees
  // first.
  const float s = Horizontal ? (MoveReverse ? b : -b) : (MoveReverse ? -b : b);
  Shake(!Horizontal, s);
  GameFrame::CLog::Log(std::string(Horizontal ? "撞车运动PlayBeHitTweenWorldVertical_new水平："
                                              : "撞车运动PlayBeHitTweenWorldVertical_new非水平：") +
                       std::to_string(int(s)));
}

// The pitch shake rocks about the model's x axis, the roll about z; the roll ends at 1°.
void WbjPlayerControl::Shake(bool pitch, float s) {
  engine::Transform* model = carModel.Get();
  if (shakeSequence_) {
    // Jumps the earlier shake to its end pose before dropping it, so two shakes never turn the
    // model at once.
    shakeSequence_->Complete();
    shakeSequence_->Kill();
  }
  if (!model) return;
  auto step = [&](float deg) { return pitch ? Vector3(deg * s, 0, 0) : Vector3(0, 0, deg * s); };
  shakeSequence_ = engine::Tweens::NewSequence();
  // Held while the steps are added, then started at the end.
  shakeSequence_->Pause();
  shakeSequence_->SetAutoKill(true);
  // The angles shrink on one side, without swinging past the middle: 10, 6, 3, 0 for pitch, over
  // 0.48 s in all.
  shakeSequence_->Append(engine::Tweens::LocalRotate(model, step(pitch ? 10 : 25), 0.08f));
  shakeSequence_->Append(engine::Tweens::LocalRotate(model, step(pitch ? 6 : 15), 0.08f));
  shakeSequence_->Append(engine::Tweens::LocalRotate(model, step(pitch ? 3 : 8), 0.16f));
  shakeSequence_->Append(engine::Tweens::LocalRotate(model, pitch ? Vector3(0, 0, 0) : Vector3(0, 0, 1), 0.16f));
  GameFrame::CLog::Log(pitch ? "前后" : "左右");
  shakeSequence_->Play();
}

// ---- the road ----

void WbjPlayerControl::OnLeftCenterArea(int attempt) {
  // PlayerEnterRoad calls this with attempt 1, and later calls come from the wait timer with a
  // higher count.
  if (LevelPaused()) return;
  engine::Transform* t = transform();
  const float h = CarHalfLenth();
  const Vector3 local = t->LocalPosition();
  // The corner where the board meets the road needs no check.
  if (!Horizontal && std::fabs(local.z + h) < 1 && local.x <= 2.5f) return;
  const Vector3 dir = TravelDirection();
  Vector3 left = -t->Right();
  // Keeps left on the left of the travel direction when the car drives backward.
  if (moveDirection_ == -1) left = -left;
  const Vector3 pos = t->Position();
  const int32_t mask = Mask(true, false, false);
  auto cast = [&](Vector3 origin, Vector3 along, float length) {
    return engine::Physics::RaycastNonAlloc(engine::Ray(origin, along), snapHits_, length, mask) > 0;
  };
  // Three rays look for cars only. With h = 1, the first runs 2 units ahead of the middle, from 1
  // to the right across to 2 to the left; the second covers 0.9 to 1.9 on the left, just past the
  // front; the third looks 2 straight ahead.
  const bool blocked = cast(pos - left + dir * (h + 1), left, 2 * h + 1) ||
                       cast(pos + left * 0.9f + dir * (h + 0.1f), left, 1) || cast(pos + dir * h, dir, 2);
  // The attempt limit keeps a car from waiting forever in dense traffic: beyond it, the car drives
  // on even when a ray still hits.
  if (!blocked || attempt > kMergeAttempts) {
    moving_ = true;
    return;
  }
  GameFrame::CLog::Log("OnLeftCenterArea:" + std::to_string(attempt + 1), gameObject()->Name());
  // The car stands through the wait, since resume is false, and only the repeated check can start
  // it again.
  PauseMove(kMergeStep, false, attempt + 1);
  // The anger is shown at the first blocked check, not at each retry.
  if (!roadWarned_) {
    ShowAnger();
    Feedback().Vibrate(kMergeHaptic);
    roadWarned_ = true;
  }
}

// Hands the car from the straight drive to the path follower. With the component disabled,
// OnUpdate and PlayerEnterRoad skip it, and the enabled follower makes other cars' HitCheck see it
// as road traffic.
void WbjPlayerControl::StartFindRoad() {
  if (engine::AIPath* ai = pathFollower_.Get()) {
    ai->SetEnabled(true);
    ai->SetCanMove(true);
  }
  SetEnabled(false);
  SetTrigger(true);
  OnEnterRoadWithAstar();
}

void WbjPlayerControl::OnEnterRoadWithAstar() { Feedback().PlaySound(kRoadSound); }

// The end of the path removes the car with the same call that GateEndPoint makes; the follower is
// stopped first.
void WbjPlayerControl::OnTargetReached() {
  if (engine::AIPath* ai = pathFollower_.Get()) {
    ai->SetCanMove(false);
    ai->SetEnabled(false);
  }
  if (WbjSceneControl* scene = WbjSceneControl::Instance()) scene->UnRegisterPlayer(this, false, nullptr);
}

// ---- the fail flight ----

void WbjPlayerControl::FlyAwayFrom(NPCControl* npc, Vector3 npcPos) {
  WbjSceneControl* scene = WbjSceneControl::Instance();
  if (scene) scene->BeginHitFlight(this, npc);
  SetEnabled(false);
  // The flying car should touch nothing more; OnCreate switches the collider on again.
  if (engine::BoxCollider* box = boxCollider()) box->SetEnabled(false);
  if (engine::AIPath* ai = pathFollower_.Get()) ai->SetCanMove(false);
  engine::Transform* t = transform();
  const Vector3 c = t->Position();
  if (scene) scene->OnHitNPC(c);
  const int k = GameFrame::RandomHelper::Random(6, 10);
  // Height is dropped so that the push stays level. With the car at (2, 0, 0), the pedestrian at
  // the origin and k = 6, the flight ends at (8, 0, 0) and peaks at (5, 5, 0).
  const Vector3 away = Vector3(c.x - npcPos.x, 0, c.z - npcPos.z).Normalized();
  const Vector3 end = c + away * float(k);
  Vector3 top = (c + end) * 0.5f;
  top.y = 5;
  flight_ = engine::Tweens::Path(t, {top, end}, 1, engine::PathType::CatmullRom, engine::PathMode::Full3D, 10);
  flight_->SetEase(engine::Ease::Linear);
  // The fail is reported when the flight ends, and the scene is looked up again because it may be
  // gone by then.
  flight_->OnComplete([] {
    if (WbjSceneControl* s = WbjSceneControl::Instance()) s->HitNPCFail();
  });
  if (engine::Transform* model = carModel.Get()) {
    // FastBeyond360 is needed for a full turn; the default mode takes the shortest way, and 360
    // degrees would be no turn at all.
    spin_ = engine::Tweens::LocalRotate(model, {360, 0, 0}, 1, engine::RotateMode::FastBeyond360);
    spin_->SetEase(engine::Ease::OutQuad);
  }
}

void RegisterSideModeCarTypes() {
  engine::ComponentFactory::Register<WbjPlayerControl>(
      "WbjPlayerControl", [](WbjPlayerControl& c, const engine::TemplateFields& f) { f.Read("carModel", c.carModelPath.path); });
  engine::ComponentFactory::Register<Wbj_AIDestinationSetter>("Wbj_AIDestinationSetter", nullptr);
}
