// The side-mode builder over the shipped side-mode scene in the real game:
// a rebuild of the same level reuses its objects, another level recycles
// them, foreign objects are destroyed, and a build that cannot finish stops
// with an error naming its cause.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AstarPath.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/render/Renderer.h"
#include "game/Startup.h"
#include "game/events/DailyChallengeControl.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Vector3;

// Builds one config row for a 17 x 23 grid. Cars, obstacles and walls are placed by `pos`;
// pedestrian rows leave it empty and give a route instead. Fields not set here keep their
// defaults, so a wall's length must be set by the caller.
WbjLevelGenerateRuleConfig Row(int level, int id, int model, std::vector<int32_t> pos, std::string route = {}) {
  WbjLevelGenerateRuleConfig r;
  r.id = id;
  r.level_id = level;
  r.model_id = model;
  r.pos = std::move(pos);
  r.npc_pos_list = std::move(route);
  r.scene_excel_width = 17;
  r.scene_excel_height = 23;
  return r;
}

class SideBuilder : public ::testing::Test {
 protected:
  // Plays the real game into the side mode, so the builder under test works on the shipped scene
  // and loaded config tables. A failed ASSERT here makes gtest skip the test body, but TearDown
  // still runs.
  void SetUp() override {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(o);
    ASSERT_TRUE(game->LoadScene(kStartSceneName));
    ASSERT_TRUE(game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
    ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900));
    DailyChallengeControl::I()->StartDailyChallenge(1);
    // Cars on the controller mean that the game's own side-mode level has been handed over. Only
    // then is it paused and disposed, so that the test's builds do not run beside a level in play.
    ASSERT_TRUE(game->StepUntil([] { return WbjSceneControl::Instance() && WbjSceneControl::Instance()->TotalCars() > 0; }, 900));
    WbjSceneControl::Instance()->PauseGame();
    WbjSceneControl::Instance()->Dispose();
  }
  void TearDown() override {
    // The builder goes first because it was given objects of the scene that the game owns. Both
    // resets also work on null pointers, as after a SetUp that stopped early.
    builder.reset();
    game.reset();
  }
  // Replaces any earlier builder, so pools and placed objects start afresh. The scene's objects
  // must be handed over before Init and Build. Default hooks leave the real loaders in use.
  void MakeBuilder(WbjSceneBuilderHooks hooks = {}) {
    builder = std::make_unique<WbjGameSceneBuilder>(std::move(hooks));
    WbjSceneControl::Instance()->roadMeshGenerate.Get()->SetGameObjects(*builder);
  }
  std::string Init(std::vector<WbjLevelGenerateRuleConfig> rows) {
    const ConfigMgr& t = ConfigMgr::Instance();
    // Each test level borrows camera row 1 and the game's own model tables, so the model ids in
    // the rows must exist there unless a case wants the lookup to fail.
    return builder->InitGameSceneBuilder(FindRow(t.dicLevelCamera, 1), std::move(rows), t.dicWbjSceneModel,
                                         t.dicSceneModelRandom);
  }
  // One build stepped until it reports: its error (empty on success); `hung` when it never reported.
  std::string Build(bool regenerate, WbjGameSceneBuilder::Cars* cars = nullptr) {
    bool done = false;
    std::string error;
    // Starting the routine does not finish the build; stepping the game carries it on. The
    // callback sets `done` last, which tells a success with an empty error from a build that has
    // not reported after 600 steps.
    host.StartRoutine(builder->GenerateScene(regenerate, [&](WbjGameSceneBuilder::Cars c, const std::string& e) {
      error = e;
      if (cars) *cars = std::move(c);
      done = true;
    }));
    for (int i = 0; i < 600 && !done; ++i) game->Step(1);
    return done ? error : "hung";
  }
  engine::Transform* Level() { return engine::GameObject::Find("WbjGameScene/Level")->transform(); }

  std::unique_ptr<testsupport::GameHarness> game;
  std::unique_ptr<WbjGameSceneBuilder> builder;
  engine::RoutineHost host;
};

// The order of the rows matters: object names carry the zero-based row index, not the id. The
// first row becomes Car0, the obstacle with id 3 becomes Obstacle2 and the first pedestrian NPC5.
// The wall of length 3 gives pieces _0 to _2.
std::vector<WbjLevelGenerateRuleConfig> SmallLevel(int level) {
  auto wall = Row(level, 4, 3001, {1, 20});
  wall.wall_length = 3;
  auto none = Row(level, 5, 3002, {17, 1});
  none.wall_length = 0;
  return {Row(level, 1, 1001, {4, 5}), Row(level, 2, 1002, {8, 3}), Row(level, 3, 2001, {4, 9}), wall, none,
          Row(level, 6, 4001, {}, "10;1|10;4"), Row(level, 7, 4001, {}, "")};
}

TEST_F(SideBuilder, ARebuildOfTheSameLevelReusesItsObjectsAndAnotherLevelRecyclesThem) {
  MakeBuilder();
  ASSERT_EQ(Init(SmallLevel(70)), "");
  WbjGameSceneBuilder::Cars cars;
  ASSERT_EQ(Build(true, &cars), "");
  ASSERT_EQ(cars.size(), 2u);
  // Two cars, a decorated obstacle, a wall of three, none for the wall of 0, one pedestrian (the empty route places none).
  EXPECT_EQ(Level()->ChildCount(), 7);
  EXPECT_EQ(builder->layoutCount(), 7u);
  for (int k = 0; k < 3; ++k) EXPECT_NE(builder->layoutObject("Obstacle_Wall_H3_" + std::to_string(k)), nullptr);
  EXPECT_EQ(builder->layoutObject("Obstacle_Wall_V4_0"), nullptr);
  engine::GameObject* car = builder->layoutObject("Car0");
  ASSERT_NE(car, nullptr);
  // Cell (4, 5) gives x 4 - 0.5 = 3.5, and z -5 for a vertical car two cells long, as in the
  // placing table of the road tests.
  EXPECT_EQ(car->transform()->LocalPosition(), (Vector3{3.5f, 0, -5}));
  engine::GameObject* obstacle = builder->layoutObject("Obstacle2");
  ASSERT_NE(obstacle, nullptr);
  EXPECT_EQ(obstacle->transform()->LocalPosition(), (Vector3{3.5f, 0, -8.5f}));
  engine::Transform* model = obstacle->transform()->GetChild(0);
  EXPECT_EQ(model->LocalPosition(), (Vector3{0, 0.5f, 0}));
  EXPECT_EQ(model->ChildCount(), 1) << "one decoration";
  auto* npc = builder->layoutObject("NPC5")->GetComponent<NPCControl>();
  ASSERT_EQ(npc->aimPoints.size(), 2u);
  // Route points are in world space, with x and z stored as x and y. Cell (10, 1) is (9.5, -0.5)
  // on the board; the board's origin at (3, 26) turns that into (12.5, 25.5).
  EXPECT_FLOAT_EQ(npc->aimPoints[0].x, 12.5f);
  EXPECT_FLOAT_EQ(npc->aimPoints[0].y, 25.5f);
  // The counters run on over builds, so they are noted here and compared after the reuse instead
  // of being expected at fixed values.
  const int scenery = builder->stepCount("scenery"), textures = builder->stepCount("textures");
  const int meshes = builder->stepCount("mesh"), templates = builder->stepCount("templates");

  // The same level again: the same objects on their cells, no loading, road or scenery step, the camera again.
  car->transform()->SetPosition({40, 0, 40});
  // No Init comes before this build, so it works from the rows of the last one.
  ASSERT_EQ(Build(false), "");
  EXPECT_EQ(builder->layoutObject("Car0"), car);
  EXPECT_EQ(car->transform()->LocalPosition(), (Vector3{3.5f, 0, -5}));
  EXPECT_EQ(builder->stepCount("scenery"), scenery);
  EXPECT_EQ(builder->stepCount("textures"), textures);
  EXPECT_EQ(builder->stepCount("mesh"), meshes);
  EXPECT_EQ(builder->stepCount("templates"), templates);
  EXPECT_EQ(builder->stepCount("camera"), 2);

  // Another level: every placed object back to its pool first.
  ASSERT_EQ(Init({Row(71, 1, 1001, {2, 2})}), "");
  ASSERT_EQ(Build(true), "");
  EXPECT_EQ(Level()->ChildCount(), 1);
  EXPECT_EQ(builder->freeCount("Cars/WbjCar02"), 1u);
  EXPECT_EQ(builder->freeCount("Obstacle/WbjWall"), 3u);
  EXPECT_EQ(builder->layoutObject("Car0"), car) << "the first car of the pool serves again";

  // A foreign object is destroyed.
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  stranger->transform()->SetParent(Level(), false);
  // No frame is stepped between this call and the child count, so the object has to leave the
  // level at once, not at the end of a frame.
  builder->RecycleObj(stranger);
  EXPECT_TRUE(game->Log().Contains("删除不在对象池中的物体Stranger"));
  EXPECT_EQ(Level()->ChildCount(), 1);
}

TEST_F(SideBuilder, BuildsThatCannotFinishStopWithTheirCause) {
  struct Case {
    const char* name;
    std::vector<WbjLevelGenerateRuleConfig> rows;
    bool regenerate;
    WbjSceneBuilderHooks hooks;
    const char* error;  // from Init when `fromInit`, else from the build
    bool fromInit = false;
  };
  WbjSceneBuilderHooks noScenery;
  // Both replacement loaders still call `done`, with null, so the build hears of the failure
  // instead of waiting for an answer.
  noScenery.loadScenery = [](WbjSceneBuilderHooks::TemplateDone done) { done(nullptr); };
  WbjSceneBuilderHooks noTextures;
  noTextures.loadRoadTexture = [](int32_t, WbjSceneBuilderHooks::TextureDone done) { done(nullptr); };
  std::vector<Case> cases;
  cases.push_back({"no rows", {}, true, {}, "no rows", true});
  // Init refuses this row set before any build starts. That is why the later cases each include a
  // car row: without it they would stop here and not reach their own cause.
  cases.push_back({"no car", {Row(72, 1, 2001, {3, 3})}, true, {}, "has no car", true});
  cases.push_back({"unknown model", {Row(72, 1, 1001, {2, 2}), Row(72, 2, 999, {3, 3})}, true, {}, "no model 999"});
  cases.push_back({"malformed route", {Row(72, 1, 1001, {2, 2}), Row(72, 2, 4001, {}, "1;x")}, true, {}, "malformed"});
  // A fresh builder asked to reuse has no objects yet. The pedestrian's row stands before the
  // car's, so the pedestrian is the first thing found missing.
  cases.push_back({"no pedestrian to reuse", {Row(72, 1, 4001, {}, "3;3"), Row(72, 2, 1001, {2, 2})}, false, {}, "no pedestrian to reuse"});
  cases.push_back({"no scenery", {Row(72, 1, 1001, {2, 2})}, true, noScenery, "scenery"});
  for (Case& c : cases) {
    MakeBuilder(c.hooks);
    const std::string init = Init(c.rows);
    if (c.fromInit) {
      EXPECT_NE(init.find(c.error), std::string::npos) << c.name << ": " << init;
      continue;
    }
    ASSERT_EQ(init, "") << c.name;
    // A build that never reports returns "hung", which contains none of the expected texts, so it
    // fails the case.
    const std::string error = Build(c.regenerate);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  // A missing road texture is logged and the build goes on.
  MakeBuilder(noTextures);
  ASSERT_EQ(Init({Row(73, 1, 1001, {2, 2})}), "");
  EXPECT_EQ(Build(true), "");
  EXPECT_TRUE(game->Log().Contains("road texture failed to load"));
}

TEST_F(SideBuilder, TheSharedRoadGraphIsRescannedForAReusedBoardThatLastHeldTheOtherRoad) {
  MakeBuilder();
  ASSERT_EQ(Init(SmallLevel(74)), "");
  ASSERT_EQ(Build(true), "");
  // The puzzle and the side mode share this one graph, so whichever road was scanned last is the
  // one that cars can follow.
  auto* astar = GameManager::Instance()->AStar.Get()->GetComponent<engine::AstarPath>();
  auto* graph = dynamic_cast<engine::NavMeshGraph*>(astar->Graph(0));
  ASSERT_NE(graph, nullptr);
  engine::GameObject* root = engine::GameObject::Find("WbjGameScene/SceneRoot");
  // This reference stays the right mesh to compare with through the reuses below, since a reuse
  // runs no mesh step.
  const auto& sideMesh = *root->GetComponent<engine::MeshFilter>()->SharedMesh();
  EXPECT_TRUE(graph->HoldsMesh(sideMesh));
  // The puzzle's road takes the graph; the side mode's reuse takes it back.
  engine::GameObject* road = engine::GameObject::Find("GameScene/Road");
  ASSERT_NE(road, nullptr);
  graph->SetSourceMesh(*road->GetComponent<engine::MeshFilter>()->SharedMesh());
  graph->Scan();
  // Taken after the puzzle's scan, which goes straight to the graph and not through the builder,
  // so the next build must add exactly one.
  const int scans = builder->stepCount("scan");
  ASSERT_EQ(Build(false), "");
  EXPECT_EQ(builder->stepCount("scan"), scans + 1);
  EXPECT_TRUE(graph->HoldsMesh(sideMesh));
  // Held already: a reuse scans nothing.
  ASSERT_EQ(Build(false), "");
  EXPECT_EQ(builder->stepCount("scan"), scans + 1);
}

}  // namespace
