#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// The UI's vertex streams in the form the software rasteriser draws fastest.
// Kept free of SDL so that the ordering can be checked without a renderer;
// the painter copies the vertices into SDL's type, which has this layout.
struct PaintPoint {
  float x = 0, y = 0;
};
// A corner in screen pixels (y runs down), its colour and its texture
// coordinate (v runs down the image).
struct PaintVertex {
  PaintPoint position;
  Color32 color{255, 255, 255, 255};
  PaintPoint uv;
};
struct PaintRect {
  float x = 0, y = 0, w = 0, h = 0;
};
// A rectangle filled with one colour instead of a copy of identical texels.
struct PaintFill {
  PaintRect rect;
  Color32 color;
};

// SDL's software renderer draws two triangles as one rectangle copy or fill,
// several times faster, when they are an upright rectangle written as (top
// left, bottom left, bottom right), (top left, bottom right, top right); UI
// quads of one colour with their texture upright are rewritten into that order.
void OrderUprightQuads(const std::vector<PaintVertex>& verts, std::vector<int>& idx);

// Finds quads whose part of a texture is a single colour; remembers the
// answer per texture version, since UI sprites rarely change.
class UniformTexels {
 public:
  // The one colour of the texels under a UV rectangle, if they are one.
  std::optional<Color32> Of(const Texture& tex, PaintPoint uv0, PaintPoint uv1);
  // Takes out of `idx` the upright quads (in the order above, one colour)
  // whose texels are one colour, as fills: a filled rectangle costs a small
  // part of a textured one.
  void SplitQuads(const Texture& tex, const std::vector<PaintVertex>& verts, std::vector<int>& idx,
                  std::vector<PaintFill>& fills);

 private:
  std::map<std::tuple<uint64_t, uint32_t, int, int>, std::optional<Color32>> cache_;
};

}  // namespace engine
