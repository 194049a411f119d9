/*
 * Keeps the time texts of the entries current and hides the groups of events that have ended.
 * OnGameClockTick runs once from Create and then on each clock message, reading fresh gates plus
 * the fields stored by the setup code. For most unlocked features it also sets the group's
 * visibility from inActivity, while locked ones keep what RefreshFeatureEntries chose.
 * ShowRaceBadge is separate: it runs when the window is shown and uses a timer of its own.
 */
#include "game/ui/main/home/HomeEntries.h"

// The entries' countdowns, written on each tick of the game clock, and the
// race's multiplier badge that hides itself after a while.

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/runtime/TimeModule.h"
#include "game/activity/TaskActivity.h"
#include "game/events/ActiveRewardControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/home/HomeEntriesIds.h"
#include "game/ui/widgets/MathDefine.h"

using home_entries::Level;

void HomeEntries::OnGameClockTick() {
  IHomeEntryStates& states = IHomeEntryStates::Current();
  ScreenParts::SetText(TextOf("ADCountDownTxt"), TimerControl::I()->GetADCountDown());
  // weeklyTasks_ is null when the activity was not found at creation, so it is tested before its
  // data is read.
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
      // A rank of 0 or one beyond PlayerRaceAfterX clears the text: with a limit of 5, rank 3
      // shows "3" and rank 6 shows nothing.
      const int32_t rank = states.RaceRank();
      ScreenParts::SetText(TextOf("txt_raceRank"),
                           rank != 0 && rank <= states.PlayerRaceAfterX() ? std::to_string(rank) : std::string());
    }
  }

  const FeatureGate hundred = states.Gate(HomeFeature::HundredRace);
  if (hundred.unlocked) {
    if (hundred.inActivity) {
      engine::Text* t = TextOf("txt_HundredRaceCountDown");
      // Time is shown only to a player who is racing; others see the start label while the
      // activity runs.
      if (hundred.racing) ScreenParts::SetText(t, states.CountDown(HomeFeature::HundredRace));
      else ScreenParts::SetLangText(t, "ZELK.btn_HundredRace.start");
    }
    ScreenParts::Show(Find("objLeft/HundredRace"), hundred.inActivity);
  }

  const FeatureGate ladder = states.Gate(HomeFeature::Ladder);
  // Both flags are needed, so a locked ladder's group is hidden on the tick as well.
  const bool ladderShown = ladder.unlocked && ladder.inActivity;
  ScreenParts::Show(Find("objLeft/Ladder"), ladderShown);
  if (ladderShown) ScreenParts::SetText(TextOf("LadderTimeCountText"), states.CountDown(HomeFeature::Ladder));

  if (states.CollectCarStarted())
    ScreenParts::SetText(TextOf("txt_activeCountDown"), states.CountDown(HomeFeature::CollectCar));
  ActiveRewardControl* reward = ActiveRewardControl::I();
  // True means the double buff is over, and its countdown is hidden instead of being written.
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

  // When no remaining time comes back, the last text is left standing.
  if (valentineEndRead_)
    if (std::optional<std::string> left = RemainingTimeTextBefore(valentineEndMs_))
      ScreenParts::SetText(TextOf("ActTimeCountText"), *left);

  TimerControl* timer = TimerControl::I();
  if (timer->CheckPassIsActive()) ScreenParts::SetText(TextOf("txt_passCountDown"), timer->GetPassCountDown(false));

  // Only a full bank counts down; otherwise this same text holds the saved amount, which must not
  // be overwritten.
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
  // Showing home again while the badge is up drops the old timer, so the badge gets its full time
  // and is not hidden early.
  if (raceBadgeTimer_ != 0) time->RemoveTime(raceBadgeTimer_);
  engine::Ref<engine::GameObject> ref(badge);
  // The show time is rounded to a whole number, 2.6 becoming 3. The callback goes through the Ref
  // instead of a raw pointer, as the badge may be gone when it fires.
  raceBadgeTimer_ = time->SetCountDown(static_cast<int>(std::lround(states.RaceMutiplyRateShowTime())), [this, ref](int id) {
    ScreenParts::Show(ref.Get(), false);
    if (GameFrame::TimeModule* t = ModuleHelp::TimeModule()) t->RemoveTime(id);
    // Clears the field only if it still names this timer, so a newer one is not forgotten and
    // Dispose can still remove it.
    if (raceBadgeTimer_ == id) raceBadgeTimer_ = 0;
  });
}
