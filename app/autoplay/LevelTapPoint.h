#pragma once
// Where a player taps a car: the centre of its box's top face. Under the
// angled board camera that face shows even where a neighbour in front hides
// the car's lower half, which the car's ground point would aim at.
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/play/board/PlayerControl.h"

namespace autoplay {

inline engine::Vector3 CarTopCentre(PlayerControl& car) {
  engine::Transform* t = car.transform();
  engine::BoxCollider* box = car.boxCollider();
  if (!box) return t->Position();
  return t->TransformPoint(box->Center() + engine::Vector3(0, box->Size().y / 2, 0));
}

// The screen point of the car's top face through `camera` (pixels, origin bottom left).
inline engine::Vector3 CarTapPoint(PlayerControl& car, const engine::Camera& camera) {
  return camera.WorldToScreenPoint(CarTopCentre(car));
}

}  // namespace autoplay
