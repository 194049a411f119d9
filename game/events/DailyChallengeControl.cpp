/*
 * Keeps the player's daily challenge progress for one calendar month and turns the number of
 * passed days into up to four rewards. StartDailyChallenge stores the chosen day in curDay, which
 * then selects the level and is the day PassDailyChallenge credits. Methods that read or change
 * the monthly progress call CheckMonth first, so a month change during play is noticed without a
 * timer. Changes go to the data manager's record and are saved by the method that makes them.
 */
#include "game/events/DailyChallengeControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/TimeHelper.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"

// The record as it is saved.
JSON_RECORD_FIELDS(DailyChallengeData, month, passedDays, claimedLevels, tries, lastPlayDay,
                   curDay, guideDone, unlocked)

using GameFrame::DateTime;
using GameFrame::MsgDispatcher;
using GameFrame::TimeHelper;

void DailyChallengeControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<DailyChallengeDataManager>();
  data_ = manager_ ? &manager_->data : nullptr;
  CheckMonth();
}

void DailyChallengeControl::Save() {
  if (manager_) manager_->OnSave();
}

// Dividing a yyyymmdd number by 100 leaves yyyymm, so 20240517 becomes 202405 and the same month
// of another year still counts as new. Only the monthly progress is cleared; the unlock, the guide
// flag, curDay and lastPlayDay stay.
void DailyChallengeControl::CheckMonth() {
  if (!data_) return;
  const int32_t month = DayNumber(EventNowMs()) / 100;
  if (month == data_->month) return;
  data_->month = month;
  data_->passedDays.clear();
  data_->claimedLevels.clear();
  data_->tries.clear();
  ShowReawrdLevel = 0;
  Save();
}

bool DailyChallengeControl::isOpenDailyChallenge() const { return EventConfigs::Instance().settings.WbjLevelCount > 0; }
int32_t DailyChallengeControl::dailyChallengeUnlockLevel() const {
  return EventConfigs::Instance().settings.DailyChallengeUnlockLevel;
}

// The early return keeps a repeated call from saving and reporting the unlock again.
void DailyChallengeControl::UnlockDailyChallenge() {
  if (!data_ || data_->unlocked) return;
  data_->unlocked = true;
  Save();
  EventServices::ReportEvent("activity_unlock", {"CarOutEvent"});
}

int32_t DailyChallengeControl::GetTodayDay() const { return DayNumber(EventNowMs()) % 100; }
// For 20240517 the division gives 202405 and the remainder gives month 5.
int32_t DailyChallengeControl::GetTodayMonth() const { return DayNumber(EventNowMs()) / 100 % 100; }

int64_t DailyChallengeControl::GetOverTimeStamp() const {
  const DateTime now = TimeHelper::ToDateTimeLong(EventNowMs());
  // December has to roll over to January of the next year, as month 13 is not a valid date.
  const int year = now.Month() == 12 ? now.Year() + 1 : now.Year();
  const int month = now.Month() == 12 ? 1 : now.Month() + 1;
  return TimeHelper::ToTimestampLong(DateTime::FromCivil(year, month, 1));
}

std::string DailyChallengeControl::GetDailyChallengeCountDown() const {
  return RemainingTimeText(GetOverTimeStamp() - EventNowMs());
}

bool DailyChallengeControl::CheckPassDailyChallenge(int32_t day) {
  CheckMonth();
  return data_ && data_->passedDays.count(day);
}

// Day 1 up to and including today must be passed, so on the 3rd the days 1, 2 and 3 are checked.
// Without a record the first check already fails.
bool DailyChallengeControl::CheckAllCanEnterDayPassed() {
  for (int32_t d = 1; d <= GetTodayDay(); ++d)
    if (!CheckPassDailyChallenge(d)) return false;
  return true;
}

int32_t DailyChallengeControl::DailyChallengeProgress() {
  CheckMonth();
  return data_ ? static_cast<int32_t>(data_->passedDays.size()) : 0;
}

bool DailyChallengeControl::CheckHasClaimedReward(int32_t level) {
  CheckMonth();
  return data_ && data_->claimedLevels.count(level);
}

// Unreached, claimed or unconfigured levels are refused by ClaimProReward, so trying all four is
// harmless.
void DailyChallengeControl::CheckAndClaimProReward() {
  for (int32_t level = 1; level <= 4; ++level) ClaimProReward(level);
}

// Claims are independent of each other: level 3 can be taken before level 2 if enough days are
// passed. CheckHasClaimedReward refreshes the month, so the claim is measured against the current
// month's days.
bool DailyChallengeControl::ClaimProReward(int32_t level) {
  const DailyChallengeRewardConfig* row = EventConfigs::Instance().dicDailyChallengeReward.Find(level);
  if (!data_ || !row || CheckHasClaimedReward(level) || DailyChallengeProgress() < row->progress) return false;
  // The level is marked before anything is granted or announced, so a handler that asks again
  // during the claim finds it taken.
  data_->claimedLevels.insert(level);
  const auto rewards = ToRewards(row->rewardParams);
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  EventServices::OpenUI("GiftRewardClaimUI", {rewards, 0});
  ShowReawrdLevel = level;
  Save();
  MsgDispatcher::SendMessage("DailyChallenge_ClaimReward");
  EventServices::ReportEvent("activity_reward", {"CarOutEvent", std::to_string(level)});
  return true;
}

// Comparing full dates makes the answer turn false at the next day without any reset.
bool DailyChallengeControl::CheckTodayHasChallenged() { return data_ && data_->lastPlayDay == DayNumber(EventNowMs()); }

int32_t DailyChallengeControl::GetChallengeCount(int32_t day) {
  CheckMonth();
  if (!data_) return 0;
  auto it = data_->tries.find(day);
  return it == data_->tries.end() ? 0 : it->second;
}

// With 10 levels, day 23 gives 22 % 10 + 1 = 3, so the levels repeat through the month. A curDay
// of 0 is treated as day 1, and 0 is returned when no levels are configured.
int32_t DailyChallengeControl::GetChallengeLoopLevelID() const {
  const int32_t levels = EventConfigs::Instance().settings.WbjLevelCount;
  const int32_t day = std::max(1, GetCurDailyChallengeID());
  return levels > 0 ? (day - 1) % levels + 1 : 0;
}

void DailyChallengeControl::FinishedGuide() {
  if (!data_) return;
  data_->guideDone = true;
  Save();
}

void DailyChallengeControl::StartDailyChallenge(int32_t day) {
  CheckMonth();
  if (!data_ || day < 1 || day > 31) return;
  // This has to precede GetChallengeLoopLevelID below, which derives the level from curDay.
  data_->curDay = day;
  // Replaying another day leaves lastPlayDay alone, so it does not count as having played today's
  // challenge.
  if (day == GetTodayDay()) data_->lastPlayDay = DayNumber(EventNowMs());
  // The map creates a missing day at 0, so the first start yields 1. The report sends "1" for a
  // first try and "2" for later ones.
  const int32_t tries = ++data_->tries[day];
  if (auto* w = EventServices::Windows()) w->CloseAll();
  MsgDispatcher::SendMessage("ChangeGameMode", WbjChallengeModel);
  if (auto* level = EventServices::Level()) {
    level->SetCurrentID(GetChallengeLoopLevelID());
    level->SwitchToChallengeCamera();
  }
  Save();
  EventServices::ReportEvent("activity_enter", {"CarOutEvent", std::to_string(day), tries > 1 ? "2" : "1"});
}

// Needs a day chosen by StartDailyChallenge. Passing the same day again leaves the progress
// unchanged because the days form a set, though the message and the report are still sent.
void DailyChallengeControl::PassDailyChallenge() {
  CheckMonth();
  if (!data_ || data_->curDay < 1) return;
  data_->passedDays.insert(data_->curDay);
  Save();
  MsgDispatcher::SendMessage("DailyChallenge_Pass");
  EventServices::ReportEvent("activity_pass", {"CarOutEvent", std::to_string(data_->curDay)});
}
