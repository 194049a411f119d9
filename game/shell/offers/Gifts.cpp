/*
 * Runs a chain of gifts that open one after another, and the conditions for showing the newcomer
 * pack. GreateValueGiftStart builds the chain with its first gift open. A delivered purchase makes
 * the open gift claimable, and the claim pays its contents, marks it taken and opens the next. The
 * chain lives in the timer record, and changes are made on a copy that is then stored whole. The
 * activity that times the gifts is looked up on first need and kept in greateValueGiftActivity.
 */
#include <algorithm>
#include <optional>

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/TimeHelper.h"
#include "game/events/ActControl.h"
#include "game/events/ActivityCycleBase.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"

// The great-value gift chain and the newcomer pack of the timer controller.

using GameFrame::CLog;
using GameFrame::TimeHelper;

namespace {

constexpr int32_t kGiftStoreId = 1005;
constexpr int32_t kBuyTypeFree = 3;

// Takes a pointer to a member, so one helper serves any int32_t setting. The fallback is used just
// when no settings are loaded, not when the setting is 0.
int32_t SettingOr(int32_t SettingConfig::*field, int32_t fallback) {
  auto s = ConfigMgr::Instance().settingConfig;
  return s ? (*s).*field : fallback;
}

}  // namespace

// Replaces whatever chain was stored, so earlier progress is lost. Gifts keep the order of the
// product table.
void TimerControl::GreateValueGiftStart() {
  if (!timerDataManager) return;
  std::vector<GreateValueGiftData> chain;
  for (const GameProductConfig& row : ItemConfigMgr::Instance().dicGameProduct) {
    if (row.storeID != kGiftStoreId) continue;
    GreateValueGiftData gift{row.id, static_cast<int32_t>(GreateVauleGiftState::Locked)};
    // An empty chain marks the first row of the gift store, not the first row of the table. A free
    // first gift needs no purchase and starts as CanGet; a paid one starts as Unlocked, on offer.
    if (chain.empty()) {
      const bool free = !row.buyTypeOrder.empty() && row.buyTypeOrder[0] == kBuyTypeFree;
      gift.state = static_cast<int32_t>(free ? GreateVauleGiftState::CanGet : GreateVauleGiftState::Unlocked);
    }
    chain.push_back(gift);
  }
  timerDataManager->GreateValueGiftDatas(std::move(chain));
}

void TimerControl::EndGreateValueGiftAct() {
  if (timerDataManager) timerDataManager->GreateValueGiftDatas({});
}

// Sets one gift's state and, when that state is AlreadyGet, puts the next gift on offer. An
// unknown id changes nothing.
void TimerControl::SetGreateValueGiftState(int32_t giftId, GreateVauleGiftState state) {
  if (!timerDataManager) return;
  std::vector<GreateValueGiftData> chain = timerDataManager->GreateValueGiftDatas();
  auto it = std::find_if(chain.begin(), chain.end(), [&](const GreateValueGiftData& g) { return g.giftId == giftId; });
  if (it == chain.end()) return;
  it->state = static_cast<int32_t>(state);
  // Worked out before the chain is moved into the record, since the iterator must not be used
  // after that. It is false for the last gift, which has no successor.
  const bool unlockNext = state == GreateVauleGiftState::AlreadyGet && std::next(it) != chain.end();
  if (unlockNext) std::next(it)->state = static_cast<int32_t>(GreateVauleGiftState::Unlocked);
  timerDataManager->GreateValueGiftDatas(std::move(chain));
  // Sent after the new chain is stored, so listeners that read it see the next gift open.
  if (unlockNext) {
    GameFrame::MsgDispatcher::SendMessage("UpdateGreateValueGift");
    GameFrame::MsgDispatcher::SendMessage("UpdateGreateValueGiftInDesignMode");
  }
}

// Goes from the delivered unique id to the user's product entry, and from its product id to the
// gift. Products outside the chain match nothing and are ignored.
void TimerControl::OnStoreProductDelivered(int32_t productUid) {
  if (!timerDataManager) return;
  std::optional<ProductUserData> bought = GlobalItemManager::Instance().GetUserProductData(productUid);
  if (!bought) return;
  // The loop walks the record's own list, which SetGreateValueGiftState replaces. The return
  // straight after that call keeps the loop from going on over a replaced list.
  for (const GreateValueGiftData& g : timerDataManager->GreateValueGiftDatas()) {
    if (g.giftId != bought->productId) continue;
    // Only a gift on offer becomes claimable: a claimed one delivered again, or a
    // claimable one, stays as it is, so its contents are paid once, by the claim.
    if (g.state == static_cast<int32_t>(GreateVauleGiftState::Unlocked))
      SetGreateValueGiftState(g.giftId, GreateVauleGiftState::CanGet);
    return;
  }
}

// Follows product to package entries to reward rows, and takes each row's maximum count as the
// amount. An unknown gift gives an empty list.
std::vector<RewardData> TimerControl::GreateValueGiftRewards(int32_t giftId) {
  std::vector<RewardData> out;
  const ItemConfigMgr& tables = ItemConfigMgr::Instance();
  const GameProductConfig* product = tables.GetGameProductConfig(giftId);
  if (!product) return out;
  for (const GamePackageConfig* entry : tables.GetPackageRewards(product->itemId))
    for (const GameRewardConfig* row : tables.GetRewardItems(entry->rewardId)) out.emplace_back(row->itemId, row->itemCountMax);
  return out;
}

// Pays a gift in state CanGet and no other, so a second call for the same gift finds AlreadyGet
// and is refused.
bool TimerControl::ClaimGreateValueGift(int32_t giftId) {
  const auto& chain = GetGreateValueGiftDatas();
  auto it = std::find_if(chain.begin(), chain.end(), [&](const GreateValueGiftData& g) { return g.giftId == giftId; });
  if (it == chain.end() || it->state != static_cast<int32_t>(GreateVauleGiftState::CanGet)) {
    CLog::Warning("超值礼包不可领取:", giftId);
    return false;
  }
  // Paid and marked in one step of the main thread: both records are written
  // together, so the contents are neither lost nor paid twice by a later claim.
  GlobalItemManager::Instance().AddRewardsByItemSelf(GreateValueGiftRewards(giftId));
  SetGreateValueGiftState(giftId, GreateVauleGiftState::AlreadyGet);
  return true;
}

// Compares ids, not places in the chain, so it relies on ids rising along it. With gifts 11, 12
// and 13, gift 13 can be bought once 11 and 12 are both taken. An empty chain blocks nothing.
bool TimerControl::CheckCanBuyGreateGift(int32_t giftId) const {
  for (const GreateValueGiftData& g : GetGreateValueGiftDatas())
    if (g.giftId < giftId && g.state != static_cast<int32_t>(GreateVauleGiftState::AlreadyGet)) return false;
  return true;
}

bool TimerControl::CheckHasGVGiftToGet() const {
  const auto& chain = GetGreateValueGiftDatas();
  return std::any_of(chain.begin(), chain.end(), [](const GreateValueGiftData& g) {
    return g.state != static_cast<int32_t>(GreateVauleGiftState::AlreadyGet);
  });
}

// Answers whether the gift window should pop up, at most once a day. A true answer stores the time
// and so uses up the day; a caller should ask just when it is ready to show the window.
bool TimerControl::CheckPopGVGiftUI() {
  if (!greateValueGiftActivity) greateValueGiftActivity = ActControl::I()->GetActivity(kGreatValueGiftActivityId);
  // Comes before the level and day tests, so the activity gets its unlock check even when no
  // window will pop up.
  if (greateValueGiftActivity) greateValueGiftActivity->CheckUnlockActivity();
  if (!timerDataManager || CurrentLevelId() < SettingOr(&SettingConfig::UnlockGreateValuePack, 0)) return false;
  const GameFrame::DateTime now = GlobalItemManager::Instance().GetNowDateTime();
  if (!IsGreaterDay(now, TimeHelper::ToDateTimeLong(timerDataManager->GvGiftPopTimeStamp())) || !CheckHasGVGiftToGet())
    return false;
  timerDataManager->GvGiftPopTimeStamp(TimeHelper::ToTimestampLong(now));
  return true;
}

bool TimerControl::CheckUnlockGVGift() { return ActControl::I()->CheckPopActivityUI(kGreatValueGiftActivityId); }

namespace {
// Takes the cached pointer by reference so that the lookup fills the member itself. A lookup that
// finds nothing leaves it null and is tried again on the next call.
ActivityCycleBase* GiftActivity(ActivityCycleBase*& slot) {
  if (!slot) slot = ActControl::I()->GetActivity(TimerControl::kGreatValueGiftActivityId);
  return slot;
}
}  // namespace

bool TimerControl::CheckGVGiftIsStart() {
  ActivityCycleBase* a = GiftActivity(greateValueGiftActivity);
  return a && a->CheckBeInActivity();
}

std::string TimerControl::GetGVGiftCountDown() {
  ActivityCycleBase* a = GiftActivity(greateValueGiftActivity);
  return a ? a->GetActivityCountDown(false) : std::string();
}

bool TimerControl::CheckGreateValueGiftIsUnlocked() {
  ActivityCycleBase* a = GiftActivity(greateValueGiftActivity);
  return a && a->IsUnlocked();
}

bool TimerControl::IsOpenGreateValueGift() {
  ActivityCycleBase* a = GiftActivity(greateValueGiftActivity);
  return a && a->isOpen;
}

int32_t TimerControl::GVUnlokLevel() {
  ActivityCycleBase* a = GiftActivity(greateValueGiftActivity);
  return a ? a->unlockLevel : 0;
}

const std::vector<GreateValueGiftData>& TimerControl::GetGreateValueGiftDatas() const {
  // Static, so the reference returned without a record does not point to a destroyed local.
  static const std::vector<GreateValueGiftData> none;
  return timerDataManager ? timerDataManager->GreateValueGiftDatas() : none;
}

int64_t TimerControl::GvGiftEndTimeStamp() const { return timerDataManager ? timerDataManager->GvGiftEndTimeStamp() : 0; }

void TimerControl::GvGiftEndTimeStamp(int64_t v) {
  if (timerDataManager) timerDataManager->GvGiftEndTimeStamp(v);
}

bool TimerControl::IsUnlockGreateValueGift() const {
  return timerDataManager && timerDataManager->IsUnlockGreatValueGift() == 1;
}

void TimerControl::IsUnlockGreateValueGift(bool v) {
  if (timerDataManager) timerDataManager->IsUnlockGreatValueGift(v ? 1 : 0);
}

// The level must be above the setting: with a setting of 5 the pack shows from level 6. The banner
// below ignores the setting and shows from level 2.
bool TimerControl::ShowNewComerPack() const {
  return !HasBuyNewComerPack() && CurrentLevelId() > SettingOr(&SettingConfig::UnlockNewComerPack, 0);
}

bool TimerControl::ShowNewComerPackBanner() const { return !HasBuyNewComerPack() && CurrentLevelId() > 1; }

bool TimerControl::IsFirstLoginPopNewComerPack() const {
  return timerDataManager && timerDataManager->PreLoginPopNewComerPackDT() != todayDT;
}

void TimerControl::SetLoginPopNewComerPackDT() {
  if (timerDataManager) timerDataManager->PreLoginPopNewComerPackDT(todayDT);
}

// The purchase is reported after the mark is set, and not at all without a record.
void TimerControl::SetBuyNewComerPack() {
  if (!timerDataManager) return;
  timerDataManager->HasBuyNewComerPack(true);
  ReportMediator::Instance().AFReportBuyNewComerPack();
}

bool TimerControl::HasBuyNewComerPack() const { return timerDataManager && timerDataManager->HasBuyNewComerPack(); }
