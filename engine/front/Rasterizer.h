#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

// A corner of a triangle ready to fill: x, y in the buffer's pixels (top
// down), z the projected depth (-1 near .. 1 far), w the clip w (perspective
// correction of the texture coordinates).
struct RasterVertex {
  float x = 0, y = 0, z = 0, w = 1;
  Vector2 uv;
};

// Pixels to sample: row 0 at the bottom, as Texture2D keeps them.
struct RasterTexture {
  const Color32* texels = nullptr;
  int width = 0, height = 0;
  bool repeat = false;    // else clamped to the edges
  bool bilinear = false;  // else the nearest texel
};

// A rectangle of buffer pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelSpan {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Fills triangles into a colour buffer with a depth buffer beside it, the way
// a GPU does: pixel centres inside the edges (top-left rule), depth and
// texture coordinates interpolated perspective-correctly. The colour buffer
// keeps straight alpha, so pixels nothing covered stay transparent for what
// is drawn below the picture.
class Rasterizer {
 public:
  // Sizes the buffers; their content is undefined until cleared.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Colour to `argb` and depth to the far plane, within `area`.
  void Clear(PixelSpan area, uint32_t argb);

  // Opaque: depth tested and written, colour replaced. Otherwise depth tested
  // only and blended over the buffer. `texture` may be empty; its texels are
  // multiplied by `color`.
  void Fill(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, Color32 color,
            const RasterTexture* texture, bool opaque);

  // The same pixels and depths as `other`, of its size.
  void CopyFrom(const Rasterizer& other);
  // While on, remembers which pixels of each row a fill touched...
  void TrackChanges(bool on) { tracking_ = on; }
  // ...so that this puts back `other`'s colours there alone (it has this size).
  // The depths there stay as the fills left them: a caller that tests against
  // them again copies them first (CopySpansFrom).
  void RestoreFrom(const Rasterizer& other);
  // `other`'s pixels and depths within lo[y] <= x < hi[y] of each row, remembered as touched.
  void CopySpansFrom(const Rasterizer& other, const std::vector<int>& lo, const std::vector<int>& hi);
  // Fills reach only lo[y] <= x < hi[y] of each row (the lists outlive the clip); empty: everywhere.
  void ClipTo(const std::vector<int>* lo, const std::vector<int>* hi) {
    clipLo_ = lo;
    clipHi_ = hi;
  }

  // ARGB8888 (alpha in the top byte), rows top down, Width() pixels a row.
  const uint32_t* Pixels() const { return color_.data(); }

  static uint32_t Pack(Color32 c) {
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
  }

 private:
  template <bool Textured, bool Opaque>
  void FillSpans(const RasterVertex (&v)[3], Color32 color, const RasterTexture* texture);

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> color_;
  std::vector<float> depth_;
  bool tracking_ = false;
  std::vector<int> changedLo_, changedHi_;  // by row: the touched pixels lo <= x < hi
  const std::vector<int>* clipLo_ = nullptr;
  const std::vector<int>* clipHi_ = nullptr;
};

}  // namespace engine
