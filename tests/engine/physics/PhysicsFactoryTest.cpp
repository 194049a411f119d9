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

TEST(PhysicsComponents, BadFieldsLeaveNoHalfBuiltCollider) {
  testsupport::EngineHarness h;
  RegisterPhysicsComponents();
  GameObject* g = GameObject::Create("Road");
  const char* bad[] = {R"({"size":[1,2]})", R"({"vertices":[[0,0,0],[1,0,0]],"triangles":[0,1,5]})",
                       R"({"radius":"wide"})"};
  EXPECT_EQ(ComponentFactory::Create("BoxCollider", *g, nlohmann::json::parse(bad[0])), nullptr);
  EXPECT_EQ(ComponentFactory::Create("MeshCollider", *g, nlohmann::json::parse(bad[1])), nullptr);
  EXPECT_EQ(ComponentFactory::Create("SphereCollider", *g, nlohmann::json::parse(bad[2])), nullptr);
  EXPECT_EQ(g->GetComponent<Collider>(), nullptr);
  EXPECT_EQ(h.Log().Count("has bad fields"), 3u);
}

}  // namespace
