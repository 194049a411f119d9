#pragma once
#include <memory>
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Rewrites a graphic's vertex stream after the graphic built it.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Base of mesh effects (gradients, outlines, shadows): rebuilds its graphic
// when it is switched on or off.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
 public:
  Graphic* graphic() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Something drawn on a canvas: a vertex stream in its rectangle's local
// space with a colour, a material and a texture. The stream is rebuilt in the
// pre-render pass only when something marked it dirty.
class Graphic : public Behaviour, public IRectDimensionsListener, public ITweenColor {
 public:
  Graphic();
  ~Graphic() override;

  Color GetColor() const { return color_; }
  void SetColor(Color c);
  // Colour tweens and fades reach the graphic's colour.
  Color GetTweenColor() const override { return color_; }
  void SetTweenColor(Color c) override { SetColor(c); }
  // Empty: the default UI material.
  const std::shared_ptr<Material>& GetMaterial() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); SetMaterialDirty(); }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // The texture the stream's UVs refer to; empty: white.
  virtual std::shared_ptr<Texture> MainTexture() const;

  // A tint applied when drawing (selectable transitions): no rebuild.
  Color TintColor() const { return tint_; }
  void CrossFadeColor(Color target) { tint_ = target; }
  void CrossFadeAlpha(float alpha) { tint_.a = alpha; }

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above it (cached until the hierarchy or the canvases change).
  Canvas* canvas() const;
  // Order of drawing within its canvas, set by the pre-render pass; -1 when not drawn.
  int Depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }  // the draw pass's

  void SetVerticesDirty();
  void SetMaterialDirty() { materialVersion_++; }
  void SetLayoutDirty();
  void SetAllDirty() { SetLayoutDirty(); SetVerticesDirty(); SetMaterialDirty(); }
  bool VerticesDirty() const { return verticesDirty_; }
  uint32_t MaterialVersion() const { return materialVersion_; }

  // Builds the stream now (the pre-render pass calls it for dirty graphics).
  void Rebuild();
  // The last built stream.
  const VertexHelper& Mesh() const { return mesh_; }

  // Whether a pointer at this point hits the graphic, asking the raycast
  // filters on it and above it (canvas groups, masks) up to the nearest
  // canvas that overrides sorting. The point must already be inside its rectangle.
  virtual bool Raycast(Vector2 screenPoint, Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }
  void OnTransformParentChanged() override {
    canvasGeneration_ = 0;
    SetAllDirty();
  }

  void FromTemplate(const TemplateFields& j);

  // Graphics waiting for a rebuild; the pre-render pass empties it.
  static std::vector<Ref<Graphic>>& DirtyGraphics();

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  // After every build of the stream, its mesh modifiers included.
  virtual void OnRebuilt() {}
  VertexHelper& MutableMesh() { return mesh_; }
  Color32 VertexColor() const { return Color32::From(color_); }

  Color color_ = Color::white();
  std::shared_ptr<Material> material_;
  bool raycastTarget_ = true;

 private:
  friend class UISystem;
  VertexHelper mesh_;
  Color tint_ = Color::white();
  int depth_ = -1;
  bool verticesDirty_ = false;
  bool queued_ = false;
  uint32_t materialVersion_ = 0;
  mutable Transform* rectOf_ = nullptr;  // the transform rect_ was read from
  mutable RectTransform* rect_ = nullptr;
  mutable Ref<Canvas> canvas_;
  mutable uint64_t canvasGeneration_ = 0;
};

// A graphic that masks above it clip.
class MaskableGraphic : public Graphic {
 public:
  bool maskable = true;
  // Active masks between it and the nearest canvas that sorts itself; 0 when not maskable.
  int StencilDepth() const;
  // The material to draw with at this stencil depth: the graphic's own by
  // default; a graphic that draws inside or outside masks in its own way overrides it.
  virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base, int stencilDepth) const {
    return base;
  }
};

// Clips its children to its graphic's shape (drawn with the stencil by the
// front end) and refuses pointers outside its rectangle.
class Mask : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(Vector2 screenPoint, Vector3 world) const override;
  void FromTemplate(const TemplateFields& j);
};

// Clips its children to its rectangle, without a stencil.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, Vector3 world) const override;
  // The rectangle in world space (its world corners' bounds).
  Rect WorldClipRect() const;
};

}  // namespace engine
