/*
 * Rewrites the index lists of UI triangles in place and leaves the vertices alone.
 * OrderUprightQuads gives each pair of triangles that forms an upright, one-colour rectangle a
 * fixed corner order, and SplitQuads then recognises quads by that order alone, so it has to run
 * second. SplitQuads asks Of for the colour under a quad's texture rectangle and turns the quad
 * into a plain fill if there is just one. Of keeps its answers in cache_ from call to call.
 */
#include "engine/front/QuadBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

void OrderUprightQuads(const std::vector<PaintVertex>& verts, std::vector<int>& idx) {
  // Quads are looked for only at multiples of six; a shorter rest at the end stays as it is.
  for (size_t i = 0; i + 5 < idx.size(); i += 6) {
    int* t = &idx[i];
    // The quad's four corners, if the two triangles make one.
    int corner[4];
    // Counts distinct corners: a fifth one is counted but not stored, which ends the loop and
    // fails the test for four.
    int n = 0;
    for (int k = 0; k < 6 && n <= 4; ++k) {
      bool seen = false;
      for (int m = 0; m < n; ++m) seen = seen || corner[m] == t[k];
      if (!seen && n < 4) corner[n] = t[k];
      if (!seen) ++n;
    }
    if (n != 4) continue;
    float x0 = verts[corner[0]].position.x, x1 = x0, y0 = verts[corner[0]].position.y, y1 = y0;
    for (int c : corner) {
      x0 = std::min(x0, verts[c].position.x);
      x1 = std::max(x1, verts[c].position.x);
      y0 = std::min(y0, verts[c].position.y);
      y1 = std::max(y1, verts[c].position.y);
    }
    int tl = -1, tr = -1, bl = -1, br = -1;
    for (int c : corner) {
      PaintPoint p = verts[c].position;
      // Exact comparison works, as the bounds are copies of these same floats. A rectangle of no
      // width has every corner on the left, so tr and br stay -1 and it is skipped.
      bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
      if (left && top) tl = c;
      else if (right && top) tr = c;
      else if (left && bottom) bl = c;
      else if (right && bottom) br = c;
    }
    // Only an upright rectangle of one colour with its texture upright in it:
    // then either diagonal splits it into the same pixels.
    if (tl < 0 || tr < 0 || bl < 0 || br < 0) continue;
    const Color32& c = verts[tl].color;
    if (!(verts[tr].color == c) || !(verts[bl].color == c) || !(verts[br].color == c)) continue;
    const PaintPoint &uTl = verts[tl].uv, &uTr = verts[tr].uv, &uBl = verts[bl].uv, &uBr = verts[br].uv;
    if (uTl.y != uTr.y || uBl.y != uBr.y || uTl.x != uBl.x || uTr.x != uBr.x) continue;
    // With tl 0, tr 1, br 2 and bl 3, the list 0 1 2 2 3 0 becomes 0 3 2 0 2 1.
    int out[6] = {tl, bl, br, tl, br, tr};
    std::copy(out, out + 6, t);
  }
}

std::optional<Color32> UniformTexels::Of(const Texture& tex, PaintPoint uv0, PaintPoint uv1) {
  auto* t2 = dynamic_cast<const Texture2D*>(&tex);
  if (!t2) return std::nullopt;
  int w = t2->Width(), h = t2->Height();
  // The vertices' v runs down the image, the texture's rows up.
  float u0 = std::min(uv0.x, uv1.x), u1 = std::max(uv0.x, uv1.x);
  float v0 = 1.0f - std::max(uv0.y, uv1.y), v1 = 1.0f - std::min(uv0.y, uv1.y);
  int x0 = std::clamp(static_cast<int>(std::floor(u0 * w)), 0, w - 1);
  // The last texel is inclusive: at width 32, u from 0.25 to 0.5 gives texels 8 to 15. The lower
  // bound x0 keeps at least one texel when the range is empty.
  int x1 = std::clamp(static_cast<int>(std::ceil(u1 * w)) - 1, x0, w - 1);
  int y0 = std::clamp(static_cast<int>(std::floor(v0 * h)), 0, h - 1);
  int y1 = std::clamp(static_cast<int>(std::ceil(v1 * h)) - 1, y0, h - 1);
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > 4096) return std::nullopt;  // not worth the look
  auto key = std::make_tuple(tex.Id(), tex.Version(), (x0 << 16) | x1, (y0 << 16) | y1);
  // A stored nullopt is an answer too: those texels are known to differ.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const auto& px = t2->GetPixels32();
  std::optional<Color32> out = px[static_cast<size_t>(y0) * w + x0];
  // The break leaves just the row, so this loop tests `out` as well before it is dereferenced
  // again.
  for (int y = y0; y <= y1 && out; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!(px[static_cast<size_t>(y) * w + x] == *out)) {
        out.reset();
        break;
      }
  if (cache_.size() > 4096) cache_.clear();
  cache_[key] = out;
  return out;
}

void UniformTexels::SplitQuads(const Texture& tex, const std::vector<PaintVertex>& verts, std::vector<int>& idx,
                               std::vector<PaintFill>& fills) {
  // `keep` never passes i, so kept indices can move down within the same list.
  size_t keep = 0;
  for (size_t i = 0; i < idx.size(); i += 6) {
    size_t n = std::min<size_t>(6, idx.size() - i);
    const int* t = &idx[i];
    bool quad = n == 6 && t[0] == t[3] && t[2] == t[4];  // the top-left form OrderUprightQuads makes
    std::optional<Color32> texel;
    if (quad) {
      const PaintVertex &tl = verts[t[0]], &br = verts[t[2]];
      const PaintVertex &bl = verts[t[1]], &tr = verts[t[5]];
      quad = tl.position.x < br.position.x && tl.position.y < br.position.y && bl.position.x == tl.position.x &&
             tr.position.y == tl.position.y;
      if (quad) texel = Of(tex, tl.uv, br.uv);
    }
    if (texel) {
      const PaintVertex &tl = verts[t[0]], &br = verts[t[2]];
      auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
      Color32 c{mul(texel->r, tl.color.r), mul(texel->g, tl.color.g), mul(texel->b, tl.color.b),
                mul(texel->a, tl.color.a)};
      fills.push_back({PaintRect{tl.position.x, tl.position.y, br.position.x - tl.position.x,
                                 br.position.y - tl.position.y},
                       c});
      continue;
    }
    for (size_t k = 0; k < n; ++k) idx[keep++] = idx[i + k];
  }
  idx.resize(keep);
}

}  // namespace engine
