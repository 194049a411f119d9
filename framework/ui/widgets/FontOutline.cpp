/*
 * Draws outlined text by enlarging the glyph triangles and handing the shader the room and the
 * values it needs. Start gives the graphic its own copy of the template material and fills in
 * colours and widths; ModifyMesh then widens the mesh, bends it along a curve, and adds the shadow
 * and gradients. Widths reach both the material and the mesh, so a changed setting needs Refresh,
 * which updates the one and marks the graphic dirty for the other.
 */
#include "framework/ui/widgets/FontOutline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/EffectFields.h"

namespace GameFrame {

using engine::Color32;
using engine::UIVertex;
using engine::Vector2;

namespace {

Vector2 XY(const engine::Vector3& v) { return {v.x, v.y}; }
Vector2 XY(const engine::Vector4& v) { return {v.x, v.y}; }

Vector2 Normalized(Vector2 v) {
  const float m = std::sqrt(v.x * v.x + v.y * v.y);
  // A vector too short to have a usable direction becomes zero, which avoids dividing by almost
  // nothing.
  return m < 0.00001f ? Vector2{0, 0} : Vector2{v.x / m, v.y / m};
}

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

engine::Graphic* FontOutline::Target() const { return graphic(); }

void FontOutline::OnEnable() {
  // Must come before ApplyCurveWidth, which reads the cached rectangle.
  cachedRect = dynamic_cast<engine::RectTransform*>(transform());
  ApplyCurveWidth();
  BaseMeshEffect::OnEnable();
}

void FontOutline::Start() {
  // The smaller ratio wins: a 540 x 1920 screen gives min(0.5, 1) = 0.5 and halves the main
  // outline.
  screenScale = std::min(static_cast<float>(engine::Screen::Width()) / 1080.0f,
                         static_cast<float>(engine::Screen::Height()) / 1920.0f);
  if (!template_material || template_material->ShaderName() != OutlineShaderName) {
    engine::Log::Error("template_material 为空或不为目标shader材质");
    return;
  }
  engine::Graphic* g = Target();
  if (!g) return;
  // The values are written into a copy, so other texts that use the same template keep theirs.
  material_ = std::make_shared<engine::Material>(*template_material);
  g->SetMaterial(material_);
  SetCanvasChannels();
  SetMaterialValues();
  Refresh();
}

void FontOutline::Update() {
  // The graphic may have no canvas yet, so this tries again until one is found.
  if (!channelsReady) SetCanvasChannels();
}

void FontOutline::OnDestroy() {
  // The copy goes with the component; a material set since by someone else stays.
  if (engine::Graphic* g = Target(); g && material_ && g->GetMaterial() == material_) g->SetMaterial(nullptr);
  material_.reset();
}

void FontOutline::SetCanvasChannels() {
  engine::Graphic* g = Target();
  engine::Canvas* c = g ? g->canvas() : nullptr;
  if (!c) return;
  channelsReady = true;
  using engine::AdditionalCanvasShaderChannels;
  // Expand fills uv1 and uv2 and ApplyShadow fills uv3; the canvas has to carry these channels for
  // the shader to receive them.
  c->SetAdditionalShaderChannels(AdditionalCanvasShaderChannels::TexCoord1 | AdditionalCanvasShaderChannels::TexCoord2 |
                                 AdditionalCanvasShaderChannels::TexCoord3);
}

void FontOutline::SetMaterialValues() {
  engine::Graphic* g = Target();
  const std::shared_ptr<engine::Material>& m = g ? g->GetMaterial() : nullptr;
  if (!m) return;
  m->SetColor("_OutlineColor", OutlineColor);
  // The main width is scaled by the screen and the shadow width is not; ModifyMesh passes Expand
  // the same two measures, and they have to stay in step.
  m->SetFloat("_OutlineWidth", std::max(0.0f, OutlineWidth * screenScale));
  m->SetVector("_OutlineOffset", {ShadowOutlineOffset.x, ShadowOutlineOffset.y, 0, 0});
  m->SetColor("_ShadowOutlineColor", ShadowOutlineColor);
  m->SetFloat("_ShadowOutlineWidth", ShadowOutlineWidth);
}

void FontOutline::Refresh() {
  SetMaterialValues();
  if (engine::Graphic* g = Target()) g->SetAllDirty();
}

// Moves the last key to the rectangle's width and keeps its value and tangents, so the curve's
// time is a distance in the rectangle.
void FontOutline::ApplyCurveWidth() {
  engine::RectTransform* rt = cachedRect.Get();
  if (!UseCurve || !rt || curve.Length() == 0) return;
  engine::Keyframe last = curve.Keys().back();
  last.time = rt->GetRect().width;
  curve.MoveKey(curve.Length() - 1, last);
}

void FontOutline::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  vh.GetUIVertexStream(main_);
  Expand(main_, OutlineWidth * screenScale);
  if (UseCurve) {
    engine::RectTransform* rt = cachedRect.Get();
    // Moves x from the pivot to the left edge: with width 200 and pivot 0.5, x from -100 to 100
    // reads the curve from 0 to 200.
    const float shift = rt ? rt->GetRect().width * rt->Pivot().x : 0.0f;
    for (UIVertex& v : main_) v.position.y += curve.Evaluate(v.position.x + shift) * curveMultiplier;
  }
  shadow_.clear();
  if (UseShadow) {
    // Nothing has been written back to the helper yet, so this is the original mesh again and not
    // the widened one.
    vh.GetUIVertexStream(shadow_);
    Expand(shadow_, ShadowOutlineWidth);
    const auto& keys = ShadowGradient.ColorKeys();
    ApplyShadow(shadow_, Color32::FromRoundEven(keys.empty() ? engine::Color::white() : keys.front().color));
    if (UseShadowGradient) ApplyGradient(shadow_, ShadowGradient);
  }
  if (UseTextGradient) ApplyGradient(main_, TextGradient);
  // The shadow's triangles come first in the list, so the text is drawn over them.
  shadow_.insert(shadow_.end(), main_.begin(), main_.end());
  vh.AddUIVertexTriangleStream(shadow_);
}

// Moves each corner outward by w on both axes and extends uv0 at the same rate. For a 10 x 20
// glyph and w = 2 the quad becomes 14 x 24; if the texture runs 0.1 across the 10 units, each side
// gains 0.02. Both triangles of an upright quad have the same bounding box, so their shared
// corners stay together.
void FontOutline::Expand(std::vector<UIVertex>& list, float w) {
  for (size_t i = 0; i + 3 <= list.size(); i += 3) {
    UIVertex* v[3] = {&list[i], &list[i + 1], &list[i + 2]};
    const Vector2 p1 = XY(v[0]->position), p2 = XY(v[1]->position), p3 = XY(v[2]->position);
    const Vector2 t1 = XY(v[0]->uv0), t2 = XY(v[1]->uv0), t3 = XY(v[2]->uv0);
    const Vector2 centre{(std::min({p1.x, p2.x, p3.x}) + std::max({p1.x, p2.x, p3.x})) / 2,
                         (std::min({p1.y, p2.y, p3.y}) + std::max({p1.y, p2.y, p3.y})) / 2};
    const Vector2 uvMin{std::min({t1.x, t2.x, t3.x}), std::min({t1.y, t2.y, t3.y})};
    const Vector2 uvMax{std::max({t1.x, t2.x, t3.x}), std::max({t1.y, t2.y, t3.y})};
    Vector2 X, Y, uX, uY;
    // Takes the more horizontal of the two edges as X. The texture edges stay vectors, so a glyph
    // stored turned in the texture grows the right way too.
    if (std::abs(Normalized(p2 - p1).x) > std::abs(Normalized(p3 - p2).x)) {
      X = p2 - p1, Y = p3 - p2, uX = t2 - t1, uY = t3 - t2;
    } else {
      X = p3 - p2, Y = p2 - p1, uX = t3 - t2, uY = t2 - t1;
    }
    // An edge of no length (a blank's empty quad) gives no texture growth along it.
    const float lx = Length(X), ly = Length(Y);
    const Vector2 perX = lx > 0 ? uX / lx : Vector2{0, 0};
    const Vector2 perY = ly > 0 ? uY / ly : Vector2{0, 0};
    const float sx = X.x > 0 ? 1.0f : -1.0f;
    const float sy = Y.y > 0 ? 1.0f : -1.0f;
    for (UIVertex* u : v) {
      const float dx = u->position.x > centre.x ? w : -w;
      const float dy = u->position.y > centre.y ? w : -w;
      u->position.x += dx;
      u->position.y += dy;
      const Vector2 grow = perX * (dx * sx) + perY * (dy * sy);
      u->uv0.x += grow.x;
      u->uv0.y += grow.y;
      // These bounds were taken before uv0 grew, so they still mark the glyph's own area of the
      // texture.
      u->uv1 = {uvMin.x, uvMin.y, 0, 0};
      u->uv2 = {uvMax.x, uvMax.y, 0, 0};
    }
  }
  Spacing(list);
}

void FontOutline::Spacing(std::vector<UIVertex>& list) {
  if (!UseSpacing || !(TextSpacing > 0)) return;
  if (!textComponent) textComponent = GetComponent<engine::Text>();
  engine::Text* text = textComponent.Get();
  if (!text) return;
  using A = engine::TextAnchor;
  const A a = text->Alignment();
  enum { Left, Center, Right } cls = Right;
  if (a == A::UpperLeft || a == A::MiddleLeft || a == A::LowerLeft) cls = Left;
  else if (a == A::UpperCenter || a == A::MiddleCenter || a == A::LowerCenter) cls = Center;
  const int n = static_cast<int>(list.size());
  // An even number of glyphs has no middle one, so the steps shift by half: three glyphs get -1,
  // 0, 1 and four get -1.5, -0.5, 0.5, 1.5.
  const float h = (n / 6) % 2 == 1 ? 0.0f : 0.5f;
  for (int i = 0; i < n; ++i) {
    const int g = i / 6;
    float steps = 0;
    switch (cls) {
      case Left: steps = static_cast<float>(g); break;
      case Center: steps = static_cast<float>(g - n / 12) + h; break;
      // Counts back from the end, and the extra 1 at a glyph's first vertex keeps its six vertices
      // together: for 18 vertices the glyphs get -2, -1, 0.
      case Right: steps = static_cast<float>(((n - i) % 6 == 0 ? 1 : 0) - (n - i) / 6); break;
    }
    list[static_cast<size_t>(i)].position.x += TextSpacing * steps;
  }
}

void FontOutline::ApplyShadow(std::vector<UIVertex>& list, Color32 shadow) const {
  for (UIVertex& v : list) {
    v.position.x += ShadowOutlineOffset.x;
    v.position.y += ShadowOutlineOffset.y;
    v.color.r = shadow.r;
    v.color.g = shadow.g;
    v.color.b = shadow.b;
    // Either the shadow's alpha alone or its product with the text's, so a fading text fades its
    // shadow: 128 and 128 give 64.
    v.color.a = ShadowAlphaStand ? shadow.a : static_cast<uint8_t>(v.color.a * shadow.a / 255);
    // Marks the vertex as shadow, since both kinds end up in one mesh.
    v.uv3.x = -1;
  }
}

// Runs from the highest vertex of the whole list (0) to the lowest (1): between 30 and 10, a
// height of 25 reads 0.25. Colour is replaced, while alpha is multiplied and so keeps earlier
// fading.
void FontOutline::ApplyGradient(std::vector<UIVertex>& list, const engine::Gradient& g) {
  if (list.empty()) return;
  float top = list[0].position.y, bottom = top;
  for (const UIVertex& v : list) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  // A flat list (one height) reads the gradient's start.
  const float span = top - bottom;
  for (UIVertex& v : list) {
    const Color32 c = Color32::FromRoundEven(g.Evaluate(span > 0 ? (top - v.position.y) / span : 0.0f));
    v.color = {c.r, c.g, c.b, static_cast<uint8_t>(v.color.a * c.a / 255)};
  }
}

void FontOutline::FromTemplate(const engine::TemplateFields& f) {
  f.Read("OutlineColor", OutlineColor);
  f.Read("OutlineWidth", OutlineWidth);
  f.Read("UseSpacing", UseSpacing);
  f.Read("TextSpacing", TextSpacing);
  f.Read("UseTextGradient", UseTextGradient);
  ReadGradient(f, "TextGradient", TextGradient);
  f.Read("UseShadow", UseShadow);
  f.Read("ShadowAlphaStand", ShadowAlphaStand);
  f.Read("UseShadowGradient", UseShadowGradient);
  ReadGradient(f, "ShadowGradient", ShadowGradient);
  f.Read("ShadowOutlineColor", ShadowOutlineColor);
  f.Read("ShadowOutlineOffset", ShadowOutlineOffset);
  f.Read("ShadowOutlineWidth", ShadowOutlineWidth);
  f.Read("UseCurve", UseCurve);
  ReadCurve(f, "curve", curve);
  f.Read("curveMultiplier", curveMultiplier);
  // Without the field the material already set is kept.
  if (f.Has("template_material")) template_material = f.ReadMaterial("template_material");
}

}  // namespace GameFrame
