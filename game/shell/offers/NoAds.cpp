/*
 * Keeps the noAD flag in step with the stored end time and the permanent purchase, and decides
 * when the remove-ads gift pops up. The setters raise the flag at once; RefreshNoADActive works it
 * out again from the record and is what lowers it when the time has run out. The pop-up check is
 * limited by a daily count and by the number of interstitials since the last pop-up.
 */
#include "framework/boot/CLog.h"
#include "game/ads/InsertControl.h"
#include "game/items/ItemManager.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/offers/OfferServices.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "sdk/AdsManager.h"

// The timed and permanent no-ads and the remove-ads gift of the timer controller.

using GameFrame::CLog;

namespace {
constexpr int32_t kAdFreeLevel = 3;

bool AdsRemovedOnPlatform() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->GetRemoveAdsState_Override() == 1;
}
void RemoveAdsOnPlatform() {
  if (AdsManager* ads = AdsManager::Instance()) ads->SetRemoveAds_M();
}
}  // namespace

void TimerControl::RefreshNoADActive() {
  if (!timerDataManager) return;
  if (timerDataManager->ForeverNoAD()) {
    noAD = true;
    // The stored purchase is applied again when the platform does not report it. Once it does,
    // later refreshes skip the call and the banner.
    if (!AdsRemovedOnPlatform()) {
      RemoveAdsOnPlatform();
      InsertControl::I()->HideBanner(false, false);
      CLog::Log("永久去广告");
    }
    return;
  }
  noAD = ItemManager::NowMs() < timerDataManager->NoADEndTime();
}

// Takes an absolute time in milliseconds, on the same clock as ItemManager::NowMs, not a duration.
void TimerControl::SetNoADEndTime(int64_t stampMs) {
  if (!timerDataManager) return;
  timerDataManager->NoADEndTime(stampMs);
  noAD = true;
  InsertControl::I()->HideBanner(false, false);
}

void TimerControl::SetOpenForeverNoAD() {
  if (!timerDataManager) return;
  timerDataManager->ForeverNoAD(true);
  noAD = true;
  RemoveAdsOnPlatform();
  InsertControl::I()->HideBanner(false, false);
}

int64_t TimerControl::GetNoADEndTime() const { return timerDataManager ? timerDataManager->NoADEndTime() : 0; }

bool TimerControl::ForeverNoAD() const { return timerDataManager && timerDataManager->ForeverNoAD(); }

std::string TimerControl::GetADCountDown() const {
  const int64_t left = GetNoADEndTime() - ItemManager::NowMs();
  if (left <= 0) return {};
  IOfferScreens* screens = OfferServices::Screens();
  return screens ? screens->ToHHMMSS(left) : std::string();
}

// Also true where the gift has no use: when it is switched off, there are no ads, or the level is
// 3 or lower. From level 4 the stored purchase decides.
bool TimerControl::GetForeverNoADActive() const {
  if (isOpenRemoveADgift_ && InsertControl::I()->HasAD() && CurrentLevelId() > kAdFreeLevel)
    return ForeverNoAD();
  return true;
}

// A true answer has already been counted. The date is not written here: until SetLoginPopADGiftDT
// runs, each call counts as the day's first and resets the count.
bool TimerControl::CheckShouldLoginPopADGiftUI() {
  if (!timerDataManager) return false;
  const bool firstToday = timerDataManager->PreLoginPopADGiftDT() != todayDT;
  if (firstToday) timerDataManager->TodayPopRemoveADGiftCount(0);
  const int32_t count = timerDataManager->TodayPopRemoveADGiftCount();
  CLog::Log("检测是否弹去广告礼包，是否开启去广告礼包", isOpenRemoveADgift_, "用户是否已购买", noAD,
            "当前去广告礼包已弹窗次数", count, "当前已插屏次数", popInertCount);
  if (!isOpenRemoveADgift_ || !InsertControl::I()->HasAD() || CurrentLevelId() <= kAdFreeLevel || noAD)
    return false;
  // A limit of 0 means no limit. With a limit of 3, the third pop-up passes at count 2 and a
  // fourth is refused at count 3.
  if (removeADGiftPopLimit != 0 && count >= removeADGiftPopLimit) return false;
  if (firstToday) {
    timerDataManager->TodayPopRemoveADGiftCount(count + 1);
    return true;
  }
  // A negative interval from the online parameters reads as none.
  if (removeADGiftPopInterval <= 0 || popInertCount < removeADGiftPopInterval) return false;
  timerDataManager->TodayPopRemoveADGiftCount(count + 1);
  // Starts the interval over: with an interval of 5, five more interstitials must be counted
  // before the next pop-up.
  popInertCount = 0;
  return true;
}

void TimerControl::SetLoginPopADGiftDT() {
  if (timerDataManager) timerDataManager->PreLoginPopADGiftDT(todayDT);
}
