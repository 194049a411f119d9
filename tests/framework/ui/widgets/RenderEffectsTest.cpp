// The culling component's matrices and frustum, and the outline pass over a
// headless engine whose render system raises the pipeline's notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RendererFeature.h"
#include "framework/Services.h"
#include "framework/ui/widgets/CameraCulling.h"
#include "framework/ui/widgets/OUTLineRenderFeature.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/WorldPieces.h"

using namespace GameFrame;
using engine::Vector3;
using engine::Vector4;

namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b, float eps = 1e-4f) {
  // Compares the length of the difference, so the tolerance applies to the whole vector and not to
  // each axis. On failure the message prints both points.
  if ((a - b).Magnitude() < eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") != (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

TEST(CullingMatrices, ProjectionAndWorldToCamera) {
  const engine::Matrix4x4 p = MatrixHelper::ProjectionMatrix(60, 1.777778f, 1, 101);
  // 1 / tan(30 degrees) = 1.7320508, and dividing by the aspect gives 0.9742785. With near 1 and
  // far 101 the depth terms are -(101 + 1) / 100 = -1.02 and -2 x 101 x 1 / 100 = -2.02.
  EXPECT_NEAR(p.Get(1, 1), 1.7320508f, 1e-6f);
  EXPECT_NEAR(p.Get(0, 0), 0.9742785f, 1e-6f);
  EXPECT_NEAR(p.Get(2, 2), -1.02f, 1e-6f);
  EXPECT_NEAR(p.Get(2, 3), -2.02f, 1e-6f);
  // This -1 puts the negated view z into w, as a camera looking down -z needs for its perspective
  // divide.
  EXPECT_EQ(p.Get(3, 2), -1);
  EXPECT_EQ(p.Get(3, 3), 0);
  EXPECT_EQ(p.Get(0, 2), 0);

  // An eye at (0, 10, -10) turned down 45 degrees: the origin lies straight ahead, 14.14 away (view looks down -z).
  const auto view = MatrixHelper::World2CameraMatrix_PosFull_EularX_ScaleNone({0, 10, -10}, 45);
  EXPECT_TRUE(Near(view.MultiplyPoint3x4({0, 0, 0}), {0, 0, -14.142136f}));
  // A point 10 ahead at eye height splits evenly under a 45 degree tilt: 7.07 up and 7.07 forward.
  EXPECT_TRUE(Near(view.MultiplyPoint3x4({0, 10, 0}), {0, 7.0710678f, -7.0710678f}));
  // The tilt is about the x axis, so a sideways offset passes through unchanged.
  EXPECT_TRUE(Near(view.MultiplyPoint3x4({3, 10, -10}), {3, 0, 0}));
  // World to local differs only by the sign of z.
  const auto local = MatrixHelper::World2LocalMatrix_PosFull_EularX_ScaleNone({0, 10, -10}, 45);
  EXPECT_TRUE(Near(local.MultiplyPoint3x4({0, 0, 0}), {0, 0, 14.142136f}));
}

TEST(Frustum, CornersAndTwelveEdges) {
  // With a 90 degree field of view the half height equals the distance, 1, and the aspect of 2
  // makes the half width 2. The two upper corners come first.
  const auto c = GizmosHelper::FrustumCorners({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, 2, 1);
  EXPECT_TRUE(Near(c[0], {2, 1, 1}));
  EXPECT_TRUE(Near(c[1], {-2, 1, 1}));
  EXPECT_TRUE(Near(c[2], {2, -1, 1}));
  EXPECT_TRUE(Near(c[3], {-2, -1, 1}));
  std::vector<std::pair<Vector3, Vector3>> lines;
  // The sink captures a local vector by reference, so it is reset right after the drawing. Left in
  // place, it would refer to a dead object once the test ends.
  GizmosHelper::SetLineSink([&](Vector3 a, Vector3 b) { lines.emplace_back(a, b); });
  GizmosHelper::DrawFrustum({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, 2, 1, 3);
  GizmosHelper::SetLineSink(nullptr);
  // Four edges join the near and far rectangles, and each rectangle adds four more. The first edge
  // runs from (2, 1, 1) at distance 1 to three times that at distance 3.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_TRUE(Near(lines[0].first, {2, 1, 1}));
  EXPECT_TRUE(Near(lines[0].second, {6, 3, 3}));
  // Each rectangle is closed: every corner is used by two of its edges.
  for (size_t r : {4u, 8u})
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(lines[r + i].second, lines[r + (i + 1) % 4].first)) << r << i;
}

// The level owner as the culling component sees it.
struct FakeOwner : ILevelCameraService {
  engine::Camera* camera = nullptr;
  engine::Camera* LevelCamera() override { return camera; }
};

// A camera at z = -10 facing two unit cubes, one straight ahead and one 3 to the side. The
// registration is declared after the owner it refers to, so it is destroyed first.
struct Culling : ::testing::Test {
  testsupport::EngineHarness h;
  engine::GameObject* eye = engine::GameObject::Create("BoardCamera");
  engine::Camera* cam = eye->AddComponent<engine::Camera>();
  FakeOwner owner;
  ServiceRegistration reg;
  engine::GameObject* aside = testsupport::Solid("Aside", engine::PrimitiveType::Cube, {3, 0, 0}, {}, Vector3::one(),
                                                engine::Color::red());
  engine::GameObject* ahead = testsupport::Solid("Ahead", engine::PrimitiveType::Cube, {0, 0, 0}, {}, Vector3::one(),
                                                engine::Color::red());
  void SetUp() override {
    eye->transform()->SetPosition({0, 0, -10});
    owner.camera = cam;
    reg = Services::Register<ILevelCameraService>(owner);
  }
  // Asks the camera with the renderer's bounds, so the answer follows whatever culling matrix is
  // set at that moment.
  bool Sees(engine::GameObject* g) const { return cam->IsVisible(g->GetComponent<engine::MeshRenderer>()->GetBounds()); }
};

TEST_F(Culling, ANarrowFrustumOfItsOwnCullsWhatTheCameraWouldSee) {
  auto* culling = eye->AddComponent<CameraCulling>();
  // Half of 10 degrees reaches only about 0.87 up or down at a distance of 10. The side cube,
  // spanning x from 2.5 to 3.5, falls outside while the one on the axis stays in.
  culling->fov = 10;
  // The matrix is set during a step, not when the component is added or its field of view changes.
  h.Step();
  ASSERT_TRUE(cam->HasCustomCullingMatrix());
  EXPECT_FALSE(Sees(aside));
  EXPECT_TRUE(Sees(ahead));

  // Off: the camera's own culling again, which sees both.
  culling->SetEnabled(false);
  // Disabling gives the matrix back at once. The check after the next step makes sure that a
  // disabled component does not set it again.
  EXPECT_FALSE(cam->HasCustomCullingMatrix());
  h.Step();
  EXPECT_FALSE(cam->HasCustomCullingMatrix());
  EXPECT_TRUE(Sees(aside));

  // Tilted by its offset, the frustum looks away from both.
  culling->eularXOffset = 60;
  culling->SetEnabled(true);
  h.Step();
  EXPECT_FALSE(Sees(ahead));
}

TEST_F(Culling, WithoutALevelOwnerNothingChanges) {
  // Replacing the registration with an empty one withdraws the level owner. Without it the
  // component has no level camera to act on, so neither stepping nor disabling may touch this one.
  reg = {};
  auto* culling = eye->AddComponent<CameraCulling>();
  culling->fov = 10;
  h.Step(2);
  EXPECT_FALSE(cam->HasCustomCullingMatrix());
  culling->SetEnabled(false);
  EXPECT_FALSE(cam->HasCustomCullingMatrix());
}

TEST_F(Culling, TheOutlinePassDrawsBaseThenOutlinePassesOfTaggedObjects) {
  // The feature list is static and may already hold the outline feature from earlier set-up.
  // Adding a second one would run the pass twice and double the expected log lines.
  const auto& features = engine::RenderPipeline::RendererFeatures();
  if (std::none_of(features.begin(), features.end(),
                   [](auto& f) { return dynamic_cast<OUTLineRenderFeature*>(f.get()) != nullptr; }))
    engine::RenderPipeline::AddRendererFeature(std::make_shared<OUTLineRenderFeature>());
  struct Piece {
    const char* name;
    std::vector<std::string> tags;
    int queue;
    Vector3 at;
  };
  // Each piece differs in one respect: "BaseOnly" lacks the outline tag, "BelowQueue" has a queue
  // of 1000, "Behind" lies at z = -30 behind the eye at -10, and "Far" is 30 away and has to come
  // after the nearer ones.
  const Piece pieces[] = {{"Both", {"BaseRenderer", "OutLineRenderer"}, 2000, {0, 1, 0}},
                          {"BaseOnly", {"BaseRenderer"}, 2000, {0, -1, 0}},
                          {"Far", {"BaseRenderer", "OutLineRenderer"}, 2000, {0, 0, 20}},
                          {"BelowQueue", {"BaseRenderer", "OutLineRenderer"}, 1000, {1, 1, 0}},
                          {"Behind", {"BaseRenderer", "OutLineRenderer"}, 2000, {0, 0, -30}}};
  for (const Piece& p : pieces) {
    auto* r = testsupport::Solid(p.name, engine::PrimitiveType::Cube, p.at, {}, Vector3::one(), engine::Color::white())
                  ->GetComponent<engine::MeshRenderer>();
    r->SharedMaterial()->SetShaderPassTags(p.tags);
    r->SharedMaterial()->SetRenderQueue(p.queue);
  }
  h.Step();
  // Untagged objects (Aside, Ahead) and those culled or outside the queue range are left out; near before far.
  EXPECT_EQ(engine::RenderLog::Lines(),
            (std::vector<std::string>{"BoardCamera: execute --- OUTLine ---", "BoardCamera: draw BaseRenderer: Both BaseOnly Far",
                                      "BoardCamera: draw OutLineRenderer: Both Far"}));
  // One draw for each pass tag. The second holds the two visible objects that carry the outline
  // tag.
  const auto draws = engine::RenderLog::DrawsOf(*cam);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].shaderPassTag, "OutLineRenderer");
  EXPECT_EQ(draws[1].renderers.size(), 2u);
  // The pass has to hand back each command buffer it takes, or the pool's count would grow with
  // every frame.
  EXPECT_EQ(engine::CommandBufferPool::InUse(), 0u);
}

}  // namespace
