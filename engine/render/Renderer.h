#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Per-renderer property values that override the material's, without making
// a material copy.
class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { floats_.insert_or_assign(std::string(name), v); }
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, Color c) { colors_.insert_or_assign(std::string(name), c); }
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 v) { vectors_.insert_or_assign(std::string(name), v); }
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { textures_.insert_or_assign(std::string(name), std::move(t)); }
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  bool IsEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear();

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

// Which of the engine's renderers one is, so the front end sorts them without casts.
enum class RendererKind : uint8_t { Other, Mesh, SkinnedMesh, Sprite, Line, ParticleSystem };

// Something drawn: materials, sorting and bounds. Nothing is drawn here; the
// front end reads this state. Materials are shared until GetMaterial() (or
// Materials()) makes this renderer's own copy, which later reads return.
class Renderer : public Behaviour {
 public:
  Renderer() : Renderer(RendererKind::Other) {}
  ~Renderer() override;
  RendererKind Kind() const { return kind_; }
  // Every renderer alive, in the order they were made (whatever their object's state).
  static const std::vector<Renderer*>& All();

  std::shared_ptr<Material> SharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
  // This renderer's own copy of the first material, made on first use.
  std::shared_ptr<Material> GetMaterial();
  // Sets the first material as this renderer's own (no copy is made).
  void SetMaterial(std::shared_ptr<Material> m);
  std::vector<std::shared_ptr<Material>> Materials();
  bool HasInstancedMaterial(int slot = 0) const;

  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int SortingLayerID() const { return SortingLayer::NameToID(sortingLayerName_); }
  void SetSortingLayerID(int id) { sortingLayerName_ = SortingLayer::IDToName(id); }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }

  void SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    LookChanged();
  }
  // Reads the block in place (GetPropertyBlock copies it).
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }
  // Changes whenever the materials or the property block are replaced (the
  // materials' own changes show in their revisions), for the front end's copies.
  uint64_t LookRevision() const { return revision_; }
  // Grows with every change of any renderer's look revision: while it stays, every one does.
  static uint64_t LookChanges() { return lookChanges_; }

  // The box around what is drawn, in local space, and in world space (the
  // local box's corners through the transform).
  virtual Bounds LocalBounds() const { return {}; }
  virtual Bounds GetBounds() const;
  // A local box's corners through a matrix, boxed again.
  static Bounds Through(const Matrix4x4& m, const Bounds& local);
  // Whether some camera would draw this (active, enabled, in its culling mask and view).
  bool IsVisible() const;

 protected:
  explicit Renderer(RendererKind kind);

 private:
  RendererKind kind_;
  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<bool> instanced_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  MaterialPropertyBlock block_;
  uint64_t revision_ = 0;
  inline static uint64_t lookChanges_ = 0;  // main thread only
  void LookChanged() {
    ++revision_;
    ++lookChanges_;
  }
};

// Holds the mesh that a mesh renderer on the same object draws.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    owned_ = false;
    ++meshChanges_;
  }
  // This filter's own copy of the mesh, made on first use.
  std::shared_ptr<Mesh> GetMesh();
  void SetMesh(std::shared_ptr<Mesh> m) {
    mesh_ = std::move(m);
    owned_ = true;
    ++meshChanges_;
  }
  // Grows whenever any filter is given another mesh: while it stays, every filter holds the mesh it held.
  static uint64_t MeshChanges() { return meshChanges_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
  inline static uint64_t meshChanges_ = 0;  // main thread only
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  Bounds LocalBounds() const override;
};

// A mesh deformed by bones. The bones only move the bounds here.
class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}
  std::shared_ptr<Mesh> SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }
  const std::vector<Ref<Transform>>& Bones() const { return bones_; }
  void SetBones(std::vector<Ref<Transform>> b) { bones_ = std::move(b); }
  Transform* RootBone() const { return rootBone_.Get(); }
  void SetRootBone(Transform* t) { rootBone_ = t; }
  // A box set by hand wins over the mesh's.
  void SetLocalBounds(const Bounds& b) { localBounds_ = b; hasLocalBounds_ = true; }
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<Mesh> mesh_;
  std::vector<Ref<Transform>> bones_;
  Ref<Transform> rootBone_;
  Bounds localBounds_;
  bool hasLocalBounds_ = false;
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}
  std::shared_ptr<Sprite> GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool f) { flipX_ = f; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool f) { flipY_ = f; }
  SpriteDrawMode DrawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  // Size in world units for sliced and tiled drawing; the sprite's own size when simple.
  Vector2 Size() const;
  void SetSize(Vector2 s) { size_ = s; }
  Bounds LocalBounds() const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_;
};

// A strip through points, in world space or the object's space.
class LineRenderer : public Renderer {
 public:
  LineRenderer() : Renderer(RendererKind::Line) {}
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  Vector3 GetPosition(int i) const;
  // Outside the range: ignored.
  void SetPosition(int i, Vector3 p);
  void SetPositions(std::vector<Vector3> ps) { positions_ = std::move(ps); }
  const std::vector<Vector3>& Positions() const { return positions_; }
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool w) { useWorldSpace_ = w; }
  bool Loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float w) { startWidth_ = w; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float w) { endWidth_ = w; }
  void SetWidth(float w) { startWidth_ = endWidth_ = w; }
  Color StartColor() const { return startColor_; }
  void SetStartColor(Color c) { startColor_ = c; }
  Color EndColor() const { return endColor_; }
  void SetEndColor(Color c) { endColor_ = c; }
  // In world space the points are the bounds; otherwise through the transform.
  Bounds LocalBounds() const override;
  Bounds GetBounds() const override;

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1.0f, endWidth_ = 1.0f;
  Color startColor_ = Color::white(), endColor_ = Color::white();
};

}  // namespace engine
