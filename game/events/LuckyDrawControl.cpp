/*
 * Keeps the wheel's free, video and level-earned spins in one saved record and picks reward rows
 * by weight. OnLoginComplete unlocks the wheel and listens for the daily message, while the
 * getters and spenders of spins call CheckNewDay first, so they work on the current day's counts.
 * Drawing a row and spending a spin are separate calls.
 */
#include "game/events/LuckyDrawControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"

// The record as it is saved.
JSON_RECORD_FIELDS(LuckyDrawData, day, freeTimes, AdRotateTimersToday, passLevelTimes,
                   PassLevelCount, unlocked)

void LuckyDrawControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<LuckyDrawDataManager>();
  data_ = manager_ ? &manager_->data : nullptr;
}

// The listener holds this controller's pointer, so it must not outlive it. Clearing the token lets
// a later login subscribe again.
void LuckyDrawControl::OnDispose() {
  if (dailyToken_) GameFrame::CommonMsgDispatcher::RemoveEventListener("10901", dailyToken_);
  dailyToken_ = 0;
}

void LuckyDrawControl::Save() {
  if (manager_) manager_->OnSave();
}

void LuckyDrawControl::OnLoginComplete() {
  if (!data_) return;
  // Keeps repeated logins from adding a second listener.
  if (!dailyToken_)
    dailyToken_ = GameFrame::CommonMsgDispatcher::AddEventListener("10901", [this](const GameFrame::MsgArgs*) { CheckNewDay(); });
  if (!data_->unlocked && isOpen() && EventServices::CurrentLevel() >= unlockLevel()) {
    data_->unlocked = true;
    Save();
  }
  CheckNewDay();
}

void LuckyDrawControl::CheckNewDay() {
  if (!data_) return;
  const int32_t today = DayNumber(EventNowMs());
  if (today == data_->day) return;
  data_->day = today;
  // The daily counts are set, not added to, so unused ones lapse; passLevelTimes is left alone.
  data_->freeTimes = 1;
  data_->AdRotateTimersToday = EventConfigs::Instance().settings.RotateLuckyWithADCount;
  Save();
  GameFrame::MsgDispatcher::SendMessage("UpdateRP_LuckyDraw");
}

std::string LuckyDrawControl::GetActivityCountDown() {
  const int64_t now = EventNowMs();
  // 86'399'000 ms after the day's start is 23:59:59, so at 22:59:59 one hour is left.
  return RemainingTimeText(DayStartMs(now) + 86'399'000 - now);
}

int32_t LuckyDrawControl::FreeAndPassLevelRotateTimes() {
  CheckNewDay();
  return data_ ? data_->freeTimes + data_->passLevelTimes : 0;
}

int32_t LuckyDrawControl::AdRotateTimersToday() {
  CheckNewDay();
  return data_ ? data_->AdRotateTimersToday : 0;
}

const LuckyRewardConfig* LuckyDrawControl::RandomWithWeight() const {
  const auto& rows = configs();
  if (rows.empty()) return nullptr;
  int64_t total = 0;
  for (const auto& r : rows) total += std::max(0, r.Weight);
  // With no positive weight there is nothing to draw by, and the first row is given.
  if (total <= 0) return &rows.front();
  int64_t pick = GameFrame::RandomHelper::Random(0, static_cast<int>(std::min<int64_t>(total - 1, INT32_MAX)));
  for (const auto& r : rows) {
    // Weights 10, 0, 30 give a pick from 0 to 39: 0 to 9 takes the first row, 10 to 39 the third.
    // A row of zero or negative weight subtracts nothing and is passed over.
    pick -= std::max(0, r.Weight);
    if (pick < 0) return &r;
  }
  return &rows.back();
}

void LuckyDrawControl::ReduceAdRotateTimes() {
  CheckNewDay();
  if (!data_ || data_->AdRotateTimersToday <= 0) return;
  --data_->AdRotateTimersToday;
  Save();
}

void LuckyDrawControl::ReduceFreeTimes() {
  CheckNewDay();
  if (!data_) return;
  // The free spin goes first, since it lapses with the day while earned spins carry over.
  if (data_->freeTimes > 0) --data_->freeTimes;
  else if (data_->passLevelTimes > 0) --data_->passLevelTimes;
  else return;
  GameFrame::MsgDispatcher::SendMessage("UpdateRP_LuckyDraw");
  Save();
}

void LuckyDrawControl::AddPassLevelCount() {
  const int32_t need = EventConfigs::Instance().settings.PassLevelToGetRotating;
  if (!data_ || !data_->unlocked || need <= 0) return;
  // With need at 5, the fifth level gives a spin and the count starts again at 0.
  if (++data_->PassLevelCount >= need) {
    data_->PassLevelCount = 0;
    ++data_->passLevelTimes;
    GameFrame::MsgDispatcher::SendMessage("UpdateRP_LuckyDraw");
  }
  Save();
}

void LuckyDrawControl::ShowTip() {
  if (auto* w = EventServices::Windows())
    w->OpenUI("TipUI", {std::string("ZELK.LuckyDrawUI.TipGetRotateCount"),
                        EventConfigs::Instance().settings.PassLevelToGetRotating - PassLevelCount()});
}
