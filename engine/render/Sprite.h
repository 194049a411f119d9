#pragma once
#include <memory>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture drawn as a 2D image. A plain record: images and
// sprite renderers hold it through std::shared_ptr.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;  // may be empty (drawn as white)
  Rect rect;                           // in texture pixels, origin bottom left
  Vector2 pivot{0.5f, 0.5f};           // normalised within rect
  Vector4 border;                      // left, bottom, right, top, in pixels; for sliced drawing
  float pixelsPerUnit = 100.0f;
  Vector4 padding;                     // transparent edge trimmed by packing: left, bottom, right, top, pixels

  // A sprite over `rect` of the texture (the whole texture when rect is empty).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect = {},
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        Vector4 border = {});

  const std::string& Name() const { return name; }
  // Pivot in pixels from the rect's bottom-left corner.
  Vector2 PivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
  // Size and placement in world units around the pivot.
  Bounds GetBounds() const;
  // Texture coordinates of the rect (0..1); the whole unit square without a texture.
  Rect UvRect() const;
  // Texture coordinates (xMin, yMin, xMax, yMax) of the rect, and of the rect
  // inside the border.
  Vector4 OuterUV() const;
  Vector4 InnerUV() const;
};

}  // namespace engine
