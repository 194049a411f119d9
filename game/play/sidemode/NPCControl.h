#pragma once
// A pedestrian of the side mode: walks its route back and forth, stops in
// front of a car and walks on when the car has gone; a car that hits it
// makes it turn to the car, angry, and stand.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class NPCControl : public engine::Behaviour {
 public:
  static constexpr float kWalkSpeed = 1.6f;    // units per second
  static constexpr float kArriveDistance = 0.2f;
  static constexpr float kProbeLength = 0.5f;

  // The route points in world x and z (x, y of each entry), from the builder or SetAim.
  std::vector<engine::Vector2> aimPoints;

  // (Re)starts the pedestrian at its first route point, walking.
  void StartUp();
  void SetAim(std::vector<engine::Vector2> points) { aimPoints = std::move(points); }
  // Hit by `car` (may be null): stands, angry, turned to the car over 0.5 s.
  void AngerAndStop(engine::Transform* car);
  void StopNPC() { active_ = false; }

  void Update() override;

  bool IsWalking() const { return walking_; }
  bool IsActive() const { return active_; }
  int RouteIndex() const { return routeIndex_; }
  // p0 … pn−1 then pn−2 … p1.
  const std::vector<engine::Vector2>& Route() const { return route_; }
  engine::Vector3 Aim() const { return aim_; }
  engine::Animator* animator() const { return animator_.Get(); }

 private:
  void SetAimAt(size_t index);
  void SetWalking(bool walking);

  std::vector<engine::Vector2> route_;
  int routeIndex_ = 0;
  engine::Vector3 aim_;
  bool walking_ = false;
  bool active_ = false;
  engine::Ref<engine::Transform> role_;  // the child "role_01"
  engine::Ref<engine::Animator> animator_;
  std::array<engine::RaycastHit, 1> probeHits_{};
};
