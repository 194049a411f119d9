/*
 * Adds the data models of the items and events to the framework at start-up, and clears the state
 * of both libraries on a reset, the items' half first each time.
 */
#include "game/events/EventsRegistration.h"

#include "framework/data/ModelRegister.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/items/ItemsRegistration.h"
#include "game/online/GameStatisticsManager.h"

// The duel, wheel and race controllers fetch their managers by these same types in OnInit, and
// work without a record when the lookup gives null.
void RegisterItemAndEventTypes() {
  RegisterItemTypes();
  GameFrame::RegisterModel<ActDataManager>();
  GameFrame::RegisterModel<RaceDataManager>();
  GameFrame::RegisterModel<RankDataManager>();
  GameFrame::RegisterModel<LevelDuelDataManager>();
  GameFrame::RegisterModel<ActiveRewardDataManager>();
  GameFrame::RegisterModel<LuckyDrawDataManager>();
  GameFrame::RegisterModel<DailyChallengeDataManager>();
  // The statistics that the events count, whose control adds its manager.
  GameFrame::RegisterModel<CommonGameModule::GameStatistics::GameStatisticsManager>();
}

void ResetItemAndEventState() {
  ResetItemState();
  EventConfigs::Reset();
}
