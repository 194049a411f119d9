/*
 * Checks board helpers on small hand-placed scenes: the car count along two rays, the road and
 * gate triggers, a barrier running between two points of a rail, and a chain of jointed links. The
 * ray and trigger tests call the helpers directly, so no car has to drive anywhere. The barrier
 * and the built chains advance through h.Step, because their work happens in frames. The chain
 * fixture prepares its generator on an inactive object, and a test sets distance and spacing
 * before switching it on, as the first step after that builds from those values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/play/board/ChainGenerator.h"
#include "tests/game/play/board/BoardFixture.h"

using namespace boardtest;
using engine::Vector3;

namespace {

// Expected count of 2: car 2 is struck by both rays but counts once, and car 3 is struck only by
// the ray at x = 0.7. Car 4 stands right on the other ray, so only its cleared StayInParkingArea
// keeps the result from being 3.
TEST_F(Board, TheLayerCountTakesEachBoardCarOnceAndNeverTheAskingCarOrOneOffTheBoard) {
  PlayerControl* self = Car(1, {0, 0, 0});
  Car(2, {0, 0, 6}, 90);  // wide across both rays
  Car(3, {0.7f, 0, 12});  // on one ray only
  PlayerControl* gone = Car(4, {-0.7f, 0, 18});
  gone->StayInParkingArea = false;
  Car(5, {8, 0, 6});  // beside the rays
  engine::Transform* t = self->transform();
  Vector3 a = t->Position() + t->Right() * 0.7f, b = t->Position() - t->Right() * 0.7f;
  EXPECT_EQ(self->carLayerRaycast.RaycastCheckLayer(a, b, t->Forward(), self), 2);
  // Rays that start behind the car see it too; it is still not counted.
  EXPECT_EQ(self->carLayerRaycast.RaycastCheckLayer(a - Vector3(0, 0, 5), b - Vector3(0, 0, 5), t->Forward(), self), 2);
}

// Sliding and pausing on a conveyor differ for the road trigger: the same car with the same
// collider is ignored after MoveInConveyor and taken off the parking area after PauseInConveyor.
TEST_F(Board, TheRoadTriggerIgnoresACarSlidingOnAConveyorAndTheGateWaitsForInput) {
  Grid();
  Spot(1, ParkingUnlockType::VipUnlock, {-4, 0, 14});
  Spot(2, ParkingUnlockType::Unlock, {4, 0, 14});
  PlayerControl* car = Car(1, {0, 0, 0});
  auto* road = Trigger<PlayerSwitchAStarCollider>("road", {0, 0, 20}, {2, 2, 2});
  car->MoveInConveyor();
  road->OnTriggerEnter(car->boxCollider());
  EXPECT_TRUE(car->StayInParkingArea);
  car->PauseInConveyor();
  road->OnTriggerEnter(car->boxCollider());
  EXPECT_FALSE(car->StayInParkingArea);

  auto* gate = Trigger<GateControl>("gate", {0, 0, -20}, {2, 2, 2});
  // The two blocking conditions are tried one at a time. Pause is lifted before input is switched
  // off, so an empty removed list after both entries shows that each one is enough alone to hold
  // the gate shut.
  car->gotoParking = false;
  owner.pause = true;
  gate->OnTriggerEnter(car->boxCollider());
  owner.pause = false;
  owner.canInput = false;
  gate->OnTriggerEnter(car->boxCollider());
  EXPECT_TRUE(owner.removed.empty());
  owner.canInput = true;
  gate->OnTriggerEnter(car->boxCollider());
  EXPECT_EQ(owner.removed, std::vector<PlayerControl*>{car});
}

// With 0.2 s a frame the barrier covers 2 units, so the second frame has more travel than the 1
// unit left. The surplus is dropped, not carried into the way back: the third frame starts from -3
// and ends at -1.
TEST_F(Board, ARailBarrierWithALongFrameStaysOnItsRail) {
  engine::GameObject* rail = engine::GameObject::Create("rail");
  engine::GameObject::Create("barrier", rail);
  engine::GameObject::Create("startPoint", rail)->transform()->SetLocalPosition({-3, 0, 0});
  engine::GameObject::Create("endPoint", rail)->transform()->SetLocalPosition({3, 0, 0});
  auto* barrier = rail->AddComponent<RailBarrierMono>();
  engine::Transform* b = rail->transform()->Find("barrier");
  h.Step(1, 0.2f);  // 2 units towards the start point
  EXPECT_NEAR(b->LocalPosition().x, -2, 1e-4f);
  h.Step(1, 0.2f);  // would be 4: stops on the point
  EXPECT_NEAR(b->LocalPosition().x, -3, 1e-4f);
  h.Step(1, 0.2f);  // turned round
  EXPECT_EQ(barrier->TargetIndex(), 1);
  EXPECT_NEAR(b->LocalPosition().x, -1, 1e-4f);
  for (int i = 0; i < 20; ++i) {
    h.Step(1, 0.2f);
    // Twenty long frames cross the 6 unit rail many times, so both ends are covered; the small
    // margin is for float rounding.
    ASSERT_LE(std::fabs(b->LocalPosition().x), 3.0001f);
  }
}

class Chains : public Board {
 protected:
  ChainGenerator* chain = nullptr;
  engine::Transform *start = nullptr, *end = nullptr;
  void SetUp() override {
    Board::SetUp();
    engine::RegisterPhysicsComponents();
    start = engine::GameObject::Create("start")->transform();
    end = engine::GameObject::Create("end")->transform();
    engine::GameObject* g = engine::GameObject::Create("chain");
    // Adding the generator to an inactive object holds back its start until a test activates it.
    // Without this it could build before the prefab and the points are set.
    g->SetActive(false);
    chain = g->AddComponent<ChainGenerator>();
    chain->chainLinkPrefab = std::make_shared<engine::ObjectTemplate>(
        "link", nlohmann::json::parse(R"({"name":"link","components":[{"type":"Rigidbody"}]})"));
    chain->startPoint = start;
    chain->endPoint = end;
    chain->endOffset = 0;
  }
  // Counts every hinge on every link instead of asking whether a link has one, so a reused link
  // that gained a second joint raises the total.
  int Joints() const {
    int n = 0;
    for (engine::GameObject* l : chain->links()) n += int(l->GetComponents<engine::HingeJoint>().size());
    return n;
  }
};

// The count does not simply follow the distance: 3.2 and 3.0 both give 3 links while 3.5 gives 5,
// with no 4 between them. A spacing of 0 must give 0 links, not a division by zero.
TEST_F(Chains, TheLinkCountIsOddAndNearTheSpacing) {
  struct Case {
    float d;
    int links;
  };
  for (Case c : {Case{3.5f, 5}, Case{3.2f, 3}, Case{3.0f, 3}, Case{0.5f, 1}}) {
    SCOPED_TRACE(c.d);
    EXPECT_EQ(chain->LinkCount(c.d), c.links);
  }
  chain->chainLinkSpacing = 0;
  EXPECT_EQ(chain->LinkCount(3), 0);
}

// A chain of n links has n - 1 joints, as each link hangs on the one before it and the first hangs
// on none: 5 links give 4 joints.
TEST_F(Chains, RebuildsReuseLinksWithOneJointEachAfterTheFirst) {
  end->SetPosition({3.5f, 0, 0});
  chain->gameObject()->SetActive(true);
  h.Step();
  ASSERT_EQ(chain->links().size(), 5u);
  EXPECT_TRUE(chain->links()[0]->GetComponents<engine::HingeJoint>().empty());
  EXPECT_EQ(Joints(), 4);
  auto* second = chain->links()[1]->GetComponent<engine::HingeJoint>();
  EXPECT_EQ(second->ConnectedBody(), chain->links()[0]->GetComponent<engine::Rigidbody>());
  EXPECT_FLOAT_EQ(second->BreakForce(), 100);

  // The chain shrinks to 3 links, grows to 5 and shrinks to 3 again. Joints left on links from
  // earlier rounds would show up as more than 2 in the total, or as a joint on the first link.
  for (float x : {3.2f, 3.5f, 3.0f}) {
    end->SetPosition({x, 0, 0});
    h.Step();
  }
  EXPECT_EQ(chain->links().size(), 3u);
  EXPECT_EQ(Joints(), 2);
  EXPECT_TRUE(chain->links()[0]->GetComponents<engine::HingeJoint>().empty());
}

TEST_F(Chains, ThePoolKeepsAtMostItsSizeAndASpacingOfZeroBuildsNothing) {
  end->SetPosition({40, 0, 0});
  chain->chainLinkSpacing = 1;
  chain->gameObject()->SetActive(true);
  h.Step();
  // A distance of 40 at spacing 1 gives 39, the odd number below. Clearing then offers 39 links to
  // the pool, which keeps 20.
  EXPECT_EQ(chain->links().size(), 39u);
  chain->ClearChain();
  EXPECT_EQ(chain->PoolSize(), 20u);

  chain->chainLinkSpacing = 0;
  chain->GenerateChain();
  EXPECT_TRUE(chain->links().empty());
}

TEST_F(Chains, AMissingEndPointIsReported) {
  chain->endPoint = nullptr;
  chain->gameObject()->SetActive(true);
  h.Step();
  EXPECT_TRUE(chain->links().empty());
  EXPECT_TRUE(h.Log().Contains("Missing required components!"));
}

}  // namespace
