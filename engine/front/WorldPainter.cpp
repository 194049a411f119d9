#include "engine/front/WorldPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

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

// Triangles are clipped a little outside the view as well, so the software
// rasteriser never sees coordinates far beyond the picture.
constexpr float kGuardBand = 2.0f;

Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Vector3 WorldPainter::LightDirection() { return Vector3(0.35f, 1.0f, -0.55f).Normalized(); }

float WorldPainter::Shade(Vector3 normal) {
  float d = std::max(0.0f, Vector3::Dot(normal, LightDirection()));
  return kAmbient + (1.0f - kAmbient) * d;
}

void WorldPainter::Draw(const Camera& camera, const std::vector<WorldItem>& items, int targetHeight) {
  tris_.clear();
  verts_.clear();
  trianglesDrawn_ = 0;
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Matrix4x4 proj = camera.ProjectionMatrix();
  const Rect pr = camera.PixelRect();
  const Transform* ct = camera.transform();
  const Vector3 camPos = ct ? ct->Position() : Vector3::zero();
  const Vector3 camFwd = ct ? ct->Rotation() * Vector3::forward() : Vector3::forward();
  const bool ortho = camera.Orthographic();

  std::vector<Vector3> world, viewPos;
  std::vector<Vector4> clip;
  std::vector<ClipVertex> poly, scratch;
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
    SDL_Texture* tex = item.texture ? textures_.Get(item.texture) : nullptr;
    bool texOpaque = !tex || textures_.IsOpaque(item.texture);
    bool hasUv = tex && uv.size() == v.size();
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
      if (!item.twoSided && Vector3::Dot(n, toEye) <= 0) continue;
      if (item.twoSided) n = Vector3::Dot(n, toEye) < 0 ? -n : n;
      float shade = item.lit ? Shade(n.Normalized()) : 1.0f;
      Color col = item.color;
      if (colors.size() == v.size()) col = col * colors[ia];
      col = Color(col.r * shade, col.g * shade, col.b * shade, col.a);

      poly.clear();
      poly.push_back({a, hasUv ? uv[ia] : Vector2()});
      poly.push_back({b, hasUv ? uv[ib] : Vector2()});
      poly.push_back({c, hasUv ? uv[ic] : Vector2()});
      ClipPolygon(poly, scratch, [](const Vector4& p) { return p.z + p.w; });  // near plane
      ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w - p.x; });
      ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w + p.x; });
      ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w - p.y; });
      ClipPolygon(poly, scratch, [](const Vector4& p) { return kGuardBand * p.w + p.y; });
      if (poly.size() < 3) continue;

      float depth = (viewPos[ia].z + viewPos[ib].z + viewPos[ic].z) / 3.0f;
      auto first = static_cast<int>(verts_.size() / 8);
      for (const ClipVertex& cv : poly) {
        float w = std::fabs(cv.clip.w) < 1e-6f ? 1e-6f : cv.clip.w;
        float sx = pr.x + (cv.clip.x / w + 1.0f) * 0.5f * pr.width;
        float sy = pr.y + (cv.clip.y / w + 1.0f) * 0.5f * pr.height;
        verts_.insert(verts_.end(), {sx, static_cast<float>(targetHeight) - sy, col.r, col.g, col.b, col.a,
                                     cv.uv.x, 1.0f - cv.uv.y});
      }
      for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) tris_.push_back({depth, tex, first, first + k, first + k + 1, texOpaque && col.a >= 1.0f});
    }
  }

  std::stable_sort(tris_.begin(), tris_.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
  std::vector<SDL_Vertex> batch;
  SDL_Texture* batchTex = nullptr;
  bool batchOpaque = false;
  auto flush = [&] {
    if (batch.empty()) return;
    // Opaque colour needs no blending, and the software rasteriser fills it much faster.
    SDL_BlendMode mode = batchOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (batchTex) SDL_SetTextureBlendMode(batchTex, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, batchTex, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
    batch.clear();
  };
  auto vertexAt = [&](int i) {
    const float* f = &verts_[static_cast<size_t>(i) * 8];
    SDL_Vertex sv;
    sv.position = {f[0], f[1]};
    sv.color = {To8(f[2]), To8(f[3]), To8(f[4]), To8(f[5])};
    sv.tex_coord = {f[6], f[7]};
    return sv;
  };
  for (const Tri& tri : tris_) {
    bool opaque = tri.opaque;
    if (tri.texture != batchTex || opaque != batchOpaque) {
      flush();
      batchTex = tri.texture;
      batchOpaque = opaque;
    }
    batch.push_back(vertexAt(tri.a));
    batch.push_back(vertexAt(tri.b));
    batch.push_back(vertexAt(tri.c));
    ++trianglesDrawn_;
  }
  flush();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
