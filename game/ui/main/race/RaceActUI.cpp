/*
 * Shows the level race in two views, the running race and its settlement, chosen by the racing
 * flag. RefreshRaceList is the centre: it takes the standings from the race control, fills the
 * list, remembers the player's own row and, in a settled race that was won, grants the reward
 * through Settle. The player's row is drawn a second time in a fixed place by a copy that
 * OpenLater makes, so updates have to refresh both the list and that copy. Messages from the race
 * control drive the updates and the switch from racing to settlement.
 */
#include "game/ui/main/race/RaceActUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/EventConfigs.h"
#include "game/events/RaceControl.h"
#include "game/online/ReportMediator.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/RewardItem.h"
#include "game/ui/widgets/MathDefine.h"

using GameFrame::MsgDispatcher;

namespace {

void SetAnchored(engine::GameObject* g, engine::Vector2 p) {
  if (auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr) rt->SetAnchoredPosition(p);
}
// Falls back to the key itself when there is no language module, so a label still gets a text.
std::string Lang(const std::string& key) {
  auto* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(key) : key;
}

}  // namespace

RaceActUI::RaceActUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// The first three ranks have a kind each, 4 to 8 and 9 to 15 share one per range, and any other
// number takes the last. Rank 8 gives bx_lv, rank 9 gives bx_huang and rank 16 gives hong.
int32_t RaceActUI::ChestKind(int32_t rank) {
  if (rank == 1) return static_cast<int32_t>(GiftShowType::jin);
  if (rank == 2) return static_cast<int32_t>(GiftShowType::yin);
  if (rank == 3) return static_cast<int32_t>(GiftShowType::tong);
  if (rank >= 4 && rank <= 8) return static_cast<int32_t>(GiftShowType::bx_lv);
  if (rank >= 9 && rank <= 15) return static_cast<int32_t>(GiftShowType::bx_huang);
  return static_cast<int32_t>(GiftShowType::hong);
}

void RaceActUI::Awake() {
  racing = GetArg<bool>(0);
  ScreenParts::OnClick(Get("btn_close"), [this] { CloseSelf(); });
  ScreenParts::OnClick(Get("btn_openRaceDesUI"), [] { UIModuleHelp::OpenByName("RaceDesUI"); });
  GameFrame::UIExtension::AddClick(Get("btn_GetReward"), [this] { OnBtnGetRewardClick(); });
  ScreenParts::Show(Get("Racing"), racing);
  ScreenParts::Show(Get("RaceSettle"), !racing);
  ScreenParts::Show(Get("Btn_mask"), false);
  // The template is hidden here and only copied later, so it does not appear as a row of its own.
  if (engine::GameObject* tpl = Get("RaceItem")) tpl->SetActive(false);
  if (auto* list = Get<GameFrame::DynamicList>("dynamicList")) list->InitRendererList<RaceItem, RaceItem::RaceItemData>(provider);
  // Has to come before RefreshRaceList, which cuts the list at showNum. Without settings the
  // member's existing value stays.
  if (const SettingConfig* s = ConfigMgr::Instance().settingConfig.get()) showNum = s->showRankNum;
  RefreshRaceList();
  listeners_.Global("UpdateRaceDatas", [this](const GameFrame::MsgArgs*) { OnUpdateRaceDatas(); });
  listeners_.Global("ShowRaceRewards", [this](const GameFrame::MsgArgs*) { ShowMask(); });
  // The race control switches an open window to its settlement with this.
  listeners_.Global("UpdateSettleUI", [this](const GameFrame::MsgArgs*) { UpdateSettleUI(); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { UpdateCountDown(); });
  GameFrame::UIExtension::AddClick(Get("Btn_mask"), [this] { OnMaskClick(); });
  UpdateCountDown();
}

// Builds the fixed copy of the player's row. Awake has already filled playerRow by then, so the
// copy can be shown at once; updates that come before this find fixedRow null and skip it.
void RaceActUI::OpenLater() {
  ShowMultiplierStrip();
  engine::GameObject* tpl = Get("RaceItem");
  engine::GameObject* holder = Get("FixedColumn");
  if (!tpl || !holder) return;
  engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, holder->transform());
  if (!copy) return;
  // The list moves its rows about; the player's row hangs from the holder's point, left edge first.
  if (auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform())) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0, 0.5f});
    rt->SetAnchoredPosition({0, 0});
  }
  copy->SetActive(true);
  fixedRow = std::make_unique<RaceItem>();
  fixedRow->InstantiateNoNewItem(copy);
  if (hasPlayerRow) fixedRow->Show(playerRow, true);
}

// Writes all the multipliers on the plain labels, then shows only the highlight of the current
// index. The child counts are checked because the strip length is a constant and the scene may
// hold fewer objects.
void RaceActUI::ShowMultiplierStrip() {
  RaceControl& race = *RaceControl::I();
  const int32_t current = race.GetCurMutiplyRateIndex();
  engine::GameObject* labels = Get("blueGo");
  engine::GameObject* highlights = Get("pupleGo");
  for (int32_t i = 0; i < kStrip; ++i) {
    const std::string value = "X" + std::to_string(race.GetCurMutiplyRateByIndex(i));
    engine::Transform* label = labels && i < labels->transform()->ChildCount() ? labels->transform()->GetChild(i) : nullptr;
    if (label && label->ChildCount() > 0)
      ScreenParts::SetText(label->GetChild(0)->GetComponent<engine::Text>(), value);
    engine::Transform* high =
        highlights && i < highlights->transform()->ChildCount() ? highlights->transform()->GetChild(i) : nullptr;
    if (!high) continue;
    if (i == current && high->ChildCount() > 0) ScreenParts::SetText(high->GetChild(0)->GetComponent<engine::Text>(), value);
    high->gameObject()->SetActive(i == current);
  }
}

// Called on opening, on each data update and at settlement, so it rebuilds the rows from nothing
// and must bear being repeated.
void RaceActUI::RefreshRaceList() {
  RaceControl& race = *RaceControl::I();
  provider.datas.clear();
  // A settled race uses the sorted standings. In both cases the position in the vector gives the
  // rank, starting at 1.
  const std::vector<RaceProgressData> standings = racing ? race.GetRaceProgressDatas() : race.GetRaceProgressDatasAfterSort();
  for (size_t i = 0; i < standings.size(); ++i) {
    const int32_t rank = static_cast<int32_t>(i) + 1;
    // The limit applies to the list alone, and the loop runs on to find the player. With showNum
    // 20 and the player at index 24, the list has 20 rows and the fixed row shows rank 25.
    if (static_cast<int32_t>(i) < showNum) provider.datas.push_back({standings[i], rank});
    if (standings[i].player == 1) {
      playerRow = {standings[i], rank};
      hasPlayerRow = true;
    }
  }
  provider.UpdateList();
  if (racing) {
    SetAnchored(Get("FixedColumn"), {-335, -535});
    return;
  }
  // Ranks start at 1 and list indexes at 0, so rank 3 centres index 2.
  provider.CenteredWithIndex(race.Rank() - 1, 0);
  const bool success = race.GetRaceIsSuccess();
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_settle"), Lang(success ? "RaceActUI.SuccessDesTitle" : "RaceActUI.FailDesTitle"));
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_settledes"),
                       Lang(success ? "RaceActUI.SuccessDesContent" : "RaceActUI.FailDesContent"));
  SetAnchored(Get("FixedColumn"), {-335, -500});
  if (success) Settle();
}

// The items are added to the player's stock here, not at the claim button, so closing the window
// without claiming loses nothing.
void RaceActUI::Settle() {
  RaceControl& race = *RaceControl::I();
  const int32_t rank = race.Rank();
  // The row is tested before the race is marked, so a rank without a reward does not use up the
  // mark. On a repeated call the return comes before the clear below, and rewardList keeps its
  // content for the claim button.
  const RaceRewardConfig* row = EventConfigs::Instance().dicRaceReward.Find(rank);
  // Granted once per race: the settlement view is built again on later updates.
  if (!row || !race.MarkRaceRewardGranted()) return;
  rewardList.clear();
  // Builds the report text from item and count pairs: 5 of item 1001 and 1 of item 1002 give
  // "1001_5;1002_1;".
  std::string text;
  for (const RewardData& r : ToRewards(row->rewards)) {
    rewardList.push_back(r);
    ItemControl::I()->AddItem(r.itemId, r.itemCount);
    text += std::to_string(r.itemId) + "_" + std::to_string(r.itemCount) + ";";
  }
  ReportMediator::Instance().ReportActivityReward3("LevelRace", text, rank);
}

void RaceActUI::OnUpdateRaceDatas() {
  RefreshRaceList();
  if (fixedRow && hasPlayerRow) fixedRow->Show(playerRow, true);
}

void RaceActUI::UpdateSettleUI() {
  // Must be set before RefreshRaceList, which picks the standings, the texts and the settlement by
  // this flag.
  racing = false;
  ScreenParts::Show(Get("Racing"), false);
  ScreenParts::Show(Get("RaceSettle"), true);
  RefreshRaceList();
  if (fixedRow && hasPlayerRow) fixedRow->Show(playerRow, true);
}

void RaceActUI::UpdateCountDown() {
  if (racing) ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_countDown"), RaceControl::I()->GetRaceCountDown());
}

void RaceActUI::ShowMask() { ScreenParts::Show(Get("Btn_mask"), true); }

// The mask covers the window while a reward preview is open; a tap tells the preview's owner to
// hide it and removes the mask.
void RaceActUI::OnMaskClick() {
  MsgDispatcher::SendMessage("HideRaceRewards");
  ScreenParts::Show(Get("Btn_mask"), false);
}

void RaceActUI::OnBtnGetRewardClick() {
  AudioMediator::PlayClickAudio();
  // Only presents what Settle has already granted. The list is empty after a lost race, and the
  // button then just closes the window.
  if (!rewardList.empty()) UIModuleHelp::OpenByName("GiftRewardClaimUI", {rewardList, ChestKind(RaceControl::I()->Rank())});
  CloseSelf();
}

// Listeners go first so that no message reaches a window being taken apart. The fixed row and the
// list follow, and the base class comes last because Get still needs the window's parts.
void RaceActUI::Dispose() {
  listeners_.RemoveAll();
  if (fixedRow) fixedRow->Dispose();
  fixedRow.reset();
  if (auto* list = Get<GameFrame::DynamicList>("dynamicList")) list->Dispose();
  BaseUI::Dispose();
}
