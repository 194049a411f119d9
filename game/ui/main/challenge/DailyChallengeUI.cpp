/*
 * Runs the calendar window from opening to disposal. Awake claims reached rewards, reads the
 * month, wraps the grid's and bar's existing children as cells and markers, then listens for the
 * clock, a date change, a data reset and cell taps. ReadMonth has to come before BindCells and
 * RefreshProgress, which draw from the day and month length it stores. The selected cell drives
 * the three play buttons, and both the free and the video path end in Play, which starts that
 * cell's day and closes the window.
 */
#include "game/ui/main/challenge/DailyChallengeUI.h"

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventTime.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/TipControl.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;

namespace {

constexpr int64_t kDayMs = 86'400'000;
// Shown as it stands, in every language.
constexpr const char* kResetTip = "Activity Reset";

// Null for a null object as well as for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

}  // namespace

DailyChallengeUI::DailyChallengeUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void DailyChallengeUI::Awake() {
  ScreenParts::OnClick(Get("Btn_Close"), [this] { CloseSelf(); });
  GameFrame::UIExtension::AddClick(Get("Btn_Play"), [this] { OnPlayClick(); });
  if (auto* video = Get<UIVideoBtn>("Btn_PlayAD")) {
    video->AddVideoBtnEvent([video](bool) {
      AudioMediator::PlayClickAudio();
      video->VideoBtnShow(false);
    });
    video->AddVideoPlayCallBack([this](bool success) { OnVideoResult(success); });
  }
  GameFrame::UIExtension::AddClick(Get("ClickMask"), [this] { HideBubble(); });
  HideBubble();

  // Every reached box is claimed now; each claim opens the claim window,
  // which shows one opening after the other.
  DailyChallengeControl& control = *DailyChallengeControl::I();
  // Taken before the claim below, because afterwards a level claimed just now looks the same as
  // one claimed earlier.
  std::set<int32_t> before;
  for (int32_t k = 1; k <= kRewardLevels; ++k)
    if (control.CheckHasClaimedReward(k)) before.insert(k);
  const int32_t pendingBefore = control.ShowReawrdLevel;
  control.CheckAndClaimProReward();

  ReadMonth();
  engine::GameObject* grid = Get("ChallengeContent");
  const int children = grid ? grid->transform()->ChildCount() : 0;
  // Child order is day order: BindCells treats cell 0 as day 1.
  for (int i = 0; i < children; ++i) {
    auto cell = std::make_unique<DailyChallengeItem>();
    cell->InstantiateNoNewItem(grid->transform()->GetChild(i)->gameObject());
    cells.push_back(std::move(cell));
  }
  BindCells();
  engine::GameObject* boxes = Get("RewardContent");
  for (int k = 1; k <= kRewardLevels; ++k) {
    // If child k is missing, so are all later ones, so the markers pushed are an unbroken run from
    // level 1. RefreshProgress relies on this when it takes index + 1 as the level.
    if (!boxes || boxes->transform()->ChildCount() < k) {
      CLog::Error("进度奖励格子不存在:", k);
      continue;
    }
    auto item = std::make_unique<DailyChallengeRewardItem>();
    item->InstantiateNoNewItem(boxes->transform()->GetChild(k - 1)->gameObject());
    item->onShowRewards = [this](DailyChallengeRewardItem& it) { ShowRewards(it); };
    rewards.push_back(std::move(item));
  }
  RefreshProgress();

  // A reward waiting to be shown; one claimed just now has shown already.
  const int32_t pending = control.ShowReawrdLevel;
  // Shown just now means the claim above set a new pending level that was not claimed before. With
  // levels {1} claimed and nothing pending, a claim that leaves 2 pending is not opened again; a 2
  // that was already pending before the claim is opened here, with index 1.
  const bool shownNow = pending != 0 && pending != pendingBefore && !before.count(pending);
  if (pending != 0 && !shownNow) {
    if (const DailyChallengeRewardConfig* row = EventConfigs::Instance().dicDailyChallengeReward.Find(pending))
      UIModuleHelp::OpenByName("GiftRewardClaimUI", {ToRewards(row->rewardParams), pending - 1});
  }
  // Cleared even if no row was found, so the same level is not brought up again at the next
  // opening.
  control.ShowReawrdLevel = 0;

  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshCountDown(); });
  listeners_.Global("DateChange", [this](const GameFrame::MsgArgs*) {
    // The new day and month length must be in place before the cells and the bar are redrawn from
    // them.
    ReadMonth();
    BindCells();
    RefreshProgress();
  });
  listeners_.Global("DailyChallenge_ResetData", [this](const GameFrame::MsgArgs*) {
    CloseSelf();
    TipControl::I()->ShowTip(kResetTip, false);
  });
  listeners_.Global("DailyChallenge_Select", [this](const GameFrame::MsgArgs* args) {
    // The pointer form of any_cast gives null unless the argument is exactly a
    // DailyChallengeItem*, the type OnTap sends with `this`.
    DailyChallengeItem* const* cell =
        args && !args->empty() ? std::any_cast<DailyChallengeItem*>(&(*args)[0]) : nullptr;
    if (!cell || !*cell) return;
    // The pointer is compared with this window's own cells before it is used, so a cell from
    // elsewhere is ignored.
    for (auto& c : cells)
      if (c.get() == *cell) Select(*cell);
  });
}

void DailyChallengeUI::ReadMonth() {
  DailyChallengeControl& control = *DailyChallengeControl::I();
  curMonth = control.GetTodayMonth();
  curDay = control.GetTodayDay();
  overTimeStamp = control.GetOverTimeStamp();
  const GameFrame::DateTime now = GameFrame::TimeHelper::ToDateTimeLong(EventNowMs());
  const int64_t first = GameFrame::TimeHelper::ToTimestampLong(GameFrame::DateTime::FromCivil(now.Year(), now.Month(), 1));
  // Whole days from the first of the month to the end stamp: a gap of 2,678,400,000 ms gives 31.
  curMonthDays = static_cast<int32_t>((overTimeStamp - first) / kDayMs);
  ScreenParts::SetLangText(Get<engine::Text>("txt_Month"), "Common.Month" + std::to_string(curMonth));
  RefreshCountDown();
}

int32_t DailyChallengeUI::DefaultSelectDay() const {
  // With today 5 and days 5 and 4 passed, the result is 3. The 0 fallback matches no cell, as days
  // start at 1, so BindCells then leaves nothing selected.
  for (int32_t d = curDay; d >= 1; --d)
    if (!DailyChallengeControl::I()->CheckPassDailyChallenge(d)) return d;
  return 0;
}

void DailyChallengeUI::BindCells() {
  // The month's days on the first cells, so a month of another length shows its own days.
  defaultSelectDay = DefaultSelectDay();
  // The old mark is removed first, since the loop skips SetSelected for cells past the month's
  // end.
  if (selected) selected->SetSelected(false);
  selected = nullptr;
  for (size_t i = 0; i < cells.size(); ++i) {
    DailyChallengeItem& cell = *cells[i];
    const int32_t d = static_cast<int32_t>(i) + 1;
    // In a 30-day month a 31st cell is hidden; a later, longer month renders it and shows it
    // again.
    if (d > curMonthDays) {
      ScreenParts::Show(cell.GetGameObject(), false);
      continue;
    }
    cell.Render(d, curDay);
    ScreenParts::Show(cell.GetGameObject(), true);
    cell.SetSelected(d == defaultSelectDay);
    if (d == defaultSelectDay) selected = &cell;
  }
  if (static_cast<size_t>(curMonthDays) > cells.size()) CLog::Error("日历格子不够:", curMonthDays, cells.size());
  // Comes last because the buttons depend on the selection the loop has just settled.
  RefreshButtons();
}

void DailyChallengeUI::RefreshProgress() {
  const int32_t P = DailyChallengeControl::I()->DailyChallengeProgress();
  // 15 passed days of 30 fill half the bar; a month length of 0 gives an empty bar instead of a
  // division by zero.
  if (auto* bar = Get<engine::Image>("img_Pro"))
    bar->SetFillAmount(curMonthDays > 0 ? static_cast<float>(P) / static_cast<float>(curMonthDays) : 0.0f);
  ScreenParts::SetText(Get<engine::Text>("txt_ProNum"), std::to_string(P));
  for (size_t i = 0; i < rewards.size(); ++i) rewards[i]->Render(static_cast<int32_t>(i) + 1, curMonthDays);
}

void DailyChallengeUI::RefreshButtons() {
  DailyChallengeControl& control = *DailyChallengeControl::I();
  // The null test stands first, so selected->day is not read without a selection. `today` below
  // leans on the same guard through !cannot.
  const bool cannot = !selected || control.CheckAllCanEnterDayPassed() || control.CheckPassDailyChallenge(selected->day);
  const bool today = !cannot && selected->day == curDay;
  const bool retry = today && control.CheckTodayHasChallenged();
  // The three conditions exclude each other and cover every case, so exactly one button shows.
  // With today 12 unpassed, the 12th shows Btn_Play before the first try and Btn_PlayAD after it,
  // and an unpassed 9th shows Btn_PlayAD.
  ScreenParts::Show(Get("Btn_CantPlay"), cannot);
  ScreenParts::Show(Get("Btn_Play"), today && !retry);
  ScreenParts::Show(Get("Btn_PlayAD"), !cannot && (!today || retry));
}

void DailyChallengeUI::Select(DailyChallengeItem* cell) {
  // Unmark first, then mark: tapping the cell that is already selected leaves it marked.
  if (selected) selected->SetSelected(false);
  selected = cell;
  if (selected) selected->SetSelected(true);
  RefreshButtons();
}

void DailyChallengeUI::RefreshCountDown() {
  const int64_t n = (overTimeStamp - EventNowMs()) / 1000;
  auto* lang = ModuleHelp::LangModule();
  auto* text = Get<engine::Text>("txt_RT");
  if (!text || !lang) return;
  // Each unit is the remainder of the one above. 90,061 seconds split into 1 day, 1 hour, 1 minute
  // and 1 second, and the text then shows the two largest, day and hour.
  const int64_t days = n / 86400, hours = n % 86400 / 3600, minutes = n % 3600 / 60, seconds = n % 60;
  if (days > 0) return ScreenParts::SetText(text, lang->GetFormat("Activity_TimeCountDay", {days, hours}));
  if (hours > 0) return ScreenParts::SetText(text, lang->GetFormat("Activity_TimeCountHour", {hours, minutes}));
  if (minutes < 0 && seconds < 0) return;
  ScreenParts::SetText(text, lang->GetFormat("Activity_TimeCountMin", {minutes, seconds}));
}

void DailyChallengeUI::Play() {
  if (!selected) return;
  DailyChallengeControl::I()->StartDailyChallenge(selected->day);
  CloseSelf();
}

void DailyChallengeUI::OnPlayClick() {
  // The sound belongs to this button and not to Play, because the video button plays its own when
  // tapped.
  AudioMediator::PlayClickAudio();
  Play();
}

void DailyChallengeUI::OnVideoResult(bool success) {
  // A failed video changes nothing here: the window stays open with the same day selected.
  if (success) Play();
}

void DailyChallengeUI::ShowRewards(DailyChallengeRewardItem& item) {
  // Render leaves row null when the level has no config.
  if (!item.row) return;
  const auto list = ToRewards(item.row->rewardParams);
  engine::GameObject* content = Get("ProRewardShowContent");
  for (int k = 0; content && k < content->transform()->ChildCount(); ++k) {
    engine::GameObject* slot = content->transform()->GetChild(k)->gameObject();
    // Slots past the list or past kBubbleSlots are hidden, so nothing from a previously shown,
    // longer reward stays in the bubble.
    const bool filled = static_cast<size_t>(k) < list.size() && k < kBubbleSlots;
    ScreenParts::Show(slot, filled);
    if (!filled) continue;
    const RewardData& r = list[static_cast<size_t>(k)];
    engine::GameObject* icon = ScreenParts::Child(slot, "img_Icon");
    if (const GameItemConfig* cfg = ItemConfigMgr::Instance().GetGameItemConfig(r.itemId))
      GameFrame::UIExtension::SetSprite(icon ? icon->GetComponent<engine::Image>() : nullptr, cfg->icon, "PublickIcon");
    engine::GameObject* num = ScreenParts::Child(slot, "txt_Num");
    ScreenParts::SetText(num ? num->GetComponent<engine::Text>() : nullptr, "x" + std::to_string(r.itemCount));
  }
  // Five rewards would fill four slots and leave the fifth out, so the log is the one trace of it.
  if (list.size() > static_cast<size_t>(kBubbleSlots)) CLog::Error("进度奖励多于气泡格子:", item.level, list.size());
  engine::GameObject* bubble = Get("ProRewardShow");
  if (!bubble) return;
  bubble->transform()->SetPosition(item.transform->Position() +
                                   engine::Vector3{0, kBubbleLift * ScreenKit::kPixelsPerUiUnit, 0});
  ScreenParts::Show(bubble, true);
  ScreenParts::Show(Get("ClickMask"), true);
  StartRoutine(KeepBubbleOnScreen());
}

engine::Routine DailyChallengeUI::KeepBubbleOnScreen() {
  // Waits for the end of the frame in which the bubble was filled and shown, so its width is
  // measured with the new content.
  co_await engine::EndOfFrame{};
  engine::RectTransform* rt = RectOf(Get("ProRewardShow"));
  if (!rt) co_return;
  const float x = rt->AnchoredPosition().x;
  const float w = rt->GetRect().width;
  const float S = static_cast<float>(engine::Screen::Width() / 2);
  // x is taken as the bubble's centre. With a half screen S of 540, a width of 300 and x 450, the
  // right edge would be at 600, so x becomes 390; on the left side the same sum is negated.
  if (std::abs(x) + w / 2 > S) rt->SetAnchoredPosition({x > 0 ? S - w / 2 : -(S - w / 2), rt->AnchoredPosition().y});
}

void DailyChallengeUI::HideBubble() {
  ScreenParts::Show(Get("ProRewardShow"), false);
  ScreenParts::Show(Get("ClickMask"), false);
}

void DailyChallengeUI::Dispose() {
  // Listeners go first, so no message reaches cells that are being torn down.
  listeners_.RemoveAll();
  for (auto& c : cells) {
    // The click handlers capture the item's `this`, so they are cleared while the items still
    // exist.
    GameFrame::UIExtension::AddClick(ScreenParts::Find(*c, "Btn_MissedBg"), nullptr);
    GameFrame::UIExtension::AddClick(ScreenParts::Find(*c, "Btn_ToadyBg"), nullptr);
  }
  for (auto& r : rewards) GameFrame::UIExtension::AddClick(ScreenParts::Find(*r, "Btn_ClickItem"), nullptr);
  cells.clear();
  rewards.clear();
  // selected points into cells and would dangle after the clear.
  selected = nullptr;
  BaseUI::Dispose();
}
