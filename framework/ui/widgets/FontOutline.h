#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Material;
class TemplateFields;
class Text;
}  // namespace engine

namespace GameFrame {

// Prepares a text for the outline shader: every glyph quad grows by the
// outline width with its unexpanded texture rectangle in uv1 and uv2, an
// optional offset shadow copy (uv3.x = -1) goes first, and letter spacing,
// a curved baseline and vertical gradients are applied on the way.
class FontOutline : public engine::BaseMeshEffect, public engine::IRectDimensionsListener {
 public:
  static constexpr const char* OutlineShaderName = "UI/TextEffect/FontOutline";

  engine::Color OutlineColor{0, 0, 0, 1};
  float OutlineWidth = 3;
  bool UseSpacing = false;
  float TextSpacing = 0;
  engine::Ref<engine::Text> textComponent;
  float screenScale = 1;
  bool UseTextGradient = false;
  engine::Gradient TextGradient;
  bool UseShadow = false;
  bool ShadowAlphaStand = false;
  bool UseShadowGradient = false;
  engine::Gradient ShadowGradient;
  engine::Color ShadowOutlineColor{1, 1, 1, 1};
  engine::Vector2 ShadowOutlineOffset{0, 0};
  float ShadowOutlineWidth = 0;
  bool UseCurve = false;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 200);
  float curveMultiplier = 1;
  engine::Ref<engine::RectTransform> cachedRect;
  std::shared_ptr<engine::Material> template_material;
  bool channelsReady = false;

  // Writes the material values and rebuilds the text's layout, geometry and material.
  void Refresh();
  void ModifyMesh(engine::VertexHelper& vh) override;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnRectTransformDimensionsChange() override { ApplyCurveWidth(); }
  void FromTemplate(const engine::TemplateFields& f);

  // The material copy this component gave its text; empty before start or after a refusal.
  const std::shared_ptr<engine::Material>& OwnMaterial() const { return material_; }

 private:
  void SetCanvasChannels();
  void SetMaterialValues();
  void ApplyCurveWidth();
  void Expand(std::vector<engine::UIVertex>& list, float width);
  void Spacing(std::vector<engine::UIVertex>& list);
  void ApplyShadow(std::vector<engine::UIVertex>& list, engine::Color32 shadow) const;
  static void ApplyGradient(std::vector<engine::UIVertex>& list, const engine::Gradient& g);
  engine::Graphic* Target() const;

  std::shared_ptr<engine::Material> material_;
  std::vector<engine::UIVertex> main_, shadow_;
};

}  // namespace GameFrame
