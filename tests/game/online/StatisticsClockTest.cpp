#include <chrono>
#include <thread>

#include "engine/core/Time.h"
#include "framework/net/HttpManager.h"
#include "framework/storage/CipherKeys.h"
#include "game/activity/TimeToRefreshControl.h"
#include "sdk/SDKToolManager.h"
#include "tests/game/online/StatisticsFixture.h"
#include "tests/support/LocalGameServer.h"

using namespace stattest;
using GameFrame::DateTime;
using Stats = GameStatisticsExpansion;

namespace {

constexpr int64_t kHourMs = 3'600'000;
constexpr int64_t kDayMs = 24 * kHourMs;

class StatisticsClockTest : public StatisticsFixture {
 protected:
  // A build that the platform calls a test build: the clock is the device's.
  void TestBuild() {
    End();
    settings = R"({"answers":{"isDebugVersion":true}})";
    Boot();
  }
  // Frames without time while the loopback server answers (wall time, at most 10 s).
  bool Await(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      h.Step(1, 0);
      std::this_thread::yield();
    }
    return true;
  }
  // The platform has server time from `afterSeconds` of real time on.
  void ServerTimeFrom(double afterSeconds) {
    settings = R"({"serverTime":{"skewMs":0,"availableAfterSeconds":)" + std::to_string(afterSeconds) + "}}";
    SimulatedSdk::LoadSettingsText(settings);
  }
};

TEST_F(StatisticsClockTest, AReleaseBuildTicksOnServerTimeSavesAndRestoresItsCounters) {
  GameFrame::AppSetting::IsVersionPackage = true;
  ServerTimeFrom(0);
  const int64_t server = SDKToolManager::Instance()->GetServerTimeByServerTimeZoneStatic();
  EXPECT_EQ(server, Unix(clock.UtcNow()) + 8 * kHourMs);
  Start();
  const double start = engine::Time::RealtimeSinceStartup();
  // Each tick: the value set and the real time it was set at.
  std::vector<std::pair<int64_t, double>> ticks;
  GameFrame::CommonMsgDispatcher::AddEventListener("10000", [&](const MsgArgs* a) {
    ASSERT_EQ(a->size(), 2u);  // [delta, key]
    ticks.push_back({Stats::EventCount(10000), engine::Time::RealtimeSinceStartup()});
  });
  std::vector<GameStatisticsJsonData> saves;
  for (int second = 1; second <= 25; ++second) {
    Run(1);
    if (second == 11 || second == 21) {
      auto r = StoredRecord();
      ASSERT_TRUE(r) << "second " << second;
      saves.push_back(*r);
    }
  }
  h.Step();  // float seconds gather a hair short of 1 per 60 frames
  ASSERT_EQ(ticks.size(), 25u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    const auto elapsedMs = static_cast<int64_t>((ticks[i].second - start) * 1000);
    EXPECT_NEAR(static_cast<double>(ticks[i].first), static_cast<double>(server - 8 * kHourMs + elapsedMs), 2);
    EXPECT_NEAR(ticks[i].second - start, static_cast<double>(i + 1), 0.05);
  }
  for (const GameStatisticsJsonData& r : saves) {
    EXPECT_EQ(r.firstStartTimeStamp, server - 8 * kHourMs);
    bool has10902 = false;
    for (const GameStatisticsData& d : r.datas) has10902 = has10902 || (d.StatisticsEvent == 10902 && d.count == 1);
    EXPECT_TRUE(has10902);
  }
  EXPECT_NE(saves.at(0).datas.size(), 0u);
  ASSERT_EQ(saves.size(), 2u);
  Stats::AddEventCount(10001, 3);
  GameStatisticsControl::I()->Manager()->OnSave();

  Relaunch();
  GameFrame::AppSetting::IsVersionPackage = true;
  Start();
  EXPECT_EQ(Stats::EventCount(10902), 2);
  EXPECT_EQ(Stats::EventCount(10001), 3);
  EXPECT_EQ(GameStatisticsControl::I()->Manager()->Record()->firstStartTimeStamp, server - 8 * kHourMs);
}

TEST_F(StatisticsClockTest, EveryThirtySecondsTheRunningTimeIsTakenAndTheGameServerRebasesTheClock) {
  GameFrame::AppSetting::IsVersionPackage = true;
  ServerTimeFrom(0);
  GameFrame::HttpManager::ResetForTests();
  testsupport::LocalGameServer server(GameFrame::CipherKeys::DefaultMessageKey());
  const int64_t gameServerTime = Unix(clock.UtcNow()) + 5 * 60'000;  // five minutes ahead of the platform
  server.SetNowTime(gameServerTime);
  GameFrame::HttpManager::Instance()->Init(server.BaseUrl());
  int answers = 0;
  GameFrame::MsgDispatcher::AddEventListener("GF_ReceiveServerTime", [&](const MsgArgs*) { ++answers; });
  Start();
  EXPECT_EQ(Stats::EventCount(10800), 0);
  // The load's own synchronisation asked the game server already.
  ASSERT_TRUE(Await([&] { return answers == 1; }));
  Run(30.1);
  EXPECT_EQ(Stats::EventCount(10800), 30);
  ASSERT_TRUE(Await([&] { return answers == 2; }));
  EXPECT_EQ(server.Count("/sys/nowTime"), 2u);
  Run(1);
  EXPECT_NEAR(static_cast<double>(Stats::GameValue(10000)), static_cast<double>(gameServerTime + 1000), 2000);
  GameFrame::HttpManager::ResetForTests();
}

TEST_F(StatisticsClockTest, MidnightResetsTheDailyCountersAndCountsTheDaysPlayed) {
  TestBuild();
  clock.Set(DateTime::FromCivil(2026, 3, 4, 23, 59, 50));
  const int64_t first = GameFrame::TimeHelper::ToTimestampLong(clock.LocalNow());
  Start();
  Run(1.1);  // the first refresh falls due at once
  for (int32_t id : {10004, 10005, 10009, 10010, 10016, 10801, 10001}) Stats::AddEventCount(id, 2);
  EXPECT_EQ(Stats::EventCount(10901), 1);
  // Hour, day of the week and day of the month of the clock, before and after midnight.
  EXPECT_EQ((std::vector<int64_t>{Stats::GameValue(10500), Stats::GameValue(10501), Stats::GameValue(10502)}),
            (std::vector<int64_t>{23, 3, 4}));
  Run(11);
  EXPECT_EQ((std::vector<int64_t>{Stats::GameValue(10500), Stats::GameValue(10501), Stats::GameValue(10502)}),
            (std::vector<int64_t>{0, 4, 5}));
  EXPECT_EQ(Stats::EventCount(10901), 2);
  for (int32_t id : {10004, 10005, 10009, 10010, 10016, 10801}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Stats::EventCount(id), 0);
  }
  EXPECT_EQ(Stats::EventCount(10001), 2);
  EXPECT_EQ(Stats::EventCount(10900), 0);

  clock.Set(GameFrame::TimeHelper::ToDateTimeLong(first + 3 * kDayMs + 5 * kHourMs));
  Run(1.1);
  EXPECT_EQ(Stats::EventCount(10900), 3);
  EXPECT_EQ(Stats::EventCount(10901), 3);
}

// The clock on every base: a countdown to a stamp stored before the server time
// lands, and the days played, read the same in every zone and build.
TEST_F(StatisticsClockTest, ZonesServerTimeAndBuildsAgreeOnTheClock) {
  struct Case {
    const char* name;
    int offsetMinutes;
    double serverAfter;  // <0: no server time
    bool release;
  } cases[] = {{"UTC+8, server time at start", 480, 0, true},
               {"UTC+8, server time 30 s late", 480, 30, true},
               {"UTC, server time at start", 0, 0, true},
               {"UTC, server time 30 s late", 0, 30, true},
               {"UTC, a test build on the device clock", 0, -1, false}};
  const DateTime utcStart = DateTime::FromCivil(2026, 3, 4, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    End();
    clock.SetUtcOffsetMinutes(c.offsetMinutes);
    clock.SetUtc(utcStart);
    std::filesystem::remove_all(h.Persistent());
    settings = c.release ? "{}" : R"({"answers":{"isDebugVersion":true}})";
    Boot();
    GameFrame::AppSetting::IsVersionPackage = c.release;
    if (c.serverAfter >= 0) ServerTimeFrom(c.serverAfter + engine::Time::RealtimeSinceStartup());
    Start();
    Run(1);
    // An offer that ends in one hour, stored on the clock of the moment.
    const int64_t endsAt = Stats::GameValue(10000) + kHourMs;
    Run(40);
    const int64_t left = endsAt - Stats::GameValue(10000);
    EXPECT_NEAR(static_cast<double>(left), static_cast<double>(kHourMs - 40'000), 1000);
    // Three days on, the days played are 3 in every case.
    clock.AdvanceSeconds(3 * 86400.0);
    Run(31);
    EXPECT_EQ(Stats::EventCount(10900), 3);
  }
}

}  // namespace
