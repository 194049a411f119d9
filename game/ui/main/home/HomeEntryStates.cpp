/*
 * Answers home's questions about events and offers by forwarding them to the controllers, which
 * keep the state. Gate gathers one feature's conditions into a FeatureGate, CountDown picks that
 * feature's remaining-time text, and the smaller methods pass single values through. Nothing is
 * cached here, so an answer is as fresh as the call. Callers go through Current, which prefers a
 * registered implementation and otherwise uses these method bodies on a shared default object.
 */
#include "game/ui/main/home/HomeEntryStates.h"

#include "framework/ServiceRegistration.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/offers/TimerControl.h"

// A case fills just the fields its controller is asked for; the rest keep the struct's defaults. A
// false can therefore mean not asked: LuckyDraw leaves levelReached and inActivity false, Ladder
// leaves open and levelReached false. Check the case before relying on a field.
FeatureGate IHomeEntryStates::Gate(HomeFeature feature) {
  FeatureGate g;
  switch (feature) {
    case HomeFeature::LuckyDraw: {
      LuckyDrawControl* c = LuckyDrawControl::I();
      g.unlocked = c->IsUnlocked();
      g.open = c->isOpen();
      g.unlockLevel = c->unlockLevel();
      break;
    }
    case HomeFeature::CollectCar: {
      ActiveRewardControl* c = ActiveRewardControl::I();
      g.unlocked = c->CheckUnlocked();
      g.open = c->IsOpenActivityReward();
      g.levelReached = c->CheckActiveRewardLevelUnlock();
      g.inActivity = c->CheckBeInActivity();
      g.unlockLevel = c->GetActiveRewardUnlockLevel();
      break;
    }
    case HomeFeature::Race: {
      RaceControl* c = RaceControl::I();
      g.unlocked = c->CheckUnlockedRace();
      g.open = c->IsOpenRace();
      g.levelReached = c->CheckRaceLevelUnlock();
      g.inActivity = c->CheckBeInActivity();
      g.racing = c->IsRacing();
      g.unlockLevel = c->raceUnlokLevel();
      break;
    }
    case HomeFeature::HundredRace: {
      RaceControl* c = RaceControl::I();
      g.unlocked = c->HundredRaceIsUnlock();
      g.open = c->HundredRaceIsOpen();
      g.levelReached = c->CheckHundredRaceLevelUnlock();
      g.inActivity = c->CheckBeInHundredRaceActivity();
      g.racing = c->HundredRaceIsRacing();
      g.unlockLevel = c->HundredRaceUnlockLevel();
      break;
    }
    case HomeFeature::LevelDuel: {
      LevelDuelControl* c = LevelDuelControl::I();
      g.unlocked = c->CheckLevelDuelIsUnlocked();
      g.open = c->IsOpenLevelDuel();
      g.inActivity = c->IsInDuelAct();
      g.unlockLevel = c->LevelDuelUnlokLevel();
      break;
    }
    case HomeFeature::GreateValueGift: {
      TimerControl* c = TimerControl::I();
      g.unlocked = c->CheckGreateValueGiftIsUnlocked();
      g.open = c->IsOpenGreateValueGift();
      // A started offer is not enough: once no gift is left to get, it counts as out of activity.
      g.inActivity = c->CheckGVGiftIsStart() && c->CheckHasGVGiftToGet();
      g.unlockLevel = c->GVUnlokLevel();
      break;
    }
    case HomeFeature::Ladder: {
      RaceControl* c = RaceControl::I();
      g.unlocked = c->CheckUnlockedLadder();
      g.inActivity = c->CheckBeInLadderActivity();
      g.unlockLevel = c->LadderUnlokLevel();
      break;
    }
    case HomeFeature::DailyChallenge: {
      DailyChallengeControl* c = DailyChallengeControl::I();
      // Two calls with near-equal names feed different fields. The daily red dot reads unlocked,
      // so swapping them would change it.
      g.unlocked = c->CheckDailyChallengeIsOpen();
      g.open = c->isOpenDailyChallenge();
      g.unlockLevel = c->dailyChallengeUnlockLevel();
      break;
    }
  }
  return g;
}

std::string IHomeEntryStates::CountDown(HomeFeature feature) {
  switch (feature) {
    case HomeFeature::LuckyDraw: return LuckyDrawControl::I()->GetActivityCountDown();
    case HomeFeature::CollectCar: return ActiveRewardControl::I()->GetActiveRewardCountDown();
    case HomeFeature::Race: return RaceControl::I()->GetRaceCountDown();
    case HomeFeature::HundredRace: return RaceControl::I()->GetHundredRaceCountDown();
    case HomeFeature::LevelDuel: return LevelDuelControl::I()->GetCurRoundDuelCountDown();
    case HomeFeature::GreateValueGift: return TimerControl::I()->GetGVGiftCountDown();
    case HomeFeature::Ladder: return RaceControl::I()->GetLadderCountDown();
    case HomeFeature::DailyChallenge: return DailyChallengeControl::I()->GetDailyChallengeCountDown();
  }
  // Reached just for a value outside the enum; the text is then empty.
  return {};
}

bool IHomeEntryStates::CollectCarStarted() { return ActiveRewardControl::I()->CheckActivityRewardIsStart(); }
int32_t IHomeEntryStates::RaceRank() { return RaceControl::I()->Rank(); }
// Falls back to 0 when there is no settings row.
int32_t IHomeEntryStates::PlayerRaceAfterX() {
  const SettingConfig* s = ConfigMgr::Instance().settingConfig.get();
  return s ? s->PlayerRaceAfterX : 0;
}
int32_t IHomeEntryStates::LuckySpins() { return LuckyDrawControl::I()->FreeAndPassLevelRotateTimes(); }
bool IHomeEntryStates::DailyChallengePassedToday() {
  DailyChallengeControl* c = DailyChallengeControl::I();
  // The controller's own current day goes back into its check, so the answer turns over with
  // GetTodayDay.
  return c->CheckPassDailyChallenge(c->GetTodayDay());
}
int32_t IHomeEntryStates::LadderLevel() { return RaceControl::I()->CurLadderLevel(); }
bool IHomeEntryStates::ShowRaceMutiplyUp() { return RaceControl::I()->ShowRaceMutiplyUp(); }
int32_t IHomeEntryStates::RaceMutiplyRate() { return RaceControl::I()->GetCurMutiplyRate(); }
float IHomeEntryStates::RaceMutiplyRateShowTime() {
  const SettingConfig* s = ConfigMgr::Instance().settingConfig.get();
  return s ? static_cast<float>(s->RaceMutiplyRateShowTime) : 0.0f;
}

// The slot is asked on every call, so an implementation registered later takes over from the next
// call on. Use the reference at once rather than storing it, or a change of registration goes
// unnoticed. The local default is built on the first call and reused whenever the slot is empty.
IHomeEntryStates& IHomeEntryStates::Current() {
  static IHomeEntryStates controllers;
  IHomeEntryStates* s = GameFrame::ServiceSlotOf<IHomeEntryStates>().Get();
  return s ? *s : controllers;
}
