/*
 * Works out an activity's state from its dates and the game clock, and signals the changes. Setup
 * fixes the dates and takes up the saved state; UpdateState then compares the clock with them,
 * writes changes to the record and marks it dirty. Launch stamps in the record keep the warm-up
 * report and the launch message to one per launch date.
 */
#include "game/activity/ActivityBase.h"

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/ActivityServices.h"
#include "game/events/ActControl.h"
#include "game/events/EventServices.h"

#include "framework/storage/RecordField.h"

JSON_RECORD_FIELDS(ActivityBaseData, id, state, launchedTime, warmUpReportedTime)
JSON_RECORD_FIELDS(ActivityRecords, activities, lastDailyRefresh)

using GameFrame::CLog;

namespace {
constexpr int64_t kMinuteMs = 60'000;

// Gives 0 for an empty list or a date that does not parse; the rest of the code reads 0 as no
// date.
int64_t ParseDate(const std::vector<std::string>& params) {
  GameFrame::DateTime date;
  if (params.empty() || !ActControl::TryParseStringToDate(params[0], date)) return 0;
  return GameFrame::TimeHelper::ToTimestampLong(date);
}

void SetStat(int32_t id, int32_t sub, int64_t value) {
  if (IStatisticsService* s = EventServices::Statistics()) s->SetEventCount(id, sub, value);
}
}  // namespace

ActivityBaseData& ActivityBase::baseData() {
  ActivityRecordManager<ActivityRecords>* m = ActivityControl::I()->RecordManager();
  // The cached pointer holds for one generation of the records; a new generation, or no manager,
  // means looking it up again.
  if (!data_ || !m || m->generation != dataGeneration_) {
    data_ = &ActivityControl::I()->Records().activities[id_];
    data_->id = id_;
    dataGeneration_ = m ? m->generation : 0;
  }
  return *data_;
}

int64_t ActivityBase::WarmUpStartTime() const {
  const int32_t minutes = config_ ? config_->warmUpMinutes : 0;
  // A warm-up of 30 minutes starts 1,800,000 ms before the launch; a missing row or a negative
  // value counts as 0.
  return launchMs_ - int64_t{minutes > 0 ? minutes : 0} * kMinuteMs;
}

void ActivityBase::Setup(int32_t id, const ActivityConfig* row, ActivityBase* parent) {
  id_ = id;
  config_ = row;
  parent_ = parent;
  const bool hasLaunch = row && !row->launchParams.empty() && !row->launchParams[0].empty();
  if (hasLaunch) {
    launchMs_ = ParseDate(row->launchParams);
    if (!launchMs_) CLog::Error("活动开启时间设置不合法:", id, row->launchParams[0]);
  } else if (parent) {
    // The parent's dates are copied, so the parent must be set up first.
    launchMs_ = parent->launchMs_;
  }
  const bool hasOver = row && !row->overParams.empty() && !row->overParams[0].empty();
  if (hasOver) {
    overMs_ = ParseDate(row->overParams);
    if (!overMs_) CLog::Error("活动结束时间设置不合法:", id, row->overParams[0]);
  } else if (parent && !hasLaunch) {
    overMs_ = parent->overMs_;
  }
  // Starting from the saved state keeps OnOver from running again for an activity saved as Over.
  state_ = static_cast<EActivityState>(baseData().state);
}

void ActivityBase::UpdateState(int64_t nowMs) {
  EActivityState next = EActivityState::Close;
  if (launchMs_ != 0) {
    if (nowMs < WarmUpStartTime())
      next = EActivityState::Close;
    else if (nowMs < launchMs_)
      next = EActivityState::WarmUp;
    else if (overMs_ == 0 || nowMs < overMs_)
      next = EActivityState::Running;
    else
      next = EActivityState::Over;
  }
  const EActivityState before = state_;
  state_ = next;
  ActivityRecordManager<ActivityRecords>* records = ActivityControl::I()->RecordManager();
  // The record is compared too, as it can differ from state_ after the records are replaced.
  if (next != before || static_cast<int32_t>(next) != baseData().state) {
    baseData().state = static_cast<int32_t>(next);
    if (records) records->dirty = true;
  }

  if (next == EActivityState::WarmUp || next == EActivityState::Running) {
    const int64_t warm = (nowMs - WarmUpStartTime()) / kMinuteMs;
    // Rounds up where the warm-up minutes round down: 61,000 ms before the launch counts as 2
    // minutes, 60,000 as 1.
    const int64_t until = next == EActivityState::WarmUp ? (launchMs_ - nowMs + kMinuteMs - 1) / kMinuteMs : 0;
    if (warm != warmMinutes_) SetStat(10600, id_, warm);
    if (until != untilMinutes_) SetStat(10700, id_, until);
    warmMinutes_ = warm;
    untilMinutes_ = until;
  }
  // The stamp is compared with the launch time, so a changed launch date is reported anew.
  if (next == EActivityState::WarmUp && baseData().warmUpReportedTime != launchMs_) {
    baseData().warmUpReportedTime = launchMs_;
    if (records) records->dirty = true;
    if (IActivityReportService* r = ActivityServices::Report())
      r->NewReport_activity_warmup(config_ ? config_->activityName : std::string(),
                                   parent_ && parent_->config_ ? parent_->config_->activityName : std::string());
  }
  if (next == EActivityState::Running && baseData().launchedTime != launchMs_) {
    // Stamped before the message and OnLaunch, so both already see this launch as recorded.
    baseData().launchedTime = launchMs_;
    if (records) records->dirty = true;
    GameFrame::CommonMsgDispatcher::SendMessage("CommonModule_Activity_Lunch", id_);
    OnLaunch();
  }
  if (next == EActivityState::Over && before != EActivityState::Over) OnOver();
}
