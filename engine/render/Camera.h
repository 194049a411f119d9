#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
// A base camera clears and draws; overlays draw on top of a base camera's picture.
enum class CameraRenderType { Base, Overlay };

// A view into the world. Screen points are in pixels with (0, 0) at the
// bottom left of the camera's target (the screen from engine::Screen, or its
// render texture) and z the distance in world units in front of the camera;
// viewport points are the same normalised to 0..1 over the camera's rect.
// The camera looks along its transform's +Z, and its world-to-camera matrix
// keeps that axis (no flip to a -Z view space); the projection matches, so
// projection x world-to-camera is the same clip transform as the flipped
// pair, and a culling matrix built either way culls the same.
class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera tagged "MainCamera"; empty when none.
  static Camera* Main();
  // Enabled cameras on active objects, by depth (lowest first, drawn first).
  static std::vector<Camera*> AllCameras();

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float deg) { fieldOfView_ = deg; }
  float OrthographicSize() const { return orthographicSize_; }  // half the view's height, world units
  void SetOrthographicSize(float s) { orthographicSize_ = s; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  float Depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  // Normalised part of the target the camera draws into.
  Rect ViewportRect() const { return rect_; }
  void SetViewportRect(Rect r) { rect_ = r; }

  // Overlay cameras drawn after this one, on top of its picture, in order.
  const std::vector<Ref<Camera>>& CameraStack() const { return stack_; }
  void AddToStack(Camera* overlay);
  void RemoveFromStack(Camera* overlay);
  void ClearStack() { stack_.clear(); }
  CameraRenderType RenderType() const { return renderType_; }
  void SetRenderType(CameraRenderType t) { renderType_ = t; }
  // Which of the pipeline's renderers draws this camera.
  int RendererIndex() const { return rendererIndex_; }
  void SetRendererIndex(int i) { rendererIndex_ = i; }

  std::shared_ptr<RenderTexture> TargetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // Pixel size of what the camera draws into.
  int PixelWidth() const;
  int PixelHeight() const;
  Rect PixelRect() const;
  // Width over height; follows the target unless set.
  float Aspect() const;
  void SetAspect(float a) { aspect_ = a; }
  void ResetAspect() { aspect_.reset(); }

  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 ProjectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { customProjection_ = m; }
  void ResetProjectionMatrix() { customProjection_.reset(); }
  // The matrix used to decide what is visible: projection * world-to-camera
  // unless a custom one is set.
  Matrix4x4 CullingMatrix() const;
  void SetCullingMatrix(const Matrix4x4& m) { customCulling_ = m; }
  void ResetCullingMatrix() { customCulling_.reset(); }
  bool HasCustomCullingMatrix() const { return customCulling_.has_value(); }
  // Whether a world box is inside the culling volume (in front and within the planes).
  bool IsVisible(const Bounds& worldBounds) const;
  // The same test through a culling matrix worked out once for many boxes.
  static bool IsVisibleThrough(const Matrix4x4& culling, const Bounds& worldBounds);

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The camera's view and projection read once, for many points.
  struct ScreenMapping {
    Matrix4x4 worldToCamera, projection;
    Rect pixelRect;
    Vector3 ToViewport(Vector3 world) const;
    Vector3 ToScreen(Vector3 world) const;
  };
  ScreenMapping Mapping() const { return {WorldToCameraMatrix(), ProjectionMatrix(), PixelRect()}; }
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Asks the front end for one picture now (into the target texture when
  // set), with the pipeline's notices around it. Headless, only counts.
  void Render();
  // The pipeline's notices (the same lists as RenderPipeline's).
  static Event<Camera&>& BeginCameraRendering();
  static Event<Camera&>& EndCameraRendering();
  int RenderRequests() const { return renderRequests_; }

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color background_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  Rect rect_{0, 0, 1, 1};
  std::vector<Ref<Camera>> stack_;
  CameraRenderType renderType_ = CameraRenderType::Base;
  int rendererIndex_ = 0;
  std::shared_ptr<RenderTexture> target_;
  std::optional<float> aspect_;
  std::optional<Matrix4x4> customProjection_;
  std::optional<Matrix4x4> customCulling_;
  int renderRequests_ = 0;
};

}  // namespace engine
