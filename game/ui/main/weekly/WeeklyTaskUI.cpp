/*
 * Runs the weekly task window on data that stays in the task activity. Opening it takes the
 * activity, builds the chests and rows once, fills them, and then listens for messages that redraw
 * the parts they concern. Claims go to the activity and not to the widgets; the rows, bar and
 * chests change when a refresh message arrives. The two activity pointers are set or cleared
 * together, which lets the methods test just one of them.
 */
#include "game/ui/main/weekly/WeeklyTaskUI.h"

#include <algorithm>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/MathDefine.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;

namespace {

// Indexed by chest position, like the claimed icons below. Both arrays need at least kChests
// entries, since RefreshLiveness indexes them with no check of their length.
const char* const kOpenIcons[] = {"lh-h01", "lh-l01", "lh-z01"};
const char* const kClaimedIcons[] = {"lh-h02", "lh-l02", "lh-z02"};

engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

// Child `index` of `parent`, or null.
engine::GameObject* ChildAt(engine::GameObject* parent, int index) {
  if (!parent || index < 0 || index >= parent->transform()->ChildCount()) return nullptr;
  return parent->transform()->GetChild(index)->gameObject();
}

}  // namespace

WeeklyTaskUI::WeeklyTaskUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// The order matters. TakeActivity comes first because BuildChests and BuildRows use the activity
// without a null check, and BuildChests sets livenessMax before RefreshLiveness divides by it.
// When the activity can't be taken, the window closes before it has registered any listener.
void WeeklyTaskUI::Awake() {
  ScreenParts::OnClick(Get("Btn_Close"), [this] { CloseSelf(); });
  if (!TakeActivity()) {
    CloseSelf();
    return;
  }
  HideBubble();
  BuildChests();
  BuildRows();
  RefreshCountDown();
  RefreshLiveness();
  RefreshRows();
  if (auto* video = Get<UIVideoBtn>("Btn_GetFreeLiveness")) {
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    video->AddVideoPlayCallBack([this](bool success) { OnFreeLivenessVideo(success); });
  }
  ScreenParts::OnClick(Get("Btn_GoHome"), [this] { CloseSelf(); });
  GameFrame::UIExtension::AddClick(Get("ClickMask"), [this] { HideBubble(); });
  // The first argument of these messages names the child activity. A message without an integer
  // there is ignored, as is one for another activity's tasks.
  auto forWeekly = [](const GameFrame::MsgArgs* args) {
    const auto id = ScreenKit::IntArg(args, 0);
    return id && *id == kWeeklyId;
  };
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { RefreshCountDown(); });
  listeners_.Common("CommonModule_RefreshTaskList", [this, forWeekly](const GameFrame::MsgArgs* args) {
    if (!forWeekly(args)) return;
    RefreshRows();
    RefreshLiveness();
  });
  listeners_.Common("CommonModule_ExtRefresh", [this, forWeekly](const GameFrame::MsgArgs* args) {
    if (forWeekly(args)) RefreshLiveness();
  });
  listeners_.Common("CommonGameModule_Task_EntityAdd", [this](const GameFrame::MsgArgs* args) {
    // Uids are collected for every added task, weekly or not; the list is only searched by uid, so
    // the others do no harm.
    if (auto uid = ScreenKit::IntArg(args, 0)) newAddTaskUidList.push_back(*uid);
  });
  auto* lang = ModuleHelp::LangModule();
  // The report uses the ZH_CN name whatever language the player has chosen, and falls back to the
  // bare key when there is no language module.
  const std::string key = weeklyActivity_->Config() ? weeklyActivity_->Config()->activityName : "";
  ReportMediator::Instance().ReportActivityEnter(lang ? lang->Get(key, GameFrame::ELangType::ZH_CN) : key,
                                                 LevelControl::I()->GetlevelID());
}

// Succeeds only if the task activity exists, holds the weekly child and is running. On failure
// both pointers go back to null, so a half-found activity is not kept.
bool WeeklyTaskUI::TakeActivity() {
  auto* control = ActivityControl::I();
  taskActivity_ = control ? control->GetActivity<TaskActivity>(kTaskActivity) : nullptr;
  if (taskActivity_) {
    auto it = taskActivity_->taskViewActivities.find(kWeeklyId);
    weeklyActivity_ = it == taskActivity_->taskViewActivities.end() ? nullptr : it->second;
  }
  if (!taskActivity_ || !weeklyActivity_ || !taskActivity_->IsRunning()) {
    CLog::Error("周任务活动不存在或未开启:", kTaskActivity, kWeeklyId);
    taskActivity_ = nullptr;
    weeklyActivity_ = nullptr;
    return false;
  }
  return true;
}

// The result points at the list itself and not at a copy, so later claims show through it. It is
// null while no activity is held.
const std::vector<LivenessItemData>* WeeklyTaskUI::LivenessItems() const {
  return weeklyActivity_ ? &Ext::GetLivenessItems(weeklyActivity_->taskData().ext) : nullptr;
}

// Places each chest along the bar in proportion to the liveness it needs. Must run after
// TakeActivity has succeeded, as the list is dereferenced at once.
void WeeklyTaskUI::BuildChests() {
  const auto& items = *LivenessItems();
  // The last chest's value is the bar's full length, so the items are expected in rising order. An
  // empty list falls back to 100.
  livenessMax = items.empty() ? 100 : items.back().livenessValue;
  engine::GameObject* content = Get("LivenessRewardContent");
  engine::RectTransform* area = RectOf(content);
  const float width = area ? area->GetRect().width : 0.0f;
  for (int i = 0; i < kChests; ++i) {
    engine::GameObject* chest = ChildAt(content, i);
    // A slot without a chest object or without an item is logged and gets no click handler; the
    // remaining slots are still built.
    if (!chest || static_cast<size_t>(i) >= items.size()) {
      CLog::Error("周任务活跃度宝箱与配置数量不符:", i);
      continue;
    }
    const LivenessItemData& item = items[static_cast<size_t>(i)];
    if (engine::GameObject* num = ScreenParts::Child(chest, "Img_LivenessNeedBg/txt_Num"))
      ScreenParts::SetText(num->GetComponent<engine::Text>(), std::to_string(item.livenessValue));
    // A maximum of 0 puts every chest at the bar's end, as a full bar.
    const float share = livenessMax > 0 ? static_cast<float>(item.livenessValue) / static_cast<float>(livenessMax) : 1.0f;
    // With values 20, 60 and 100 on a bar 500 wide, the chests land at x 100, 300 and 500. Their
    // height in the layout is kept.
    if (engine::RectTransform* rt = RectOf(chest)) rt->SetAnchoredPosition({share * width, rt->AnchoredPosition().y});
    GameFrame::UIExtension::AddClick(ScreenParts::Child(chest, "Img_ItemBg"), [this, i] { OnChestClick(i); });
  }
  if (items.size() > static_cast<size_t>(kChests)) CLog::Error("周任务活跃度宝箱多于界面格子:", items.size());
}

// Makes one row for each weekly task by copying the template object. RefreshRows calls it again
// when the number of tasks changes, so the old rows are disposed of first.
void WeeklyTaskUI::BuildRows() {
  for (auto& row : rows) row->Dispose();
  rows.clear();
  engine::GameObject* tpl = Get("WeeklyTaskItem");
  engine::GameObject* content = Get("WeeklyTaskContent");
  if (tpl) tpl->SetActive(false);
  if (!tpl || !content) return;
  for (size_t i = 0; i < taskActivity_->GetTaskItemDatasByActivityID(kWeeklyId).size(); ++i) {
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, content->transform());
    if (!copy) continue;
    // The template was hidden above, so a copy has to be switched on.
    copy->SetActive(true);
    auto row = std::make_unique<WeeklyTaskItem>(*this);
    row->InstantiateNoNewItem(copy);
    rows.push_back(std::move(row));
  }
}

// Redraws the bar, its number and the chests from the activity's present liveness. With a maximum
// of 100, a liveness of 70 fills 0.7 of the bar; 130 fills it to 1 while the text still reads
// "130/100".
void WeeklyTaskUI::RefreshLiveness() {
  if (!weeklyActivity_) return;
  const TaskExt& ext = weeklyActivity_->taskData().ext;
  const int64_t L = ext.livenessValue;
  const auto& items = Ext::GetLivenessItems(ext);
  ScreenParts::SetText(Get<engine::Text>("txt_LivenessPro"), std::to_string(L) + "/" + std::to_string(livenessMax));
  if (auto* bar = Get<engine::Slider>("Img_ProBg"))
    bar->SetValue(livenessMax > 0 ? std::min(static_cast<float>(L) / static_cast<float>(livenessMax), 1.0f) : 1.0f);
  engine::GameObject* content = Get("LivenessRewardContent");
  bool allClaimed = true;
  for (int i = 0; i < kChests && static_cast<size_t>(i) < items.size(); ++i) {
    engine::GameObject* chest = ChildAt(content, i);
    if (!chest) continue;
    const LivenessItemData& item = items[static_cast<size_t>(i)];
    const bool claimed = item.state == 1;
    ScreenParts::Show(ScreenParts::Child(chest, "Img_LivenessNeedBg/img_Gotten"), claimed);
    ScreenParts::Show(ScreenParts::Child(chest, "Img_LivenessNeedBg/txt_Num"), !claimed);
    engine::GameObject* glow = ScreenParts::Child(chest, "Img_ItemBg/Zelk_effect_kelingqu");
    if (auto* anim = glow ? glow->GetComponent<engine::Animation>() : nullptr) {
      if (!claimed && L >= item.livenessValue) {
        // An animation already running is left alone, so a refresh does not start it over.
        if (!anim->IsPlaying()) anim->Play();
      } else {
        anim->Stop();
      }
    }
    ScreenParts::Show(glow ? ScreenParts::Child(glow, "glow") : nullptr, !claimed && L >= item.livenessValue);
    engine::GameObject* icon = glow ? ScreenParts::Child(glow, "root_cc/img_GiftIcon") : nullptr;
    GameFrame::UIExtension::SetSprite(icon ? icon->GetComponent<engine::Image>() : nullptr,
                                      claimed ? kClaimedIcons[i] : kOpenIcons[i], "PublickIcon");
  }
  // Looks at every configured chest, also those beyond the three slots. An empty list counts as
  // all claimed and hides the number.
  for (const LivenessItemData& item : items) allClaimed = allClaimed && item.state == 1;
  ScreenParts::Show(Get("txt_LivenessPro"), !allClaimed);
}

// Shows either the refresh notice, once every task is claimed, or the sorted rows. The notice
// branch returns before any row is rendered, so the rows keep their last button states there.
void WeeklyTaskUI::RefreshRows() {
  if (!taskActivity_) return;
  auto& tasks = weeklyActivity_->Tasks();
  // Another week's issue may hold another number of tasks: one row each again.
  if (tasks.size() != rows.size()) BuildRows();
  // This tests the task's own state field, where 1 is claimed, and not the button state the rows
  // sort by. An empty task list also counts as all claimed.
  const bool allClaimed = std::all_of(tasks.begin(), tasks.end(), [](const TaskItemData& t) { return t.state == 1; });
  engine::GameObject* remain = Get("txt_RemainTime");
  // The label's parent is hidden along with it, so that nothing around the countdown is left
  // behind.
  engine::GameObject* holder = remain && remain->transform()->Parent() ? remain->transform()->Parent()->gameObject() : nullptr;
  if (allClaimed) {
    ScreenParts::Show(Get("RefreshTip"), true);
    ScreenParts::Show(holder, false);
    for (auto& row : rows) ScreenParts::Show(row->GetGameObject(), false);
    ScreenParts::Show(Get("Btn_GetFreeLiveness"), false);
    ScreenParts::SetText(Get<engine::Text>("txt_RemainTime"), CountDownText());
    ScreenParts::SetText(Get<engine::Text>("txt_OverRemainTime"), CountDownText());
    return;
  }
  ScreenParts::Show(Get("RefreshTip"), false);
  ScreenParts::Show(holder, true);
  // Rows and tasks are paired by position anew on each refresh. The last sort may have moved the
  // row objects, so a row can get a different task than before; Render therefore stores the uid
  // and state again.
  for (size_t i = 0; i < rows.size() && i < tasks.size(); ++i) {
    rows[i]->Render(tasks[i]);
    ScreenParts::Show(rows[i]->GetGameObject(), true);
  }
  ScreenParts::Show(Get("Btn_GetFreeLiveness"), true);
  // Sorting has to follow rendering, which sets btnState. States 3, 1, 3 become 1, 3, 3, and the
  // stable sort keeps the two claimed rows in task order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->btnState < b->btnState; });
  // Sorting the vector moves nothing on screen; the sibling index carries the order over to the
  // objects.
  for (size_t i = 0; i < rows.size(); ++i)
    if (engine::GameObject* g = rows[i]->GetGameObject()) g->transform()->SetSiblingIndex(static_cast<int>(i));
}

std::string WeeklyTaskUI::CountDownText() const {
  if (!weeklyActivity_) return {};
  // Both times are in milliseconds, and the text is worked out afresh at each call.
  return RemainingTimeText(weeklyActivity_->taskData().ext.nextRefreshTimeStamp - EventNowMs());
}

// Runs on each game clock message and fills the labels of both layouts, so whichever one is
// showing is up to date.
void WeeklyTaskUI::RefreshCountDown() {
  if (!weeklyActivity_) return;
  const std::string text = CountDownText();
  ScreenParts::SetText(Get<engine::Text>("txt_RemainTime"), text);
  ScreenParts::SetText(Get<engine::Text>("txt_OverRemainTime"), text);
}

// A chest that is reached and unclaimed is claimed; one not yet reached or already claimed shows
// its contents in the bubble instead.
void WeeklyTaskUI::OnChestClick(int index) {
  const auto* items = LivenessItems();
  if (!items || index < 0 || static_cast<size_t>(index) >= items->size()) return;
  AudioMediator::PlayClickAudio();
  // Taken as a copy, so the rewards shown after the claim don't depend on what the claim does to
  // the list.
  const LivenessItemData chest = (*items)[static_cast<size_t>(index)];
  const int64_t L = weeklyActivity_->taskData().ext.livenessValue;
  if (L >= chest.livenessValue && chest.state == 0) {
    // The reward window opens only when the activity grants the claim, and it gets the chest's
    // number counted from 1: index 0 is passed as 1. A refused claim shows neither window nor
    // bubble.
    if (weeklyActivity_->GetLivenessReward(chest.id))
      UIModuleHelp::OpenByName("GiftRewardClaimUI", {chest.Rewards(), index + 1});
    return;
  }
  engine::GameObject* tap = ScreenParts::Child(ChildAt(Get("LivenessRewardContent"), index), "Img_ItemBg");
  ShowBubble(chest, tap ? tap->transform()->Position() : engine::Vector3{});
}

void WeeklyTaskUI::ShowBubble(const LivenessItemData& chest, engine::Vector3 at) {
  engine::GameObject* content = Get("LivenessRewardShowContent");
  const std::vector<RewardData> rewards = chest.Rewards();
  for (int k = 0; k < kBubbleSlots; ++k) {
    engine::GameObject* slot = ChildAt(content, k);
    if (!slot) continue;
    // Two rewards fill slots 0 and 1 and hide slots 2 and 3. Hiding is needed because the slots
    // are reused from chest to chest.
    const bool filled = static_cast<size_t>(k) < rewards.size();
    ScreenParts::Show(slot, filled);
    if (!filled) continue;
    const RewardData& r = rewards[static_cast<size_t>(k)];
    const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(r.itemId);
    engine::GameObject* icon = ScreenParts::Child(slot, "img_Icon");
    if (item) GameFrame::UIExtension::SetSprite(icon ? icon->GetComponent<engine::Image>() : nullptr, item->icon, "PublickIcon");
    engine::GameObject* num = ScreenParts::Child(slot, "txt_Num");
    ScreenParts::SetText(num ? num->GetComponent<engine::Text>() : nullptr, "x" + std::to_string(r.itemCount));
  }
  if (rewards.size() > static_cast<size_t>(kBubbleSlots)) CLog::Error("宝箱奖励多于气泡格子:", chest.id, rewards.size());
  if (engine::GameObject* bubble = Get("LivenessRewardShow")) {
    // The lift is given in UI units and turned into pixels, so the bubble stands above the tapped
    // icon.
    bubble->transform()->SetPosition(at + engine::Vector3{0, kBubbleLift * ScreenKit::kPixelsPerUiUnit, 0});
    ScreenParts::Show(bubble, true);
  }
  // The mask takes the next tap, which Awake has tied to HideBubble.
  ScreenParts::Show(Get("ClickMask"), true);
}

void WeeklyTaskUI::HideBubble() {
  ScreenParts::Show(Get("LivenessRewardShow"), false);
  ScreenParts::Show(Get("ClickMask"), false);
}

void WeeklyTaskUI::OnFreeLivenessVideo(bool success) {
  if (!success) return;
  const SettingConfig* s = ConfigMgr::Instance().settingConfig.get();
  // Liveness is granted as an item, and nothing is redrawn here. Without a setting config the
  // amount is 0.
  GlobalItemManager::Instance().AddRewardsByItemSelf({RewardData(kLivenessItemId, s ? s->WeeklyTaskADLiveness : 0)});
}

// Render asks this so that a task which arrives while the window is open is not counted as seen
// straight away.
bool WeeklyTaskUI::WasAddedWhileOpen(int32_t uid) const {
  return std::find(newAddTaskUidList.begin(), newAddTaskUidList.end(), uid) != newAddTaskUidList.end();
}

void WeeklyTaskUI::MarkTaskDataChanged() {
  if (weeklyActivity_) weeklyActivity_->MarkDirty();
}

void WeeklyTaskUI::Dispose() {
  // Listeners go first because their callbacks hold this window. A task refresh arriving after the
  // rows were cleared would find the counts differing and build them again.
  listeners_.RemoveAll();
  for (auto& row : rows) row->Dispose();
  rows.clear();
  BaseUI::Dispose();
}
