/*
 * Decides when the lucky bag and the sign-in rewards may be taken, and pays them out. Both compare
 * day stamps in the timer record with todayDT, and without a record nothing can be claimed.
 * SevenDaySign advances the progress by a day, which makes that day's reward claimable, and
 * ClaimSevenDayReward then pays it. Signing and claiming are separate steps, so rewards can pile
 * up and be claimed later.
 */
#include <algorithm>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemServices.h"
#include "game/items/RewardData.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"

// The daily lucky bag and the seven-day sign-in of the timer controller. A
// claim writes its mark before it grants: the two records are separate
// files, and a kill between the writes may then lose the reward but never
// pays it twice.

using GameFrame::CLog;

namespace {

constexpr int32_t kLuckyBagSkinUnlockType = 5;
constexpr int32_t kSignDays = 7;
const char* const kSignActivity = "7DaySignIn";

bool SkinOwned(const SkinMallConfig& row) {
  if (ISkinService* skins = ItemServices::Skin()) return skins->IsSkinOwned(row.skin_id);
  // Without the skins, a granted skin item is what shows it owned.
  ItemManager* items = ItemManager::Instance();
  return items && items->GetItemCount(row.itemID) > 0;
}

}  // namespace

bool TimerControl::CheckCanClaimLuckyBagToday() const {
  return timerDataManager && timerDataManager->PreLuckBagClaimDT() != todayDT;
}

// The online time must be strictly above the setting. ClaimLuckyBagReward does not repeat this
// test, just the one for the day, so a caller that wants the waiting time kept asks here first.
bool TimerControl::CheckCanClaimLuckyBagNow() const {
  auto settings = ConfigMgr::Instance().settingConfig;
  return CheckCanClaimLuckyBagToday() && todayOnlineTime > static_cast<float>(settings ? settings->LuckyBagOnlineTime : 0);
}

int64_t TimerControl::GetPreLuckyBagClaimDT() const { return timerDataManager ? timerDataManager->PreLuckBagClaimDT() : 0; }

// Returns 0 when refused, the skin's id when a skin was granted, and 1 when gold was. The skin is
// the first row of the lucky bag unlock type that the player does not own yet; gold is the
// fallback once none is left.
int32_t TimerControl::ClaimLuckyBagReward() {
  if (!CheckCanClaimLuckyBagToday()) {
    CLog::Warning("尝试再次领取当天的福袋奖励，无法进行该操作");
    return 0;
  }
  const SkinMallConfig* skin = nullptr;
  for (const auto& [key, row] : ConfigMgr::Instance().dicSkinMall) {
    if (row->skin_unlock_tp == kLuckyBagSkinUnlockType && !SkinOwned(*row)) {
      skin = row.get();
      break;
    }
  }
  // The record was checked for null by CheckCanClaimLuckyBagToday above.
  timerDataManager->PreLuckBagClaimDT(todayDT);
  if (skin) {
    // A skin item is granted by the id of its skin.
    ItemControl::I()->AddItem(skin->itemID, skin->skin_id);
    return skin->skin_id;
  }
  auto settings = ConfigMgr::Instance().settingConfig;
  ItemControl::I()->AddItem(ItemConst::ItemId_Gold, settings ? settings->LuckyBagCoinNum : 0);
  return 1;
}

bool TimerControl::CheckCanSignUp() {
  return timerDataManager && timerDataManager->SDSPrePopDate() != todayDT && !CheckSevenDaySignIsOver();
}

// Both counts must reach seven: a player who has signed seven days but claimed five rewards is not
// done yet.
bool TimerControl::CheckSevenDaySignIsOver() const {
  return timerDataManager && timerDataManager->SDSProgess() >= kSignDays &&
         timerDataManager->SDSClaimed().size() >= static_cast<size_t>(kSignDays);
}

bool TimerControl::SevenDaySign() {
  if (!timerDataManager || CurrentLevelId() <= 2) return false;
  // The date test uses >= rather than equality, so a day stamp lower than the last signed one, as
  // after a clock set back, does not sign again. Progress 6 still passes and becomes 7, the last
  // day.
  if (timerDataManager->SDSPreDate() >= todayDT || timerDataManager->SDSProgess() > kSignDays - 1) return false;
  // The date goes into the raw field before the progress setter is called, so a save made by that
  // setter carries both.
  timerDataManager->timerData.SDSPreDate = todayDT;
  timerDataManager->SDSProgess(timerDataManager->SDSProgess() + 1);
  GameFrame::MsgDispatcher::SendMessage("SevenDaySign_Sign");
  return true;
}

// A pop date of 0 means the sign-in window has not been recorded as shown; SetLoginPopSignUIDT
// ends that state and also makes CheckCanSignUp false for the rest of the day.
bool TimerControl::isFirstUnlockSign() const { return timerDataManager && timerDataManager->SDSPrePopDate() == 0; }

void TimerControl::SetLoginPopSignUIDT() {
  if (timerDataManager) timerDataManager->SDSPrePopDate(todayDT);
}

// Returns 0 for claimable, 1 for not reached yet or no record, 2 for already claimed. With
// progress 3 and no claims, day 3 gives 0 and day 4 gives 1.
int32_t TimerControl::CheckCanClaimSevenDayReward(int32_t day) const {
  if (!timerDataManager) return 1;
  const std::vector<int32_t>& claimed = timerDataManager->SDSClaimed();
  if (std::find(claimed.begin(), claimed.end(), day) != claimed.end()) return 2;
  if (timerDataManager->SDSProgess() < day) return 1;
  return 0;
}

std::vector<int32_t> TimerControl::ClaimSevenDayReward(int32_t day) {
  if (CheckCanClaimSevenDayReward(day) != 0) return {0};
  // A day without a row, such as 0, can pass the check above, so the row is looked up before any
  // mark is written.
  auto row = FindRow(ConfigMgr::Instance().dicSevenDaySign, day);
  if (!row) {
    CLog::Error(std::to_string(day) + "天 签到奖励配置并没有找到");
    return {0};
  }
  // The marks first, saved with the record, then the grant.
  timerDataManager->timerData.curSignInCount += 1;
  std::vector<int32_t> claimed = timerDataManager->SDSClaimed();
  claimed.push_back(day);
  timerDataManager->SDSClaimed(std::move(claimed));

  std::vector<int32_t> ids;
  std::vector<RewardData> rewards;
  for (const auto& pair : row->rewardParams) {
    // A pair holds the item id and then the count; a shorter one is left out of both the grant and
    // the returned ids.
    if (pair.datas.size() < 2) continue;
    rewards.emplace_back(pair.datas[0], pair.datas[1]);
    ids.push_back(pair.datas[0]);
  }
  ItemControl::I()->AddItemList(rewards);
  for (int32_t id : ids) ReportMediator::Instance().ReportActivityReward(kSignActivity, id);
  // Read after the increment above, so the report gets the counts before and after this claim: 3
  // and 4 on the fourth.
  const int32_t count = timerDataManager->CurSignInCount();
  ReportMediator::Instance().ReportActivitySuccess(kSignActivity, count - 1, count);
  GameFrame::MsgDispatcher::SendMessage("SevenDaySign_ClaimReward");
  return ids;
}

void TimerControl::AddCurSignInCount() {
  if (timerDataManager) timerDataManager->CurSignInCount(timerDataManager->CurSignInCount() + 1);
}

int32_t TimerControl::GetCurSignInCount() const { return timerDataManager ? timerDataManager->CurSignInCount() : 0; }
