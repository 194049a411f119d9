/*
 * Checks the camera's mapping between world, viewport and pixels, its culling, and the order in
 * which the render pipeline draws cameras. Each test starts a harness and adds cameras to new
 * objects; where pixels or the aspect ratio matter, the screen size is set first, since the
 * projections depend on it. The projection tests compare against numbers worked out by hand or
 * against the inverse mapping. The pipeline test listens for the notice sent before each camera
 * and changes a camera from inside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// One camera pose for the parameterised test. The name also becomes part of the test name, so it
// may hold just letters, digits and underscores.
struct ProjectionCase {
  const char* name;
  bool orthographic;
  Vector3 cameraPos;
  Vector3 cameraEuler;
};

class CameraRoundTrip : public ::testing::TestWithParam<ProjectionCase> {};

// Projects points and brings them back, which catches mistakes that a one-way check of a rotated
// camera would make hard to see.
TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
  testsupport::EngineHarness h;
  Screen::SetSize(720, 1280);
  const ProjectionCase& pc = GetParam();
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition(pc.cameraPos);
  go->transform()->SetEulerAngles(pc.cameraEuler);
  Camera* cam = go->AddComponent<Camera>();
  cam->SetOrthographic(pc.orthographic);
  // Both the orthographic size and the field of view are set, so the same body serves both kinds
  // of projection.
  cam->SetOrthographicSize(6);
  cam->SetFieldOfView(50);

  const Vector3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-3, 0.25f, 6}};
  for (Vector3 p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    // The z of a screen point is its depth in front of the camera. The way back needs it, because
    // a pixel alone stands for a whole line of world points.
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_TRUE(Vector3::Approximately(back, p, 1e-3f)) << pc.name << " " << p.ToString() << " -> " << s.ToString()
                                                         << " -> " << back.ToString();
    // The ray through the screen point passes through the world point.
    Ray ray = cam->ScreenPointToRay(s);
    Vector3 toPoint = p - ray.origin;
    // Projects the point onto the ray to get the nearest point on it. This relies on the direction
    // having unit length.
    Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
    EXPECT_TRUE(Vector3::Approximately(closest, p, 1e-3f)) << pc.name << " ray misses " << p.ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraRoundTrip,
                         ::testing::Values(ProjectionCase{"perspective", false, {0, 10, -10}, {45, 0, 0}},
                                           ProjectionCase{"perspective_turned", false, {2, 3, -8}, {10, 20, 5}},
                                           ProjectionCase{"orthographic", true, {0, 10, -10}, {45, 0, 0}},
                                           ProjectionCase{"orthographic_topdown", true, {0, 20, 0}, {90, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenCentreAndCorners) {
  testsupport::EngineHarness h;
  Screen::SetSize(800, 600);
  GameObject* go = GameObject::Create("Cam");
  Camera* cam = go->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(3);  // 6 units high, 8 wide at 4:3
  // The size is half the height, so 600 pixels cover 6 units, or 100 pixels per unit. The point
  // straight ahead is at the centre (400, 300), and (4, 3) is 400 and 300 pixels further on, at
  // the corner.
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToScreenPoint({0, 0, 5}), {400, 300, 5}));
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToScreenPoint({4, 3, 5}), {800, 600, 5}, 1e-2f));
  // Viewport coordinates run from 0 to 1, and the lower left corner of the view is (0, 0).
  EXPECT_TRUE(Vector3::Approximately(cam->WorldToViewportPoint({-4, -3, 1}), {0, 0, 1}));

  // A render texture target sets the pixel size instead of the screen.
  cam->SetTargetTexture(std::make_shared<RenderTexture>(100, 50));
  EXPECT_EQ(cam->PixelWidth(), 100);
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST(Camera, MainAndDepthOrder) {
  testsupport::EngineHarness h;
  GameObject* a = GameObject::Create("A");
  Camera* ca = a->AddComponent<Camera>();
  ca->SetDepth(5);
  GameObject* b = GameObject::Create("B");
  b->SetTag("MainCamera");
  Camera* cb = b->AddComponent<Camera>();
  cb->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), cb);
  auto all = Camera::AllCameras();
  ASSERT_EQ(all.size(), 2u);
  // B was made second but has the lower depth, -1 against 5, so the list is sorted by depth.
  EXPECT_EQ(all[0], cb);
  b->SetActive(false);
  // Camera A is still active here but lacks the tag, so it must not be used as a fallback.
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, CullingUsesCustomMatrixAndMask) {
  testsupport::EngineHarness h;
  GameObject* go = GameObject::Create("Cam");
  Camera* cam = go->AddComponent<Camera>();
  // A new camera sits at the origin and looks along +z.
  EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, 10}, {1, 1, 1})));
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, -10}, {1, 1, 1})));  // behind
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, 2000}, {1, 1, 1})));  // past the far plane
  // A culling matrix that looks the other way.
  GameObject* other = GameObject::Create("Other");
  other->transform()->SetEulerAngles({0, 180, 0});
  Camera* back = other->AddComponent<Camera>();
  // This replaces the matrix used for culling and leaves the camera's own pose alone. Both cameras
  // stand at the origin, so just the direction of view differs.
  cam->SetCullingMatrix(back->CullingMatrix());
  EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, -10}, {1, 1, 1})));
  cam->ResetCullingMatrix();
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, -10}, {1, 1, 1})));

  cam->SetCullingMask(1u << 8);
  EXPECT_TRUE(cam->SeesLayer(8));
  EXPECT_FALSE(cam->SeesLayer(0));
}

// Builds the same culling matrix by a second route, so that the sign and depth conventions of the
// engine's own matrix are pinned down.
TEST(Camera, FlippedViewSpacePairGivesTheSameCullingMatrix) {
  testsupport::EngineHarness h;
  Screen::SetSize(1920, 1080);
  GameObject* go = GameObject::Create("Cam");
  go->transform()->SetPosition({1, 12, -9});
  go->transform()->SetEulerAngles({57, 0, 0});
  Camera* cam = go->AddComponent<Camera>();
  cam->SetFieldOfView(60);
  cam->SetNearClipPlane(0.3f);
  cam->SetFarClipPlane(100);
  // A projection for a view space looking down -Z, and the view with its third row negated.
  float n = 0.3f, f = 100, a = std::tan(60 * Mathf::Deg2Rad / 2), aspect = 1920.0f / 1080.0f;
  Matrix4x4 p;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) p.Set(r, c, 0);
  p.Set(0, 0, 1 / a / aspect);
  p.Set(1, 1, 1 / a);
  // With the next entry this maps depth to the range -1 to 1: a point at the near plane has view z
  // -n and gives -n / n = -1, and one at the far plane gives f / f = 1.
  p.Set(2, 2, -(n + f) / (f - n));
  p.Set(2, 3, -2 * n * f / (f - n));
  // Makes w equal to -z, which is positive in front of a camera that looks down -z.
  p.Set(3, 2, -1);
  Matrix4x4 v = cam->WorldToCameraMatrix();
  // Negating the third row of the view cancels the sign that the projection carries in its third
  // column, so the product must match the engine's matrix entry by entry.
  for (int c = 0; c < 4; ++c) v.Set(2, c, -v.Get(2, c));
  Matrix4x4 gl = p * v, ours = cam->CullingMatrix();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(gl.Get(r, c), ours.Get(r, c), 1e-4f) << r << "," << c;
}

TEST(RenderPipeline, BaseCamerasThenTheirStacksWithNoticesEachFrame) {
  testsupport::EngineHarness h;
  auto make = [](const char* name, float depth, CameraRenderType type) {
    Camera* c = GameObject::Create(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    c->SetRenderType(type);
    return c;
  };
  Camera* board = make("Board", 0, CameraRenderType::Base);
  Camera* ui = make("UI", -5, CameraRenderType::Overlay);
  Camera* fx = make("Fx", 9, CameraRenderType::Overlay);
  Camera* loose = make("Loose", 1, CameraRenderType::Overlay);  // in no stack: not drawn
  // The stack keeps the order of adding. Fx comes before UI although its depth is 9 against -5, so
  // depth does not sort overlays within a stack.
  board->AddToStack(fx);
  board->AddToStack(ui);
  EXPECT_EQ(RenderPipeline::CamerasInDrawOrder(), (std::vector<Camera*>{board, fx, ui}));
  (void)loose;

  std::vector<std::string> seen;
  // The event is static while the listener captures locals of this test by reference. The token is
  // kept so that the listener can be removed before those locals are gone.
  auto token = RenderPipeline::BeginCameraRendering().Add([&](Camera& c) {
    seen.push_back(c.gameObject()->Name());
    // What a culling hook does: its own matrix for the board camera.
    if (&c == board) c.SetCullingMatrix(Matrix4x4::identity());
  });
  h.Step(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Board", "Fx", "UI"}));
  EXPECT_TRUE(board->HasCustomCullingMatrix());

  // Without a pipeline no notices come and stacks mean nothing.
  seen.clear();
  RenderPipeline::SetActive(false);
  h.Step(1);
  EXPECT_TRUE(seen.empty());
  // With the pipeline off all four cameras are listed, including the overlay that is in no stack.
  EXPECT_EQ(RenderPipeline::CamerasInDrawOrder().size(), 4u);
  // The switch is static too, so it is turned back on for the tests that run after this one.
  RenderPipeline::SetActive(true);
  RenderPipeline::BeginCameraRendering().Remove(token);
}

}  // namespace
