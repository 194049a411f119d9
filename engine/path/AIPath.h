#pragma once
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/path/NavGraph.h"

namespace engine {

class Seeker;

// Moves its object along paths to a destination each frame (scaled time),
// on the x-z plane: the object keeps its height. It searches again every
// `repathRate` seconds and when the destination moves. OnTargetReached fires
// once per destination when the object comes within endReachedDistance of it
// (the same point set again after the object has left it counts as new);
// OnPathFinished fires when it reaches the end of its path. A destination
// that cannot be reached gives no path and the object stands. CanMove false
// (or IsStopped) pauses it without losing the path.
class AIPath : public Behaviour {
 public:
  static constexpr float kNoDestination = std::numeric_limits<float>::infinity();

  float MaxSpeed() const { return maxSpeed_; }  // units per second
  void SetMaxSpeed(float s) { maxSpeed_ = s; }
  float RotationSpeed() const { return rotationSpeed_; }  // degrees per second; 0 leaves the rotation alone
  void SetRotationSpeed(float d) { rotationSpeed_ = d; }
  float RepathRate() const { return repathRate_; }  // seconds between searches
  void SetRepathRate(float s) { repathRate_ = s; }
  float EndReachedDistance() const { return endReachedDistance_; }
  void SetEndReachedDistance(float d) { endReachedDistance_ = d; }
  bool CanMove() const { return canMove_; }
  void SetCanMove(bool on) { canMove_ = on; }
  bool CanSearch() const { return canSearch_; }
  void SetCanSearch(bool on) { canSearch_ = on; }
  bool IsStopped() const { return isStopped_; }
  void SetIsStopped(bool on) { isStopped_ = on; }

  Vector3 Destination() const { return destination_; }
  void SetDestination(Vector3 d);
  bool HasDestination() const { return std::isfinite(destination_.x); }
  bool HasPath() const { return !path_.empty(); }
  bool PathPending() const { return false; }
  bool ReachedDestination() const { return reachedDestination_; }
  bool ReachedEndOfPath() const { return reachedEndOfPath_; }
  const std::vector<Vector3>& CurrentPath() const { return path_; }
  float RemainingDistance() const;
  Vector3 Velocity() const { return velocity_; }

  // Searches now from the object's position to the destination.
  void SearchPath();
  // Moves the object there and drops the path (a new one is searched).
  void Teleport(Vector3 position);

  Event<> OnTargetReached;
  Event<> OnPathFinished;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPath(const Path& p);
  void Arrive();
  float maxSpeed_ = 1, rotationSpeed_ = 360, repathRate_ = 0.5f, endReachedDistance_ = 0.2f;
  bool canMove_ = true, canSearch_ = true, isStopped_ = false;
  Vector3 destination_{kNoDestination, kNoDestination, kNoDestination};
  Vector3 searchedFor_{kNoDestination, kNoDestination, kNoDestination};
  std::vector<Vector3> path_;
  size_t waypoint_ = 0;
  double lastRepath_ = -1e9;
  bool reachedDestination_ = false, reachedEndOfPath_ = false;
  bool targetCalled_ = false, finishCalled_ = false;
  Vector3 velocity_;
};

}  // namespace engine
