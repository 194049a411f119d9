/*
 * Turns a text's triangles into four lists of coloured screen triangles: outline and fill, each
 * for the text and for its shadow. Each triangle is cut to its glyph's texture rectangle, then
 * emitted once per ring offset in the outline's colour and once in place in its own colours. An
 * outline is thus many shifted copies of the glyph, and its cost grows with the number of offsets.
 */
#include "engine/front/OutlinedText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

OutlineLook OutlineLook::Of(const Material& m) {
  OutlineLook l;
  if (m.HasProperty("_OutlineColor")) l.outlineColor = m.GetColor("_OutlineColor");
  l.outlineWidth = m.GetFloat("_OutlineWidth");
  if (m.HasProperty("_ShadowOutlineColor")) l.shadowOutlineColor = m.GetColor("_ShadowOutlineColor");
  l.shadowOutlineWidth = m.GetFloat("_ShadowOutlineWidth");
  return l;
}

namespace {

struct Corner {
  float x, y;    // local position
  float u, v;    // texture
  float c[4];    // colour 0..255
};

// Position, texture and colour move together, so a cut corner still shows the same texel and shade
// as before the cut.
Corner Lerp(const Corner& a, const Corner& b, float t) {
  Corner r;
  r.x = a.x + (b.x - a.x) * t;
  r.y = a.y + (b.y - a.y) * t;
  r.u = a.u + (b.u - a.u) * t;
  r.v = a.v + (b.v - a.v) * t;
  for (int i = 0; i < 4; ++i) r.c[i] = a.c[i] + (b.c[i] - a.c[i]) * t;
  return r;
}

// Keeps the part of a polygon where side(corner) >= 0.
template <typename F>
void ClipBy(std::vector<Corner>& poly, std::vector<Corner>& scratch, F side) {
  scratch.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const Corner& a = poly[i];
    const Corner& b = poly[(i + 1) % poly.size()];
    const float da = side(a), db = side(b);
    if (da >= 0) scratch.push_back(a);
    // An edge that changes sides gains a corner where side is 0: with da 3 and db -1 that is t =
    // 0.75. The signs differ here, so da - db is not zero.
    if ((da >= 0) != (db >= 0)) scratch.push_back(Lerp(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}

Corner From(const UIVertex& v) {
  return {v.position.x, v.position.y, v.uv0.x, v.uv0.y,
          {static_cast<float>(v.color.r), static_cast<float>(v.color.g), static_cast<float>(v.color.b),
           static_cast<float>(v.color.a)}};
}

// Adding 0.5 rounds to nearest: 127.5 becomes 128, and 255.5 still truncates to 255.
uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

}  // namespace

void BuildOutlinedText(const VertexHelper& vh, const OutlineLook& look, const std::function<PaintPoint(Vector3)>& toScreen,
                       Color tint, float alpha, OutlinedTextLayers& out) {
  out.shadowOutline.clear();
  out.shadowFill.clear();
  out.outline.clear();
  out.fill.clear();
  const auto& verts = vh.Vertices();
  const auto& idx = vh.Indices();
  std::vector<Corner> poly, scratch;
  // A ring of offsets, with an inner ring for wide outlines so that thin strokes leave no gaps.
  std::vector<Vector2> ring;
  auto ringFor = [&](float w) {
    ring.clear();
    // Written this way so that a NaN width also gives no outline.
    if (!(w > 0)) return;
    // Width 1 gives 8 offsets; width 4 gives 16 directions at distances 4 and 2, so 32.
    const int n = w > 2 ? 16 : 8;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      ring.push_back({std::cos(a) * w, std::sin(a) * w});
      if (w > 2) ring.push_back({std::cos(a) * w * 0.5f, std::sin(a) * w * 0.5f});
    }
  };
  auto emit = [&](std::vector<PaintVertex>& dst, Vector2 offset, const Color* solid) {
    // Draws the convex polygon as a fan from corner 0: four corners give 0 1 2 and 0 2 3.
    for (size_t k = 1; k + 1 < poly.size(); ++k)
      for (size_t j : {size_t(0), k, k + 1}) {
        const Corner& c = poly[j];
        PaintVertex pv;
        // The offset is added in local units, so the outline scales and turns with the text.
        pv.position = toScreen({c.x + offset.x, c.y + offset.y, 0});
        pv.uv = {c.u, 1.0f - c.v};
        // An outline copy ignores the tint and the corner's colour but keeps its alpha, so it
        // fades with the letter.
        if (solid)
          pv.color = {To8(solid->r * 255), To8(solid->g * 255), To8(solid->b * 255), To8(solid->a * c.c[3] * alpha)};  // c.c is 0..255
        else
          pv.color = {To8(c.c[0] * tint.r), To8(c.c[1] * tint.g), To8(c.c[2] * tint.b), To8(c.c[3] * alpha)};
        dst.push_back(pv);
      }
  };
  // An incomplete triple at the end is left out.
  for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
    const UIVertex* tri[3];
    bool bad = false;
    for (int k = 0; k < 3; ++k) {
      const int i = idx[t + static_cast<size_t>(k)];
      if (i < 0 || static_cast<size_t>(i) >= verts.size()) bad = true;
      else tri[k] = &verts[static_cast<size_t>(i)];
    }
    if (bad) continue;
    // The first corner speaks for the whole triangle: -1 in uv3.x marks a shadow, uv1 and uv2 are
    // the low and high corners of the glyph's rectangle.
    const bool shadow = tri[0]->uv3.x == -1.0f;
    poly = {From(*tri[0]), From(*tri[1]), From(*tri[2])};
    const float u0 = tri[0]->uv1.x, v0 = tri[0]->uv1.y, u1 = tri[0]->uv2.x, v1 = tri[0]->uv2.y;
    // Without a glyph rectangle the triangle is drawn as it stands and has no outline.
    const bool rect = u1 > u0 && v1 > v0;
    if (rect) {
      ClipBy(poly, scratch, [&](const Corner& c) { return c.u - u0; });
      ClipBy(poly, scratch, [&](const Corner& c) { return u1 - c.u; });
      ClipBy(poly, scratch, [&](const Corner& c) { return c.v - v0; });
      ClipBy(poly, scratch, [&](const Corner& c) { return v1 - c.v; });
    }
    // Nothing is left when the triangle lay wholly outside the rectangle.
    if (poly.size() < 3) continue;
    if (rect) {
      const Color& solid = shadow ? look.shadowOutlineColor : look.outlineColor;
      ringFor(shadow ? look.shadowOutlineWidth : look.outlineWidth);
      for (Vector2 o : ring) emit(shadow ? out.shadowOutline : out.outline, o, &solid);
    }
    emit(shadow ? out.shadowFill : out.fill, {0, 0}, nullptr);
  }
}

}  // namespace engine
