/*
 * Steers a car towards the scene's exit and decides in each physics step whether its path follower
 * may move. A car ahead starts a timed wait, during which FixedUpdate does nothing; otherwise the
 * road-centre test sets the move state.
 */
#include "game/play/sidemode/Wbj_AIDestinationSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Physics.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjSceneControl.h"

void Wbj_AIDestinationSetter::OnEnable() {
  if (WbjSceneControl* scene = WbjSceneControl::Instance())
    if (engine::GameObject* exit = scene->TargetGo.Get()) target_ = exit->transform();
  // A wait cut short when the object was pooled would otherwise hold the car for good.
  waiting_ = false;
  // Cleared before the base class starts, so a reused car begins with its full number of waits.
  waitCount_ = 0;
  engine::AIDestinationSetter::OnEnable();
}

void Wbj_AIDestinationSetter::FixedUpdate() {
  engine::AIPath* ai = ai_.Get();
  if (!ai || !ai->Enabled() || waiting_) return;
  // The count is tested before it is raised, so counts 0 to 5 each allow a wait, 3 seconds in all.
  // At 6 the ray is skipped and the count restarts, so a blocked car is not held forever.
  if (waitCount_ <= kMaxWaits && CarAhead()) {
    ai->SetCanMove(false);
    waiting_ = true;
    ++waitCount_;
    StartRoutine(Wait());
    return;
  }
  waitCount_ = 0;
  const bool canMove = RoadCentreTest();
  if (canMove == ai->CanMove()) return;
  ai->SetCanMove(canMove);
  // Invoked only when this test changes the state. A wait stops the car without it, so the step
  // that releases the car reports true.
  OnAStarMoveStateChange.Invoke(canMove);
}

engine::Routine Wbj_AIDestinationSetter::Wait() {
  co_await engine::WaitSeconds{kWaitInterval};
  // Only lifts the hold; the next FixedUpdate decides whether the car moves.
  waiting_ = false;
}

bool Wbj_AIDestinationSetter::CarAhead() const {
  const engine::Transform* t = transform();
  engine::RaycastHit hit;
  // The cars' own layer: the road's cars are side-mode cars.
  if (!engine::Physics::Raycast(t->Position(), t->Forward(), hit, maxHitDistance_,
                                engine::LayerMask::Bit(WbjLayConst::playerLay())))
    return false;
  engine::GameObject* other = hit.gameObject();
  if (!other || !other->CompareTag("Player")) return false;
  engine::AIPath* follower = other->GetComponent<engine::AIPath>();
  // A car whose follower is missing or off does not hold this one.
  return follower && follower->Enabled();
}

bool Wbj_AIDestinationSetter::RoadCentreTest() {
  if (!checkIsInnerRoadCenter_) return true;
  return engine::Physics::OverlapSphereNonAlloc(transform()->Position(), kRoadCentreRadius, centreHits_,
                                                engine::LayerMask::Bit(WbjLayConst::wallLay())) > 0;
}
