#pragma once
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

// An image that, filled horizontally or vertically over a nine-sliced
// sprite, cuts the fill across the slices so the borders keep their shape
// (progress bars with rounded ends). Other settings draw as a plain image.
// Template form: {"type": "ExtendImage", "m_SlicedClipMode": true, ...image fields}.
class ExtendImage : public engine::Image {
 public:
  bool m_SlicedClipMode = false;

  // What the sliced fill reads of the image; all in canvas units except
  // the sprite's own numbers (pixels and texture coordinates).
  struct SliceInput {
    engine::Rect drawing;       // the pixel-adjusted rectangle
    engine::Vector2 ownSize;    // the component's own rectangle size
    engine::Vector4 outerUV, innerUV;  // xMin, yMin, xMax, yMax
    engine::Vector4 padding, border;   // left, bottom, right, top, pixels
    float pixelsPerUnit = 1;
    bool vertical = false;
    float fill = 1;
    bool fillCenter = true;
    engine::Color color = engine::Color::white();
  };
  // The four vertex lines and texture lines after the fill cut, per axis.
  struct SliceLines {
    std::array<engine::Vector2, 4> vertex, uv;
    int bandsX = 3, bandsY = 3;  // drawn bands along each axis
  };
  static SliceLines Lines(const SliceInput& in);
  static void BuildSlicedFill(engine::VertexHelper& vh, const SliceInput& in);
  // Whether the image's settings call for the sliced fill.
  bool UsesSlicedFill() const;

  void FromTemplate(const engine::TemplateFields& f);

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};
