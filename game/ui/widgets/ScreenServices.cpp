/*
 * Answers with the registered service or, while its slot is empty, a shared instance of the
 * interface's own defaults, looked up on each call so that later registrations count.
 */
#include "game/ui/widgets/ScreenServices.h"

IScreenTimerControl& ScreenServices::Timers() {
  static IScreenTimerControl off;
  IScreenTimerControl* t = GameFrame::ServiceSlotOf<IScreenTimerControl>().Get();
  return t ? *t : off;
}

IScreenTips& ScreenServices::Tips() {
  static IScreenTips off;
  IScreenTips* t = GameFrame::ServiceSlotOf<IScreenTips>().Get();
  return t ? *t : off;
}

IScreenBoardExtras& ScreenServices::BoardExtras() {
  static IScreenBoardExtras off;
  IScreenBoardExtras* t = GameFrame::ServiceSlotOf<IScreenBoardExtras>().Get();
  return t ? *t : off;
}
