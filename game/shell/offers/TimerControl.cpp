/*
 * Drives the offers through the controller's life: OnInit takes the record and the online
 * parameters, OnLoginComplete fixes today and hooks up the midnight and weekly events, Updata
 * counts time between them, and OnDispose undoes the hooks. The day is held in todayDT as a local
 * midnight stamp, and the piggy bank's restart is decided against it both at login and at
 * midnight. Per-frame work stays off until login has completed. The record pointer may be null, so
 * the methods test it before use.
 */
#include "game/shell/offers/TimerControl.h"

#include <algorithm>

#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/items/ItemManager.h"
#include "game/online/ReportMediator.h"
#include "game/shell/OnlineParams.h"
#include "game/shell/ShellServices.h"
#include "game/shell/offers/TimerData.h"

using GameFrame::CLog;
using GameFrame::DateTime;
using GameFrame::TimeHelper;

namespace {

constexpr int32_t kTaskActivityId = 1300001;
constexpr int32_t kWeeklyTaskActivityId = 2001;
// Adding and removing the listener must use this same key.
constexpr const char* kWeeklyResetKey = "CommonModule_TaskSingle_WeeklyRest";

// Without the platform service the text is empty, which lets the settings keep their values.
std::string OnlineParam(const std::string& key) {
  GameFrame::IPlatformSDKService* sdk = GameFrame::Services::SDK();
  return sdk ? sdk->GetOnlineConfigParams(key) : std::string();
}

}  // namespace

// The first differing field decides: 1 January is later than 31 December of the year before,
// although its day number is smaller.
bool TimerControl::IsGreaterDay(const DateTime& a, const DateTime& b) {
  if (a.Year() != b.Year()) return a.Year() > b.Year();
  if (a.Month() != b.Month()) return a.Month() > b.Month();
  return a.Day() > b.Day();
}

int64_t TimerControl::DayStamp(int64_t stampMs) {
  const DateTime t = TimeHelper::ToDateTimeLong(stampMs);
  // Rebuilt from the calendar fields because cutting the stamp to a multiple of kDayMs would give
  // the UTC midnight, not the local one.
  return TimeHelper::ToTimestampLong(DateTime::FromCivil(t.Year(), t.Month(), t.Day()));
}

void TimerControl::OnInit() {
  timerDataManager = GameFrame::DataManagerPool::Instance().GetModel<TimerDataManager>();
  if (!timerDataManager) CLog::Error("TimerControl: 没有计时数据管理器");
  // Must come after the record is taken, as it may reset the bank, and before the unlock test, as
  // it may change the unlock level.
  ReadOnlineParams();
  IShellLevelService* level = ShellServices::Level();
  if (timerDataManager && !PiggyBankHasUnlock() && level && level->GetlevelID() >= piggyBankUnlockLevel_)
    UnlockPiggyBank();
  RegisterSeams();
}

void TimerControl::ReadOnlineParams() {
  {
    const std::string raw = OnlineParam("show_noads_param");
    const auto parts = SplitOnlineParam(raw);
    // Parts are split at '_': "1_5_3" turns the gift on with interval 5 and limit 3. A first part
    // other than 1 turns it off, while an unreadable one changes nothing.
    if (!parts.empty() && parts[0]) isOpenRemoveADgift_ = *parts[0] == 1;
    removeADGiftPopInterval = OnlineParamPart(parts, 1, removeADGiftPopInterval);
    removeADGiftPopLimit = OnlineParamPart(parts, 2, removeADGiftPopLimit);
    CLog::Log("去广告礼包在线参数————是否开启", isOpenRemoveADgift_, "弹出时机", removeADGiftPopInterval, "弹出上限次数",
              removeADGiftPopLimit, "配置参数", raw, OnlineParamPart(parts, 0, 0), OnlineParamPart(parts, 1, 0),
              OnlineParamPart(parts, 2, 0));
  }
  {
    const std::string raw = OnlineParam("piggypot_param");
    const auto parts = SplitOnlineParam(raw);
    if (!parts.empty() && parts[0]) {
      piggyBankOpen = *parts[0] == 1;
      if (timerDataManager) {
        // Only a change from the stored off to on restarts the series; a start with the switch
        // still on keeps level and gold. The old state must be read before it is overwritten
        // below.
        if (piggyBankOpen && !timerDataManager->PrePiggyBankOpen()) ResetPiggyBank();
        if (timerDataManager->PrePiggyBankOpen() != piggyBankOpen) {
          timerDataManager->PrePiggyBankOpen(piggyBankOpen);
          timerDataManager->OnSave();
        }
      }
    }
    piggyBankUnlockLevel_ = OnlineParamPart(parts, 1, piggyBankUnlockLevel_);
    piggyBankBuyHours = OnlineParamPart(parts, 2, piggyBankBuyHours);
    CLog::Log("存钱罐在线参数————是否开启", piggyBankOpen, "解锁关卡", piggyBankUnlockLevel_, "购买倒计时",
              piggyBankBuyHours, "配置参数", raw, OnlineParamPart(parts, 0, 0), OnlineParamPart(parts, 1, 0),
              OnlineParamPart(parts, 2, 0));
  }
  {
    const std::string raw = OnlineParam("qbmy_luckyBox");
    const auto parts = SplitOnlineParam(raw);
    // One number: a value with a '_' is not one.
    if (parts.size() == 1 && parts[0]) luckyBagOpen = *parts[0] == 0;
    CLog::Log("福袋在线参数————是否开启", luckyBagOpen, "配置参数", raw, OnlineParamPart(parts, 0, 0));
  }
}

void TimerControl::OnLoginComplete() {
  if (!timerDataManager) {
    CLog::Error("TimerControl: 登录完成时没有计时数据");
    return;
  }
  if (!timerDataManager->HasSDSClaimed()) timerDataManager->SDSClaimed({});
  if (!greateValueGiftActivity) greateValueGiftActivity = ActControl::I()->GetActivity(kGreatValueGiftActivityId);
  // Set before the sign-in and midnight steps, which work from the new day.
  todayDT = DayStamp(ItemManager::NowMs());
  if (CheckCanSignUp()) SevenDaySign();
  RefreshNoADActive();

  TimeToRefreshControl* refresh = TimeToRefreshControl::I();
  // A repeated login replaces the midnight handler; two of them would move todayDT on twice at one
  // midnight. The weekly listener is instead added once and kept.
  if (midnightToken_) refresh->RemoveRefreshHandle(24, midnightToken_);
  midnightToken_ = refresh->AddRefreshHandle(24, todayDT, [this](int64_t) { OnDateChange(); }, nullptr, 86400);
  if (!weeklyResetToken_)
    weeklyResetToken_ = GameFrame::CommonMsgDispatcher::AddEventListener(
        kWeeklyResetKey, [this](const GameFrame::MsgArgs*) { OnWeeklyTaskReset(); });

  activeUpdate_ = true;
  InitPass();
  // Catches up on midnights that passed while the game was closed: a series finished on Monday
  // restarts at a login on Tuesday, but not at a second login on Monday.
  if (timerDataManager->CurSaveLevel() < 1 && todayDT >= timerDataManager->PiggyBankResetTime()) ResetPiggyBank();
}

void TimerControl::OnDateChange() {
  // The refresh control calls once however many midnights a long pause held,
  // so today is at least the day of now, never only one day on.
  const DateTime today = TimeHelper::ToDateTimeLong(todayDT);
  const int64_t nextDay =
      TimeHelper::ToTimestampLong(DateTime::FromCivil(today.Year(), today.Month(), today.Day()).AddSeconds(86400));
  // After a pause from Monday to Thursday the clock's day wins; if the call comes while the clock
  // still reads Monday, the following day wins, so todayDT always advances.
  todayDT = std::max(nextDay, DayStamp(ItemManager::NowMs()));
  if (CheckCanSignUp()) SevenDaySign();
  if (timerDataManager && timerDataManager->CurSaveLevel() <= 0 && todayDT >= timerDataManager->PiggyBankResetTime())
    ResetPiggyBank();
  todayOnlineTime = 0;
  // Sent last, so listeners already find the new day, the restarted bank and the zeroed online
  // time.
  GameFrame::MsgDispatcher::SendMessage("DateChange");
}

void TimerControl::OnWeeklyTaskReset() {
  if (!timerDataManager) return;
  const int32_t count = timerDataManager->WeeklyTaskResetCount();
  auto* tasks = ActivityControl::I()->GetActivity<TaskActivity>(kTaskActivityId);
  const ChildTaskActivity* weekly = nullptr;
  if (tasks) {
    // find leaves the map unchanged when the task is absent, where operator[] would insert an
    // empty entry.
    auto it = tasks->taskViewActivities.find(kWeeklyTaskActivityId);
    if (it != tasks->taskViewActivities.end()) weekly = it->second;
  }
  if (weekly && weekly->Config()) {
    // The report names the activity in Chinese whatever the player's language.
    const std::string& key = weekly->Config()->activityName;
    const bool lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>() != nullptr;
    const std::string name = lang ? GameFrame::Lang{key}.GetValue(GameFrame::ELangType::ZH_CN) : key;
    // The count sent is the one before this reset; it goes up below even when nothing could be
    // reported.
    ReportMediator::Instance().ReportActivityReset(name, count);
  } else {
    CLog::Warning("TimerControl: 周任务活动不存在,周重置未上报", count);
  }
  timerDataManager->WeeklyTaskResetCount(count + 1);
}

void TimerControl::Updata(float, float realElapsed) {
  if (!activeUpdate_) return;
  todayOnlineTime += realElapsed;
  secondTimer += realElapsed;
  if (secondTimer >= 1.0f) {
    // Set to 0 rather than reduced by 1, so a five-second frame causes one check, not five. The
    // check compares clock stamps, so the lost fraction does not add up.
    secondTimer = 0;
    CheckPiggyBankRefresh();
  }
}

void TimerControl::OnDispose() {
  // Existing() may give null, in which case there is no handler to remove. The handlers capture
  // this, so they must be gone before the controller is.
  if (TimeToRefreshControl* refresh = TimeToRefreshControl::Existing(); refresh && midnightToken_)
    refresh->RemoveRefreshHandle(24, midnightToken_);
  midnightToken_ = 0;
  if (weeklyResetToken_) GameFrame::CommonMsgDispatcher::RemoveEventListener(kWeeklyResetKey, weeklyResetToken_);
  weeklyResetToken_ = 0;
  activeUpdate_ = false;
  seams_.clear();
  if (storeDeliveredToken_) GameFrame::MsgDispatcher::RemoveEventListener("ItemUI_RefreshStore", storeDeliveredToken_);
  storeDeliveredToken_ = 0;
  // Must stay last, as dropping the instance may destroy this object. The comparison leaves a
  // different, newer instance in place.
  if (instance.get() == this) instance.reset();
}
