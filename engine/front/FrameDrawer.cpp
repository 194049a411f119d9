#include "engine/front/FrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/SceneChanges.h"
#include "engine/front/CanvasPainter.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLook.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFeature.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, IsSoftware(renderer))),
      text_(std::make_unique<TextPainter>(renderer, std::move(fonts))),
      world_(std::make_unique<WorldPainter>(renderer, *textures_)),
      canvases_(std::make_unique<CanvasPainter>(renderer, *textures_, text_.get())) {}

FrameDrawer::~FrameDrawer() {
  for (auto& [id, t] : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void FrameDrawer::Draw(Engine& engine, int width, int height) {
  std::vector<Camera*> cameras = Camera::AllCameras();
  // Read before anything of this draw can change them.
  const Counts now{SceneChanges::Count(), MeshFilter::MeshChanges(), Renderer::LookChanges(), Material::LatestRevision(), true};
  sceneSame_ = counts_.known && now.scene == counts_.scene;
  filtersSame_ = sceneSame_ && now.filterMeshes == counts_.filterMeshes;
  looksSame_ = sceneSame_ && now.looks == counts_.looks && now.materials == counts_.materials;
  counts_ = now;
  ++draws_;
  if (!sceneSame_) FindRenderers();
  canvases_->BeginFrame();
  // Pictures into textures first, so that what the screen shows of them is this frame's.
  for (Camera* cam : cameras)
    if (cam->TargetTexture()) DrawIntoTexture(*cam);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Black where no camera clears; skipped when the first one clears the whole picture anyway.
  bool covered = false;
  for (Camera* cam : cameras) {
    if (cam->TargetTexture() || cam->RenderType() != CameraRenderType::Base) continue;
    Rect v = cam->ViewportRect();
    CameraClearFlags f = cam->ClearFlags();
    covered = cam->RenderType() == CameraRenderType::Base && v.x <= 0 && v.y <= 0 && v.xMax() >= 1 && v.yMax() >= 1 &&
              (f == CameraClearFlags::SolidColor || f == CameraClearFlags::Skybox);
    break;
  }
  if (!covered) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // Base cameras by depth, each followed by the overlays of its stack in their
  // order; an overlay that no base camera stacks is not drawn.
  for (Camera* cam : cameras) {
    if (cam->TargetTexture() || cam->RenderType() != CameraRenderType::Base) continue;
    DrawCamera(*cam, width, height);
    for (const Ref<Camera>& overlay : cam->CameraStack()) {
      Camera* o = overlay.Get();
      if (o && o->IsActiveAndEnabled() && o->RenderType() == CameraRenderType::Overlay && !o->TargetTexture())
        DrawCamera(*o, width, height);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  canvases_->DrawFor(nullptr, width, height);
  canvases_->EndFrame();
  scratchMeshes_.clear();
  // Targets of render textures no camera drew into for a while go, and what was kept of renderers not drawn lately.
  ++frame_;
  if (frame_ % 64 == 0)
    for (auto it = spriteQuads_.begin(); it != spriteQuads_.end();)
      it = frame_ - it->second.lastFrame > 64 ? spriteQuads_.erase(it) : std::next(it);
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (frame_ - it->second.lastUsed > 300) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = targets_.erase(it);
    } else {
      ++it;
    }
  }
  textures_->EndFrame();
  text_->EndFrame();
  // The renderer batches; an offscreen image is read right after this.
  SDL_RenderFlush(renderer_);
}

void FrameDrawer::DrawIntoTexture(const Camera& cam) {
  std::shared_ptr<RenderTexture> rt = cam.TargetTexture();
  int w = rt->Width(), h = rt->Height();
  if (w <= 0 || h <= 0) return;
  auto& slot = targets_[rt->Id()];
  slot.lastUsed = frame_;
  if (slot.texture && (slot.width != w || slot.height != h)) {
    SDL_DestroyTexture(slot.texture);
    slot.texture = nullptr;
  }
  if (!slot.texture) {
    slot.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    slot.width = w;
    slot.height = h;
    if (!slot.texture) return;
  }
  if (SDL_SetRenderTarget(renderer_, slot.texture) != 0) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  DrawCamera(cam, w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  readback_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, readback_.data(), w * 4) == 0) {
    // SDL's rows run top down, the texture's bottom up.
    std::vector<Color32>& out = rt->Pixels();
    out.resize(readback_.size());
    for (int y = 0; y < h; ++y)
      std::copy_n(readback_.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                  out.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    rt->MarkRendered();
  }
  SDL_SetRenderTarget(renderer_, nullptr);
}

void FrameDrawer::DrawCamera(const Camera& cam, int width, int height) {
  TargetBox box = WorldPainter::BoxOn(cam.PixelRect(), width, height);
  if (box.width <= 0 || box.height <= 0) return;
  SDL_Rect vp{box.x, box.y, box.width, box.height};
  SDL_RenderSetClipRect(renderer_, &vp);
  bool clears = cam.ClearFlags() == CameraClearFlags::SolidColor || cam.ClearFlags() == CameraClearFlags::Skybox;
  // An overlay camera draws over its base camera's picture.
  std::optional<Color> background;
  if (clears && cam.RenderType() == CameraRenderType::Base) background = cam.BackgroundColor();
  world_->Draw(cam, GatherWorld(cam), width, height, background);
  // The canvases this camera draws (camera and world space), over its world.
  canvases_->DrawFor(&cam, width, height);
  SDL_RenderSetClipRect(renderer_, &vp);
}

namespace {

bool Drawn(const Renderer* r, const Camera& cam, const Matrix4x4& culling) {
  return r->IsActiveAndEnabled() && cam.SeesLayer(r->gameObject()->Layer()) &&
         Camera::IsVisibleThrough(culling, r->GetBounds());
}

const std::shared_ptr<Mesh> kNoMesh;

// The colour and texture a renderer draws with: its material's (greyed by
// "_Gray"; the main texture, else the base map), overridden by its property
// block, which also gives the texture's tiling.
void Look(const Renderer& r, WorldItem& item) {
  if (auto m = r.SharedMaterial()) {
    item.color = DrawnColor(*m);
    item.texture = m->MainTexture().get();
    if (!item.texture) item.texture = m->GetTexture("_BaseMap").get();
  }
  if (r.HasPropertyBlock()) {
    const MaterialPropertyBlock& block = r.PropertyBlock();
    if (block.HasProperty("_Color")) item.color = block.GetColor("_Color");
    if (block.HasProperty("_MainTex")) item.texture = block.GetTexture("_MainTex").get();
    if (block.HasProperty("_MainTex_ST")) item.textureST = block.GetVector("_MainTex_ST");
  }
}

// A mesh grown by `width` on every side of its box (a share of its size when no width is set).
std::unique_ptr<Mesh> GrownMesh(const Mesh& mesh, float width) {
  const Bounds& b = mesh.GetBounds();
  const Vector3 size = b.size();
  if (!(width > 0)) width = 0.04f * std::max({size.x, size.y, size.z});
  std::vector<Vector3> verts = mesh.Vertices();
  auto push = [width](float v, float c) { return v > c ? v + width : (v < c ? v - width : v); };
  for (Vector3& v : verts) v = {push(v.x, b.center.x), push(v.y, b.center.y), push(v.z, b.center.z)};
  auto out = std::make_unique<Mesh>();
  out->SetVertices(std::move(verts));
  out->SetTriangles(mesh.Triangles());
  return out;
}

}  // namespace

void FrameDrawer::FindRenderers() {
  // One pass over the living renderers for every kind, those of active objects.
  meshes_.clear();
  meshSeen_.clear();
  skinned_.clear();
  sprites_.clear();
  lines_.clear();
  particleRenderers_.clear();
  for (Renderer* r : Renderer::All()) {
    const GameObject* g = r->gameObject();
    if (!g || r->IsDestroying() || g->IsDestroying() || !g->ActiveInHierarchy()) continue;
    switch (r->Kind()) {
      case RendererKind::Mesh:
        meshes_.push_back(static_cast<MeshRenderer*>(r));
        meshSeen_.push_back({g->Layer(), r->Enabled()});
        break;
      case RendererKind::SkinnedMesh: skinned_.push_back(static_cast<SkinnedMeshRenderer*>(r)); break;
      case RendererKind::Sprite: sprites_.push_back(static_cast<SpriteRenderer*>(r)); break;
      case RendererKind::Line: lines_.push_back(static_cast<LineRenderer*>(r)); break;
      case RendererKind::ParticleSystem: particleRenderers_.push_back(static_cast<ParticleSystemRenderer*>(r)); break;
      case RendererKind::Other: break;
    }
  }
  // The kept states follow their renderers to their new places when some came or went.
  if (meshes_.size() == gatheredFor_.size() && std::equal(meshes_.begin(), meshes_.end(), gatheredFor_.begin())) return;
  std::unordered_map<const MeshRenderer*, size_t> was;
  for (size_t i = 0; i < gatheredFor_.size(); ++i) was.emplace(gatheredFor_[i], i);
  std::vector<Gathered> moved(meshes_.size());
  for (size_t i = 0; i < meshes_.size(); ++i)
    if (auto it = was.find(meshes_[i]); it != was.end()) moved[i] = std::move(gathered_[it->second]);
  gathered_ = std::move(moved);
  gatheredFor_.assign(meshes_.begin(), meshes_.end());
}

void FrameDrawer::Refresh(Gathered& g, const MeshRenderer& r) {
  // Up to date at the last draw, and nothing changed since but transforms and meshes: only those are asked.
  const bool kept = sceneSame_ && g.checkedAt + 1 >= draws_ && g.placed;
  const Transform* t = g.transform;
  if (!kept) {
    // Another renderer where a gone one was: nothing of the old one holds.
    if (!(g.id == r.Id())) g = Gathered{};
    g.id = r.Id();
    const GameObject* object = r.gameObject();
    t = object->transform();
    // A filter stays the object's while its component list does; one being destroyed gives way to the next.
    const size_t count = object->Components().size();
    const uint32_t removals = object->ComponentRemovals();
    if (!g.filterFound || count != g.componentCount || removals != g.componentRemovals ||
        (g.filter && g.filter->IsDestroying())) {
      g.filter = object->GetComponent<MeshFilter>();
      g.componentCount = count;
      g.componentRemovals = removals;
      g.filterFound = true;
    }
  }
  g.checkedAt = draws_;
  const std::shared_ptr<Mesh>& mesh = kept && filtersSame_ ? g.mesh : g.filter ? g.filter->SharedMesh() : kNoMesh;
  bool placed = g.placed && t == g.transform && t && t->WorldStamp() <= g.placedAt;
  if (!placed) {
    g.transform = t;
    g.placedAt = Transform::WorldChanges();
    g.localToWorld = t ? t->LocalToWorldMatrix() : Matrix4x4::identity();
    g.placed = true;
  }
  if (!placed || mesh != g.mesh || (mesh && mesh->Version() != g.meshVersion)) {
    g.mesh = mesh;
    g.meshVersion = mesh ? mesh->Version() : 0;
    g.bounds = mesh ? Renderer::Through(g.localToWorld, mesh->GetBounds()) : Bounds{};
    g.visibleThrough = 0;
  }
  if (!kept || !looksSame_ || !g.look.known) g.look.Refresh(r);
}

void FrameDrawer::KeptLook::Refresh(const Renderer& r) {
  // The renderer's materials are the same while its look revision is.
  if (!known || lookRevision != r.LookRevision()) {
    const auto& materials = r.SharedMaterials();
    material = materials.empty() ? nullptr : materials[0].get();
    known = false;
  }
  const uint64_t revision = material ? material->Revision() : 0;
  if (known && materialRevision == revision) return;
  WorldItem item;
  Look(r, item);
  color = item.color;
  texture = item.texture;
  textureST = item.textureST;
  lookRevision = r.LookRevision();
  materialRevision = revision;
  known = true;
}

FrameDrawer::MadeQuad& FrameDrawer::SpriteQuad(const SpriteRenderer& r, const std::shared_ptr<Sprite>& sprite) {
  auto [it, added] = spriteQuads_.try_emplace(&r);
  MadeQuad& q = it->second;
  q.lastFrame = frame_;
  const Vector2 size = r.Size(), pivot = sprite->pivot;
  const Rect uv = sprite->UvRect();
  // Another renderer where a gone one was gets a mesh of its own (made before the old one goes, so never at its address).
  if (!added && !(q.id == r.Id())) {
    q.mesh = std::make_unique<Mesh>();
    q.look = KeptLook{};
  }
  q.look.Refresh(r);
  if (!q.mesh) q.mesh = std::make_unique<Mesh>();
  const bool same = q.mesh->VertexCount() == 4 && q.id == r.Id() && q.sprite == sprite && q.size == size &&
                    q.pivot == pivot && q.uv.x == uv.x && q.uv.y == uv.y && q.uv.width == uv.width &&
                    q.uv.height == uv.height && q.flipX == r.FlipX() && q.flipY == r.FlipY();
  if (same) return q;
  q.id = r.Id();
  q.sprite = sprite;
  q.size = size;
  q.pivot = pivot;
  q.uv = uv;
  q.flipX = r.FlipX();
  q.flipY = r.FlipY();
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  if (q.flipX) std::swap(x0, x1);
  if (q.flipY) std::swap(y0, y1);
  q.mesh->SetVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
  q.mesh->SetUv({{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}});
  q.mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  return q;
}

uint64_t FrameDrawer::CullingId(const Matrix4x4& culling) {
  for (const auto& [m, id] : cullings_)
    if (std::memcmp(&m, &culling, sizeof(Matrix4x4)) == 0) return id;
  // A few cameras at once; the oldest matrix gives way.
  if (cullings_.size() >= 8) cullings_.erase(cullings_.begin());
  cullings_.emplace_back(culling, ++lastCullingId_);
  return lastCullingId_;
}

const std::vector<WorldItem>& FrameDrawer::GatherWorld(const Camera& cam) {
  std::vector<WorldItem>& items = items_;
  items.clear();
  const Matrix4x4 culling = cam.CullingMatrix();
  const uint64_t cullingId = CullingId(culling);
  auto add = [&](const Renderer& r, const Mesh* mesh, const Matrix4x4& localToWorld) -> WorldItem& {
    WorldItem item;
    item.mesh = mesh;
    item.localToWorld = localToWorld;
    item.source = &r;
    Look(r, item);
    items.push_back(item);
    return items.back();
  };
  // Meshes made for this frame (lines, particles, outlines): unlit and seen from either side.
  auto addMade = [&](const Renderer& r, std::unique_ptr<Mesh> mesh, const Matrix4x4& localToWorld) -> WorldItem& {
    WorldItem& item = add(r, mesh.get(), localToWorld);
    item.lit = false;
    item.twoSided = true;
    item.source = nullptr;
    scratchMeshes_.push_back(std::move(mesh));
    return item;
  };
  // A mesh renderer's placement, box and look are kept from frame to frame
  // while its transform, mesh, materials and property block stay the same.
  for (size_t i = 0; i < meshes_.size(); ++i) {
    MeshRenderer* r = meshes_[i];
    if (!meshSeen_[i].enabled || !cam.SeesLayer(meshSeen_[i].layer)) continue;
    Gathered& g = gathered_[i];
    Refresh(g, *r);
    if (!g.mesh) continue;
    // Seen through the same culling matrix as last time, with the same box: the same answer.
    if (g.visibleThrough != cullingId) {
      g.visible = Camera::IsVisibleThrough(culling, g.bounds);
      g.visibleThrough = cullingId;
    }
    if (!g.visible) continue;
    WorldItem& item = items.emplace_back();
    item.mesh = g.mesh.get();
    item.localToWorld = g.localToWorld;
    item.source = r;
    item.color = g.look.color;
    item.texture = g.look.texture;
    item.textureST = g.look.textureST;
  }
  // The outline pass's objects: their silhouettes grown and drawn in the outline colour behind them.
  for (const PassDraw& draw : RenderLog::DrawsOf(cam)) {
    if (draw.shaderPassTag != "OutLineRenderer") continue;
    for (const Ref<Renderer>& ref : draw.renderers) {
      auto* r = dynamic_cast<MeshRenderer*>(ref.Get());
      auto* filter = r && Drawn(r, cam, culling) ? r->GetComponent<MeshFilter>() : nullptr;
      std::shared_ptr<Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
      if (!mesh) continue;
      auto m = r->SharedMaterial();
      WorldItem& item = addMade(*r, GrownMesh(*mesh, m ? m->GetFloat("_OutlineWidth") : 0), r->transform()->LocalToWorldMatrix());
      item.color = m && m->HasProperty("_OutlineColor") ? m->GetColor("_OutlineColor") : Color::black();
      item.texture = nullptr;
      item.twoSided = false;
      item.backFacesOnly = true;
    }
  }
  for (SkinnedMeshRenderer* r : skinned_) {
    if (!Drawn(r, cam, culling) || !r->SharedMesh()) continue;
    add(*r, r->SharedMesh().get(), r->transform()->LocalToWorldMatrix());
  }
  // Sprites keep their quads while they stay as they are, so the still picture can hold them too.
  for (SpriteRenderer* r : sprites_) {
    std::shared_ptr<Sprite> sprite = r->GetSprite();
    if (!sprite || !Drawn(r, cam, culling)) continue;
    const MadeQuad& q = SpriteQuad(*r, sprite);
    WorldItem& item = items.emplace_back();
    item.mesh = q.mesh.get();
    item.localToWorld = r->transform()->LocalToWorldMatrix();
    item.source = r;
    item.lit = false;
    item.twoSided = true;
    item.color = q.look.color * r->GetColor();
    item.texture = sprite->texture.get();
    item.textureST = q.look.textureST;
  }
  const Transform* ct = cam.transform();
  Vector3 eye = ct ? ct->Position() : Vector3::zero();
  for (LineRenderer* r : lines_) {
    std::vector<Vector3> pts = r->Positions();
    if (pts.size() < 2 || !Drawn(r, cam, culling)) continue;
    if (!r->UseWorldSpace())
      for (Vector3& p : pts) p = r->transform()->TransformPoint(p);
    if (r->Loop()) pts.push_back(pts.front());
    // A ribbon that turns its face to the camera.
    std::vector<Vector3> verts;
    std::vector<Color> colors;
    std::vector<int> tris;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
      Vector3 dir = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
      float t = static_cast<float>(i) / static_cast<float>(n - 1);
      float half = 0.5f * (r->StartWidth() + (r->EndWidth() - r->StartWidth()) * t);
      Vector3 side = Vector3::Cross(dir, eye - pts[i]).Normalized() * half;
      verts.push_back(pts[i] - side);
      verts.push_back(pts[i] + side);
      Color c = Color::LerpUnclamped(r->StartColor(), r->EndColor(), t);
      colors.push_back(c);
      colors.push_back(c);
      if (i + 1 < n) {
        int k = static_cast<int>(2 * i);
        tris.insert(tris.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
      }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices(std::move(verts));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(tris));
    addMade(*r, std::move(mesh), Matrix4x4::identity());
  }
  // Particles: small squares that face the camera.
  Vector3 camRight = ct ? ct->Rotation() * Vector3::right() : Vector3::right();
  Vector3 camUp = ct ? ct->Rotation() * Vector3::up() : Vector3::up();
  std::vector<Particle> particles;
  for (ParticleSystemRenderer* r : particleRenderers_) {
    auto* ps = r->GetComponent<ParticleSystem>();
    if (!ps || r->DrawnByUI() || ps->ParticleCount() == 0 || !Drawn(r, cam, culling)) continue;
    particles.resize(static_cast<size_t>(ps->ParticleCount()));
    int n = ps->GetParticles(particles);
    bool local = ps->Main().simulationSpace == ParticleSystemSimulationSpace::Local;
    std::vector<Vector3> verts;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    for (int i = 0; i < n; ++i) {
      const Particle& p = particles[static_cast<size_t>(i)];
      Vector3 at = local ? r->transform()->TransformPoint(p.position) : p.position;
      Vector3 dx = camRight * (p.startSize * 0.5f), dy = camUp * (p.startSize * 0.5f);
      int k = static_cast<int>(verts.size());
      verts.insert(verts.end(), {at - dx - dy, at - dx + dy, at + dx + dy, at + dx - dy});
      uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
      Color c = p.startColor.ToColor();
      colors.insert(colors.end(), {c, c, c, c});
      tris.insert(tris.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->SetVertices(std::move(verts));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::move(colors));
    mesh->SetTriangles(std::move(tris));
    addMade(*r, std::move(mesh), Matrix4x4::identity());
  }
  return items;
}

}  // namespace engine
