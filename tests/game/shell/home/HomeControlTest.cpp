// The home diorama: the signs, the car's drive and the after-return check.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/ui/effects/BaseEffect.h"
#include "game/events/ActiveRewardControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/home/HomeServices.h"
#include "tests/game/shell/home/HomeFixture.h"

using hometest::HomeTest;

namespace {

// What one station shows: the texts of its two signs, and whether each sign object is itself
// switched on.
struct Signs {
  std::string first, second;
  bool firstShown, secondShown;
};

// A text's parent is the sign object that gets hidden, so the shown flags come from there and not
// from the text. ActiveSelf reads the sign's own switch, whatever the state of its ancestors.
Signs SignsOf(HomeControl& home, size_t i) {
  TableMono* s = home.station(i);
  return {s->levelText1()->GetText(), s->levelText2()->GetText(),
          s->levelText1()->transform()->Parent()->gameObject()->ActiveSelf(),
          s->levelText2()->transform()->Parent()->gameObject()->ActiveSelf()};
}

struct FakeTips : IHomeRewardTips {
  int32_t race = 0, duel = 0;
  int32_t raceRewardShowNum() override { return race; }
  int32_t levelDuelRewardShowNum() override { return duel; }
};

// Starts closed. Going dark drops its callback, so nothing chained to it would run; going light is
// only counted.
struct FakeSceneSwitch : ILevelSceneSwitch {
  bool open = false;
  int lights = 0;
  bool IsOpen() override { return open; }
  void DoSceneDark(std::function<void()> done) override {}
  void DoSceneLight() override { ++lights; }
};

}  // namespace

TEST_F(HomeTest, AnOddLevelWithoutADriveShowsItsSignsAndChecksNothingTheFirstTime) {
  HomeControl* home = hometest::MakeDiorama();
  ASSERT_EQ(HomeControl::Instance(), home);
  ASSERT_NE(home->station(3), nullptr);
  // Turned away first, so that the identity rotation expected below can only come from the
  // arrival.
  home->car()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  LevelControl::I()->SetMoveNextStation(false);

  home->GoToNextStation(5);

  // An odd level stands on the second sign of station 0, and each station adds two: level 5 gives
  // 4 and 5 there, and station 3 reads 4 + 6 and 5 + 6, that is 10 and 11. Only the sign of level
  // 4, already passed, is hidden.
  const std::vector<std::pair<std::string, std::string>> expected = {{"4", "5"}, {"6", "7"}, {"8", "9"}, {"10", "11"}};
  for (size_t i = 0; i < 4; ++i) {
    Signs s = SignsOf(*home, i);
    EXPECT_EQ(std::make_pair(s.first, s.second), expected[i]) << "station " << i;
    EXPECT_EQ(s.firstShown, i != 0) << "station " << i;
    EXPECT_TRUE(s.secondShown) << "station " << i;
  }
  EXPECT_FLOAT_EQ(home->road()->Position().z, 2.0f);
  EXPECT_TRUE(engine::Quaternion::Angle(home->car()->Rotation(), engine::Quaternion::identity()) < 0.01f);
  EXPECT_EQ(home->carAnimation()->CurrentClip(), "zelk_car_idle");
  EXPECT_TRUE(home->hasArrived());
  EXPECT_EQ(rule->asked, 0) << "the first arrival starts no check";

  // The next arrival does.
  home->GoToNextStation(7);
  // No frame is stepped between the call and this line, so an arrival without a drive runs its
  // check inside GoToNextStation itself.
  EXPECT_EQ(rule->asked, 1);
  EXPECT_FLOAT_EQ(home->road()->Position().z, 2.0f);
}

TEST_F(HomeTest, AnEvenLevelWithADriveMovesTheRoadForASecondAndChecksAfterTheMove) {
  HomeControl* home = hometest::MakeDiorama();
  LevelControl::I()->SetMoveNextStation(true);

  home->GoToNextStation(6);

  // Level 6 yields the same texts as level 5, because an even level stands on the first sign of
  // station 1. Both signs of station 0, levels 4 and 5, lie behind the player and are hidden.
  const std::vector<std::pair<std::string, std::string>> expected = {{"4", "5"}, {"6", "7"}, {"8", "9"}, {"10", "11"}};
  for (size_t i = 0; i < 4; ++i) {
    Signs s = SignsOf(*home, i);
    EXPECT_EQ(std::make_pair(s.first, s.second), expected[i]) << "station " << i;
    EXPECT_EQ(s.firstShown, i != 0);
    EXPECT_EQ(s.secondShown, i != 0);
  }
  // The request is cleared within the call, before any frame passes, so one win cannot cause two
  // drives.
  EXPECT_FALSE(LevelControl::I()->IsMoveNextStation) << "the drive request is taken";
  // The flag is already set while the road still has its whole move ahead, so it does not tell
  // that the drive has ended.
  EXPECT_TRUE(home->hasArrived());
  EXPECT_FLOAT_EQ(home->road()->Position().z, 2.0f);
  EXPECT_EQ(home->carAnimation()->CurrentClip(), "zelk_car_go_left");
  const int drive = home->driveEffect();
  ASSERT_GT(drive, 0);
  ASSERT_NE(Effects()->Find(drive), nullptr);
  EXPECT_EQ(Effects()->Find(drive)->Config.id, HomeControl::kDriveEffect);

  game.StepSeconds(0.5f);
  // Only the bounds are checked halfway, which leaves the move free to use any easing between 2
  // and -11.
  const float halfway = home->road()->Position().z;
  EXPECT_LT(halfway, 2.0f);
  EXPECT_GT(halfway, -11.0f);
  EXPECT_EQ(rule->asked, 0) << "no check while the car drives";

  // Together with the first half second this makes 1.1 seconds, just past the one-second move. The
  // road ends 13 units further, at 2 - 13 = -11.
  game.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(home->road()->Position().z, -11.0f);
  EXPECT_EQ(home->carAnimation()->CurrentClip(), "zelk_car_idle");
  EXPECT_EQ(rule->asked, 1) << "the check follows the arrival";

  // The next station closes the drive's effect.
  home->GoToNextStation(7);
  // The handle was saved before the move, so this looks for the old drive's effect and not for one
  // that a later drive might start.
  EXPECT_EQ(Effects()->Find(drive), nullptr);
}

TEST_F(HomeTest, BackHomeWaitsForTheFlyEffectAndTheRewardTipsBeforeItsCheck) {
  struct Case {
    const char* name;
    bool fly;
    int32_t raceTips;
    float waits;  // seconds before the check
  };
  // The two waits run one after the other and not side by side, which is why the last case adds
  // them up.
  const Case cases[] = {
      {"nothing to wait for", false, 0, 0.0f},
      {"fly effect", true, 0, 0.5f},
      {"reward tip", false, 1, HomeControl::kRewardShowWait},
      {"both", true, 1, 0.5f + HomeControl::kRewardShowWait},
  };
  HomeControl* home = hometest::MakeDiorama();
  FakeTips tips;
  auto reg = HomeServices::Register<IHomeRewardTips>(tips);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one diorama and one rule, so the count starts again from zero and both wait
    // conditions are set anew for each case.
    rule->asked = 0;
    ActiveRewardControl::I()->canFlyCarEffect = c.fly;
    ActiveRewardControl::I()->FlyEffectTime = 0.5f;
    tips.race = c.raceTips;

    home->SetHome(true);
    // An exact comparison is fine here, as the value is the literal 0.0f from the table and not a
    // computed one.
    if (c.waits == 0.0f) {
      EXPECT_EQ(rule->asked, 1) << "in the same frame";
      continue;
    }
    EXPECT_EQ(rule->asked, 0);
    // Brackets the expected moment by a tenth of a second on each side. For the fly effect, 0.4
    // seconds pass without a check, and at 0.6 seconds it has run once.
    game.StepSeconds(c.waits - 0.1f);
    EXPECT_EQ(rule->asked, 0);
    game.StepSeconds(0.2f);
    EXPECT_EQ(rule->asked, 1);
  }
  ActiveRewardControl::I()->canFlyCarEffect = false;

  rule->asked = 0;
  home->SetHome(false);
  game.Step(3);
  EXPECT_EQ(rule->asked, 0) << "false does nothing";
}

TEST_F(HomeTest, TheLevelFlowReachesTheDioramaAndAnOpenSceneSwitchFadesIn) {
  HomeControl* home = hometest::MakeDiorama();
  FakeSceneSwitch sceneSwitch;
  auto reg = LevelServices::Register<ILevelSceneSwitch>(sceneSwitch);

  // Takes the road the level flow uses, which finds the diorama through LevelServices, instead of
  // calling the control directly.
  LevelServices::Neighbours().HomeSetHome(true);
  EXPECT_EQ(rule->asked, 1);
  EXPECT_EQ(sceneSwitch.lights, 0) << "closed: nothing to fade";

  sceneSwitch.open = true;
  home->SetHome(true);
  // The count is one after two returns home, since the first came while the switch was closed and
  // added nothing.
  EXPECT_EQ(sceneSwitch.lights, 1);
}

TEST_F(HomeTest, SetHomeAfterTheDioramaWentDoesNothing) {
  HomeControl* home = hometest::MakeDiorama();
  engine::GameObject::Destroy(home->gameObject());
  // The frame lets the destruction take effect. After it, both ways to the diorama, its own
  // instance and the one LevelServices keeps, must be empty, or the level flow would call into a
  // dead object.
  game.Step();
  EXPECT_EQ(HomeControl::Instance(), nullptr);
  EXPECT_EQ(LevelServices::Home(), nullptr);

  LevelServices::Neighbours().HomeSetHome(true);
  game.Step();
  EXPECT_EQ(rule->asked, 0);
}

TEST_F(HomeTest, ADioramaDestroyedDuringItsDriveNeverArrives) {
  HomeControl* home = hometest::MakeDiorama();
  // Uses up the first arrival, which without a drive asks nothing, so that exception cannot be
  // what keeps the count at zero below.
  home->GoToNextStation(5);  // arrived once
  LevelControl::I()->SetMoveNextStation(true);
  home->GoToNextStation(6);
  engine::GameObject::Destroy(home->gameObject());
  // Longer than the one-second move, so a drive that outlived its diorama would have landed and
  // asked the rule by now.
  game.StepSeconds(1.2f);
  EXPECT_EQ(rule->asked, 0);
}

TEST_F(HomeTest, TheGameSceneHoldsTheDioramaWithItsSignsAndCar) {
  // Takes the diorama that came with the loaded scene and not one from MakeDiorama, so this covers
  // the shipped hierarchy.
  HomeControl* home = HomeControl::Instance();
  ASSERT_NE(home, nullptr) << "the game scene's diorama";
  ASSERT_NE(home->station(3), nullptr);
  ASSERT_NE(home->carAnimation(), nullptr);
  // The road's places are the world's: the diorama stands at the origin.
  LevelControl::I()->SetMoveNextStation(false);
  home->GoToNextStation(5);
  EXPECT_EQ(home->station(3)->levelText2()->GetText(), "11");
  EXPECT_LT(engine::Vector3::Distance(home->road()->Position(), {0, 0, 2}), 1e-4f);
  // Seen from home, the car waits at the station of the current level.
  const engine::Vector3 car = home->car()->Position(), current = home->station(0)->transform()->Position();
  EXPECT_NEAR(car.z, current.z, 0.5f);
}

TEST_F(HomeTest, EachReturnHomeShowsThePlayersLevelAndChecksOnceAfterTheDrive) {
  HomeControl* home = hometest::MakeDiorama();
  // The level is whatever the booted game holds, so the sign to look at is picked by its parity
  // further down.
  const int32_t level = LevelControl::I()->GetlevelID();
  const bool odd = level % 2 != 0;
  LevelControl::I()->SetMoveNextStation(false);
  rule->asked = 0;
  home->SetHome(true);
  // SetHome on a fresh diorama checks at once, unlike a first direct call of GoToNextStation.
  EXPECT_EQ(rule->asked, 1);
  // The level reached is on station 0's second sign (odd) or station 1's first (even).
  if (odd) EXPECT_EQ(SignsOf(*home, 0).second, std::to_string(level));
  else EXPECT_EQ(SignsOf(*home, 1).first, std::to_string(level));

  // Back after a win: the car drives for a second, then the one check.
  LevelControl::I()->SetMoveNextStation(true);
  rule->asked = 0;
  home->SetHome(true);
  EXPECT_EQ(rule->asked, 0);
  game.StepSeconds(1.2f);
  EXPECT_EQ(rule->asked, 1);
  EXPECT_FALSE(LevelControl::I()->IsMoveNextStation);

  rule->asked = 0;
  // The drive request was used up by the return before, so this one checks at once; the three
  // frames after it would show a second check.
  home->SetHome(true);
  game.Step(3);
  EXPECT_EQ(rule->asked, 1);
}
