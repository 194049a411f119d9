/*
 * Turns a list of meshes into a software-drawn picture for one camera and copies it to an SDL
 * renderer. Draw sets up view_, then takes one of three ways: an empty list with a background is a
 * plain fill, a background with items goes through DrawLayered and its per-camera cache, and the
 * rest is projected, rasterised and blended over the target. Project makes triangles that name
 * their texture by index in textureList_, so that list must not be cleared until FillTri has used
 * them. draws_ is the clock by which Forget drops what has gone unused.
 */
#include "engine/front/WorldPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

using ClipVertex = ClipCorner;

// Keeps the part of a convex polygon where dist(v) >= 0.
template <typename Dist>
void ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, Dist dist) {
  scratch.clear();
  size_t n = poly.size();
  // Walks the edges a to b, the last one wrapping round to the first corner. An empty polygon
  // skips the loop, so the modulo never sees zero.
  for (size_t i = 0; i < n; ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % n];
    float da = dist(a.clip), db = dist(b.clip);
    if (da >= 0) scratch.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The signs differ here, so the divisor cannot be zero. With da = 1 and db = -3, t is 0.25:
      // the cut lies a quarter of the way to b. A corner exactly on the plane can come out twice,
      // which only adds a triangle without area.
      float t = da / (da - db);
      ClipVertex v;
      v.clip = a.clip + (b.clip - a.clip) * t;
      v.uv = a.uv + (b.uv - a.uv) * t;
      scratch.push_back(v);
    }
  }
  poly.swap(scratch);
}

// Triangles are clipped a little outside the view as well, so the rasteriser
// never sees coordinates far beyond the picture.
constexpr float kGuardBand = 2.0f;

// Textures and picture sizes not used for this many draws are let go.
constexpr uint64_t kUnusedDraws = 600;

// Which sides of the view a clip-space point lies beyond; NaN lies beyond all.
constexpr uint8_t kNear = 1, kRight = 2, kLeft = 4, kTop = 8, kBottom = 16, kFar = 32;
constexpr uint8_t kClipBits = kNear | kRight | kLeft | kTop | kBottom;  // the far plane only rejects
// The tests are written as !(x >= 0) so that a NaN sets the bit; the far test is a plain
// comparison and stays clear for it. With w = 1, x = 1.5 is outside the view but within the guard
// band and gets no bit, while x = 2.5 gets kRight.
inline uint8_t OutCode(const Vector4& c) {
  uint8_t code = 0;
  if (!(c.z + c.w >= 0)) code |= kNear;
  if (!(kGuardBand * c.w - c.x >= 0)) code |= kRight;
  if (!(kGuardBand * c.w + c.x >= 0)) code |= kLeft;
  if (!(kGuardBand * c.w - c.y >= 0)) code |= kTop;
  if (!(kGuardBand * c.w + c.y >= 0)) code |= kBottom;
  if (c.z > c.w) code |= kFar;
  return code;
}

// Matrices are indexed m[column][row]. The bottom row is left out, so this suits affine matrices
// such as an item's placement, not projections.
inline Vector3 Transform3x4(const Matrix4x4& m, Vector3 p) {
  return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0],
          m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1],
          m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2]};
}

// Keeps w, which the clipping tests and the perspective divide need.
inline Vector4 Transform4(const Matrix4x4& m, Vector3 p) {
  return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0],
          m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1],
          m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2],
          m.m[0][3] * p.x + m.m[1][3] * p.y + m.m[2][3] * p.z + m.m[3][3]};
}

// Rounds to nearest after clamping, so 0.5 gives 128 and values above 1 give 255 instead of
// wrapping round.
uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The list still belongs to the texture; callers keep just a pointer into it. A null texture or
// one of another kind gives null, and AddTexture then reports no texture.
const std::vector<Color32>* PixelsOf(const Texture* t) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(t)) return &t2->GetPixels32();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) return &rt->Pixels();
  return nullptr;
}

}  // namespace

// The streaming textures belong to the painter and were made by renderer_, so the painter has to
// go while that renderer still exists.
WorldPainter::~WorldPainter() {
  for (Upload& u : uploads_)
    if (u.texture) SDL_DestroyTexture(u.texture);
}

Vector3 WorldPainter::LightDirection() { return Vector3(0.35f, 1.0f, -0.55f).Normalized(); }

// Expects a unit normal. Faces turned away from the light stay at kAmbient instead of going black:
// a dot product of 0.5 gives 0.45 + 0.55 * 0.5 = 0.725, and a face square to the light gives 1.
float WorldPainter::Shade(Vector3 normal) {
  float d = std::max(0.0f, Vector3::Dot(normal, LightDirection()));
  return kAmbient + (1.0f - kAmbient) * d;
}

// Rounds the edges rather than the size, so rects that share an edge meet without a gap or
// overlap. The flip to top down swaps the ends: on a target 1080 high, a rect with y = 0 and
// height 540 gets y0 = 540 and y1 = 1080. A rect wholly off the target comes out with no width or
// height.
TargetBox WorldPainter::BoxOn(const Rect& r, int width, int height) {
  int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
  int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::lround(height - (r.y + r.height))), 0, height);
  int y1 = std::clamp(static_cast<int>(std::lround(height - r.y)), 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Returns the index in textureList_, or -1 when there is nothing usable to sample. In that case
// opaque stays true, so the item's colour alone decides whether its triangles are see-through.
int WorldPainter::AddTexture(const Texture* t, bool& opaque) {
  opaque = true;
  if (!t || t->Width() <= 0 || t->Height() <= 0) return -1;
  const std::vector<Color32>* pixels = PixelsOf(t);
  if (!pixels || pixels->size() != static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height())) return -1;
  auto [it, added] = looks_.try_emplace(t->Id());
  TextureLook& look = it->second;
  // The scan over all pixels is repeated only when the texture's version has moved on; otherwise
  // the remembered answer serves.
  if (added || look.version != t->Version()) {
    look.version = t->Version();
    look.opaque = std::all_of(pixels->begin(), pixels->end(), [](const Color32& c) { return c.a == 255; });
  }
  look.lastUsed = draws_;
  opaque = look.opaque;
  RasterTexture rt;
  // A bare pointer into the texture's own pixels, good for this draw; Forget empties the list at
  // the end.
  rt.texels = pixels->data();
  rt.width = t->Width();
  rt.height = t->Height();
  rt.repeat = t->GetWrapMode() == TextureWrapMode::Repeat;
  // The same choice as the canvases' copies make, so both look alike.
  rt.bilinear = !textures_.NearestOnly() && t->GetFilterMode() != FilterMode::Point;
  textureList_.push_back(rt);
  return static_cast<int>(textureList_.size()) - 1;
}

// Appends the item's visible triangles to out, in picture coordinates with their final flat
// colour. It reads view_, so Draw must have filled that first. With bounds set, view_'s min and
// max grow to take in the corners, from which Draw works out the area to clear and send.
void WorldPainter::Project(const WorldItem& item, std::vector<Tri>& out, bool bounds) {
  ViewSetup& f = view_;
  std::vector<ClipVertex>& poly = poly_;
  std::vector<ClipVertex>& scratch = scratch_;
  std::vector<RasterVertex>& corners = corners_;
  const Mesh* mesh = item.mesh;
  if (!mesh || mesh->TriangleCount() == 0) return;
  const auto& v = mesh->Vertices();
  const auto& uv = mesh->Uv();
  const auto& colors = mesh->Colors();
  const auto& idx = mesh->Triangles();
  const size_t nv = v.size();
  // The vertices are transformed once up front, since triangles share them. The storage is reused
  // between items, so a vertex with a clip bit set keeps an old raster value, which must not be
  // read.
  world_.resize(nv);
  verts_.resize(nv);
  const Matrix4x4& lw = item.localToWorld;
  for (size_t i = 0; i < nv; ++i) {
    const Vector3 w = Transform3x4(lw, v[i]);
    world_[i] = w;
    Projected& p = verts_[i];
    p.clip = Transform4(f.viewProj, w);
    // The third row of the view matrix alone: the distance along the camera's view, used later for
    // sorting.
    p.viewZ = f.view.m[0][2] * w.x + f.view.m[1][2] * w.y + f.view.m[2][2] * w.z + f.view.m[3][2];
    p.code = OutCode(p.clip);
    if (!(p.code & kClipBits)) {
      // Inside every clipping plane: its place in the picture serves every triangle it is a corner of.
      const Vector4& c = p.clip;
      // Passing both the left and right tests implies w >= 0, so points behind the eye do not get
      // here. Just a w close to zero is left to guard the division against.
      float cw = std::fabs(c.w) < 1e-6f ? 1e-6f : c.w;
      p.raster.x = c.x / cw * f.toX + f.offX;
      p.raster.y = c.y / cw * f.toY + f.offY;
      p.raster.z = c.z / cw;
      p.raster.w = cw;
    }
  }
  bool texOpaque = true;
  int tex = AddTexture(item.texture, texOpaque);
  // Texture coordinates count only when there is one for each vertex; otherwise the mesh is drawn
  // in plain colour.
  bool hasUv = tex >= 0 && uv.size() == nv;
  const bool vertexColours = colors.size() == nv;
  const Vector4 st = item.textureST;
  auto tiled = [&st](Vector2 t) { return Vector2(t.x * st.x + st.z, t.y * st.y + st.w); };
  const int texIndex = hasUv ? tex : -1;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    int ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
    const Projected &pa = verts_[ia], &pb = verts_[ib], &pc = verts_[ic];
    // Quick reject: wholly beyond one side of the view.
    if (pa.code & pb.code & pc.code) continue;
    // Faces are clockwise seen from the front, so this normal faces the viewer.
    Vector3 n = Vector3::Cross(world_[ib] - world_[ia], world_[ic] - world_[ia]);
    // In perspective any point of the triangle's plane gives the same sign, so one corner is
    // enough. In an orthographic view the direction to the eye is the same everywhere.
    Vector3 toEye = f.ortho ? -f.camFwd : f.camPos - world_[ia];
    if (item.backFacesOnly) {
      // Both culling tests also drop triangles seen exactly edge-on, where the dot product is 0.
      if (Vector3::Dot(n, toEye) >= 0) continue;
    } else if (!item.twoSided && Vector3::Dot(n, toEye) <= 0) {
      continue;
    }
    // Turns the normal towards the viewer so that a two-sided face is lit by the side that is
    // seen.
    if (item.twoSided) n = Vector3::Dot(n, toEye) < 0 ? -n : n;
    float shade = item.lit ? Shade(n.Normalized()) : 1.0f;
    Color col = item.color;
    // One colour for the whole triangle, taken from its first corner; vertex colours are not
    // blended across it.
    if (vertexColours) col = col * colors[ia];
    // Shading dims the colour but leaves alpha alone, so light does not change how see-through a
    // face is.
    Color32 col8(To8(col.r * shade), To8(col.g * shade), To8(col.b * shade), To8(col.a));
    float depth = (pa.viewZ + pb.viewZ + pc.viewZ) / 3.0f;
    bool opaque = texOpaque && col.a >= 1.0f;

    // Reached by triangles with all three corners inside the clipping planes, the one case in
    // which all three raster values are fresh.
    if (!((pa.code | pb.code | pc.code) & kClipBits)) {
      Tri& tri = out.emplace_back();
      tri.v[0] = pa.raster;
      tri.v[1] = pb.raster;
      tri.v[2] = pc.raster;
      if (hasUv) {
        tri.v[0].uv = tiled(uv[ia]);
        tri.v[1].uv = tiled(uv[ib]);
        tri.v[2].uv = tiled(uv[ic]);
      }
      tri.depth = depth;
      tri.color = col8;
      tri.texture = texIndex;
      tri.opaque = opaque;
      if (bounds)
        for (const RasterVertex& rv : tri.v) {
          f.minX = std::min(f.minX, rv.x);
          f.maxX = std::max(f.maxX, rv.x);
          f.minY = std::min(f.minY, rv.y);
          f.maxY = std::max(f.maxY, rv.y);
        }
      continue;
    }

    poly.clear();
    poly.push_back({pa.clip, hasUv ? tiled(uv[ia]) : Vector2()});
    poly.push_back({pb.clip, hasUv ? tiled(uv[ib]) : Vector2()});
    poly.push_back({pc.clip, hasUv ? tiled(uv[ic]) : Vector2()});
    // Clipping happens before the divide by w, because corners behind the eye would land in
    // mirrored places. These planes must match the tests in OutCode.
    ClipPolygon(poly, scratch, [](const Vector4& p) { return p.z + p.w; });  // near plane
    ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w - p.x; });
    ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w + p.x; });
    ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w - p.y; });
    ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w + p.y; });
    if (poly.size() < 3) continue;

    corners.clear();
    for (const ClipVertex& cv : poly) {
      float w = std::fabs(cv.clip.w) < 1e-6f ? 1e-6f : cv.clip.w;
      RasterVertex rv;
      rv.x = cv.clip.x / w * f.toX + f.offX;
      rv.y = cv.clip.y / w * f.toY + f.offY;
      rv.z = cv.clip.z / w;
      rv.w = w;
      rv.uv = cv.uv;
      f.minX = std::min(f.minX, rv.x);
      f.maxX = std::max(f.maxX, rv.x);
      f.minY = std::min(f.minY, rv.y);
      f.maxY = std::max(f.maxY, rv.y);
      corners.push_back(rv);
    }
    // The clipped polygon is convex, so a fan from its first corner covers it: five corners give
    // three triangles. All pieces carry the whole triangle's depth and so keep together when
    // sorted.
    for (size_t k = 1; k + 1 < corners.size(); ++k)
      out.push_back({{corners[0], corners[k], corners[k + 1]}, depth, col8, texIndex, opaque});
  }
}

void WorldPainter::Draw(const Camera& camera, const std::vector<WorldItem>& items, int targetWidth,
                        int targetHeight, std::optional<Color> background) {
  // Counted before anything else, so the lastUsed marks set in this draw equal draws_ and Forget
  // keeps what was used.
  ++draws_;
  tris_.clear();
  textureList_.clear();
  trianglesDrawn_ = 0;
  const TargetBox box = BoxOn(camera.PixelRect(), targetWidth, targetHeight);
  if (box.width <= 0 || box.height <= 0) return;
  ViewSetup& f = view_;
  f.view = camera.WorldToCameraMatrix();
  f.proj = camera.ProjectionMatrix();
  // From world space to clip space in one step.
  f.viewProj = f.proj * f.view;
  const Rect pr = camera.PixelRect();
  const Transform* ct = camera.transform();
  f.camPos = ct ? ct->Position() : Vector3::zero();
  f.camFwd = ct ? ct->Rotation() * Vector3::forward() : Vector3::forward();
  f.ortho = camera.Orthographic();
  // From clip space to the picture's pixels, top down.
  f.toX = 0.5f * pr.width;
  // box is already cut to the target while pr is not, so the difference moves the origin to the
  // box. With pr.x = -50, a width of 200 and box.x = 0, offX is 50 and clip x = 0 lands on pixel
  // 50.
  f.offX = pr.x + 0.5f * pr.width - static_cast<float>(box.x);
  // Negative because clip space points up and picture rows run down: the rect's top edge, y = 1,
  // gives the smallest row.
  f.toY = -0.5f * pr.height;
  f.offY = static_cast<float>(targetHeight) - pr.y - 0.5f * pr.height - static_cast<float>(box.y);
  // Starts inside out, so the first corner sets all four bounds.
  f.minX = f.minY = 1e30f;
  f.maxX = f.maxY = -1e30f;

  const PixelSpan whole{0, 0, box.width, box.height};
  if (background && items.empty()) {
    SDL_Rect r{box.x, box.y, box.width, box.height};
    // Fills without blending so the rect is replaced, then leaves the renderer in blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, To8(background->r), To8(background->g), To8(background->b), 255);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Forget();
    return;
  }
  if (background) {
    DrawLayered(camera, items, box, *background);
    Forget();
    return;
  }
  for (const WorldItem& item : items) Project(item, tris_, true);
  if (tris_.empty()) {
    Forget();
    return;
  }
  // Only the part the triangles reach is cleared, filled and sent on.
  PixelSpan area = whole;
  area.x0 = std::max(0, static_cast<int>(std::floor(f.minX)));
  area.y0 = std::max(0, static_cast<int>(std::floor(f.minY)));
  area.x1 = std::min(box.width, static_cast<int>(std::ceil(f.maxX)) + 1);
  area.y1 = std::min(box.height, static_cast<int>(std::ceil(f.maxY)) + 1);
  raster_.Resize(box.width, box.height);
  // Zero is a fully transparent pixel, so the target shows through wherever no triangle is drawn
  // when Present blends the picture.
  raster_.Clear(area, 0);
  seeThrough_.clear();
  for (const Tri& tri : tris_) {
    if (!tri.opaque) {
      // Pointers into tris_, which must not grow from here until they have been drawn.
      seeThrough_.push_back(&tri);
      continue;
    }
    FillTri(raster_, tri);
  }
  // Blending depends on order, so the farthest go first; the stable sort keeps equal depths in
  // list order, which avoids flicker between frames.
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Tri* x, const Tri* y) { return x->depth > y->depth; });
  for (const Tri* tri : seeThrough_) FillTri(raster_, *tri);
  trianglesDrawn_ = static_cast<int>(tris_.size());
  Present(box, area, raster_, false);
  Forget();
}

void WorldPainter::FillTri(Rasterizer& into, const Tri& tri) const {
  into.Fill(tri.v[0], tri.v[1], tri.v[2], tri.color, tri.texture >= 0 ? &textureList_[tri.texture] : nullptr,
            tri.opaque);
}

// The matrix is compared by its bits. A change from 0 to -0 thus counts as a different look, which
// costs a repaint but cannot show a stale picture.
bool WorldPainter::ItemKey::operator==(const ItemKey& o) const {
  return mesh == o.mesh && meshVersion == o.meshVersion && texture == o.texture &&
         textureVersion == o.textureVersion && std::memcmp(&localToWorld, &o.localToWorld, sizeof(Matrix4x4)) == 0 &&
         color == o.color && textureST == o.textureST && lit == o.lit && twoSided == o.twoSided &&
         backFacesOnly == o.backFacesOnly;
}

// The versions are part of the key because a mesh or texture can be edited in place under the same
// pointer.
WorldPainter::ItemKey WorldPainter::KeyOf(const WorldItem& item) {
  ItemKey k;
  k.mesh = item.mesh;
  k.meshVersion = item.mesh ? item.mesh->Version() : 0;
  k.texture = item.texture;
  k.textureVersion = item.texture ? item.texture->Version() : 0;
  k.localToWorld = item.localToWorld;
  k.color = item.color;
  k.textureST = item.textureST;
  k.lit = item.lit;
  k.twoSided = item.twoSided;
  k.backFacesOnly = item.backFacesOnly;
  return k;
}

// Works in steps that depend on their order: match item states to this list, decide whether the
// still picture holds, repaint it if not, project the movers, then compose layer.work and present
// it. view_ must already be set up by Draw.
void WorldPainter::DrawLayered(const Camera& camera, const std::vector<WorldItem>& items, const TargetBox& box,
                               Color background) {
  const PixelSpan whole{0, 0, box.width, box.height};
  auto [lit, fresh] = layers_.try_emplace(&camera);
  Layer& layer = lit->second;
  layer.lastUsed = draws_;
  // Counts this camera's own layered draws from 1, which leaves 0 free to mean never drawn in
  // Seen::lastDraw.
  const uint64_t now = ++layer.draws;
  // What the camera sees from where: any change paints the still part again.
  const ViewSetup& f = view_;
  const bool sameView = !fresh && layer.width == box.width && layer.height == box.height &&
                        layer.background == background &&
                        std::memcmp(&layer.viewProj, &f.viewProj, sizeof(Matrix4x4)) == 0 &&
                        std::memcmp(&layer.view, &f.view, sizeof(Matrix4x4)) == 0 && layer.camPos == f.camPos &&
                        layer.camFwd == f.camFwd && layer.toX == f.toX && layer.toY == f.toY &&
                        layer.offX == f.offX && layer.offY == f.offY;

  // How long each item has looked the same; whether the still picture holds every item baked into it as it is.
  size_t bakedSeen = 0;
  bool settledOutside = false, changed = false;
  // Items in the places they had in the last draw's list keep their states
  // there; otherwise each state moves to its item's new place, and those of
  // items not drawn now go (a baked one that went changes the picture).
  bool sameList = layer.lastSources.size() == items.size();
  for (size_t i = 0; sameList && i < items.size(); ++i) sameList = layer.lastSources[i] == items[i].source;
  if (!sameList) {
    lastPlaces_.clear();
    // If a source was listed several times, its first place wins. A baked state lost this way is
    // noticed later, when bakedSeen falls short of bakedCount.
    for (size_t i = 0; i < layer.lastSources.size(); ++i)
      if (layer.lastSources[i]) lastPlaces_.try_emplace(layer.lastSources[i], i);
    movedStates_.assign(items.size(), Layer::Seen{});
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i].source) continue;
      auto it = lastPlaces_.find(items[i].source);
      if (it == lastPlaces_.end()) continue;
      movedStates_[i] = layer.states[it->second];
      lastPlaces_.erase(it);  // a second item of the same source starts afresh
    }
    // What is left in lastPlaces_ was not claimed by an item of this draw.
    for (const auto& [source, place] : lastPlaces_) changed = changed || layer.states[place].baked;
    layer.states.swap(movedStates_);
    layer.lastSources.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) layer.lastSources[i] = items[i].source;
  }
  itemState_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const WorldItem& item = items[i];
    itemState_[i] = nullptr;
    if (!item.source) continue;  // made for this frame alone
    Layer::Seen& seen = layer.states[i];
    ItemKey key = KeyOf(item);
    // A missed draw restarts the count just as a changed look does. An item first seen in draw 1
    // and unchanged since reaches a count of 8, and so kSettleDraws, in draw 9.
    if (seen.lastDraw == 0 || seen.lastDraw + 1 != now || !(seen.key == key)) {
      if (seen.baked) seen.changed = true;
      seen.key = key;
      seen.stableDraws = 0;
    } else {
      ++seen.stableDraws;
    }
    seen.lastDraw = now;
    if (seen.baked && !seen.changed) ++bakedSeen;
    if (!seen.baked && seen.stableDraws >= kSettleDraws) settledOutside = true;
    changed = changed || seen.changed;
    // Points into layer.states, which must not be resized or swapped for the rest of the draw.
    itemState_[i] = &seen;
  }
  // The count catches baked items that are absent without having set changed. A new view makes the
  // picture invalid but leaves the items' stable counts alone, so settled items are baked again at
  // once.
  const bool valid = sameView && layer.valid && !changed && bakedSeen == layer.bakedCount;
  const bool rebake = !valid || settledOutside;
  if (rebake) {
    // The still part again: background, then the opaque faces of every item that has settled.
    layer.width = box.width;
    layer.height = box.height;
    layer.background = background;
    layer.viewProj = f.viewProj;
    layer.view = f.view;
    layer.camPos = f.camPos;
    layer.camFwd = f.camFwd;
    layer.toX = f.toX;
    layer.toY = f.toY;
    layer.offX = f.offX;
    layer.offY = f.offY;
    layer.base.Resize(box.width, box.height);
    layer.base.Clear(whole, Rasterizer::Pack(Color32(To8(background.r), To8(background.g), To8(background.b), 255)));
    layer.seeThrough.clear();
    layer.textures.clear();
    layer.bakedCount = 0;
    layer.bakedOpaque = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      Layer::Seen* seen = itemState_[i];
      if (!seen) continue;
      // Decided afresh on each repaint: an item that changed had its count reset to 0 above, so it
      // drops out and is drawn as a mover until it settles again.
      seen->baked = seen->stableDraws >= kSettleDraws;
      seen->changed = false;
      if (!seen->baked) continue;
      ++layer.bakedCount;
      baking_.clear();
      Project(items[i], baking_, false);
      for (Tri& tri : baking_) {
        if (tri.opaque) {
          FillTri(layer.base, tri);
          ++layer.bakedOpaque;
          continue;
        }
        // Kept to be blended each frame with the rest; its texture found again by pointer then.
        if (tri.texture >= 0) {
          const Texture* t = items[i].texture;
          auto slot = std::find(layer.textures.begin(), layer.textures.end(), t);
          // Changes the index from textureList_, which lasts one draw, to a slot in
          // layer.textures, which lasts as long as the bake.
          tri.texture = static_cast<int>(slot - layer.textures.begin());
          if (slot == layer.textures.end()) layer.textures.push_back(t);
        }
        layer.seeThrough.push_back(tri);
      }
    }
    layer.valid = true;
  }

  // The items still moving, over the still picture.
  for (size_t i = 0; i < items.size(); ++i)
    if (!itemState_[i] || !itemState_[i]->baked) Project(items[i], tris_, false);
  // The baked textures follow those of this frame's items. If the list holds 5 entries here, slot
  // 1 becomes index 6, so one entry must be added for each slot even when a texture can't be used.
  int baseTexture = static_cast<int>(textureList_.size());
  for (const Texture* t : layer.textures) {
    bool opaque = true;
    if (AddTexture(t, opaque) < 0) textureList_.push_back(RasterTexture{});  // keeps the slots in step
  }
  bakedRefs_.clear();
  for (Tri& tri : layer.seeThrough) {
    // A copy is adjusted, so layer.seeThrough keeps its slot numbers for later draws. The list is
    // complete before pointers into it are taken below.
    bakedRefs_.push_back(tri);
    if (tri.texture >= 0) bakedRefs_.back().texture = baseTexture + tri.texture;
  }
  std::vector<const Tri*>& all = sorted_;
  auto farFirst = [](const Tri* x, const Tri* y) { return x->depth > y->depth; };
  if (rebake) {
    // The still picture as a frame without movers shows it: its see-through faces blended in, far ones first.
    layer.shown.CopyFrom(layer.base);
    all.clear();
    for (const Tri& tri : bakedRefs_) all.push_back(&tri);
    std::stable_sort(all.begin(), all.end(), farFirst);
    for (const Tri* tri : all) FillTri(layer.shown, *tri);
    layer.work.CopyFrom(layer.shown);
  } else {
    layer.work.RestoreFrom(layer.shown);
  }

  // Where this frame's own triangles may reach, the picture is made again
  // from the opaque still part up; everywhere else it is the still picture
  // as shown, which holds the same pixels there.
  const int h = box.height, w = box.width;
  // An empty span for each row: the start at the right edge, the end at 0. Rows no triangle
  // touches stay that way.
  regionLo_.assign(static_cast<size_t>(h), w);
  regionHi_.assign(static_cast<size_t>(h), 0);
  for (const Tri& tri : tris_) {
    float x0 = tri.v[0].x, x1 = x0, y0 = tri.v[0].y, y1 = y0;
    for (const RasterVertex& v : tri.v) {
      x0 = std::min(x0, v.x);
      x1 = std::max(x1, v.x);
      y0 = std::min(y0, v.y);
      y1 = std::max(y1, v.y);
    }
    // A margin of a pixel on each side; corners that are not finite may reach anywhere.
    int px0 = 0, px1 = w, py0 = 0, py1 = h;
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
      const float fw = static_cast<float>(w), fh = static_cast<float>(h);
      // Clamped while still a float, as converting an out-of-range float to int is undefined. The
      // ends are exclusive: x from 10.3 to 12.4 gives 9 and 15, so pixels 9 to 14.
      px0 = static_cast<int>(std::clamp(std::floor(x0) - 1.0f, 0.0f, fw));
      px1 = static_cast<int>(std::clamp(std::ceil(x1) + 2.0f, 0.0f, fw));
      py0 = static_cast<int>(std::clamp(std::floor(y0) - 1.0f, 0.0f, fh));
      py1 = static_cast<int>(std::clamp(std::ceil(y1) + 2.0f, 0.0f, fh));
    }
    for (int y = py0; y < py1; ++y) {
      regionLo_[static_cast<size_t>(y)] = std::min(regionLo_[static_cast<size_t>(y)], px0);
      regionHi_[static_cast<size_t>(y)] = std::max(regionHi_[static_cast<size_t>(y)], px1);
    }
  }
  if (!tris_.empty()) {
    // Goes back to the opaque part inside the spans, since shown already has the baked see-through
    // faces blended in and a mover may have to go behind them.
    layer.work.CopySpansFrom(layer.base, regionLo_, regionHi_);
    layer.work.TrackChanges(true);
    seeThrough_.clear();
    for (const Tri& tri : tris_) {
      if (!tri.opaque) {
        seeThrough_.push_back(&tri);
        continue;
      }
      // Opaque movers come before any blending, so that see-through faces are tested against their
      // depth too.
      FillTri(layer.work, tri);
    }
    // The baked see-through faces sort in with this frame's, ahead of them where as far.
    all.clear();
    for (const Tri& tri : bakedRefs_) all.push_back(&tri);
    all.insert(all.end(), seeThrough_.begin(), seeThrough_.end());
    std::stable_sort(all.begin(), all.end(), farFirst);
    // Baked see-through faces can reach beyond the spans, where they are already in the picture;
    // without this limit they would be blended there twice.
    layer.work.ClipTo(&regionLo_, &regionHi_);
    for (const Tri* tri : all) FillTri(layer.work, *tri);
    layer.work.ClipTo(nullptr, nullptr);
    layer.work.TrackChanges(false);
  }
  // Counts the baked triangles as well, though their opaque ones are filled only on a repaint.
  trianglesDrawn_ = static_cast<int>(tris_.size() + layer.seeThrough.size()) + layer.bakedOpaque;
  Present(box, whole, layer.work, true);
}

// raster must have the size of box, as its width is used as the row length. area is in the
// picture's pixels, not the target's.
void WorldPainter::Present(const TargetBox& box, PixelSpan area, const Rasterizer& raster, bool replace) {
  if (area.Empty()) return;
  auto it = std::find_if(uploads_.begin(), uploads_.end(),
                         [&](const Upload& u) { return u.width == box.width && u.height == box.height; });
  if (it == uploads_.end()) {
    Upload u;
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box.width,
                                  box.height);
    // Without a texture this picture is left out; nothing is remembered, so the next draw of this
    // size tries again.
    if (!u.texture) return;
    u.width = box.width;
    u.height = box.height;
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeNearest);
    uploads_.push_back(u);
    it = uploads_.end() - 1;
  }
  it->lastUsed = draws_;
  SDL_Rect src{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  // The first pixel of the area: with a width of 100, x0 = 3 and y0 = 2 this is pixel 203. The
  // pitch below is a full picture row at 4 bytes a pixel, not the width of the area.
  const uint32_t* first = raster.Pixels() + static_cast<size_t>(area.y0) * box.width + area.x0;
  SDL_UpdateTexture(it->texture, &src, first, box.width * 4);
  // A picture with a background covers all of its rect: copied, not blended.
  SDL_SetTextureBlendMode(it->texture, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect dst{box.x + area.x0, box.y + area.y0, src.w, src.h};
  SDL_RenderCopy(renderer_, it->texture, &src, &dst);
}

// Called once a draw's pictures have been presented. An entry goes when more than kUnusedDraws
// draws, by any camera, have passed since its last use.
void WorldPainter::Forget() {
  textureList_.clear();  // points into textures that may go before the next draw
  for (auto it = layers_.begin(); it != layers_.end();)
    it = draws_ - it->second.lastUsed > kUnusedDraws ? layers_.erase(it) : std::next(it);
  for (auto it = looks_.begin(); it != looks_.end();)
    it = draws_ - it->second.lastUsed > kUnusedDraws ? looks_.erase(it) : std::next(it);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (draws_ - it->lastUsed > kUnusedDraws) {
      // The list holds plain pointers, so the SDL texture has to be destroyed before its entry is
      // erased.
      SDL_DestroyTexture(it->texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
