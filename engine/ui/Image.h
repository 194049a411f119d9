#pragma once
#include <memory>

#include "engine/core/TemplateFields.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

// A sprite drawn in a rectangle: stretched, nine-sliced, tiled or partly filled.
class Image : public MaskableGraphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
  // radial 90: 0 bottom left, 1 top left, 2 top right, 3 bottom right;
  // radial 180 and 360: 0 bottom, 1 left, 2 top, 3 right.

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  Type GetType() const { return type_; }
  void SetType(Type t) { type_ = t; SetVerticesDirty(); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; SetVerticesDirty(); }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { fillClockwise_ = c; SetVerticesDirty(); }
  bool FillCenter() const { return fillCenter_; }
  void SetFillCenter(bool c) { fillCenter_ = c; SetVerticesDirty(); }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { preserveAspect_ = p; SetVerticesDirty(); }

  // Sprite pixels per canvas unit.
  float PixelsPerUnit() const;
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  std::shared_ptr<Texture> MainTexture() const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  void FromTemplate(const TemplateFields& j);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Rect DrawingRect() const;
  Rect SpriteUv() const;
  void BuildSimple(VertexHelper& vh) const;
  void BuildSliced(VertexHelper& vh) const;
  void BuildTiled(VertexHelper& vh) const;
  void BuildFilled(VertexHelper& vh) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
};

// A texture drawn in a rectangle with a chosen part of it.
class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); SetMaterialDirty(); }
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
  void SetNativeSize();
  std::shared_ptr<Texture> MainTexture() const override { return texture_; }
  void FromTemplate(const TemplateFields& j);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
