/*
 * Draws triangles into a packed colour buffer and a float depth buffer of the same size. Fill
 * picks one of four builds of FillSpans, which snaps the corners to a fixed grid, finds each row's
 * run of pixels from three integer edge functions, and then tests depth and writes colour along
 * that run. While tracking is on, fills widen a changed span per row, and RestoreFrom copies back
 * just those spans. The span lists get their length from CopyFrom, so a CopyFrom at the current
 * size has to come before tracked fills.
 */
#include "engine/front/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Corners snap to 1/256 of a pixel, so that edges shared by two triangles
// cover each pixel exactly once.
constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;
// The centre of pixel p lies at p * 256 + 128 in these units.
constexpr int64_t kHalf = kSub / 2;

// C++ division cuts towards zero, so a negative quotient with a remainder needs one less: -7 / 2
// gives -3, and the floor is -4.
int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
  int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }  // b > 0

int64_t Snap(float v) {
  // Beyond any picture: keeps the products below within 64 bits (and NaN out).
  constexpr float kLimit = 1.0e6f;
  // Written as a negation because NaN fails every comparison, so it ends up at -1e6. At the limit
  // a coordinate is 2.56e8 steps and an edge product about 2.6e17, against the 9.2e18 that 64 bits
  // hold.
  if (!(v > -kLimit)) v = -kLimit;
  if (!(v < kLimit)) v = kLimit;
  // Rounds halves away from zero as llround does; exact, as a float times 256 plus a half is a double.
  const double d = static_cast<double>(v) * static_cast<double>(kSub);
  return d >= 0 ? static_cast<int64_t>(d + 0.5) : -static_cast<int64_t>(-d + 0.5);
}

uint32_t Mul8(uint32_t a, uint32_t b) {  // a * b / 255, rounded
  // Divides by 255 without a division, for factors up to 255: 128 * 128 gives 16512, then 16576 >>
  // 8 = 64. A factor of 255 returns the other one unchanged.
  uint32_t v = a * b + 128;
  return (v + (v >> 8)) >> 8;
}

Color32 Unpack(uint32_t p) {
  return Color32(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                 static_cast<uint8_t>(p >> 24));
}

int Wrap(int64_t i, int size, bool repeat) {
  if (repeat) {
    // The remainder keeps the sign of i, so -1 in a width of 4 stays -1 and becomes 3 by adding
    // the size.
    i %= size;
    return static_cast<int>(i < 0 ? i + size : i);
  }
  return static_cast<int>(std::clamp<int64_t>(i, 0, size - 1));
}

// Far outside the texture, and NaN, read as its first texel.
int64_t Floor(float f) {
  constexpr float kLimit = 1.0e8f;
  // The range test comes before the cast, since converting a float that the integer type can't
  // hold is undefined.
  return f > -kLimit && f < kLimit ? static_cast<int64_t>(std::floor(f)) : 0;
}

Color32 Sample(const RasterTexture& t, float u, float v) {
  if (!t.bilinear) {
    // At u = 1 and width 4 this is texel 4, which clamps to 3 or repeats to 0.
    int x = Wrap(Floor(u * static_cast<float>(t.width)), t.width, t.repeat);
    int y = Wrap(Floor(v * static_cast<float>(t.height)), t.height, t.repeat);
    return t.texels[static_cast<size_t>(y) * t.width + x];
  }
  // Texel centres sit at half steps.
  float fu = u * static_cast<float>(t.width) - 0.5f, fv = v * static_cast<float>(t.height) - 0.5f;
  int64_t x0 = Floor(fu), y0 = Floor(fv);
  // The clamp matters where Floor gave 0 for a coordinate out of its range: the difference would
  // then be no fraction at all.
  float fx = std::clamp(fu - static_cast<float>(x0), 0.0f, 1.0f), fy = std::clamp(fv - static_cast<float>(y0), 0.0f, 1.0f);
  auto wx = static_cast<uint32_t>(fx * 256.0f), wy = static_cast<uint32_t>(fy * 256.0f);
  int xa = Wrap(x0, t.width, t.repeat), xb = Wrap(x0 + 1, t.width, t.repeat);
  int ya = Wrap(y0, t.height, t.repeat), yb = Wrap(y0 + 1, t.height, t.repeat);
  const Color32* ra = t.texels + static_cast<size_t>(ya) * t.width;
  const Color32* rb = t.texels + static_cast<size_t>(yb) * t.width;
  const Color32 c00 = ra[xa], c10 = ra[xb], c01 = rb[xa], c11 = rb[xb];
  auto mix = [&](uint8_t p00, uint8_t p10, uint8_t p01, uint8_t p11) {
    uint32_t top = p00 * (256 - wx) + p10 * wx, bottom = p01 * (256 - wx) + p11 * wx;
    // The four weights add up to 65536, so the shift takes their average and 32768 rounds it. The
    // sum stays below 2^24 and fits 32 bits.
    return static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
  };
  return Color32(mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
                 mix(c00.a, c10.a, c01.a, c11.a));
}

Color32 Modulate(Color32 t, Color32 c) {
  return Color32(static_cast<uint8_t>(Mul8(t.r, c.r)), static_cast<uint8_t>(Mul8(t.g, c.g)),
                 static_cast<uint8_t>(Mul8(t.b, c.b)), static_cast<uint8_t>(Mul8(t.a, c.a)));
}

// `s` over the straight-alpha pixel `dst`.
uint32_t Blend(uint32_t dst, Color32 s) {
  uint32_t sa = s.a;
  if (sa == 0) return dst;
  if (sa == 255) return Rasterizer::Pack(s);
  Color32 d = Unpack(dst);
  uint32_t inv = 255 - sa;
  // Over an opaque pixel the result stays opaque, so no division by a resulting alpha is needed.
  // For example, 200 at alpha 128 over 100 gives (25600 + 12700 + 127) / 255 = 150.
  if (d.a == 255) {
    auto ch = [&](uint32_t sc, uint32_t dc) { return static_cast<uint8_t>((sc * sa + dc * inv + 127) / 255); };
    return Rasterizer::Pack(Color32(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), 255));
  }
  // Below it is partly see-through as well: the colours mix by their coverage.
  uint32_t dw = d.a * inv;             // 0 .. 255²
  // Never zero, as sa is at least 1 here. Alpha 128 over alpha 128 gives 32640 + 16256 = 48896, an
  // alpha of 192. Over a fully transparent pixel dw is 0, so the colour stored there doesn't show
  // in the result.
  uint32_t total = sa * 255 + dw;      // the result's alpha, times 255
  auto ch = [&](uint32_t sc, uint32_t dc) {
    return static_cast<uint8_t>((sc * sa * 255 + dc * dw + total / 2) / total);
  };
  return Rasterizer::Pack(Color32(ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), static_cast<uint8_t>((total + 127) / 255)));
}

// The depth-tested run of one colour, four pixels at a time, with the same
// arithmetic per pixel as the one-by-one loop; returns where that loop goes on.
// `lo` is where z0 holds; the run starts at `from`.
int FillFlatRun(uint32_t* colours, float* depths, int lo, int from, int hi, float z0, float dz, uint32_t flat) {
  int px = from;
#if defined(__SSE2__)
  const __m128 vz0 = _mm_set1_ps(z0), vdz = _mm_set1_ps(dz), lanes = _mm_setr_ps(0, 1, 2, 3);
  const __m128i colour = _mm_set1_epi32(static_cast<int>(flat));
  // Takes whole groups of four only; up to three pixels are left to the caller's loop. Without
  // SSE2 all of them are.
  for (; px + 3 <= hi; px += 4) {
    // Steps count from lo, not from the clipped start, to match the depths of the one-by-one loop.
    const __m128 i = _mm_add_ps(_mm_set1_ps(static_cast<float>(px - lo)), lanes);
    const __m128 z = _mm_add_ps(vz0, _mm_mul_ps(vdz, i));
    const __m128 d = _mm_loadu_ps(depths + px);
    // Each lane is all ones where the depth passes and all zeros elsewhere, so the masks below
    // pick the new or the old value without a branch. Equal depths pass, and NaN fails.
    const __m128 pass = _mm_cmple_ps(z, d);
    _mm_storeu_ps(depths + px, _mm_or_ps(_mm_and_ps(pass, z), _mm_andnot_ps(pass, d)));
    auto* c = reinterpret_cast<__m128i*>(colours + px);
    const __m128i m = _mm_castps_si128(pass);
    _mm_storeu_si128(c, _mm_or_si128(_mm_and_si128(m, colour), _mm_andnot_si128(m, _mm_loadu_si128(c))));
  }
#else
  (void)colours, (void)depths, (void)lo, (void)hi, (void)z0, (void)dz, (void)flat;
#endif
  return px;
}

// An attribute's plane over the triangle: value at corner 0 plus steps per pixel.
struct Plane {
  float at0, dx, dy;
};

}  // namespace

// Leaves the changed spans alone. If the row count no longer matches them, RestoreFrom falls back
// to a full copy and CopySpansFrom does nothing.
void Rasterizer::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  color_.resize(n);
  depth_.resize(n);
}

void Rasterizer::CopyFrom(const Rasterizer& other) {
  width_ = other.width_;
  height_ = other.height_;
  color_ = other.color_;
  depth_ = other.depth_;
  // lo = width and hi = 0 mean an untouched row: the first min and max against a real span then
  // yield exactly that span.
  changedLo_.assign(static_cast<size_t>(height_), width_);
  changedHi_.assign(static_cast<size_t>(height_), 0);
}

void Rasterizer::RestoreFrom(const Rasterizer& other) {
  // Without a matching size and span lists there is no record of what changed, so everything is
  // copied, depths included.
  if (other.width_ != width_ || other.height_ != height_ || changedLo_.size() != static_cast<size_t>(height_)) {
    CopyFrom(other);
    return;
  }
  for (int y = 0; y < height_; ++y) {
    const int lo = changedLo_[static_cast<size_t>(y)], hi = changedHi_[static_cast<size_t>(y)];
    if (lo >= hi) continue;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(lo);
    std::copy_n(other.color_.begin() + static_cast<std::ptrdiff_t>(at), hi - lo, color_.begin() + static_cast<std::ptrdiff_t>(at));
    // Back to untouched, so that the next round of fills records only its own pixels.
    changedLo_[static_cast<size_t>(y)] = width_;
    changedHi_[static_cast<size_t>(y)] = 0;
  }
}

void Rasterizer::CopySpansFrom(const Rasterizer& other, const std::vector<int>& lo, const std::vector<int>& hi) {
  // Spans of another size would address the wrong pixels, so nothing is copied at all.
  if (other.width_ != width_ || other.height_ != height_ || changedLo_.size() != static_cast<size_t>(height_)) return;
  for (int y = 0; y < height_ && y < static_cast<int>(lo.size()); ++y) {
    const int x0 = std::max(0, lo[static_cast<size_t>(y)]), x1 = std::min(width_, hi[static_cast<size_t>(y)]);
    if (x0 >= x1) continue;
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x0);
    std::copy_n(other.color_.begin() + static_cast<std::ptrdiff_t>(at), x1 - x0, color_.begin() + static_cast<std::ptrdiff_t>(at));
    std::copy_n(other.depth_.begin() + static_cast<std::ptrdiff_t>(at), x1 - x0, depth_.begin() + static_cast<std::ptrdiff_t>(at));
    int& cl = changedLo_[static_cast<size_t>(y)];
    int& ch = changedHi_[static_cast<size_t>(y)];
    // Recorded whether tracking is on or not, so the next RestoreFrom puts these colours back too.
    cl = std::min(cl, x0);
    ch = std::max(ch, x1);
  }
}

// Clears the part of `area` inside the buffer; 1 is the far plane. The changed spans don't record
// it, so RestoreFrom won't undo a clear.
void Rasterizer::Clear(PixelSpan area, uint32_t argb) {
  area.x0 = std::max(area.x0, 0);
  area.y0 = std::max(area.y0, 0);
  area.x1 = std::min(area.x1, width_);
  area.y1 = std::min(area.y1, height_);
  if (area.Empty()) return;
  for (int y = area.y0; y < area.y1; ++y) {
    size_t row = static_cast<size_t>(y) * width_;
    std::fill(color_.begin() + static_cast<std::ptrdiff_t>(row + area.x0),
              color_.begin() + static_cast<std::ptrdiff_t>(row + area.x1), argb);
    std::fill(depth_.begin() + static_cast<std::ptrdiff_t>(row + area.x0),
              depth_.begin() + static_cast<std::ptrdiff_t>(row + area.x1), 1.0f);
  }
}

void Rasterizer::Fill(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, Color32 color,
                      const RasterTexture* texture, bool opaque) {
  if (width_ <= 0 || height_ <= 0) return;
  // A texture without texels or size counts as none, and the triangle gets the plain colour.
  if (texture && (!texture->texels || texture->width <= 0 || texture->height <= 0)) texture = nullptr;
  RasterVertex v[3] = {a, b, c};
  if (texture) {
    if (opaque) FillSpans<true, true>(v, color, texture);
    else FillSpans<true, false>(v, color, texture);
  } else if (opaque) {
    FillSpans<false, true>(v, color, nullptr);
  } else {
    FillSpans<false, false>(v, color, nullptr);
  }
}

template <bool Textured, bool Opaque>
void Rasterizer::FillSpans(const RasterVertex (&in)[3], Color32 color, const RasterTexture* texture) {
  int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = Snap(in[i].x);
    Y[i] = Snap(in[i].y);
  }
  // Twice the signed area in grid units. Zero means that the snapped corners lie on one line, and
  // returning here also keeps det below from being zero.
  int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  // Either way round on screen: the caller has already culled back faces.
  int order[3] = {0, 1, 2};
  // Swapping two corners makes the area positive, so inside is the positive side of each edge for
  // either winding. The attributes have to be read through the same order.
  if (area < 0) std::swap(order[1], order[2]);
  int64_t x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = X[order[i]];
    y[i] = Y[order[i]];
  }

  // Edge i runs between the two other corners; inside is where all three are >= 0.
  struct Edge {
    int64_t a, b, c;
  } edges[3];
  for (int i = 0; i < 3; ++i) {
    int p = (i + 1) % 3, q = (i + 2) % 3;
    Edge& e = edges[i];
    e.a = y[p] - y[q];
    e.b = x[q] - x[p];
    // Makes a * x + b * y + c zero at both ends of the edge.
    e.c = -(e.a * x[p] + e.b * y[p]);
    // Top-left rule: a pixel centre exactly on an edge belongs to a left or top edge only.
    bool topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
    // The values are whole numbers, so taking off 1 turns just an exact 0 negative and leaves
    // strictly inside centres at 0 or more.
    if (!topLeft) e.c -= 1;
  }

  int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
  int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
  // The first pixel whose centre is not left of the triangle: minX 640 (2.5 pixels) gives 2, and
  // 641 gives 3.
  auto px0 = static_cast<int>(std::max<int64_t>(0, CeilDiv(minX - kHalf, kSub)));
  auto px1 = static_cast<int>(std::min<int64_t>(width_ - 1, FloorDiv(maxX - kHalf, kSub)));
  auto py0 = static_cast<int>(std::max<int64_t>(0, CeilDiv(minY - kHalf, kSub)));
  auto py1 = static_cast<int>(std::min<int64_t>(height_ - 1, FloorDiv(maxY - kHalf, kSub)));
  if (px0 > px1 || py0 > py1) return;

  // Planes of the interpolated values, from the snapped corners.
  const RasterVertex& v0 = in[order[0]];
  const RasterVertex& v1 = in[order[1]];
  const RasterVertex& v2 = in[order[2]];
  const double fx0 = static_cast<double>(x[0]) / kSub, fy0 = static_cast<double>(y[0]) / kSub;
  const double d1x = static_cast<double>(x[1] - x[0]) / kSub, d1y = static_cast<double>(y[1] - y[0]) / kSub;
  const double d2x = static_cast<double>(x[2] - x[0]) / kSub, d2y = static_cast<double>(y[2] - y[0]) / kSub;
  const double det = d1x * d2y - d2x * d1y;
  auto plane = [&](double a0, double a1, double a2) {
    return Plane{static_cast<float>(a0), static_cast<float>(((a1 - a0) * d2y - (a2 - a0) * d1y) / det),
                 static_cast<float>(((a2 - a0) * d1x - (a1 - a0) * d2x) / det)};
  };
  // Projected depth is already linear on screen, so it needs no division by w.
  const Plane pz = plane(v0.z, v1.z, v2.z);
  Plane pw{}, pu{}, pv{};
  if constexpr (Textured) {
    // A w close to zero gets a large finite reciprocal instead of infinity.
    auto inv = [](float w) { return std::fabs(w) < 1e-12f ? 1e12 : 1.0 / static_cast<double>(w); };
    double i0 = inv(v0.w), i1 = inv(v1.w), i2 = inv(v2.w);
    // u itself is not linear on screen, but u / w and 1 / w are, so the pixel loop divides one by
    // the other. Between u 0 at w 1 and u 1 at w 3, the middle has (1/6) / (2/3) = 0.25, not 0.5.
    pw = plane(i0, i1, i2);
    pu = plane(v0.uv.x * i0, v1.uv.x * i1, v2.uv.x * i2);
    pv = plane(v0.uv.y * i0, v1.uv.y * i1, v2.uv.y * i2);
  }
  const uint32_t flat = Pack(color);
  const bool white = color == Color32(255, 255, 255, 255);

  for (int py = py0; py <= py1; ++py) {
    const int64_t cy = static_cast<int64_t>(py) * kSub + kHalf;
    int lo = px0, hi = px1;
    for (const Edge& e : edges) {
      int64_t k = e.a * kHalf + e.b * cy + e.c;  // at the centre of pixel 0
      int64_t step = e.a * kSub;
      // Solves k + p * step >= 0 for the pixel p. With k = -600 and step = 256 the run starts at
      // 3. A negative step bounds the right end, and a horizontal edge takes or drops the whole
      // row.
      if (step > 0) lo = std::max<int64_t>(lo, CeilDiv(-k, step));
      else if (step < 0) hi = std::min<int64_t>(hi, FloorDiv(k, -step));
      else if (k < 0) hi = lo - 1;
    }
    if (lo > hi) continue;
    // Clipped, the span's values still start from its own first pixel, so a
    // pixel gets the same value clipped or not.
    int from = lo, to = hi;
    if (clipLo_) {
      from = std::max(from, (*clipLo_)[static_cast<size_t>(py)]);
      // The clip's upper bound is exclusive and `to` is inclusive. Both lists need an entry for
      // every row reached here.
      to = std::min(to, (*clipHi_)[static_cast<size_t>(py)] - 1);
      if (from > to) continue;
    }
    // Values at the span's first pixel centre; each pixel is then one step
    // on from there (never summed up, which would drift over a long span).
    const float ox = static_cast<float>(lo + 0.5 - fx0), oy = static_cast<float>(py + 0.5 - fy0);
    const float z0 = pz.at0 + pz.dx * ox + pz.dy * oy;
    float w0 = 0, u0 = 0, vv0 = 0;
    if constexpr (Textured) {
      w0 = pw.at0 + pw.dx * ox + pw.dy * oy;
      u0 = pu.at0 + pu.dx * ox + pu.dy * oy;
      vv0 = pv.at0 + pv.dx * ox + pv.dy * oy;
    }
    if (tracking_) {
      int& cl = changedLo_[static_cast<size_t>(py)];
      int& ch = changedHi_[static_cast<size_t>(py)];
      // Records the whole run before the depth test, so it may include pixels that end up
      // unchanged.
      cl = std::min(cl, from);
      ch = std::max(ch, to + 1);
    }
    const size_t row = static_cast<size_t>(py) * width_;
    uint32_t* colours = color_.data() + row;
    float* depths = depth_.data() + row;
    int px = from;
    if constexpr (!Textured && Opaque) px = FillFlatRun(colours, depths, lo, from, to, z0, pz.dx, flat);
    for (; px <= to; ++px) {
      const auto i = static_cast<float>(px - lo);
      const float z = z0 + pz.dx * i;
      // Equal depth passes, so of two opaque surfaces at one depth the later one shows. NaN is
      // rejected.
      if (!(z <= depths[px])) continue;
      if constexpr (Textured) {
        float iw = w0 + pw.dx * i;
        float u = (u0 + pu.dx * i) / iw, v = (vv0 + pv.dx * i) / iw;
        Color32 t = Sample(*texture, u, v);
        // Skipping white changes nothing in the result, since multiplying by 255 returns the
        // texel.
        if (!white) t = Modulate(t, color);
        if constexpr (Opaque) {
          colours[px] = Pack(t);
          depths[px] = z;
        } else {
          // The depth stays as it was, so blended triangles don't hide each other and the order of
          // the calls decides how they mix.
          colours[px] = Blend(colours[px], t);
        }
      } else if constexpr (Opaque) {
        colours[px] = flat;
        depths[px] = z;
      } else {
        colours[px] = Blend(colours[px], color);
      }
    }
  }
}

}  // namespace engine
