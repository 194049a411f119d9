#pragma once
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

struct ExpansionMethods {
  // A world position seen by `camera` as a local point of `rect`: through the
  // UI camera of the first canvas under the rectangle's root, none for an overlay.
  static engine::Vector2 WorldPositionToScreenPos(const engine::RectTransform* rect, const engine::Camera* camera,
                                                  engine::Vector3 world);
};
