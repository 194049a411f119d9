/*
 * Counts game events into a table of counters by id, keeps a clock based on server time, and loads
 * and saves both as one record. OnInit creates the strategy, which subscribes to game messages and
 * asks for the saved data. The text arrives in UpdateDataCallBack, passes through LoadFromText and
 * returns to the manager in OnRecord, which fills the table and registers the value functions.
 * Between saves the table holds the current counts; OnSave rebuilds the record's list from it. The
 * strategy keeps a bare pointer to the manager's record, so it must be released before the record
 * is reset.
 */
#include "game/online/GameStatisticsManager.h"

#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/net/HttpManager.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/StatistUtils.h"
#include "game/activity/TimeToRefreshControl.h"
#include "game/online/GameStatisticsControl.h"
#include "sdk/SDKToolManager.h"

using GameFrame::CLog;
using GameFrame::CommonMsgDispatcher;
using GameFrame::MsgArgs;
using GameFrame::MsgDispatcher;
using GameFrame::TimeHelper;

namespace CommonGameModule::GameStatistics {

namespace {

using Stats = GameStatisticsExpansion;
constexpr int64_t kDayMs = 86'400'000;

int64_t DeviceNowMs() { return TimeHelper::ToTimestampLong(GameFrame::WallClock::Current().LocalNow()); }
// 64-bit milliseconds: single-precision seconds lose whole milliseconds after a few hours.
int64_t RealTimeMs() { return static_cast<int64_t>(engine::Time::RealtimeSinceStartup() * 1000.0); }

// 0 stands for no server time; callers test for a value above 0 and otherwise use the device
// clock.
int64_t ServerTimeMs() {
  SDKToolManager* tool = SDKToolManager::Instance();
  return tool ? tool->GetServerTimeByServerTimeZone() : 0;
}
int32_t DurationTime() {
  SDKToolManager* tool = SDKToolManager::Instance();
  return tool ? tool->GetDurationTimeStatic() : 0;
}

// 0 Sunday to 6 Saturday; day 0 of the calendar (0001-01-01) was a Monday.
int DayOfWeek(const GameFrame::DateTime& t) {
  // Day 0 gives (0 + 1) % 7 = 1, Monday; day 6 gives 7 % 7 = 0, Sunday.
  int64_t days = t.Ticks() / GameFrame::DateTime::TicksPerDay;
  return static_cast<int>((days + 1) % 7);
}

std::optional<int32_t> FirstSub(const MsgArgs& args) {
  if (args.empty()) return std::nullopt;
  auto v = ArgInteger(args[0]);
  // Checked before narrowing, so an id such as 2147483648 counts as missing instead of wrapping
  // round to a different sub-id.
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*v);
}

}  // namespace

// --- strategy base ---

void GameStatisticsStratrgyBase::InitData(GameStatisticsManager& m, RecordHandler callback) {
  manager = &m;
  updateData = std::move(callback);
}

// Reads the stored count with EventCount; GameValue would lead back to the value function that
// calls this.
int64_t GameStatisticsStratrgyBase::OwnCount(int32_t id) const { return Stats::EventCount(id); }

// A missing or unusable sub-id gives 0, the same as a sub-counter that stands at 0; logMissing is
// what tells the two apart, in the log.
int64_t GameStatisticsStratrgyBase::SubCount(int32_t id, const MsgArgs& args, bool logMissing) const {
  std::optional<int32_t> sub = FirstSub(args);
  if (!sub) {
    if (logMissing) CLog::Error("GameValue(" + std::to_string(id) + ")缺少子ID参数");
    return 0;
  }
  return Stats::EventCount(id, *sub);
}

// Hour, weekday and day of the month are derived from GameValue(10000) on each call, so all three
// follow the same clock.
int64_t GameStatisticsStratrgyBase::Value10500(const MsgArgs&) {
  return TimeHelper::ToDateTimeLong(Stats::GameValue(10000)).Hour();
}
int64_t GameStatisticsStratrgyBase::Value10501(const MsgArgs&) {
  return DayOfWeek(TimeHelper::ToDateTimeLong(Stats::GameValue(10000)));
}
int64_t GameStatisticsStratrgyBase::Value10502(const MsgArgs&) {
  return TimeHelper::ToDateTimeLong(Stats::GameValue(10000)).Day();
}

// --- off-net strategy ---

GameStatisticsOffNetStrategy::~GameStatisticsOffNetStrategy() { ReleaseStrategy(); }

void GameStatisticsOffNetStrategy::InitData(GameStatisticsManager& m, RecordHandler callback) {
  // Must come first: LoadFromText uses both the manager pointer and the callback stored here.
  GameStatisticsStratrgyBase::InitData(m, std::move(callback));
  launchToken = CommonMsgDispatcher::AddEventListener("CommonModule_Activity_Lunch", [](const MsgArgs* a) {
    if (!a || a->empty()) return;
    if (auto id = ArgInteger((*a)[0])) Stats::AddEventCount(20000, static_cast<int32_t>(*id), 1);
  });
  manager->UpdataData(true);
  Listen();
}

void GameStatisticsOffNetStrategy::Listen() {
  // Keeps each name with its token, so ReleaseStrategy can remove every listener added through
  // this helper. That matters for handlers that capture this, which must not run after the
  // strategy is gone.
  auto on = [this](const char* name, GameFrame::MessageBus::EventHandler h) {
    listeners.emplace_back(name, MsgDispatcher::AddEventListener(name, std::move(h)));
  };
  // Each shown ad steps two counters: DailyRefresh resets 10004 and leaves 10001 running. The next
  // handler pairs 10005 with 10002 in the same way.
  on("GF_ShowInterst", [](const MsgArgs*) {
    Stats::AddEventCount(10001, 1);
    Stats::AddEventCount(10004, 1);
  });
  on("GF_AdsPlayCallBack", [](const MsgArgs* a) {
    if (!a || a->empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing; the payload
    // must be exactly a bool, and false counts nothing.
    const bool* ok = std::any_cast<bool>(&(*a)[0]);
    if (!ok || !*ok) return;
    Stats::AddEventCount(10002, 1);
    Stats::AddEventCount(10005, 1);
  });
  on("GF_ReceiveServerTime", [this](const MsgArgs* a) {
    if (!a || a->empty()) return;
    auto ms = ArgInteger((*a)[0]);
    if (!ms) return;
    // Both bases change together, because LiveClock adds the real time passed since the second one
    // to the first.
    clockBase = *ms;
    realTimeBase = RealTimeMs();
  });
  on("Item_ItemChange", [](const MsgArgs* a) {
    if (!a || a->size() < 2) return;
    auto item = ArgInteger((*a)[0]);
    auto change = ArgInteger((*a)[1]);
    if (!item || !change) return;
    // The sign picks the counter and the stored amount is positive: a change of -3 adds 3 to
    // 10007, a change of 5 adds 5 to 10008.
    if (*change >= 0)
      Stats::AddEventCount(10008, static_cast<int32_t>(*item), *change);
    else
      Stats::AddEventCount(10007, static_cast<int32_t>(*item), -*change);
  });
  on("ItemUI_ProductReset", [](const MsgArgs* a) {
    if (!a || a->empty()) return;
    if (auto uid = ArgInteger((*a)[0])) Stats::SetEventCount(10019, static_cast<int32_t>(*uid), 0);
  });
  on("ItemUI_ProductReward", [](const MsgArgs* a) {
    if (!a || a->empty()) return;
    auto uid = ArgInteger((*a)[0]);
    if (!uid) return;
    // The count and the third argument are optional. Without a readable count neither 10017 nor
    // 10018 moves, but 10019 is still set to 0 for this uid.
    auto count = a->size() >= 2 ? ArgInteger((*a)[1]) : std::nullopt;
    if (a->size() >= 3 && count)
      if (auto third = ArgInteger((*a)[2])) Stats::AddEventCount(10017, static_cast<int32_t>(*third), *count);
    if (a->size() >= 2 && count) Stats::AddEventCount(10018, static_cast<int32_t>(*uid), *count);
    Stats::SetEventCount(10019, static_cast<int32_t>(*uid), 0);
  });
}

// Can run more than once: the manager's OnRelease, its destructor and this class's destructor all
// call it. Clearing the tokens and the list makes a repeat do nothing.
void GameStatisticsOffNetStrategy::ReleaseStrategy() {
  if (launchToken) CommonMsgDispatcher::RemoveEventListener("CommonModule_Activity_Lunch", launchToken);
  launchToken = 0;
  for (auto& [name, token] : listeners) MsgDispatcher::RemoveEventListener(name, token);
  listeners.clear();
  if (TimeToRefreshControl* refresh = TimeToRefreshControl::Existing(); refresh && refreshToken)
    refresh->RemoveRefreshHandle(0, refreshToken);
  refreshToken = 0;
  // Points into the manager's record, which OnRelease resets right after this call.
  record = nullptr;
}

// With a base of 1,000,000 taken at real time 5,000, a read at real time 8,000 gives 1,003,000.
// Changing the device's date in between does not move it.
int64_t GameStatisticsOffNetStrategy::LiveClock() const { return clockBase + RealTimeMs() - realTimeBase; }

int64_t GameStatisticsOffNetStrategy::Value10000(const MsgArgs&) {
  return GameFrame::GlobalData::IsReleaseVersion() ? LiveClock() : DeviceNowMs();
}

// Takes a new base from the server time, or from the device clock when there is none. A later
// GF_ReceiveServerTime message replaces both bases again.
void GameStatisticsOffNetStrategy::SynchronizeClock() {
  const int64_t server = ServerTimeMs();
  clockBase = server > 0 ? server : DeviceNowMs();
  realTimeBase = RealTimeMs();
  if (GameFrame::HttpManager* http = GameFrame::HttpManager::Current(); http && http->GetLoginTransmitter())
    http->RequestServerTime();
}

void GameStatisticsOffNetStrategy::UpdateDate(const MsgArgs&) {
  // A base of 0 means the clock has not been set yet.
  if (clockBase == 0) SynchronizeClock();
  const float dt = engine::Time::DeltaTime();
  oneSecond += dt;
  thirtySeconds += dt;
  if (oneSecond >= 1) {
    // Subtracting keeps the remainder, so 1.02 leaves 0.02 and the beat does not drift. The block
    // runs at most once per call: after a frame of 3.5 seconds the rest is worked off in the
    // following frames.
    oneSecond -= 1;
    Stats::SetEventCount(10000, LiveClock());
    const GameFrame::DateTime now = TimeHelper::ToDateTimeLong(Stats::GameValue(10000));
    const int64_t expected[] = {now.Hour(), DayOfWeek(now), now.Day()};
    const int32_t ids[] = {10500, 10501, 10502};
    for (int i = 0; i < 3; ++i)
      if (Stats::GameValue(ids[i]) != expected[i]) CommonMsgDispatcher::SendMessageGetKey(Stats::MessageKey(ids[i]));
  }
  if (thirtySeconds >= 30) {
    thirtySeconds -= 30;
    const int32_t duration = DurationTime();
    // Written only when the value differs, so an unchanged duration causes no counter write every
    // thirty seconds.
    if (Stats::GameValue(10800) != duration) Stats::SetEventCount(10800, duration);
    SynchronizeClock();
  }
}

void GameStatisticsOffNetStrategy::RegisterDailyRefresh() {
  if (!record) return;
  TimeToRefreshControl* refresh = TimeToRefreshControl::I();
  // LoadFromText can run again; without removing the old handle, one refresh would call
  // DailyRefresh twice and count 10901 twice.
  if (refreshToken) refresh->RemoveRefreshHandle(0, refreshToken);
  refreshToken = refresh->AddRefreshHandle(0, record->lastRefreshTimeStamp, [this](int64_t stamp) { DailyRefresh(stamp); },
                                           nullptr, 86400);
}

void GameStatisticsOffNetStrategy::DailyRefresh(int64_t stampMs) {
  if (!record) return;
  // Saved with the record, so the next RegisterDailyRefresh starts from the last refresh that was
  // handled.
  record->lastRefreshTimeStamp = stampMs;
  GameStatisticsControl::I()->SetIsDirty(true);
  Stats::AddEventCount(10901, 1);
  for (int32_t id : {10004, 10005, 10009, 10010, 10016, 10801}) Stats::ResetEventCount(id);
  // Integer division gives whole days since the first start: 129,600,000 ms is a day and a half
  // and gives 1. Counter 10901 counts refreshes instead, so the two can differ.
  Stats::SetEventCount(10900, (Stats::GameValue(10000) - record->firstStartTimeStamp) / kDayMs);
}

// Tries the text as compressed JSON first, then as plain JSON. Empty text means there is no record
// yet and goes straight to a fresh one, without a refusal.
void GameStatisticsOffNetStrategy::LoadFromText(const std::string& text) {
  std::optional<GameStatisticsJsonData> loaded;
  if (!text.empty()) {
    std::string error;
    loaded = ReadStatisticsJson(GameFrame::StatistUtils::GZipDecompressString(text), &error);
    if (!loaded) loaded = ReadStatisticsJson(text, &error);
    // Starting fresh would overwrite the first start and the days played at
    // the next save: the record base keeps the unreadable text aside.
    if (!loaded) manager->RefuseRecordText("统计数据解析失败:" + error);
  }
  if (!loaded) {
    loaded.emplace();
    const int64_t server = ServerTimeMs();
    if (server > 0) {
      loaded->firstStartTimeStamp = server;
      Stats::SetEventCount(10000, server);
    } else {
      loaded->firstStartTimeStamp = DeviceNowMs();
    }
    // The fresh record differs from what is stored, so it is marked for saving even if nothing is
    // counted afterwards.
    GameStatisticsControl::I()->SetIsDirty(true);
  }
  // The clock is set before the record is handed over, because OnRecord may run the initOver
  // callback, which can already ask for the time.
  SynchronizeClock();
  if (updateData) updateData(*loaded);
  // Registered once the manager holds the record, whose stamp the refresh moves on.
  record = manager->Record();
  RegisterDailyRefresh();
  Stats::SetEventCount(10800, DurationTime());
  // Steps once per load, not once per OnInit.
  Stats::AddEventCount(10902, 1);
}

// Rebuilds the list from the table, in ascending id order because the table is a map. Counters at
// 0 without sub-counters are left out, while one at 0 with a sub-counter is kept. Empty lists are
// also reset in the table itself.
void GameStatisticsOffNetStrategy::OnSave(GameStatisticsJsonData& rec, CounterTable& table) {
  rec.datas.clear();
  for (auto& [id, data] : table) {
    if (data.items && data.items->empty()) data.items.reset();
    if (data.count == 0 && !data.items) continue;
    rec.datas.push_back(data);
  }
  manager->SaveLocalData(GameFrame::StatistUtils::GZipCompressString(WriteStatisticsJson(rec)));
}

// --- manager ---

GameStatisticsManager::GameStatisticsManager() = default;
GameStatisticsManager::~GameStatisticsManager() {
  if (strategy) strategy->ReleaseStrategy();
}

void GameStatisticsManager::OnInit() {
  strategy = std::make_unique<GameStatisticsOffNetStrategy>();
  registerToken = MsgDispatcher::AddEventListener("CommonGameModule_StatisticsEventResiger", [](const MsgArgs* a) {
    if (!a || a->size() < 2) return;
    auto id = ArgInteger((*a)[0]);
    // Matches only a value stored as StatisticsValueFunc; a bare lambda inside the argument gives
    // null and is ignored.
    const StatisticsValueFunc* fn = std::any_cast<StatisticsValueFunc>(&(*a)[1]);
    if (id && fn && *fn) Stats::RegisteredValueFunc(static_cast<int32_t>(*id), *fn);
  });
  setToken = MsgDispatcher::AddEventListener("CommonGameModule_StatisticsEventSet", [](const MsgArgs* a) {
    if (!a || a->size() < 2 || a->size() > 3) return;
    auto id = ArgInteger((*a)[0]);
    if (!id) return;
    auto* funcs = GameStatisticsControl::I()->ValueFuncs();
    // An id with a value function is computed, so a message cannot set it: once OnRecord has
    // registered 10001, a message of 10001 and 5 is dropped.
    if (funcs && funcs->count(static_cast<int32_t>(*id))) return;
    auto value = ArgInteger((*a)[1]);
    if (!value) return;
    // Two arguments are id and value, three are id, value and sub-id. SetEventCount takes the
    // sub-id before the value, hence the swapped order below.
    if (a->size() == 2) {
      Stats::SetEventCount(static_cast<int32_t>(*id), *value);
    } else if (auto sub = ArgInteger((*a)[2])) {
      Stats::SetEventCount(static_cast<int32_t>(*id), static_cast<int32_t>(*sub), *value);
    }
  });
  strategy->InitData(*this, [this](GameStatisticsJsonData& loaded) { OnRecord(loaded); });
}

void GameStatisticsManager::UpdateDataCallBack(const std::string& json) {
  if (strategy) strategy->LoadFromText(json);
  // Sent after the load, so listeners find the new record already in the table.
  CommonMsgDispatcher::SendMessage("CommonModule_StatisticsData_Refresh");
}

void GameStatisticsManager::OnRecord(GameStatisticsJsonData& loaded) {
  record = std::move(loaded);
  // A loaded counter replaces the entry with the same id, and the last one wins if an id occurs
  // twice. Entries the record does not name stay.
  for (GameStatisticsData& d : record->datas) table[d.StatisticsEvent] = d;
  RegisterOwnValueFuncs();
  if (firstLoad) {
    // Cleared before the callback, so code run by it already sees IsFirstLoad as false. Later
    // loads skip the callback until OnRelease sets the flag again.
    firstLoad = false;
    if (const auto& done = GameStatisticsControl::I()->initOver()) done();
  }
}

void GameStatisticsManager::RegisterOwnValueFuncs() {
  // The functions capture this bare pointer, so they depend on the strategy staying alive; each
  // load registers them anew with the current one.
  GameStatisticsStratrgyBase* s = strategy.get();
  Stats::RegisteredValueFunc(10000, [s](const MsgArgs& a) { return s->Value10000(a); });
  for (int32_t id : {10015, 10011, 10901, 10900, 10800, 10003, 10002, 10001, 10902, 10013})
    Stats::RegisteredValueFunc(id, [s, id](const MsgArgs&) { return s->OwnCount(id); });
  // These two are counted per item only, so a read without a sub-id is logged as an error.
  Stats::RegisteredValueFunc(10007, [s](const MsgArgs& a) { return s->SubCount(10007, a, true); });
  Stats::RegisteredValueFunc(10008, [s](const MsgArgs& a) { return s->SubCount(10008, a, true); });
  // The per-activity count, read by its sub-id as 10600 and 10700 are; the own count without one.
  Stats::RegisteredValueFunc(20000, [s](const MsgArgs& a) { return a.empty() ? s->OwnCount(20000) : s->SubCount(20000, a, false); });
  Stats::RegisteredValueFunc(10600, [s](const MsgArgs& a) { return s->SubCount(10600, a, false); });
  Stats::RegisteredValueFunc(10700, [s](const MsgArgs& a) { return s->SubCount(10700, a, false); });
  Stats::RegisteredValueFunc(10500, [s](const MsgArgs& a) { return s->Value10500(a); });
  Stats::RegisteredValueFunc(10501, [s](const MsgArgs& a) { return s->Value10501(a); });
  Stats::RegisteredValueFunc(10502, [s](const MsgArgs& a) { return s->Value10502(a); });
}

void GameStatisticsManager::OnSave() {
  // The hook runs before the strategy writes, so its changes to the table are saved; changes to
  // the record's datas are not, since the strategy rebuilds that list.
  if (SaveDataDel && record) SaveDataDel(*record, table);
  if (!record || !strategy) return;
  strategy->OnSave(*record, table);
}

void GameStatisticsManager::OnRelease() {
  if (registerToken) MsgDispatcher::RemoveEventListener("CommonGameModule_StatisticsEventResiger", registerToken);
  if (setToken) MsgDispatcher::RemoveEventListener("CommonGameModule_StatisticsEventSet", setToken);
  registerToken = setToken = 0;
  // Comes before the reset of the record, because the strategy's refresh handler works on that
  // record through a pointer.
  if (strategy) strategy->ReleaseStrategy();
  table.clear();
  record.reset();
  firstLoad = true;
}

}  // namespace CommonGameModule::GameStatistics
