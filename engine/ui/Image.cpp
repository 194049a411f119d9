/*
 * Turns a sprite or texture into quads or a triangle fan inside a rectangle. Image picks one of
 * four builders by its type; they share the sprite's UV rectangle, the vertex colour and, where
 * sizes come from sprite pixels, the PixelsPerUnit scale. Simple and filled images go through
 * DrawingRect, which can keep the sprite's aspect, while sliced borders and tiles use the whole
 * rectangle. Setters only mark the graphic, and the builders run later through OnPopulateMesh.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/UiComponents.h"

namespace engine {

namespace {

// Maps a point linearly from the area to the UV rectangle: x 25 in an area from 0 to 100 with UVs
// from 0 to 1 gives 0.25. An area with no width or height gives the UV's lower edge instead of
// dividing by zero.
Vector2 UvAt(Rect area, Rect uv, Vector2 p) {
  float tx = area.width != 0 ? (p.x - area.x) / area.width : 0;
  float ty = area.height != 0 ? (p.y - area.y) / area.height : 0;
  return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

void AddQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Color32 c, Vector2 uv0, Vector2 uv1) {
  // Indices count from the vertices already present, so quads can be appended one after another.
  int s = vh.CurrentVertCount();
  vh.AddVert({p0.x, p0.y, 0}, c, {uv0.x, uv0.y});
  vh.AddVert({p0.x, p1.y, 0}, c, {uv0.x, uv1.y});
  vh.AddVert({p1.x, p1.y, 0}, c, {uv1.x, uv1.y});
  vh.AddVert({p1.x, p0.y, 0}, c, {uv1.x, uv0.y});
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Where a ray from `c` at `deg` leaves the rectangle.
Vector2 RayToEdge(Rect r, Vector2 c, float deg) {
  float a = deg * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Each axis gives the distance to the side the ray faces, or infinity when the ray runs nearly
  // parallel to it; the smaller one is hit first. From (5, 5) in a 10 by 10 rectangle at 0
  // degrees, tx is 5 and ty infinite, giving (10, 5). The final clamp takes up rounding.
  float tx = d.x > 1e-6f ? (r.xMax() - c.x) / d.x : (d.x < -1e-6f ? (r.xMin() - c.x) / d.x : inf);
  float ty = d.y > 1e-6f ? (r.yMax() - c.y) / d.y : (d.y < -1e-6f ? (r.yMin() - c.y) / d.y : inf);
  float t = std::min(tx, ty);
  return {Mathf::Clamp(c.x + d.x * t, r.xMin(), r.xMax()), Mathf::Clamp(c.y + d.y * t, r.yMin(), r.yMax())};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  // The sprite decides texture, preferred size and UVs, so layout, material and vertices are all
  // marked.
  SetAllDirty();
}

void Image::SetFillAmount(float a) {
  // Clamping comes before the comparison, so setting 1.5 on a full image causes no rebuild.
  a = Mathf::Clamp01(a);
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetVerticesDirty();
}

// A sprite at 200 pixels per unit on a canvas with reference 100 gives 2, so 64 sprite pixels
// cover 32 canvas units. Without a sprite or canvas 100 stands in, and a reference of zero or less
// gives 1, which keeps the result usable as a divisor.
float Image::PixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->ReferencePixelsPerUnit() : 100.0f;
  return ref > 0 ? spritePpu / ref : 1.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  float ppu = PixelsPerUnit();
  // With both anchors at the same point the size delta is the full size, no longer an addition to
  // a stretched parent area.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta({sprite_->rect.width / ppu, sprite_->rect.height / ppu});
  SetAllDirty();
}

std::shared_ptr<Texture> Image::MainTexture() const { return sprite_ ? sprite_->texture : nullptr; }

float Image::PreferredWidth() const { return sprite_ ? sprite_->rect.width / PixelsPerUnit() : 0; }
float Image::PreferredHeight() const { return sprite_ ? sprite_->rect.height / PixelsPerUnit() : 0; }

Rect Image::SpriteUv() const { return sprite_ ? sprite_->UvRect() : Rect{0, 0, 1, 1}; }

Rect Image::DrawingRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->GetRect() : Rect{};
  // These checks also keep the two ratio divisions below from dividing by zero.
  if (!preserveAspect_ || !sprite_ || sprite_->rect.height <= 0 || r.height <= 0) return r;
  // Shrink to the sprite's aspect around the pivot.
  float spriteRatio = sprite_->rect.width / sprite_->rect.height;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rt->Pivot();
  // A 2:1 sprite in a 100 by 100 rectangle gets height 50, and with pivot y 0.5 the rectangle
  // moves up by 25 to stay centred.
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  switch (type_) {
    case Type::Simple: BuildSimple(vh); break;
    case Type::Sliced: BuildSliced(vh); break;
    case Type::Tiled: BuildTiled(vh); break;
    case Type::Filled: BuildFilled(vh); break;
  }
}

void Image::BuildSimple(VertexHelper& vh) const {
  Rect r = DrawingRect();
  Rect uv = SpriteUv();
  vh.Reserve(4, 6);  // a new graphic's stream would grow three times for its one quad
  AddQuad(vh, r.min(), r.max(), VertexColor(), uv.min(), uv.max());
}

void Image::BuildSliced(VertexHelper& vh) const {
  Vector4 b = sprite_ ? sprite_->border : Vector4{};
  // With no borders there is nothing to slice, and the simple path also applies the aspect
  // setting, which the sliced path does not.
  if (b == Vector4{}) {
    BuildSimple(vh);
    return;
  }
  Rect r = rectTransform() ? rectTransform()->GetRect() : Rect{};
  Rect uv = SpriteUv();
  float ppu = PixelsPerUnit();
  // Borders in canvas units, shrunk together when the rectangle is smaller than they are.
  Vector4 e{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
  // Left and right borders of 30 each in a width of 40 get the factor 2/3, so both become 20 and
  // the middle column vanishes. Each axis shrinks on its own.
  float sx = e.x + e.z > r.width && e.x + e.z > 0 ? r.width / (e.x + e.z) : 1.0f;
  float sy = e.y + e.w > r.height && e.y + e.w > 0 ? r.height / (e.y + e.w) : 1.0f;
  e = {e.x * sx, e.y * sy, e.z * sx, e.w * sy};
  // UV units per sprite pixel. The UV cuts use the unshrunk borders, so squeezed corners still
  // show their whole border art.
  float tw = sprite_->rect.width > 0 ? uv.width / sprite_->rect.width : 0;
  float th = sprite_->rect.height > 0 ? uv.height / sprite_->rect.height : 0;
  float xs[4] = {r.xMin(), r.xMin() + e.x, r.xMax() - e.z, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + e.y, r.yMax() - e.w, r.yMax()};
  float us[4] = {uv.xMin(), uv.xMin() + b.x * tw, uv.xMax() - b.z * tw, uv.xMax()};
  float vs[4] = {uv.yMin(), uv.yMin() + b.y * th, uv.yMax() - b.w * th, uv.yMax()};
  Color32 c = VertexColor();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (!fillCenter_ && i == 1 && j == 1) continue;
      // Columns or rows shrunk to nothing add no vertices.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      AddQuad(vh, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void Image::BuildTiled(VertexHelper& vh) const {
  Rect r = rectTransform() ? rectTransform()->GetRect() : Rect{};
  Rect uv = SpriteUv();
  float ppu = PixelsPerUnit();
  // Without a sprite the tile is the rectangle itself, which gives a single quad.
  float tileW = sprite_ ? sprite_->rect.width / ppu : r.width;
  float tileH = sprite_ ? sprite_->rect.height / ppu : r.height;
  if (tileW <= 0 || tileH <= 0 || r.width <= 0 || r.height <= 0) return;
  // Guard against a tiny tile flooding the stream.
  constexpr int kMaxTiles = 4096;
  // A 1000 by 1000 rectangle with 1 by 1 tiles would need a million quads; the side becomes
  // 15.625, which makes 64 by 64. The replacement tile is square whatever the sprite's shape.
  if ((r.width / tileW) * (r.height / tileH) > kMaxTiles) {
    tileW = tileH = std::sqrt(r.width * r.height / kMaxTiles);
  }
  Color32 c = VertexColor();
  // The small margin stops rounding in the repeated additions from adding a sliver at the far
  // edge.
  for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tileH) {
    float y1 = std::min(y + tileH, r.yMax());
    float fv = (y1 - y) / tileH;
    for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tileW) {
      float x1 = std::min(x + tileW, r.xMax());
      // The last tile is cut, not squeezed: with width 25 and tiles of 10 the third is 5 wide and
      // uses half of the UV width.
      float fu = (x1 - x) / tileW;
      AddQuad(vh, {x, y}, {x1, y1}, c, uv.min(), {uv.x + uv.width * fu, uv.y + uv.height * fv});
    }
  }
}

void Image::BuildFilled(VertexHelper& vh) const {
  if (fillAmount_ <= 0.0f) return;
  Rect r = DrawingRect();
  Rect uv = SpriteUv();
  Color32 c = VertexColor();
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Rect f = r;
    if (fillMethod_ == FillMethod::Horizontal) {
      f.width = r.width * fillAmount_;
      if (fillOrigin_ == 1) f.x = r.xMax() - f.width;
    } else {
      f.height = r.height * fillAmount_;
      if (fillOrigin_ == 1) f.y = r.yMax() - f.height;
    }
    // UVs are taken against the whole rectangle, so the sprite is uncovered, not squashed. At
    // amount 0.25 from the right, u runs over the last quarter of the sprite.
    AddQuad(vh, f.min(), f.max(), c, UvAt(r, uv, f.min()), UvAt(r, uv, f.max()));
    return;
  }
  // Radial fills: a fan from the centre over the part of the rectangle
  // that the sweep covers, the rectangle's corners inside the sweep included.
  Vector2 centre;
  float start;  // degrees, counter-clockwise from +x
  float sweepTotal;
  // The mask keeps any origin within the four-entry tables: 5 becomes 1.
  int o = fillOrigin_ & 3;
  if (fillMethod_ == FillMethod::Radial360) {
    centre = r.center();
    const float starts[4] = {-90, 180, 90, 0};  // bottom, left, top, right
    start = starts[o];
    sweepTotal = 360;
  } else if (fillMethod_ == FillMethod::Radial180) {
    const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
    centre = centres[o];
    // Clockwise from the edge's left-hand end as seen from inside.
    const float cw[4] = {180, 90, 0, -90};
    // Both directions cover the same half from opposite ends. For the bottom origin, clockwise
    // runs from 180 down to 0 and counter-clockwise from 0 up to 180.
    start = fillClockwise_ ? cw[o] : cw[o] - 180;
    sweepTotal = 180;
  } else {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    centre = corners[o];
    const float cw[4] = {90, 0, -90, 180};
    start = fillClockwise_ ? cw[o] : cw[o] - 90;
    sweepTotal = 90;
  }
  float sign = fillClockwise_ ? -1.0f : 1.0f;
  float sweep = sweepTotal * fillAmount_;
  std::vector<Vector2> pts;
  pts.push_back(RayToEdge(r, centre, start));
  std::vector<std::pair<float, Vector2>> inside;
  const Vector2 rc[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (Vector2 k : rc) {
    Vector2 d = k - centre;
    // In a 90 degree fill the centre is itself a corner; it has no direction and is already the
    // hub of the fan.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start in the sweep's direction; adding 720 keeps fmod's input
    // positive. Clockwise from the bottom (-90) of a square, the bottom left corner at -135 gives
    // 45, so a quarter fill of 90 degrees includes it.
    float rel = std::fmod((ang - start) * sign + 720.0f, 360.0f);
    // Corners at either end of the sweep are left out because the two edge points already cover
    // them.
    if (rel > 1e-3f && rel < sweep - 1e-3f) inside.emplace_back(rel, k);
  }
  // The fan joins neighbours in the list, so corners must follow the order of the sweep and not
  // that of the table.
  std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [_, k] : inside) pts.push_back(k);
  pts.push_back(RayToEdge(r, centre, start + sign * sweep));
  int base = vh.CurrentVertCount();
  Vector2 cuv = UvAt(r, uv, centre);
  vh.AddVert({centre.x, centre.y, 0}, c, cuv);
  for (Vector2 p : pts) vh.AddVert({p.x, p.y, 0}, c, UvAt(r, uv, p));
  // Each pair of neighbouring points forms a triangle with the hub, so n points give n - 1
  // triangles.
  for (int i = 0; i + 1 < static_cast<int>(pts.size()); ++i) vh.AddTriangle(base, base + 1 + i, base + 2 + i);
}

void Image::FromTemplate(const TemplateFields& j) {
  // The base marks the graphic before the fields below are read; this works because the rebuild
  // comes later, from the queue.
  Graphic::FromTemplate(j);
  // "atlas" names the packed atlas that holds the sprite.
  if (j.Has("sprite") && j.Has("atlasTag")) {
    // Named by tag alone: the atlas may come later, through its request.
    std::string tag, name;
    if (j.Read("atlasTag", tag) && j.Read("sprite", name)) {
      // The callback may run after the image is gone, so it holds a Ref and looks the image up
      // again.
      Ref<Image> self(this);
      SpriteAtlasManager::RequestAtlas(tag, [self, name](std::shared_ptr<SpriteAtlas> atlas) {
        // A sprite set while the atlas was on its way wins.
        if (Image* image = self.Get(); image && atlas && !image->GetSprite())
          if (auto sprite = atlas->GetSprite(name)) image->SetSprite(std::move(sprite));
      });
    }
  } else if (j.Has("sprite")) {
    sprite_ = j.ReadSprite("sprite", "atlas");
  }
  // "type" names the component in a template, so the drawing type has its own key. The readers
  // of names are asked only for fields that are there: each builds its list of names.
  if (j.Has("imageType"))
    j.ReadEnum("imageType", type_,
               {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Tiled", Type::Tiled}, {"Filled", Type::Filled}});
  if (j.Has("fillMethod"))
    j.ReadEnum("fillMethod", fillMethod_,
               {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360}});
  j.Read("fillOrigin", fillOrigin_);
  j.Read("fillAmount", fillAmount_);
  j.Read("fillClockwise", fillClockwise_);
  j.Read("fillCenter", fillCenter_);
  j.Read("preserveAspect", preserveAspect_);
  j.Read("maskable", maskable);
  // The template wrote the field directly, past the clamp in SetFillAmount.
  fillAmount_ = Mathf::Clamp01(fillAmount_);
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  AddQuad(vh, r.min(), r.max(), VertexColor(), uvRect_.min(), uvRect_.max());
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  rt->SetAnchorMax(rt->AnchorMin());
  // Only the shown part counts: a texture 256 wide with a UV width of 0.5 gives 128. No
  // pixels-per-unit scale is applied here.
  rt->SetSizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::FromTemplate(const TemplateFields& j) {
  Graphic::FromTemplate(j);
  if (j.Has("texture")) texture_ = j.ReadTexture("texture");
  j.Read("uvRect", uvRect_);
  j.Read("maskable", maskable);
}

}  // namespace engine
