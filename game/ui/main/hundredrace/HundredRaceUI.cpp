/*
 * Shows the hundred-player race as heads standing on platforms, and plays the jump to the next
 * platform after a win or a loss. Awake settles the state, the platforms and the counters, then
 * PlaceHeads builds the heads and, after a move, starts PlayPlatformJump, which animates in steps
 * and may open HundredRaceWinUI. In the guide state ShowGuideStep advances by tap or timer
 * instead. allHeads_ owns the head items, while heads merely lists those still standing, so
 * Dispose empties heads first.
 */
#include "game/ui/main/hundredrace/HundredRaceUI.h"

#include <algorithm>
#include <array>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/hundredrace/HundredRaceHeadItem.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

struct Slot {
  float x, y, scale;
};
// Around a platform, back row first; the last is the player's, in front.
constexpr std::array<Slot, HundredRaceUI::kSlots> kSlotTable{{{28, 159, 0.5f},
                                                             {62, 159, 0.5f},
                                                             {14, 160, 0.6f},
                                                             {44, 136, 0.7f},
                                                             {-27, 138, 0.7f},
                                                             {-81, 115, 0.8f},
                                                             {-57, 97, 0.9f},
                                                             {81, 115, 0.8f},
                                                             {55, 97, 0.9f},
                                                             {0, 95, 1.0f}}};
constexpr float kHigherPlatformOffset = 0.8f;  // platforms 2 and up stand further away
constexpr float kHigherPlatformShrink = 0.2f;
constexpr int kCountEffect = 35;
constexpr int kFallEffect = 34;
constexpr float kGuideTime = 3.0f;
constexpr float kJumpPower = 120.0f;
constexpr float kJumpTime = 0.5f;
constexpr float kFallPower = 100.0f;
constexpr float kStepWait = 1.0f;
constexpr int kGuidePlatform = 6;
constexpr int kPlayers = 100;


engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

// A table index that leaves its table is taken to the nearest that exists.
int Clamped(int value, int lo, int hi, const char* what) {
  if (value >= lo && value <= hi) return value;
  engine::Log::Warning(std::string("百人竞速下标越界: ") + what + " " + std::to_string(value));
  return std::clamp(value, lo, hi);
}

std::string Fraction(int n, int total) { return std::to_string(n) + "/" + std::to_string(total); }

}  // namespace

HundredRaceUI::HundredRaceUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

HundredRaceUI::~HundredRaceUI() = default;

void HundredRaceUI::Awake() {
  RaceControl& race = *RaceControl::I();
  const RaceData* d = race.Data();
  if (const SettingConfig* s = ConfigMgr::Instance().settingConfig.get()) total_ = s->HundredRacePassLevelCount;
  // The range test needs guide to be the lowest RaceState and Fail the highest. A missing or
  // foreign number leaves state at its default.
  if (auto n = ScreenKit::IntArg(&_args, 0); n && *n >= guide && *n <= Fail) state = static_cast<RaceState>(*n);
  // HasGuide is asked again here, so an opener that passes racing cannot skip the guide.
  if (state == racing && !race.HasGuide()) state = guide;

  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_openRaceDesUI"), [] { UIModuleHelp::OpenByName("HundredRaceDesUI"); });
  ScreenParts::OnClick(Get("GuideShow"), [this] {
    ++guideStep;
    ShowGuideStep();
  });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateCountDown(); });
  UpdateCountDown();

  if (engine::GameObject* gos = Get("PlatformGos")) {
    engine::Transform* t = gos->transform();
    // Children are stored in reverse: platform p is child kPlatforms - p, so the highest platform
    // is child 0. A missing child still takes an entry, which keeps platform p at index p - 1.
    for (int p = 1; p <= kPlatforms; ++p)
      platforms_.emplace_back(kPlatforms - p < t->ChildCount() ? t->GetChild(kPlatforms - p) : nullptr);
  }
  const int64_t pot = HundredRacePot();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_rewards"), "x" + std::to_string(pot));

  const int pass = d ? d->HundredRaceCurPassLevel : 0;
  const int left = d ? d->HundredRaceRemainAICount : 0;
  const int lastLeft = d ? d->HundredRaceLastRemainAICount : 0;
  const bool won = d && d->HundredRaceIsSuccess;
  auto describe = [&] {
    if (won) ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_RacingAndWinDes"), "ZELK.HundredRaceUI.challengeWinDes");
    else ScreenParts::SetLangText(ScreenParts::TextOf(*this, "txt_RacingAndWinDes"), "ZELK.HundredRaceUI.challengeDes", {total_ - pass});
  };
  if (state == racing || state == Win) {
    // A win opens on the numbers from before it, so they can run to the new ones. The AI count
    // leaves the player out, hence the + 1: 49 AI left read as 50/100.
    displayedPass = state == Win ? pass - 1 : pass;
    displayedLeft = (state == Win ? lastLeft : left) + 1;
    curPlatform = d ? d->CurArrivePlatformID : 1;
    lastPlatform = d ? d->LastArrivePlatformID : 0;
    describe();
    ScreenParts::Show(Get("Racing"), true);
    ScreenParts::Show(Get("Fail"), false);
    ScreenParts::Show(Get("GuideShow"), false);
  } else if (state == Fail) {
    // Both platforms follow from the last one reached: with 3, the heads stand on 4 and the
    // survivors jump to 5. Near the top both are cut to kPlatforms.
    const int last = d ? d->LastArrivePlatformID : 1;
    // The platform above the one fallen from: none above the last.
    curPlatform = Clamped(last + 2, 1, kPlatforms, "Fail 平台");
    lastPlatform = Clamped(last + 1, 1, kPlatforms, "Fail 上一平台");
    displayedPass = pass;
    displayedLeft = left + 1;
    ScreenParts::Show(Get("Racing"), false);
    ScreenParts::Show(Get("Fail"), true);
    ScreenParts::Show(Get("GuideShow"), false);
    race.ResetLastPassLevel();
  } else {
    describe();
    displayedPass = pass;
    displayedLeft = left + 1;
    curPlatform = d ? d->CurArrivePlatformID : 1;
    // With 0, PlaceHeads finds no previous platform, so the guide shows neither a jump nor the win
    // popup.
    lastPlatform = 0;
    ScreenParts::Show(Get("Racing"), true);
    ScreenParts::Show(Get("Fail"), false);
  }
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_levelProgress"), Fraction(displayedPass, total_));
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_remainAI"), Fraction(displayedLeft, kPlayers));
  if (engine::GameObject* tpl = Get("HundredRaceHeadItem")) tpl->SetActive(false);
  // Needs the state, both platform numbers and platforms_, so it comes after all of them. The
  // template is switched off first; each copy is switched on once it is placed.
  PlaceHeads();
  if (state == guide) {
    ShowGuideStep();
    ScreenParts::Show(Get("GuideShow"), true);
  }
}

void HundredRaceUI::UpdateCountDown() {
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_countDown"), RaceControl::I()->GetHundredRaceCountDown());
}

// An out-of-range number is logged and taken to the nearest platform. Null comes back when there
// are no platforms or the object is gone, and SlotPosition then counts from the origin.
engine::Transform* HundredRaceUI::Platform(int platform) const {
  if (platforms_.empty()) return nullptr;
  const int p = Clamped(platform, 1, static_cast<int>(platforms_.size()), "平台");
  return platforms_[static_cast<size_t>(p - 1)].Get();
}

// Platform 3, slot 5: the offset (-81, 115) times 0.8 becomes (-64.8, 92), which is added to the
// platform's local position.
engine::Vector3 HundredRaceUI::SlotPosition(int platform, int slot) const {
  const Slot& s = kSlotTable[static_cast<size_t>(Clamped(slot, 0, kSlots - 1, "位置"))];
  const float k = platform >= 2 ? kHigherPlatformOffset : 1.0f;
  engine::Transform* t = Platform(platform);
  const engine::Vector3 base = t ? t->LocalPosition() : engine::Vector3{};
  return {base.x + s.x * k, base.y + s.y * k, 0};
}

// The shrink is subtracted, not multiplied: on higher platforms slot 0 goes from 0.5 to 0.3 and
// the player's slot from 1.0 to 0.8.
engine::Vector3 HundredRaceUI::SlotScale(int platform, int slot) const {
  const int i = Clamped(slot, 0, kSlots - 1, "位置");
  const float s = kSlotTable[static_cast<size_t>(i)].scale - (platform >= 2 ? kHigherPlatformShrink : 0.0f);
  return {s, s, i == kPlayerSlot ? 1.0f : 0.0f};
}

// Null means the template, the holder or the copy is missing, and callers then stop adding. The
// returned pointer is borrowed: allHeads_ keeps the item alive until Dispose, and growth of that
// vector does not move the item.
HundredRaceHeadItem* HundredRaceUI::NewHead(bool isPlayer) {
  engine::GameObject* tpl = Get("HundredRaceHeadItem");
  engine::GameObject* holder = Get("PlayerHeads");
  if (!tpl || !holder) return nullptr;
  engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, holder->transform());
  if (!copy) return nullptr;
  auto head = std::make_unique<HundredRaceHeadItem>();
  head->InstantiateNoNewItem(copy);
  head->SetData(isPlayer);
  allHeads_.push_back(std::move(head));
  return allHeads_.back().get();
}

void HundredRaceUI::PlaceHeads() {
  RaceControl& race = *RaceControl::I();
  const HundredRaceConfig* current = race.GetHundredRaceConfig(-1);
  if (!current) return;
  const HundredRaceConfig* previous = lastPlatform > 0 ? race.GetHundredRaceConfig(lastPlatform) : nullptr;
  const bool moved = state == Win || state == Fail;
  // After a move the scene starts as it was before it, on the old platform with the old head
  // count. Otherwise the current platform's count applies.
  int count = previous && moved ? previous->remainHeadCount : current->remainHeadCount;
  count = Clamped(count, 0, kSlots, "头像数");
  const int stand = moved ? lastPlatform : curPlatform;
  for (int i = 0; i < count; ++i) {
    // The player's head is put last, which PlayPlatformJump relies on. The others fill the slots
    // just before it: with 4 heads and 10 slots they take 6, 7 and 8.
    const bool isPlayer = i == count - 1;
    HundredRaceHeadItem* head = NewHead(isPlayer);
    if (!head) return;
    const int slot = isPlayer ? kPlayerSlot : i + kSlots - count;
    engine::Transform* t = head->GetGameObject()->transform();
    t->SetLocalScale(SlotScale(stand, slot));
    t->SetLocalPosition(SlotPosition(stand, slot));
    head->GetGameObject()->SetActive(true);
    heads.push_back(head);
  }
  if (!previous) return;
  const RaceData* d = race.Data();
  const int pass = d ? d->HundredRaceCurPassLevel : 0;
  const int lastLeft = d ? d->HundredRaceLastRemainAICount : 0;
  if (state == Fail) {
    displayedLeft = lastLeft;
    displayedPass = pass - 1;
    // One more than will remain, because the player may be among the picks and is then taken out
    // again.
    StartRoutine(PlayPlatformJump(previous, current->remainHeadCount + 1));
  } else if (state == Win) {
    displayedLeft = lastLeft + 1;
    displayedPass = pass - 1;
    StartRoutine(PlayPlatformJump(previous, current->remainHeadCount));
  } else if (d && d->HundredRaceIsSuccess && !race.HasGetHundredRaceReward()) {
    UIModuleHelp::OpenByName("HundredRaceWinUI");
  }
}

// Swells the text, rolls the number in 0.3 s, fires the effect and shrinks back. These steps run
// after the method has returned, so both lambdas share shown and the text is held through a Ref.
void HundredRaceUI::Count(const char* textName, int from, int to, int total) {
  engine::Text* text = ScreenParts::TextOf(*this, textName);
  if (!text) return;
  engine::Transform* t = text->transform();
  engine::Ref<engine::Text> ref(text);
  auto seq = engine::Tweens::NewSequence();
  seq->Append(engine::Tweens::Scale(t, 1.2f, 0.2f));
  auto shown = std::make_shared<float>(static_cast<float>(from));
  seq->Append(engine::Tweens::To([shown] { return *shown; },
                                 [shown, ref, total](const float& v) {
                                   *shown = v;
                                   // Adding 0.5 before the cast rounds to the nearest whole: 49.6
                                   // shows as 50, not 49.
                                   ScreenParts::SetText(ref.Get(), Fraction(static_cast<int>(v + 0.5f), total));
                                 },
                                 static_cast<float>(to), 0.3f));
  seq->AppendCallback([ref] {
    if (auto* effects = ModuleHelp::EffectModule(); effects && ref) effects->Show(kCountEffect, ref->transform());
  });
  seq->Append(engine::Tweens::Scale(t, 1.0f, 0.3f));
  seq->SetTarget(t, text->gameObject());
}

// Jumpers leap first; after one wait those left behind fall, and after a second the win popup may
// open. heads must already be filled with the player last. previous is a borrowed row that is read
// again after the first wait, so it has to outlive it.
engine::Routine HundredRaceUI::PlayPlatformJump(const HundredRaceConfig* previous, int jumpers) {
  RaceControl& race = *RaceControl::I();
  const int listed = static_cast<int>(heads.size());
  const int n = Clamped(jumpers, 0, listed, "跳跃人数");
  // Distinct heads at random, kept in list order.
  std::vector<int> order(static_cast<size_t>(listed));
  for (int i = 0; i < listed; ++i) order[static_cast<size_t>(i)] = i;
  // A partial shuffle: each step draws from the positions not yet fixed, so the first n entries
  // are distinct indices. With no heads listed, n is 0 and nothing is drawn.
  for (int i = 0; i < n; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(GameFrame::RandomHelper::Random(i, listed - 1))]);
  std::vector<int> picks(order.begin(), order.begin() + n);
  std::sort(picks.begin(), picks.end());
  const int player = listed - 1;
  const bool picked = std::find(picks.begin(), picks.end(), player) != picks.end();
  if (state == Fail) {
    // After sorting, the player's index is the largest, so the back entry is the player's. A loser
    // must stay behind to fall.
    if (picked) picks.pop_back();
  } else if (!picked && listed > 0) {
    // The winner takes the place of the first pick, which keeps the count: with 6 heads, picks 0,
    // 2, 4 become 2, 4, 5.
    if (!picks.empty()) picks.erase(picks.begin());
    picks.push_back(player);
  }
  const int count = static_cast<int>(picks.size());
  std::vector<HundredRaceHeadItem*> jumping;
  for (int j = 0; j < count; ++j) {
    HundredRaceHeadItem* head = heads[static_cast<size_t>(picks[static_cast<size_t>(j)])];
    jumping.push_back(head);
    // With 4 jumpers and no player among them, j from 0 to 3 lands in slots 5 to 8, which leaves
    // the player's slot free.
    const int slot = head->IsPlayer() ? kPlayerSlot : Clamped(j - 1 + kSlots - count, 0, kSlots - 1, "跳跃位置");
    engine::Transform* t = head->GetGameObject()->transform();
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::Tweens::LocalJump(t, SlotPosition(curPlatform, slot), kJumpPower, 1, kJumpTime));
    if (state == Win && lastPlatform == 1) seq->Insert(0, engine::Tweens::Scale(t, SlotScale(curPlatform, slot), kJumpTime));
    seq->SetTarget(t, head->GetGameObject());
  }
  // Done after the loop, since picks holds indices into heads and an earlier erase would shift
  // them.
  for (HundredRaceHeadItem* head : jumping) heads.erase(std::find(heads.begin(), heads.end(), head));

  // Those left behind fill the platform's front for the fall.
  while (static_cast<int>(heads.size()) < previous->dropOutHeadCount)
    if (HundredRaceHeadItem* head = NewHead(false)) heads.push_back(head);
    else break;
  // The first head takes slot 8, the next 7 and so on, all at the front slot's size. Each later
  // one goes before the earlier ones in child order. The player keeps its own place.
  for (size_t k = 0; k < heads.size(); ++k) {
    HundredRaceHeadItem* head = heads[k];
    if (head->IsPlayer()) continue;
    engine::Transform* t = head->GetGameObject()->transform();
    t->SetAsFirstSibling();
    t->SetLocalScale(SlotScale(lastPlatform, kPlayerSlot));
    t->SetLocalPosition(SlotPosition(lastPlatform, Clamped(8 - static_cast<int>(k), 0, kSlots - 1, "落下前位置")));
    head->GetGameObject()->SetActive(true);
  }

  const RaceData* d = race.Data();
  Count("txt_levelProgress", displayedPass, d ? d->HundredRaceCurPassLevel : 0, total_);
  co_await engine::WaitRealSeconds{kStepWait};
  // The window may have been disposed during the wait, which frees the heads, so nothing below may
  // run then.
  if (m_isDispose) co_return;
  d = race.Data();
  const int left = d ? d->HundredRaceRemainAICount : 0;
  // A player who lost no longer counts, so the + 1 is left out on a loss.
  Count("txt_remainAI", displayedLeft, state == Fail ? left : left + 1, kPlayers);

  const int spots = static_cast<int>(previous->dropOutPos.size());
  for (size_t k = 0; k < heads.size(); ++k) {
    HundredRaceHeadItem* head = heads[k];
    engine::GameObject* g = head->GetGameObject();
    engine::Transform* t = g->transform();
    engine::Vector3 to = t->LocalPosition();
    if (spots > 0) {
      // Heads beyond the number of landing spots share the last spot; with no spots at all a head
      // hops in place.
      const auto& p = previous->dropOutPos[static_cast<size_t>(Clamped(static_cast<int>(k), 0, spots - 1, "落点"))].datas;
      to = {p.size() > 0 ? static_cast<float>(p[0]) : 0.0f, p.size() > 1 ? static_cast<float>(p[1]) : 0.0f, 0};
    }
    engine::GameObject* inner = ScreenParts::Find(*head, "parent");
    engine::Transform* pt = inner ? inner->transform() : t;
    auto seq = engine::Tweens::NewSequence();
    // The hop and tilt last until 0.3 s, when the effect shows; the head sinks to -55 by 0.6,
    // rises to -40 by 0.9 and sinks to -150 by 1.9. That outlasts the wait below, so the callbacks
    // hold Refs.
    seq->Append(engine::Tweens::LocalJump(t, to, kFallPower, 1, 0.3f));
    seq->Insert(0, engine::Tweens::LocalRotate(pt, {0, 0, 10}, 0.3f));
    engine::Ref<engine::Transform> headRef(t);
    seq->InsertCallback(0.3f, [headRef] {
      if (auto* effects = ModuleHelp::EffectModule(); effects && headRef) effects->Show(kFallEffect, {0, -65, 0}, headRef.Get());
    });
    seq->Append(engine::Tweens::LocalMoveY(pt, -55, 0.3f));
    seq->Append(engine::Tweens::LocalMoveY(pt, -40, 0.3f));
    seq->Insert(0.6f, engine::Tweens::LocalRotate(pt, {0, 0, -5}, 0.3f));
    seq->Append(engine::Tweens::LocalMoveY(pt, -150, 1.0f));
    engine::Ref<engine::GameObject> ref(g);
    seq->OnComplete([ref] {
      if (auto* go = ref.Get()) go->SetActive(false);
    });
    seq->SetTarget(t, g);
  }
  // Drops the list only; allHeads_ still owns the fallen items while their tweens run.
  heads.clear();
  co_await engine::WaitRealSeconds{kStepWait};
  if (m_isDispose) co_return;
  d = race.Data();
  if (d && d->HundredRaceIsSuccess && !race.HasGetHundredRaceReward()) UIModuleHelp::OpenByName("HundredRaceWinUI");
}

void HundredRaceUI::StartGuideTimer() {
  guideTimer_ = engine::Tweens::DelayedCall(kGuideTime, [this] {
    // Cleared first, or ShowGuideStep would kill the tween whose callback is running.
    guideTimer_.reset();
    ++guideStep;
    ShowGuideStep();
  });
}

// Each step moves its subject under the GuideShow overlay and puts the former one back: the heads,
// then platform 6, then the chest. The step after those hides the overlay and reports the guide
// finished; closing the window earlier leaves it unreported.
void HundredRaceUI::ShowGuideStep() {
  // A tap can arrive while the timer still runs. Unless it is stopped here, the old timer would
  // later add a step of its own.
  if (guideTimer_) {
    auto t = std::move(guideTimer_);
    t->Kill();
  }
  engine::GameObject* guideShow = Get("GuideShow");
  engine::GameObject* heads = Get("PlayerHeads");
  engine::GameObject* mid = Get("Mid");
  engine::GameObject* chest = Get("img_chest");
  engine::GameObject* bubble = Get("RewardShow");
  engine::Text* text = ScreenParts::TextOf(*this, "txt_guideDes");
  engine::Transform* platform6 = Platform(kGuidePlatform);
  if (!guideShow) return;
  engine::Transform* over = guideShow->transform();
  auto placeBubble = [bubble](engine::Transform* at, engine::Vector2 offset) {
    engine::RectTransform* b = RectOf(bubble);
    engine::RectTransform* a = at ? dynamic_cast<engine::RectTransform*>(at) : nullptr;
    if (b && a) b->SetAnchoredPosition(a->AnchoredPosition() + offset);
  };
  if (guideStep <= 1) {
    ScreenParts::SetLangText(text, "ZELK.HundredRaceUI.guide1");
    if (heads) heads->transform()->SetParent(over);
    StartGuideTimer();
  } else if (guideStep == 2) {
    ScreenParts::SetLangText(text, "ZELK.HundredRaceUI.guide2");
    if (heads && mid) {
      heads->transform()->SetParent(mid->transform());
      heads->transform()->SetSiblingIndex(1);
    }
    if (platform6) {
      // Read before the move: afterwards the index would be the one under the overlay.
      platform6Index_ = platform6->GetSiblingIndex();
      platform6->SetParent(over);
    }
    StartGuideTimer();
    placeBubble(platform6, {-180, 200});
  } else if (guideStep == 3) {
    ScreenParts::SetLangText(text, "ZELK.HundredRaceUI.guide3", {HundredRacePot()});
    if (engine::GameObject* gos = Get("PlatformGos"); gos && platform6) {
      // Back in its own place among the platforms, so their order stays.
      platform6->SetParent(gos->transform());
      platform6->SetSiblingIndex(platform6Index_);
    }
    if (chest) {
      chest->transform()->SetParent(over);
      chest->transform()->SetSiblingIndex(1);
    }
    StartGuideTimer();
    placeBubble(chest ? chest->transform() : nullptr, {-200, 300});
  } else {
    if (engine::GameObject* home = Get("ChestGo"); home && chest) chest->transform()->SetParent(home->transform());
    ScreenParts::Show(guideShow, false);
    RaceControl::I()->GuideFinished();
  }
}

void HundredRaceUI::Dispose() {
  // The listeners and the timer call back into this window, so both are stopped before the heads
  // are freed.
  listeners_.RemoveAll();
  if (guideTimer_) {
    auto t = std::move(guideTimer_);
    t->Kill();
  }
  heads.clear();
  for (auto& h : allHeads_) h->Dispose();
  allHeads_.clear();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}
