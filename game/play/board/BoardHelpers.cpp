/*
 * Holds the small behaviours between a driving car and the board: they resolve layers, count the
 * cars ahead, steer a car's path follower and react to triggers. The road trigger tells a car to
 * start path finding, the destination setter keeps feeding the follower one aimed transform, and
 * the exit gate takes a leaving car off the owner's waiting list. Level state is read through
 * BoardServices and LevelControl at the moment of use. The looked-up layer numbers are shared by
 * all callers and must be reset whenever the engine's layer names change.
 */
#include "game/play/board/BoardHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "framework/boot/CLog.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/shell/config/ConfigMgr.h"

namespace {

struct LayerName {
  int layer;
  const char* name;
};
// The project's layer table (the engine's built-in names stay below 8).
constexpr LayerName kProjectLayers[] = {
    {8, "GamePlayer1"}, {9, "GameNPC1"}, {10, "GameNPC3"}, {11, "GameNPC4"}, {12, "GameNPC5"},
    {13, "GamePlayer2"}, {14, "Scenes1"}, {15, "Scenes2"}, {16, "Scenes3"}, {17, "Scenes4"},
};

// Built on first use. The accessors below address these names by position, so the order here and
// their indices must change together.
NamedLayers<5>& Layers() {
  static NamedLayers<5> layers({"GamePlayer1", "GameNPC1", "GameNPC4", "GameNPC3", "GameNPC5"});
  return layers;
}

}  // namespace

int LayConst::playerLay() { return Layers().Get(0); }
int LayConst::npcLay() { return Layers().Get(1); }
// Index 2 is GameNPC4 and index 3 is GameNPC3, so with the project table wallLay gives 11 and
// RoadCenterLay gives 10, not the other way round.
int LayConst::wallLay() { return Layers().Get(2); }
int LayConst::RoadCenterLay() { return Layers().Get(3); }
int LayConst::OtherLay() { return Layers().Get(4); }

void LayConst::SetProjectLayerNames() {
  for (const LayerName& l : kProjectLayers) engine::LayerMask::SetLayerName(l.layer, l.name);
  // A layer asked for before its name was set is cached as -1 and would stay so; clearing the
  // cache makes the next call look it up again.
  Reset();
}

void LayConst::Reset() {
  Layers().Reset();
  WbjLayConst::Reset();
}

// Casts two parallel rays and counts each car once, even if both rays or several of its colliders
// report it. If the first ray meets cars X and Y and the second Y and Z, the result is 3. kMask is
// 256, which is bit 8 alone, so only objects on layer 8 (GamePlayer1) can be hit.
int CarLayerRaycast::RaycastCheckLayer(engine::Vector3 originA, engine::Vector3 originB, engine::Vector3 direction,
                                       const PlayerControl* self) {
  size_t distinct = 0;
  auto collect = [&](std::array<engine::RaycastHit, 20>& buffer, engine::Vector3 origin) {
    buffer.fill({});
    int n = engine::Physics::RaycastNonAlloc(engine::Ray(origin, direction), buffer, kLength, kMask);
    for (int i = 0; i < n; ++i) {
      engine::Transform* t = buffer[size_t(i)].transform();
      PlayerControl* car = t ? t->GetComponent<PlayerControl>() : nullptr;
      if (!car || car == self || !car->StayInParkingArea) continue;
      const void* key = car;
      // Only the first `distinct` entries belong to this call; later ones may be left from an
      // earlier count, so the search must stop there. The 40 slots match two buffers of 20 hits,
      // so the list cannot run out.
      if (std::find(seen_.begin(), seen_.begin() + long(distinct), key) != seen_.begin() + long(distinct)) continue;
      if (distinct < seen_.size()) seen_[distinct++] = key;
    }
  };
  collect(hitsA_, originA);
  collect(hitsB_, originB);
  return int(distinct);
}

void Zelk_AIDestinationSetter::OnEnable() {
  // Without an exit from the owner, a target that was already set stays in place.
  if (engine::Transform* exit = BoardServices::Owner().TargetGo()) target_ = exit;
  engine::AIDestinationSetter::OnEnable();
}

// Only the destinations given below; the package's per-frame aim at `target`
// would pull a car heading for its spot towards the exit.
void Zelk_AIDestinationSetter::Update() {
  engine::AIPath* ai = ai_.Get();
  engine::Transform* aimed = aimed_.Get();
  // Sent every frame, so the follower keeps up with an aimed object that moves. Until one of the
  // GoTo calls has set aimed_, nothing is sent.
  if (ai && aimed) ai->SetDestination(aimed->Position());
}

void Zelk_AIDestinationSetter::GoToParking(engine::Transform* spot) {
  // Looked up here as well, so the call does not depend on the follower having been found earlier.
  // A null spot or a missing follower leaves the previous aim untouched.
  if (!ai_) ai_ = GetComponent<engine::AIPath>();
  engine::AIPath* ai = ai_.Get();
  if (!spot || !ai) return;
  aimed_ = spot;
  ai->SetDestination(spot->Position());
}

void Zelk_AIDestinationSetter::GoToTarget() {
  if (!ai_) ai_ = GetComponent<engine::AIPath>();
  engine::AIPath* ai = ai_.Get();
  engine::Transform* t = target_.Get();
  if (!t || !ai) return;
  aimed_ = t;
  ai->SetDestination(t->Position());
}

void PlayerSwitchAStarCollider::OnTriggerEnter(engine::Collider* other) {
  if (other) Handle(other->gameObject());
}

void PlayerSwitchAStarCollider::OnCollisionEnter(const engine::Collision& collision) {
  Handle(collision.gameObject());
}

// Triggers and solid collisions both end here, so either kind of collider on the road works.
void PlayerSwitchAStarCollider::Handle(engine::GameObject* go) {
  if (!go || go->Tag() != "Player") return;
  if (LevelControl* lc = LevelControl::I(); lc && lc->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel) {
    WbjPlayerControl* car = go->GetComponent<WbjPlayerControl>();
    if (car && car->Enabled()) car->StartFindRoad();
    // In challenge mode the regular control must not be tried as well, even when the side mode's
    // car is absent or disabled.
    return;
  }
  PlayerControl* car = go->GetComponent<PlayerControl>();
  // A car still carried by a conveyor is left alone.
  if (!car || !car->Enabled() || car->IsMovingInConveyor()) return;
  // The owner's running state picks the route: towards the target while running, otherwise towards
  // a parking spot.
  if (BoardServices::Owner().isRunning())
    car->StartFindRoadToTargetInRunningMode();
  else
    car->StartFindRoadToParking();
}

void GateControl::OnTriggerEnter(engine::Collider* other) {
  IBoardOwner& owner = BoardServices::Owner();
  // While input is closed or the game is paused, a car passing the gate stays on the waiting list.
  if (!other || !owner.CanInput() || owner.IsPause()) return;
  engine::GameObject* go = other->gameObject();
  if (!go || go->Tag() != "Player") return;
  PlayerControl* car = go->GetComponent<PlayerControl>();
  // A car with gotoParking set is not leaving the level, so it is still waited for.
  if (car && !car->gotoParking) owner.RemoveWaitPlayers(*car);
}

void GateControl::OnApplicationQuit() { GameFrame::CLog::Log(BoardLine("富文本子网格数量:", 0)); }

// The end points are read once as local positions, so the barrier shuttles in this object's own
// space and later moves of the point nodes have no effect. A configured speed replaces the field's
// default of 10.
void RailBarrierMono::Start() {
  if (engine::Transform* b = transform()->Find("barrier")) barrier_ = b;
  if (engine::Transform* s = transform()->Find("startPoint")) points_[0] = s->LocalPosition();
  if (engine::Transform* e = transform()->Find("endPoint")) points_[1] = e->LocalPosition();
  if (auto row = ConfigMgr::Instance().settingConfig) speed = float(row->BarrierMoveSpeed);
}

void RailBarrierMono::Update() {
  engine::Transform* b = barrier_.Get();
  if (!b) return;
  // Within half a unit counts as arrived, and the other point becomes the goal in the same frame.
  // With two points the index runs 0, 1, 0.
  if (engine::Vector3::Distance(b->LocalPosition(), points_[size_t(index_)]) < 0.5f)
    index_ = (index_ + 1) % int(points_.size());
  engine::Vector3 goal = points_[size_t(index_)];
  float len = goal.Magnitude();
  if (len < 0.00001f) return;
  // A long frame would step past the point and off the rail: never move
  // further than the point is.
  float step = std::min(speed * engine::Time::DeltaTime(), engine::Vector3::Distance(b->LocalPosition(), goal));
  b->Translate(goal / len * step, false);
}

void SceneEffLoader::Start() {
  engine::Transform* parent = transform()->Parent();
  if (!parent) return;
  engine::Vector3 s = parent->LocalScale();
  // Each axis gets the reciprocal of the parent's scale, so the product is 1: a parent of (2, 2,
  // 4) gives (0.5, 0.5, 0.25). A zero axis has no reciprocal and uses 1.
  auto inv = [](float v) { return v != 0 ? 1.0f / v : 1.0f; };
  transform()->SetLocalScale({inv(s.x), inv(s.y), inv(s.z)});
}

void SceneEffLoader::ShowEff(engine::Vector3, bool) { gameObject()->SetActive(true); }
void SceneEffLoader::HideEff() { gameObject()->SetActive(false); }

void AnimatorWalk::OnEnable() {
  // Set at each enable, so an object switched off and on again gets the flag anew.
  if (auto* a = GetComponent<engine::Animator>()) a->SetBool("walk", true);
}

// Keeps the object alive across scene loads.
void AStarMono::Start() { engine::Object::DontDestroyOnLoad(gameObject()); }

void RegisterBoardHelperTypes() {
  using engine::ComponentFactory;
  ComponentFactory::Register<Zelk_AIDestinationSetter>("Zelk_AIDestinationSetter", nullptr);
  ComponentFactory::Register<PlayerSwitchAStarCollider>("PlayerSwitchAStarCollider", nullptr);
  ComponentFactory::Register<GateControl>("GateControl", nullptr);
  ComponentFactory::Register<RailBarrierMono>("RailBarrierMono", nullptr);
  ComponentFactory::Register<SceneEffLoader>("SceneEffLoader", nullptr);
  ComponentFactory::Register<AnimatorWalk>("AnimatorWalk", nullptr);
  ComponentFactory::Register<AStarMono>("AStarMono", nullptr);
  ComponentFactory::Register<CarColorInfo>("CarColorInfo", nullptr);
}
