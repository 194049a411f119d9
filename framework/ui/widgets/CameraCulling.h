#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class TemplateFields;
}  // namespace engine

namespace GameFrame {

// Matrices for culling against a frustum of one's own (column vectors,
// right-handed view space looking down -z; angles in degrees).
struct MatrixHelper {
  static engine::Matrix4x4 ProjectionMatrix(float fov, float aspect, float nearPlane, float farPlane);
  // An object at `position` turned by `angleX` about x, unit scale.
  static engine::Matrix4x4 World2LocalMatrix_PosFull_EularX_ScaleNone(engine::Vector3 position, float angleX);
  static engine::Matrix4x4 World2CameraMatrix_PosFull_EularX_ScaleNone(engine::Vector3 position, float angleX);
};

// Frusta drawn as lines, handed to a sink (the scene editor's, when there is one).
struct GizmosHelper {
  using LineSink = std::function<void(engine::Vector3 from, engine::Vector3 to)>;
  static void SetLineSink(LineSink sink);
  // The four corners at distance d: upper left, upper right, lower left, lower right.
  static std::array<engine::Vector3, 4> FrustumCorners(engine::Vector3 position, engine::Vector3 forward,
                                                       engine::Vector3 up, float fov, float aspect, float d);
  // The twelve edges: four near-to-far, then the near and the far rectangles.
  static void DrawFrustum(engine::Vector3 position, engine::Vector3 forward, engine::Vector3 up, float fov,
                          float aspect, float nearPlane, float farPlane);
};

// Makes the level camera cull against this object's own frustum: its field
// of view and aspect, at this object's position, turned about x by its own
// rotation plus an offset.
class CameraCulling : public engine::Behaviour {
 public:
  float fov = 60;
  float aspect = 1.777778f;
  float eularXOffset = 0;

  void OnEnable() override;
  void OnDisable() override;
  void FromTemplate(const engine::TemplateFields& f);

  // The matrix this component sets for a camera's near and far planes.
  engine::Matrix4x4 CullingMatrixFor(float nearPlane, float farPlane) const;

 private:
  void OnBeginCamera(engine::Camera& camera);

  uint64_t token_ = 0;
};

}  // namespace GameFrame
