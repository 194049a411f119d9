/*
 * Keeps a registry of cameras and converts points between world, viewport and screen space. The
 * target's or screen's size and the viewport rectangle give the pixel size, which feeds the aspect
 * and then the projection; matrices are computed on each call unless a custom one is set. World
 * points pass through view and then projection, and the way back uses the inverses, on which the
 * picking rays are built. The combined matrix also drives the visibility test, while Render just
 * raises the pipeline's events.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderPipeline.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Every live camera, in creation order; Main and AllCameras filter it.
std::vector<Camera*>& Registry() {
  // Built on first use, so a camera constructed during static initialisation still finds a ready
  // list.
  static std::vector<Camera*> cameras;
  return cameras;
}
// Cameras stay registered until their destructor runs, so disabled ones and those being destroyed
// have to be filtered out here.
bool Usable(const Camera* c) {
  return c->IsAlive() && !c->IsDestroying() && c->gameObject() && c->IsActiveAndEnabled();
}
}  // namespace

Camera::Camera() {
  Registry().push_back(this);
  // The first camera brings up the render system when an engine is current; without one the camera
  // is only registered.
  if (Engine* e = Engine::Current()) e->GetOrAddSystem<RenderSystem>();
}

Camera::~Camera() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::Main() {
  // The earliest created match wins; depth plays no part.
  for (Camera* c : Registry())
    if (Usable(c) && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Registry())
    if (Usable(c)) out.push_back(c);
  // The stable sort keeps cameras of equal depth in creation order.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

void Camera::AddToStack(Camera* overlay) {
  if (!overlay || overlay == this) return;
  // Removing first keeps an overlay from appearing twice, and adding it again moves it to the end
  // of the stack.
  RemoveFromStack(overlay);
  stack_.emplace_back(overlay);
}

void Camera::RemoveFromStack(Camera* overlay) {
  // Also drops entries whose camera no longer exists.
  stack_.erase(std::remove_if(stack_.begin(), stack_.end(),
                              [&](const Ref<Camera>& r) { return !r || r.Get() == overlay; }),
               stack_.end());
}

int Camera::PixelWidth() const {
  int w = target_ ? target_->Width() : Screen::Width();
  // Rounds to the nearest pixel, so half of 1001 gives 501. The minimum of 1 keeps Aspect and
  // ScreenToViewportPoint from dividing by zero.
  return std::max(1, static_cast<int>(std::lround(w * rect_.width)));
}

int Camera::PixelHeight() const {
  int h = target_ ? target_->Height() : Screen::Height();
  return std::max(1, static_cast<int>(std::lround(h * rect_.height)));
}

Rect Camera::PixelRect() const {
  float w = static_cast<float>(target_ ? target_->Width() : Screen::Width());
  float h = static_cast<float>(target_ ? target_->Height() : Screen::Height());
  return {rect_.x * w, rect_.y * h, static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())};
}

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform* t = transform();
  if (!t) return Matrix4x4::identity();
  // Scale never distorts the view.
  return Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::one()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
  if (customProjection_) return *customProjection_;
  float a = Aspect();
  // orthographicSize_ is half the view's height: size 5 at aspect 2 spans -10 to 10 across and -5
  // to 5 up.
  if (orthographic_)
    return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                            near_, far_);
  return Matrix4x4::Perspective(fieldOfView_, a, near_, far_);
}

Matrix4x4 Camera::CullingMatrix() const {
  // A custom culling matrix affects visibility only; drawing positions and rays still come from
  // the projection and view.
  if (customCulling_) return *customCulling_;
  return ProjectionMatrix() * WorldToCameraMatrix();
}

bool Camera::IsVisible(const Bounds& b) const { return IsVisibleThrough(CullingMatrix(), b); }

// The test is conservative: a box outside the view but not wholly beyond any single plane is still
// reported visible.
bool Camera::IsVisibleThrough(const Matrix4x4& m, const Bounds& b) {
  const Vector3 mn = b.min(), mx = b.max();
  // Each corner's clip position as m * (corner, 1) gives it, summed in the
  // same order; the products of the box's two values on each axis are shared.
  float clip[4][8];
  for (int j = 0; j < 4; ++j) {
    // The first index of m is the column and the second the row, so j selects the clip component
    // being summed.
    const float ax[2] = {m.m[0][j] * mn.x, m.m[0][j] * mx.x};
    const float ay[2] = {m.m[1][j] * mn.y, m.m[1][j] * mx.y};
    const float az[2] = {m.m[2][j] * mn.z, m.m[2][j] * mx.z};
    const float w = m.m[3][j] * 1.0f;
    // The bits of i choose the minimum or maximum on each axis: i = 5 (binary 101) takes the
    // maximum x, minimum y and maximum z.
    for (int i = 0; i < 8; ++i) clip[j][i] = ax[i & 1] + ay[(i >> 1) & 1] + az[(i >> 2) & 1] + w;
  }
  // Outside when every corner is beyond the same clip plane.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const float x = clip[0][i], y = clip[1][i], z = clip[2][i], cw = clip[3][i];
    // Comparing against w without dividing keeps the test valid for corners where w is zero or
    // negative. A corner exactly on a plane counts as inside.
    outside[0] += x < -cw;
    outside[1] += x > cw;
    outside[2] += y < -cw;
    outside[3] += y > cw;
    outside[4] += z < -cw;
    outside[5] += z > cw;
  }
  for (int n : outside)
    if (n == 8) return false;
  return true;
}

Vector3 Camera::ScreenMapping::ToViewport(Vector3 world) const {
  Vector3 cam = worldToCamera.MultiplyPoint3x4(world);
  Vector4 clip = projection * Vector4(cam, 1.0f);
  // Keeps a point with almost no w from dividing by zero.
  float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  // Maps clip -1..1 to viewport 0..1, so the centre 0 becomes 0.5. z is the camera-space depth,
  // not the clip depth, which is the form ViewportToWorldPoint takes back.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, cam.z};
}

Vector3 Camera::ScreenMapping::ToScreen(Vector3 world) const {
  const Vector3 v = ToViewport(world);
  return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // The empty rectangle is harmless because ToViewport does not read it.
  return ScreenMapping{WorldToCameraMatrix(), ProjectionMatrix(), Rect{}}.ToViewport(world);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect pr = PixelRect();
  return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect pr = PixelRect();
  return {(s.x - pr.x) / pr.width, (s.y - pr.y) / pr.height, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return Mapping().ToScreen(world); }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Matrix4x4 proj = ProjectionMatrix();
  // The depth buffer value of a point `v.z` in front of the camera, then back
  // through the inverse projection: works for any projection matrix.
  Vector4 onAxis = proj * Vector4(0, 0, v.z, 1.0f);
  float ndcZ = std::fabs(onAxis.w) < 1e-12f ? 0.0f : onAxis.z / onAxis.w;
  Vector4 ndc(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, ndcZ, 1.0f);
  Vector4 cam = proj.Inverse() * ndc;
  // Dividing by w undoes the perspective scaling left by the inverse projection.
  Vector3 camPoint = std::fabs(cam.w) < 1e-12f ? cam.xyz() : cam.xyz() / cam.w;
  return WorldToCameraMatrix().Inverse().MultiplyPoint3x4(camPoint);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Unprojects the same viewport position at two depths one unit apart. The ray starts on the near
// plane, and its direction fits perspective and orthographic cameras alike without a separate
// case.
Ray Camera::ViewportPointToRay(Vector3 v) const {
  Vector3 a = ViewportToWorldPoint({v.x, v.y, near_});
  Vector3 b = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
  return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
  // The request is counted even when no pipeline is active and no event is raised.
  ++renderRequests_;
  if (!RenderPipeline::IsActive()) return;
  BeginCameraRendering().Invoke(*this);
  EndCameraRendering().Invoke(*this);
}

Event<Camera&>& Camera::BeginCameraRendering() { return RenderPipeline::BeginCameraRendering(); }
Event<Camera&>& Camera::EndCameraRendering() { return RenderPipeline::EndCameraRendering(); }

}  // namespace engine
