/*
 * Shows a chain of gifts as cards and animates the chain moving on when a gift is done with.
 * TimerControl holds the state of the gifts; a card reads it again in UpdateState and acts through
 * TimerControl or the item classes, and the window hears of changes by message. An update with a
 * further gift in the list runs Slide card by card and then AddNextGift, while one without
 * refreshes the cards in place. The items vector owns the cards and itemQueue holds plain pointers
 * in the same order, which the slide uses up and AddNextGift builds again.
 */
#include "game/ui/main/offers/GreateValueGiftUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/IapControl.h"
#include "game/items/GameProductBase.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemManager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/RewardItem.h"
#include "game/ui/widgets/ScreenServices.h"
#include "sdk/UIVideoBtn.h"

namespace {

using GiftState = GreateVauleGiftState;
constexpr int32_t kAd = static_cast<int32_t>(ProductBuyType::Ad);
constexpr int32_t kPurchasing = static_cast<int32_t>(ProductBuyType::Purchasing);
constexpr int32_t kFree = static_cast<int32_t>(ProductBuyType::Free);
// "#D36929" claimable or claimed, "#2F73C6" otherwise.
constexpr engine::Color kTakenCount{0xD3 / 255.0f, 0x69 / 255.0f, 0x29 / 255.0f, 1};
constexpr engine::Color kOfferCount{0x2F / 255.0f, 0x73 / 255.0f, 0xC6 / 255.0f, 1};
// In seconds. The slides run one after another, so with six cards a full advance takes 0.5 + 5 *
// 0.2 + 0.5 = 2 seconds.
constexpr float kShrinkTime = 0.5f, kSlideTime = 0.2f, kGrowTime = 0.5f;

// Accepts a null row or one without a RectTransform and then does nothing, so callers can pass the
// result of Get directly.
void MarkRowDirty(engine::GameObject* row) {
  if (auto* rt = row ? dynamic_cast<engine::RectTransform*>(row->transform()) : nullptr)
    engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace

// --- card ---

GreateValueItem::~GreateValueItem() = default;

void GreateValueItem::Awake() {
  ScreenParts::OnClick(Get("Btn_buy"), [this] { Buy(); });
  ScreenParts::OnClick(Get("Btn_Free"), [this] { Free(); });
  ScreenParts::OnClick(Get("Btn_Get"), [this] { Claim(); });
  if (auto* video = Get<UIVideoBtn>("Btn_ADbuy")) {
    // The click event just plays the sound; the purchase waits for the play callback below, which
    // reports whether the video was watched.
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    video->AddVideoPlayCallBack([this](bool watched) { OnVideo(watched); });
  }
  if (engine::GameObject* tpl = Get("RewardItem")) tpl->SetActive(false);
}

void GreateValueItem::SetData(const GreateValueGiftData& gift) {
  // The copy is stored first because State, Way and MayAct all work from its gift id or the
  // product found by it.
  greateValueGiftData = gift;
  gameProductConfig = ItemConfigMgr::Instance().GetGameProductConfig(gift.giftId);
  RewardItem::FillRows(rewardItems, nullptr, nullptr, {});
  rewardDatas = TimerControl::GreateValueGiftRewards(gift.giftId);
  RewardItem::FillRows(rewardItems, Get("RewardItem"), Get("rewardContent"), rewardDatas);
  UpdateState();
}

// Looks the gift up by id in the live list. If it is no longer there, the card's own copy answers,
// which UpdateState keeps at the last state seen.
GreateVauleGiftState GreateValueItem::State() const {
  for (const GreateValueGiftData& g : TimerControl::I()->GetGreateValueGiftDatas())
    if (g.giftId == greateValueGiftData.giftId) return static_cast<GiftState>(g.state);
  return static_cast<GiftState>(greateValueGiftData.state);
}

int32_t GreateValueItem::Way() const {
  return gameProductConfig && !gameProductConfig->buyTypeOrder.empty() ? gameProductConfig->buyTypeOrder[0] : -1;
}

// Redraws the card from its current state and can be called repeatedly. The button of the gift's
// way stays visible until the gift is taken, also while it is locked or claimable, so Buy and Free
// check for Unlocked themselves.
void GreateValueItem::UpdateState() {
  const GiftState state = State();
  greateValueGiftData.state = static_cast<int32_t>(state);
  const bool offered = state == GiftState::Locked || state == GiftState::Unlocked;
  const bool taken = state == GiftState::AlreadyGet;
  const int32_t way = Way();
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("bg"), offered ? "Czlb-01" : "Czlb-02", "LuckyDrawUI");
  const engine::Color count = offered ? kOfferCount : kTakenCount;
  for (auto& row : rewardItems) row->SetTextColor(count.r, count.g, count.b, count.a);
  ScreenParts::Show(Get("Btn_buy"), way == kPurchasing && !taken);
  ScreenParts::Show(Get("Btn_Free"), way == kFree && !taken);
  ScreenParts::Show(Get("Btn_ADbuy"), way == kAd && !taken);
  // The video button is the exception: it is switched off here unless the gift is Unlocked.
  if (auto* video = Get<UIVideoBtn>("Btn_ADbuy")) video->SetEnabled(state == GiftState::Unlocked);
  engine::Text* label = Get<engine::Text>("txt_buy");
  // Free and video gifts share the same "free" label; a paid one shows the store price.
  if (way == kPurchasing && gameProductConfig)
    ScreenParts::SetText(label, IapControl::Instance()->GetProductPrice(gameProductConfig->iapPrice));
  else
    ScreenParts::SetLangText(label, "GreatValueGiftUI.btnFree");
  ScreenParts::Show(Get("txt_buy"), offered);
  ScreenParts::Show(Get("img_AD"), way == kAd && offered);
  ScreenParts::Show(Get("Btn_Get"), state == GiftState::CanGet);
  // During the unlock animation the state has already left Locked, so setting the lock here would
  // hide it in mid-jump. The animation hides it at its end.
  if (!isAnimating) ScreenParts::Show(Get("locked"), state == GiftState::Locked);
  ScreenParts::Show(Get("img_gou"), taken);
}

// Guards Buy, Free and Claim. Both flags are needed: isAnimating covers this card's lock,
// PlayAnimation the moving of the whole window.
bool GreateValueItem::MayAct() const {
  return TimerControl::I()->CheckCanBuyGreateGift(greateValueGiftData.giftId) && !isAnimating && !window_->PlayAnimation;
}

void GreateValueItem::Buy() {
  // Only a gift on offer is bought: a claimable one would be paid twice for one claim.
  if (!MayAct() || State() != GiftState::Unlocked || !gameProductConfig) return;
  if (ItemManager* items = ItemManager::Instance()) {
    items->isRecoverPurchase = false;
    items->BuyProductByPurchase(*gameProductConfig);
  }
}

// Buys one unit with the free way, without the store purchase that Buy starts. The card is not
// redrawn here; that follows from the window's ItemUI_RefreshStore listener.
void GreateValueItem::Free() {
  if (!MayAct() || State() != GiftState::Unlocked || !gameProductConfig) return;
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  GameProductBase(*gameProductConfig, items->GetProductUID(*gameProductConfig), 1)
      .Buy(gameProductConfig->storeID, nullptr, 1, kFree, 0);
}

// Does not ask MayAct, so a video that ends while cards are moving still counts. The state is
// checked again because it may have changed while the video ran.
void GreateValueItem::OnVideo(bool watched) {
  if (!watched || State() != GiftState::Unlocked || !gameProductConfig) return;
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  GameProductBase(*gameProductConfig, items->GetProductUID(*gameProductConfig), 1)
      .Buy(gameProductConfig->storeID, nullptr, 1, kAd, 0);
}

void GreateValueItem::Claim() {
  if (!MayAct()) return;
  TimerControl& timer = *TimerControl::I();
  // A refused claim leaves the card as it is and shows no tip.
  if (!timer.ClaimGreateValueGift(greateValueGiftData.giftId)) return;
  UpdateState();
  if (!timer.CheckHasGVGiftToGet()) ScreenServices::Tips().ShowTip(ScreenKit::LangText("GreatValueGiftUI.Tip"), true);
}

// Shakes the lock for 0.8 seconds, then lets it jump away and fade for 0.5, and redraws the card.
// The caller sets the new state beforehand, since the animation itself changes none.
void GreateValueItem::PlayUnlockedAnimation(std::function<void()> onDone) {
  engine::GameObject* lock = Get("locked");
  // Without a lock object there is nothing to animate, but the card must still be redrawn and the
  // callback run.
  if (!lock) {
    UpdateState();
    if (onDone) onDone();
    return;
  }
  isAnimating = true;
  ScreenParts::Show(lock, true);
  engine::Transform* t = lock->transform();
  auto sequence = engine::Tweens::NewSequence();
  sequence->Append(engine::Tweens::PunchRotation(t, {0, 0, 20}, 0.8f, 6, 1.0f));
  sequence->Append(engine::Tweens::LocalJump(t, {156, -167, 0}, 100, 1, 0.5f, true));
  // Join runs the fade alongside the jump rather than after it.
  if (auto* image = lock->GetComponent<engine::Image>()) sequence->Join(engine::Tweens::Fade(image, 0.0f, 0.5f));
  // The lock is the tween's target so that Dispose can kill the sequence by it; the callback below
  // uses this card.
  sequence->SetTarget(lock, lock);
  engine::Ref<engine::GameObject> ref(lock);
  sequence->OnComplete([this, ref, onDone = std::move(onDone)] {
    ScreenParts::Show(ref.Get(), false);
    // Cleared before UpdateState, which would otherwise leave the lock's visibility alone.
    isAnimating = false;
    UpdateState();
    if (onDone) onDone();
  });
}

void GreateValueItem::Dispose() {
  for (auto& r : rewardItems) r->Dispose();
  rewardItems.clear();
  // The lock can be looked up just while the card's object exists, so this comes before the base
  // class's Dispose.
  if (engine::GameObject* lock = gameObject.Get() ? Get("locked") : nullptr) engine::Tweens::Kill(lock);
  onClick = nullptr;
  BaseItem::Dispose();
}

// --- window ---

GreateValueGiftUI::GreateValueGiftUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

GreateValueGiftUI::~GreateValueGiftUI() = default;

void GreateValueGiftUI::Awake() {
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  if (engine::GameObject* tpl = Get("GreateValueItem")) tpl->SetActive(false);
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { ClockTick(); });
  // The offers settle a delivered gift; the cards show its new state.
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) {
    const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
    if (!uid || m_isDispose) return;
    const auto record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
    const GameProductConfig* product = record ? ItemConfigMgr::Instance().GetGameProductConfig(record->productId) : nullptr;
    if (product && product->storeID == kGiftStore) RefreshAll();
  });
  // Fills in the time left at once instead of waiting for the first clock message; it also closes
  // the window if the event is not running.
  ClockTick();
}

void GreateValueGiftUI::ClockTick() {
  if (m_isDispose) return;
  TimerControl& timer = *TimerControl::I();
  ScreenParts::SetText(Get<engine::Text>("txt_countDown"), timer.GetGVGiftCountDown());
  if (!timer.CheckGVGiftIsStart()) CloseSelf();
}

// Slots count from 0: 0 and 1 are in the first row, 2 and 3 in the second, and 4 and up in the
// third.
engine::GameObject* GreateValueGiftUI::RowOfSlot(size_t slot) {
  return Get(slot < 2 ? "Content1" : slot < 4 ? "Content2" : "Content3");
}

// Returns null if the template, the row or the copy is missing, so callers must check before they
// use the card.
std::unique_ptr<GreateValueItem> GreateValueGiftUI::MakeCard(const GreateValueGiftData& gift, engine::GameObject* row) {
  engine::GameObject* tpl = Get("GreateValueItem");
  if (!tpl || !row) return nullptr;
  engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, row->transform());
  if (!copy) return nullptr;
  // The template was switched off in Awake, so its copy has to be switched on.
  copy->SetActive(true);
  // Named by its gift, so that each card's path is its own.
  copy->SetName("GreateValueItem_" + std::to_string(gift.giftId));
  auto card = std::make_unique<GreateValueItem>(*this);
  // The card must be bound to its object before SetData, which looks up child objects by name.
  card->InstantiateNoNewItem(copy);
  card->SetData(gift);
  MarkRowDirty(row);
  return card;
}

void GreateValueGiftUI::OpenLater() {
  giftDatas = &TimerControl::I()->GetGreateValueGiftDatas();
  ScreenParts::Show(Get("Scroll_View"), true);
  listeners_.Global("UpdateGreateValueGift", [this](const GameFrame::MsgArgs*) { OnUpdateGift(); });
  // The loop works on a copy, while giftDatas keeps pointing at the live list for later updates.
  const std::vector<GreateValueGiftData> gifts = *giftDatas;
  const int32_t count = static_cast<int32_t>(gifts.size());
  int32_t slots = 6;
  for (int32_t i = 0; i < count; ++i) {
    const bool taken = gifts[i].state == static_cast<int32_t>(GiftState::AlreadyGet);
    // Claimed gifts are skipped while more than six remain from this one on, so the window stays
    // full at the chain's end. With 10 gifts and 3 claimed, the cards are gifts 3 to 8; with 6
    // claimed, the skipping stops at index 4 and the cards are 4 to 9.
    if (!(taken && count - i > 6)) {
      if (slots > 0) {
        if (auto card = MakeCard(gifts[i], RowOfSlot(static_cast<size_t>(6 - slots)))) {
          itemQueue.push_back(card.get());
          items.push_back(std::move(card));
        }
      }
      // Goes below zero on purpose: the seventh gift that would be shown brings it to -1 and
      // becomes the next one to join. With 3 of 10 claimed that is index 9; with 6 claimed it
      // isn't reached and kNoNextGift stays.
      --slots;
    }
    if (slots == -1) nextGiftIndex = i;
  }
}

void GreateValueGiftUI::RefreshAll() {
  for (auto& card : items) card->UpdateState();
}

void GreateValueGiftUI::OnUpdateGift() {
  // Updates that arrive during an advance are dropped, as the queue is then partly used up.
  if (PlayAnimation || m_isDispose) return;
  const int32_t count = giftDatas ? static_cast<int32_t>(giftDatas->size()) : 0;
  if (nextGiftIndex < count && !items.empty()) {
    PlayAnimation = true;
    GreateValueItem* first = itemQueue.front();
    itemQueue.pop_front();
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& c) { return c.get() == first; });
    // The card leaves items but stays alive in removedItem, because the shrink tween still works
    // on its object.
    removedItem = std::move(*it);
    items.erase(it);
    engine::Transform* t = removedItem->GetGameObject()->transform();
    // Remembered as the place the next card moves to.
    slotPosition = t->Position();
    auto shrink = engine::Tweens::Scale(t, 0.0f, kShrinkTime);
    shrink->SetTarget(t, t->gameObject());
    shrink->OnComplete([this] { Slide(); });
    return;
  }
  for (auto& card : items) {
    // With no gift left to join, the cards stay where they are, and a free gift that has become
    // unlocked turns claimable here, as it does in Slide.
    if (card->State() == GiftState::Unlocked && card->Way() == kFree) {
      TimerControl::I()->SetGreateValueGiftState(card->GiftId(), GiftState::CanGet);
      card->PlayUnlockedAnimation();
    } else {
      card->UpdateState();
    }
  }
}

// Moves the front card of the queue into the free place and calls itself again when that move
// ends, until the queue is empty.
void GreateValueGiftUI::Slide() {
  if (m_isDispose || itemQueue.empty()) return;
  GreateValueItem* card = itemQueue.front();
  itemQueue.pop_front();
  std::function<void()> next;
  // Four left marks the first call: of six cards one has shrunk away and one was just popped.
  if (itemQueue.size() == 4) {
    // The new first card: a free gift is claimable at once.
    firstItem = card;
    if (card->Way() == kFree && card->State() == GiftState::Unlocked)
      TimerControl::I()->SetGreateValueGiftState(card->GiftId(), GiftState::CanGet);
    // The unlock animation is started but not waited for, so it plays while the other cards slide.
    next = [this] {
      if (firstItem) firstItem->PlayUnlockedAnimation();
      Slide();
    };
  } else if (!itemQueue.empty()) {
    next = [this] { Slide(); };
  } else {
    next = [this] { AddNextGift(); };
  }
  engine::Transform* t = card->GetGameObject()->transform();
  const engine::Vector3 target = slotPosition;
  // The card's old place is noted before it moves, as the next card's target.
  slotPosition = t->Position();
  auto move = engine::Tweens::Move(t, target, kSlideTime);
  move->SetTarget(t, t->gameObject());
  move->OnComplete([this, next = std::move(next)] {
    if (!m_isDispose) next();
  });
}

void GreateValueGiftUI::AddNextGift() {
  if (removedItem) ScreenParts::Show(removedItem->GetGameObject(), false);
  // The cards still hang under their old rows. After the shift, index 2 is the first card of the
  // second row and has to move from there to Content1's neighbour row by its new slot.
  for (size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* row = RowOfSlot(i);
    if (row) items[i]->GetGameObject()->transform()->SetParent(row->transform(), true);
  }
  for (const char* row : {"Content1", "Content2", "Content3"}) MarkRowDirty(Get(row));
  const int32_t count = giftDatas ? static_cast<int32_t>(giftDatas->size()) : 0;
  if (nextGiftIndex >= count) {
    PlayAnimation = false;
    return;
  }
  auto card = MakeCard((*giftDatas)[static_cast<size_t>(nextGiftIndex)], Get("Content3"));
  ++nextGiftIndex;
  if (!card) {
    PlayAnimation = false;
    return;
  }
  engine::Transform* t = card->GetGameObject()->transform();
  // Starts at nothing so that the card grows into the last place.
  t->SetLocalScale(engine::Vector3::zero());
  items.push_back(std::move(card));
  auto grow = engine::Tweens::Scale(t, 1.0f, kGrowTime);
  grow->SetTarget(t, t->gameObject());
  grow->OnComplete([this] {
    PlayAnimation = false;
    // The slides emptied the queue, so it is built again in the order of items for the next
    // advance.
    itemQueue.assign(items.size(), nullptr);
    std::transform(items.begin(), items.end(), itemQueue.begin(), [](const auto& c) { return c.get(); });
    // Starts at 1 because the first card is redrawn by its own unlock animation.
    for (size_t i = 1; i < items.size(); ++i) items[i]->UpdateState();
  });
}

void GreateValueGiftUI::Dispose() {
  listeners_.RemoveAll();
  // The queue and firstItem point at cards without owning them, so they are cleared before the
  // cards are destroyed.
  itemQueue.clear();
  firstItem = nullptr;
  for (auto& card : items) card->Dispose();
  items.clear();
  if (removedItem) removedItem->Dispose();
  removedItem.reset();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}
