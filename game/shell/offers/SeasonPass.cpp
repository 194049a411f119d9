/*
 * Computes the season pass's state from the wall clock: the start date is moved on by whole
 * cycles, and the days since then tell active days from pause days. InitPass must run first, since
 * it finds the activities and reads the cycle length, start date and unlock level that the other
 * methods rely on. The start stamp of the last cycle seen is kept in the record, and a difference
 * from it resets the pass progress. Won levels feed experience in through the item system, and the
 * countdown announces each cycle's end.
 */
#include <string>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/events/ActControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemManager.h"
#include "game/items/RewardData.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/OfferServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "framework/storage/NumberField.h"

// The season pass's operations of the timer controller: cycles of active and
// pause days from the configured start date, experience per won level.

using GameFrame::CLog;
using GameFrame::DateTime;
using GameFrame::TimeHelper;

namespace {

constexpr int64_t kTicksPerDay = DateTime::TicksPerDay;

std::shared_ptr<const SettingConfig> Settings() { return ConfigMgr::Instance().settingConfig; }

// Whole days of a span in ticks, truncated toward zero.
int64_t WholeDays(int64_t ticks) { return ticks / kTicksPerDay; }

// Gives an empty string while the language module is absent; texts without arguments skip the
// formatting path.
std::string Lang(std::string_view key, std::initializer_list<GameFrame::FormatArg> args) {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  if (!lang) return {};
  return args.size() ? lang->GetFormat(key, args) : lang->Get(key);
}

}  // namespace

void TimerControl::InitPass() {
  passActivity = ActivityControl::I()->GetActivity<TrafficPermitActivity>(TrafficPermitActivity::Id);
  passChildActivity = passActivity ? passActivity->GetChildActivity<TrafficPermitChildActivity>(TrafficPermitChildActivity::Id)
                                   : nullptr;
  auto settings = Settings();
  passCycleDays = settings ? settings->PassActiveTime + settings->PassIntervalTime : 0;
  // Cleared before parsing, so a missing row or an unreadable date leaves the pass inactive. Later
  // calls move passStartDate on, and running this again takes the configured date anew.
  passStartDateValid = false;
  if (const ActivityConfig* row = ActivityConfigMgr::Instance().GetActivityConfig(kPassConfigId)) {
    if (!row->launchParams.empty()) passStartDateValid = ActControl::TryParseStringToDate(row->launchParams[0], passStartDate);
    if (row->launchParams.size() > 1)
      if (auto level = GameFrame::numberfield::FromText<int32_t>(row->launchParams[1])) passUnlockLevel_ = *level;
  }
}

bool TimerControl::CheckPassUnlock() const { return CurrentLevelId() >= passUnlockLevel_; }

// More than a query: it may move passStartDate and reset the pass progress.
bool TimerControl::CheckPassInActTime() {
  if (!passStartDateValid) {
    CLog::Log("通行证开放时间设置不合法");
    return false;
  }
  if (passCycleDays <= 0) {
    CLog::Log("通行证周期天数不合法", passCycleDays);
    return false;
  }
  const DateTime now = ItemManager::GetNowDateTime();
  const int64_t d = WholeDays(now.Ticks() - passStartDate.Ticks());
  // Integer division drops the unfinished cycle: with 30-day cycles and 65 days gone, 65 / 30 * 30
  // moves the start by 60 days and leaves day 5.
  if (d >= passCycleDays) passStartDate = passStartDate.AddTicks(d / passCycleDays * passCycleDays * kTicksPerDay);
  const int64_t start = TimeHelper::ToTimestampLong(passStartDate);
  // Comparing with the stored stamp, not with whether the start has just moved, makes the reset
  // happen once per cycle, across restarts too. A changed start date in the table also counts as a
  // new cycle.
  if (timerDataManager && start != timerDataManager->PrePassResetStartTime()) {
    timerDataManager->PrePassResetStartTime(start);
    if (passChildActivity) passChildActivity->ResetPassProgress();
    CLog::Log("通行证进度重置");
  }
  // Before the start date the pass is not active, however near the start.
  if (now < passStartDate) return false;
  // Twelve hours before the start would truncate to day 0 and pass as active, which is why the
  // return above comes first.
  const int64_t t = WholeDays(now.Ticks() - passStartDate.Ticks());
  auto settings = Settings();
  // With 28 active and 2 pause days, days 0 to 27 are active and days 28 and 29 are not. Without
  // settings no day is.
  return t % passCycleDays < (settings ? settings->PassActiveTime : 0);
}

// CheckPassInActTime stands last because of its side effects: from here it runs only for an
// unlocked pass whose child activity exists.
bool TimerControl::CheckPassIsActive() { return passChildActivity && CheckPassUnlock() && CheckPassInActTime(); }

bool TimerControl::CheckPassPremiumIsActive() const {
  if (!passChildActivity || !passChildActivity->IsRunning()) return false;
  const std::vector<int32_t>& advance = passChildActivity->moduleData().ext.advance;
  return !advance.empty() && advance[0] != 0;
}

bool TimerControl::CheckPassHasRewardCanClaim() {
  if (!passChildActivity) return false;
  const TrafficPermitExt& ext = passChildActivity->moduleData().ext;
  // Level 1 is not looked at, and a level without a table row is skipped.
  for (int32_t lv = ext.lv; lv >= 2; --lv) {
    const PubtrafficPermitConfig* row = ActivityConfigMgr::Instance().GetTrafficConfig(ext.activityId, lv);
    if (!row) continue;
    const TrafficPermitItemData claims = passChildActivity->GetTrafficPermitItemData(row->id);
    // A claim list shorter than the bought tracks counts as unclaimed: with one bought track and
    // an empty list, the reward is due.
    for (size_t i = 0; i < ext.advance.size(); ++i)
      if (ext.advance[i] != 0 && (i >= claims.adv.size() || claims.adv[i] == 0)) return true;
    if (claims.norm == 0) return true;
  }
  return false;
}

void TimerControl::SettlePassExp() {
  if (!CheckPassIsActive()) return;
  // A looping pass table has no top level.
  const int32_t max = passChildActivity->MaxLv();
  if (max >= 0 && passChildActivity->moduleData().ext.lv >= max) return;
  auto settings = Settings();
  const int32_t fuel = settings ? settings->LevelFuelCount : 0;
  GlobalItemManager::Instance().AddRewardsByItemSelf({RewardData(kPassExpItemId, fuel)});
  // Adds up over several wins until ResetPassLevelUpShowNum clears it.
  if (LevelControl::I()->BackToHomeMode) passLevelUpExp += fuel;
}

bool TimerControl::CheckPopPassUI() {
  // The stored flag is tested first, so once the window has popped this no longer touches the pass
  // cycle.
  if (!timerDataManager || timerDataManager->IsUnlockPass() == 1 || !CheckPassIsActive()) return false;
  timerDataManager->IsUnlockPass(1);
  return true;
}

std::string TimerControl::GetPassCountDown(bool showTip) {
  if (!passStartDateValid || passCycleDays <= 0) return Lang("Activity_TimeCountEnd", {});
  const DateTime now = ItemManager::GetNowDateTime();
  const int64_t d = WholeDays(now.Ticks() - passStartDate.Ticks());
  // Moves the start without resetting progress; CheckPassInActTime still notices the new cycle,
  // because it compares the stored stamp.
  if (d >= passCycleDays) passStartDate = passStartDate.AddTicks(d / passCycleDays * passCycleDays * kTicksPerDay);
  auto settings = Settings();
  const int64_t activeTicks = int64_t{settings ? settings->PassActiveTime : 0} * kTicksPerDay;
  const int64_t seconds = (activeTicks - (now.Ticks() - passStartDate.Ticks())) / DateTime::TicksPerSecond;

  if (seconds <= 0) {
    // Announced at the first call at or past 0:00 of each cycle, however
    // many screens ask and whether or not one asked at 0:00 exactly.
    const int64_t cycle = TimeHelper::ToTimestampLong(passStartDate);
    if (passEndAnnouncedFor_ != cycle) {
      // Set before the tip and the message, so a listener asking for the countdown again does not
      // announce twice. A first call without showTip also uses up the cycle's tip.
      passEndAnnouncedFor_ = cycle;
      if (showTip)
        if (IOfferScreens* screens = OfferServices::Screens()) screens->ShowTip(Lang("Activity_TimeCountEnd", {}));
      GameFrame::MsgDispatcher::SendMessage("UpdatePass");
    }
    // At exactly 0 the minute text still shows zero minutes and seconds; the end text begins below
    // that.
    if (seconds < 0) return Lang("Activity_TimeCountEnd", {});
  }
  // For 129,600 seconds this gives 1 day and 36 % 24 = 12 hours, so the day text is used.
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  if (days >= 1) return Lang("Activity_TimeCountDay", {days, hours});
  if (hours >= 1) return Lang("Activity_TimeCountHour", {hours, minutes});
  return Lang("Activity_TimeCountMin", {minutes, secs});
}
