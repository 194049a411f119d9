#include "engine/path/AIPath.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/path/Seeker.h"

namespace engine {
namespace {
float FlatDistance(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); }
}  // namespace

void AIPath::SetDestination(Vector3 d) {
  // The same point again is no new destination while the object is still
  // there or on its way; one it has left since (a pooled object sent back to
  // where it once arrived) is a new arrival to make.
  if (HasDestination() && (d - destination_).SqrMagnitude() < 1e-8f &&
      !(reachedDestination_ && transform() && FlatDistance(transform()->Position(), d) > endReachedDistance_))
    return;
  destination_ = d;
  reachedDestination_ = false;
  targetCalled_ = false;
}

float AIPath::RemainingDistance() const {
  if (path_.empty() || !transform()) return HasDestination() ? kNoDestination : 0;
  Vector3 p = transform()->Position();
  float d = 0;
  for (size_t i = waypoint_; i < path_.size(); ++i) {
    d += FlatDistance(p, path_[i]);
    p = path_[i];
  }
  return d;
}

void AIPath::SearchPath() {
  if (!HasDestination() || !transform()) return;
  lastRepath_ = Time::ScaledTime();
  searchedFor_ = destination_;
  Vector3 from = transform()->Position();
  Seeker* seeker = GetComponent<Seeker>();
  if (!seeker) seeker = gameObject()->AddComponent<Seeker>();
  seeker->StartPath(from, destination_, [this](const Path& p) { OnPath(p); });
}

void AIPath::OnPath(const Path& p) {
  if (p.error || p.vectorPath.empty()) {
    path_.clear();
    velocity_ = Vector3::zero();
    return;
  }
  path_ = p.vectorPath;
  waypoint_ = path_.size() > 1 ? 1 : 0;  // the first point is where the object stands
  reachedEndOfPath_ = false;
  finishCalled_ = false;
}

void AIPath::Teleport(Vector3 position) {
  if (transform()) transform()->SetPosition(position);
  path_.clear();
  reachedEndOfPath_ = false;
  finishCalled_ = false;
  lastRepath_ = -1e9;
}

void AIPath::OnEnable() {
  // A fresh start searches at once.
  lastRepath_ = -1e9;
}

void AIPath::OnDisable() { velocity_ = Vector3::zero(); }

void AIPath::Arrive() {
  if (!reachedDestination_) reachedDestination_ = true;
  if (!targetCalled_) {
    targetCalled_ = true;
    OnTargetReached.Invoke();
  }
}

void AIPath::Update() {
  Transform* t = transform();
  if (!t || !HasDestination()) return;
  double now = Time::ScaledTime();
  bool moved = (searchedFor_ - destination_).SqrMagnitude() > 1e-8f || !std::isfinite(searchedFor_.x);
  // Once there, it stays until the destination moves.
  if (canSearch_ && (moved || (!reachedDestination_ && now - lastRepath_ >= repathRate_))) SearchPath();
  // Without even waiting for a path, an object already there has arrived.
  if (!reachedDestination_ && FlatDistance(t->Position(), destination_) <= endReachedDistance_) {
    Arrive();
    if (!path_.empty()) {
      waypoint_ = path_.size();
      reachedEndOfPath_ = true;
    }
  }
  velocity_ = Vector3::zero();
  if (!canMove_ || isStopped_ || path_.empty() || reachedEndOfPath_) return;

  float step = maxSpeed_ * Time::DeltaTime();
  Vector3 pos = t->Position();
  Vector3 start = pos;
  Vector3 heading;
  while (step > 0 && waypoint_ < path_.size()) {
    Vector3 target(path_[waypoint_].x, pos.y, path_[waypoint_].z);
    Vector3 to = target - pos;
    float d = to.Magnitude();
    if (d > 1e-6f) heading = to / d;
    if (d <= step) {
      pos = target;
      step -= d;
      ++waypoint_;
    } else {
      pos += to * (step / d);
      step = 0;
    }
  }
  t->SetPosition(pos);
  float dt = Time::DeltaTime();
  if (dt > 0) velocity_ = (pos - start) / dt;
  if (rotationSpeed_ > 0 && heading.SqrMagnitude() > 0) {
    Quaternion want = Quaternion::LookRotation(heading);
    t->SetRotation(Quaternion::RotateTowards(t->Rotation(), want, rotationSpeed_ * dt));
  }
  if (FlatDistance(pos, destination_) <= endReachedDistance_) Arrive();
  if (waypoint_ >= path_.size() && !finishCalled_) {
    reachedEndOfPath_ = true;
    finishCalled_ = true;
    OnPathFinished.Invoke();
  }
}

}  // namespace engine
