/*
 * Keeps numeric counters by id, each with optional sub-counters, and tells listeners about every
 * change made through its writers. GameStatisticsExpansion does the reading and writing on the
 * table of the manager that GameStatisticsControl holds; without a manager, reads give 0. The
 * control creates or finds that manager in OnInit, steps its strategy and saves dirty data from
 * Update, and serves the same counters to other modules through two service interfaces. GameValue
 * lets a registered function stand in for a stored counter, and those functions exist only between
 * OnInit and Dispose.
 */
#include "game/online/GameStatisticsControl.h"


#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"

using GameFrame::CLog;
using GameFrame::CommonMsgDispatcher;
using GameFrame::MsgArgs;

namespace CommonGameModule::GameStatistics {

std::optional<int64_t> ArgInteger(const std::any& v) {
  // The pointer form of any_cast gives null on another type instead of throwing, and it matches
  // the exact type only, so each width needs its own test.
  if (auto* p = std::any_cast<int32_t>(&v)) return *p;
  if (auto* p = std::any_cast<int64_t>(&v)) return *p;
  if (auto* p = std::any_cast<uint32_t>(&v)) return *p;
  if (auto* p = std::any_cast<int16_t>(&v)) return *p;
  if (auto* p = std::any_cast<uint64_t>(&v)) {
    // A larger value would turn negative in the signed result.
    if (*p > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(*p);
  }
  auto integral = [](double d) -> std::optional<int64_t> {
    // The first test catches NaN, and the range tests come before the cast because converting an
    // out-of-range double is undefined. 3.0 gives 3, while 2.5 casts to 2, differs, and gives
    // none.
    if (d != d || d < -9.2e18 || d > 9.2e18 || static_cast<double>(static_cast<int64_t>(d)) != d) return std::nullopt;
    return static_cast<int64_t>(d);
  };
  if (auto* p = std::any_cast<double>(&v)) return integral(*p);
  if (auto* p = std::any_cast<float>(&v)) return integral(*p);
  if (auto* p = std::any_cast<std::string>(&v)) return GameFrame::numberfield::WholeFromText<int64_t>(*p);
  return std::nullopt;
}

namespace {

CounterTable* Table() {
  GameStatisticsManager* m = GameStatisticsControl::I()->Manager();
  // Null until OnInit has set a manager; the callers test for it.
  return m ? &m->Table() : nullptr;
}

void MarkDirty() { GameStatisticsControl::I()->SetIsDirty(true); }

void Announce(int32_t id, int64_t change) {
  CommonMsgDispatcher::SendMessageGetKey(GameStatisticsExpansion::MessageKey(id), change);
}
void Announce(int32_t id, int64_t change, int32_t sub) {
  CommonMsgDispatcher::SendMessageGetKey(GameStatisticsExpansion::MessageKey(id), change, sub);
}

StatisticsItemData* FindItem(GameStatisticsData& d, int32_t sub) {
  if (!d.items) return nullptr;
  for (StatisticsItemData& i : *d.items)
    if (i.eventId == sub) return &i;
  return nullptr;
}

// Removes the counter with its sub-counters and announces minus its count.
void RemoveCounter(int32_t id) {
  CounterTable* t = Table();
  int64_t old = 0;
  if (t)
    if (auto it = t->find(id); it != t->end()) {
      // Read before the erase, which destroys the entry.
      old = it->second.count;
      t->erase(it);
    }
  // Sent even when there was no counter; the change is then 0.
  Announce(id, -old);
}

}  // namespace

// --- expansion ---

void GameStatisticsExpansion::SetEventCount(int32_t id, int64_t value) {
  MarkDirty();
  // Zero isn't stored: the whole entry goes, sub-counters included, and reads then give 0.
  if (value == 0) {
    RemoveCounter(id);
    return;
  }
  CounterTable* t = Table();
  if (!t) return;
  // A missing counter is added at 0 first, so the difference below is right for new and old ones
  // alike: 5 set to 8 announces 3, a new 8 announces 8.
  auto [it, added] = t->try_emplace(id, id, 0);
  const int64_t old = it->second.count;
  it->second.count = value;
  Announce(id, value - old);
}

// Sets one sub-counter and leaves the total of an existing counter as it is. A listed sub going
// from 3 to 10 announces 7 together with the sub id. Unlike the form without a sub, a value of 0
// is stored and nothing is removed.
void GameStatisticsExpansion::SetEventCount(int32_t id, int32_t sub, int64_t value) {
  MarkDirty();
  CounterTable* t = Table();
  if (!t) return;
  int64_t old = 0;
  if (auto it = t->find(id); it != t->end()) {
    GameStatisticsData& d = it->second;
    if (!d.items) d.items.emplace();
    if (StatisticsItemData* item = FindItem(d, sub)) {
      old = item->count;
      item->count = value;
    } else {
      d.items->push_back({sub, value});
    }
  } else {
    GameStatisticsData d(id, 0);
    if (sub != 0)
      d.items = std::vector<StatisticsItemData>{{sub, value}};
    else
      d.count = value;
    t->emplace(id, std::move(d));
  }
  Announce(id, value - old, sub);
}

void GameStatisticsExpansion::AddEventCount(int32_t id, int64_t delta) {
  MarkDirty();
  CounterTable* t = Table();
  if (!t) return;
  // Starts a missing counter at 0. An entry whose sum comes back to 0 stays in the table.
  t->try_emplace(id, id, 0).first->second.count += delta;
  Announce(id, delta);
}

// Adds to the sub-counter alone; a caller that wants the total to grow as well has to add to it
// separately.
void GameStatisticsExpansion::AddEventCount(int32_t id, int32_t sub, int64_t delta) {
  MarkDirty();
  CounterTable* t = Table();
  if (!t) return;
  GameStatisticsData& d = t->try_emplace(id, id, 0).first->second;
  if (!d.items) d.items.emplace();
  if (StatisticsItemData* item = FindItem(d, sub))
    item->count += delta;
  else
    d.items->push_back({sub, delta});
  Announce(id, delta, sub);
}

void GameStatisticsExpansion::ResetEventCount(int32_t id) {
  MarkDirty();
  RemoveCounter(id);
}

int64_t GameStatisticsExpansion::EventCount(int32_t id) {
  CounterTable* t = Table();
  if (!t) return 0;
  // Looks up with find, so that reading an unknown id doesn't create an entry.
  auto it = t->find(id);
  return it == t->end() ? 0 : it->second.count;
}

int64_t GameStatisticsExpansion::EventCount(int32_t id, int32_t sub) {
  CounterTable* t = Table();
  if (!t) return 0;
  auto it = t->find(id);
  if (it == t->end()) return 0;
  // A counter without a sub list answers for any sub with its own count; once it has a list, an
  // unlisted sub reads 0.
  if (!it->second.items) return it->second.count;
  StatisticsItemData* item = FindItem(it->second, sub);
  return item ? item->count : 0;
}

int64_t GameStatisticsExpansion::GameValue(int32_t id, const MsgArgs& args) {
  if (auto* funcs = GameStatisticsControl::I()->ValueFuncs())
    if (auto it = funcs->find(id); it != funcs->end()) return it->second(args);
  if (args.empty()) return EventCount(id);
  if (args.size() == 1)
    if (auto sub = ArgInteger(args[0]); sub && *sub >= INT32_MIN && *sub <= INT32_MAX)
      return *sub != 0 ? EventCount(id, static_cast<int32_t>(*sub)) : EventCount(id);
  CLog::Error("未注册GameValue函数，无法传入参数");
  return 0;
}

void GameStatisticsExpansion::RegisteredValueFunc(int32_t id, StatisticsValueFunc function) {
  auto* funcs = GameStatisticsControl::I()->ValueFuncs();
  // Registrations made before OnInit or after Dispose are dropped, as there is no map to hold
  // them.
  if (!funcs || !function) return;
  funcs->try_emplace(id, std::move(function));
}

const std::string& GameStatisticsExpansion::MessageKey(int32_t id) {
  // Entries are never erased and a std::map doesn't move its nodes, so the returned references
  // stay valid as more keys are added.
  static std::map<int32_t, std::string> keys;
  auto it = keys.find(id);
  if (it == keys.end()) it = keys.emplace(id, std::to_string(id)).first;
  return it->second;
}

// --- control ---

GameStatisticsControl::~GameStatisticsControl() {
  // The frame callback captures this object, so it is stopped before the members go.
  frame_.Stop();
  statisticsRegistration_.Reset();
  clockRegistration_.Reset();
}

void GameStatisticsControl::OnInit(std::function<void()> callback) {
  // Made before the manager starts, so that functions can be registered during its start. A
  // repeated OnInit keeps those already there.
  if (!valueFuncs_) valueFuncs_.emplace();
  initOver_ = std::move(callback);
  auto& pool = GameFrame::DataManagerPool::Instance();
  manager_ = nullptr;
  for (auto& [type, m] : pool.Managers())
    if (auto* s = dynamic_cast<GameStatisticsManager*>(m.get())) manager_ = s;
  if (!manager_) {
    auto made = std::make_unique<GameStatisticsManager>();
    GameStatisticsManager* raw = made.get();
    manager_ = raw;  // the manager's start reads and writes the counters through the control
    manager_ = pool.AddModel(std::move(made), true);
  }
  frame_.Start([this](float dt, float) { Update(dt); });
  statisticsRegistration_ = EventServices::Register<IStatisticsService>(*this);
  clockRegistration_ = ItemServices::Register<IGameClockService>(*this);
}

void GameStatisticsControl::Update(float deltaSeconds) {
  if (!manager_) return;
  // The strategy steps before the save, so a save in this frame includes what it changed.
  if (GameStatisticsStratrgyBase* s = manager_->Strategy()) s->Update();
  saveTimer_ += deltaSeconds;
  // The timer starts at 9, so the first save can come a little over a second after the start.
  // Later ones wait for ten seconds to build up, and a clean store isn't saved.
  if (saveTimer_ > 10 && dirty_) {
    saveTimer_ -= 10;
    manager_->OnSave();
  }
}

void GameStatisticsControl::Dispose() {
  // From here ValueFuncs gives null, so GameValue falls back to the stored counters.
  valueFuncs_.reset();
  frame_.Stop();
  statisticsRegistration_.Reset();
  clockRegistration_.Reset();
  CommonMsgDispatcher::Reset();
  initOver_ = nullptr;
}

void GameStatisticsControl::ResetEventCount(int32_t id) { RemoveCounter(id); }
void GameStatisticsControl::AddEventCount(int32_t id, int64_t delta) { GameStatisticsExpansion::AddEventCount(id, delta); }
int64_t GameStatisticsControl::GetEventCount(int32_t id) { return GameStatisticsExpansion::EventCount(id); }
int64_t GameStatisticsControl::GetEventCount(int32_t id, int32_t sub) { return GameStatisticsExpansion::EventCount(id, sub); }

void GameStatisticsControl::AddValue(int32_t statisticId, int64_t change) {
  GameStatisticsExpansion::AddEventCount(statisticId, change);
}
void GameStatisticsControl::SetEventCount(int32_t statisticId, int32_t sub, int64_t value) {
  GameStatisticsExpansion::SetEventCount(statisticId, sub, value);
}
std::optional<int64_t> GameStatisticsControl::GameClockMs() {
  // None tells callers that the record hasn't loaded, which a clock value of 0 couldn't.
  if (!manager_ || !manager_->Record()) return std::nullopt;
  return GameStatisticsExpansion::GameValue(10000);
}

}  // namespace CommonGameModule::GameStatistics
