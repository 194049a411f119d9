#include "game/ui/main/home/HomeEntries.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/ActivityExtend.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"
#include "game/online/GameStatisticsControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/activity/ActivityDates.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/collectcar/CollectRewardIcon.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/TipControl.h"

using GameFrame::CLog;

namespace {

constexpr int32_t kGoldStatistic = 100003;
constexpr int32_t kTaskActivity = 1300001;
constexpr int32_t kShopFreeProduct = 40001;
constexpr int32_t kNewComerProduct = 900001;
constexpr int32_t kValentineProduct = 900030;
constexpr int32_t kWeeklyTaskUnlockLevel = 3;
constexpr int kCollectEffectSmall = 30, kCollectEffectMedium = 31, kCollectEffectLarge = 32, kCollectPulseEffect = 33;

// The feature each twin tells the unlock level of (the pass and weekly tasks have their own).
struct Twin {
  const char* twin;
  const char* text;
  HomeFeature feature;
};
constexpr Twin kTwins[] = {
    {"Btn_GreateValueGiftGray", "txt_GreateValueGiftUnlock", HomeFeature::GreateValueGift},
    {"Btn_DailyChallengeGray", "txt_dailyChallengeUnlock", HomeFeature::DailyChallenge},
    {"Btn_RaceGray", "txt_raceUnlock", HomeFeature::Race},
    {"Btn_LevelDuelGray", "txt_LevelDuelUnlock", HomeFeature::LevelDuel},
    {"Btn_LadderGray", "txt_LadderUnlock", HomeFeature::Ladder},
    {"Btn_LuckyDrawGray", "txt_luckyUnlock", HomeFeature::LuckyDraw},
    {"Btn_HundredRaceGray", "txt_HundredRaceUnlock", HomeFeature::HundredRace},
};
constexpr const char* kPassTwin = "Btn_PassGray";
constexpr const char* kWeeklyTwin = "Btn_WeeklyTaskGray";

// Buttons that open one window by class name.
struct Opener {
  const char* button;
  const char* window;
};
constexpr Opener kOpeners[] = {
    {"Btn_Pass", "PassUI"},           {"Btn_GreateValueGift", "GreateValueGiftUI"},
    {"Btn_DailyChallenge", "DailyChallengeUI"}, {"Btn_Ladder", "LadderUI"},
    {"Btn_LuckyDraw", "LuckyDrawUI"}, {"Btn_WeeklyTask", "WeeklyTaskUI"},
    {"Btn_PiggyBank", "PiggyBankUI"}, {"Btn_NoAD", "NoADGiftUI"},
    {"Btn_BuyNewComerPack", "NewComerPackUI"},
};

std::string UnlockText(int32_t level) {
  GameFrame::LangModule* lang = ModuleHelp::LangModule();
  return lang ? lang->GetFormat("SkinMallUI.UnlockDes", {level}) : "SkinMallUI.UnlockDes " + std::to_string(level);
}

int32_t Level() { return LevelControl::I()->GetlevelID(); }

}  // namespace

HomeEntries::HomeEntries(GameFrame::BaseUI& home) : home_(home) {}

// Not Dispose: a window destroyed at program exit (home still open) must not reach the
// process-wide tables, which may be gone by then; the window disposes its entries when it closes.
HomeEntries::~HomeEntries() = default;

engine::GameObject* HomeEntries::Find(const char* path) const { return ScreenParts::Find(home_, path); }
engine::Text* HomeEntries::TextOf(const char* path) const { return ScreenParts::TextOf(home_, path); }

void HomeEntries::Create() {
  if (engine::GameObject* slider = Find("CollectCarSlider")) collectSlider_ = slider->GetComponent<engine::Slider>();
  if (engine::GameObject* icon = Find("img_rewardIcon")) rewardFade_ = icon->GetComponent<engine::CanvasGroup>();
  Wire();
  RefreshFeatureEntries();

  // Entries refreshed once, at creation.
  ScreenParts::Show(Find("Btn_WeeklyTask"), Level() > 2);
  ScreenParts::Show(Find(kWeeklyTwin), Level() < kWeeklyTaskUnlockLevel);
  const bool passUnlocked = TimerControl::I()->CheckPassUnlock();
  ScreenParts::Show(Find("Btn_Pass"), passUnlocked);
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
  OnGameClockTick();

  listeners_.Global("CheckHasPeerActivityStart", [this](const GameFrame::MsgArgs*) { RefreshFeatureEntries(); });
  listeners_.Global("UpdatePass", [this](const GameFrame::MsgArgs*) { CheckPassActive(); });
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

void HomeEntries::Shown() {
  WriteTwinTexts();
  ShowRaceBadge();
  RefreshCollectCar();
}

void HomeEntries::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  listeners_.RemoveAll();
  KillCollectTweens();
  if (pulse_) pulse_->Kill();
  pulse_.reset();
  if (raceBadgeTimer_ != 0)
    if (GameFrame::TimeModule* time = ModuleHelp::TimeModule()) time->RemoveTime(raceBadgeTimer_);
  raceBadgeTimer_ = 0;
  if (valentineButton_) {
    ActivityExtend::RemoveBindActivity(ActControl::ValentineActivityId, valentineButton_);
    ActivityExtend::RemoveBindPopUI(ActControl::ValentineActivityId);
    valentineButton_ = nullptr;
  }
}

void HomeEntries::Wire() {
  for (const Opener& o : kOpeners) {
    const std::string window = o.window;
    ScreenParts::OnClick(Find(o.button), [window] { UIModuleHelp::OpenByName(window); });
  }
  ScreenParts::OnClick(Find("Btn_Race"), [this] { OnRaceClick(); });
  ScreenParts::OnClick(Find("Btn_LevelDuel"), [] { UIModuleHelp::OpenByName("LevelDuelUI", {false}); });
  ScreenParts::OnClick(Find("Btn_HundredRace"), [] {
    UIModuleHelp::OpenByName(IHomeEntryStates::Current().Gate(HomeFeature::HundredRace).racing ? "HundredRaceUI"
                                                                                                : "HundredRaceStartUI");
  });
  ScreenParts::OnClick(Find("CollectCarSlider"), [this] {
    IHomeEntryStates& states = IHomeEntryStates::Current();
    if (states.CollectCarStarted()) UIModuleHelp::OpenByName("ActiveRewardUI");
    else ShowUnlockTip(states.Gate(HomeFeature::CollectCar).unlockLevel);
  });
  for (const Twin& t : kTwins) {
    const std::string twin = t.twin;
    ScreenParts::OnClick(Find(t.twin), [this, twin] { ShowUnlockTip(TwinLevel(twin)); });
  }
  for (const char* twin : {kPassTwin, kWeeklyTwin}) {
    const std::string name = twin;
    ScreenParts::OnClick(Find(twin), [this, name] { ShowUnlockTip(TwinLevel(name)); });
  }
}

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

void HomeEntries::WriteTwinTexts() {
  for (const Twin& t : kTwins) ScreenParts::SetText(TextOf(t.text), UnlockText(TwinLevel(t.twin)));
  ScreenParts::SetText(TextOf("txt_passUnlock"), UnlockText(TwinLevel(kPassTwin)));
  ScreenParts::SetText(TextOf("txt_weeklyTaskUnlock"), UnlockText(kWeeklyTaskUnlockLevel));
}

void HomeEntries::SetEntry(const char* button, const char* twin, bool normal) {
  ScreenParts::Show(Find(button), normal);
  ScreenParts::Show(Find(twin), !normal);
}

void HomeEntries::RefreshFeatureEntries() {
  IHomeEntryStates& states = IHomeEntryStates::Current();

  const FeatureGate lucky = states.Gate(HomeFeature::LuckyDraw);
  if (lucky.unlocked) SetEntry("Btn_LuckyDraw", "Btn_LuckyDrawGray", true);
  else if (lucky.open) SetEntry("Btn_LuckyDraw", "Btn_LuckyDrawGray", false);
  ScreenParts::Show(Find("objLeft/LuckyDraw"), lucky.open);

  const FeatureGate car = states.Gate(HomeFeature::CollectCar);
  ScreenParts::SetText(TextOf("txt_CollectCarUnlockedLevel"), UnlockText(car.unlockLevel));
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
  bool shown = true;
  if (race.unlocked) SetEntry("Btn_Race", "Btn_RaceGray", true);
  else if (race.open && (!race.levelReached || race.inActivity)) SetEntry("Btn_Race", "Btn_RaceGray", false);
  else shown = false;
  ScreenParts::Show(Find("objLeft/Race"), shown);

  const FeatureGate hundred = states.Gate(HomeFeature::HundredRace);
  shown = true;
  if (hundred.unlocked) {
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
  ScreenParts::Show(Find("objLeft/LevelDuel"), duel.unlocked || duel.open);

  const FeatureGate gift = states.Gate(HomeFeature::GreateValueGift);
  if (gift.unlocked) SetEntry("Btn_GreateValueGift", "Btn_GreateValueGiftGray", true);
  else if (gift.open) SetEntry("Btn_GreateValueGift", "Btn_GreateValueGiftGray", false);
  ScreenParts::Show(Find("objRight/GreateValueGift"), gift.unlocked || gift.open);

  ScreenParts::Show(Find("Btn_Ladder"), states.Gate(HomeFeature::Ladder).unlocked);

  const FeatureGate daily = states.Gate(HomeFeature::DailyChallenge);
  if (daily.unlocked) {
    SetEntry("Btn_DailyChallenge", "Btn_DailyChallengeGray", true);
  } else {
    ScreenParts::Show(Find("objRight/DailyChallenge"), daily.open);
    SetEntry("Btn_DailyChallenge", "Btn_DailyChallengeGray", false);
  }
}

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

void HomeEntries::UpdateRP_Pass() {
  TimerControl* timer = TimerControl::I();
  ScreenParts::Show(Find("Pass_Rp"), timer->CheckPassIsActive() && timer->CheckPassHasRewardCanClaim());
}

void HomeEntries::OnRaceClick() {
  const FeatureGate race = IHomeEntryStates::Current().Gate(HomeFeature::Race);
  if (!race.inActivity) return;
  if (race.racing) UIModuleHelp::OpenByName("RaceActUI", {true});
  else UIModuleHelp::OpenByName("RaceStartUI");
}

void HomeEntries::RefreshSkinDot() { ScreenParts::Show(Find("skin_Rp"), SkinControl::I()->HaveRP()); }

void HomeEntries::RefreshShopDot() {
  const GameProductConfig* product = ItemConfigMgr::Instance().GetGameProductConfig(kShopFreeProduct);
  ItemManager* items = ItemManager::Instance();
  ProductUserData* record = product && items ? items->GetUserProductData(*product) : nullptr;
  int index = 0;
  ScreenParts::Show(Find("shop2_Rp"), record && record->CurrentBuyType(index) == ProductBuyType::Free);
}

void HomeEntries::RefreshLuckyDot() { ScreenParts::Show(Find("LuckyDraw_Rp"), IHomeEntryStates::Current().LuckySpins() > 0); }

void HomeEntries::RefreshHundredRaceDot() {
  ScreenParts::Show(Find("HundredRace_Rp"), !IHomeEntryStates::Current().Gate(HomeFeature::HundredRace).racing);
}

void HomeEntries::RefreshDailyDot() {
  IHomeEntryStates& states = IHomeEntryStates::Current();
  ScreenParts::Show(Find("rp_DailyChallenge"),
                    states.Gate(HomeFeature::DailyChallenge).unlocked && !states.DailyChallengePassedToday());
}

void HomeEntries::RefreshWeeklyDot() {
  bool dot = false;
  if (weeklyTasks_) {
    TaskModuleData& data = weeklyTasks_->taskData();
    for (const TaskItemData& task : data.tasks) dot = dot || task.CanComplete();
    for (const LivenessItemData& chest : Ext::GetLivenessItems(data.ext))
      dot = dot || (chest.livenessValue <= data.ext.livenessValue && chest.state == 0);
  }
  // The dot's object stays; only its picture comes and goes.
  if (engine::GameObject* g = Find("weeklyTask_Rp"))
    if (auto* image = g->GetComponent<engine::Image>()) image->SetEnabled(dot);
}

void HomeEntries::SetupWeeklyTask() {
  ActivityControl* control = ActivityControl::I();
  taskActivity_ = control ? control->GetActivity<TaskActivity>(kTaskActivity) : nullptr;
  weeklyTasks_ = nullptr;
  if (taskActivity_) {
    auto it = taskActivity_->taskViewActivities.find(ChildTaskActivity::WeeklyId);
    if (it != taskActivity_->taskViewActivities.end()) weeklyTasks_ = it->second;
  }
  if (!weeklyTasks_) {
    CLog::Log("周任务活动不存在:", kTaskActivity, ChildTaskActivity::WeeklyId);
    ScreenParts::Show(Find("Btn_WeeklyTask"), false);
    ScreenParts::Show(Find(kWeeklyTwin), false);
  }
}

void HomeEntries::SetupValentine() {
  engine::GameObject* entry = Find("Btn_Valentine");
  const GameProductConfig* product = ItemConfigMgr::Instance().GetGameProductConfig(kValentineProduct);
  ItemManager* items = ItemManager::Instance();
  const int32_t left = product && items ? GlobalItemManager::Instance().GetProductLastBuyCount(
                                              items->GetProductUID(*product), ProductBuyType::Purchasing, 0)
                                        : 0;
  if (left <= 0) {
    ScreenParts::Show(entry, false);
    return;
  }
  if (entry) {
    valentineButton_ = entry->GetComponent<engine::Button>();
    ActivityExtend::BindActivity(ActControl::ValentineActivityId, valentineButton_, nullptr);
    ActivityExtend::BindPopUI(ActControl::ValentineActivityId, "ValentineGiftUI", "");
  }
  if (std::optional<int64_t> end = ActivityDates::End(ActControl::ValentineActivityId)) {
    valentineEndMs_ = *end;
    valentineEndRead_ = true;
  }
}

void HomeEntries::OnRefreshStore(const GameFrame::MsgArgs* args) {
  const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  if (!record || !ItemConfigMgr::Instance().GetGameProductConfig(record->productId)) return;
  switch (record->productId) {
    case kValentineProduct:
      // The activity binding shows its button while the activity runs: it goes for good.
      if (valentineButton_) {
        ActivityExtend::RemoveBindActivity(ActControl::ValentineActivityId, valentineButton_);
        ActivityExtend::RemoveBindPopUI(ActControl::ValentineActivityId);
        valentineButton_ = nullptr;
      }
      ScreenParts::Show(Find("Btn_Valentine"), false);
      break;
    case kNewComerProduct: RefreshNewComer(); break;
    case kShopFreeProduct: RefreshShopDot(); break;
    default: break;
  }
}

void HomeEntries::RefreshNewComer() {
  ScreenParts::Show(Find("Btn_BuyNewComerPack"), TimerControl::I()->ShowNewComerPackBanner());
}

void HomeEntries::RefreshPiggyBank() {
  TimerControl* timer = TimerControl::I();
  engine::GameObject* button = Find("Btn_PiggyBank");
  if (!timer->CheckPiggyBankIsOpen()) {
    ScreenParts::Show(button, false);
    return;
  }
  ScreenParts::Show(button, true);
  std::shared_ptr<const PiggyBankConfig> row = timer->CurPiggyBankRow();
  engine::Text* progress = TextOf("txt_piggyBankProgress");
  piggyBankFull_ = timer->CheckPiggyBankIsFull();
  // Both clocks the countdown reads agree (the game clock), so creation and the first tick write the same.
  if (piggyBankFull_) ScreenParts::SetText(progress, RemainingTimeTextTo(timer->PiggyBankRefreshTime()));
  else
    ScreenParts::SetText(progress, std::to_string(timer->CurPiggyBankSaveGoldCount()) + "/" +
                                       std::to_string(row ? row->maxSavePoint : 0));
  ScreenParts::Show(Find("txt_piggyBankFull"), piggyBankFull_);
}

void HomeEntries::OnGameClockTick() {
  IHomeEntryStates& states = IHomeEntryStates::Current();
  ScreenParts::SetText(TextOf("ADCountDownTxt"), TimerControl::I()->GetADCountDown());
  if (Level() > 2 && weeklyTasks_)
    ScreenParts::SetText(TextOf("txt_weeklyTaskCountDown"),
                         RemainingTimeTextTo(weeklyTasks_->taskData().ext.nextRefreshTimeStamp));

  const FeatureGate lucky = states.Gate(HomeFeature::LuckyDraw);
  if (lucky.open && lucky.unlocked) ScreenParts::SetText(TextOf("txt_LuckyDrawCountDown"), states.CountDown(HomeFeature::LuckyDraw));

  const FeatureGate race = states.Gate(HomeFeature::Race);
  if (race.unlocked) {
    ScreenParts::SetText(TextOf("txt_raceCountDown"), states.CountDown(HomeFeature::Race));
    ScreenParts::Show(Find("objLeft/Race"), race.inActivity);
    if (race.inActivity && race.racing) {
      const int32_t rank = states.RaceRank();
      ScreenParts::SetText(TextOf("txt_raceRank"),
                           rank != 0 && rank <= states.PlayerRaceAfterX() ? std::to_string(rank) : std::string());
    }
  }

  const FeatureGate hundred = states.Gate(HomeFeature::HundredRace);
  if (hundred.unlocked) {
    if (hundred.inActivity) {
      engine::Text* t = TextOf("txt_HundredRaceCountDown");
      if (hundred.racing) ScreenParts::SetText(t, states.CountDown(HomeFeature::HundredRace));
      else ScreenParts::SetLangText(t, "ZELK.btn_HundredRace.start");
    }
    ScreenParts::Show(Find("objLeft/HundredRace"), hundred.inActivity);
  }

  const FeatureGate ladder = states.Gate(HomeFeature::Ladder);
  const bool ladderShown = ladder.unlocked && ladder.inActivity;
  ScreenParts::Show(Find("objLeft/Ladder"), ladderShown);
  if (ladderShown) ScreenParts::SetText(TextOf("LadderTimeCountText"), states.CountDown(HomeFeature::Ladder));

  if (states.CollectCarStarted())
    ScreenParts::SetText(TextOf("txt_activeCountDown"), states.CountDown(HomeFeature::CollectCar));
  ActiveRewardControl* reward = ActiveRewardControl::I();
  if (reward->CheckCloseDoubleCollectBuff()) {
    ScreenParts::Show(Find("doubleCountDown"), false);
  } else {
    ScreenParts::SetText(TextOf("txt_doubleBuffCountDown"), reward->GetDoubleBuffCountDown());
    ScreenParts::Show(Find("doubleCountDown"), true);
  }

  const FeatureGate duel = states.Gate(HomeFeature::LevelDuel);
  if (duel.unlocked) {
    if (duel.inActivity) ScreenParts::SetText(TextOf("LevelDuelTimeCountText"), states.CountDown(HomeFeature::LevelDuel));
    ScreenParts::Show(Find("objLeft/LevelDuel"), duel.inActivity);
  }

  const FeatureGate gift = states.Gate(HomeFeature::GreateValueGift);
  if (gift.unlocked) {
    ScreenParts::Show(Find("objRight/GreateValueGift"), gift.inActivity);
    if (gift.inActivity) ScreenParts::SetText(TextOf("txt_GreateValueCountDown"), states.CountDown(HomeFeature::GreateValueGift));
  }

  if (valentineEndRead_) {
    const int64_t seconds = (valentineEndMs_ - GameClockNow()) / 1000;
    if (seconds >= 0) ScreenParts::SetText(TextOf("ActTimeCountText"), RemainingTimeText(seconds * 1000));
  }

  TimerControl* timer = TimerControl::I();
  if (timer->CheckPassIsActive()) ScreenParts::SetText(TextOf("txt_passCountDown"), timer->GetPassCountDown(false));

  if (piggyBankFull_) ScreenParts::SetText(TextOf("txt_piggyBankProgress"), RemainingTimeTextTo(timer->PiggyBankRefreshTime()));

  if (states.Gate(HomeFeature::DailyChallenge).unlocked)
    ScreenParts::SetText(TextOf("txt_dailyChallengeRT"), states.CountDown(HomeFeature::DailyChallenge));
}

void HomeEntries::ShowRaceBadge() {
  IHomeEntryStates& states = IHomeEntryStates::Current();
  engine::GameObject* badge = Find("RaceMutiplyRate");
  if (!states.ShowRaceMutiplyUp()) return;
  ScreenParts::SetText(TextOf("txt_raceMutiplyRate"), std::to_string(states.RaceMutiplyRate()));
  ScreenParts::Show(badge, true);
  GameFrame::TimeModule* time = ModuleHelp::TimeModule();
  if (!time) return;
  if (raceBadgeTimer_ != 0) time->RemoveTime(raceBadgeTimer_);
  engine::Ref<engine::GameObject> ref(badge);
  raceBadgeTimer_ = time->SetCountDown(static_cast<int>(std::lround(states.RaceMutiplyRateShowTime())), [this, ref](int id) {
    ScreenParts::Show(ref.Get(), false);
    if (GameFrame::TimeModule* t = ModuleHelp::TimeModule()) t->RemoveTime(id);
    if (raceBadgeTimer_ == id) raceBadgeTimer_ = 0;
  });
}

// --- collect cars ---

void HomeEntries::SetCollectRewardIcon(int32_t level) {
  if (engine::GameObject* icon = Find("img_rewardIcon")) {
    engine::Vector3 p = icon->transform()->LocalPosition();
    icon->transform()->SetLocalPosition({p.x, 4, p.z});
  }
  if (rewardFade_) rewardFade_->SetAlpha(1);
  ActiveRewardControl* reward = ActiveRewardControl::I();
  ShowCollectReward(ScreenParts::ImageOf(home_, "img_rewardIcon"), TextOf("txt_rewardCount"),
                    reward->GetActiveRewardConfig(level), reward->CollectCarSize());
}

void HomeEntries::ShowCollectCount(int32_t count, int32_t level) {
  const int32_t max = ActiveRewardControl::I()->GetMaxCollectCarCount(level);
  // A level that needs no cars reads full.
  if (collectSlider_) collectSlider_->SetValueWithoutNotify(max > 0 ? std::clamp(static_cast<float>(count) / max, 0.0f, 1.0f) : 1.0f);
  ScreenParts::SetText(TextOf("txt_collectCarProgress"), std::to_string(count) + "/" + std::to_string(max));
}

void HomeEntries::RefreshCollectCar() {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  IHomeEntryStates& states = IHomeEntryStates::Current();
  if (!states.CollectCarStarted()) {
    const bool reached = states.Gate(HomeFeature::CollectCar).levelReached;
    ScreenParts::Show(Find("CollectCarLocked"), !reached);
    ScreenParts::Show(Find("CollectCarUnlocked"), reached);
    return;
  }
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(home_, "img_car"), CollectCarSprite(reward->CollectCarSize()),
                                    "PublickIcon", false);
  ScreenParts::Show(Find("CollectCarSlider"), true);
  if (!reward->canFlyCarEffect) {
    KillCollectTweens();
    SetCollectRewardIcon(-1);
    std::string text;
    const float value = reward->GetCurrentLevelCollectProgress(text);
    if (collectSlider_) collectSlider_->SetValueWithoutNotify(value);
    ScreenParts::SetText(TextOf("txt_collectCarProgress"), text);
    return;
  }
  if (climb_ || pulse_) return;  // already playing this arrival
  const int32_t size = reward->CollectCarSize();
  if (auto* effects = ModuleHelp::EffectModule())
    effects->Show(size == 1 ? kCollectEffectSmall : size == 2 ? kCollectEffectMedium : kCollectEffectLarge, home_.transform.Get());
  displayCount_ = reward->lastCollectCarCount;
  displayLevel_ = reward->lastCollectLevel;
  ShowCollectCount(displayCount_, displayLevel_);
  SetCollectRewardIcon(displayLevel_);
  if (auto* updates = GameFrame::UpdateManager::Instance()) updates->StartRoutine(PlayCarCollectPulse(home_.weak_from_this(), this));
}

engine::Routine HomeEntries::PlayCarCollectPulse(std::weak_ptr<GameFrame::BaseUI> window, HomeEntries* self) {
  auto alive = [&window] {
    auto w = window.lock();
    return w && !w->m_isDispose;
  };
  engine::GameObject* car = self->Find("img_car");
  if (!car) co_return;
  engine::Transform* t = car->transform();
  self->pulse_ = engine::Tweens::NewSequence();
  self->pulse_->Append(engine::Tweens::Scale(t, engine::Vector3{0.85f, 0.85f, 1}, 0.05f))
      .Append(engine::Tweens::Scale(t, engine::Vector3{1, 1, 1}, 0.05f));
  self->pulse_->SetAutoKill(false);
  self->pulse_->SetTarget(engine::Tweens::Key(t), car);
  self->pulse_->Pause();
  auto hit = [self, t] {
    if (auto* effects = ModuleHelp::EffectModule()) effects->Show(kCollectPulseEffect, t);
    if (self->pulse_) self->pulse_->Restart();
  };
  co_await engine::WaitRealSeconds{0.9f};
  if (!alive()) co_return;
  hit();
  self->StartClimb();
  co_await engine::WaitRealSeconds{0.15f};
  if (!alive()) co_return;
  hit();
  co_await engine::WaitRealSeconds{0.15f};
  if (!alive()) co_return;
  hit();
  // Freed once its last play ends.
  if (self->pulse_) {
    engine::SequencePtr last = std::move(self->pulse_);
    last->SetAutoKill(true);
  }
}

void HomeEntries::StartClimb() {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  const int32_t target = reward->GetCurrentLvCollectCarCount(displayLevel_);
  if (target < 0) return;
  auto tween = engine::Tweens::To([this] { return static_cast<float>(displayCount_); },
                                  [this](const float& v) {
                                    displayCount_ = static_cast<int32_t>(std::lround(v));
                                    ShowCollectCount(displayCount_, displayLevel_);
                                  },
                                  static_cast<float>(target), 1.0f);
  if (collectSlider_) tween->SetTarget(engine::Tweens::Key(collectSlider_), collectSlider_->gameObject());
  climb_ = tween;
  tween->OnComplete([this] {
    climb_.reset();
    ++displayLevel_;
    ActiveRewardControl* r = ActiveRewardControl::I();
    if (r->CurCollectLevel() < displayLevel_ || r->MaxCollectLevel() < displayLevel_) return;
    engine::GameObject* icon = Find("img_rewardIcon");
    if (!icon) return;
    engine::Transform* it = icon->transform();
    flyAway_ = engine::Tweens::NewSequence();
    flyAway_->Append(engine::Tweens::LocalMoveY(it, it->LocalPosition().y + 100, 0.5f));
    if (rewardFade_) flyAway_->Join(engine::Tweens::Fade(rewardFade_, 0.0f, 0.5f));
    flyAway_->SetTarget(engine::Tweens::Key(it), icon);
    flyAway_->OnComplete([this] {
      flyAway_.reset();
      displayCount_ = 0;
      if (collectSlider_) collectSlider_->SetValueWithoutNotify(0);
      ScreenParts::SetText(TextOf("txt_collectCarProgress"), "0/0");
      StartClimb();
      SetCollectRewardIcon(displayLevel_);
    });
  });
}

void HomeEntries::KillCollectTweens() {
  // Cleared first: a kill runs the tween's callbacks, which must not start another step.
  if (auto c = std::exchange(climb_, nullptr)) c->Kill();
  if (auto f = std::exchange(flyAway_, nullptr)) f->Kill();
}
