/*
 * Fills in a sprite from a texture and derives its world bounds and texture coordinates from the
 * pixel rect. The fields are public and can change after Create, so the getters check the texture
 * and scale again.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  auto s = std::make_shared<Sprite>();
  if (rect.width <= 0 || rect.height <= 0) {
    rect = texture ? Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                   : Rect(0, 0, 0, 0);
  }
  // The name has to be read before the texture pointer is moved into the sprite.
  if (texture) s->name = texture->Name();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border = border;
  return s;
}

Bounds Sprite::GetBounds() const {
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  Vector3 size(rect.width / ppu, rect.height / ppu, 0);
  // The centre is relative to the pivot: 100 x 50 pixels at 100 per unit with pivot (0, 0) gives
  // size (1, 0.5) and centre (0.5, 0.25).
  Vector3 centre((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0);
  return Bounds(centre, size);
}

Rect Sprite::UvRect() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vector4 Sprite::OuterUV() const {
  Rect r = UvRect();
  return {r.xMin(), r.yMin(), r.xMax(), r.yMax()};
}

Vector4 Sprite::InnerUV() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  return {(rect.x + border.x) / w, (rect.y + border.y) / h, (rect.xMax() - border.z) / w, (rect.yMax() - border.w) / h};
}

}  // namespace engine
