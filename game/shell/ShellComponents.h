#pragma once
// Scene components of the game shell.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Keeps its object facing along the camera named "Main Camera".
class FaceToCamera : public engine::Behaviour {
 public:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Camera> camera_;
};

// Bound in a scene (an animation or a button): asks the open home window for
// its resource effect at this object.
class ResIconEffect : public engine::Behaviour {
 public:
  void ActResGetEffect();
};
