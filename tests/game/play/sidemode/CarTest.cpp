// The side-mode car: which touches pick and arm it, the swipe decision, the
// hit check, its reactions (wait, bump, shakes, recoil, snap), the road
// merge, and its looks.
#include "tests/game/play/sidemode/SideModeFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/boot/MsgDispatcher.h"

namespace sidetest {
namespace {

// ---- touches ----

struct TouchCase {
  const char* name;
  // False starts the game with Boot() alone, so the same touch lands on the same car without the
  // side mode running.
  bool sideMode = true;
  std::function<void(WbjSceneControl&, WbjPlayerControl*)> prepare;
  // The zero vector doubles as "unset", so a case cannot aim at screen point (0, 0).
  engine::Vector2 offScreen;  // non-zero: the touch lands there instead of on the car
  // Selection and arming are separate results: a car already finding its road is still selected by
  // the touch, but it is not armed.
  bool selected = true;
  bool armed = true;
};

class CarTouch : public SideMode, public ::testing::WithParamInterface<TouchCase> {};

// Each case runs in one order: the car is placed, the mode started, the case's change made, one
// frame run, and a single touch begun. The touch is checked in three ways: the scene's selected
// car, the car's armed flag and the message sent when a car arms.
TEST_P(CarTouch, PicksAndArmsOnlyAStandingCarOfTheSideModeWithInputOpen) {
  const TouchCase& c = GetParam();
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  if (c.sideMode)
    EnterSideMode();
  else
    Boot();
  // Held by reference, because the list has to be filled by the touch further down; a copy would
  // stay empty.
  auto& started = Record("SetInitState");
  if (c.prepare) c.prepare(*scene, car);
  Frames(1);
  // The screen point is worked out after the case's change and the frame, so it matches where the
  // car stands when the finger lands.
  const engine::Vector2 at = c.offScreen != engine::Vector2{} ? c.offScreen : ScreenOf(car->transform()->Position());
  Touch(at, {}, 0);
  EXPECT_EQ(scene->selectedCar() == car, c.selected);
  EXPECT_EQ(car->IsArmed(), c.armed);
  // Arming sends the message exactly once, and a refused touch sends none, even when the car was
  // selected.
  EXPECT_EQ(started.size(), c.armed ? 1u : 0u);
}

// Covers the screen with an image that takes touches: anchors from (0, 0) to (1, 1) with no extra
// size stretch the panel over its whole canvas. The touch still lands on the car's screen point,
// so the interface over it must be what stops the pick.
void OverTheInterface(WbjSceneControl&, WbjPlayerControl*) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  panel->transform()->SetParent(canvas->transform(), false);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>();
  engine::UISystem::Update();
}

// An object of the car layer that is no car, over the car.
void NoCarComponent(WbjSceneControl&, WbjPlayerControl* car) {
  // The lid shares the cars' layer and its 3 by 5 box hangs 3 units above the car. A pick that
  // hits it finds no car on it, and the case expects no selection: the pick must not carry on to
  // the car below.
  engine::GameObject* lid = engine::GameObject::Create("lid");
  lid->SetLayer(WbjLayConst::playerLay());
  lid->transform()->SetPosition(car->transform()->Position() + Vector3(0, 3, 0));
  lid->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 5});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarTouch,
    ::testing::Values(TouchCase{"StandingCar", true, nullptr, {}, true, true}, TouchCase{"NotTheSideMode", false, nullptr, {}, false, false},
                      TouchCase{"InputClosed", true, [](WbjSceneControl& s, WbjPlayerControl*) { s.CanInput = false; },
                                {}, false, false},
                      TouchCase{"Paused", true, [](WbjSceneControl& s, WbjPlayerControl*) { s.Dispose(); }, {}, false, false},
                      TouchCase{"FarOffScreen", true, nullptr, {200000, 640}, false, false},
                      TouchCase{"OverTheInterface", true, OverTheInterface, {}, false, false},
                      TouchCase{"CarOnTheRoad", true, [](WbjSceneControl&, WbjPlayerControl* car) { car->StartFindRoad(); }, {},
                                true, false},
                      TouchCase{"CarLayerWithoutACar", true, NoCarComponent, {}, false, false}),
    [](const ::testing::TestParamInfo<TouchCase>& i) { return std::string(i.param.name); });

class CarSwipe : public SideMode {};

TEST_F(CarSwipe, ZeroDragsOfTheFirstFourMovesAreIgnoredAndTheFifthSpendsTheTouch) {
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  EnterSideMode();
  // A finger back on its starting point moves with no drag; the engine reports
  // that only after a real move, so the handlers are driven directly here.
  const engine::Vector2 at = ScreenOf(car->transform()->Position());
  // The touch begins on the car and arms it; the moves below repeat the same coordinates, so their
  // drag is exactly zero.
  scene->OnTouchBegin(at.x, at.y);
  ASSERT_TRUE(car->IsArmed());
  for (int move = 1; move <= 4; ++move) {
    scene->OnTouchMove(at.x, at.y);
    EXPECT_TRUE(car->IsArmed()) << "move " << move;
  }
  // The fifth zero drag disarms the car without choosing a direction, so no swipe starts.
  scene->OnTouchMove(at.x, at.y);
  EXPECT_FALSE(car->IsArmed());
  EXPECT_FALSE(car->IsSwipe());
  // Spent: a drag now does nothing; a new touch is needed.
  scene->OnTouchMove(at.x, at.y + 80);
  EXPECT_FALSE(car->IsSwipe());
  // A new touch arms the car again, and a real drag decides on its first move: the five moves are
  // a limit for empty drags, not a wait before a swipe can start.
  scene->OnTouchBegin(at.x, at.y);
  scene->OnTouchMove(at.x, at.y + 80);
  EXPECT_TRUE(car->IsSwipe());
}

TEST_F(CarSwipe, TheDragAlongTheCarsScreenAxisBeyondTheThresholdDecidesTheDirection) {
  // The threshold is static, shared by all cars, and creating a car changes it from 2.5 to 0.5.
  // This check therefore has to stay above the first Car() call.
  EXPECT_EQ(WbjPlayerControl::sensitive, 2.5f);  // before any car wakes
  WbjPlayerControl* car = Car("car", {0, 0, 0});  // faces +z: screen up
  EXPECT_FLOAT_EQ(WbjPlayerControl::sensitive, 0.5f);
  EnterSideMode();
  struct Row {
    float sensitive, dx, dy;
    int direction;  // 0: the touch is spent
  } rows[] = {{0.5f, 0, 0.6f, 1}, {0.5f, 0, -0.6f, -1}, {0.5f, 0, 0.4f, 0}, {0.5f, 0, -0.4f, 0},
              {0.5f, 40, 0.4f, 0},  // across the axis counts for nothing
              {2.5f, 0, 2.0f, 0},   {2.5f, 0, 2.6f, 1}, {2.5f, 0, -2.6f, -1}};
  // Each row drives the handlers directly with a drag in pixels. With threshold 0.5 a drag of 0.6
  // up gives direction 1, while 0.4 falls short and gives 0; with threshold 2.5 a drag of 2.0 is
  // too short and 2.6 is enough.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.sensitive << " " << r.dx << "," << r.dy);
    WbjPlayerControl::sensitive = r.sensitive;
    // Clears the driving state left by the row before, so that a row expecting direction 0 is not
    // judged on an old swipe.
    car->SetIsSwipe(false);
    car->On_SwipeStart();
    const size_t haptics = feedback.haptics.size();
    car->On_Swipe(r.dx, r.dy);
    // The car is disarmed whether or not the drag was long enough: one decision uses up the touch.
    EXPECT_FALSE(car->IsArmed());
    EXPECT_EQ(car->moveDirection(), r.direction);
    EXPECT_EQ(car->IsSwipe(), r.direction != 0);
    // The bool adds 0 or 1: one haptic for a swipe that starts, none for a spent touch.
    EXPECT_EQ(feedback.haptics.size(), haptics + (r.direction != 0));
  }
  // Unarmed, or while paused, a swipe does nothing.
  car->SetIsSwipe(false);
  car->On_Swipe(0, 50);
  EXPECT_FALSE(car->IsSwipe());
  car->On_SwipeStart();
  scene->PauseGame();
  car->On_Swipe(0, 50);
  EXPECT_FALSE(car->IsSwipe());
  // The pause stops the swipe before it uses up the touch, so the car stays armed, unlike after a
  // drag that is too short.
  EXPECT_TRUE(car->IsArmed());
}

// ---- the hit check ----

class CarHits : public SideMode {};

TEST_F(CarHits, WhatTheCarRunsIntoBehindItsTravelDirection) {
  // Standing still the car's travel direction is backward (-z): the targets stand behind it.
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  EnterSideMode();
  EXPECT_EQ(car->HitCheck().hitCondition, HitCondition::None) << "never its own box";
  struct Row {
    const char* name;
    // A function rather than a ready object, so that each target comes into the scene only when
    // its row runs and cannot stand in front of another row's target.
    std::function<engine::GameObject*()> place;
    // Matters for pedestrians: the same pedestrian in the same place is a hit for a moving car and
    // nothing for a standing one.
    bool carMoving;
    HitCondition expected;
  };
  const Row rows[] = {
      {"road car", [&] { auto* o = Car("road", {0, 0, -2.7f}, true); o->AIMove()->SetEnabled(true); return o->gameObject(); },
       false, HitCondition::MovePlayer_Atar},
      {"moving car", [&] { auto* o = Car("moving", {0, 0, -2.7f}, true); o->SetIsSwipe(true); return o->gameObject(); },
       false, HitCondition::MovePlayer},
      {"standing car", [&] { return Car("standing", {0, 0, -2.7f}, true)->gameObject(); }, false, HitCondition::StopPlayer},
      {"wall", [&] { return Wall({0, 0, -2.4f})->gameObject(); }, false, HitCondition::Wall},
      {"pedestrian, car moving", [&] { return Pedestrian({{0.4f, -2.2f}})->gameObject(); }, true, HitCondition::NPC},
      {"pedestrian, car standing", [&] { return Pedestrian({{0.4f, -2.2f}})->gameObject(); }, false, HitCondition::None},
      {"another layer", [&] {
         // The post stands where the wall stood but is given no layer of its own. The car is
         // marked as moving in this row, so the miss comes from the layer and not from the car
         // standing still.
         engine::GameObject* g = engine::GameObject::Create("post");
         g->transform()->SetPosition({0, 0, -2.4f});
         g->AddComponent<engine::BoxCollider>();
         return g;
       }, true, HitCondition::None},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    engine::GameObject* target = r.place();
    // Sets the flag alone. No frame runs inside this loop, so the car never leaves its place and
    // the distances in the table hold for each row.
    car->SetIsSwipe(r.carMoving);
    const HitResult hit = car->HitCheck();
    EXPECT_EQ(hit.hitCondition, r.expected);
    if (r.expected != HitCondition::None) {
      EXPECT_EQ(hit.hitTarget, target->transform());
    }
    if (r.expected == HitCondition::NPC) {
      // For a pedestrian the result also carries a position, which has to be where the pedestrian
      // stands.
      EXPECT_LT(Vector3::Distance(hit.hitGOPos, target->transform()->Position()), 1e-5f);
    }
    car->SetIsSwipe(false);
    // Destroyed at once rather than at the end of a frame, because no frame runs before the next
    // row's check and the old box would still be hit.
    engine::Object::DestroyImmediate(target);
  }
}

// ---- reactions ----

class CarReactions : public SideMode {};

TEST_F(CarReactions, BehindAMovingCarItWaitsHalfASecondAtATimeAndStopsOnceItStands) {
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  WbjPlayerControl* ahead = Car("ahead", {0, 0, 4}, true);  // not in the level: it stands where it is
  EnterSideMode();
  // The flag makes this car count as moving although it stays in place, so it can block the way
  // for as long as the test needs.
  ahead->SetIsSwipe(true);
  auto& angry = Record("ShowGameEmoji");
  Flick(car);
  ASSERT_TRUE(FramesUntil([&] { return !angry.empty(); }, 30));
  EXPECT_EQ(angry.front(), car);
  EXPECT_EQ(Count(feedback.sounds, 1011), 1);
  EXPECT_FALSE(car->IsSwipe());
  EXPECT_GT(car->pauseTimerId(), 0);
  // Stops just short of the half second: at 0.45 s there is still one angry face, and at 0.55 s
  // the second check has added another.
  Seconds(0.45f);
  EXPECT_EQ(angry.size(), 1u);
  Seconds(0.1f);
  EXPECT_EQ(angry.size(), 2u) << "the wait ran out and the car met the moving car again";
  // The next check falls about 1.0 s after the first meeting, and the total run here is 1.1 s.
  // That check finds a standing car, so the wait turns into a final stop: direction 0, the bump
  // sound and a solid box again.
  ahead->SetIsSwipe(false);
  Seconds(0.55f);
  EXPECT_FALSE(car->IsSwipe());
  EXPECT_EQ(car->moveDirection(), 0);
  EXPECT_EQ(Count(feedback.sounds, 1001), 1);
  EXPECT_FALSE(car->boxCollider()->IsTrigger());
}

struct BumpCase {
  const char* name;
  // Horizontal cars reach 2 units to each side of their centre. Centres at -2.2 and 2.2 cover -4.2
  // to -0.2 and 0.2 to 4.2, leaving a gap in the middle, so each ray meets a different car; a
  // single car at 0 is met by both.
  std::vector<float> carsAt;  // x of the horizontal cars standing in front
  bool wall;
};

class CarBump : public SideMode, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(CarBump, ReachesEveryTargetOfItsTwoRaysOnce) {
  const BumpCase& c = GetParam();
  WbjPlayerControl* car = Car("car", {0, 0, 0});
  std::vector<WbjPlayerControl*> front;
  for (float x : c.carsAt) front.push_back(Car("front", {x, 0, 2.76f}, true));
  Obstacle* wall = c.wall ? Wall({0, 0, 2.5f}, {4, 1, 1}) : nullptr;
  EnterSideMode();
  auto& angry = Record("ShowGameEmoji");
  Flick(car);
  Frames(2);
  // One face per car in front, however many rays hit it. The driving car shows none itself, so the
  // wall case expects zero.
  EXPECT_EQ(angry.size(), front.size());
  for (WbjPlayerControl* f : front) EXPECT_EQ(std::count(angry.begin(), angry.end(), f), 1);
  if (wall) {
    EXPECT_EQ(wall->animator()->CurrentStateName(), "WBJ_ZAW_upper");
  }
  // The sound belongs to the bump and not to its targets: two cars hit together still give one.
  EXPECT_EQ(Count(feedback.sounds, 1001), 1);
  EXPECT_FALSE(car->IsSwipe());
}

INSTANTIATE_TEST_SUITE_P(Cases, CarBump,
                         ::testing::Values(BumpCase{"OneCarAcrossBothRays", {0}, false},
                                           BumpCase{"ACarOnEachRay", {-2.2f, 2.2f}, false},
                                           BumpCase{"AWallAcrossBothRays", {}, true}),
                         [](const ::testing::TestParamInfo<BumpCase>& i) { return std::string(i.param.name); });

TEST_F(CarReactions, AnObstacleWobblesAwayFromTheBumpAlongTheCarsAxis) {
  struct Row {
    const char* name;
    Vector3 at;
    bool horizontal, reverse;
    Vector3 wallAt;
    const char* state;
  } rows[] = {{"along z, wall above", {-6, 0, 0}, false, false, {-6, 0, 2.5f}, "WBJ_ZAW_upper"},
              {"along z, wall below", {-2, 0, 0}, false, true, {-2, 0, -2.5f}, "WBJ_ZAW_lower"},
              {"along x, wall right", {4, 0, 6}, true, false, {6.5f, 0, 6}, "WBJ_ZAW_right"},
              {"along x, wall left", {4, 0, -6}, true, true, {1.5f, 0, -6}, "WBJ_ZAW_left"}};
  std::vector<std::pair<WbjPlayerControl*, Obstacle*>> placed;
  // All pairs are placed before the mode starts, far enough apart that each flicked car meets its
  // own wall. Flick drives along the car's facing, so a reversed car on z runs down into a wall at
  // lower z.
  for (const Row& r : rows) placed.push_back({Car(r.name, r.at, r.horizontal, r.reverse), Wall(r.wallAt)});
  EnterSideMode();
  for (size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    Flick(placed[i].first);
    Frames(2);
    EXPECT_EQ(placed[i].second->animator()->CurrentStateName(), rows[i].state);
    EXPECT_FALSE(placed[i].first->IsSwipe());
  }
}

TEST_F(CarReactions, ABumpedCarShakesItsBodyByItsOwnAxisAndFacing) {
  // The shaken car's (horizontal, reversed), which shake and which bump side.
  struct Row {
    // The table follows two rules. The body pitches when the method's axis differs from the car's
    // (vertical shake on a horizontal car rolls, on an upright one pitches). The sign starts as
    // the bump side, flips for a reversed car, and flips once more for the vertical shake of a
    // horizontal car: positive, not reversed gives -1 there.
    bool vertical;  // PlayBeHitTweenWorldVertical_new, else ..Horizontal_new
    bool horizontal, reverse, positive;
    bool pitch;
    int s;
  } rows[] = {
      {false, true, false, true, true, 1},    {false, true, false, false, true, -1},
      {false, true, true, true, true, -1},    {false, true, true, false, true, 1},
      {false, false, false, true, false, 1},  {false, false, false, false, false, -1},
      {false, false, true, true, false, -1},  {false, false, true, false, false, 1},
      {true, true, false, true, false, -1},   {true, true, false, false, false, 1},
      {true, true, true, true, false, 1},     {true, true, true, false, false, -1},
      {true, false, false, true, true, 1},    {true, false, false, false, true, -1},
      {true, false, true, true, true, -1},    {true, false, true, false, true, 1},
  };
  std::map<std::pair<bool, bool>, WbjPlayerControl*> shaken;
  // The step is added before use, so the four cars stand at x = -4, 0, 4 and 8.
  float x = -8;
  for (bool h : {false, true})
    for (bool r : {false, true}) shaken[{h, r}] = Car("shaken", {x += 4, 0, 0}, h, r);
  EnterSideMode();
  // Euler angles read back from 0 to 360, so a lean of -10 degrees arrives as 350; this turns it
  // back into -10 so that peaks keep their sign.
  auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.vertical ? "vertical" : "horizontal") << " H" << r.horizontal << " R"
                                    << r.reverse << " +" << r.positive);
    WbjPlayerControl* car = shaken[{r.horizontal, r.reverse}];
    // Each car is shaken in several rows, so an earlier row's log line must not satisfy this row's
    // check.
    harness.Log().Clear();
    if (r.vertical)
      car->PlayBeHitTweenWorldVertical_new(r.positive);
    else
      car->PlayBeHitTweenWorldHorizontal_new(r.positive);
    // The line ends in the sign value right after the colon, so an expected 1 cannot match a
    // logged -1.
    const std::string line = std::string("撞车运动PlayBeHitTweenWorld") + (r.vertical ? "Vertical" : "Horizontal") +
                             "_new" + (r.horizontal ? "水平：" : "非水平：") + std::to_string(r.s);
    EXPECT_TRUE(harness.Log().Contains(line)) << line;
    EXPECT_TRUE(harness.Log().Contains(r.pitch ? "前后" : "左右"));
    float peak = 0, other = 0;
    for (int i = 0; i < 40; ++i) {
      Frames(1);
      const Vector3 e = car->carModel->LocalEulerAngles();
      const float on = signedAngle(r.pitch ? e.x : e.z), off = signedAngle(r.pitch ? e.z : e.x);
      // Compares by size but stores the signed value, so a shake that starts towards the wrong
      // side fails the check below.
      if (std::fabs(on) > std::fabs(peak)) peak = on;
      other = std::max(other, std::fabs(off));
    }
    // Frames sample the steps: the peak is seen within a frame of its time.
    EXPECT_NEAR(peak, (r.pitch ? 10.0f : 25.0f) * float(r.s), r.pitch ? 0.5f : 1.0f);
    EXPECT_LT(other, 1.01f);
    const Vector3 end = car->carModel->LocalEulerAngles();
    EXPECT_NEAR(signedAngle(end.x), 0, 0.01f);
    EXPECT_NEAR(signedAngle(end.z), r.pitch ? 0.0f : 1.0f, 0.01f) << "the roll ends at 1 degree";
    // A roll leaves the body at 1 degree. The same car is used again later for a shake about the
    // other axis, which expects its roll to end at 0, so the rest is cleared here.
    car->carModel->SetLocalRotation(engine::Quaternion::identity());
  }
}

TEST_F(CarReactions, TheRecoilPushesTheBodyAlongTheTravelAndBackAndTheSnapPutsTheCarFlush) {
  WbjPlayerControl* forward = Car("forward", {-4, 0, 0});
  Obstacle* ahead = Wall({-4, 0, 5}, {2, 1, 1});
  WbjPlayerControl* backward = Car("backward", {0, 0, 0});
  Wall({0, 0, -5}, {2, 1, 1});
  WbjPlayerControl* across = Car("across", {0, 0, 6}, true);
  Wall({5, 0, 6}, {1, 1, 2});
  EnterSideMode();
  struct Row {
    WbjPlayerControl* car;
    float sign, recoil;
  } rows[] = {{forward, 1, 0.03f}, {backward, -1, -0.03f}, {across, 1, 0.03f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.car->gameObject()->Name());
    Flick(r.car, r.sign);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      // Read in the car's own frame: the recoil of the horizontal car, which drives along x, shows
      // on local z as well, and driving backward makes it negative.
      const float z = r.car->carModel->LocalPosition().z;
      if (std::fabs(z) > std::fabs(peak)) peak = z;
    }
    EXPECT_NEAR(peak, r.recoil, 1e-4f);
    // The push is temporary: the body must be back on its car's origin once the bump is over.
    EXPECT_NEAR(r.car->carModel->LocalPosition().z, 0, 1e-5f);
    EXPECT_FALSE(r.car->IsSwipe());
  }
  // Flush with the wall, 0.01 inside its face so the next check still sees it.
  EXPECT_NEAR(forward->transform()->Position().z, 4.5f - 2 + 0.01f, 1e-3f);
  // The mirrored case: the wall's near face is at -5 + 0.5 = -4.5, the car's half length is 2, so
  // its centre rests at -2.51.
  EXPECT_NEAR(backward->transform()->Position().z, -4.5f + 2 - 0.01f, 1e-3f);
  EXPECT_NEAR(across->transform()->Position().x, 4.5f - 2 + 0.01f, 1e-3f);
  EXPECT_EQ(ahead->animator()->CurrentStateName(), "WBJ_ZAW_upper");
}

// ---- the road merge ----

class CarMerge : public SideMode {};

TEST_F(CarMerge, TheCornerOfTheBoardNeedsNoCheckAndAClearRoadLetsTheCarOn) {
  EnterSideMode();
  struct Row {
    const char* name;
    Vector3 at;
    bool horizontal;
    // The cars are never flicked, so a driving car after the call was set going by the merge
    // itself. At the corner the call leaves the car as it was.
    bool moving;
  } rows[] = {{"at the corner", {1, 0, -1.5f}, false, false},
              {"right of the corner", {3, 0, -1.5f}, false, true},
              {"above the corner", {1, 0, -0.5f}, false, true},
              {"horizontal at the corner", {1, 0, -1.5f}, true, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WbjPlayerControl* car = Car(r.name, r.at, r.horizontal);
    car->OnLeftCenterArea(1);
    EXPECT_EQ(car->IsSwipe(), r.moving);
    // The rows reuse nearly the same spot, so a car left standing could block the next one's
    // check.
    engine::Object::DestroyImmediate(car->gameObject());
  }
}

TEST_F(CarMerge, WithTheRoadBlockedItChecksNineTimesAWarningOnceAndThenDrivesOn) {
  EnterSideMode();
  auto& angry = Record("ShowGameEmoji");
  WbjPlayerControl* car = Car("merging", {0, 0, 0});  // not in the level: only the merge moves it
  engine::GameObject* traffic = engine::GameObject::Create("traffic");
  traffic->SetLayer(WbjLayConst::playerLay());
  traffic->transform()->SetPosition({0, 0, 4.5f});
  // The box reaches down to z = 3.75, ahead of the car's front at z = 2. It never moves, so each
  // of the checks finds the road blocked.
  traffic->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 1.5f});
  Flick(car);
  ASSERT_TRUE(car->IsSwipe());
  harness.Log().Clear();
  car->OnLeftCenterArea(1);
  EXPECT_FALSE(car->IsSwipe());
  EXPECT_EQ(angry, std::vector<WbjPlayerControl*>{car});
  EXPECT_EQ(Count(feedback.haptics, 4), 1);
  // The call above was attempt 1; the retries come 0.1 s apart, and attempts 2 to 9 still hold the
  // car.
  for (int attempt = 2; attempt <= 9; ++attempt) {
    Seconds(0.1f);
    EXPECT_FALSE(car->IsSwipe()) << "attempt " << attempt;
  }
  Seconds(0.1f);
  EXPECT_TRUE(car->IsSwipe()) << "on at the tenth";
  // Each blocked attempt logs the number of the next one, so nine lines run from 2 to 10; the
  // tenth drives on without logging, though the traffic is still there.
  EXPECT_EQ(harness.Log().Count("OnLeftCenterArea:"), 9u);
  EXPECT_TRUE(harness.Log().Contains("OnLeftCenterArea:2, merging"));
  EXPECT_TRUE(harness.Log().Contains("OnLeftCenterArea:10, merging"));
  // The warning is given once per car.
  car->OnLeftCenterArea(1);
  // The second merge is checked afresh and stops the car again; just the face and the haptic are
  // left out.
  EXPECT_FALSE(car->IsSwipe());
  EXPECT_EQ(angry.size(), 1u);
  EXPECT_EQ(Count(feedback.haptics, 4), 1);
  // While paused it checks nothing.
  scene->PauseGame();
  // Set driving by hand: the road is still blocked, so a check made during the pause would have
  // stopped the car.
  car->SetIsSwipe(true);
  car->OnLeftCenterArea(1);
  EXPECT_TRUE(car->IsSwipe());
}

TEST_F(CarMerge, ACarDrivingBackwardLooksToTheMirroredSide) {
  EnterSideMode();
  WbjPlayerControl* car = Car("reversing", {0, 0, 0});
  engine::GameObject* traffic = engine::GameObject::Create("traffic");
  traffic->SetLayer(WbjLayConst::playerLay());
  traffic->transform()->SetPosition({1.5f, 0, -2.1f});  // right of the back, where only the backward look reaches
  traffic->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 1, 0.4f});
  Flick(car, -1);
  ASSERT_EQ(car->moveDirection(), -1);
  car->OnLeftCenterArea(1);
  EXPECT_FALSE(car->IsSwipe()) << "blocked on its mirrored side";
  // Driving forward, the same spot is not on its way.
  WbjPlayerControl* ahead = Car("forward", {-6, 0, 0});
  // The same offset from this car as before, 1.5 to the right and 2.1 back, so the travel
  // direction is what differs between the two halves.
  traffic->transform()->SetPosition({-4.5f, 0, -2.1f});
  Flick(ahead);
  ASSERT_EQ(ahead->moveDirection(), 1);
  ahead->OnLeftCenterArea(1);
  EXPECT_TRUE(ahead->IsSwipe());
}

// ---- looks ----

class CarLooks : public SideMode {};

TEST_F(CarLooks, TheModelGivesTheColourAndMaterialAndTheLayoutTheFacing) {
  struct Row {
    // The rows show 1005, 1105 and 1205 sharing colour 5 and a plain 7 kept as it is. 1011 also
    // keeps its whole number as colour, and no material is shipped under that name.
    int32_t model, colour;
    bool shipped;
  } rows[] = {{1001, 1, true}, {1005, 5, true}, {1105, 5, true}, {1205, 5, true},
              {1110, 10, true}, {7, 7, true},   {1011, 1011, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.model);
    WbjPlayerControl* car = Car("car", {0, 0, 0}, false, false, r.model);
    EXPECT_EQ(car->carColor, r.colour);
    const std::string path = "Materials/WBJ/Wbj_Car" + std::to_string(r.colour) + ".mat";
    EXPECT_EQ(materialRequests.back(), path);
    EXPECT_EQ(car->bodyRenderer()->SharedMaterial() != nullptr, r.shipped);
    // The log is not cleared between rows. That works because the one row that should log a path
    // comes last and its path is its own.
    EXPECT_EQ(harness.Log().Contains(path), !r.shipped) << "a missing material is logged";
    engine::Object::DestroyImmediate(car->gameObject());
  }
  struct Facing {
    bool horizontal, reverse;
    Vector3 forward;
  } facings[] = {{false, false, {0, 0, 1}}, {false, true, {0, 0, -1}}, {true, false, {1, 0, 0}}, {true, true, {-1, 0, 0}}};
  for (const Facing& f : facings) {
    WbjPlayerControl* car = Car("car", {0, 0, 0}, f.horizontal, f.reverse);
    EXPECT_LT(Vector3::Distance(car->transform()->Forward(), f.forward), 1e-5f) << f.horizontal << f.reverse;
    // A tilt on two axes stands in for a shake cut short; switching the car off and on has to
    // level the body again.
    car->carModel->SetLocalEulerAngles({10, 0, 5});
    car->SetEnabled(false);
    car->SetEnabled(true);
    EXPECT_EQ(car->carModel->LocalRotation(), engine::Quaternion::identity()) << "enabling resets the body";
    engine::Object::DestroyImmediate(car->gameObject());
  }
}

}  // namespace
}  // namespace sidetest
