#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Records the physics calls its object receives, with the other side's name.
class Recorder : public Behaviour {
 public:
  std::vector<std::string> events;
  int stays = 0;
  float brokeAt = -1;
  void OnTriggerEnter(Collider* o) override { events.push_back("enter " + o->gameObject()->Name()); }
  void OnTriggerStay(Collider* o) override { ++stays; }
  void OnTriggerExit(Collider* o) override { events.push_back("exit " + o->gameObject()->Name()); }
  void OnCollisionEnter(const Collision& c) override { events.push_back("hit " + c.gameObject()->Name()); }
  void OnCollisionExit(const Collision& c) override { events.push_back("part " + c.gameObject()->Name()); }
  void OnJointBreak(float f) override { brokeAt = f; }
};

GameObject* BoxObject(const char* name, Vector3 pos, Vector3 size = Vector3::one()) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  g->AddComponent<BoxCollider>()->SetSize(size);
  return g;
}

class PhysicsDynamics : public ::testing::Test {
 protected:
  testsupport::EngineHarness h;
  void TearDown() override { Physics::ResetLayerCollisions(); }
  // Whole fixed steps at the engine's fixed rate.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) h.Engine().Step(Time::FixedDeltaTime());
  }
};

TEST_F(PhysicsDynamics, AKinematicCarPassingATriggerSeesEnterStayAndExit) {
  GameObject* gate = BoxObject("gate", {0, 0, 5}, {4, 2, 1});
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* gateLog = gate->AddComponent<Recorder>();
  GameObject* car = BoxObject("car", {0, 0, 0}, {1, 1, 2});
  auto* rb = car->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  auto* carLog = car->AddComponent<Recorder>();

  // Driven by code at 10 units per second through the gate and beyond.
  int enteredAt = -1, exitedAt = -1;
  for (int i = 0; i < 60; ++i) {
    car->transform()->Translate({0, 0, 10 * Time::FixedDeltaTime()});
    Steps(1);
    if (enteredAt < 0 && !gateLog->events.empty()) enteredAt = i;
    if (exitedAt < 0 && gateLog->events.size() > 1) exitedAt = i;
  }
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter car", "exit car"}));
  EXPECT_EQ(carLog->events, (std::vector<std::string>{"enter gate", "exit gate"}));
  // Overlap while the car front passes z 4.5 until its back passes z 5.5: z in (3.5, 6.5).
  float zIn = 0.2f * (enteredAt + 1), zOut = 0.2f * (exitedAt + 1);
  EXPECT_GT(zIn, 3.5f);
  EXPECT_LE(zIn, 3.7f + 1e-4f);
  EXPECT_GT(zOut, 6.5f);
  EXPECT_LE(zOut, 6.7f + 1e-4f);
  EXPECT_EQ(gateLog->stays, exitedAt - enteredAt - 1);
  EXPECT_EQ(carLog->stays, gateLog->stays);
}

TEST_F(PhysicsDynamics, TriggerCallsFollowTheRulesOfWhoCanMeetWhom) {
  // Only pairs with a body and a trigger, on layers that collide, report.
  struct Case {
    const char* name;
    bool moverHasBody;
    bool gateIsTrigger;
    bool ignoreLayers;
    size_t events;
    bool moverIsTrigger;
  };
  const Case cases[] = {{"body and trigger", true, true, false, 2, false},
                        {"no body on either side", false, true, false, 0, false},
                        {"layers ignore each other", true, true, true, 0, false},
                        {"kinematic against a solid static: nothing", true, false, false, 0, false},
                        {"a kinematic body's trigger through a solid static", true, false, false, 2, true},
                        {"a kinematic body's trigger through a static trigger", true, true, false, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EngineHarness local;
    Physics::ResetLayerCollisions();
    if (c.ignoreLayers) Physics::IgnoreLayerCollision(3, 4);
    GameObject* gate = BoxObject("gate", {0, 0, 2});
    gate->SetLayer(3);
    gate->GetComponent<BoxCollider>()->SetIsTrigger(c.gateIsTrigger);
    auto* log = gate->AddComponent<Recorder>();
    GameObject* mover = BoxObject("mover", {0, 0, 0});
    mover->SetLayer(4);
    if (c.moverHasBody) mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mover->GetComponent<BoxCollider>()->SetIsTrigger(c.moverIsTrigger);
    for (int i = 0; i < 40; ++i) {
      mover->transform()->Translate({0, 0, 0.2f});
      local.Engine().Step(Time::FixedDeltaTime());
    }
    EXPECT_EQ(log->events.size(), c.events);
  }
}

TEST_F(PhysicsDynamics, ADisabledColliderLeavesItsTriggerWithoutAnExitCall) {
  GameObject* gate = BoxObject("gate", {0, 0, 0}, {3, 3, 3});
  gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto* log = gate->AddComponent<Recorder>();
  GameObject* car = BoxObject("car", {0, 0, 0});
  car->AddComponent<Rigidbody>()->SetIsKinematic(true);
  Steps(2);
  ASSERT_EQ(log->events, std::vector<std::string>{"enter car"});
  car->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(2);
  car->GetComponent<BoxCollider>()->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter car", "enter car"}));
}

TEST_F(PhysicsDynamics, BodiesFallUnderGravityTakeImpulsesAndLandOnStaticColliders) {
  BoxObject("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({0, 5, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  auto* log = ball->AddComponent<Recorder>();
  Steps(25);  // half a second of free fall: 5 - g t^2 / 2 = 3.77
  EXPECT_NEAR(ball->transform()->Position().y, 5 - 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.5f, 0.1f);
  Steps(150);
  EXPECT_NEAR(ball->transform()->Position().y, 0.5f, 0.05f);
  EXPECT_EQ(log->events, std::vector<std::string>{"hit ground"});

  // An impulse of 2 N s on 2 kg gives 1 m/s; frozen on y it stays on the ground.
  rb->SetMass(2);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  rb->AddForce({2, 0, 0}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 1.0f, 0.05f);
  float x0 = ball->transform()->Position().x;
  Steps(50);
  EXPECT_NEAR(ball->transform()->Position().x - x0, 1.0f, 0.1f);

  rb->SetUseGravity(false);
  rb->SetConstraints(0);
  rb->SetVelocity({0, 2, 0});
  Steps(50);
  EXPECT_NEAR(ball->transform()->Position().y, 2.5f, 0.1f);
}

TEST_F(PhysicsDynamics, EveryShapeComesToRestOnBoxAndMeshGround) {
  struct Case {
    const char* name;
    bool meshGround;
    int shape;  // 0 box with an offset centre, 1 sphere, 2 capsule lying along x, 3 box on a child object
    float restY;
  };
  // The box's origin is its bottom face, so it rests at height zero.
  const Case cases[] = {{"box on a box", false, 0, 0},          {"box on a mesh", true, 0, 0},
                        {"sphere on a mesh", true, 1, 0.5f},   {"capsule on a box", false, 2, 0.3f},
                        {"capsule on a mesh", true, 2, 0.3f},  {"child box on a mesh", true, 3, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::EngineHarness local;
    GameObject* ground = GameObject::Create("ground");
    if (c.meshGround) {
      ground->AddComponent<MeshCollider>()->SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, -10}, {10, 0, 10}},
                                                   {0, 1, 2, 1, 3, 2});
    } else {
      ground->transform()->SetPosition({0, -0.5f, 0});
      ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    }
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 3, 0});
    if (c.shape == 0) {
      auto* b = body->AddComponent<BoxCollider>();
      b->SetSize({1, 0.5f, 1});
      b->SetCenter({0, 0.25f, 0});  // the object's origin sits at the box's bottom
    } else if (c.shape == 1) {
      body->AddComponent<SphereCollider>();
    } else if (c.shape == 3) {
      GameObject* child = GameObject::Create("child", body);
      child->transform()->SetLocalPosition({2, 0, 0});
      child->AddComponent<BoxCollider>();
    } else {
      auto* k = body->AddComponent<CapsuleCollider>();
      k->SetRadius(0.3f);
      k->SetHeight(2);
      k->SetDirection(0);
    }
    body->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 200; ++i) local.Engine().Step(Time::FixedDeltaTime());
    EXPECT_NEAR(body->transform()->Position().y, c.restY, 0.05f);
    if (c.shape == 3) {
      // Queries see the child where the body carried it.
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 0), Vector3::down(), hit, 10));
      EXPECT_EQ(hit.gameObject()->Name(), "child");
      EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
    }
  }
}

TEST_F(PhysicsDynamics, AKinematicBodyPushesADynamicOneAndIsNotPushed) {
  BoxObject("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* crate = BoxObject("crate", {0, 0.5f, 2});
  crate->AddComponent<Rigidbody>()->SetMass(1);
  GameObject* pusher = BoxObject("pusher", {0, 0.5f, 0});
  auto* krb = pusher->AddComponent<Rigidbody>();
  krb->SetIsKinematic(true);
  Steps(5);
  for (int i = 0; i < 50; ++i) {
    krb->MovePosition(pusher->transform()->Position() + Vector3(0, 0, 0.05f));
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->Position().z, 2.5f, 1e-3f);
  EXPECT_GT(crate->transform()->Position().z, 3.3f);
}

TEST_F(PhysicsDynamics, AHingeChainOfFiveHangsAndBreaksPastItsForce) {
  // Five links of 1 kg under an anchor at y 10, each hinged to the one above.
  std::vector<GameObject*> links;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = BoxObject(("link" + std::to_string(i)).c_str(), {0, 9.5f - i, 0}, {0.3f, 1, 0.3f});
    g->AddComponent<Rigidbody>()->SetDrag(1);  // so the swing dies down
    auto* hinge = g->AddComponent<HingeJoint>();
    hinge->SetAnchor({0, 0.5f, 0});
    hinge->SetAxis({0, 0, 1});
    if (i > 0) hinge->SetConnectedBody(links.back()->GetComponent<Rigidbody>());
    links.push_back(g);
  }
  // The third joint holds the two links below it (about 20 N) but not 60 N.
  links[3]->GetComponent<HingeJoint>()->SetBreakForce(60);
  auto* log = links[3]->AddComponent<Recorder>();
  // A sideways push swings the chain; it must come back under the anchor.
  links[4]->GetComponent<Rigidbody>()->AddForce({3, 0, 0}, ForceMode::Impulse);
  Steps(400);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Vector3 p = links[i]->transform()->Position();
    EXPECT_NEAR(p.x, 0, 0.3f);
    EXPECT_NEAR(p.y, 9.5f - i, 0.1f);
  }
  EXPECT_EQ(log->brokeAt, -1);

  // Pulling the last link down with 100 N breaks the weakest joint.
  for (int i = 0; i < 10; ++i) {
    links[4]->GetComponent<Rigidbody>()->AddForce({0, -100, 0});
    Steps(1);
  }
  h.Step();  // the broken joint's destroy takes effect at the frame's end
  EXPECT_EQ(log->brokeAt, 60);
  EXPECT_EQ(links[3]->GetComponent<HingeJoint>(), nullptr);
  EXPECT_NE(links[2]->GetComponent<HingeJoint>(), nullptr);
  Steps(50);
  EXPECT_LT(links[4]->transform()->Position().y, 3.0f);  // falling away
  EXPECT_NEAR(links[2]->transform()->Position().y, 7.5f, 0.1f);
}

}  // namespace
