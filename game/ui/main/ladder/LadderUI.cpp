/*
 * Shows the ladder as a list of rows and chooses how it opens: still, with a scroll down the whole
 * tower, or with the lift falling after a loss. Awake fills the list and starts the routine that
 * fits state; OpenLater then waits for the rows to be drawn before TellSteps sends them
 * UpdateLadderState. After a fall that message comes from the end of the tween instead. Rows send
 * ShowLadderReward back when a chest is tapped, and the window answers with the reward bubble.
 * Routines check m_isDispose after their waits, as the window can close in between.
 */
#include "game/ui/main/ladder/LadderUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/online/ReportMediator.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/RewardItem.h"

using GameFrame::MsgDispatcher;

namespace {

constexpr float kFallStart = 510.0f;  // above the step fallen from
constexpr float kFallEnd = 15.0f;     // above the lowest step
constexpr float kFallTime = 1.5f;
constexpr float kUnlockWait = 0.5f;
constexpr float kScrollTime = 1.5f;

// Null for a missing object and also for one whose transform isn't a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

}  // namespace

LadderUI::LadderUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

LadderUI::~LadderUI() = default;

void LadderUI::Awake() {
  ScreenParts::OnClick(Get("CloseBtn"), [this] { CloseSelf(); });
  GameFrame::UIExtension::AddClick(Get("ClickMask"), [this] { HideBubble(); });
  HideBubble();
  auto countDown = [this] {
    engine::GameObject* g = Get("Txt_ladderCountDown");
    ScreenParts::SetText(g ? g->GetComponent<engine::Text>() : nullptr, RaceControl::I()->GetLadderCountDown());
  };
  listeners_.Common(GameClockMessage(), [countDown](const GameFrame::MsgArgs*) { countDown(); });
  listeners_.Global("ShowLadderReward", [this](const GameFrame::MsgArgs* args) {
    const auto level = ScreenKit::IntArg(args, 0);
    const engine::Vector3* at = args && args->size() > 1 ? std::any_cast<engine::Vector3>(&(*args)[1]) : nullptr;
    // Both arguments must be there with the right types; the pointer form of any_cast gives null
    // instead of throwing.
    if (level && at) OnShowLadderReward(static_cast<int32_t>(*level), *at);
  });
  if (engine::GameObject* tpl = Get("RewardItem")) tpl->SetActive(false);
  auto* list = Get<GameFrame::DynamicList>("dynamicList");
  if (list) list->InitRendererList<LadderItem, LadderData>(provider);
  // Without an argument the state stays normal.
  if (auto n = ScreenKit::IntArg(&_args, 0)) state = static_cast<int32_t>(*n);
  const std::vector<LadderData> steps = RaceControl::I()->GetLadderDatas();
  // Turned round so that the highest step is row 0. With 10 steps, step 10 is row 0 and step 1 is
  // row 9, hence the row is the count minus the step.
  provider.datas.assign(steps.rbegin(), steps.rend());
  const int count = static_cast<int>(provider.datas.size());
  // One gap more than there are rows: before the first, between neighbours and after the last.
  std::vector<float> spaces(static_cast<size_t>(count) + 1, 0.0f);
  spaces.front() = 850;
  // Added, not assigned: in an empty ladder front and back are the same entry, which then holds
  // 850 + 230 = 1080.
  spaces.back() += 230;
  if (list) list->SetSpaceList(std::move(spaces));
  provider.UpdateList();
  // Row count - step: the step's row (the list stops at its last row for step 0).
  const int reached = std::clamp(count - RaceControl::I()->CurLadderLevel(), 0, std::max(0, count - 1));
  // With 10 steps, level 4 gives row 6, while level 0 gives 10 and is clamped to row 9. Only the
  // last branch uses that row; the other two scroll the list from their own routines.
  if (state == unlock) {
    StartRoutine(PlayUnlockScroll());
    ScreenParts::Show(Get("Zelk_tt_shengjiangtai"), false);
  } else if (state == fail) {
    StartRoutine(PlayFallBack());
  } else {
    ScreenParts::Show(Get("Zelk_tt_shengjiangtai"), false);
    provider.CenteredWithIndex(reached, 0);
  }
  // Fills the text now rather than at the first clock message.
  countDown();
}

void LadderUI::OpenLater() { StartRoutine(TellSteps()); }

engine::Routine LadderUI::TellSteps() {
  // The rows listen once the tower has drawn them: the list lays them out in
  // its late update, which a list made this frame first runs on the next.
  auto* list = Get<GameFrame::DynamicList>("dynamicList");
  // Waits at least one frame and at most three, ending early once the list is no longer dirty. A
  // message sent before the rows are drawn would find no listeners.
  for (int frame = 0; frame < 3; ++frame) {
    co_await engine::EndOfFrame{};
    if (m_isDispose) co_return;
    if (!list || !list->Dirty()) break;
  }
  RaceControl& race = *RaceControl::I();
  // One state for the rows: the climb when a step was won since the last showing.
  const bool climbed = race.TakeLadderGoUpAni();
  // An unlock or fail showing without a climb sends nothing here; for a fall, PlayFallBack sends
  // false when the lift lands.
  if (state == victory || climbed) MsgDispatcher::SendMessage("UpdateLadderState", true);
  else if (state == normal) MsgDispatcher::SendMessage("UpdateLadderState", false);
  ReportMediator::Instance().ReportActivityEnter2("WinStreak", race.LadderCycleCount());
}

void LadderUI::SetScrolling(bool on) {
  if (auto* scroll = Get<engine::ScrollRect>("ScrollView")) scroll->vertical = on;
}

// Prefers the position of the live row and falls back on the list's cell, so a row scrolled out of
// view can still have a height. Empty for a negative index or one past the cells.
std::optional<float> LadderUI::RowY(int index) const {
  auto* list = Get<GameFrame::DynamicList>("dynamicList");
  if (!list || index < 0) return std::nullopt;
  if (GameFrame::DynamicRenderItem* item = list->GetItem(index))
    if (engine::RectTransform* rt = RectOf(item->gameObject.Get())) return rt->AnchoredPosition().y;
  if (static_cast<size_t>(index) < list->Cells().size()) return list->Cells()[static_cast<size_t>(index)].y();
  return std::nullopt;
}

// Rests on the top row for half a second, then scrolls down to step 1 to show the whole tower.
engine::Routine LadderUI::PlayUnlockScroll() {
  const int count = static_cast<int>(provider.datas.size());
  provider.CenteredWithIndex(0, 0);
  co_await engine::WaitSeconds{kUnlockWait};
  if (m_isDispose) co_return;
  provider.CenteredWithIndex(std::max(0, count - 1), kScrollTime);
}

engine::Routine LadderUI::PlayFallBack() {
  RaceControl& race = *RaceControl::I();
  const int count = static_cast<int>(provider.datas.size());
  updateShengjiangtai = true;
  // The row of the level held before the loss: with 10 steps and a last level of 6, row 4.
  const int from = std::clamp(count - race.LastLadderLevel(), 0, std::max(0, count - 1));
  provider.CenteredWithIndex(from, 0);
  // The list needs time to lay its rows out after the jump before RowY can read their heights.
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  if (m_isDispose) co_return;
  engine::GameObject* lift = Get("Zelk_tt_shengjiangtai");
  engine::RectTransform* rt = RectOf(lift);
  const std::optional<float> top = RowY(from);
  const std::optional<float> bottom = RowY(count - 1);
  // Comes after the old level has been used, and before the return below so that it is also reset
  // when no fall can be shown.
  race.ResetLastLadderLevel();
  if (!rt || !top || !bottom) co_return;
  // Heights are worked out from the rows: a step at y 1000 starts the lift at 1510. Its x is kept.
  rt->SetAnchoredPosition({rt->AnchoredPosition().x, *top + kFallStart});
  // Drawn above every step it passes.
  lift->transform()->SetAsLastSibling();
  ScreenParts::Show(lift, true);
  engine::Ref<engine::RectTransform> ref(rt);
  // The target is always the lowest row, whatever level is left. The reference is checked at each
  // step because the lift may be destroyed during the fall.
  auto fall = engine::Tweens::To([ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
                                 [ref](const float& y) {
                                   if (auto* r = ref.Get()) r->SetAnchoredPosition({r->AnchoredPosition().x, y});
                                 },
                                 *bottom + kFallEnd, kFallTime);
  fall->SetTarget(rt, rt->gameObject());
  engine::Ref<engine::GameObject> liftRef(lift);
  // The rows show their own lift first and this one is hidden afterwards, so there is no moment
  // without a lift. Only the lift's reference is captured, not the window.
  fall->OnComplete([liftRef] {
    MsgDispatcher::SendMessage("UpdateLadderState", false);
    ScreenParts::Show(liftRef.Get(), false);
  });
  const int reached = std::clamp(count - race.CurLadderLevel(), 0, std::max(0, count - 1));
  // Takes as long as the fall, so the view and the lift arrive together.
  provider.CenteredWithIndex(reached, kFallTime);
}

void LadderUI::HideBubble() {
  ScreenParts::Show(Get("ClickMask"), false);
  ScreenParts::Show(Get("RewardShow"), false);
}

void LadderUI::OnShowLadderReward(int32_t level, engine::Vector3 position) {
  RewardItem::FillRows(rewards, nullptr, nullptr, {});
  const LadderConfig* row = RaceControl::I()->GetLadderConfig(level);
  engine::GameObject* tpl = Get("RewardItem");
  engine::GameObject* content = Get("rewardContent");
  // An unknown level or a missing part ends here, before the bubble or the mask is shown.
  if (!row || !tpl || !content) return;
  RewardItem::FillRows(rewards, tpl, content, ToRewards(row->rewards));
  if (engine::GameObject* bubble = Get("RewardShow")) {
    bubble->transform()->SetPosition(position + engine::Vector3{0, kBubbleLift * ScreenKit::kPixelsPerUiUnit, 0});
    ScreenParts::Show(bubble, true);
  }
  // The mask catches the next tap, which closes the bubble through HideBubble.
  ScreenParts::Show(Get("ClickMask"), true);
}

void LadderUI::Dispose() {
  // The clock and chest listeners capture this, so they go before the rows and rewards they could
  // touch.
  listeners_.RemoveAll();
  for (auto& r : rewards) r->Dispose();
  rewards.clear();
  if (auto* list = Get<GameFrame::DynamicList>("dynamicList")) list->Dispose();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}
