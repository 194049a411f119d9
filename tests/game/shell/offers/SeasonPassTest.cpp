// The season pass: cycles of active and pause days from the start date, its
// countdown, the experience of a win and the claimable rewards.
#include <gtest/gtest.h>

#include "framework/data/ConfigRead.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/data/LangModule.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ModuleHelp.h"
#include "tests/game/shell/offers/OfferFixture.h"

using namespace offertest;

namespace {

// Supplies the four countdown texts and no other table. Without these rows the countdown gives
// back the bare key, as the test without cycle days shows.
struct LanguageRows : GameFrame::IConfigTextSource {
  std::optional<std::string> LoadText(std::string_view name) override {
    if (name != "LanguageConfig") return std::nullopt;
    return R"({"Datas":[
      {"id":"Activity_TimeCountDay","en":"{0}d {1}h"},{"id":"Activity_TimeCountHour","en":"{0}h {1}m"},
      {"id":"Activity_TimeCountMin","en":"{0}m {1}s"},{"id":"Activity_TimeCountEnd","en":"Ended"}]})";
  }
};

// Cycles of 7 active and 3 pause days from 2026-03-01 00:00 on the clock's zone.
class SeasonPass : public OfferFixture {
 protected:
  void SetUp() override {
    OfferFixture::SetUp();
    Boot();
    level.level = 20;  // the shipped pass opens at level 10
  }
  TimerControl& Pass(DateTime start = DateTime::FromCivil(2026, 3, 1)) {
    // The login comes first because it sets the shipped start date, 6 January 2025; a date set
    // before it would be overwritten.
    TimerControl& t = StartAndLogin();
    t.passStartDate = start;
    t.passStartDateValid = true;
    return t;
  }
  // Looked up through the current controller at each call, so it still reaches the right activity
  // after a restart. It needs a started controller, since the pointer is not tested.
  TrafficPermitChildActivity& Child() { return *TimerControl::I()->passChildActivity; }
  void At(DateTime local) { clock.Set(local); }
};

}  // namespace

TEST_F(SeasonPass, SetUpReadsTheShippedCycleAndItsUnlockLevel) {
  TimerControl& t = StartAndLogin();
  ASSERT_NE(t.passChildActivity, nullptr);
  EXPECT_TRUE(t.passStartDateValid);
  EXPECT_EQ(t.passStartDate, DateTime::FromCivil(2025, 1, 6));
  EXPECT_EQ(t.PassUnlockLevel(), 10);
  // The 7 active and 3 pause days of the fixture's settings.
  EXPECT_EQ(t.passCycleDays, 10);
  level.level = 9;
  EXPECT_FALSE(t.CheckPassIsActive());
}

TEST_F(SeasonPass, ActiveDaysPauseDaysAndOneResetPerNewCycle) {
  TimerControl& t = Pass();
  struct Day {
    int day;
    bool active;
  };
  At(DateTime::FromCivil(2026, 3, 1, 12));
  EXPECT_TRUE(t.CheckPassInActTime());
  // A level planted as a marker: a reset puts it back to 1, so its value tells whether one took
  // place.
  Child().moduleData().ext.lv = 5;
  // The edges of both spans: days 0 to 6 are active, days 7 to 9 are the pause.
  for (Day d : {Day{0, true}, Day{6, true}, Day{7, false}, Day{9, false}}) {
    At(DateTime::FromCivil(2026, 3, 1, 12).AddSeconds(int64_t{d.day} * 86400));
    EXPECT_EQ(t.CheckPassInActTime(), d.active) << "day " << d.day;
  }
  EXPECT_EQ(Child().moduleData().ext.lv, 5) << "no reset inside a cycle";

  At(DateTime::FromCivil(2026, 3, 11, 12));  // day 10: the next cycle
  EXPECT_TRUE(t.CheckPassInActTime());
  EXPECT_EQ(Child().moduleData().ext.lv, 1) << "the new cycle starts from the beginning";
  // Asking whether the pass is active also moves the start date on to the new cycle and resets the
  // progress, so this check is more than a plain query.
  EXPECT_EQ(t.passStartDate, DateTime::FromCivil(2026, 3, 11));
  Child().moduleData().ext.lv = 3;
  EXPECT_TRUE(t.CheckPassInActTime());
  EXPECT_EQ(Child().moduleData().ext.lv, 3) << "once";

  // 23 days are two whole cycles of 10 and 3 days more. The third cycle began on 21 March, and the
  // level of 3 set in the second must be gone.
  At(DateTime::FromCivil(2026, 3, 24, 12));  // day 23: day 3 of the third cycle
  EXPECT_TRUE(t.CheckPassInActTime());
  EXPECT_EQ(Child().moduleData().ext.lv, 1);

  // A restart inside the cycle keeps its progress.
  Child().moduleData().ext.lv = 4;
  Restart();
  // Puts the start back to 1 March, so the controller has to work its way to the third cycle
  // again. Day 24 is day 4 of that cycle, the one already reset before the restart, so the level
  // of 4 stays.
  TimerControl& again = Pass();
  At(DateTime::FromCivil(2026, 3, 25, 9));
  EXPECT_TRUE(again.CheckPassInActTime());
  EXPECT_EQ(Child().moduleData().ext.lv, 4);
}

TEST_F(SeasonPass, IsNotActiveBeforeItsStartWithABadDateOrWithoutCycleDays) {
  TimerControl& t = Pass();
  // Less than a whole day early: a day count cut toward zero would come out as day 0, which is
  // active.
  At(DateTime::FromCivil(2026, 2, 28, 12));  // half a day before
  EXPECT_FALSE(t.CheckPassInActTime());
  At(DateTime::FromCivil(2026, 2, 20));
  EXPECT_FALSE(t.CheckPassInActTime());

  At(DateTime::FromCivil(2026, 3, 2));
  // The cycle length is a divisor, so zero has to be caught before any day is worked out. The
  // check logs that the cycle days are invalid, and the countdown falls back to its end text.
  t.passCycleDays = 0;
  EXPECT_FALSE(t.CheckPassInActTime());
  EXPECT_TRUE(harness.Log().Contains("通行证周期天数不合法"));
  EXPECT_EQ(t.GetPassCountDown(true), "Activity_TimeCountEnd") << "no division by zero days";

  // Restored so that the bad date is the only reason left to refuse; the log then names the
  // opening time as invalid.
  t.passCycleDays = 10;
  t.passStartDateValid = false;
  EXPECT_FALSE(t.CheckPassIsActive());
  EXPECT_TRUE(harness.Log().Contains("通行证开放时间设置不合法"));
}

TEST_F(SeasonPass, TheCountdownAgreesAcrossZonesAndAnnouncesTheEndOncePerCycle) {
  GameFrame::ConfigRead::SetConfigRes(std::make_shared<LanguageRows>());
  ModuleHelp::LangModule()->Init({});
  for (int offset : {480, 0}) {  // eight hours east, and UTC
    SCOPED_TRACE(offset);
    // Start and end are civil dates on the clock's own zone, so the same local moment must leave
    // the same time in both rounds.
    clock.SetUtcOffsetMinutes(offset);
    sent.clear();
    screens.tips.clear();
    TimerControl& t = Pass();
    const DateTime end = DateTime::FromCivil(2026, 3, 8);  // 7 active days from 1 March
    struct Case {
      int64_t left;  // seconds
      const char* text;
    };
    // The two largest units are shown: 190,800 seconds give 2d 5h and 11,400 give 3h 10m. Under an
    // hour it is minutes and seconds, even with 0 minutes.
    for (Case c : {Case{2 * 86400 + 5 * 3600, "2d 5h"}, Case{3 * 3600 + 10 * 60, "3h 10m"}, Case{59, "0m 59s"}}) {
      At(end.AddSeconds(-c.left));
      EXPECT_EQ(t.GetPassCountDown(true), c.text);
    }
    EXPECT_EQ(sent["UpdatePass"], 0);

    // Three screens ask each second; the first at or past 0:00 announces.
    At(end.AddMilliseconds(400));
    // The argument asks for a tip along with the announcement. This first call passes false and
    // uses the announcement up, so the two calls with true neither send UpdatePass again nor show
    // a tip. The text stays at 0m 0s for the first second and reads Ended after that.
    EXPECT_EQ(t.GetPassCountDown(false), "0m 0s");
    EXPECT_EQ(t.GetPassCountDown(true), "0m 0s");
    EXPECT_EQ(t.GetPassCountDown(true), "0m 0s");
    EXPECT_EQ(sent["UpdatePass"], 1);
    EXPECT_TRUE(screens.tips.empty()) << "the first caller did not ask for the tip";
    for (int64_t past : {5, 90 * 60}) {
      At(end.AddSeconds(past));
      EXPECT_EQ(t.GetPassCountDown(true), "Ended") << past;
    }
    EXPECT_EQ(sent["UpdatePass"], 1);

    // A cycle whose 0:00 nobody saw is announced at the first call after it.
    At(DateTime::FromCivil(2026, 3, 18, 0, 0, 5));
    EXPECT_EQ(t.GetPassCountDown(true), "Ended");
    EXPECT_EQ(sent["UpdatePass"], 2);
    EXPECT_EQ(screens.tips, std::vector<std::string>{"Ended"});
  }
  GameFrame::ConfigRead::SetConfigRes(nullptr);
}

TEST_F(SeasonPass, AWinGrantsItsExperienceBelowTheTopLevelOnlyWhileActive) {
  TimerControl& t = Pass();
  At(DateTime::FromCivil(2026, 3, 2, 10));
  ASSERT_NE(LevelServices::Offers(), nullptr);
  LevelServices::Neighbours().TimerSettlePassExp();
  // The experience gained and not yet shown. It adds up over wins until it is reset, so an
  // unchanged 10 further down means that a win granted nothing.
  EXPECT_EQ(t.CheckPlayPassLevelUpAni(), 10);
  EXPECT_EQ(Child().moduleData().ext.exp, 10);

  Child().moduleData().ext.lv = Child().MaxLv();
  t.SettlePassExp();
  EXPECT_EQ(t.CheckPlayPassLevelUpAni(), 10) << "the top level takes no more";

  // Back below the top level, so that the pause day alone explains why nothing is added.
  Child().moduleData().ext.lv = 2;
  At(DateTime::FromCivil(2026, 3, 9, 10));  // a pause day
  t.SettlePassExp();
  EXPECT_EQ(t.CheckPlayPassLevelUpAni(), 10);
  t.ResetPassLevelUpShowNum();
  EXPECT_EQ(t.CheckPlayPassLevelUpAni(), 0);
}

TEST_F(SeasonPass, ClaimableRewardsOverTheFreeAndTheBoughtTracks) {
  TimerControl& t = Pass();
  TrafficPermitModuleData& d = Child().moduleData();
  // Marks what has been claimed at one level. Items are keyed by activity id times 1000 plus the
  // level, so level 3 of activity 7 would be 7003. norm is the free reward; adv has one entry for
  // each bought track, 1 when claimed.
  auto claimAll = [&](int32_t lv, bool norm, std::vector<int32_t> adv) {
    TrafficPermitItemData& item = d.items[d.ext.activityId * 1000 + lv];
    item.id = d.ext.activityId * 1000 + lv;
    item.norm = norm ? 1 : 0;
    item.adv = std::move(adv);
  };
  d.ext.lv = 1;
  EXPECT_FALSE(t.CheckPassHasRewardCanClaim()) << "level 1 pays nothing";
  // Levels 2 and 3 now both have an unclaimed free reward, and both must be claimed before the
  // answer turns false.
  d.ext.lv = 3;
  EXPECT_TRUE(t.CheckPassHasRewardCanClaim());
  claimAll(3, true, {});
  claimAll(2, true, {});
  EXPECT_FALSE(t.CheckPassHasRewardCanClaim());
  d.ext.advance = {1};
  EXPECT_TRUE(t.CheckPassHasRewardCanClaim()) << "the bought track's rewards are open";
  claimAll(3, true, {1});
  // A 0 in the track's entry is still unclaimed, so level 2 alone keeps the answer true although
  // level 3 is done.
  claimAll(2, true, {0});
  EXPECT_TRUE(t.CheckPassHasRewardCanClaim());
  claimAll(2, true, {1});
  EXPECT_FALSE(t.CheckPassHasRewardCanClaim());
  // Turns on a second track while the items hold one entry each. The missing entry has to count as
  // unclaimed, without a read past the end of the list.
  d.ext.advance = {0, 1};
  EXPECT_TRUE(t.CheckPassHasRewardCanClaim()) << "a second track's entry missing";
}

TEST_F(SeasonPass, ThePassWindowPopsOnceTheFirstTimeThePassIsActive) {
  TimerControl& t = Pass();
  At(DateTime::FromCivil(2026, 3, 9));
  // 9 March is day 8, a pause day. The refusal must not use up the single pop, which then comes on
  // 11 March, the first day of the next cycle.
  EXPECT_FALSE(t.CheckPopPassUI());
  At(DateTime::FromCivil(2026, 3, 11, 8));
  EXPECT_TRUE(t.CheckPopPassUI());
  EXPECT_FALSE(t.CheckPopPassUI());
}

TEST_F(SeasonPass, ThePremiumTrackIsActiveWhileThePassRunsWithItsFirstTrackBought) {
  TimerControl& t = Pass();
  // The activity has to be running before the tracks matter, so a frame passes first. The clock
  // stands on 4 March, day 3 of the cycle.
  Frame();
  ASSERT_TRUE(Child().IsRunning());
  std::vector<int32_t>& advance = Child().moduleData().ext.advance;
  advance.clear();
  EXPECT_FALSE(t.CheckPassPremiumIsActive());
  advance = {0, 1};
  EXPECT_FALSE(t.CheckPassPremiumIsActive()) << "the first track decides";
  advance = {1};
  EXPECT_TRUE(t.CheckPassPremiumIsActive());
}
