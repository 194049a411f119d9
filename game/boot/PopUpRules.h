#pragma once
#include <cstdint>

#include "game/shell/popup/PopUIManger.h"

// The game's pop-up rules: one class per window, each deciding whether its
// window is due at the moment it was registered for.

class NewComerPackUIEvent : public RegisterEventBase {
 public:
  NewComerPackUIEvent(PopUIRegisterType type, int32_t order);
  bool NeedToPop() override;

 private:
  int32_t triggerLevel_;
};

#define POPUP_RULE(Name)                               \
  class Name : public RegisterEventBase {              \
   public:                                             \
    Name(PopUIRegisterType type, int32_t order);       \
    bool NeedToPop() override;                         \
  };
POPUP_RULE(GreateValueGiftUIEvent)
POPUP_RULE(RemoveADUIEvent)
POPUP_RULE(SignUIEvent)
POPUP_RULE(RaceStartUIEvent)
POPUP_RULE(RankRewardUIEvent)
POPUP_RULE(ChristmasWarmUIEvent)
POPUP_RULE(ValentineGiftUIEvent)
POPUP_RULE(ActiveRewardUIEvent)
POPUP_RULE(LevelDuelCompleteEvent)
POPUP_RULE(PassUIEvent)
POPUP_RULE(LadderUIEvent)
POPUP_RULE(HundredRaceStartUIEvent)
POPUP_RULE(HundredRaceUIEvent)
POPUP_RULE(NewCollectionUIEvent)
POPUP_RULE(NewSkinUIEvent)
POPUP_RULE(SceneConstructionUIEvent)
POPUP_RULE(PiggyBankUIEvent)
#undef POPUP_RULE

// Always at the level's start.
class NewUnlockUIEvent : public RegisterEventBase {
 public:
  explicit NewUnlockUIEvent(int32_t order);
  bool NeedToPop() override;
};

// The 37 registrations of the home start, in their fixed order.
void RegisterPopUpRules();
