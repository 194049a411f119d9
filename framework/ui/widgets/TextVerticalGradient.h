#pragma once
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class TemplateFields;
}

namespace GameFrame {

// Recolours a whole text by height, bottom to top, with a movable middle.
class TextVerticalGradientTwoColor : public engine::BaseMeshEffect {
 public:
  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};
  float center = 0.5f;  // height (from the bottom) of the middle colour

  void ModifyMesh(engine::VertexHelper& vh) override;
  // The colour at a height fraction t (0 bottom, 1 top).
  engine::Color32 Gradient(float t) const;
  void FromTemplate(const engine::TemplateFields& f);
};

// Cuts every glyph quad into five bands whose new edges take fixed colours.
class TextVerticalGradientThreeColor : public engine::BaseMeshEffect {
 public:
  engine::Color colorTop{1, 0, 0, 1};
  engine::Color colorCenterTop{1, 0, 0, 1};
  engine::Color colorCenter{0, 0, 1, 1};
  engine::Color colorBottomTop{1, 0, 0, 1};
  engine::Color colorBottom{0, 1, 0, 1};
  bool MultiplyTextColor = false;
  float centerPoint = 0.3f;
  static inline float CorolcenterPoint = 0.8f;

  static engine::Color32 Multiply(engine::Color32 a, engine::Color32 b);
  void ModifyMesh(engine::VertexHelper& vh) override;
  void FromTemplate(const engine::TemplateFields& f);

 private:
  std::vector<engine::UIVertex> stream_, out_;
};

}  // namespace GameFrame
