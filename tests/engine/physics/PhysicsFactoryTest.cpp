/*
 * Builds physics components by name from JSON fields and checks that good fields reach the
 * component while bad ones are refused one at a time. The component types are registered before
 * the factory is asked for them, and refusals are read back from the harness log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

TEST(PhysicsComponents, MadeFromTemplateFieldsAndHitByRays) {
  testsupport::EngineHarness h;
  RegisterPhysicsComponents();
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 0, 5});
  // The cast gives null for a component of the wrong type as well as for none, so the assertion
  // below covers both.
  auto* box = dynamic_cast<BoxCollider*>(
      ComponentFactory::Create("BoxCollider", *car, nlohmann::json::parse(R"({"center":[0,0,1],"size":[2,1,2]})")));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Vector3::Approximately(box->Size(), {2, 1, 2}));
  auto* body = dynamic_cast<Rigidbody*>(
      ComponentFactory::Create("Rigidbody", *car, nlohmann::json::parse(R"({"isKinematic":true,"mass":3})")));
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FLOAT_EQ(body->Mass(), 3.0f);
  h.Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, 20));
  EXPECT_EQ(hit.collider.Get(), box);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);  // the box spans z 5..7 around its centre
}

TEST(PhysicsComponents, BadFieldsAreRefusedAndTheColliderKeepsTheRest) {
  testsupport::EngineHarness h;
  RegisterPhysicsComponents();
  GameObject* g = GameObject::Create("Road");
  // Four numbers do not fit a three-part size, so it keeps its default of one, while the valid
  // centre is still applied.
  auto* box = dynamic_cast<BoxCollider*>(
      ComponentFactory::Create("BoxCollider", *g, nlohmann::json::parse(R"({"size":[1,2,3,4],"center":[0,1,0]})")));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Vector3::Approximately(box->Size(), Vector3::one()));
  EXPECT_TRUE(Vector3::Approximately(box->Center(), {0, 1, 0}));
  // Two vertices allow only indices 0 and 1, so 5 is refused, but the collider is still created.
  auto* mesh = dynamic_cast<MeshCollider*>(ComponentFactory::Create(
      "MeshCollider", *g, nlohmann::json::parse(R"({"vertices":[[0,0,0],[1,0,0]],"triangles":[0,1,5]})")));
  ASSERT_NE(mesh, nullptr);
  EXPECT_TRUE(h.Log().Contains("field 'triangles' refused: a triangle names a missing vertex 5"));
  EXPECT_EQ(h.Log().Count("component BoxCollider field 'size' refused"), 1u);
}

}  // namespace
