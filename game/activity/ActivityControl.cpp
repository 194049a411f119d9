/*
 * Builds the activity tree from the tables and drives it from frame to frame. Init sets up
 * records, activities, services, listeners and the frame call in that order, and Dispose takes
 * them down again. Each frame Updata first advances states and then saves what changed. The tree
 * is owned through activities_ and each parent's children, while all_ is a flat list of plain
 * pointers into it that the lookups and loops use.
 */
#include "game/activity/ActivityControl.h"

#include <any>

#include "framework/boot/CLog.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/TaskActivity.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/events/EventTime.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

namespace {
constexpr int64_t kDayMs = 86'400'000;
// Parents nest this deep at most; deeper rows are a table fault.
constexpr int kMaxDepth = 4;

// The first argument may be a window pointer or a class name. The pointer form of any_cast gives
// null on another type instead of throwing, so anything else ends as "".
std::string WindowClass(const GameFrame::MsgArgs* args) {
  if (!args || args->empty()) return {};
  if (auto* ui = std::any_cast<GameFrame::BaseUI*>(&(*args)[0]); ui && *ui) return (*ui)->ClassName();
  if (auto* name = std::any_cast<std::string>(&(*args)[0])) return *name;
  return {};
}
}  // namespace

ActivityControl::~ActivityControl() { Dispose(); }

int64_t ActivityControl::NowMs() { return EventNowMs(); }

// Before Init and after Dispose callers get the fallback, which is never written to storage.
ActivityRecords& ActivityControl::Records() { return records_ ? records_->data : fallback_; }

ActivityBase* ActivityControl::FindActivity(int32_t id) const {
  for (ActivityBase* a : all_)
    if (a->ActivityId() == id) return a;
  return nullptr;
}

// Adds the row's activity to `into` and to all_ before going down to its children; this is what
// puts parents ahead of children in all_.
void ActivityControl::Build(const ActivityConfig& row, ActivityBase* parent,
                            std::vector<std::unique_ptr<ActivityBase>>& into, int depth) {
  if (FindActivity(row.id)) {
    CLog::Error("活动重复:", row.id);
    return;
  }
  std::unique_ptr<ActivityBase> act = ActivityExtend::Create(row);
  act->Setup(row.id, &row, parent);
  // Moving the unique_ptr leaves the object where it is, so this pointer stays good for all_ and
  // as the children's parent.
  ActivityBase* raw = act.get();
  into.push_back(std::move(act));
  all_.push_back(raw);
  // Top-level rows have depth 0. A row at depth 4 is still built, and only its children are left
  // out.
  if (depth >= kMaxDepth) return;
  for (const ActivityConfig& child : ActivityConfigMgr::Instance().dicActivity)
    if (child.parentId == row.id && child.id != row.id) Build(child, raw, raw->children_, depth + 1);
}

void ActivityControl::Init() {
  if (initialized_) return;
  initialized_ = true;
  ActivityConfigMgr& tables = ActivityConfigMgr::Instance();
  tables.Initialize();
  records_ = ActivityDataManager::Take<ActivityDataManager>();

  for (const ActivityConfig& row : tables.dicActivity) {
    // Only top-level rows are built here; the others are reached through their parents, and this
    // loop merely reports those whose parent has no row.
    if (row.parentId == 0) {
      Build(row, nullptr, activities_, 0);
    } else if (!tables.GetActivityConfig(row.parentId)) {
      CLog::Error("活动的父活动不存在:", row.id, row.parentId);
    }
  }
  // Children first: a parent's set-up reads its children.
  for (auto it = all_.rbegin(); it != all_.rend(); ++it) (*it)->OnInit();

  services_.push_back(ItemServices::Register<IActivityItemService>(*this));
  services_.push_back(EventServices::Register<ICustomActivityService>(*this));
  dailyToken_ = TimeToRefreshControl::I()->AddRefreshHandle(
      0, Records().lastDailyRefresh, [this](int64_t stamp) { DailyRefresh(stamp); }, nullptr, 86400);
  openToken_ = MsgDispatcher::AddEventListener(
      "OpenUI", [](const GameFrame::MsgArgs* a) { ActivityExtend::OnWindowOpened(WindowClass(a)); });
  closeToken_ = MsgDispatcher::AddEventListener(
      "CloseUI", [](const GameFrame::MsgArgs* a) { ActivityExtend::OnWindowClosed(WindowClass(a)); });
  frame_.Start([this](float elapsed, float realElapsed) { Updata(elapsed, realElapsed); });
  // States and bound buttons are right from the start, not a second later.
  bindingTimer_ = 1.0f;
  // The records wait for the first frame update: a refresh that is already
  // due (a first start, a new day) runs in the refresh control's update just
  // before it, so that one save holds both.
  Advance(0);
}

void ActivityControl::Updata(float elapsed, float realElapsed) {
  if (!initialized_) return;
  Advance(realElapsed);
  // OnSave leaves the dirty flag set while the record has not loaded, so the save is tried again
  // each frame until it has.
  if (records_ && records_->dirty) records_->OnSave();
  for (ActivityBase* a : all_) a->SaveChanged();
}

void ActivityControl::Advance(float realElapsed) {
  const int64_t now = NowMs();
  // All states move before the first OnUpdate, so an activity that looks at its parent or children
  // there sees states of the same moment.
  for (ActivityBase* a : all_) a->UpdateState(now);
  for (ActivityBase* a : all_) a->OnUpdate(now);
  // Counts unscaled time, so the buttons keep counting down when the game's time scale is 0.
  bindingTimer_ += realElapsed;
  if (bindingTimer_ >= 1.0f) {
    bindingTimer_ = 0;
    ActivityExtend::RefreshBindings(now);
  }
}

void ActivityControl::Dispose() {
  if (!initialized_) return;
  initialized_ = false;
  frame_.Stop();
  if (TimeToRefreshControl* refresh = TimeToRefreshControl::Existing(); refresh && dailyToken_)
    refresh->RemoveRefreshHandle(0, dailyToken_);
  dailyToken_ = 0;
  if (openToken_) MsgDispatcher::RemoveEventListener("OpenUI", openToken_);
  if (closeToken_) MsgDispatcher::RemoveEventListener("CloseUI", closeToken_);
  openToken_ = closeToken_ = 0;
  // The services answer from all_, so they are withdrawn before the activities go.
  services_.clear();
  all_.clear();
  activities_.clear();
  // The data manager pool owns the manager; only the link is dropped.
  records_ = nullptr;
}

// The stamp is recorded even when no statistics service is there, and the next Updata saves it.
void ActivityControl::DailyRefresh(int64_t stampMs) {
  Records().lastDailyRefresh = stampMs;
  if (records_) records_->dirty = true;
  IStatisticsService* stats = EventServices::Statistics();
  if (!stats) return;
  // Whole days since the launch, rounded down: a stamp 2.5 days after it gives 2. Activities
  // without a launch time are passed over.
  for (ActivityBase* a : all_)
    if (a->IsRunning() && a->LaunchTime() != 0) stats->SetEventCount(20000, a->ActivityId(), (stampMs - a->LaunchTime()) / kDayMs);
}

// Goes to the first pass child in all_, whatever its state; without one the count is dropped.
void ActivityControl::AddPassFuel(int64_t count) {
  for (ActivityBase* a : all_)
    if (auto* pass = dynamic_cast<TrafficPermitChildActivity*>(a)) {
      pass->AddExp(count);
      return;
    }
}

void ActivityControl::UnlockPassAdvance(int64_t count) {
  for (ActivityBase* a : all_)
    if (auto* pass = dynamic_cast<TrafficPermitChildActivity*>(a)) {
      pass->UnlockAdvance(count);
      return;
    }
}

// False tells the caller that no weekly task activity took the liveness.
bool ActivityControl::AddWeeklyLiveness(int64_t count) {
  auto* weekly = GetActivity<ChildTaskActivity>(ChildTaskActivity::WeeklyId);
  if (!weekly) return false;
  weekly->AddLiveness(count);
  return true;
}

bool ActivityControl::IsRunning(int32_t activityId) {
  ActivityBase* a = FindActivity(activityId);
  return a && a->IsRunning();
}

// Stays true from the warm-up through the whole run, but only for activities that have warm-up
// minutes.
bool ActivityControl::IsWarmUpDue(int32_t activityId) {
  ActivityBase* a = FindActivity(activityId);
  return a && a->Config() && a->Config()->warmUpMinutes > 0 &&
         (a->State() == EActivityState::WarmUp || a->State() == EActivityState::Running);
}
