/*
 * Decides when interstitials, the banner and the rating prompt may appear. Online parameters
 * overwrite the pacing fields, and requests are checked against them, the current level, the
 * ad-free time and the ads manager's own state. The level, timer and rating parts are reached
 * through AdsGameServices, and an absent one falls back to a neutral value. lastInsert_ and
 * bannerShown_ carry the state from one request to the next.
 */
#include "game/ads/InsertControl.h"


#include "engine/core/GameObject.h"
#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/NumberField.h"
#include "game/ads/AdsGameServices.h"
#include "game/items/ItemManager.h"
#include "sdk/AdsManager.h"

using GameFrame::CLog;

namespace {

std::string Param(const char* key) {
  GameFrame::IPlatformSDKService* sdk = GameFrame::Services::SDK();
  return sdk ? sdk->GetOnlineConfigParams(key) : std::string();
}

// "1" on, "0" off; anything else keeps the default.
void ReadSwitch(const char* key, bool& value) {
  const std::string v = Param(key);
  if (v == "1") value = true;
  else if (v == "0") value = false;
}

void ReadNumber(const char* key, int32_t& value) {
  // A negative number, or text that is no whole number, leaves the value alone, while "0" is
  // accepted: an interval of "0" lifts the wait, "-5" changes nothing.
  if (auto n = GameFrame::numberfield::WholeFromText<int32_t>(Param(key)); n && *n >= 0) value = *n;
}

int32_t Level() {
  ILevelAdService* level = AdsGameServices::Level();
  // Without a level flow the level is 0, below the default first levels of 3 and 5, so by default
  // no interstitial or banner appears.
  return level ? level->CurrentLevelId() : 0;
}

bool NoAD() {
  ITimerAdService* timer = AdsGameServices::Timer();
  return timer && timer->noAD();
}

bool RemoveAdsSet() {
  AdsManager* ads = AdsManager::Instance();
  return ads && ads->GetRemoveAdsState_Override() == 1;
}

}  // namespace

void InsertControl::OnInit() {
  // Must come before the banner check, which reads the switch and the first level set here.
  RefreshOnlineParams();
  CheckShowBanner();
}

void InsertControl::RefreshOnlineParams() {
  ReadSwitch("InsertSwitch", isOpenInsert_);
  ReadNumber("InsertMinLevel", minLevel_);
  ReadNumber("InsertInterval", interval_);
  ReadSwitch("InsertVictoryOnly", victoryOnly_);
  ReadSwitch("BannerSwitch", isOpenBanner_);
  ReadNumber("PopBannerLevel", popBannerLevel_);
  ReadSwitch("ImmersiveSwitch", isOpenImmersiveAD_);
}

bool InsertControl::HasAD() const {
  AdsManager* ads = AdsManager::Instance();
  return isOpenInsert_ || isOpenBanner_ || (ads && ads->IsCanShowVideo());
}

bool InsertControl::ShowInsert(const std::string& place, int32_t n) {
  const char* refused = nullptr;
  // The game clock, as every other countdown: setting the device clock back must not stop interstitials.
  const GameFrame::DateTime now = ItemManager::GetNowDateTime();
  AdsManager* ads = AdsManager::Instance();
  // The first check that fails gives the logged reason. With an interval of 60, an interstitial
  // shown at 12:00:00 refuses another at 12:00:59 and allows it at 12:01:00. The null test in the
  // last check is what lets the code below use ads directly.
  if (!isOpenInsert_) refused = "插屏开关关闭";
  else if (Level() < minLevel_) refused = "未达到插屏等级";
  else if (lastInsert_ && now < lastInsert_->AddSeconds(interval_)) refused = "插屏间隔未到";
  else if (NoAD()) refused = "免广告时间中";
  else if (RemoveAdsSet()) refused = "已购买去广告";
  else if (place == "Fail" && victoryOnly_) refused = "只展示胜利插屏";
  else if (!ads || !ads->IsCanShowInters()) refused = "插屏未准备好";
  if (refused) {
    CLog::AdsLog("不展示插屏[", place, "]:", refused);
    return false;
  }
  if (!ads->ShowInters(place)) {
    CLog::AdsLog("插屏展示失败[", place, "]");
    return false;
  }
  // Set only after a successful show, so a refused or failed attempt does not start a new
  // interval.
  lastInsert_ = now;
  if (ITimerAdService* timer = AdsGameServices::Timer()) timer->AddPopInertCount();
  if (ILevelAdService* level = AdsGameServices::Level()) level->SetIsPopInserted(true);
  GameFrame::MsgDispatcher::SendMessage("GF_ShowInterst");
  CLog::AdsLog("展示插屏[", place, "] n=", n);
  return true;
}

void InsertControl::CheckShowBanner() {
  AdsManager* ads = AdsManager::Instance();
  // bannerShown_ keeps repeated calls from showing the banner twice.
  if (bannerShown_ || !ads || !isOpenBanner_ || Level() < popBannerLevel_ || NoAD() || RemoveAdsSet()) return;
  ads->ShowBannerStatic(0);
  bannerShown_ = true;
}

void InsertControl::HideBanner(bool a, bool b) {
  if (AdsManager* ads = AdsManager::Instance()) ads->HideBannerStatic();
  // Cleared even without an ads manager, so a later CheckShowBanner may show the banner again.
  bannerShown_ = false;
}

void InsertControl::ShowEvalita() {
  ISettingAdService* setting = AdsGameServices::Setting();
  IEvaluateService* evaluate = AdsGameServices::Evaluate();
  const int32_t ratingLevel = setting ? setting->EvaluateLevel() : 0;
  // The level must be past the rating level: with 10, level 10 returns here and level 11 asks the
  // gate.
  if (!evaluate || ratingLevel <= 0 || Level() <= ratingLevel) return;
  engine::GameObject* window = evaluate->InstantiateEvaluateUI();
  const bool shown = evaluate->ShowEvaluate_M(window, nullptr);
  evaluateAnswer_ = shown;
  // The gate said no: the prompt's object must not stay behind on the screen.
  if (!shown && window) engine::Object::Destroy(window);
}
