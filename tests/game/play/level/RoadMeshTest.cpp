// The walkable road mesh the path-finding graph is scanned from.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "tests/support/EngineHarness.h"

namespace {

TEST(RoadMesh, TheDefaultCornersGiveTheRingAndEightLanes) {
  testsupport::EngineHarness h;
  auto* road = engine::GameObject::Create("Road");
  auto* gen = road->AddComponent<RoadMeshGenerate>();
  gen->OnInit();
  BuildRoadMesh(*road, gen->godpoints);
  auto mesh = road->GetComponent<engine::MeshFilter>()->SharedMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->VertexCount(), 988);
  EXPECT_EQ(mesh->TriangleCount(), 494);
  EXPECT_FALSE(road->GetComponent<engine::MeshRenderer>()->IsEnabledSelf());

  // The first quad is column -17 at row -41, wound (n, n+1, n+2), (n+1, n+3, n+2).
  EXPECT_EQ(mesh->Vertices()[0], engine::Vector3(-17, 0, -41));
  EXPECT_EQ(mesh->Vertices()[3], engine::Vector3(-16, 0, -40));
  EXPECT_EQ(std::vector<int>(mesh->Triangles().begin(), mesh->Triangles().begin() + 6),
            (std::vector<int>{0, 1, 2, 1, 3, 2}));
  // The lanes reach row 5 and stop there.
  const auto& v = mesh->Vertices();
  float top = -1000;
  for (const auto& p : v) top = std::max(top, p.z);
  EXPECT_FLOAT_EQ(top, 6.0f);
  const auto& b = mesh->GetBounds();
  EXPECT_FLOAT_EQ(b.min().x, -17.0f);
  EXPECT_FLOAT_EQ(b.max().x, 47.0f);
}

}  // namespace
