/*
 * Ranks the players for the tab in view and spreads them over podium, list and player row.
 * RefreshRankList fetches and sorts the entries, fills the three parts and remembers the player's
 * entry, so RefreshPlayerRow has to run after it. The current tab in rankTp steers both the
 * sorting and the counts shown, and must be set before a refresh. Tab clicks, RefreshRankData
 * messages and opening all go through these two steps, while clock messages update just the
 * countdown.
 */
#include "game/ui/main/rank/RankUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/events/EventConfigs.h"
#include "game/play/board/GameManager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/RewardItem.h"

using GameFrame::MsgDispatcher;

namespace {
}  // namespace

RankUI::RankUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

RankUI::~RankUI() = default;

// Null when there is no UI module, so callers check the result before using it.
RankUI* RankUI::Open() {
  auto* ui = ModuleHelp::UIModule();
  return ui ? ui->GetUI<RankUI>() : nullptr;
}

// Shows the two largest units that matter and drops the rest: 93784 seconds are 1 day, 2 hours, 3
// minutes and 4 seconds, and read "1d2h". Negative input is raised to 0 first.
std::string RankUI::CountDownText(int64_t seconds) {
  seconds = std::max<int64_t>(seconds, 0);
  const int64_t days = seconds / 86400, hours = seconds % 86400 / 3600, minutes = seconds % 3600 / 60, secs = seconds % 60;
  if (days > 0) return std::to_string(days) + "d" + std::to_string(hours) + "h";
  if (hours > 0) return std::to_string(hours) + "h" + std::to_string(minutes) + "m";
  return std::to_string(minutes) + "m" + std::to_string(secs) + "s";
}

int32_t RankUI::PassNum(const AIRankData& entry) const {
  return rankTp == RankTP::Total ? entry.totalPassNum : entry.weeklyPassNum;
}

void RankUI::Awake() {
  // Without arguments the default stays and the close button is shown.
  if (!_args.empty()) showClose = GetArg<bool>(0);
  ScreenParts::Show(Get("CloseBtn"), showClose);
  ScreenParts::OnClick(Get("CloseBtn"), [this] { CloseSelf(); });
  // Paired with OnFullScreenUIClose, which Dispose sends at its end.
  MsgDispatcher::SendMessage("OnFullScreenUIOpen");
  if (engine::GameObject* tpl = Get("RewardItem")) tpl->SetActive(false);
  if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->InitRendererList<RankItem, RankItemData>(dataList);
  // Read here so that it is set before OpenLater builds the list. Without settings it stays 0 and
  // no rows appear below the podium.
  if (const SettingConfig* s = ConfigMgr::Instance().settingConfig.get()) showNum = s->showRankNum;
  ScreenParts::OnClick(Get("btn_WeeklyPage"), [this] { OnWeeklyTab(); });
  ScreenParts::OnClick(Get("btn_TotalPage"), [this] { OnTotalTab(); });
  GameFrame::UIExtension::AddClick(Get("ClickMask"), [this] { HideBubble(); });
  HideBubble();
  listeners_.Global("RefreshRankData", [this](const GameFrame::MsgArgs*) {
    Redraw();
    RefreshPlayerRow();
  });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateCountDown(); });
  // The arguments are untyped, so both place and position are checked; a message lacking either
  // one, or with another type in its place, is ignored.
  listeners_.Global("ShowTopRankRewards", [this](const GameFrame::MsgArgs* args) {
    const auto rank = ScreenKit::IntArg(args, 0);
    const engine::Vector3* at = args && args->size() > 1 ? std::any_cast<engine::Vector3>(&(*args)[1]) : nullptr;
    if (rank && at) OnShowTopRankRewards(static_cast<int32_t>(*rank), *at);
  });
}

void RankUI::OpenLater() {
  if (auto* state = Get<GameFrame::StateComponent>("StatePage")) state->SetState("WeeklySel");
  // Must come before RefreshRankList, whose sorting and podium texts depend on the tab.
  rankTp = RankTP::weekly;
  // Matched by ContinueGame in Dispose.
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame();
  RefreshRankList();
  RefreshPlayerRow();
  UpdateCountDown();
}

void RankUI::Redraw() {
  dataList.datas.clear();
  dataList.UpdateList();
  RefreshRankList();
}

void RankUI::RefreshRankList() {
  dataList.datas.clear();
  aiRankData = RankControl::I()->GetAIRankData();
  // Higher count first; on a tie the earlier time stamp wins, and full ties keep their incoming
  // order. Counts 12 at time 500, 15 at 900 and 12 at 300 come out as 15, then 12 at 300, then 12
  // at 500.
  std::stable_sort(aiRankData.begin(), aiRankData.end(), [this](const AIRankData& a, const AIRankData& b) {
    if (PassNum(a) != PassNum(b)) return PassNum(a) > PassNum(b);
    return a.reachCurRankTimeStamp < b.reachCurRankTimeStamp;
  });
  top.clear();
  hasPlayer = false;
  engine::GameObject* podium = Get("TopThree");
  // The index starts at 0 and the place at 1. The first three entries go to the podium's existing
  // children and the rest to the list while the index is below showNum: with 50, the list holds
  // places 4 to 50, which is 47 rows.
  for (size_t i = 0; i < aiRankData.size(); ++i) {
    const RankItemData entry{aiRankData[i], static_cast<int32_t>(i) + 1};
    if (i < 3) {
      if (podium && static_cast<int>(i) < podium->transform()->ChildCount()) {
        auto place = std::make_unique<TopRankItem>();
        place->InstantiateNoNewItem(podium->transform()->GetChild(static_cast<int>(i))->gameObject());
        place->SetData(&entry);
        top.push_back(std::move(place));
      }
    } else if (static_cast<int32_t>(i) < showNum) {
      dataList.datas.push_back(entry);
    }
    // Checked for every entry, also those past showNum, so the player's own row has data even when
    // the list does not reach that far.
    if (entry.rankData.isPlayer) {
      playerRankData = entry;
      hasPlayer = true;
    }
  }
  std::vector<float> spaces(51, 0.0f);
  spaces[0] = 30;
  spaces[50] = 70;
  if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->SetSpaceList(std::move(spaces));
  dataList.UpdateList();
}

// Works on the entry saved by the last RefreshRankList; if the player was not in the data, the row
// keeps its texts. A place above PlayerRankAfterX shows a dash, while the limit itself still shows
// its number.
void RankUI::RefreshPlayerRow() {
  if (!hasPlayer) return;
  const AIRankData& me = playerRankData.rankData;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_PlayerName"), RankEntryLook::Name(me));
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_PlayerPassNum"), std::to_string(PassNum(me)));
  const SettingConfig* s = ConfigMgr::Instance().settingConfig.get();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "Txt_PlayerRank"), s && playerRankData.rank > s->PlayerRankAfterX
                                                            ? std::string("—")
                                                            : std::to_string(playerRankData.rank));
  RankEntryLook::SetHead(Get("Img_PlayerAvatarIcon"), me);
}

void RankUI::SwitchTab(RankTP tab) {
  if (auto* state = Get<GameFrame::StateComponent>("StatePage")) state->SetState(tab == RankTP::weekly ? "WeeklySel" : "TotalSel");
  // Set before Redraw, because sorting and the podium both read it.
  rankTp = tab;
  Redraw();
  RefreshPlayerRow();
}

// A click on the tab already in view does nothing, which spares a rebuild of the list.
void RankUI::OnWeeklyTab() {
  if (rankTp == RankTP::Total) SwitchTab(RankTP::weekly);
}

void RankUI::OnTotalTab() {
  if (rankTp == RankTP::weekly) SwitchTab(RankTP::Total);
}

// The two clock values are in milliseconds: a gap of 59999 divides down to 59 and reads "0m59s". A
// reset time already past gives zero or less, which CountDownText shows as "0m0s".
void RankUI::UpdateCountDown() {
  // Past the reset the weekly board is rebuilt on the next refresh; until then nothing is left.
  const int64_t seconds = (RankControl::I()->NextRefreshWeeklyTimeStamp() - GameClockNow()) / 1000;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_CountDown"), CountDownText(seconds));
}

void RankUI::HideBubble() {
  ScreenParts::Show(Get("ClickMask"), false);
  ScreenParts::Show(Get("RewardShow"), false);
}

// If the place has no reward row, or the template or holder is missing, it stops before the bubble
// is shown. The click mask appears along with the bubble, and a click on it hides both.
void RankUI::OnShowTopRankRewards(int32_t rank, engine::Vector3 position) {
  RewardItem::FillRows(rewards, nullptr, nullptr, {});
  auto row = FindRow(ConfigMgr::Instance().dicRankReward, rank);
  engine::GameObject* tpl = Get("RewardItem");
  engine::GameObject* content = Get("rewardContent");
  if (!row || !tpl || !content) return;
  RewardItem::FillRows(rewards, tpl, content, ToRewards(row->rewards));
  if (engine::GameObject* bubble = Get("RewardShow")) {
    bubble->transform()->SetPosition(position + engine::Vector3{0, 0, 3});
    ScreenParts::Show(bubble, true);
  }
  ScreenParts::Show(Get("ClickMask"), true);
}

// Listeners are removed before rewards, podium and list are released, as their callbacks work on
// these. The close message goes out last, after the base class has finished.
void RankUI::Dispose() {
  if (GameManager* gm = GameManager::Instance()) gm->ContinueGame(false);
  listeners_.RemoveAll();
  for (auto& r : rewards) r->Dispose();
  rewards.clear();
  top.clear();
  if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->Dispose();
  BaseUI::Dispose();
  MsgDispatcher::SendMessage("OnFullScreenUIClose");
}
