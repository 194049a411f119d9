/*
 * Checks ray and overlap queries, and the layer tables that filter them, against small scenes
 * whose answers can be worked out by hand. The fixture tests build a scene of game objects while
 * the harness is alive, then ask the static Physics calls about it and compare object names and
 * distances. No test hands its colliders to a query: the scene is shared engine state that the
 * queries search. Most queries follow a transform change with no frame step in between, so poses
 * must be up to date when the query runs. The last test uses no scene and puts back the static
 * layer settings it changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// These are layer numbers, not masks. A query mask has one bit per layer, so a test passes 1 <<
// kCarLayer, which is 256, and walls are 512.
constexpr int kCarLayer = 8;
constexpr int kWallLayer = 9;

// The game object owns the collider, so the returned pointer is for further setup and must not be
// deleted. With the default size a box reaches half a unit each way from its position, so one at z
// 5 has its near face at 4.5.
BoxCollider* Box(const char* name, Vector3 pos, Vector3 size = Vector3::one(), int layer = 0) {
  GameObject* g = GameObject::Create(name);
  g->SetLayer(layer);
  g->transform()->SetPosition(pos);
  auto* b = g->AddComponent<BoxCollider>();
  b->SetSize(size);
  return b;
}

class PhysicsQuery : public ::testing::Test {
 protected:
  // As a fixture member it is built before each test body runs and torn down after it, so game
  // objects in the bodies are created while it exists.
  testsupport::EngineHarness h;
};

// Three unit boxes stand on one ray with near faces at 0.5 (trigger), 2.5 (wall) and 4.5 (car).
// The trigger shares the car layer, so the mask cannot hide it and the trigger rule has to.
TEST_F(PhysicsQuery, RayHitsTheNearestColliderOnTheMaskWithinReachAndTriggerRule) {
  Box("car", {0, 0, 5}, Vector3::one(), kCarLayer);
  Box("wall", {0, 0, 3}, Vector3::one(), kWallLayer);
  BoxCollider* trig = Box("trigger", {0, 0, 1}, Vector3::one(), kCarLayer);
  trig->SetIsTrigger(true);

  struct Case {
    const char* name;
    int32_t mask;
    float maxDistance;
    QueryTriggerInteraction triggers;
    const char* expect;  // empty: no hit
    float distance;
  };
  // Each row changes what may be seen. Ignoring triggers moves the answer from 0.5 to 2.5, and
  // masking out the wall moves it on to 4.5. The reach is inclusive: 4.5 still hits a face at 4.5,
  // while 4.4 misses it. Layer 3 holds nothing, so it misses even with triggers on.
  const Case cases[] = {
      {"everything, triggers hit", Physics::kAllLayers, 100, QueryTriggerInteraction::Collide, "trigger", 0.5f},
      {"everything, triggers ignored", Physics::kAllLayers, 100, QueryTriggerInteraction::Ignore, "wall", 2.5f},
      {"cars only skips the wall", 1 << kCarLayer, 100, QueryTriggerInteraction::Ignore, "car", 4.5f},
      {"walls only", 1 << kWallLayer, 100, QueryTriggerInteraction::Ignore, "wall", 2.5f},
      {"too short to reach", 1 << kCarLayer, 4.4f, QueryTriggerInteraction::Ignore, "", 0},
      {"exactly the reach", 1 << kCarLayer, 4.5f, QueryTriggerInteraction::Ignore, "car", 4.5f},
      {"other layers", 1 << 3, 100, QueryTriggerInteraction::Collide, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    bool got = Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, c.maxDistance, c.mask, c.triggers);
    // An empty name marks a row that must miss, and the hit fields are not looked at for it.
    if (!*c.expect) {
      EXPECT_FALSE(got);
      continue;
    }
    // A failed ASSERT leaves the whole test, so the name and distance below are not read from a
    // ray that missed.
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject()->Name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    // The ray starts at the origin along +z with unit length, so the z of the hit point equals the
    // distance. The face that is struck looks back at the ray, hence a normal of -1 in z.
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  }
}

TEST_F(PhysicsQuery, RayStartingInsideAColliderPassesItAndHitsTheNextOne) {
  // A car's side rays start inside its own box and must see only what is ahead.
  Box("self", {0, 0, 0}, {1.6f, 1.5f, 4.6f}, kCarLayer);
  // The two boxes overlap: the first spans z -2.3 to 2.3 and this one 1.7 to 6.3. The expected hit
  // at 1.7 therefore lies inside the first box, so the query must skip that box as a whole and not
  // just start searching beyond it.
  Box("ahead", {0, 0, 4}, {1.6f, 1.5f, 4.6f}, kCarLayer);
  RaycastHit hit;
  // The start at x 0.5 is off centre but still inside the half width of 0.8.
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 0, 0), Vector3::forward(), hit, 10, 1 << kCarLayer));
  EXPECT_EQ(hit.gameObject()->Name(), "ahead");
  EXPECT_NEAR(hit.distance, 4 - 2.3f, 1e-4f);
  // Backwards nothing: only the ray's own start box lies behind.
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 0, 0), Vector3::back(), hit, 10, 1 << kCarLayer));
}

TEST_F(PhysicsQuery, RaycastAllAndNonAllocComeNearestFirst) {
  // Made far to near, so creation order is not distance order.
  for (int z : {9, 3, 7, 5}) Box(("b" + std::to_string(z)).c_str(), {0, 0, float(z)});
  Ray ray(Vector3::zero(), Vector3::forward());
  // Near faces are at 2.5, 4.5, 6.5 and 8.5, which the loop below writes as 2.5 + 2i.
  auto all = Physics::RaycastAll(ray, 100);
  ASSERT_EQ(all.size(), 4u);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i].distance, 2.5f + 2.0f * i, 1e-4f) << i;

  // There are two slots for four possible hits. The buffer must end up with the two nearest, b3
  // and b5, and not the first two created, b9 and b3.
  RaycastHit buffer[2];
  buffer[1].distance = -7;
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 100), 2);
  EXPECT_EQ(buffer[0].gameObject()->Name(), "b3");
  EXPECT_EQ(buffer[1].gameObject()->Name(), "b5");
  // With a reach of 4, b3 at 2.5 is found but the face of b5 at 4.5 is too far, so the return
  // value counts hits and not slots.
  EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 4), 1);
}

// The shapes stand at x 0, 5, 10 and 20, far enough apart that a ray aimed at one cannot meet
// another. The rows use the default mask and trigger rule.
TEST_F(PhysicsQuery, EveryShapeAnswersRaysWithItsSurface) {
  GameObject* s = GameObject::Create("sphere");
  s->transform()->SetPosition({0, 0, 10});
  s->AddComponent<SphereCollider>()->SetRadius(1);
  GameObject* c = GameObject::Create("capsule");
  c->transform()->SetPosition({5, 0, 10});
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.5f);
  // The height includes both round caps. With 3 in all and a radius of 0.5, the top is at y 1.5
  // and the straight part runs from -1 to 1, so the side ray at y 0.7 meets the cylinder at z 9.5.
  cap->SetHeight(3);
  GameObject* scaled = GameObject::Create("scaled box");
  scaled->transform()->SetPosition({10, 0, 10});
  // The unit box becomes 2 by 2 by 4, and the quarter turn about y lays the long side along x. It
  // then spans x 8 to 12 and z 9 to 11, which gives distances of 1 from x 7 and 9 from z 0.
  scaled->transform()->SetLocalScale({2, 2, 4});
  scaled->transform()->SetEulerAngles({0, 90, 0});
  scaled->AddComponent<BoxCollider>();
  GameObject* m = GameObject::Create("ground");
  m->transform()->SetPosition({20, 0, 0});
  // One unit quad wound like the road meshes: front face up.
  auto quad = std::make_shared<Mesh>();
  quad->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}});
  // Both triangles have an edge cross product pointing to +y. For the first, (0,0,1) x (1,0,0) is
  // (0,1,0). Reversing the index order would swap the results of the two mesh rows.
  quad->SetTriangles({0, 1, 2, 1, 3, 2});
  m->AddComponent<MeshCollider>()->SetSharedMesh(quad);

  struct Case {
    const char* name;
    Vector3 origin, dir;
    const char* expect;
    float distance;
  };
  // The off-centre sphere row uses a 0.6, 0.8, 1 triangle: at height 0.6 the surface is 0.8 in
  // front of the centre, so the distance is 9.2. The mesh rays pass through the middle of the
  // quad, which is on the diagonal shared by its two triangles, so a point on an edge must count
  // as a hit. From below the same spot must miss, as the mesh is one-sided.
  const Case cases[] = {
      {"sphere front", {0, 0, 0}, {0, 0, 1}, "sphere", 9},
      {"sphere off centre", {0, 0.6f, 0}, {0, 0, 1}, "sphere", 10 - 0.8f},
      {"sphere missed", {0, 1.01f, 0}, {0, 0, 1}, "", 0},
      {"capsule cap from above", {5, 5, 10}, {0, -1, 0}, "capsule", 5 - 1.5f},
      {"capsule side", {5, 0.7f, 0}, {0, 0, 1}, "capsule", 9.5f},
      {"box turned: long side now along x", {7, 0, 10}, {1, 0, 0}, "scaled box", 1},
      {"box turned: short side along z", {10, 0, 0}, {0, 0, 1}, "scaled box", 9},
      {"mesh front face", {20.5f, 3, 0.5f}, {0, -1, 0}, "ground", 3},
      {"mesh back face", {20.5f, -3, 0.5f}, {0, 1, 0}, "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RaycastHit hit;
    bool got = Physics::Raycast(k.origin, k.dir, hit, 100);
    if (!*k.expect) {
      EXPECT_FALSE(got);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject()->Name(), k.expect);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f);
  }
}

// Each query here comes after a change that a cached pose or a stale list of colliders would get
// wrong.
TEST_F(PhysicsQuery, CollidersFollowTheirTransformsAndLeaveWhenDisabled) {
  BoxCollider* b = Box("mover", {0, 0, 5});
  GameObject* parent = GameObject::Create("parent");
  b->transform()->SetParent(parent->transform());
  RaycastHit hit;
  // This ray makes the engine work out the pose once before the parent moves, so the next one
  // fails if that old pose is reused.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  parent->transform()->SetPosition({0, 0, 10});  // moved through its parent only
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  // The box keeps its offset of 5 under the parent at 10, so its centre is at 15 and its near face
  // at 14.5.
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
  b->transform()->SetLocalScale({1, 1, 3});
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  // A depth of 3 puts the near face 1.5 in front of the centre: 15 - 1.5.
  EXPECT_NEAR(hit.distance, 13.5f, 1e-4f);
  EXPECT_NEAR(b->GetBounds().size().z, 3.0f, 1e-4f);
  // Two levels up, after the pose was read; then a move beside it changes nothing.
  GameObject* grand = GameObject::Create("grand");
  parent->transform()->SetParent(grand->transform());
  // Read the pose again under the new chain, so that the move of the topmost object has something
  // stale to expose.
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  grand->transform()->SetPosition({0, 0, 2});
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  // The new parent adds 2 to the earlier 13.5.
  EXPECT_NEAR(hit.distance, 15.5f, 1e-4f);
  Box("beside", {20, 0, 0})->transform()->SetPosition({30, 0, 0});
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  EXPECT_NEAR(hit.distance, 15.5f, 1e-4f);

  // There are three ways out of the queries: the component is disabled, an object above it is
  // inactive, or its object is destroyed. The first two must be reversible without adding the
  // collider again.
  b->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  b->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  parent->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  Object::Destroy(b->gameObject());
  // A frame passes before the query, so this checks the state after that frame and not straight
  // after Destroy.
  h.Step();
  EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 100));
  // A hit kept from before reads as empty, never as a freed collider.
  EXPECT_EQ(hit.collider.Get(), nullptr);
}

TEST_F(PhysicsQuery, TapThroughTheCameraPicksTheCarNotTheOtherLayer) {
  // A board seen from above: cars on the car layer, a car-sized decoy on the
  // wall layer, and a wall-layer slab hanging over car A in the tap's way.
  Box("car A", {0, 0, 0}, {1.6f, 1.5f, 4.6f}, kCarLayer);
  Box("decoy", {-4, 0, 0}, {1.6f, 1.5f, 4.6f}, kWallLayer);
  // The slab covers z 0 to 2 at height 5. The line from the camera at height 30 to the tapped
  // point (0, 0.75, 1) crosses that height at about z 0.85, so it goes through the slab on its way
  // to car A.
  Box("slab", {0, 5, 1}, {2, 0.2f, 2}, kWallLayer);
  Box("car B", {4, 0, 0}, {1.6f, 1.5f, 4.6f}, kCarLayer);
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->transform()->SetPosition({0, 30, 0});
  camObj->transform()->SetEulerAngles({90, 0, 0});  // looking down
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetFieldOfView(60);
  cam->SetFarClipPlane(1000);
  // Tap the pixel where the target appears, then cast the camera's ray through it.
  auto screenRay = [&](Vector3 worldTarget) {
    Vector3 px = cam->WorldToScreenPoint(worldTarget);
    // A tap has no depth, so the z of the projected point is dropped and just the pixel is passed
    // on.
    return cam->ScreenPointToRay({px.x, px.y, 0});
  };
  struct Case {
    const char* name;
    Vector3 tapOn;
    int32_t mask;
    const char* expect;
  };
  const int32_t cars = 1 << kCarLayer, both = cars | (1 << kWallLayer);
  // The first two rows tap the same point and differ in the mask alone. With walls included the
  // slab is nearer and wins; without them the ray goes on to the car. The last tap is beyond the
  // car's end at z 2.3 and must find nothing.
  const Case cases[] = {{"on car A, under the slab", {0, 0.75f, 1}, cars, "car A"},
                        {"on car A with walls in the mask", {0, 0.75f, 1}, both, "slab"},
                        {"on car B", {4, 0.75f, -1.5f}, cars, "car B"},
                        {"on the decoy", {-4, 0.75f, 0}, cars, ""},
                        {"on empty ground", {0, 0, 8}, cars, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hits[3];
    int n = Physics::RaycastNonAlloc(screenRay(c.tapOn), hits, 1000, c.mask);
    if (!*c.expect) {
      EXPECT_EQ(n, 0);
      continue;
    }
    // The buffer holds the nearest hit first, so slot 0 is the object the tap picks. Without this
    // check an empty result would be read as a hit.
    ASSERT_GE(n, 1);
    EXPECT_EQ(hits[0].gameObject()->Name(), c.expect);
  }
}

// The shapes stand 3 units apart and keep their default sizes, so the expected names also pin
// those defaults.
TEST_F(PhysicsQuery, OverlapsFindTouchingShapesOfEveryKind) {
  Box("box", {0, 0, 0});
  GameObject* s = GameObject::Create("sphere");
  s->transform()->SetPosition({3, 0, 0});
  s->AddComponent<SphereCollider>();
  GameObject* c = GameObject::Create("capsule");
  c->transform()->SetPosition({6, 0, 0});
  c->AddComponent<CapsuleCollider>();
  GameObject* m = GameObject::Create("mesh");
  m->transform()->SetPosition({9, 0, 0});
  // A single triangle in the plane y 0 has no volume, so overlaps with it have to be tested
  // against its surface.
  m->AddComponent<MeshCollider>()->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
  BoxCollider* t = Box("trigger", {0, 0, 3});
  t->SetIsTrigger(true);
  // The layer changes after the collider was added on layer 0. The later query with mask 1 << 0
  // must no longer find it.
  t->gameObject()->SetLayer(kCarLayer);

  // Names are sorted because these checks do not depend on the order in which overlaps are
  // returned.
  auto names = [](std::vector<Collider*> v) {
    std::vector<std::string> out;
    for (Collider* c : v) out.push_back(c->gameObject()->Name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  // A radius of 1.01 around x 1.5 covers 0.49 to 2.51, just past the box face at 0.5 and the
  // sphere's edge at 2.5. A radius of 0.9 stops short of both.
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 1.01f)), (V{"box", "sphere"}));
  EXPECT_EQ(names(Physics::OverlapSphere({1.5f, 0, 0}, 0.9f)), V{});
  EXPECT_EQ(names(Physics::OverlapSphere({6, 1.1f, 0.1f}, 0.2f)), V{"capsule"});
  EXPECT_EQ(names(Physics::OverlapSphere({9.2f, 0.1f, 0.2f}, 0.15f)), V{"mesh"});
  // The second argument is half the size: 1.05 around 4.5 reaches from 3.45 to 5.55 and so just
  // touches the sphere and the capsule.
  EXPECT_EQ(names(Physics::OverlapBox({4.5f, 0, 0}, {1.05f, 0.1f, 0.1f})), (V{"capsule", "sphere"}));
  // Turned 45 degrees, a box that would miss reaches into the unit box with a corner.
  EXPECT_EQ(names(Physics::OverlapBox({1.2f, 0, 0}, {0.55f, 0.55f, 0.55f})), V{});
  // Unturned, the box begins at 1.2 - 0.55 = 0.65, clear of the face at 0.5. Turned, its corner is
  // about 0.78 from the centre and reaches 0.42.
  EXPECT_EQ(names(Physics::OverlapBox({1.2f, 0, 0}, {0.55f, 0.55f, 0.55f}, Quaternion::Euler(0, 0, 45))), V{"box"});
  EXPECT_EQ(names(Physics::OverlapBox({9.5f, 0.05f, 0.2f}, {0.1f, 0.1f, 0.1f})), V{"mesh"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3}, 0.1f)), V{"trigger"});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)), V{});
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3}, 0.1f, 1 << 0)), V{});
  Collider* buf[1];
  // Two shapes touch this sphere but there is one slot, so the count stops at the size of the
  // buffer.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.5f, 0, 0}, 1.01f, buf), 1);
  EXPECT_TRUE(Physics::CheckSphere({6, 0, 0}, 0.1f));
}

// Names and the collision matrix are static and outlive the test, so each change made here is
// undone before the end.
TEST(PhysicsSettings, LayerNamesAndTheCollisionMatrix) {
  LayerMask::SetLayerName(8, "GamePlayer1");
  LayerMask::SetLayerName(9, "Scenes3");
  EXPECT_EQ(LayerMask::NameToLayer("GamePlayer1"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::LayerToName(9), "Scenes3");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // An unknown name adds no bit. It must not be shifted by the -1 that NameToLayer gives for it.
  EXPECT_EQ(LayerMask::GetMask({"GamePlayer1", "Scenes3", "nope"}), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask({"GamePlayer1"}), 256);
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("GamePlayer1"), -1);

  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  // The pair is unordered: setting (3, 4) is read back as (4, 3), and clearing it as (4, 3) clears
  // (3, 4) as well.
  Physics::IgnoreLayerCollision(3, 4);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  EXPECT_EQ(Physics::GetLayerCollisionMask(3) & (1 << 4), 0);
  Physics::IgnoreLayerCollision(4, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
  Physics::IgnoreLayerCollision(-1, 40);  // out of range: ignored
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(-1, 40));
}

}  // namespace
