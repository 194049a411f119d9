/*
 * Derives the side-mode road and its surroundings from four corner points, which WbjCornerPoints
 * computes from a frame's width and height. Road pieces, scan mesh, scenery, park target and gate
 * each take those same corners, so a changed corner rule or offset has to be matched across them.
 * The component holds the sizes and scene paths that registration reads, and its godpoints are all
 * zero until OnInit has run. SetGameObjects resolves the paths and passes the resulting transforms
 * to the scene builder.
 */
#include "game/play/sidemode/WbjSceneGenerate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/play/board/GameManager.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Template field names, indexed like roadItems; the order must match WbjRoadLayout, or a piece
// would get another's place and scale.
constexpr const char* kPieceNames[WbjSceneGenerate::kPieces] = {
    "roadItem_1",     "roadItem_2",     "roadItem_3",     "roadItem_4",    "roadItem_mid_0",
    "roadItem_mid_1", "roadItem_mid_2", "roadItem_mid_3", "roadItem_mid_4"};
constexpr float kCornerLift = 0.001f;
constexpr float kNarrowest = 0.0001f;  // a road piece never scales to nothing
constexpr int kManualWidth = 1080, kManualHeight = 1920;

struct QuadRuns {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  void Add(float x, float z) {
    // Taken before the insert, so it is the index of this quad's first vertex. Quads share no
    // vertices, and both triangles wind the same way, facing up.
    const int n = int(vertices.size());
    vertices.insert(vertices.end(), {{x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z}, {x + 1, 0, z + 1}});
    triangles.insert(triangles.end(), {n, n + 1, n + 2, n + 1, n + 3, n + 2});
  }
};

}  // namespace

// For 17 by 23 this gives p0 (0, 20), p1 (0, 0), p2 (14, 0) and p3 (14, 20), where the vector's y
// is the world's z.
WbjCorners WbjCornerPoints(int width, int height) {
  return {{{0, height - 3}, {0, 0}, {width - 3, 0}, {width - 3, height - 3}}};
}

// The first four entries are corners, placed locally and keeping their own scale and tiling; the
// other five are straights in world space, stretched along one axis. With the default frame and a
// rate of 4, the lengths are 51, 11, 17 and 8, tiled 12.75, 2.75, 4.25 and 2 times. The rate must
// not be zero, as it divides every tiling.
std::array<WbjRoadPiece, 9> WbjRoadLayout(const WbjCorners& p, float scaleRate, float y) {
  // The extra 31 carries this side well past p0, towards the park target, which lies at p0.y + 36.
  const float L0 = float(p[0].y - p[1].y + 31);
  const float L1 = float(std::abs(p[2].x - p[1].x) - 3);
  const float L2 = float(std::abs(p[3].y - p[2].y) - 3);
  // Reaches 0 at width 9, where p3.x is 6; the scale then becomes kNarrowest while the tiling is
  // 0.
  const float L3 = float(std::abs(p[3].x - p[0].x) - 6);
  auto at = [](int x, int z) { return Vector3(float(x), kCornerLift, float(z)); };
  auto world = [y](int x, int z) { return Vector3(float(x), y, float(z)); };
  return {{
      {at(p[1].x, p[1].y), false, std::nullopt, std::nullopt},
      {at(p[2].x, p[2].y), false, std::nullopt, std::nullopt},
      {at(p[3].x, p[3].y), false, std::nullopt, std::nullopt},
      {at(p[0].x + 3, p[0].y), false, std::nullopt, std::nullopt},
      {world(p[1].x, p[1].y + 3), true, Vector3(1, 1, L0), Vector2(1, L0 / scaleRate)},
      {world(p[1].x + 3, p[1].y), true, Vector3(L1, 1, 1), Vector2(L1 / scaleRate, 1)},
      {world(p[2].x, p[2].y + 3), true, Vector3(1, 1, L2), Vector2(1, L2 / scaleRate)},
      // The scale is kept above zero, the tiling follows the true length.
      {world(p[0].x + 6, p[0].y), true, Vector3(std::max(L3, kNarrowest), 1, 1), Vector2(L3 / scaleRate, 1)},
      // Kept as the road was designed: its tiling is not its length over the rate.
      {world(p[0].x + 3, p[0].y + 3), true, Vector3(1, 1, 35), Vector2(1, 10 / scaleRate + 25)},
  }};
}

// Builds the four runs from p1 up past p0, p1 to p2, p2 to p3, and back along the top. The default
// frame gives 50, 14, 20 and 10 quads. The top run starts at x 5 while the first covers x 1 to 2,
// so the two do not touch. Loop bounds are inclusive, and a run whose end lies below its start
// adds nothing.
std::shared_ptr<engine::Mesh> MakeWbjRoadMesh(const WbjCorners& p) {
  QuadRuns q;
  for (int i = p[1].y; i <= p[0].y + 29; ++i) q.Add(1, float(i) + 2.5f);
  for (int i = p[1].x; i <= p[2].x - 1; ++i) q.Add(float(i + 1), 1.5f);
  for (int i = p[2].y; i <= p[3].y - 1; ++i) q.Add(float(p[2].x + 1), float(i) + 1.5f);
  for (int i = p[0].x + 1; i <= p[3].x - 4; ++i) q.Add(float(i + 4), float(p[3].y) + 0.5f);
  auto mesh = std::make_shared<engine::Mesh>("WbjRoadMesh");
  mesh->SetVertices(std::move(q.vertices));
  mesh->SetTriangles(std::move(q.triangles));
  mesh->RecalculateNormals();
  return mesh;
}

// The group comes first because the places are world ones: moving it after its children would drag
// them along. For the default frame the fill is scaled 8 by 17 and the background tile is centred
// at (7, 10), 0.01 below the fill.
std::vector<WbjSceneryPlace> WbjSceneryLayout(const WbjCorners& p) {
  const auto f = [](int v) { return float(v); };
  return {
      {"", {0, 0, 0}, std::nullopt},
      {"sceneFill1", {3, -0.01f, 3}, Vector3(f(p[3].x - p[1].x - 6), 1, f(p[3].y - p[1].y - 3))},
      {"scene_zhalan", {f(p[0].x) + 4.5f, 0, f(p[0].y + 3)}, std::nullopt},
      {"scene_building_03", {f(p[3].x + 3), 0, f(p[3].y + 3)}, std::nullopt},
      {"scene_background_tile", {f(p[3].x + p[1].x) * 0.5f, -0.02f, f(p[3].y + p[1].y) * 0.5f}, std::nullopt},
      {"scene_left_buildings", {0.5f, 0, f(p[3].y) + 0.5f}, std::nullopt},
      {"scene_building_01", {f(p[1].x) + 0.5f, 0, f(p[1].y) + 0.5f}, std::nullopt},
      {"scene_building_02", {f(p[2].x + 3), 0, f(p[2].y)}, std::nullopt},
      {"scene_building_04", {f(p[0].x + 6), 0, f(p[0].y + 3)}, std::nullopt},
  };
}

Vector3 WbjParkTargetPos(const WbjCorners& p) { return {float(p[0].x + 3), 0, float(p[0].y + 36)}; }
Vector3 WbjGatePos(const WbjCorners& p) { return {0.5f, 0, float(p[3].y) + 3.5f}; }

float WbjScreenFactor(int screenWidth, int screenHeight) {
  // Keeps a zero width out of the divisions below.
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  // Stays at the design height unless the screen is taller in proportion. A 1440 × 3200 screen
  // gives 1080 / 1440 * 3200 = 2400, so the factor is 1.25.
  double h = kManualHeight;
  // Taller than the design: the height the design width would need, halves to even.
  if (double(screenHeight) / screenWidth > double(kManualHeight) / kManualWidth)
    h = std::nearbyint(double(kManualWidth) / screenWidth * screenHeight);
  return float(h / kManualHeight);
}

// ---- the component ----

void WbjSceneGenerate::SetGameObjects(WbjGameSceneBuilder& builder) {
  // Must precede the builder call, which passes this object on; without an owner the earlier
  // reference stays.
  if (GameManager* owner = GameManager::Instance()) pathFinderObject = owner->AStar;
  builder.SetGameObjects(gameObject(), levelTransform.Resolve<engine::Transform>(this),
                         TargetGo.Resolve<engine::Transform>(this), zhamenGo.Resolve<engine::Transform>(this),
                         pathFinderObject.Get(), ScenePoolGo.Resolve<engine::Transform>(this));
}

engine::Transform* WbjSceneGenerate::RoadItem(int i) const {
  // The range is checked before the cast, since a negative index would turn into a huge one.
  return i >= 0 && i < kPieces ? roadItems[size_t(i)].Resolve<engine::Transform>(this) : nullptr;
}

void WbjSceneGenerate::OnInit() {
  godpoints = WbjCornerPoints(width, height);
  // The corners are recomputed on each call, but the renderers are looked up only while the list
  // is empty.
  if (!meshRenderers.empty()) return;
  for (int i = 0; i < kPieces; ++i) {
    engine::Transform* piece = RoadItem(i);
    // A piece that does not resolve still adds a null entry, so indices keep matching the piece
    // order.
    meshRenderers.emplace_back(piece ? piece->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr);
  }
}

void RegisterWbjSceneGenerate() {
  engine::ComponentFactory::Register<WbjSceneGenerate>(
      "WbjSceneGenerate", [](WbjSceneGenerate& g, const engine::TemplateFields& f) {
        f.Read("ScaleRate", g.ScaleRate);
        f.Read("width", g.width);
        f.Read("height", g.height);
        f.Read("levelTransform", g.levelTransform.path);
        f.Read("TargetGo", g.TargetGo.path);
        f.Read("zhamenGo", g.zhamenGo.path);
        f.Read("ScenePoolGo", g.ScenePoolGo.path);
        for (int i = 0; i < WbjSceneGenerate::kPieces; ++i) f.Read(kPieceNames[i], g.roadItems[size_t(i)].path);
      });
}
