/*
 * Decides which windows are due at a given moment of play and registers those decisions with the
 * pop-up queue. A rule's NeedToPop reads game state through the controllers, sets the window's
 * arguments with args where it needs some, and answers true or false. Several rules use up their
 * trigger while answering, by marking the offer as popped or clearing a flag, so NeedToPop is not
 * a plain query and an extra call can swallow a pop-up. One class may be registered for several
 * moments; its separate objects then share state only through the controllers.
 */
#include "game/boot/PopUpRules.h"

#include <memory>
#include <vector>

#include "framework/boot/CLog.h"
#include "game/events/ActControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/items/RewardData.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/OfferPopUps.h"
#include "game/shell/skins/SkinControl.h"

using GameFrame::CLog;
using D = PopUIRegisterDefine;
using T = PopUIRegisterType;

namespace {

// Rules that test this first stay silent in every other game mode and leave their controllers
// untouched.
bool NormalMode() { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; }
int32_t LevelId() { return LevelControl::I()->GetlevelID(); }
// Can be null; the rules below then take 0 as the unlock level instead of failing.
const SettingConfig* Settings() { return ConfigMgr::Instance().settingConfig.get(); }
// An offer that has not registered its queries has nothing due.
IOfferPopUps* Offers() { return IOfferPopUps::Get(); }

// The two race windows' states as their windows name them.
constexpr int32_t kHundredRaceWin = 2;
constexpr int32_t kHundredRaceFail = 3;

}  // namespace

// Writes a constructor that only hands the type, the order and the fixed window name to the base.
// A class that needs more, such as a stored level or a fixed moment, has its constructor written
// out instead.
#define POPUP_RULE_CTOR(Name, nameSpace, uiName) \
  Name::Name(PopUIRegisterType type, int32_t order) : RegisterEventBase(type, order, nameSpace, uiName) {}

// The trigger is the level after the unlock level: UnlockNewComerPack 10 gives 11, and missing
// settings give 1. It is worked out once, here, so settings that arrive after the registration do
// not change it.
NewComerPackUIEvent::NewComerPackUIEvent(PopUIRegisterType type, int32_t order)
    : RegisterEventBase(type, order, D::NameSpace_MainMenu, D::UIName_NewComerPackUI),
      triggerLevel_((Settings() ? Settings()->UnlockNewComerPack : 0) + 1) {}

// ShowNewComerPack gates both paths. At OnLevelComplete the level must equal the trigger exactly,
// so a trigger of 11 is refused at 10 and at 12; at another moment the first-login check decides.
bool NewComerPackUIEvent::NeedToPop() {
  IOfferPopUps* offers = Offers();
  if (!offers || !offers->ShowNewComerPack()) return false;
  if (RegisterType() == T::OnLevelComplete) return LevelId() == triggerLevel_;
  if (!offers->IsFirstLoginPopNewComerPack()) return false;
  // Marked only when the answer is certain to be true, so a refused check does not use up the
  // login pop-up.
  offers->SetLoginPopNewComerPackDT();
  return true;
}

POPUP_RULE_CTOR(GreateValueGiftUIEvent, D::NameSpace_MainMenu, D::UIName_GreatValueGiftUI)
bool GreateValueGiftUIEvent::NeedToPop() {
  IOfferPopUps* offers = Offers();
  return NormalMode() && offers && offers->CheckPopGVGiftUI();
}

POPUP_RULE_CTOR(RemoveADUIEvent, D::NameSpace_MainMenu, D::UIName_NoADGiftUI)
bool RemoveADUIEvent::NeedToPop() {
  IOfferPopUps* offers = Offers();
  if (!offers || !offers->CheckShouldLoginPopADGiftUI()) return false;
  // As with the newcomer pack, the mark is set only on the path that returns true.
  offers->SetLoginPopADGiftDT();
  return true;
}

POPUP_RULE_CTOR(SignUIEvent, D::NameSpace_MainMenu, D::UIName_SignUI)
bool SignUIEvent::NeedToPop() {
  IOfferPopUps* offers = Offers();
  // The level has to be past the unlock level: with UnlockSignLevel 5, level 5 is refused and
  // level 6 goes on.
  if (!offers || LevelId() <= (Settings() ? Settings()->UnlockSignLevel : 0)) return false;
  // OnLevelReady is enough by itself, back home counts only on the first unlock, and at any other
  // moment the rule answers false before CheckCanSignUp is asked.
  const bool moment = RegisterType() == T::OnLevelReady ||
                      (RegisterType() == T::OnBackHomeAfter && offers->isFirstUnlockSign());
  if (!moment || !offers->CheckCanSignUp()) return false;
  offers->SetLoginPopSignUIDT();
  return true;
}

POPUP_RULE_CTOR(RaceStartUIEvent, D::NameSpace_MainMenu, D::UIName_RaceStartUI)
bool RaceStartUIEvent::NeedToPop() { return NormalMode() && ActControl::I()->CheckPopActivityUI(3001001); }

POPUP_RULE_CTOR(RankRewardUIEvent, D::NameSpace_MainMenu, D::UIName_GiftRewardClaimUI)
bool RankRewardUIEvent::NeedToPop() {
  if (!NormalMode()) return false;
  RankControl& rank = *RankControl::I();
  const int32_t weekly = rank.PlayerWeeklyRank();
  CLog::Log("PlayerWeeklyRank", weekly);
  std::vector<RewardData> rewards;
  if (auto row = FindRow(ConfigMgr::Instance().dicRankReward, weekly)) {
    for (const auto& pair : row->rewards) {
      // An entry needs both datas[0] and datas[1]; a shorter one is skipped, because reading it
      // would run past its end.
      if (pair.datas.size() < 2) continue;
      rewards.emplace_back(pair.datas[0], pair.datas[1]);
      ItemControl::I()->AddItem(pair.datas[0], pair.datas[1]);
    }
  }
  args({rewards, weekly + 10, true});
  return rank.PopWeeklyRewardUI();
}

POPUP_RULE_CTOR(ChristmasWarmUIEvent, D::NameSpace_ActivityMenu, D::UIName_CActivityWarmUpUI)
bool ChristmasWarmUIEvent::NeedToPop() { return ActControl::I()->CheckPopWarmUI(ActControl::ChristmasActivityId); }

POPUP_RULE_CTOR(ValentineGiftUIEvent, D::NameSpace_ActivityMenu, D::UIName_ValentineGiftUI)
bool ValentineGiftUIEvent::NeedToPop() { return ActControl::I()->CheckPopWarmUI(ActControl::ValentineActivityId); }

POPUP_RULE_CTOR(ActiveRewardUIEvent, D::NameSpace_MainMenu, D::UIName_ActiveRewardUI)
bool ActiveRewardUIEvent::NeedToPop() { return NormalMode() && ActControl::I()->CheckPopActivityUI(3001002); }

POPUP_RULE_CTOR(LevelDuelCompleteEvent, D::NameSpace_MainMenu, D::UIName_LevelDuelCompleteUI)
bool LevelDuelCompleteEvent::NeedToPop() {
  if (!NormalMode()) return false;
  args({true});
  return LevelDuelControl::I()->CheckPopDuelSettleUI();
}

POPUP_RULE_CTOR(PassUIEvent, D::NameSpace_MainMenu, D::UIName_PassUI)
bool PassUIEvent::NeedToPop() {
  IOfferPopUps* offers = Offers();
  return offers && offers->CheckPopPassUI();
}

// Three causes open the same window, and the argument tells it which one: 1 when the activity
// check passes, 2 for a ladder failure, 3 for waiting rewards. The order of the tests is their
// priority, so with a failure and rewards both pending the window gets 2. Causes 2 and 3 count
// only while the player is in the ladder activity.
POPUP_RULE_CTOR(LadderUIEvent, D::NameSpace_MainMenu, D::UIName_LadderUI)
bool LadderUIEvent::NeedToPop() {
  if (!NormalMode()) return false;
  if (ActControl::I()->CheckPopActivityUI(3001005)) {
    args({int32_t{1}});
    return true;
  }
  RaceControl& race = *RaceControl::I();
  if (!race.CheckBeInLadderActivity()) return false;
  if (race.CheckPopLadderFailUI()) {
    args({int32_t{2}});
    return true;
  }
  if (race.CheckHasLadderRewards()) {
    args({int32_t{3}});
    return true;
  }
  return false;
}

POPUP_RULE_CTOR(HundredRaceStartUIEvent, D::NameSpace_MainMenu, D::UIName_HundredRaceStartUI)
bool HundredRaceStartUIEvent::NeedToPop() { return ActControl::I()->CheckPopActivityUI(3001006); }

POPUP_RULE_CTOR(HundredRaceUIEvent, D::NameSpace_MainMenu, D::UIName_HundredRaceUI)
bool HundredRaceUIEvent::NeedToPop() {
  RaceControl& race = *RaceControl::I();
  // The failure is tested first and without asking whether the player is still in the activity,
  // while the win below needs that membership.
  if (race.CheckPopHundredRaceFailUI()) {
    args({kHundredRaceFail});
    return true;
  }
  if (race.CheckBeInHundredRaceActivity() && race.HundredRacePassLevelIsSuc) {
    // Cleared as it is used, so one passed level opens the window once. Outside the activity the
    // condition stops early and the flag stays set.
    race.HundredRacePassLevelIsSuc = false;
    args({kHundredRaceWin});
    return true;
  }
  return false;
}

NewUnlockUIEvent::NewUnlockUIEvent(int32_t order)
    : RegisterEventBase(T::OnLevelStart, order, D::NameSpace_MainMenu, D::UIName_NewUnlockUI) {}
bool NewUnlockUIEvent::NeedToPop() {
  if (!NormalMode()) return false;
  // Value-initialised, so it holds a defined value before the check, and it reaches the window
  // only after a true answer.
  UnlockNewType kind{};
  if (!LevelControl::I()->CheckNewUnlock(kind)) return false;
  // The window reads its argument as a whole number.
  args({static_cast<int32_t>(kind)});
  return true;
}

POPUP_RULE_CTOR(NewCollectionUIEvent, D::NameSpace_MainMenu, D::UIName_NewCollectionUnlockUI)
bool NewCollectionUIEvent::NeedToPop() {
  LevelDatamanager* record = LevelControl::I()->LevelRecord();
  // -1 stands for no collection being unlocked. A missing level record gives the same value, so
  // both cases end in false.
  const int32_t unlocking = record ? record->CurUnlockingCollectionId() : -1;
  CLog::Log("NewCollectionUIEvent", unlocking);
  // The comparison is strict: with an unlock level of 20, level 20 is refused and level 21 passes.
  return NormalMode() && (Settings() ? Settings()->CollectionUnlocklevel : 0) < LevelId() && unlocking != -1;
}

POPUP_RULE_CTOR(NewSkinUIEvent, D::NameSpace_MainMenu, D::UIName_NewSkinUI)
bool NewSkinUIEvent::NeedToPop() { return NormalMode() && SkinControl::I()->CheckShowNewSkinUI(); }

POPUP_RULE_CTOR(SceneConstructionUIEvent, D::NameSpace_MainMenu, D::UIName_SceneConstructionUI)
bool SceneConstructionUIEvent::NeedToPop() {
  SceneConstructionControl& build = *SceneConstructionControl::I();
  if (!build.IsPopUI || !build.IsUnlocked()) return false;
  // Once construction is unlocked the request is used up, even if the next line answers false.
  // While it is locked, the return above leaves the request set for a later check.
  build.IsPopUI = false;
  // An unfinished guide is reason enough; ForeceToBuild is asked only after the guide is done.
  return !build.IsFinishedGuide() || build.ForeceToBuild();
}

POPUP_RULE_CTOR(PiggyBankUIEvent, D::NameSpace_MainMenu, D::UIName_PiggyBankUI)
bool PiggyBankUIEvent::NeedToPop() {
  TimerControl& timer = *TimerControl::I();
  if (!timer.NeedPopPiggyBankUI()) return false;
  // The timer is told here, while the rule answers, not when the window actually opens.
  timer.PopPiggyBankUI();
  return true;
}

#undef POPUP_RULE_CTOR

// Order numbers can repeat within a moment: under OnLevelReady, GreateValueGiftUIEvent,
// RemoveADUIEvent and RaceStartUIEvent all have 2. They also need not rise with the calls, as
// ValentineGiftUIEvent with 8 is added before ActiveRewardUIEvent with 6. Keep both the numbers
// and the call sequence when adding a rule, since a number alone does not settle a tie.
void RegisterPopUpRules() {
  PopUIManger& m = PopUIManger::Instance();
  auto add = [&m](std::shared_ptr<IPopUIRegisterEvent> rule) { m.RegisterEvent(std::move(rule)); };
  using std::make_shared;

  add(make_shared<NewComerPackUIEvent>(T::OnLevelReady, 1));
  add(make_shared<GreateValueGiftUIEvent>(T::OnLevelReady, 2));
  add(make_shared<RemoveADUIEvent>(T::OnLevelReady, 2));
  add(make_shared<SignUIEvent>(T::OnLevelReady, 3));
  add(make_shared<RaceStartUIEvent>(T::OnLevelReady, 2));
  add(make_shared<RankRewardUIEvent>(T::OnLevelReady, 4));
  add(make_shared<ChristmasWarmUIEvent>(T::OnLevelReady, 5));
  add(make_shared<ValentineGiftUIEvent>(T::OnLevelReady, 8));
  add(make_shared<ActiveRewardUIEvent>(T::OnLevelReady, 6));
  add(make_shared<LevelDuelCompleteEvent>(T::OnLevelReady, 7));
  add(make_shared<PassUIEvent>(T::OnLevelReady, 8));
  add(make_shared<LadderUIEvent>(T::OnLevelReady, 9));
  add(make_shared<HundredRaceStartUIEvent>(T::OnLevelReady, 10));
  add(make_shared<HundredRaceUIEvent>(T::OnLevelReady, 11));

  // Takes only an order, because its constructor fixes the moment to OnLevelStart.
  add(make_shared<NewUnlockUIEvent>(1));
  add(make_shared<RankRewardUIEvent>(T::OnLevelStart, 2));
  add(make_shared<RaceStartUIEvent>(T::OnLevelStart, 3));
  add(make_shared<ActiveRewardUIEvent>(T::OnLevelStart, 4));
  add(make_shared<LadderUIEvent>(T::OnLevelStart, 5));
  add(make_shared<HundredRaceStartUIEvent>(T::OnLevelStart, 6));

  add(make_shared<ChristmasWarmUIEvent>(T::OnBackHomeBefore, 3));
  add(make_shared<NewCollectionUIEvent>(T::OnBackHomeBefore, 1));
  add(make_shared<NewSkinUIEvent>(T::OnBackHomeBefore, 2));
  add(make_shared<SceneConstructionUIEvent>(T::OnBackHomeBefore, 3));

  // At this moment the sign rule can answer true only on the first unlock, unlike its OnLevelReady
  // registration.
  add(make_shared<SignUIEvent>(T::OnBackHomeAfter, 1));
  add(make_shared<RaceStartUIEvent>(T::OnBackHomeAfter, 2));
  add(make_shared<ValentineGiftUIEvent>(T::OnBackHomeAfter, 4));
  add(make_shared<LevelDuelCompleteEvent>(T::OnBackHomeAfter, 3));
  add(make_shared<PassUIEvent>(T::OnBackHomeAfter, 5));
  add(make_shared<LadderUIEvent>(T::OnBackHomeAfter, 6));
  add(make_shared<PiggyBankUIEvent>(T::OnBackHomeAfter, 7));
  add(make_shared<NewComerPackUIEvent>(T::OnBackHomeAfter, 2));
  add(make_shared<RemoveADUIEvent>(T::OnBackHomeAfter, 2));
  add(make_shared<HundredRaceStartUIEvent>(T::OnBackHomeAfter, 8));
  add(make_shared<HundredRaceUIEvent>(T::OnBackHomeAfter, 9));

  // After a failed level only these two rules are registered, and both have a failure case of
  // their own.
  add(make_shared<LadderUIEvent>(T::OnLevelFail, 1));
  add(make_shared<HundredRaceUIEvent>(T::OnLevelFail, 2));
}
