/*
 * Runs the timer controller against fake level, screen and SDK services, so a test steers it
 * through settings, online params, the record and the clock. SetUp registers the fakes, installs
 * new settings and counts six messages in sent. A test then prepares its rows and params, calls
 * StartAndLogin and reads the controller or the record behind it. Calling that again disposes of
 * the controller and starts it from the same record, as a restart would. Derived fixtures must run
 * this SetUp before they touch settings, which is null until then.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/Services.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/OfferServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "tests/game/activity/ActivityFixture.h"
#include "tests/support/OnlineParamsSdk.h"

namespace offertest {

using GameFrame::DateTime;
using GameFrame::TimeHelper;

struct FakeLevel : IShellLevelService {
  int32_t level = 5;
  int32_t GetlevelID() override { return level; }
};

struct FakeScreens : IOfferScreens {
  std::vector<std::string> tips;
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  // Drops the fraction of a second and lets the hours run past a day: 86,400,000 ms gives 24:00:00
  // and 1,000 ms gives 0:00:01.
  std::string ToHHMMSS(int64_t ms) override {
    const int64_t s = ms / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
  }
};

inline int64_t Stamp(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return TimeHelper::ToTimestampLong(DateTime::FromCivil(y, mo, d, h, mi, s));
}

// The timer controller over its record, the activity framework on the
// shipped tables, the item record and a manual clock; offer rows and
// settings per test.
class OfferFixture : public activitytest::ActivityFixture {
 protected:
  void SetUp() override {
    ActivityFixture::SetUp();
    services.Use<GameFrame::IPlatformSDKService>(&sdk);
    services.Use<IShellLevelService>(&level);
    services.Use<IOfferScreens>(&screens);
    settings = std::make_shared<SettingConfig>();
    settings->PassActiveTime = 7;
    settings->PassIntervalTime = 3;
    settings->LevelFuelCount = 10;
    ConfigMgr::Instance().settingConfig = settings;
    for (const char* name : {"UpdatePiggyBank", "UpdatePass", "UpdateGreateValueGift", "SevenDaySign_Sign",
                             "SevenDaySign_ClaimReward", "DateChange"}) {
      // The listener runs long after the loop has moved on, so it keeps its own copy of the name.
      const std::string n = name;
      GameFrame::MsgDispatcher::AddEventListener(n, [this, n](const GameFrame::MsgArgs*) { ++sent[n]; });
    }
  }
  TimerDataManager* Record() { return GameFrame::DataManagerPool::Instance().GetModel<TimerDataManager>(); }
  // A fresh controller over the record as it stands (a start of the game).
  TimerControl& Start() {
    ItemControl::I()->OnInit();
    // Disposal has to come before the controller is fetched and initialised, so references from an
    // earlier start should not be used afterwards.
    TimerControl::I()->OnDispose();
    TimerControl& t = *TimerControl::I();
    t.OnInit();
    return t;
  }
  TimerControl& StartAndLogin() {
    TimerControl& t = Start();
    t.OnLoginComplete();
    return t;
  }
  static void PiggyRow(int32_t level, int32_t add, int32_t buyAt, int32_t max) {
    auto row = std::make_shared<PiggyBankConfig>();
    row->id = level;
    row->eveAddGold = add;
    row->canBuyPoint = buyAt;
    row->maxSavePoint = max;
    // try_emplace keeps a row that already exists, so a test that wants other numbers for a level
    // must clear the table first.
    ConfigMgr::Instance().dicPiggyBank.try_emplace(int64_t{level}, std::move(row));
  }

  testsupport::OnlineParamsSdk sdk;
  FakeLevel level;
  FakeScreens screens;
  std::shared_ptr<SettingConfig> settings;
  std::map<std::string, int> sent;
};

}  // namespace offertest
