#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class RichText;
class TemplateFields;
}  // namespace engine

namespace GameFrame {

// Bends a rich text along a curve: each visible character is lifted by the
// curve at its place across the text and turned with the curve's slope, again
// whenever the text is rebuilt.
class TMProWarpText : public engine::Behaviour {
 public:
  engine::Ref<engine::RichText> text;
  engine::AnimationCurve vertexCurve = DefaultCurve();
  float yCurveScaling = 100;
  bool warping = false;

  static engine::AnimationCurve DefaultCurve();

  void WarpText();
  // The bend alone, over the text's vertices as they stand.
  void Bend();
  // As the scene editor's reset: the text of this object, the default curve, then a bend.
  void Reset();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FromTemplate(const engine::TemplateFields& f);

 private:
  void OnTextChanged(engine::Object* o);

  uint64_t token_ = 0;
};

}  // namespace GameFrame
