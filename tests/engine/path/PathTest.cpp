#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/AIDestinationSetter.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/path/Seeker.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

constexpr int kWall = 9;

void Wall(Vector3 center, Vector3 size) {
  GameObject* g = GameObject::Create("wall");
  g->SetLayer(kWall);
  g->transform()->SetPosition(center);
  g->AddComponent<BoxCollider>()->SetSize(size);
}

// Cell (x, z) of a 10 x 10 grid of unit cells centred on the origin.
Vector3 Cell(int x, int z) { return {x - 4.5f, 0, z - 4.5f}; }

float Length(const std::vector<Vector3>& pts) {
  float d = 0;
  for (size_t i = 1; i < pts.size(); ++i) d += Vector3::Distance(pts[i - 1], pts[i]);
  return d;
}

class GridPaths : public ::testing::Test {
 protected:
  testsupport::EngineHarness h;
  GridGraph graph;
  void SetUp() override {
    graph.SetDimensions(10, 10, 1);
    graph.SetObstacleLayers(1 << kWall);
    // A wall on column 5 over rows 0..7; rows 8 and 9 stay open.
    Wall({0.5f, 1, -1}, {1, 2, 8});
  }
};

TEST_F(GridPaths, TheScanBlocksTheCellsUnderColliders) {
  Wall({-3.5f, 1, 3.5f}, {1, 2, 1});
  GameObject* trig = GameObject::Create("trigger");
  trig->SetLayer(kWall);
  trig->transform()->SetPosition(Cell(0, 0));
  trig->AddComponent<BoxCollider>()->SetIsTrigger(true);
  graph.Scan();
  int blocked = 0;
  for (int z = 0; z < 10; ++z)
    for (int x = 0; x < 10; ++x) blocked += !graph.Walkable(x, z);
  EXPECT_EQ(blocked, 9);  // eight wall cells and the single box; triggers do not block
  EXPECT_FALSE(graph.Walkable(5, 7));
  EXPECT_TRUE(graph.Walkable(5, 8));
  EXPECT_TRUE(graph.Walkable(4, 3));  // touches the wall's side only
  EXPECT_FALSE(graph.Walkable(1, 8));
  EXPECT_TRUE(graph.Walkable(0, 0));
}

TEST_F(GridPaths, AStarFindsTheShortestWayAroundTheWall) {
  struct Case {
    const char* name;
    bool eight;
    Vector3 from, to;
    float length;
  };
  const float r2 = std::sqrt(2.0f);
  const Case cases[] = {
      {"open side, straight", true, Cell(0, 2), Cell(4, 2), 4},
      {"diagonal on open ground", true, Cell(0, 0), Cell(3, 3), 3 * r2},
      {"around the wall, four neighbours", false, Cell(2, 2), Cell(8, 2), 18},
      // No corner of the wall is cut: the path steps straight through the gap.
      {"around the wall, eight neighbours", true, Cell(2, 2), Cell(8, 2), 2 * (4 + 2 * r2) + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graph.SetEightNeighbours(c.eight);
    graph.Scan();
    Path p = graph.FindPath(c.from, c.to);
    ASSERT_FALSE(p.error) << p.errorLog;
    EXPECT_NEAR(Length(p.vectorPath), c.length, 1e-3f);
    EXPECT_TRUE(Vector3::Approximately(p.vectorPath.front(), c.from));
    EXPECT_TRUE(Vector3::Approximately(p.vectorPath.back(), c.to));
    for (int n : p.nodes) EXPECT_TRUE(graph.Walkable(n));
  }
}

TEST_F(GridPaths, AGoalWalledInHasNoPathAndABlockedStartUsesTheNearestCell) {
  // Close the box around cell (8, 2).
  Wall({3.5f, 1, -3.5f}, {3, 2, 1});
  Wall({3.5f, 1, -1.5f}, {3, 2, 1});
  Wall({2.5f, 1, -2.5f}, {1, 2, 1});
  Wall({4.5f, 1, -2.5f}, {1, 2, 1});
  graph.Scan();
  Path p = graph.FindPath(Cell(2, 2), Cell(8, 2));
  EXPECT_TRUE(p.error);
  EXPECT_TRUE(p.vectorPath.empty());

  // From inside the long wall, the search starts at the nearest open cell.
  Path q = graph.FindPath(Cell(5, 3) + Vector3(-0.3f, 0, 0), Cell(0, 3));
  ASSERT_FALSE(q.error);
  EXPECT_EQ(q.nodes.front(), graph.Index(4, 3));
  EXPECT_EQ(graph.NearestNode({100, 0, 100}), graph.Index(9, 9));
}

class Arrivals : public Behaviour {
 public:
  int reached = 0, finished = 0;
};

TEST(PathFollower, ReachesItsGoalCallsBackOnceAndPauses) {
  testsupport::EngineHarness h;
  Wall({0.5f, 1, -1}, {1, 2, 8});
  GameObject* sys = GameObject::Create("AStar");
  auto* astar = sys->AddComponent<AstarPath>();
  auto* grid = astar->AddGraph<GridGraph>();
  grid->SetDimensions(10, 10, 1);
  grid->SetObstacleLayers(1 << kWall);
  GameObject* goal = GameObject::Create("goal");
  goal->transform()->SetPosition(Cell(8, 2));

  GameObject* car = GameObject::Create("car");
  car->transform()->SetPosition(Cell(2, 2) + Vector3(0, 0.2f, 0));
  auto* ai = car->AddComponent<AIPath>();
  ai->SetMaxSpeed(4);
  auto* setter = car->AddComponent<AIDestinationSetter>();
  setter->SetTarget(goal->transform());
  int reached = 0, finished = 0;
  ai->OnTargetReached.Add([&] { ++reached; });
  ai->OnPathFinished.Add([&] { ++finished; });

  h.StepSeconds(1.0f);
  Vector3 mid = car->transform()->Position();
  EXPECT_EQ(reached, 0);
  EXPECT_NEAR(mid.y, 0.2f, 1e-5f);  // it keeps its height
  EXPECT_GT(Vector3::Distance(mid, Cell(2, 2) + Vector3(0, 0.2f, 0)), 3.0f);

  ai->SetCanMove(false);
  h.StepSeconds(1.0f);
  EXPECT_TRUE(Vector3::Approximately(car->transform()->Position(), mid));

  ai->SetCanMove(true);
  h.StepSeconds(5.0f);  // about 15.7 units at 4 per second, with a second already behind
  EXPECT_EQ(reached, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(ai->ReachedDestination());
  Vector3 end = car->transform()->Position();
  EXPECT_NEAR(end.x, Cell(8, 2).x, 0.2f);
  EXPECT_NEAR(end.z, Cell(8, 2).z, 0.2f);
  // Facing the way it last drove: down the column towards the goal.
  EXPECT_LT(car->transform()->Forward().z, -0.9f);

  // A new destination re-arms the callbacks.
  goal->transform()->SetPosition(Cell(8, 5));
  h.StepSeconds(2.0f);
  EXPECT_EQ(reached, 2);

  // Set again while standing there: nothing new. Put back at the start (a
  // pooled object used again) and sent to the same point: a new arrival.
  ai->SetDestination(ai->Destination());
  h.StepSeconds(0.5f);
  EXPECT_EQ(reached, 2);
  setter->SetTarget(nullptr);
  car->transform()->SetPosition(Cell(2, 2));
  ai->SetDestination(Cell(8, 5));
  EXPECT_FALSE(ai->ReachedDestination());
  h.StepSeconds(6.0f);
  EXPECT_EQ(reached, 3);
  EXPECT_NEAR(car->transform()->Position().x, Cell(8, 5).x, 0.2f);
}

TEST(PathFollower, StandsWhenTheDestinationCannotBeReached) {
  testsupport::EngineHarness h;
  Wall({0, 1, 0}, {1, 2, 12});  // splits the grid in two
  GameObject* sys = GameObject::Create("AStar");
  auto* grid = sys->AddComponent<AstarPath>()->AddGraph<GridGraph>();
  grid->SetDimensions(11, 10, 1);
  grid->SetObstacleLayers(1 << kWall);
  GameObject* car = GameObject::Create("car");
  car->transform()->SetPosition({-3, 0, 0});
  auto* ai = car->AddComponent<AIPath>();
  Path seen;
  car->AddComponent<Seeker>()->pathCallback.Add([&](const Path& p) { seen = p; });
  ai->SetDestination({3, 0, 0});
  h.StepSeconds(1.0f);
  EXPECT_TRUE(seen.error);
  EXPECT_TRUE(Vector3::Approximately(car->transform()->Position(), {-3, 0, 0}));
  EXPECT_FALSE(ai->ReachedDestination());
}

// Unit quads laid one by one as the road builders lay them: four new
// vertices each, front faces up.
void AddQuad(std::vector<Vector3>& v, std::vector<int>& t, float x, float z) {
  int n = int(v.size());
  v.insert(v.end(), {{x, 0, z}, {x, 0, z + 1}, {x + 1, 0, z}, {x + 1, 0, z + 1}});
  t.insert(t.end(), {n, n + 1, n + 2, n + 1, n + 3, n + 2});
}

TEST(NavMeshPaths, AnLShapedRoadGivesATightPathRoundTheInnerCorner) {
  testsupport::EngineHarness h;
  std::vector<Vector3> v;
  std::vector<int> t;
  for (int z = 0; z < 6; ++z) AddQuad(v, t, 0, float(z));  // up the column x 0..1
  for (int x = 1; x < 6; ++x) AddQuad(v, t, float(x), 5);  // along the row z 5..6
  AddQuad(v, t, 10, 10);                                     // an island
  GameObject* sys = GameObject::Create("AStar");
  auto* astar = sys->AddComponent<AstarPath>();
  astar->SetScanOnStartup(false);
  auto* mesh = astar->AddGraph<NavMeshGraph>();
  Mesh road;
  road.SetVertices(v);
  road.SetTriangles(t);
  mesh->SetSourceMesh(road);
  mesh->SetOffset({0, 0.2f, 0});
  h.Step();
  EXPECT_EQ(mesh->NodeCount(), 0);
  // Scanned a step per frame, as a level build does.
  auto scan = astar->ScanAsync(mesh);
  int steps = 0;
  while (scan->MoveNext()) {
    ++steps;
    h.Step();
  }
  EXPECT_GE(steps, 1);
  EXPECT_EQ(mesh->NodeCount(), 24);

  Path p = mesh->FindPath({0.5f, 0.2f, 0.5f}, {5.5f, 0.2f, 5.5f});
  ASSERT_FALSE(p.error) << p.errorLog;
  // Start, the inner corner (1, 5), end.
  ASSERT_EQ(p.vectorPath.size(), 3u);
  EXPECT_TRUE(Vector3::Approximately(p.vectorPath[1], {1, 0.2f, 5}, 1e-3f));
  EXPECT_NEAR(Length(p.vectorPath), 2 * std::sqrt(0.25f + 4.5f * 4.5f), 1e-3f);

  // The island is not reachable from the road.
  EXPECT_TRUE(mesh->FindPath({0.5f, 0.2f, 0.5f}, {10.5f, 0.2f, 10.5f}).error);
  // Through the system: the graph nearest the start answers.
  EXPECT_FALSE(astar->FindPath({0.5f, 0.2f, 0.5f}, {5.5f, 0.2f, 5.5f}).error);
  EXPECT_EQ(AstarPath::Active(), astar);
}

}  // namespace

namespace {

TEST(NavMeshPaths, ACarFollowsTheRoadRoundTheCornerToItsTarget) {
  testsupport::EngineHarness h;
  std::vector<Vector3> v;
  std::vector<int> t;
  for (int z = 0; z < 6; ++z) AddQuad(v, t, 0, float(z));
  for (int x = 1; x < 6; ++x) AddQuad(v, t, float(x), 5);
  GameObject* sys = GameObject::Create("AStar");
  auto* mesh = sys->AddComponent<AstarPath>()->AddGraph<NavMeshGraph>();
  mesh->SetSourceMesh(v, t);
  GameObject* target = GameObject::Create("target");
  target->transform()->SetPosition({5.5f, 0, 5.5f});
  GameObject* car = GameObject::Create("car");
  car->transform()->SetPosition({0.5f, 0.2f, 0.5f});
  auto* ai = car->AddComponent<AIPath>();
  ai->SetMaxSpeed(3);
  ai->SetRotationSpeed(720);
  car->AddComponent<AIDestinationSetter>()->SetTarget(target->transform());
  int reached = 0;
  ai->OnTargetReached.Add([&] {
    ++reached;
    ai->SetCanMove(false);
    ai->SetEnabled(false);
  });
  bool leftRoad = false;
  for (int i = 0; i < 240 && !reached; ++i) {
    h.Step();
    Vector3 p = car->transform()->Position();
    // On the road: the column x 0..1 or the row z 5..6.
    bool onRoad = (p.x >= -1e-3f && p.x <= 1.001f && p.z >= -1e-3f && p.z <= 6.001f) ||
                  (p.z >= 4.999f && p.z <= 6.001f && p.x >= -1e-3f && p.x <= 6.001f);
    leftRoad = leftRoad || !onRoad;
  }
  EXPECT_EQ(reached, 1);
  EXPECT_FALSE(leftRoad);
  Vector3 end = car->transform()->Position();
  EXPECT_NEAR(end.x, 5.5f, ai->EndReachedDistance() + 1e-3f);
  EXPECT_NEAR(end.z, 5.5f, ai->EndReachedDistance() + 1e-3f);
  EXPECT_NEAR(end.y, 0.2f, 1e-5f);
  EXPECT_GT(car->transform()->Forward().x, 0.9f);  // turned into the row
}

}  // namespace
