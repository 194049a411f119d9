// The side-mode road's geometry and the builder's placing rules, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "tests/support/LevelLint.h"
#include "tests/support/ShippedLevels.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Compares within 1e-4, fine enough to tell a height of 0.001 from 0. The checks are not fatal, so
// one call can report several wrong axes under the same label.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(WbjRoad, ASeventeenByTwentyThreeGridGivesTheDesignedFrame) {
  // The arguments are the grid size plus 6, and the far corner lies 3 short of each: 23 gives x 20
  // and 29 gives z 26.
  const WbjCorners p = WbjCornerPoints(17 + 6, 23 + 6);
  EXPECT_EQ(p[0], (Vector2Int{0, 26}));
  EXPECT_EQ(p[1], (Vector2Int{0, 0}));
  EXPECT_EQ(p[2], (Vector2Int{20, 0}));
  EXPECT_EQ(p[3], (Vector2Int{20, 26}));

  auto mesh = MakeWbjRoadMesh(p);
  // Quads share no vertices. The four runs give 56 + 20 + 26 + 16 = 118 quads, hence 118 * 4 = 472
  // vertices and 118 * 2 = 236 triangles.
  EXPECT_EQ(mesh->VertexCount(), 472);
  EXPECT_EQ(mesh->TriangleCount(), 236);
  // The first quad of the first run, and its two triangles.
  ExpectNear(mesh->Vertices()[0], {1, 0, 2.5f}, "first vertex");
  ExpectNear(mesh->Vertices()[3], {2, 0, 3.5f}, "fourth vertex");
  EXPECT_EQ((std::vector<int>(mesh->Triangles().begin(), mesh->Triangles().begin() + 6)),
            (std::vector<int>{0, 1, 2, 1, 3, 2}));

  ExpectNear(WbjParkTargetPos(p), {3, 0, 62}, "target");
  ExpectNear(WbjGatePos(p), {0.5f, 0, 29.5f}, "gate");

  // The 4 divides a strip's length into its texture tiling, and 0.2 is the height of pieces 4 to
  // 8. Piece 7 runs from x 6 to 20, so it is 14 long and tiles 14 / 4 = 3.5 times. Piece 8 departs
  // from that rule: 27.5, not 35 / 4.
  const auto road = WbjRoadLayout(p, 4, 0.2f);
  struct Row {
    int piece;
    Vector3 position;
    bool world;
    std::optional<Vector3> scale;
    std::optional<Vector2> tiling;
  };
  const std::vector<Row> rows = {
      {0, {0, 0.001f, 0}, false, std::nullopt, std::nullopt},
      {1, {20, 0.001f, 0}, false, std::nullopt, std::nullopt},
      {2, {20, 0.001f, 26}, false, std::nullopt, std::nullopt},
      {3, {3, 0.001f, 26}, false, std::nullopt, std::nullopt},
      {4, {0, 0.2f, 3}, true, Vector3(1, 1, 57), Vector2(1, 57 / 4.0f)},
      {5, {3, 0.2f, 0}, true, Vector3(17, 1, 1), Vector2(17 / 4.0f, 1)},
      {6, {20, 0.2f, 3}, true, Vector3(1, 1, 23), Vector2(1, 23 / 4.0f)},
      {7, {6, 0.2f, 26}, true, Vector3(14, 1, 1), Vector2(14 / 4.0f, 1)},
      {8, {3, 0.2f, 29}, true, Vector3(1, 1, 35), Vector2(1, 27.5f)},
  };
  for (const Row& r : rows) {
    const WbjRoadPiece& got = road[size_t(r.piece)];
    const std::string what = "piece " + std::to_string(r.piece);
    ExpectNear(got.position, r.position, what);
    EXPECT_EQ(got.world, r.world) << what;
    // This has to be fatal, because the next line dereferences both optionals once the row has a
    // value.
    ASSERT_EQ(got.scale.has_value(), r.scale.has_value()) << what;
    if (r.scale) ExpectNear(*got.scale, *r.scale, what + " scale");
    ASSERT_EQ(got.tiling.has_value(), r.tiling.has_value()) << what;
    if (r.tiling) {
      EXPECT_NEAR(got.tiling->x, r.tiling->x, 1e-4f) << what;
      EXPECT_NEAR(got.tiling->y, r.tiling->y, 1e-4f) << what;
    }
  }
}

TEST(WbjRoad, NarrowAndSmallGridsKeepTheTopPieceAboveZero) {
  struct Case {
    const char* name;
    int gridW, gridH;
    // The top strip is 3 shorter than the grid is wide. At width 3 that leaves 0, so the scale is
    // held at 0.0001 while the tiling stays 0. Tiling taken from the held scale would be 0.000025
    // and miss the 1e-6 tolerance.
    float topScale, topTiling;
    int quads;
  };
  // Quads: the left run (grid height + 33), the bottom (grid width + 3), the right (grid height + 3), the top (grid width - 1).
  const std::vector<Case> cases = {
      {"three wide", 3, 23, 0.0001f, 0, 56 + 6 + 26 + 2},
      {"ten by twelve", 10, 12, 7, 7 / 4.0f, 45 + 13 + 15 + 9},
  };
  for (const Case& c : cases) {
    const WbjCorners p = WbjCornerPoints(c.gridW + 6, c.gridH + 6);
    const auto road = WbjRoadLayout(p, 4, 0.2f);
    EXPECT_NEAR(road[7].scale->x, c.topScale, 1e-6f) << c.name;
    EXPECT_NEAR(road[7].tiling->x, c.topTiling, 1e-6f) << c.name;
    EXPECT_EQ(MakeWbjRoadMesh(p)->VertexCount(), c.quads * 4) << c.name;
  }
  const WbjCorners small = WbjCornerPoints(16, 18);
  EXPECT_EQ(small[3], (Vector2Int{13, 15}));
  ExpectNear(WbjParkTargetPos(small), {3, 0, 51}, "target of 10 x 12");
}

TEST(WbjRoad, TallerScreensWidenTheFieldOfView) {
  struct Case {
    int w, h;
    float factor;
  };
  // The height is scaled to a width of 1080 and divided by 1920, with 1 as the floor. 1440 x 2566
  // scales to 1924.5, and the expected 1924 shows that the half is dropped first; 1440 x 1920
  // scales to 1440 and is raised to 1.
  const std::vector<Case> cases = {
      {720, 1280, 1}, {1080, 1920, 1}, {1080, 2400, 1.25f}, {1440, 2566, 1924.0f / 1920.0f}, {1440, 1920, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(WbjScreenFactor(c.w, c.h), c.factor) << c.w << " x " << c.h;
}

TEST(WbjPlacing, CarsAndObstaclesStandOnTheirCells) {
  // Cells count from 1 and rows run towards -z, so cell (4, 5) spans x 3 to 4 and z -4 to -5. A
  // car of length 2 starts there and extends away from the origin, which centres it at z -5 when
  // vertical and at x 4 when horizontal.
  ExpectNear(WbjGameSceneBuilder::CarLocalPos({4, 5}, false, {1, 1, 2}), {3.5f, 0, -5}, "vertical car");
  ExpectNear(WbjGameSceneBuilder::CarLocalPos({4, 5}, true, {1, 1, 2}), {4, 0, -4.5f}, "horizontal car");
  ExpectNear(WbjGameSceneBuilder::ObstacleLocalPos({4, 5}), {3.5f, 0, -4.5f}, "obstacle");
  EXPECT_EQ(WbjGameSceneBuilder::Cell({4, 5}), (Vector2Int{4, 5}));
  EXPECT_EQ(WbjGameSceneBuilder::Cell({4}), (Vector2Int{0, 0}));
  EXPECT_EQ(WbjGameSceneBuilder::Cell({4, 5, 6}), (Vector2Int{0, 0}));
}

TEST(WbjPlacing, RoutesSkipPartsWithoutTwoPiecesAndRefuseMalformedNumbers) {
  struct Case {
    const char* text;
    std::optional<std::vector<Vector2Int>> route;
  };
  using Cells = std::vector<Vector2Int>;
  // An empty route and no route differ: a skipped part leaves the rest valid, while an unreadable
  // number voids the whole text. The builder places no pedestrian for the first and stops with an
  // error for the second.
  const std::vector<Case> cases = {
      {"1;2|3;4", Cells{{1, 2}, {3, 4}}},
      {"1;2;3|4;5", Cells{{4, 5}}},
      {"", Cells{}},
      {"|", Cells{}},
      {"1;x", std::nullopt},
      {"2;7", Cells{{2, 7}}},
  };
  for (const Case& c : cases) EXPECT_EQ(WbjGameSceneBuilder::ParseRoute(c.text), c.route) << '"' << c.text << '"';
}

TEST(WbjLevels, EveryShippedLevelHasItsCarsCameraRowModelsAndRoutes) {
  // Comparing with an empty list, rather than checking a flag, makes a failure print the findings
  // themselves.
  EXPECT_EQ(testsupport::LintWbjLevels(testsupport::ShippedContentDir()), std::vector<std::string>{});
}

}  // namespace
