#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
class TemplateFields;
}  // namespace engine

// Clips a particle effect shown inside the interface to a rectangle that
// follows the interface's scale, through its material's "_ClipRect".
// Template form: {"type": "UIParticleRectMask", "EditCanvasScale": 0.006666667,
// "EditRect": [-1.73, 2.35, 1.73, 3.6]}.
class UIParticleRectMask : public engine::Behaviour {
 public:
  float EditCanvasScale = 0.006666667f;  // the interface scale the rectangle was authored at
  engine::Vector4 EditRect{-1.73f, 2.35f, 1.73f, 3.6f};
  float RuntimeScale = 0;

  void Awake() override;
  void OnEnable() override;
  // The clip rectangle for an interface scale: x and z scaled, y as authored, w divided.
  engine::Vector4 ClipRectFor(float runtimeScale) const;
  void FromTemplate(const engine::TemplateFields& f);

 private:
  std::shared_ptr<engine::Material> material_;
};
