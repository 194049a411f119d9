#include "engine/front/WorldPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

struct ClipVertex {
  Vector4 clip;
  Vector2 uv;
};

// Keeps the part of a convex polygon where dist(v) >= 0.
template <typename Dist>
void ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, Dist dist) {
  scratch.clear();
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % n];
    float da = dist(a.clip), db = dist(b.clip);
    if (da >= 0) scratch.push_back(a);
    if ((da >= 0) != (db >= 0)) {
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

uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

const std::vector<Color32>* PixelsOf(const Texture* t) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(t)) return &t2->GetPixels32();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) return &rt->Pixels();
  return nullptr;
}

}  // namespace

WorldPainter::~WorldPainter() {
  for (Upload& u : uploads_)
    if (u.texture) SDL_DestroyTexture(u.texture);
}

Vector3 WorldPainter::LightDirection() { return Vector3(0.35f, 1.0f, -0.55f).Normalized(); }

float WorldPainter::Shade(Vector3 normal) {
  float d = std::max(0.0f, Vector3::Dot(normal, LightDirection()));
  return kAmbient + (1.0f - kAmbient) * d;
}

TargetBox WorldPainter::BoxOn(const Rect& r, int width, int height) {
  int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
  int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::lround(height - (r.y + r.height))), 0, height);
  int y1 = std::clamp(static_cast<int>(std::lround(height - r.y)), 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

int WorldPainter::AddTexture(const Texture* t, bool& opaque) {
  opaque = true;
  if (!t || t->Width() <= 0 || t->Height() <= 0) return -1;
  const std::vector<Color32>* pixels = PixelsOf(t);
  if (!pixels || pixels->size() != static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height())) return -1;
  auto [it, added] = looks_.try_emplace(t->Id());
  TextureLook& look = it->second;
  if (added || look.version != t->Version()) {
    look.version = t->Version();
    look.opaque = std::all_of(pixels->begin(), pixels->end(), [](const Color32& c) { return c.a == 255; });
  }
  look.lastUsed = draws_;
  opaque = look.opaque;
  RasterTexture rt;
  rt.texels = pixels->data();
  rt.width = t->Width();
  rt.height = t->Height();
  rt.repeat = t->GetWrapMode() == TextureWrapMode::Repeat;
  // The same choice as the canvases' copies make, so both look alike.
  rt.bilinear = !textures_.NearestOnly() && t->GetFilterMode() != FilterMode::Point;
  textureList_.push_back(rt);
  return static_cast<int>(textureList_.size()) - 1;
}

void WorldPainter::Draw(const Camera& camera, const std::vector<WorldItem>& items, int targetWidth,
                        int targetHeight, std::optional<Color> background) {
  ++draws_;
  tris_.clear();
  textureList_.clear();
  trianglesDrawn_ = 0;
  const TargetBox box = BoxOn(camera.PixelRect(), targetWidth, targetHeight);
  if (box.width <= 0 || box.height <= 0) return;
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Matrix4x4 proj = camera.ProjectionMatrix();
  const Rect pr = camera.PixelRect();
  const Transform* ct = camera.transform();
  const Vector3 camPos = ct ? ct->Position() : Vector3::zero();
  const Vector3 camFwd = ct ? ct->Rotation() * Vector3::forward() : Vector3::forward();
  const bool ortho = camera.Orthographic();
  // From clip space to the picture's pixels, top down.
  const float toX = 0.5f * pr.width, offX = pr.x + 0.5f * pr.width - static_cast<float>(box.x);
  const float toY = -0.5f * pr.height,
              offY = static_cast<float>(targetHeight) - pr.y - 0.5f * pr.height - static_cast<float>(box.y);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;

  std::vector<Vector3> world, viewPos;
  std::vector<Vector4> clip;
  std::vector<ClipVertex> poly, scratch;
  std::vector<RasterVertex> corners;
  for (const WorldItem& item : items) {
    const Mesh* mesh = item.mesh;
    if (!mesh || mesh->TriangleCount() == 0) continue;
    const auto& v = mesh->Vertices();
    const auto& uv = mesh->Uv();
    const auto& colors = mesh->Colors();
    const auto& idx = mesh->Triangles();
    world.resize(v.size());
    viewPos.resize(v.size());
    clip.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      world[i] = item.localToWorld.MultiplyPoint3x4(v[i]);
      viewPos[i] = view.MultiplyPoint3x4(world[i]);
      clip[i] = proj * Vector4(viewPos[i], 1.0f);
    }
    bool texOpaque = true;
    int tex = AddTexture(item.texture, texOpaque);
    bool hasUv = tex >= 0 && uv.size() == v.size();
    const Vector4 st = item.textureST;
    auto tiled = [&st](Vector2 t) { return Vector2(t.x * st.x + st.z, t.y * st.y + st.w); };
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      int ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
      const Vector4 &a = clip[ia], &b = clip[ib], &c = clip[ic];
      // Quick rejects: wholly beyond one side of the view.
      if ((a.x > kGuardBand * a.w && b.x > kGuardBand * b.w && c.x > kGuardBand * c.w) ||
          (a.x < -kGuardBand * a.w && b.x < -kGuardBand * b.w && c.x < -kGuardBand * c.w) ||
          (a.y > kGuardBand * a.w && b.y > kGuardBand * b.w && c.y > kGuardBand * c.w) ||
          (a.y < -kGuardBand * a.w && b.y < -kGuardBand * b.w && c.y < -kGuardBand * c.w) ||
          (a.z > a.w && b.z > b.w && c.z > c.w) || (a.z < -a.w && b.z < -b.w && c.z < -c.w))
        continue;
      // Faces are clockwise seen from the front, so this normal faces the viewer.
      Vector3 n = Vector3::Cross(world[ib] - world[ia], world[ic] - world[ia]);
      Vector3 toEye = ortho ? -camFwd : camPos - world[ia];
      if (item.backFacesOnly) {
        if (Vector3::Dot(n, toEye) >= 0) continue;
      } else if (!item.twoSided && Vector3::Dot(n, toEye) <= 0) {
        continue;
      }
      if (item.twoSided) n = Vector3::Dot(n, toEye) < 0 ? -n : n;
      float shade = item.lit ? Shade(n.Normalized()) : 1.0f;
      Color col = item.color;
      if (colors.size() == v.size()) col = col * colors[ia];
      Color32 col8(To8(col.r * shade), To8(col.g * shade), To8(col.b * shade), To8(col.a));

      poly.clear();
      poly.push_back({a, hasUv ? tiled(uv[ia]) : Vector2()});
      poly.push_back({b, hasUv ? tiled(uv[ib]) : Vector2()});
      poly.push_back({c, hasUv ? tiled(uv[ic]) : Vector2()});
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
        rv.x = cv.clip.x / w * toX + offX;
        rv.y = cv.clip.y / w * toY + offY;
        rv.z = cv.clip.z / w;
        rv.w = w;
        rv.uv = cv.uv;
        minX = std::min(minX, rv.x);
        maxX = std::max(maxX, rv.x);
        minY = std::min(minY, rv.y);
        maxY = std::max(maxY, rv.y);
        corners.push_back(rv);
      }
      float depth = (viewPos[ia].z + viewPos[ib].z + viewPos[ic].z) / 3.0f;
      bool opaque = texOpaque && col.a >= 1.0f;
      for (size_t k = 1; k + 1 < corners.size(); ++k)
        tris_.push_back({{corners[0], corners[k], corners[k + 1]}, depth, col8, hasUv ? tex : -1, opaque});
    }
  }

  const PixelSpan whole{0, 0, box.width, box.height};
  if (tris_.empty()) {
    if (background) {
      SDL_Rect r{box.x, box.y, box.width, box.height};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, To8(background->r), To8(background->g), To8(background->b), 255);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    Forget();
    return;
  }
  // Only the part the triangles reach is cleared, filled and sent on, unless a background fills it all.
  PixelSpan area = whole;
  if (!background) {
    area.x0 = std::max(0, static_cast<int>(std::floor(minX)));
    area.y0 = std::max(0, static_cast<int>(std::floor(minY)));
    area.x1 = std::min(box.width, static_cast<int>(std::ceil(maxX)) + 1);
    area.y1 = std::min(box.height, static_cast<int>(std::ceil(maxY)) + 1);
  }
  raster_.Resize(box.width, box.height);
  uint32_t clearTo = 0;
  if (background)
    clearTo = Rasterizer::Pack(Color32(To8(background->r), To8(background->g), To8(background->b), 255));
  raster_.Clear(area, clearTo);

  seeThrough_.clear();
  for (const Tri& tri : tris_) {
    if (!tri.opaque) {
      seeThrough_.push_back(&tri);
      continue;
    }
    raster_.Fill(tri.v[0], tri.v[1], tri.v[2], tri.color, tri.texture >= 0 ? &textureList_[tri.texture] : nullptr,
                 true);
  }
  std::stable_sort(seeThrough_.begin(), seeThrough_.end(),
                   [](const Tri* x, const Tri* y) { return x->depth > y->depth; });
  for (const Tri* tri : seeThrough_)
    raster_.Fill(tri->v[0], tri->v[1], tri->v[2], tri->color,
                 tri->texture >= 0 ? &textureList_[tri->texture] : nullptr, false);
  trianglesDrawn_ = static_cast<int>(tris_.size());
  Present(box, area, background.has_value());
  Forget();
}

void WorldPainter::Present(const TargetBox& box, PixelSpan area, bool replace) {
  if (area.Empty()) return;
  auto it = std::find_if(uploads_.begin(), uploads_.end(),
                         [&](const Upload& u) { return u.width == box.width && u.height == box.height; });
  if (it == uploads_.end()) {
    Upload u;
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box.width,
                                  box.height);
    if (!u.texture) return;
    u.width = box.width;
    u.height = box.height;
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeNearest);
    uploads_.push_back(u);
    it = uploads_.end() - 1;
  }
  it->lastUsed = draws_;
  SDL_Rect src{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
  const uint32_t* first = raster_.Pixels() + static_cast<size_t>(area.y0) * box.width + area.x0;
  SDL_UpdateTexture(it->texture, &src, first, box.width * 4);
  // A picture with a background covers all of its rect: copied, not blended.
  SDL_SetTextureBlendMode(it->texture, replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect dst{box.x + area.x0, box.y + area.y0, src.w, src.h};
  SDL_RenderCopy(renderer_, it->texture, &src, &dst);
}

void WorldPainter::Forget() {
  textureList_.clear();  // points into textures that may go before the next draw
  for (auto it = looks_.begin(); it != looks_.end();)
    it = draws_ - it->second.lastUsed > kUnusedDraws ? looks_.erase(it) : std::next(it);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (draws_ - it->lastUsed > kUnusedDraws) {
      SDL_DestroyTexture(it->texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
