/*
 * Builds a view-projection matrix from this object's own position, tilt, field of view and aspect,
 * and hands it to the level camera as its culling matrix. The component subscribes to the
 * camera-rendering notice while enabled; each notice rebuilds the matrix with the camera's current
 * near and far planes. Disabling it resets the camera and ends the subscription. A separate set of
 * helpers computes frustum corners and draws them as lines.
 */
#include "framework/ui/widgets/CameraCulling.h"

#include <cmath>

#include "engine/core/TemplateFields.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "framework/Services.h"

namespace GameFrame {

using engine::Matrix4x4;
using engine::Vector3;

// Maps view depths -n and -f to -1 and 1 after the divide by w. With n = 1 and f = 3 the third row
// is (0, 0, -2, -3): z = -1 gives -1 over 1, z = -3 gives 3 over 3. n and f must differ, and
// aspect must not be 0.
Matrix4x4 MatrixHelper::ProjectionMatrix(float fov, float aspect, float n, float f) {
  const float a = std::tan(fov * 0.017453292f / 2);
  Matrix4x4 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.Set(r, c, 0);
  m.Set(0, 0, 1 / a / aspect);
  m.Set(1, 1, 1 / a);
  m.Set(2, 2, -(n + f) / (f - n));
  m.Set(2, 3, -2 * n * f / (f - n));
  m.Set(3, 2, -1);
  return m;
}

Matrix4x4 MatrixHelper::World2LocalMatrix_PosFull_EularX_ScaleNone(Vector3 p, float angleX) {
  const float rad = angleX * 0.017453292f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Only the four entries of the x rotation are written; the others rely on a new matrix being the
  // identity.
  Matrix4x4 rot;
  rot.Set(1, 1, c);
  rot.Set(1, 2, s);
  rot.Set(2, 1, -s);
  rot.Set(2, 2, c);
  // The inverse of the object's placement: the translation is undone first, then the turn, whose
  // sines therefore have the opposite signs.
  return rot * Matrix4x4::Translate(-p);
}

Matrix4x4 MatrixHelper::World2CameraMatrix_PosFull_EularX_ScaleNone(Vector3 p, float angleX) {
  Matrix4x4 m = World2LocalMatrix_PosFull_EularX_ScaleNone(p, angleX);
  // Negating the z row turns "ahead is +z" into "ahead is -z": unturned, a point 10 ahead lands at
  // z = -10.
  for (int c = 0; c < 4; ++c) m.Set(2, c, -m.Get(2, c));
  return m;
}

namespace {
GizmosHelper::LineSink& Sink() {
  static GizmosHelper::LineSink sink;
  return sink;
}
}  // namespace

void GizmosHelper::SetLineSink(LineSink sink) { Sink() = std::move(sink); }

std::array<Vector3, 4> GizmosHelper::FrustumCorners(Vector3 position, Vector3 forward, Vector3 up, float fov,
                                                    float aspect, float d) {
  const Vector3 c = position + forward * d;
  // Half the height at distance d: 90 degrees at d = 10 gives 10. The directions are not
  // normalised here, so callers pass unit vectors.
  const float h = std::tan(fov * 0.017453292f / 2) * d;
  const float w = h * aspect;
  const Vector3 r = Vector3::Cross(forward, up);
  return {c + up * h - r * w, c + up * h + r * w, c - up * h - r * w, c - up * h + r * w};
}

void GizmosHelper::DrawFrustum(Vector3 position, Vector3 forward, Vector3 up, float fov, float aspect, float n,
                               float f) {
  const LineSink& sink = Sink();
  if (!sink) return;
  const auto a = FrustumCorners(position, forward, up, fov, aspect, n);
  const auto b = FrustumCorners(position, forward, up, fov, aspect, f);
  for (int i = 0; i < 4; ++i) sink(a[i], b[i]);
  // Corners run upper left, upper right, lower left, lower right: the rectangle goes 0-1-3-2.
  constexpr int ring[4] = {0, 1, 3, 2};
  for (const auto* q : {&a, &b})
    for (int i = 0; i < 4; ++i) sink((*q)[ring[i]], (*q)[ring[(i + 1) % 4]]);
}

Matrix4x4 CameraCulling::CullingMatrixFor(float n, float f) const {
  const engine::Transform* t = transform();
  return MatrixHelper::ProjectionMatrix(fov, aspect, n, f) *
         MatrixHelper::World2CameraMatrix_PosFull_EularX_ScaleNone(t->Position(), t->EulerAngles().x + eularXOffset);
}

void CameraCulling::OnEnable() {
  // The handler holds a bare this, so the subscription must end before the component does; the
  // token test prevents a second one.
  if (!token_) token_ = engine::RenderPipeline::BeginCameraRendering().Add([this](engine::Camera& c) { OnBeginCamera(c); });
}

void CameraCulling::OnDisable() {
  // Without the reset the camera would go on culling by the last matrix set here.
  if (ILevelCameraService* owner = Services::LevelCamera())
    if (engine::Camera* cam = owner->LevelCamera()) cam->ResetCullingMatrix();
  engine::RenderPipeline::BeginCameraRendering().Remove(token_);
  token_ = 0;
}

// Whatever camera the notice names, the level camera is the one that culls by this frustum.
void CameraCulling::OnBeginCamera(engine::Camera&) {
  ILevelCameraService* owner = Services::LevelCamera();
  engine::Camera* cam = owner ? owner->LevelCamera() : nullptr;
  if (!cam) return;
  cam->SetCullingMatrix(CullingMatrixFor(cam->NearClipPlane(), cam->FarClipPlane()));
}

void CameraCulling::FromTemplate(const engine::TemplateFields& f) {
  f.Read("fov", fov);
  f.Read("aspect", aspect);
  f.Read("eularXOffset", eularXOffset);
}

}  // namespace GameFrame
