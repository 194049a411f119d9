/*
 * Draws a filled image whose borders stay sliced, so a progress bar keeps its end cap's shape
 * instead of having it stretched. Lines works out four cut lines for each axis and pulls in the
 * one where the fill ends; BuildSlicedFill turns the cells between them into quads. OnPopulateMesh
 * gathers the input from the image and leaves other fill settings to the base class.
 */
#include "game/ui/widgets/ExtendImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::Vector2;

float Axis(Vector2 v, bool y) { return y ? v.y : v.x; }
void SetAxis(Vector2& v, bool y, float value) { (y ? v.y : v.x) = value; }

// The engine's sliced image scales borders the same way, axis by axis.
void AdjustBorders(engine::Vector4& b, engine::Rect drawing, Vector2 own) {
  for (int axis = 0; axis < 2; ++axis) {
    float& lo = axis == 0 ? b.x : b.y;
    float& hi = axis == 0 ? b.z : b.w;
    const float size = axis == 0 ? drawing.width : drawing.height;
    const float ownSize = axis == 0 ? own.x : own.y;
    if (ownSize != 0) {
      lo *= size / ownSize;
      hi *= size / ownSize;
    }
    // Borders wider than the rectangle are shrunk together so they meet without crossing: 30 and
    // 30 in a width of 40 become 20 and 20.
    const float sum = lo + hi;
    if (sum > size && sum != 0) {
      lo *= size / sum;
      hi *= size / sum;
    }
  }
}

// Clamping first keeps the cast within a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t Channel(float c) { return static_cast<uint8_t>(std::nearbyint(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

ExtendImage::SliceLines ExtendImage::Lines(const SliceInput& in) {
  const float ppu = in.pixelsPerUnit > 0 ? in.pixelsPerUnit : 1;
  engine::Vector4 border{in.border.x / ppu, in.border.y / ppu, in.border.z / ppu, in.border.w / ppu};
  AdjustBorders(border, in.drawing, in.ownSize);
  const Vector2 size{in.drawing.width, in.drawing.height};
  const Vector2 at{in.drawing.x, in.drawing.y};

  SliceLines l;
  l.vertex[0] = Vector2{in.padding.x / ppu, in.padding.y / ppu};
  l.vertex[1] = Vector2{border.x, border.y};
  l.vertex[2] = Vector2{size.x - border.z, size.y - border.w};
  l.vertex[3] = Vector2{size.x - in.padding.z / ppu, size.y - in.padding.w / ppu};
  for (Vector2& v : l.vertex) v = v + at;
  l.uv = {Vector2{in.outerUV.x, in.outerUV.y}, Vector2{in.innerUV.x, in.innerUV.y}, Vector2{in.innerUV.z, in.innerUV.w},
          Vector2{in.outerUV.z, in.outerUV.w}};

  const bool y = in.vertical;
  auto line = [&](int i) { return Axis(l.vertex[static_cast<size_t>(i)], y); };
  auto tex = [&](int i) { return Axis(l.uv[static_cast<size_t>(i)], y); };
  const float total = line(3) - line(0);
  // A band of no size takes no share, so an empty band never divides by zero.
  auto share = [&](float band) { return total > 0 ? band / total : 0.0f; };
  const float e = share(line(1) - line(0)), f = share(line(2) - line(1)), last = share(line(3) - line(2));
  const float fill = in.fill;
  int& bands = y ? l.bandsY : l.bandsX;
  if (fill >= e + f) {
    bands = 3;
    const float g = last > 0 ? 1 - (fill - e - f) / last : 0.0f;
    SetAxis(l.vertex[3], y, line(3) - (line(3) - line(2)) * g);
    SetAxis(l.uv[3], y, tex(3) - g * (tex(3) - tex(2)));
  } else if (fill >= e) {
    bands = 2;
    SetAxis(l.vertex[2], y, line(2) - (line(2) - line(1)) * (1 - (fill - e) / f));
  } else {
    bands = 1;
    const float g = e > 0 ? 1 - fill / e : 0.0f;
    SetAxis(l.vertex[1], y, line(1) - (line(1) - line(0)) * g);
    SetAxis(l.uv[1], y, tex(1) - g * (tex(1) - tex(0)));
  }
  return l;
}

void ExtendImage::BuildSlicedFill(engine::VertexHelper& vh, const SliceInput& in) {
  const SliceLines l = Lines(in);
  const engine::Color32 c{Channel(in.color.r), Channel(in.color.g), Channel(in.color.b), Channel(in.color.a)};
  vh.Clear();
  for (int i = 0; i < l.bandsX; ++i) {
    for (int j = 0; j < l.bandsY; ++j) {
      // Cell 1, 1 is the middle of the grid, the part a hollow frame leaves out.
      if (i == 1 && j == 1 && !in.fillCenter) continue;
      const auto x0 = static_cast<size_t>(i), y0 = static_cast<size_t>(j);
      const Vector2 lo{l.vertex[x0].x, l.vertex[y0].y}, hi{l.vertex[x0 + 1].x, l.vertex[y0 + 1].y};
      const Vector2 tlo{l.uv[x0].x, l.uv[y0].y}, thi{l.uv[x0 + 1].x, l.uv[y0 + 1].y};
      // Each cell adds its own four vertices, so indices count from here: the second quad starts
      // at 4 and uses 4, 5, 6 and 6, 7, 4.
      const int first = vh.CurrentVertCount();
      vh.AddVert({lo.x, lo.y, 0}, c, {tlo.x, tlo.y});
      vh.AddVert({lo.x, hi.y, 0}, c, {tlo.x, thi.y});
      vh.AddVert({hi.x, hi.y, 0}, c, {thi.x, thi.y});
      vh.AddVert({hi.x, lo.y, 0}, c, {thi.x, tlo.y});
      vh.AddTriangle(first, first + 1, first + 2);
      vh.AddTriangle(first + 2, first + 3, first);
    }
  }
}

// A sprite without borders has nothing to slice, so it takes the base class's fill, as do fills
// that are neither horizontal nor vertical.
bool ExtendImage::UsesSlicedFill() const {
  const auto& sprite = GetSprite();
  return GetType() == Type::Filled && m_SlicedClipMode &&
         (GetFillMethod() == FillMethod::Horizontal || GetFillMethod() == FillMethod::Vertical) && sprite &&
         sprite->border != engine::Vector4{};
}

void ExtendImage::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!UsesSlicedFill()) {
    Image::OnPopulateMesh(vh);
    return;
  }
  const auto& sprite = GetSprite();
  engine::RectTransform* rt = rectTransform();
  const engine::Rect own = rt ? rt->GetRect() : engine::Rect{};
  SliceInput in;
  in.drawing = own;
  // Equal to the drawing size, so the first scaling in AdjustBorders is by 1 and only the
  // shrinking of too-wide borders has an effect.
  in.ownSize = {own.width, own.height};
  in.outerUV = sprite->OuterUV();
  in.innerUV = sprite->InnerUV();
  in.padding = sprite->padding;
  in.border = sprite->border;
  in.pixelsPerUnit = PixelsPerUnit();
  in.vertical = GetFillMethod() == FillMethod::Vertical;
  in.fill = FillAmount();
  in.fillCenter = FillCenter();
  in.color = GetColor();
  BuildSlicedFill(vh, in);
}

void ExtendImage::FromTemplate(const engine::TemplateFields& f) {
  Image::FromTemplate(f);
  f.Read("m_SlicedClipMode", m_SlicedClipMode);
}
