/*
 * Keeps the state the front end reads for drawing: the living renderers, their materials and their
 * bounds. Constructors and the destructor maintain one shared list. Material setters and the
 * copy-on-first-use getters keep shared_ and instanced_ the same length and raise the look
 * revision when a slot changes. Bounds start in LocalBounds(), pass through the transform in
 * GetBounds(), and are tested against the cameras in IsVisible().
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {
Bounds BoundsOf(const std::vector<Vector3>& pts) {
  Bounds b;
  if (pts.empty()) return b;
  // Seeding from the first point keeps the origin out of a box that lies away from it.
  Vector3 mn = pts[0], mx = pts[0];
  for (const Vector3& p : pts) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  b.SetMinMax(mn, mx);
  return b;
}

}  // namespace

Bounds Renderer::Through(const Matrix4x4& m, const Bounds& local) {
  Vector3 a = local.min(), c = local.max();
  Vector3 mn, mx;
  // The bits of i pick the corner: i = 5 takes c.x, a.y, c.z. All eight are needed because a
  // rotation can make any of them the extreme: a 2 by 2 box turned 45 degrees about z comes out
  // about 2.83 wide.
  for (int i = 0; i < 8; ++i) {
    const Vector3 p = m.MultiplyPoint3x4({(i & 1) ? c.x : a.x, (i & 2) ? c.y : a.y, (i & 4) ? c.z : a.z});
    mn = i == 0 ? p : Vector3::Min(mn, p);
    mx = i == 0 ? p : Vector3::Max(mx, p);
  }
  Bounds b;
  b.SetMinMax(mn, mx);
  return b;
}


// ---- property block ----

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}
Color MaterialPropertyBlock::GetColor(std::string_view name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::clear() : it->second;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{} : it->second;
}
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}
bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
  // Tells a stored 0 from the 0 that GetFloat() returns for a missing name.
  return floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name);
}
void MaterialPropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
  vectors_.clear();
  textures_.clear();
}

// ---- renderer ----

namespace {
// The front end looks for what to draw every frame; a search of every object's components costs far more.
// Never destroyed: an engine held in a static may end, and destroy its renderers, after every other static.
std::vector<Renderer*>& Living() {
  static auto* list = new std::vector<Renderer*>();
  return *list;
}
}  // namespace

Renderer::Renderer(RendererKind kind) : kind_(kind) { Living().push_back(this); }
Renderer::~Renderer() {
  auto& l = Living();
  // Objects usually go newest first.
  for (auto it = l.rbegin(); it != l.rend(); ++it)
    if (*it == this) {
      // base() points one past the reverse iterator's element, hence the extra step. Erasing keeps
      // the others in creation order.
      l.erase(std::next(it).base());
      break;
    }
}
const std::vector<Renderer*>& Renderer::All() { return Living(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  LookChanged();
  if (shared_.empty()) {
    shared_.push_back(std::move(m));
    instanced_.push_back(false);
  } else {
    // Other slots stay as they are. The cleared flag makes the next GetMaterial() copy the new
    // material.
    shared_[0] = std::move(m);
    instanced_[0] = false;
  }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms) {
  shared_ = std::move(ms);
  LookChanged();
  // Sized from shared_, because ms has been moved from.
  instanced_.assign(shared_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (shared_.empty() || !shared_[0]) return nullptr;
  // Later calls return the same copy and leave the revision alone.
  if (!instanced_[0]) {
    shared_[0] = shared_[0]->CreateInstance();
    instanced_[0] = true;
    LookChanged();
  }
  return shared_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Slot 0 exists by now, with its flag cleared; setting it here stops GetMaterial() from copying
  // m.
  instanced_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::Materials() {
  for (size_t i = 0; i < shared_.size(); ++i)
    if (shared_[i] && !instanced_[i]) {
      shared_[i] = shared_[i]->CreateInstance();
      instanced_[i] = true;
      LookChanged();
    }
  // The vector is a copy, so replacing an element in it leaves the renderer's slot unchanged.
  return shared_;
}

bool Renderer::HasInstancedMaterial(int slot) const {
  return slot >= 0 && slot < static_cast<int>(instanced_.size()) && instanced_[static_cast<size_t>(slot)];
}

void Renderer::SetSortingLayerName(std::string name) {
  // An unknown name falls back to Default, as the id lookup does.
  sortingLayerName_ = SortingLayer::IDToName(SortingLayer::NameToID(name));
}

Bounds Renderer::GetBounds() const {
  const Transform* t = transform();
  Bounds local = LocalBounds();
  return t ? Through(t->LocalToWorldMatrix(), local) : local;
}

bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  Bounds b = GetBounds();
  for (Camera* c : Camera::AllCameras())
    if (c->SeesLayer(gameObject()->Layer()) && c->IsVisible(b)) return true;
  return false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
  if (mesh_ && !owned_) {
    // Edits to the copy leave the shared mesh's own object alone. The filter now holds another
    // mesh, so the change counter must grow too.
    mesh_ = std::make_shared<Mesh>(*mesh_);
    mesh_->SetName(mesh_->Name() + " Instance");
    owned_ = true;
    ++meshChanges_;
  }
  return mesh_;
}

Bounds MeshRenderer::LocalBounds() const {
  if (const MeshFilter* f = GetComponent<MeshFilter>())
    if (auto m = f->SharedMesh()) return m->GetBounds();
  return {};
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
  if (hasLocalBounds_) return localBounds_;
  return mesh_ ? mesh_->GetBounds() : Bounds();
}

Vector2 SpriteRenderer::Size() const {
  if (drawMode_ != SpriteDrawMode::Simple) return size_;
  if (!sprite_) return {};
  Vector3 s = sprite_->GetBounds().size();
  return {s.x, s.y};
}

Bounds SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  if (drawMode_ != SpriteDrawMode::Simple) {
    Vector2 p = sprite_->pivot;
    // The pivot is a fraction of the size and lies at the local origin: pivot (0, 0) with size (2,
    // 4) centres the box at (1, 2).
    return Bounds({(0.5f - p.x) * size_.x, (0.5f - p.y) * size_.y, 0}, {size_.x, size_.y, 0});
  }
  return sprite_->GetBounds();
}

Vector3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < PositionCount() ? positions_[static_cast<size_t>(i)] : Vector3::zero();
}

void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i >= 0 && i < PositionCount()) positions_[static_cast<size_t>(i)] = p;
}

Bounds LineRenderer::LocalBounds() const {
  Bounds b = BoundsOf(positions_);
  // The points have no thickness, so the wider end is used for the whole strip.
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

Bounds LineRenderer::GetBounds() const {
  // These points are already in world space; the transform would move them a second time.
  if (useWorldSpace_) return LocalBounds();
  return Renderer::GetBounds();
}

}  // namespace engine
