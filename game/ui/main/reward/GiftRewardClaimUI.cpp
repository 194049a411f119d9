/*
 * Plays reward openings one after another in a single window. ReadArgs turns an argument list into
 * fields, Build copies the item template once per reward and stacks the copies at the template's
 * place, and OpeningRoutine plays the box or chest clip and then lets the items jump to their
 * slots. Openings that arrive meanwhile wait in pending_, and a tap on the mask moves to the next
 * one or closes the window. An opening that came through the pop-up queue must release that queue,
 * either on the tap or in Dispose.
 */
#include "game/ui/main/reward/GiftRewardClaimUI.h"

#include <algorithm>
#include <utility>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {

constexpr const char* kIconAtlas = "PublickIcon";
constexpr float kWait = 0.8f;         // real seconds before the items fly
constexpr float kGrow = 0.78f;        // the item's scale to 1
constexpr float kJumpTime = 0.66f;
constexpr float kCountGrow = 0.48f;   // the count's scale to 1 after landing
// The jump's height is 120 times the drop, in the UI camera's units.
constexpr float kJumpFactor = 120.0f;

engine::GameObject* ChildOf(engine::GameObject* parent, const char* path) { return ScreenParts::Child(parent, path); }

}  // namespace

GiftRewardClaimUI::GiftRewardClaimUI() {
  UINode = GameFrame::EUINode::UITip;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

std::string GiftRewardClaimUI::ClipOf(int32_t showType) {
  // The names cover 1 to 4 and 11 to 15. Any other number gives an empty clip, which PlayEffect
  // takes as no effect at all.
  switch (static_cast<GiftShowType>(showType)) {
    case GiftShowType::hong: return "zelk_phb_lihe_hong";
    case GiftShowType::lan: return "zelk_phb_lihe_lan";
    case GiftShowType::zi: return "zelk_phb_lihe_zi";
    case GiftShowType::lv: return "zelk_phb_lihe_lv";
    case GiftShowType::jin: return "zelk_phb_baoxiang_jin";
    case GiftShowType::yin: return "zelk_phb_baoxiang_yin";
    case GiftShowType::tong: return "zelk_phb_baoxiang_tong";
    case GiftShowType::bx_lv: return "zelk_phb_baoxiang_lv";
    case GiftShowType::bx_huang: return "zelk_phb_baoxiang_huang";
    default: return {};
  }
}

bool GiftRewardClaimUI::IsChest(int32_t showType) { return showType >= 11 && showType <= 15; }

engine::Vector2 GiftRewardClaimUI::FitIn160(const engine::Image& icon) {
  const auto& sprite = icon.GetSprite();
  // The longer side becomes 160 and the other shrinks in proportion: a 200 x 100 sprite gives 160
  // x 80, and a 100 x 200 sprite gives 80 x 160.
  const float w = sprite ? sprite->rect.width : 0.0f, h = sprite ? sprite->rect.height : 0.0f;
  if (w <= 0 || h <= 0) return {kIconBox, kIconBox};
  if (w >= h) return {kIconBox, kIconBox * h / w};
  return {kIconBox * w / h, kIconBox};
}

void GiftRewardClaimUI::ReadArgs(const GameFrame::MsgArgs& args) {
  // The fields are reset first because the window is reused, and a shorter argument list must not
  // inherit values from the opening before.
  rewardList.clear();
  giftShowType = static_cast<int32_t>(GiftShowType::hong);
  closeThroughPopQueue = false;
  // any_cast needs the exact type, so any other kind of list leaves rewardList empty and the
  // window opens without items.
  if (!args.empty())
    if (const auto* list = std::any_cast<std::vector<RewardData>>(&args[0])) rewardList = *list;
  // The show type may come as the enum or as an integer. Without this argument the look stays
  // hong, but an argument of another type gives None and no effect plays.
  if (args.size() >= 2) {
    if (const auto* kind = std::any_cast<GiftShowType>(&args[1])) giftShowType = static_cast<int32_t>(*kind);
    else if (auto n = ScreenKit::IntArg(&args, 1)) giftShowType = static_cast<int32_t>(*n);
    else giftShowType = static_cast<int32_t>(GiftShowType::None);
  }
  if (args.size() >= 3)
    if (const bool* queue = std::any_cast<bool>(&args[2])) closeThroughPopQueue = *queue;
}

void GiftRewardClaimUI::Awake() {
  ReadArgs(_args);
  ScreenParts::Show(Get("Effect_phblihe"), false);
  ScreenParts::Show(Get("Effect_phbbaoxiang"), false);
  if (engine::GameObject* item = Get("RewardShowItem")) item->SetActive(false);
  GameFrame::UIExtension::AddClick(Get("Mask"), [this] { OnMaskClick(); });
  Build();
}

// The arguments are only stored here; OnMaskClick reads them when their turn comes, in the order
// they arrived.
void GiftRewardClaimUI::OnOpenAgain(GameFrame::MsgArgs args) { pending_.push_back(std::move(args)); }

void GiftRewardClaimUI::Build() {
  // Noted before the early return below, so the queue is released even if the layout lacks the
  // template or the row.
  queueOwed_ = closeThroughPopQueue;
  engine::GameObject* tpl = Get("RewardShowItem");
  engine::GameObject* row = Get("PosWait");
  if (!tpl || !row) return;
  startPosition = tpl->transform()->Position();
  for (const RewardData& reward : rewardList) {
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, row->transform());
    if (!copy) continue;
    copy->SetName(tpl->Name());
    if (auto* icon = ChildOf(copy, "ItemPos/img_Icon") ? ChildOf(copy, "ItemPos/img_Icon")->GetComponent<engine::Image>() : nullptr) {
      icon->rectTransform()->SetSizeDelta({kIconBox, kIconBox});
      // An item the table does not know shows only its count.
      if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(reward.itemId)) {
        // The size is fitted in the callback because the sprite's shape is known only once it is
        // set. Until then the icon keeps the full box set above.
        GameFrame::UIExtension::SetSprite(icon, item->icon, kIconAtlas, false, [](engine::Image& image) {
          image.rectTransform()->SetSizeDelta(FitIn160(image));
        });
      } else {
        icon->gameObject()->SetActive(false);
      }
    }
    if (engine::GameObject* num = ChildOf(copy, "ItemPos/txt_Num"))
      ScreenParts::SetText(num->GetComponent<engine::Text>(), "X" + std::to_string(reward.itemCount));
    // The template was hidden in Awake, so its copy has to be switched on.
    copy->SetActive(true);
    items_.emplace_back(copy);
  }
  // Every copy takes its slot, then all start stacked at the template's place.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(row->transform()))
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  // Only the inner ItemPos moves. The copy itself stays in its slot, which gives the jump its
  // landing place.
  for (const auto& ref : items_)
    if (engine::GameObject* pos = ChildOf(ref.Get(), "ItemPos")) pos->transform()->SetPosition(startPosition);
  // A new number makes routines and jump callbacks of earlier openings stale before the new
  // routine starts.
  ++shown_;
  StartRoutine(OpeningRoutine());
}

// Empties the window for the next opening. Tweens are killed before the copies they move are
// destroyed.
void GiftRewardClaimUI::Clear() {
  for (auto& t : tweens)
    if (t) t->Kill();
  tweens.clear();
  if (lastJump) lastJump->Kill();
  lastJump = nullptr;
  for (auto& ref : items_)
    if (engine::GameObject* g = ref.Get()) engine::Object::Destroy(g);
  items_.clear();
  ScreenParts::Show(Get("Effect_phblihe"), false);
  ScreenParts::Show(Get("Effect_phbbaoxiang"), false);
}

void GiftRewardClaimUI::PlayEffect() {
  const std::string clip = ClipOf(giftShowType);
  if (clip.empty()) return;
  // For example, show type 12 gives the clip zelk_phb_baoxiang_yin and counts as a chest, so
  // Effect_phbbaoxiang is shown with just its child of that name.
  engine::GameObject* effect = Get(IsChest(giftShowType) ? "Effect_phbbaoxiang" : "Effect_phblihe");
  if (!effect) return;
  ScreenParts::Show(effect, true);
  // The clip's own art is the child named after it; the others stay hidden.
  for (engine::GameObject* art : effect->Children()) art->SetActive(art->Name() == clip);
  if (auto* anim = effect->GetComponent<engine::Animation>()) anim->Play(clip);
}

engine::Routine GiftRewardClaimUI::OpeningRoutine() {
  // Taken before the wait. If a tap has moved on to another opening by then, the numbers differ
  // and this routine ends without touching the new items.
  const int shown = shown_;
  PlayEffect();
  co_await engine::WaitRealSeconds{kWait};
  if (closed_ || m_isDispose || shown != shown_) co_return;
  engine::GameObject* tpl = Get("RewardShowItem");
  const float b = tpl ? tpl->transform()->Position().y : 0.0f;
  for (const auto& ref : items_) {
    engine::GameObject* item = ref.Get();
    engine::GameObject* pos = ChildOf(item, "ItemPos");
    if (!pos) continue;
    engine::Transform* t = pos->transform();
    const float c = item->transform()->Position().y;
    // The drop is divided by the item's world scale because the jump runs in local units. The
    // lower bound avoids dividing by zero on a flattened item. With a drop of 2 and a scale of
    // 0.5, the height is 4 / kPixelsPerUiUnit * 120.
    const float scaleY = std::max(1e-4f, std::abs(item->transform()->LossyScale().y));
    auto grow = engine::Tweens::Scale(t, 1.0f, kGrow);
    grow->SetEase(engine::Ease::OutCirc);
    tweens.push_back(grow);
    // The target is local zero, the item's own slot, reached in one jump while the scale grows
    // alongside.
    auto jump = engine::Tweens::LocalJump(t, engine::Vector3::zero(), (b - c) / scaleY / ScreenKit::kPixelsPerUiUnit * kJumpFactor, 1,
                                          kJumpTime);
    // The callback runs later, when the object may be gone, so it holds a Ref instead of the raw
    // pointer.
    engine::Ref<engine::GameObject> posRef(pos);
    jump->OnComplete([this, posRef, shown] {
      // The count and the glow appear on landing, and only if this opening is still the one being
      // shown.
      if (closed_ || m_isDispose || shown != shown_) return;
      engine::GameObject* p = posRef.Get();
      ScreenParts::Show(ChildOf(p, "Effect_jpbaoguang"), true);
      if (engine::GameObject* num = ChildOf(p, "txt_Num")) {
        auto count = engine::Tweens::Scale(num->transform(), 1.0f, kCountGrow);
        count->SetEase(engine::Ease::OutCirc);
        tweens.push_back(count);
      }
    });
    lastJump = jump;
  }
}

void GiftRewardClaimUI::OnMaskClick() {
  if (closed_) return;
  if (pending_.empty()) {
    CloseSelf();
    return;
  }
  // This opening is done: the queue may go on while the next one shows.
  if (queueOwed_) {
    // Cleared before the release so that Dispose does not let the queue go again for the same
    // opening. It also has to happen before Build, which overwrites the flag.
    queueOwed_ = false;
    PopUIManger::Instance().CloseRegisteredUI();
  }
  Clear();
  // Moved out before pop_front, which destroys the front element.
  GameFrame::MsgArgs next = std::move(pending_.front());
  pending_.pop_front();
  ReadArgs(next);
  Build();
}

void GiftRewardClaimUI::CloseBefore() { closed_ = true; }

void GiftRewardClaimUI::Dispose() {
  closed_ = true;
  for (auto& t : tweens)
    if (t) t->Kill();
  tweens.clear();
  if (lastJump) lastJump->Kill();
  lastJump = nullptr;
  // At most one opening at a time comes through the queue, which waits for it.
  bool owed = queueOwed_;
  for (const GameFrame::MsgArgs& args : pending_)
    if (args.size() >= 3)
      if (const bool* queue = std::any_cast<bool>(&args[2])) owed = owed || *queue;
  pending_.clear();
  items_.clear();
  BaseUI::Dispose();
  // Done last, when this window is already down, because the queue may go on to its next pop-up.
  if (owed) PopUIManger::Instance().CloseRegisteredUI();
}
