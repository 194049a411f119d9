/*
 * Decides what home shows for its events and offers and what a tap on an entry does. Create caches
 * a few controls, wires the clicks, sets the first state of the entries and then subscribes to the
 * messages that refresh them; Shown rewrites the texts and restarts the shows tied to opening the
 * window. Availability comes from the FeatureGate of IHomeEntryStates, while the pass and the
 * piggy bank ask TimerControl. RefreshFeatureEntries picks between button and twin, and the clock
 * tick later shows or hides the groups around them. Dispose has to run before the object goes
 * away, because listeners, tweens and the badge timer hold a pointer to it.
 */
#include "game/ui/main/home/HomeEntries.h"

// The entries' creation, their buttons and their gates: normal, the gray twin
// that tells the unlock level, or hidden.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeModule.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/online/GameStatisticsControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/main/home/HomeEntriesIds.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/TipControl.h"

using GameFrame::CLog;
using home_entries::kValentineProduct;
using home_entries::Level;

namespace {

// Part of the message key that Create listens to for the skin dot.
constexpr int32_t kGoldStatistic = 100003;
// Looked up in SetupWeeklyTask as the parent activity; the weekly tasks are one child of it.
constexpr int32_t kTaskActivity = 1300001;
// Lowest level with the weekly button. Create and the clock tick test the same border as Level() >
// 2, so the three places must change together.
constexpr int32_t kWeeklyTaskUnlockLevel = 3;

// The feature each twin tells the unlock level of (the pass and weekly tasks have their own).
struct Twin {
  // Object names inside the home window: the gray button, and the text that carries its unlock
  // level.
  const char* twin;
  const char* text;
  HomeFeature feature;
};
// One row gives a twin its tap tip, its written unlock text and its level, as Wire, WriteTwinTexts
// and TwinLevel all walk this table.
constexpr Twin kTwins[] = {
    {"Btn_GreateValueGiftGray", "txt_GreateValueGiftUnlock", HomeFeature::GreateValueGift},
    {"Btn_DailyChallengeGray", "txt_dailyChallengeUnlock", HomeFeature::DailyChallenge},
    {"Btn_RaceGray", "txt_raceUnlock", HomeFeature::Race},
    {"Btn_LevelDuelGray", "txt_LevelDuelUnlock", HomeFeature::LevelDuel},
    {"Btn_LadderGray", "txt_LadderUnlock", HomeFeature::Ladder},
    {"Btn_LuckyDrawGray", "txt_luckyUnlock", HomeFeature::LuckyDraw},
    {"Btn_HundredRaceGray", "txt_HundredRaceUnlock", HomeFeature::HundredRace},
};
// Kept out of kTwins since their levels do not come from a FeatureGate: the pass asks TimerControl
// and the weekly tasks use the constant above.
constexpr const char* kPassTwin = "Btn_PassGray";
constexpr const char* kWeeklyTwin = "Btn_WeeklyTaskGray";

// Buttons that open one window by class name.
struct Opener {
  const char* button;
  const char* window;
};
// Windows opened without arguments or conditions. A button that passes an argument or picks
// between windows is wired by hand in Wire.
constexpr Opener kOpeners[] = {
    {"Btn_Pass", "PassUI"},           {"Btn_GreateValueGift", "GreateValueGiftUI"},
    {"Btn_DailyChallenge", "DailyChallengeUI"}, {"Btn_Ladder", "LadderUI"},
    {"Btn_LuckyDraw", "LuckyDrawUI"}, {"Btn_WeeklyTask", "WeeklyTaskUI"},
    {"Btn_PiggyBank", "PiggyBankUI"}, {"Btn_NoAD", "NoADGiftUI"},
    {"Btn_BuyNewComerPack", "NewComerPackUI"},
};

// Without a language module the key itself is shown with the number, so level 8 reads
// "SkinMallUI.UnlockDes 8".
std::string UnlockText(int32_t level) {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  return lang ? lang->GetFormat("SkinMallUI.UnlockDes", {level}) : "SkinMallUI.UnlockDes " + std::to_string(level);
}

}  // namespace

// Stores the reference and looks nothing up; the entries stay unwired until Create. The window
// must outlive this object.
HomeEntries::HomeEntries(GameFrame::BaseUI& home) : home_(home) {}

// Not Dispose: a window destroyed at program exit (home still open) must not reach the
// process-wide tables, which may be gone by then; the window disposes its entries when it closes.
HomeEntries::~HomeEntries() = default;

engine::GameObject* HomeEntries::Find(const char* path) const { return ScreenParts::Find(home_, path); }
engine::Text* HomeEntries::TextOf(const char* path) const { return ScreenParts::TextOf(home_, path); }

// Meant to run once per window, since it wires clicks and adds listeners without removing earlier
// ones. The listeners come last, so no message reaches a handler before the fields it reads are
// set.
void HomeEntries::Create() {
  if (engine::GameObject* slider = Find("CollectCarSlider")) collectSlider_ = slider->GetComponent<engine::Slider>();
  if (engine::GameObject* icon = Find("img_rewardIcon")) rewardFade_ = icon->GetComponent<engine::CanvasGroup>();
  Wire();
  RefreshFeatureEntries();

  // Entries refreshed once, at creation.
  ScreenParts::Show(Find("Btn_WeeklyTask"), Level() > 2);
  // Together with the line above, exactly one of the pair shows: level 2 gives the twin, level 3
  // the button. SetupWeeklyTask runs later and may hide both.
  ScreenParts::Show(Find(kWeeklyTwin), Level() < kWeeklyTaskUnlockLevel);
  const bool passUnlocked = TimerControl::I()->CheckPassUnlock();
  ScreenParts::Show(Find("Btn_Pass"), passUnlocked);
  // Chooses only between button and twin; whether their group objRight/Pass is visible at all is
  // settled by CheckPassActive below.
  ScreenParts::Show(Find(kPassTwin), !passUnlocked);
  ScreenParts::Show(Find("Btn_NoAD"), false);
  ScreenParts::SetText(TextOf("LadderLevelText"), std::to_string(IHomeEntryStates::Current().LadderLevel()));

  CheckPassActive();
  RefreshPiggyBank();
  RefreshNewComer();
  SetupWeeklyTask();
  SetupValentine();
  RefreshSkinDot();
  RefreshShopDot();
  RefreshLuckyDot();
  RefreshDailyDot();
  RefreshWeeklyDot();
  // Comes after the setup calls because it reads what they store: weeklyTasks_, the valentine end
  // time and piggyBankFull_. Calling it here fills the countdowns at once instead of leaving them
  // blank until the next tick.
  OnGameClockTick();

  // The handlers capture this, so they must be gone before the entries are; listeners_.RemoveAll
  // in Dispose sees to that.
  listeners_.Global("CheckHasPeerActivityStart", [this](const GameFrame::MsgArgs*) { RefreshFeatureEntries(); });
  listeners_.Global("UpdatePass", [this](const GameFrame::MsgArgs*) { CheckPassActive(); });
  // A new date can change both whether the pass is active and the daily dot, so both are read
  // again.
  listeners_.Global("DateChange", [this](const GameFrame::MsgArgs*) {
    CheckPassActive();
    RefreshDailyDot();
  });
  listeners_.Global("UpdateSkinMallRP", [this](const GameFrame::MsgArgs*) { RefreshSkinDot(); });
  listeners_.Common(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGoldStatistic),
                    [this](const GameFrame::MsgArgs*) { RefreshSkinDot(); });
  listeners_.Global("ItemUI_RefreshStore", [this](const GameFrame::MsgArgs* args) { OnRefreshStore(args); });
  listeners_.Global("UpdateRP_LuckyDraw", [this](const GameFrame::MsgArgs*) { RefreshLuckyDot(); });
  listeners_.Global("UpDateHundredRaceRp", [this](const GameFrame::MsgArgs*) { RefreshHundredRaceDot(); });
  listeners_.Global("DailyChallenge_Pass", [this](const GameFrame::MsgArgs*) { RefreshDailyDot(); });
  listeners_.Common("CommonModule_RefreshTaskList", [this](const GameFrame::MsgArgs*) { RefreshWeeklyDot(); });
  listeners_.Common("CommonModule_ExtRefresh", [this](const GameFrame::MsgArgs*) { RefreshWeeklyDot(); });
  listeners_.Global("UpdatePiggyBank", [this](const GameFrame::MsgArgs*) { RefreshPiggyBank(); });
  listeners_.Global("UpdateActiveRewardState", [this](const GameFrame::MsgArgs*) { RefreshCollectCar(); });
  listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { OnGameClockTick(); });
}

// The collect-car refresh belongs here rather than in Create because it may start the arrival
// animation, which should play when home is on view.
void HomeEntries::Shown() {
  WriteTwinTexts();
  ShowRaceBadge();
  RefreshCollectCar();
}

// A second call does nothing. The listeners go first, so that no message can start a tween or a
// timer while the rest is being taken down.
void HomeEntries::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  listeners_.RemoveAll();
  KillCollectTweens();
  // KillCollectTweens covers the climb and the fly-away but not the pulse, which is ended here.
  if (pulse_) pulse_->Kill();
  pulse_.reset();
  // Zero stands for no running timer. The timer's callback captures this, so a pending one has to
  // be removed.
  if (raceBadgeTimer_ != 0)
    if (GameFrame::TimeModule* time = ModuleHelp::TimeModule()) time->RemoveTime(raceBadgeTimer_);
  raceBadgeTimer_ = 0;
  // Non-null only if SetupValentine got as far as binding, so nothing is unbound that was never
  // bound.
  if (valentineButton_) {
    ActivityExtend::RemoveBindActivity(ActControl::ValentineActivityId, valentineButton_);
    ActivityExtend::RemoveBindPopUI(ActControl::ValentineActivityId);
    valentineButton_ = nullptr;
  }
}

void HomeEntries::Wire() {
  for (const Opener& o : kOpeners) {
    // Copied into the handler, so the click does not depend on the loop variable.
    const std::string window = o.window;
    ScreenParts::OnClick(Find(o.button), [window] { UIModuleHelp::OpenByName(window); });
  }
  ScreenParts::OnClick(Find("Btn_Race"), [this] { OnRaceClick(); });
  // The false argument asks for the normal duel view instead of the settlement.
  ScreenParts::OnClick(Find("Btn_LevelDuel"), [] { UIModuleHelp::OpenByName("LevelDuelUI", {false}); });
  // The gate is read at the tap, not at wiring, so a race begun since then opens the running view
  // and not the start view.
  ScreenParts::OnClick(Find("Btn_HundredRace"), [] {
    UIModuleHelp::OpenByName(IHomeEntryStates::Current().Gate(HomeFeature::HundredRace).racing ? "HundredRaceUI"
                                                                                                : "HundredRaceStartUI");
  });
  // The slider takes taps in its locked look too: before collecting has started it answers with
  // the unlock level instead of the reward window.
  ScreenParts::OnClick(Find("CollectCarSlider"), [this] {
    IHomeEntryStates& states = IHomeEntryStates::Current();
    if (states.CollectCarStarted()) UIModuleHelp::OpenByName("ActiveRewardUI");
    else ShowUnlockTip(states.Gate(HomeFeature::CollectCar).unlockLevel);
  });
  // Only the twin's name is captured; the level is looked up at the tap, so the tip follows the
  // current gate.
  for (const Twin& t : kTwins) {
    const std::string twin = t.twin;
    ScreenParts::OnClick(Find(t.twin), [this, twin] { ShowUnlockTip(TwinLevel(twin)); });
  }
  for (const char* twin : {kPassTwin, kWeeklyTwin}) {
    const std::string name = twin;
    ScreenParts::OnClick(Find(twin), [this, name] { ShowUnlockTip(TwinLevel(name)); });
  }
}

// Compares by content, not by pointer. "Btn_RaceGray" passes the two special cases, matches its
// row in kTwins and returns the Race gate's unlockLevel; a name found nowhere gives 0.
int32_t HomeEntries::TwinLevel(const std::string& twin) {
  if (twin == kPassTwin) return TimerControl::I()->PassUnlockLevel();
  if (twin == kWeeklyTwin) return kWeeklyTaskUnlockLevel;
  for (const Twin& t : kTwins)
    if (twin == t.twin) return IHomeEntryStates::Current().Gate(t.feature).unlockLevel;
  return 0;
}

void HomeEntries::ShowUnlockTip(int32_t level) {
  if (TipControl* tips = TipControl::I()) tips->ShowTip(UnlockText(level), true, TipAnima::TipAnima_Alpha, TipAnima::TipAnima_Alpha);
}

// Takes its levels from the same sources as the tap tips, so the written level and the tip agree.
void HomeEntries::WriteTwinTexts() {
  for (const Twin& t : kTwins) ScreenParts::SetText(TextOf(t.text), UnlockText(TwinLevel(t.twin)));
  ScreenParts::SetText(TextOf("txt_passUnlock"), UnlockText(TwinLevel(kPassTwin)));
  ScreenParts::SetText(TextOf("txt_weeklyTaskUnlock"), UnlockText(kWeeklyTaskUnlockLevel));
}

// Sets both objects on each call, so the two can't be visible together. The group around them is
// left to the caller.
void HomeEntries::SetEntry(const char* button, const char* twin, bool normal) {
  ScreenParts::Show(Find(button), normal);
  ScreenParts::Show(Find(twin), !normal);
}

// Can be called again at any time, as it works from fresh gates and keeps no state. In most blocks
// unlocked is tested first and wins; the locked look needs at least an open feature. The group is
// then shown or hidden as a whole, which is why a pair may keep its old choice while its group is
// hidden.
void HomeEntries::RefreshFeatureEntries() {
  IHomeEntryStates& states = IHomeEntryStates::Current();

  const FeatureGate lucky = states.Gate(HomeFeature::LuckyDraw);
  if (lucky.unlocked) SetEntry("Btn_LuckyDraw", "Btn_LuckyDrawGray", true);
  else if (lucky.open) SetEntry("Btn_LuckyDraw", "Btn_LuckyDrawGray", false);
  // The group follows open alone, so an unlocked but closed draw disappears, unlike the duel and
  // the gift, whose groups show on either flag.
  ScreenParts::Show(Find("objLeft/LuckyDraw"), lucky.open);

  const FeatureGate car = states.Gate(HomeFeature::CollectCar);
  ScreenParts::SetText(TextOf("txt_CollectCarUnlockedLevel"), UnlockText(car.unlockLevel));
  // Stays true for the unlocked and the locked look. An open feature whose level is reached, but
  // which is neither unlocked nor in activity, falls to the last branch and hides the whole
  // slider.
  bool carShown = true;
  if (car.unlocked) {
    ScreenParts::Show(Find("CollectCarUnlocked"), true);
    ScreenParts::Show(Find("CollectCarLocked"), false);
  } else if (car.open && (!car.levelReached || car.inActivity)) {
    ScreenParts::Show(Find("CollectCarUnlocked"), false);
    ScreenParts::Show(Find("CollectCarLocked"), true);
  } else {
    carShown = false;
  }
  ScreenParts::Show(Find("CollectCarSlider"), carShown);

  // Race and hundred race: locked while the level is short, or while a cycle runs unseen.
  const FeatureGate race = states.Gate(HomeFeature::Race);
  // Example: open with the level too low shows the twin; open with the level reached and no
  // activity running hides the group, since there is neither a level to announce nor a cycle to
  // join.
  bool shown = true;
  if (race.unlocked) SetEntry("Btn_Race", "Btn_RaceGray", true);
  else if (race.open && (!race.levelReached || race.inActivity)) SetEntry("Btn_Race", "Btn_RaceGray", false);
  else shown = false;
  ScreenParts::Show(Find("objLeft/Race"), shown);

  const FeatureGate hundred = states.Gate(HomeFeature::HundredRace);
  shown = true;
  if (hundred.unlocked) {
    // Brings the dot up to date before its button appears.
    RefreshHundredRaceDot();
    SetEntry("Btn_HundredRace", "Btn_HundredRaceGray", true);
  } else if (hundred.open && (!hundred.levelReached || hundred.inActivity)) {
    SetEntry("Btn_HundredRace", "Btn_HundredRaceGray", false);
  } else {
    shown = false;
  }
  ScreenParts::Show(Find("objLeft/HundredRace"), shown);

  const FeatureGate duel = states.Gate(HomeFeature::LevelDuel);
  if (duel.unlocked) SetEntry("Btn_LevelDuel", "Btn_LevelDuelGray", true);
  else if (duel.open) SetEntry("Btn_LevelDuel", "Btn_LevelDuelGray", false);
  // Visible for either flag, while the clock tick afterwards hides the group of an unlocked duel
  // that is not in activity.
  ScreenParts::Show(Find("objLeft/LevelDuel"), duel.unlocked || duel.open);

  const FeatureGate gift = states.Gate(HomeFeature::GreateValueGift);
  if (gift.unlocked) SetEntry("Btn_GreateValueGift", "Btn_GreateValueGiftGray", true);
  else if (gift.open) SetEntry("Btn_GreateValueGift", "Btn_GreateValueGiftGray", false);
  ScreenParts::Show(Find("objRight/GreateValueGift"), gift.unlocked || gift.open);

  // Only the button is set here; the group objLeft/Ladder is handled on the clock tick, which
  // wants the ladder both unlocked and in activity.
  ScreenParts::Show(Find("Btn_Ladder"), states.Gate(HomeFeature::Ladder).unlocked);

  // When locked, the group follows open, so the twin is seen only while the feature is open. The
  // unlocked branch leaves the group's visibility as it is.
  const FeatureGate daily = states.Gate(HomeFeature::DailyChallenge);
  if (daily.unlocked) {
    SetEntry("Btn_DailyChallenge", "Btn_DailyChallengeGray", true);
  } else {
    ScreenParts::Show(Find("objRight/DailyChallenge"), daily.open);
    SetEntry("Btn_DailyChallenge", "Btn_DailyChallengeGray", false);
  }
}

// An unlocked pass needs to be active to be seen. A locked one needs only its activity time, so
// that the twin can announce the level. The dot is refreshed only for a pass that is on view.
void HomeEntries::CheckPassActive() {
  TimerControl* timer = TimerControl::I();
  if (timer->CheckPassUnlock()) {
    const bool active = timer->CheckPassIsActive();
    ScreenParts::Show(Find("objRight/Pass"), active);
    if (active) UpdateRP_Pass();
  } else {
    ScreenParts::Show(Find("objRight/Pass"), timer->CheckPassInActTime());
  }
}

// Reads the gate anew because the button may still be visible from the last tick when the activity
// ends; such a tap is ignored.
void HomeEntries::OnRaceClick() {
  const FeatureGate race = IHomeEntryStates::Current().Gate(HomeFeature::Race);
  if (!race.inActivity) return;
  if (race.racing) UIModuleHelp::OpenByName("RaceActUI", {true});
  else UIModuleHelp::OpenByName("RaceStartUI");
}

// Must follow the level-based choice in Create, because a missing activity overrides it and hides
// button and twin alike. Both pointers are borrowed from the activity system and are not freed
// here.
void HomeEntries::SetupWeeklyTask() {
  ActivityControl* control = ActivityControl::I();
  taskActivity_ = control ? control->GetActivity<TaskActivity>(kTaskActivity) : nullptr;
  weeklyTasks_ = nullptr;
  if (taskActivity_) {
    auto it = taskActivity_->taskViewActivities.find(ChildTaskActivity::WeeklyId);
    if (it != taskActivity_->taskViewActivities.end()) weeklyTasks_ = it->second;
  }
  if (!weeklyTasks_) {
    // The message says that the weekly task activity does not exist, followed by the parent and
    // child ids.
    CLog::Log("周任务活动不存在:", kTaskActivity, ChildTaskActivity::WeeklyId);
    ScreenParts::Show(Find("Btn_WeeklyTask"), false);
    ScreenParts::Show(Find(kWeeklyTwin), false);
  }
}

void HomeEntries::SetupValentine() {
  engine::GameObject* entry = Find("Btn_Valentine");
  const GameProductConfig* product = ItemConfigMgr::Instance().GetGameProductConfig(kValentineProduct);
  ItemManager* items = ItemManager::Instance();
  // Purchases still left for the product. A missing product row or item manager counts as 0, which
  // hides the entry just as a used-up limit does.
  const int32_t left = product && items ? GlobalItemManager::Instance().GetProductLastBuyCount(
                                              items->GetProductUID(*product), ProductBuyType::Purchasing, 0)
                                        : 0;
  if (left <= 0) {
    ScreenParts::Show(entry, false);
    // Leaves before any binding, so valentineButton_ stays null and Dispose has nothing to undo.
    return;
  }
  if (entry) {
    valentineButton_ = entry->GetComponent<engine::Button>();
    ActivityExtend::BindActivity(ActControl::ValentineActivityId, valentineButton_, nullptr);
    ActivityExtend::BindPopUI(ActControl::ValentineActivityId, "ValentineGiftUI", "");
  }
  if (std::optional<int64_t> end = ActivityDates::End(ActControl::ValentineActivityId)) {
    // The flag tells a read end time from the field's default 0, so the tick writes no countdown
    // when no date was found.
    valentineEndMs_ = *end;
    valentineEndRead_ = true;
  }
}

void HomeEntries::RefreshPiggyBank() {
  TimerControl* timer = TimerControl::I();
  engine::GameObject* button = Find("Btn_PiggyBank");
  if (!timer->CheckPiggyBankIsOpen()) {
    ScreenParts::Show(button, false);
    return;
  }
  ScreenParts::Show(button, true);
  // The row may be null, in which case the maximum reads 0. With 120 saved and a maximum of 500
  // the text is "120/500".
  std::shared_ptr<const PiggyBankConfig> row = timer->CurPiggyBankRow();
  engine::Text* progress = TextOf("txt_piggyBankProgress");
  // Remembered for the clock tick, which rewrites this text only when the bank is full; otherwise
  // the amount stands until the next UpdatePiggyBank message.
  piggyBankFull_ = timer->CheckPiggyBankIsFull();
  // Both clocks the countdown reads agree (the game clock), so creation and the first tick write the same.
  if (piggyBankFull_) ScreenParts::SetText(progress, RemainingTimeTextTo(timer->PiggyBankRefreshTime()));
  else
    ScreenParts::SetText(progress, std::to_string(timer->CurPiggyBankSaveGoldCount()) + "/" +
                                       std::to_string(row ? row->maxSavePoint : 0));
  ScreenParts::Show(Find("txt_piggyBankFull"), piggyBankFull_);
}
