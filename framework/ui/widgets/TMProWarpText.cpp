#include "framework/ui/widgets/TMProWarpText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TemplateFields.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RichText.h"
#include "framework/ui/widgets/EffectFields.h"

namespace GameFrame {

using engine::Vector3;

engine::AnimationCurve TMProWarpText::DefaultCurve() {
  // Held at its ends outside 0..1 (the curve's clamped wrap).
  return engine::AnimationCurve({engine::Keyframe(0, 0, 0, 30, 0, 0.01f), engine::Keyframe(0.5f, 0.25f),
                                 engine::Keyframe(1, 0, -30, 0, 0.01f, 0)});
}

void TMProWarpText::Awake() {
  if (!text) text = GetComponent<engine::RichText>();
}

void TMProWarpText::Reset() {
  text = GetComponent<engine::RichText>();
  vertexCurve = DefaultCurve();
  WarpText();
}

void TMProWarpText::OnEnable() {
  if (!text) text = GetComponent<engine::RichText>();
  WarpText();
  token_ = engine::RichText::TextChanged().Add([this](engine::Object* o) { OnTextChanged(o); });
}

void TMProWarpText::OnDisable() {
  engine::RichText::TextChanged().Remove(token_);
  token_ = 0;
  if (engine::RichText* t = text.Get()) t->ForceMeshUpdate();
}

void TMProWarpText::OnTextChanged(engine::Object* o) {
  engine::RichText* t = text.Get();
  if (t && o == t && !warping) WarpText();
}

void TMProWarpText::WarpText() {
  engine::RichText* t = text.Get();
  if (!t) return;
  warping = true;
  // The straight vertices first; the notice this raises is turned away by the flag.
  t->ForceMeshUpdate();
  if (t->CharacterCount() > 0) Bend();
  warping = false;
}

void TMProWarpText::Bend() {
  if (!text) return;
  engine::RichText& t = *text.Get();
  const engine::Rect bounds = t.TextBounds();
  const float minX = bounds.xMin(), maxX = bounds.xMax();
  const float width = maxX - minX;
  for (const engine::TextCharacter& c : t.CharacterInfo()) {
    if (!c.visible || c.vertexIndex < 0) continue;
    std::vector<engine::UIVertex>& verts = t.MeshVertices(c.materialReferenceIndex);
    const size_t at = static_cast<size_t>(c.vertexIndex);
    if (at + 4 > verts.size()) continue;
    const Vector3 mid{(verts[at].position.x + verts[at + 2].position.x) / 2, c.baseline, 0};
    // Bounds of no width place every character at the curve's start.
    const float x0 = width > 0 ? (mid.x - minX) / width : 0.0f;
    const float x1 = x0 + 0.0001f;
    const float y0 = vertexCurve.Evaluate(x0) * yCurveScaling;
    const float y1 = vertexCurve.Evaluate(x1) * yCurveScaling;
    Vector3 tangent{(x1 * width + minX) - mid.x, y1 - y0, 0};
    tangent = tangent.Magnitude() < 0.00001f ? Vector3::zero() : tangent / tangent.Magnitude();
    const float angle = std::acos(std::clamp(Vector3::Dot(tangent, {1, 0, 0}), -1.0f, 1.0f)) * 57.29578f;
    const float rotation = Vector3::Cross({1, 0, 0}, tangent).z > 0 ? angle : 360 - angle;
    const float rad = rotation * 0.017453292f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    for (size_t k = at; k < at + 4; ++k) {
      Vector3 p = verts[k].position - mid;
      p = {p.x * cs - p.y * sn, p.x * sn + p.y * cs, p.z};
      verts[k].position = p + Vector3{0, y0, 0} + mid;
    }
  }
  t.UpdateVertexData();
}

void TMProWarpText::FromTemplate(const engine::TemplateFields& f) {
  ReadCurve(f, "vertexCurve", vertexCurve);
  f.Read("yCurveScaling", yCurveScaling);
}

}  // namespace GameFrame
