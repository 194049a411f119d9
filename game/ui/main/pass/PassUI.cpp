/*
 * Runs the season pass window and offers the parsing helpers that its rows and the purchase window
 * share. Awake first takes the child activity, since the list and the level display read from it,
 * then builds the list and subscribes to messages. From then on the screen follows those messages:
 * the clock updates the time left, an activity refresh or a delivered pass product redraws the
 * level and the visible rows, and the end of the pass closes the window. Rows call back into
 * ShowChestReward to open the package bubble. Dispose undoes this and informs the home window and
 * the popup queue.
 */
#include "game/ui/main/pass/PassUI.h"

#include <algorithm>
#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/storage/NumberField.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/items/ItemConfigMgr.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/pass/Dy_PassItem.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/TipControl.h"

using GameFrame::CLog;

PassUI::PassUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// Cuts at the first underscore and reads both sides as numbers: "1001_5" gives item 1001 and count
// 5. Without an underscore, or when either side does not parse, the result is empty and the row
// hides its premium reward.
std::optional<std::pair<int32_t, int64_t>> PassUI::ParseHighReward(const std::string& text) {
  const size_t cut = text.find('_');
  if (cut == std::string::npos) return std::nullopt;
  const auto item = GameFrame::numberfield::FromText<int32_t>(text.substr(0, cut));
  const auto count = GameFrame::numberfield::FromText<int64_t>(text.substr(cut + 1));
  if (!item || !count) return std::nullopt;
  return std::make_pair(*item, *count);
}

// Flattens two table levels into one list: the item's package entries, then the reward lines of
// each entry. Equal items are not merged, so an item found in two entries appears twice.
std::vector<RewardData> PassUI::PackageContent(int32_t packageItemId) {
  std::vector<RewardData> list;
  ItemConfigMgr& items = ItemConfigMgr::Instance();
  for (const GamePackageConfig* package : items.GetPackageRewards(packageItemId))
    for (const GameRewardConfig* line : items.GetRewardItems(package->rewardId)) list.emplace_back(line->itemId, line->itemCountMin);
  return list;
}

// The pointer form of any_cast returns null for another type instead of throwing. The result
// points into args, so it may be used only while the message is being handled and must not be
// stored.
const std::vector<const GameProductConfig*>* PassUI::DeliveredProducts(const GameFrame::MsgArgs* args) {
  return args && !args->empty() ? std::any_cast<std::vector<const GameProductConfig*>>(&args->front()) : nullptr;
}

// Both the parent and the child activity can be absent. The pointer is taken once, in Awake, and
// the other methods reuse it.
bool PassUI::TakeActivity() {
  ActivityControl* control = ActivityControl::I();
  auto* parent = control ? control->GetActivity<TrafficPermitActivity>(kParentActivityId) : nullptr;
  childActivity_ = parent ? parent->GetChildActivity<TrafficPermitChildActivity>(kActivityId) : nullptr;
  if (!childActivity_) CLog::Error("通行证活动不存在:", kParentActivityId, kActivityId);
  return childActivity_ != nullptr;
}

void PassUI::Awake() {
  // Bound before the activity is looked up, so the back button is already connected on the path
  // that returns early.
  ScreenParts::OnClick(Get("btn_GoBack"), [this] { CloseSelf(); });
  // The queue goes on: the window closes (and tells it so) without the pass.
  if (!TakeActivity()) {
    CloseSelf();
    return;
  }
  if (engine::Transform* t = transform.Get() ? transform.Get()->Find("MainArea/UpArea/Img_MiddleBg/Img_ExpProBg") : nullptr)
    expBar_ = t->gameObject()->GetComponent<engine::Slider>();
  ScreenParts::Show(Get("ChestRewardShow"), false);
  ScreenParts::Show(Get("ClickMask"), false);
  RefreshRemainTime();
  // Needs childActivity_, which it reads without a check; the early return above guarantees it.
  InitPassList();
  RefreshPassLevel();

  ScreenParts::OnClick(Get("btn_Detail"), [] { UIModuleHelp::OpenByName("PassInfoUI"); });
  ScreenParts::OnClick(Get("Btn_BuyPremiumPass"), [this] { OnBuyPremium(); });
  // The mask is shown together with the bubble, and a tap on it hides both.
  GameFrame::UIExtension::AddClick(Get("ClickMask"), [this] {
    ScreenParts::Show(Get("ChestRewardShow"), false);
    ScreenParts::Show(Get("ClickMask"), false);
  });

  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshRemainTime(); });
  listeners_.Common("CommonGameModule_TrafficPermit_RefreshExt", [this](const GameFrame::MsgArgs* args) {
    // The message carries an activity id as its first argument. One that is missing or names
    // another activity is ignored, so the list is not redrawn for it.
    const std::optional<int64_t> id = ScreenKit::IntArg(args, 0);
    if (!id || *id != kActivityId) return;
    RefreshPassLevel();
    if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->RefreshSoft();
  });
  listeners_.Global("ReceiveCommodity", [this](const GameFrame::MsgArgs* args) {
    const auto* delivered = DeliveredProducts(args);
    if (!delivered) return;
    for (const GameProductConfig* product : *delivered) {
      // One delivery can hold several products, and those that are not pass tiers are skipped.
      if (!IsPassProduct(product)) continue;
      RefreshPassLevel();
      if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->RefreshSoft();
    }
  });
  listeners_.Global("UpdatePass", [this](const GameFrame::MsgArgs*) {
    if (!TimerControl::I()->CheckPassIsActive()) CloseSelf();
  });
}

void PassUI::OpenLater() {
  // Reports the visit only when the pass was found; a window that Awake closed for lack of an
  // activity is not counted.
  if (childActivity_) ReportMediator::Instance().ReportActivityEnter("通行证", LevelControl::I()->GetlevelID());
}

void PassUI::Dispose() {
  // The list first, while the window knows its parts; a window closed
  // before it was built has none.
  if (GetGameObject())
    if (auto* list = Get<GameFrame::DynamicList>("DynamicList")) list->Dispose();
  BaseUI::Dispose();
  listeners_.RemoveAll();
  // The home window need not be open, so it is looked up and skipped when absent.
  if (auto* ui = ModuleHelp::UIModule())
    if (HomeUI* home = ui->GetUI<HomeUI>()) home->UpdateRP_Pass();
  PopUIManger::Instance().CloseRegisteredUI();
}

void PassUI::RefreshRemainTime() {
  ScreenParts::SetText(Get<engine::Text>("txt_RemainTime"), TimerControl::I()->GetPassCountDown(true));
}

void PassUI::RefreshPassLevel() {
  if (!childActivity_) return;
  const TrafficPermitExt& ext = childActivity_->moduleData().ext;
  // M is the level count, negative for a looping table. It decides between the progress display
  // and the "MAX" display below.
  const int32_t L = ext.lv, M = childActivity_->MaxLv();
  auto* level = Get<engine::Text>("txt_Level");
  auto* exp = Get<engine::Text>("txt_ExpPro");
  // A looping table has no last level: it shows the level and its experience like any below the top.
  if (M < 0 || L < M) {
    // The experience needed comes from the current level's own row, the same one its list entry
    // uses. With 150 of 120 the bar stops at 1 while the text still shows both numbers as they
    // are.
    const PubtrafficPermitConfig* row = ActivityConfigMgr::Instance().GetTrafficConfig(kActivityId, L);
    const int32_t needed = row ? row->exp : 0;
    ScreenParts::SetText(level, std::to_string(L));
    // A level that needs no experience reads full.
    if (expBar_) expBar_->SetValueWithoutNotify(needed > 0 ? std::clamp(static_cast<float>(ext.exp) / needed, 0.0f, 1.0f) : 1.0f);
    ScreenParts::SetText(exp, std::to_string(ext.exp) + " / " + std::to_string(needed));
  } else {
    // The list ends at level M - 1, whose row carries the reward of level M. With M = 31, a player
    // at level 31 therefore sees "30" and a full bar.
    ScreenParts::SetText(level, std::to_string(M - 1));
    if (expBar_) expBar_->SetValueWithoutNotify(1);
    ScreenParts::SetText(exp, "MAX");
  }
}

void PassUI::InitPassList() {
  auto* list = Get<GameFrame::DynamicList>("DynamicList");
  if (!list) {
    CLog::Error("通行证列表不存在");
    return;
  }
  // The list is tied to the provider first, then the data is filled, and UpdateList at the end
  // announces it. The provider holds copies of the config rows.
  list->InitRendererList<Dy_PassItem, PubtrafficPermitConfig>(passDataList_);
  passDataList_.datas.clear();
  const int32_t M = childActivity_->MaxLv();
  // Stops at M - 1 because each row takes its reward from the level after it. Dy_PassItem derives
  // its level as index + 1, so entry i has to be level i + 1. An M of 1 or less adds no rows.
  for (int32_t L = 1; L <= M - 1; ++L)
    if (const PubtrafficPermitConfig* row = ActivityConfigMgr::Instance().GetTrafficConfig(kActivityId, L))
      passDataList_.datas.push_back(*row);
  // Eleven entries, all zero but the last: index 10 is the eleventh row when counting from 1.
  std::vector<float> spaces(11, 0.0f);
  spaces[10] = kGapBeforeRow11;
  list->SetSpaceList(std::move(spaces));
  passDataList_.UpdateList();
}

void PassUI::OnBuyPremium() {
  // A premium tier that is already active gets a tip, and the purchase window is not opened.
  if (TimerControl::I()->CheckPassPremiumIsActive()) {
    GameFrame::LangModule* lang = ModuleHelp::LangModule();
    if (TipControl* tips = TipControl::I())
      tips->ShowTip(lang ? lang->Get("PassUI.passActive") : "PassUI.passActive", true, TipAnima::TipAnima_Alpha,
                    TipAnima::TipAnima_Alpha);
    return;
  }
  UIModuleHelp::OpenByName("PremiumPassBuyUI");
}

void PassUI::ShowChestReward(const std::vector<RewardData>& rewards, engine::Vector3 position) {
  engine::GameObject* content = Get("ChestRewardShowContent");
  if (!content) return;
  // Limited by both the constant and the children that exist. With 4 slots and 6 rewards, the
  // first 4 are shown and the warning records the rest.
  const int slots = std::min(content->transform()->ChildCount(), kChestSlots);
  if (static_cast<int>(rewards.size()) > slots) CLog::Warning("通行证礼包内容超过格子数:", rewards.size(), slots);
  // Goes through every child, not just the usable slots, so that slots filled by an earlier,
  // longer package are hidden again.
  for (int i = 0; i < content->transform()->ChildCount(); ++i) {
    engine::GameObject* slot = content->transform()->GetChild(i)->gameObject();
    const bool shown = i < slots && i < static_cast<int>(rewards.size());
    ScreenParts::Show(slot, shown);
    if (!shown) continue;
    const RewardData& r = rewards[static_cast<size_t>(i)];
    const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(r.itemId);
    if (engine::GameObject* icon = ScreenParts::Child(slot, "img_Icon"); icon && item)
      GameFrame::UIExtension::SetSprite(icon->GetComponent<engine::Image>(), item->icon, "PublickIcon", false);
    if (engine::GameObject* num = ScreenParts::Child(slot, "txt_Num"))
      ScreenParts::SetText(num->GetComponent<engine::Text>(), "x" + std::to_string(r.itemCount));
  }
  if (engine::GameObject* bubble = Get("ChestRewardShow")) {
    // The offset is in the UI camera's units; the canvas is in pixels.
    bubble->transform()->SetPosition(position + kChestShowOffset * ScreenKit::kPixelsPerUiUnit);
    bubble->SetActive(true);
  }
  ScreenParts::Show(Get("ClickMask"), true);
}

PassInfoUI::PassInfoUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void PassInfoUI::Awake() { ScreenParts::OnClick(Get("btn_Close"), [this] { CloseSelf(); }); }
