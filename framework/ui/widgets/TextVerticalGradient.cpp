#include "framework/ui/widgets/TextVerticalGradient.h"

#include <algorithm>

#include "engine/core/TemplateFields.h"
#include "framework/ui/widgets/EffectFields.h"

namespace GameFrame {

using engine::Color32;
using engine::UIVertex;

Color32 TextVerticalGradientTwoColor::Gradient(float t) const {
  if (center == 0.0f) return bottomColor;
  if (center == 1.0f) return topColor;
  const Color32 mid = Color32::Lerp8(bottomColor, topColor, 0.5f);
  if (t < center) return Color32::Lerp8(bottomColor, mid, std::clamp(t / center, 0.0f, 1.0f));
  return Color32::Lerp8(mid, topColor, std::clamp((t - center) / (1 - center), 0.0f, 1.0f));
}

void TextVerticalGradientTwoColor::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
  auto& verts = vh.MutableVertices();
  float top = verts[0].position.y, bottom = top;
  for (const UIVertex& v : verts) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  // A flat text (one height) has no span to divide: all of it sits at the bottom.
  const float span = top - bottom;
  for (UIVertex& v : verts) v.color = Gradient(span > 0 ? (v.position.y - bottom) / span : 0.0f);
}

void TextVerticalGradientTwoColor::FromTemplate(const engine::TemplateFields& f) {
  ReadColor32(f, "topColor", topColor);
  ReadColor32(f, "bottomColor", bottomColor);
  f.Read("center", center);
}

Color32 TextVerticalGradientThreeColor::Multiply(Color32 a, Color32 b) {
  auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y) / 256); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

namespace {

UIVertex Mix(const UIVertex& upper, const UIVertex& lower, float f, Color32 c) {
  UIVertex v;
  v.position = {upper.position.x, lower.position.y + (upper.position.y - lower.position.y) * f, 0};
  v.normal = {};
  v.tangent = {};
  v.uv0 = {lower.uv0.x + (upper.uv0.x - lower.uv0.x) * f, lower.uv0.y + (upper.uv0.y - lower.uv0.y) * f, 0, 0};
  v.uv1 = v.uv2 = v.uv3 = {};
  v.color = c;
  return v;
}

}  // namespace

void TextVerticalGradientThreeColor::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  vh.GetUIVertexStream(stream_);
  vh.Clear();
  out_.clear();
  const Color32 cTop = Color32::FromRoundEven(colorTop), cCenterTop = Color32::FromRoundEven(colorCenterTop);
  const Color32 cCenter = Color32::FromRoundEven(colorCenter), cBottomTop = Color32::FromRoundEven(colorBottomTop);
  // Only whole glyph quads: a trailing part of a group has no corners to cut.
  const size_t whole = stream_.size() - stream_.size() % 6;
  out_.reserve(whole * 5);
  for (size_t i = 0; i < whole; i += 6) {
    const UIVertex& tl = stream_[i];
    const UIVertex& tr = stream_[i + 1];
    const UIVertex& br = stream_[i + 3];
    const UIVertex& bl = stream_[i + 4];
    const UIVertex l85 = Mix(tl, bl, 0.85f, cTop), r85 = Mix(tr, br, 0.85f, cTop);
    const UIVertex l50 = Mix(tl, bl, 0.5f, cCenterTop), r50 = Mix(tr, br, 0.5f, cCenterTop);
    const UIVertex l30 = Mix(tl, bl, 0.3f, cCenter), r30 = Mix(tr, br, 0.3f, cCenter);
    const UIVertex l10 = Mix(tl, bl, 0.1f, cBottomTop), r10 = Mix(tr, br, 0.1f, cBottomTop);
    out_.insert(out_.end(), {tl, tr, r85, r85, l85, tl,
                             l85, r85, r50, r50, l50, l85,
                             l50, r50, r30, r30, l30, l50,
                             l30, r30, r10, r10, l10, l30,
                             l10, r10, br, br, bl, l10});
  }
  vh.Reserve(out_.size(), out_.size());
  for (const UIVertex& v : out_) vh.AddVert(v);
  for (int k = 0; k < vh.CurrentVertCount(); k += 30)
    for (int t = 0; t < 30; t += 3) vh.AddTriangle(k + t, k + t + 1, k + t + 2);
}

void TextVerticalGradientThreeColor::FromTemplate(const engine::TemplateFields& f) {
  f.Read("colorTop", colorTop);
  f.Read("colorCenterTop", colorCenterTop);
  f.Read("colorCenter", colorCenter);
  f.Read("colorBottomTop", colorBottomTop);
  f.Read("colorBottom", colorBottom);
  f.Read("MultiplyTextColor", MultiplyTextColor);
  f.Read("centerPoint", centerPoint);
}

}  // namespace GameFrame
