#pragma once
// An obstacle or wall piece of the side mode: stops cars and wobbles when one bumps it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Obstacle : public engine::Behaviour {
 public:
  // `model` = the first child, `animator` = its animator.
  void Init();
  // The wobble of a bump along x (`horizontal`) or z, towards the positive side when `positive`.
  void BeHitTween(bool horizontal, bool positive);
  // The animator state of that wobble.
  static const char* BeHitState(bool horizontal, bool positive);

  void Start() override;

  engine::Transform* model() const { return model_.Get(); }
  engine::Animator* animator() const { return animator_.Get(); }

 private:
  engine::Ref<engine::Transform> model_;
  engine::Ref<engine::Animator> animator_;
};
