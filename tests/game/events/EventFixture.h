/*
 * Runs the real event controllers over small tables and a test clock, with recording fakes in
 * place of the services around them. The set-up registers the fakes, fills the tables and then
 * boots the controllers, so a test starts after a finished login. Tests unlock an activity, move
 * the clock and run one frame, then read the controllers and what the fakes recorded. Restart
 * saves, disposes, loads and boots again, which shows whether a value is part of a saved record.
 * Tests that add rows afterwards may have to repeat the login.
 */
#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "tests/game/items/ItemDoubles.h"
#include "tests/game/items/ItemFixture.h"

namespace eventtest {

using itemtest::MessageLog;

struct FakeLevelControl : ILevelControlService {
  // Above the fixture's unlock level of 5, so activities can be unlocked without further
  // preparation.
  int32_t level = 10;
  bool normal = true;
  int32_t currentId = 0;
  int cameraSwitches = 0;
  int32_t CurrentLevel() override { return level; }
  bool IsNormalMode() override { return normal; }
  void SetCurrentID(int32_t id) override { currentId = id; }
  void SwitchToChallengeCamera() override { ++cameraSwitches; }
};

// Joins the event and its values with commas into one line, such as
// activity_enter,CarOutEvent,13,2, so a test can compare a report as a single text.
struct FakeReports : IEventReportService {
  std::vector<std::string> events;
  void Report(const std::string& e, const std::vector<std::string>& v) override {
    std::string s = e;
    for (const auto& x : v) s += "," + x;
    events.push_back(s);
  }
};

// The two lists are separate: opened records what was asked for, while open is what a test
// declares to be showing. OpenUI does not add to open, and CloseAll only counts.
struct FakeWindows : IEventWindowService {
  std::vector<std::string> opened;
  std::vector<std::string> open;
  int closeAll = 0;
  void OpenUI(const std::string& name, const std::vector<std::any>& args) override { opened.push_back(name); }
  bool IsOpen(const std::string& name) override { return std::find(open.begin(), open.end(), name) != open.end(); }
  void CloseAll() override { ++closeAll; }
};

struct FakeStatistics : IStatisticsService {
  std::vector<std::pair<int32_t, int64_t>> added;
  void AddValue(int32_t id, int64_t n) override { added.emplace_back(id, n); }
};

// The event controllers over small tables, on the item fixture's clock.
class EventFixture : public itemtest::ItemFixture {
 protected:
  // One hour in milliseconds, the unit that Advance takes.
  static constexpr int64_t kHour = 3600'000;

  void SetUp() override {
    // Comes first, since the clock and the item side that the event controllers build on are set
    // up there.
    ItemFixture::SetUp();
    services.Use<ILevelControlService>(&level);
    services.Use<IEventReportService>(&reports);
    services.Use<IEventWindowService>(&windows);
    services.Use<IStatisticsService>(&statistics);
    services.Use<ITimerOfferService>(&timer);
    EventConfigs& t = EventConfigs::Instance();
    for (int32_t id : {3001001, 3001002, 3001003, 3001004, 3001005, 3001006}) {
      ActivityCycleConfig row;
      row.activityId = id;
      row.UnlockLevel = 5;
      // With the cooling below, a cycle is 72 + 24 = 96 hours. Many tests count on these numbers.
      row.activeHours = 72;
      row.coolingHours = 24;
      AddRow(t.dicActivityCycle, row);
    }
    t.settings.RaceBasicExp = 10;
    // This count includes the player, so a race has four computer racers.
    t.settings.RaceDataCount = 5;
    t.settings.OneRoundLevelDuelTime = 3600;
    t.settings.LevelDuelExps = {10};
    t.settings.HundredRacePassLevelCount = 9;
    t.settings.RotateLuckyWithADCount = 3;
    t.settings.PassLevelToGetRotating = 2;
    t.settings.WbjLevelCount = 10;
    t.settings.RankDataCount = 5;
    // Comes last, so that the controllers find the services and the tables in place.
    Boot();
  }

  // Every controller's OnInit, then the login, as the start-up and the login controller do.
  void Boot() {
    // All controllers are initialised before the first login call, so a login may use another
    // controller.
    for (GameFrame::IControl* c : Controls()) c->OnInit();
    ActControl::I()->OnLoginComplete();
    RankControl::I()->OnLoginComplete();
    LuckyDrawControl::I()->OnLoginComplete();
    // Fetched again at each boot, because Restart loads the records anew.
    items = ItemManager::Instance();
  }
  // Saves everything, then loads every record again and boots, as a relaunch does.
  void Restart() {
    // Saving has to come before the disposal and the load. What is not in a saved record is lost
    // here, as it would be in a real relaunch.
    GameFrame::DataManagerPool::Instance().SaveData();
    for (GameFrame::IControl* c : Controls()) c->OnDispose();
    Load();
    Boot();
  }
  // One list for boot, disposal and frames, so a controller added here takes part in all three.
  // The order is also the order of their updates.
  static std::vector<GameFrame::IControl*> Controls() {
    return {RankControl::I(), RaceControl::I(), ActiveRewardControl::I(), LuckyDrawControl::I(),
            LevelDuelControl::I(), ActControl::I(), DailyChallengeControl::I()};
  }
  // Moves the clock and runs a frame of every controller.
  void Advance(int64_t ms) {
    // However long the jump, a single frame follows. A test that needs regular ticks has to
    // advance in small steps.
    clock.AdvanceMilliseconds(static_cast<double>(ms));
    Frame();
  }
  void Frame() {
    // The frame time passed in stays at 1/60 second whatever the clock did, so longer spans must
    // be read from the clock.
    for (GameFrame::IControl* c : Controls()) c->Updata(1.0f / 60, 1.0f / 60);
  }
  ActivityCycleBase* Cycle(int32_t id) { return ActControl::I()->FindActivity(id); }
  // Unlocks the activity now and runs a frame.
  void Unlock(int32_t id) {
    // The check succeeds only on the call that unlocks, so an id can be unlocked here once. A
    // failure leaves this helper but not the calling test.
    ASSERT_TRUE(ActControl::I()->CheckPopActivityUI(id));
    Frame();
  }

  FakeLevelControl level;
  FakeReports reports;
  FakeWindows windows;
  FakeStatistics statistics;
  // Writes into the item fixture's message list, which is a base member and so exists before this
  // one is built.
  itemtest::FakeTimer timer{messages.lines};
};

}  // namespace eventtest
