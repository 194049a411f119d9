// The side-mode car's way-out probes for the guide: whether a car could leave
// now, and whether it could once a car in its way had driven as far as it
// can. The probes may move cars for the length of a test and put them back.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/play/sidemode/WbjPlayerControl.h"

using engine::Vector3;

namespace {
// Driving cars have trigger colliders: the probes look past them.
constexpr auto kNoTriggers = engine::QueryTriggerInteraction::Ignore;
}  // namespace

// Casts one ray from each side point and calls the way clear only if both meet nothing within
// kProbeLength, so an obstacle in the path of one side alone still blocks. The hits in clearHits_
// are scratch; only the count matters.
bool WbjPlayerControl::WayClear(const Ray2& sides, Vector3 direction, int32_t mask) {
  for (const Vector3& origin : {sides.a, sides.b})
    if (engine::Physics::RaycastNonAlloc(engine::Ray(origin, direction), clearHits_, kProbeLength, mask, kNoTriggers) > 0)
      return false;
  return true;
}

bool WbjPlayerControl::CheckWhetherMoveToRoad(Vector3& position, Vector3& direction) {
  position = direction = Vector3::zero();
  if (!Enabled() || moving_) return false;
  const Ray2 sides = SidePoints();
  const int32_t mask = Mask(true, true, false);
  const Vector3 forward = transform()->Forward();
  // Forward is tried first, so a car free both ways is reported with its forward direction. If
  // neither way is clear, both outputs stay zero.
  for (const Vector3& d : {forward, -forward})
    if (WayClear(sides, d, mask)) {
      position = transform()->Position();
      direction = d;
      return true;
    }
  return false;
}

// Drives `car` along its axis until its front touches what it would run into.
Vector3 WbjPlayerControl::Push(WbjPlayerControl& car, bool forward) {
  if (!car.Enabled() || car.moving_) return Vector3::zero();
  engine::Transform* t = car.transform();
  const Vector3 d = forward ? t->Forward() : -t->Forward();
  const Ray2 sides = car.SidePoints();
  const int32_t mask = Mask(true, true, false);
  float nearest = -1;
  for (const Vector3& origin : {sides.a, sides.b}) {
    const int n = engine::Physics::RaycastNonAlloc(engine::Ray(origin, d), clearHits_, kProbeLength, mask, kNoTriggers);
    for (int i = 0; i < n; ++i)
      if (nearest < 0 || clearHits_[size_t(i)].distance < nearest) nearest = clearHits_[size_t(i)].distance;
  }
  // The shorter of the two rays limits the drive, less half the car's length for its front: with
  // the nearest hit at 6 and a half length of 2 the car moves 4. With no hit nearest stays -1 and
  // the car keeps its place, though the direction is still returned.
  if (nearest >= 0) t->SetPosition(t->Position() + d * (nearest - car.CarHalfLenth()));
  return d;
}

bool WbjPlayerControl::TryMovingBlockers(bool pushForward, int hits, WbjPlayerControl*& blocker, Vector3& position,
                                         Vector3& direction) {
  savedPositions_.fill(std::nullopt);
  savedCars_.fill({});
  blocker = nullptr;
  position = direction = Vector3::zero();
  bool found = false;
  // Slot k means the same car in the hits, the saved positions and the saved cars. The position
  // must be saved before Push moves the car; then this car's own way is tested again.
  for (size_t k = 0; k < size_t(hits) && k < blockerHits_.size(); ++k) {
    engine::Collider* c = blockerHits_[k].collider.Get();
    WbjPlayerControl* car = c ? c->GetComponent<WbjPlayerControl>() : nullptr;
    if (!car) continue;
    savedPositions_[k] = car->transform()->Position();
    savedCars_[k] = car;
    const Vector3 d = Push(*car, pushForward);
    Vector3 p, dir;
    if (CheckWhetherMoveToRoad(p, dir)) {
      blocker = car;
      // The caller gets the place where the blocker stands before the push, since the loop below
      // puts it back there.
      position = *savedPositions_[k];
      direction = d;
      found = true;
      break;
    }
  }
  // Runs after success and failure alike, so the next push direction is tried from the original
  // places.
  for (size_t k = 0; k < savedCars_.size(); ++k)
    if (WbjPlayerControl* car = savedCars_[k].Get(); car && savedPositions_[k])
      car->transform()->SetPosition(*savedPositions_[k]);
  return found;
}

bool WbjPlayerControl::CheckWhetherMoveToRoadWhenMoveOtherCar(WbjPlayerControl*& blocker, Vector3& position,
                                                              Vector3& direction) {
  blocker = nullptr;
  position = direction = Vector3::zero();
  if (!Enabled() || moving_) return false;
  const Ray2 sides = SidePoints();
  const Vector3 forward = transform()->Forward();
  for (const Vector3& d : {forward, -forward}) {
    // A wall on this side rules the direction out, since moving another car would not clear it.
    if (!WayClear(sides, d, Mask(false, true, false))) continue;
    for (const Vector3& origin : {sides.a, sides.b}) {
      blockerHits_.fill({});
      // These hits need their own array: Push and WayClear overwrite clearHits_ while
      // TryMovingBlockers is still walking this list.
      const int n = engine::Physics::RaycastNonAlloc(engine::Ray(origin, d), blockerHits_, kProbeLength,
                                                     Mask(true, false, false), kNoTriggers);
      if (n == 0) continue;
      if (TryMovingBlockers(true, n, blocker, position, direction) ||
          TryMovingBlockers(false, n, blocker, position, direction))
        return true;
    }
  }
  return false;
}
