// The timed offers' core: the saved record, the online parameters, today and
// its midnight, the day comparison and the weekly task reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/DurableFile.h"
#include "framework/Services.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/LocalDataFile.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "game/activity/TimeToRefreshControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "tests/game/items/ItemFixture.h"
#include "tests/support/OnlineParamsSdk.h"

namespace {

using GameFrame::DateTime;
using GameFrame::TimeHelper;

// Tests change the level field between two Start() calls. The controller reaches it through
// IShellLevelService, so the next start sees the new value.
struct FakeLevel : IShellLevelService {
  int32_t level = 1;
  int32_t GetlevelID() override { return level; }
};

// Turns a civil reading into the millisecond number the record and todayDT hold. It takes no zone
// offset, so one expected value serves both runs of the zone tests.
int64_t Stamp(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return TimeHelper::ToTimestampLong(DateTime::FromCivil(y, mo, d, h, mi, s));
}

// The fixture lends sdk and level to the services by pointer and counts two broadcasts. Tests
// shape the record, the parameters and the clock first and then call Start(), because the
// controller picks them up while it starts.
class TimerControlTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    services.Use<GameFrame::IPlatformSDKService>(&sdk);
    services.Use<IShellLevelService>(&level);
    // Both listeners capture this, so their tokens are kept for TearDown. A listener that outlived
    // the test would count into a destroyed fixture.
    dateChanges = GameFrame::MsgDispatcher::AddEventListener("DateChange",
                                                             [this](const GameFrame::MsgArgs*) { ++dateChangeCount; });
    piggyUpdates = GameFrame::MsgDispatcher::AddEventListener(
        "UpdatePiggyBank", [this](const GameFrame::MsgArgs*) { ++piggyUpdateCount; });
  }
  void TearDown() override {
    GameFrame::MsgDispatcher::RemoveEventListener("DateChange", dateChanges);
    GameFrame::MsgDispatcher::RemoveEventListener("UpdatePiggyBank", piggyUpdates);
    // The clock scope ends before the base fixture is torn down, so scopes close in the reverse of
    // the order they were opened.
    if (clockScope) clockScope.reset();
    ItemFixture::TearDown();
  }
  // Looks the model up on every call instead of keeping a pointer, because Load() makes the pool
  // again and a pointer from before it would be stale.
  TimerDataManager* Record() { return GameFrame::DataManagerPool::Instance().GetModel<TimerDataManager>(); }
  // A fresh controller over the record as it stands.
  TimerControl& Start() {
    // Disposing first lets one test start the controller several times with different parameters.
    // I() is then asked again, so nothing obtained before the disposal is used.
    TimerControl::I()->OnDispose();
    TimerControl& c = *TimerControl::I();
    c.OnInit();
    return c;
  }
  void UseClock(DateTime local, int offsetMinutes) {
    // The scope was built on the old clock, so it has to go before that clock is replaced. Call
    // this before Start(), so that start and login read the chosen time.
    clockScope.reset();
    clock = std::make_unique<GameFrame::ManualWallClock>(local, offsetMinutes);
    clockScope = std::make_unique<GameFrame::ScopedWallClock>(*clock);
  }
  // Reads the stored file rather than the model, which lets a test tell a saved change from one
  // that is still in memory.
  static std::string FileText() { return GameFrame::LocalDataFile::Read("TimerDataManager", true); }

  testsupport::OnlineParamsSdk sdk;
  FakeLevel level;
  // Hides the item fixture's own clock of the same name and stays null until UseClock() runs, so
  // only tests that called it may dereference it.
  std::unique_ptr<GameFrame::ManualWallClock> clock;
  // Declared after clock so that it is destroyed first, as members go in reverse order.
  std::unique_ptr<GameFrame::ScopedWallClock> clockScope;
  int dateChangeCount = 0;
  int piggyUpdateCount = 0;
  GameFrame::MessageBus::Token dateChanges = 0, piggyUpdates = 0;
};

TEST_F(TimerControlTest, TheRecordKeepsItsKeyOrderAndEveryFieldAcrossARestart) {
  ASSERT_NE(Record(), nullptr);
  EXPECT_EQ(Record()->DataKey(), "TimerDataManager");
  const TimerData fresh;
  EXPECT_EQ(fresh.curSaveLevel, 1);
  EXPECT_EQ(fresh.gvGiftState, 1);
  const std::string text = ToRecordText(fresh);
  // A find result of 0 means the text begins with these keys, which pins their order as well as
  // their presence.
  EXPECT_EQ(text.find("{\"preLuckBagClaimDT\":0,\"preLoginPopADGiftDT\":0,\"noADEndTime\":0"), 0u) << text;
  EXPECT_LT(text.find("\"curSaveLevel\":1"), text.find("\"piggyBankHasUnlock\":false"));

  Record()->timerData.noADEndTime = 1'900'000'000'123;  // past 2^32 ms and 2^31 s
  Record()->timerData.greateValueGiftDatas = {{101, 2}, {102, 0}};
  // The two assignments above go straight to the fields and save nothing. This setter's save
  // writes the whole record, which is how they reach the file before Load().
  Record()->SDSClaimed({1, 2});
  Load();
  EXPECT_EQ(Record()->NoADEndTime(), 1'900'000'000'123);
  EXPECT_EQ(Record()->SDSClaimed(), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Record()->GreateValueGiftDatas(), (std::vector<GreateValueGiftData>{{101, 2}, {102, 0}}));
}

TEST_F(TimerControlTest, PiggyBankWritesWaitForTheirOperationsSaveAndOtherWritesSave) {
  // A piggy bank setter changes memory alone, so the file must not show 40 yet. The weekly
  // counter's setter then saves the whole record, and the waiting 40 goes out with it.
  Record()->CurSaveGoldCount(40);
  EXPECT_EQ(FileText().find("\"curSaveGoldCount\":40"), std::string::npos);
  Record()->WeeklyTaskResetCount(2);
  EXPECT_NE(FileText().find("\"curSaveGoldCount\":40"), std::string::npos);
}

TEST_F(TimerControlTest, AnEmptyTextGivesDefaultsAndABadTextIsKeptAside) {
  Record()->UpdateDataCallBack("");
  EXPECT_EQ(Record()->CurSaveLevel(), 1);
  // Puts a valid non-default value in memory and on file. Each bad text below must bring the
  // counter back to 0 rather than leave the 4.
  Record()->WeeklyTaskResetCount(4);
  // The texts fail in different ways: an array for the object, a string for a number, a fraction
  // for an integer, a number for a list, and 4294967296, which is 2^32 and too large for a 32-bit
  // level.
  for (const char* bad : {"[1,2]", "{\"curSaveLevel\":\"3\"}", "{\"noADEndTime\":1.5}", "{\"SDSClaimed\":3}",
                          "{\"curSaveLevel\":4294967296}"}) {
    SCOPED_TRACE(bad);
    Record()->UpdateDataCallBack(bad);
    EXPECT_EQ(Record()->WeeklyTaskResetCount(), 0);
    EXPECT_EQ(Record()->CurSaveLevel(), 1);
  }
  auto path = GameFrame::LocalDataFile::RecordPath("TimerDataManager", true);
  ASSERT_TRUE(path);
  // Five bad texts were read, yet a single copy kept aside is expected, so the copies do not pile
  // up with every failed read.
  EXPECT_EQ(engine::KeptAsideCopies(*path).size(), 1u);
}

TEST_F(TimerControlTest, TheNoAdsGiftParameter) {
  struct Case {
    const char* value;
    bool open;
    int32_t interval, limit;
  };
  // The value splits at underscores into switch, interval and limit. "1_4_2" gives open, 4 and 2.
  // In "1__2" the empty middle part becomes 0 while the 2 is still read as the limit. Absent or
  // unreadable parts give interval 0 and limit 3, and of these values just "0" closes the offer.
  for (const Case& c : {Case{"1_4_2", true, 4, 2}, Case{"0", false, 0, 3}, Case{"1__2", true, 0, 2},
                        Case{"abc", true, 0, 3}, Case{"", true, 0, 3}}) {
    SCOPED_TRACE(c.value);
    sdk.params["show_noads_param"] = c.value;
    const TimerControl& t = Start();
    EXPECT_EQ(t.IsOpenRemoveADgift(), c.open);
    EXPECT_EQ(t.removeADGiftPopInterval, c.interval);
    EXPECT_EQ(t.removeADGiftPopLimit, c.limit);
  }
}

TEST_F(TimerControlTest, TheLuckyBagParameterOpensOnZeroAndClosesOnOne) {
  // The sense is the reverse of the other switches: "1" closes the bag, "0" opens it, and a text
  // that is no number leaves it open.
  for (auto [value, open] : {std::pair{"0", true}, std::pair{"1", false}, std::pair{"x", true}}) {
    SCOPED_TRACE(value);
    sdk.params["qbmy_luckyBox"] = value;
    EXPECT_EQ(Start().luckyBagOpen, open);
  }
}

TEST_F(TimerControlTest, ThePiggyBankSwitchTurnedOnRestartsTheBank) {
  // Sets up a half-filled bank that last saw its switch off. The stored PrePiggyBankOpen(false) is
  // what lets the start recognise a change from off to on.
  Record()->CurSaveLevel(3);
  Record()->CurSaveGoldCount(50);
  Record()->PiggyBankRefreshTime(123);
  Record()->PrePiggyBankOpen(false);
  Record()->OnSave();
  // Read as switch 1, unlock level 3 and 48 hours to buy, which the checks below take apart.
  sdk.params["piggypot_param"] = "1_3_48";
  const TimerControl& t = Start();
  EXPECT_TRUE(t.piggyBankOpen);
  EXPECT_EQ(t.PiggyBankUnlockLevel(), 3);
  EXPECT_EQ(t.piggyBankBuyHours, 48);
  EXPECT_EQ(Record()->CurSaveLevel(), 1);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 0);
  EXPECT_EQ(Record()->PiggyBankRefreshTime(), 0);
  EXPECT_EQ(piggyUpdateCount, 1);
  // Reloading without another OnSave() shows that the start itself saved both the reset bank and
  // the new switch state.
  Load();
  EXPECT_TRUE(Record()->PrePiggyBankOpen());
  EXPECT_EQ(Record()->CurSaveLevel(), 1);

  // Seen on already: a second start keeps the bank as it is.
  Record()->CurSaveGoldCount(20);
  // The stored switch is now true and the parameter is still on, so there is no change to react
  // to: the 20 stays and no second update is sent.
  Record()->OnSave();
  Start();
  EXPECT_EQ(Record()->CurSaveGoldCount(), 20);
  EXPECT_EQ(piggyUpdateCount, 1);
}

TEST_F(TimerControlTest, ThePiggyBankUnlocksAtStartOnceTheLevelIsReached) {
  // No piggypot_param is set here, so the default unlock level applies: level 1 is too low and
  // level 2 is enough. The check runs in Start() itself, without a login.
  level.level = 1;
  Start();
  EXPECT_FALSE(Record()->PiggyBankHasUnlock());
  level.level = 2;
  Start();
  EXPECT_TRUE(Record()->PiggyBankHasUnlock());
}

TEST_F(TimerControlTest, IsGreaterDayComparesCalendarDatesOnly) {
  struct Case {
    DateTime a, b;
    bool greater;
  };
  // Comparing day numbers alone would fail on 1 March against 28 February, since 1 is less than
  // 28, and comparing months alone would fail on January against December. The pair within 7 May
  // is almost 24 hours apart and still counts as the same day.
  for (const Case& c : {
           Case{DateTime::FromCivil(2026, 3, 1, 0, 1), DateTime::FromCivil(2026, 2, 28, 23, 59), true},
           Case{DateTime::FromCivil(2026, 2, 28, 23, 59), DateTime::FromCivil(2026, 3, 1, 0, 1), false},
           Case{DateTime::FromCivil(2026, 5, 7, 23, 59), DateTime::FromCivil(2026, 5, 7, 0, 0), false},
           Case{DateTime::FromCivil(2027, 1, 1, 0, 0), DateTime::FromCivil(2026, 12, 31, 23, 59), true},
           Case{DateTime::FromCivil(2026, 12, 31, 0, 0), DateTime::FromCivil(2027, 1, 1, 0, 0), false},
           Case{DateTime::FromCivil(2024, 2, 29, 12), DateTime::FromCivil(2024, 2, 28, 12), true},
       }) {
    EXPECT_EQ(TimerControl::IsGreaterDay(c.a, c.b), c.greater) << c.a.Ticks() << " " << c.b.Ticks();
  }
}

// Run in a zone eight hours east and at UTC: the day is the local reading's.
class TimerControlZoneTest : public TimerControlTest, public ::testing::WithParamInterface<int> {};

TEST_P(TimerControlZoneTest, APlayThroughMidnightMovesTodayOnOneDay) {
  UseClock(DateTime::FromCivil(2026, 2, 28, 23, 59, 50), GetParam());
  TimerControl& t = Start();
  // Before the login the controller is idle: time passed to Updata() is not added to the day's
  // online time.
  EXPECT_FALSE(t.ActiveUpdate());
  t.Updata(0.5f, 0.5f);
  EXPECT_EQ(t.todayOnlineTime, 0.0f);

  // Login fixes today as the midnight that began the current local date and switches the updates
  // on.
  t.OnLoginComplete();
  EXPECT_TRUE(t.ActiveUpdate());
  EXPECT_EQ(t.todayDT, Stamp(2026, 2, 28));
  t.Updata(5, 5);
  EXPECT_FLOAT_EQ(t.todayOnlineTime, 5);

  // The clock now reads 23:59:55, still the same date, so the check must stay silent.
  clock->AdvanceSeconds(5);
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(dateChangeCount, 0);
  clock->AdvanceSeconds(10);  // 00:00:05 on 1 March
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(t.todayDT, Stamp(2026, 3, 1));
  EXPECT_EQ(t.todayOnlineTime, 0.0f);
  EXPECT_EQ(dateChangeCount, 1);
  // A repeated check on the same date must not announce the change twice. The check compares
  // dates, so it may be called at any rate.
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(dateChangeCount, 1);

  clock->AdvanceSeconds(86400);
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(t.todayDT, Stamp(2026, 3, 2));
  EXPECT_EQ(dateChangeCount, 2);
}

TEST_P(TimerControlZoneTest, OneCallAfterSeveralMidnightsCatchesUpWithTheDate) {
  // 30 December 22:00 plus three days is 2 January 22:00. Today is taken from the clock's date,
  // not moved on one day per midnight, so one check lands on the right day and sends one
  // DateChange rather than three.
  UseClock(DateTime::FromCivil(2026, 12, 30, 22), GetParam());
  TimerControl& t = Start();
  t.OnLoginComplete();
  clock->AdvanceSeconds(3 * 86400);  // a device asleep over three midnights
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(t.todayDT, Stamp(2027, 1, 2));
  EXPECT_EQ(dateChangeCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Zones, TimerControlZoneTest, ::testing::Values(480, 0));

TEST_F(TimerControlTest, AFinishedPiggyBankStartsAgainAtTheFirstLoginOrMidnightOfItsResetDay) {
  UseClock(DateTime::FromCivil(2026, 4, 10, 23, 0), 480);
  // Level 0 marks a finished bank. Its reset day is 11 April, so the login at 23:00 on the 10th
  // must leave it alone.
  Record()->CurSaveLevel(0);
  Record()->PiggyBankResetTime(Stamp(2026, 4, 11));
  Record()->OnSave();
  TimerControl& t = Start();
  t.OnLoginComplete();
  EXPECT_EQ(Record()->CurSaveLevel(), 0);
  // One hour later it is exactly 00:00 on the 11th. Reaching the reset day is enough: the level
  // goes back to 1 and the reset time is cleared to 0.
  clock->AdvanceSeconds(3600);
  TimeToRefreshControl::I()->Check();
  EXPECT_EQ(Record()->CurSaveLevel(), 1);
  EXPECT_EQ(Record()->PiggyBankResetTime(), 0);
}

TEST_F(TimerControlTest, AnExpiredFullBankEmptiesOnTheNextSecondTick) {
  UseClock(DateTime::FromCivil(2026, 4, 10, 12), 480);
  Record()->CurSaveLevel(2);
  Record()->CurSaveGoldCount(900);
  Record()->NeedPopPiggyBankUI(true);
  // The bank expires at 12:00:01, one second after the clock's start.
  Record()->PiggyBankRefreshTime(Stamp(2026, 4, 10, 12, 0, 1));
  TimerControl& t = Start();
  t.OnLoginComplete();
  // A full second has built up, so the expiry is checked, but the clock still reads 12:00:00 and
  // the 900 stays.
  t.Updata(1, 1);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 900);
  clock->AdvanceSeconds(1);
  // The bank has expired by now, yet half a second does not complete a tick. The next half does,
  // and the bank empties. The level stays at 2, so expiry costs the gold and not the progress.
  t.Updata(0.5f, 0.5f);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 900);
  t.Updata(0.5f, 0.5f);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 0);
  EXPECT_EQ(Record()->CurSaveLevel(), 2);
  EXPECT_FALSE(Record()->NeedPopPiggyBankUI());
  EXPECT_EQ(Record()->PiggyBankRefreshTime(), 0);
}

TEST_F(TimerControlTest, LoginCreatesAMissingSignInListAndDisposeStopsTheDay) {
  // This text has no SDSClaimed key, so the list is absent rather than empty. Login must create it
  // and save it, which the file check below confirms.
  Record()->UpdateDataCallBack("{\"SDSProgess\":2}");
  EXPECT_FALSE(Record()->HasSDSClaimed());
  TimerControl& t = Start();
  t.OnLoginComplete();
  EXPECT_TRUE(Record()->HasSDSClaimed());
  EXPECT_NE(FileText().find("\"SDSClaimed\":[]"), std::string::npos);
  EXPECT_EQ(TimeToRefreshControl::I()->GroupCount(), 1u);
  t.OnDispose();
  EXPECT_EQ(TimeToRefreshControl::I()->GroupCount(), 0u);
  // Sent after disposal: a count still at 0 shows that the weekly listener went away together with
  // the refresh group.
  GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_TaskSingle_WeeklyRest", 2001);
  EXPECT_EQ(Record()->WeeklyTaskResetCount(), 0);
}

TEST_F(TimerControlTest, EachWeeklyTaskResetIsCountedAndSaved) {
  TimerControl& t = Start();
  t.OnLoginComplete();
  GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_TaskSingle_WeeklyRest", 2001);
  GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_TaskSingle_WeeklyRest", 2001);
  EXPECT_EQ(Record()->WeeklyTaskResetCount(), 2);
  // No OnSave() is called before this reload, so both counts must have been saved as their
  // messages arrived.
  Load();
  EXPECT_EQ(Record()->WeeklyTaskResetCount(), 2);
}

TEST_F(TimerControlTest, TheConsoleSetsThePiggyBankWithinTheBank) {
  PiggyBankConfig row;
  // The row's id 1 is also the level of a fresh record. Its buying point is 50 and its capacity
  // 100, the two limits the steps below run into.
  row.id = 1;
  row.eveAddGold = 10;
  row.canBuyPoint = 50;
  row.maxSavePoint = 100;
  ConfigMgr::Instance().dicPiggyBank.try_emplace(int64_t{1}, std::make_shared<const PiggyBankConfig>(row));
  UseClock(DateTime::FromCivil(2026, 4, 10, 12), 480);
  TimerControl& t = Start();
  // This command adds to the bank and clamps the result: 130 stops at 100, and 100 - 500 stops at
  // 0. It raises no pop-up flag and sends no update, even with the bank full.
  t.GM_SaveMoneyInPiggyBank(130);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 100);
  EXPECT_FALSE(Record()->NeedPopPiggyBankUI());
  t.GM_SaveMoneyInPiggyBank(-500);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 0);
  EXPECT_EQ(piggyUpdateCount, 0);

  // This command sets the amount outright. 50 reaches the buying point and raises the pop-up flag,
  // but the bank is not full, so no expiry starts.
  t.GM_SetPiggyBankSaveGoldCount(50);
  EXPECT_TRUE(Record()->NeedPopPiggyBankUI());
  EXPECT_EQ(Record()->PiggyBankRefreshTime(), 0);
  // 400 is cut to the capacity of 100. A full bank starts its expiry, 168 hours from now, or
  // 604,800,000 ms. Each of the two set calls sends one update.
  t.GM_SetPiggyBankSaveGoldCount(400);
  EXPECT_EQ(Record()->CurSaveGoldCount(), 100);
  EXPECT_EQ(Record()->PiggyBankRefreshTime(), Stamp(2026, 4, 10, 12) + 168 * 3'600'000LL);
  EXPECT_EQ(piggyUpdateCount, 2);
}

}  // namespace
