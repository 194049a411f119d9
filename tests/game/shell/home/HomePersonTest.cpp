// The townspeople of the home diorama: rows, poses, walking and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/play/board/BoardServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/home/HomePersonMono.h"
#include "tests/game/shell/home/HomeFixture.h"

using hometest::HomeTest;

namespace {

// Builds a config row without touching the config tables. An empty end position stands for a
// person with a single way point.
std::shared_ptr<const HomePersonConfig> Row(int32_t type, std::string start, std::string end = "") {
  auto row = std::make_shared<HomePersonConfig>();
  row->id = 1;
  row->type = type;
  row->startPos = std::move(start);
  row->endPos = std::move(end);
  return row;
}

// The object stays inactive until the animator, the Role child with its renderer and the component
// itself are all there, so the first enabling meets a complete person.
HomePersonMono* MakePerson() {
  engine::GameObject* go = engine::GameObject::Create("Person");
  go->SetActive(false);
  go->AddComponent<engine::Animator>();
  engine::GameObject* role = engine::GameObject::Create("Role");
  role->transform()->SetParent(go->transform(), false);
  role->AddComponent<engine::SkinnedMeshRenderer>();
  auto* p = go->AddComponent<HomePersonMono>();
  go->SetActive(true);
  return p;
}

engine::Renderer* RoleOf(HomePersonMono& p) {
  return p.transform()->Find("Role")->gameObject()->GetComponent<engine::Renderer>();
}

// Passenger materials for some colour ids only.
struct FakeSkins : ICarSkins {
  // Material by colour id, filled by the test; an id left out plays a colour that has no material.
  std::map<int32_t, std::shared_ptr<engine::Material>> person;
  int32_t GetUsingCarSkinId() override { return 0; }
  // The loaders answer at once with null, so a caller gets its callback and is not left waiting
  // for a model.
  void LoadCarModel(const std::string&, TemplateReady done) override { done(nullptr); }
  void LoadIce_CarModel(const std::string&, TemplateReady done) override { done(nullptr); }
  std::shared_ptr<engine::Material> GetCarColorByID(int32_t) override { return nullptr; }
  std::shared_ptr<engine::Material> GetGrayColor() override { return nullptr; }
  void GetCarPortColor(int32_t, MaterialReady done) override { done(nullptr); }
  std::shared_ptr<engine::Material> GetPersonColorByID(int32_t id) override {
    auto it = person.find(id);
    return it == person.end() ? nullptr : it->second;
  }
};

// Projects p onto the line through a and b, then clamps to the segment, so running past an end
// counts as distance too. With a at x -4 and b at x 4, a point at x 5 gives t = 72 / 64, clamped
// to 1, and a distance of 1. The two ends must differ, since the division is by their squared
// distance.
float MaxDistanceFromSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b) {
  const engine::Vector3 ab = b - a;
  float t = engine::Vector3::Dot(p - a, ab) / ab.SqrMagnitude();
  t = std::clamp(t, 0.0f, 1.0f);
  return engine::Vector3::Distance(p, a + ab * t);
}

}  // namespace

TEST(HomePersonPositions, ReadThreeDecimalNumbersOrNothing) {
  struct Case {
    const char* text;
    bool reads;
  };
  // Besides the two good texts there are too few and too many numbers, a part that is no number,
  // an empty text and an empty middle part. Each of these must give nothing at all, not a
  // half-read position.
  for (Case c : {Case{"-3.5;0;2", true}, Case{"4;0;-1.5", true}, Case{"1;2", false}, Case{"1;2;x", false},
                 Case{"", false}, Case{"1;2;3;4", false}, Case{"1;;3", false}}) {
    EXPECT_EQ(HomePersonMono::ParsePosition(c.text).has_value(), c.reads) << c.text;
  }
  engine::Vector3 v = *HomePersonMono::ParsePosition("-3.5;0;2");
  EXPECT_FLOAT_EQ(v.x, -3.5f);
  EXPECT_FLOAT_EQ(v.z, 2.0f);
}

TEST_F(HomeTest, ASeatedPersonSetsItsParameterAndNeverMoves) {
  HomePersonMono* p = MakePerson();
  p->InitData(Row(2, "2.8;0;3.2"));
  ASSERT_TRUE(p->initialised());
  // The row's type is handed to the animator as the value of the parameter: 2 goes to Seat here,
  // and 4 goes to Walk for the walkers below.
  EXPECT_EQ(p->animator()->GetInteger("Seat"), 2);
  EXPECT_TRUE(engine::Quaternion::Angle(p->transform()->Rotation(), engine::Quaternion::Euler(0, 180, 0)) < 0.01f);
  // Two seconds of frames give a wrongly started walk time to show.
  game.StepSeconds(2.0f);
  EXPECT_TRUE(engine::Vector3::Distance(p->transform()->Position(), engine::Vector3(2.8f, 0, 3.2f)) < 1e-4f);
}

TEST_F(HomeTest, AWalkerWithOneWayPointStaysThere) {
  HomePersonMono* p = MakePerson();
  p->InitData(Row(4, "-4;0;-1.5"));
  EXPECT_EQ(p->animator()->GetInteger("Walk"), 4);
  game.StepSeconds(2.0f);
  EXPECT_TRUE(engine::Vector3::Distance(p->transform()->Position(), engine::Vector3(-4, 0, -1.5f)) < 1e-4f);
}

TEST_F(HomeTest, AWalkerGoesBackAndForthAtSixtyFramesAndOverLongFrames) {
  const engine::Vector3 a(-4, 0, -1.5f), b(4, 0, -1.5f);
  // A step of a fifth of a second could carry a walker past its end point in one frame, which the
  // short frame would hardly reveal.
  for (float frame : {1.0f / 60.0f, 0.2f}) {
    SCOPED_TRACE(frame);
    HomePersonMono* p = MakePerson();
    p->InitData(Row(4, "-4;0;-1.5", "4;0;-1.5"));
    EXPECT_EQ(p->wayPoints().size(), 2u);
    bool reachedEnd = false, cameBack = false;
    float worst = 0;
    for (float t = 0; t < 8.0f; t += frame) {
      // Steps the engine directly, because the length of the frame is the very thing under test.
      game.Engine().Step(frame, frame);
      const engine::Vector3 at = p->transform()->Position();
      worst = std::max(worst, MaxDistanceFromSegment(at, a, b));
      // Measures the overshoot along x on its own: standing at x 4.3 would count as 0.3.
      worst = std::max(worst, std::max(0.0f, std::fabs(at.x) - 4.0f));
      if (engine::Vector3::Distance(at, b) <= HomePersonMono::kArriveDistance) reachedEnd = true;
      // The walker starts at a, so being there only counts as a return once the far end has been
      // reached.
      if (reachedEnd && engine::Vector3::Distance(at, a) <= HomePersonMono::kArriveDistance) cameBack = true;
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(cameBack);
    EXPECT_LT(worst, 1e-3f) << "never leaves its way";
    // Removes this walker before the next frame length is tried, so that run has one of its own,
    // starting again from a.
    engine::GameObject::Destroy(p->gameObject());
    game.Step();
  }
}

TEST_F(HomeTest, AMalformedRowIsSkippedAndAPersonWithoutRowStaysIdle) {
  HomePersonMono* p = MakePerson();
  // A place none of the rows below names, so that a person put on a rejected row's start would be
  // noticed.
  p->transform()->SetPosition(engine::Vector3(1, 0, 1));
  game.Log().Clear();
  p->InitData(Row(4, "1;2"));
  EXPECT_FALSE(p->initialised());
  EXPECT_TRUE(game.Log().Contains("HomePersonMono"));
  // The start reads well here and only the end is broken. The whole row is still refused, and the
  // person is not even moved to the valid start.
  p->InitData(Row(4, "0;0;0", "1;2"));
  EXPECT_FALSE(p->initialised());
  game.StepSeconds(1.0f);
  EXPECT_TRUE(engine::Vector3::Distance(p->transform()->Position(), engine::Vector3(1, 0, 1)) < 1e-4f);
}

TEST_F(HomeTest, APassengerColourReplacesTheMaterialOnlyWhenItHasOne) {
  FakeSkins skins;
  auto reg = BoardServices::Register<ICarSkins>(skins);
  // The number of colours comes from the loaded config, so the test follows the table. At least
  // two are needed, because ids 1 and 2 play different parts below.
  const size_t colours = ConfigMgr::Instance().dicColor.size();
  ASSERT_GE(colours, 2u);
  auto red = std::make_shared<engine::Material>();
  skins.person[1] = red;

  HomePersonMono* p = MakePerson();
  p->InitData(Row(1, "0;0;0"));
  auto original = std::make_shared<engine::Material>();
  // Set after InitData, so the starting material is known whatever the initialisation chose.
  RoleOf(*p)->SetSharedMaterial(original);
  p->ChangeSkin(2);
  EXPECT_EQ(RoleOf(*p)->SharedMaterial(), original) << "a colour without a material keeps what the renderer had";
  p->ChangeSkin(1);
  EXPECT_EQ(RoleOf(*p)->SharedMaterial(), red);
  p->ChangeSkin(2);
  EXPECT_EQ(RoleOf(*p)->SharedMaterial(), red) << "colour 2 has no material: unchanged";

  // Re-enabled, the person draws a colour from the whole table again.
  std::map<std::shared_ptr<engine::Material>, int> seen;
  // Each id from 1 to the table's size gets a material of its own, so the pointer alone tells
  // which colour was drawn.
  for (size_t id = 1; id <= colours; ++id) skins.person[static_cast<int32_t>(id)] = std::make_shared<engine::Material>();
  // Each round switches the person off and on for one new draw. The draws are random, so the
  // number of rounds must stay well above the number of colours for each to turn up.
  for (int i = 0; i < 60; ++i) {
    p->gameObject()->SetActive(false);
    p->gameObject()->SetActive(true);
    ++seen[RoleOf(*p)->SharedMaterial()];
  }
  EXPECT_EQ(seen.size(), colours) << "every colour of the table, both ends included";
}
