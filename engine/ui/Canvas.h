#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/core/ObjectPath.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class RectTransform;

// Lets a component on a graphic or above it refuse a pointer at a point.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  // `world` is the point on the graphic's plane in world space.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Vector3 world) const = 0;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Extra vertex data a canvas passes to its shaders (a flag set).
enum class AdditionalCanvasShaderChannels : int {
  None = 0, TexCoord1 = 1, TexCoord2 = 2, TexCoord3 = 4, Normal = 8, Tangent = 16
};
constexpr AdditionalCanvasShaderChannels operator|(AdditionalCanvasShaderChannels a, AdditionalCanvasShaderChannels b) {
  return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdditionalCanvasShaderChannels operator&(AdditionalCanvasShaderChannels a, AdditionalCanvasShaderChannels b) {
  return static_cast<AdditionalCanvasShaderChannels>(static_cast<int>(a) & static_cast<int>(b));
}

// The area that UI graphics draw into. A root canvas in a screen-space mode
// covers the screen: the UI places it each frame so that its world space is
// screen pixels (origin bottom left), scaled by its canvas scaler. A camera
// canvas is laid out the same way and drawn by the front end through its
// camera; a world-space canvas keeps its own transform.
class Canvas : public Behaviour {
 public:
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int v) { sortingOrder_ = v; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
  // The camera of camera and world-space canvases; may be empty.
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  AdditionalCanvasShaderChannels AdditionalShaderChannels() const { return channels_; }
  void SetAdditionalShaderChannels(AdditionalCanvasShaderChannels c) { channels_ = c; }
  // Set by the canvas scaler (1 without one).
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1.0f; }
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;
  // The canvas that sorts this one: itself when root or overriding, else its parent's.
  const Canvas* SortingCanvas() const;
  int EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder_; }
  // Position of its sorting layer in the drawing order of SortingLayer's list.
  int EffectiveSortingLayer() const;

  // Changes whenever a canvas is enabled or disabled, so cached lookups know to look again.
  static uint64_t Generation();

  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& AllCanvases();
  // The nearest enabled canvas at or above the object.
  static Canvas* Find(const GameObject* g);

  void FromTemplate(const TemplateFields& j);

  void OnEnable() override;
  void OnDisable() override;
  // A template's camera path is resolved once its objects exist.
  void Start() override {
    if (!worldCamera_) worldCamera_ = worldCameraPath_.Resolve<Camera>(this);
  }

 private:
  ObjectPath worldCameraPath_;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  std::string sortingLayerName_ = "Default";
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  AdditionalCanvasShaderChannels channels_ = AdditionalCanvasShaderChannels::None;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

// Scales a root canvas with the screen.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;  // for constant pixel size
  Vector2 referenceResolution{720, 1280};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0: width drives, 1: height drives
  float referencePixelsPerUnit = 100.0f;
  float physicalDpi = 96.0f;       // for constant physical size: the dpi of one unit
  float fallbackScreenDpi = 96.0f;

  // The factor for a screen of this size and dpi.
  float ComputeScaleFactor(Vector2 screen, float dpi) const;
  void FromTemplate(const TemplateFields& j);
};

// Alpha and interaction switches for an object and everything below it.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter, public ITweenAlpha {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const { return alpha; }
  void SetAlpha(float a) { alpha = Mathf::Clamp01(a); }
  // Fades reach the group's alpha.
  float GetTweenAlpha() const override { return alpha; }
  void SetTweenAlpha(float a) override { SetAlpha(a); }
  bool IsRaycastLocationValid(Vector2, Vector3) const override { return blocksRaycasts; }

  // The product of the alphas of the groups above (and at) the object.
  static float GroupAlpha(const GameObject* g);
  // The same, from the group alpha of its parent (`above`): for a walk down the hierarchy.
  static float GroupAlphaBelow(const GameObject* g, float above);
  static bool GroupsAllowInteraction(const GameObject* g);
  void FromTemplate(const TemplateFields& j);
};

}  // namespace engine
