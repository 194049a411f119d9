#pragma once
#include <functional>
#include <vector>

#include "engine/front/QuadBatch.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Material;

// Stands in for the outline text shader: each triangle is cut to its
// glyph's texture rectangle (uv1 to uv2); that part is drawn at offsets
// round a ring in the outline colour, then in the vertices' own colours.
// Shadow triangles (uv3.x = -1) take the shadow's values and all go first.
struct OutlinedTextLayers {
  // Drawn in this order.
  std::vector<PaintVertex> shadowOutline, shadowFill, outline, fill;
};

struct OutlineLook {
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // in the graphic's local units
  Color shadowOutlineColor{1, 1, 1, 1};
  float shadowOutlineWidth = 0;
  static OutlineLook Of(const Material& m);
};

// `toScreen` takes a local position to painter pixels (y down); `tint` and
// `alpha` multiply every colour. Triangle lists, three vertices per triangle.
void BuildOutlinedText(const VertexHelper& vh, const OutlineLook& look, const std::function<PaintPoint(Vector3)>& toScreen,
                       Color tint, float alpha, OutlinedTextLayers& out);

}  // namespace engine
