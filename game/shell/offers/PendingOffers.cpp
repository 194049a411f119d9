#include "game/shell/offers/TimerControl.h"

// The sign-in, no-ads and pass rules that the core calls at login and at
// midnight. Until those offers are built each leaves the record as it is:
// no sign is due, the ads stay on, no pass is set up. The offers' sources
// replace this file.

bool TimerControl::CheckCanSignUp() { return false; }

bool TimerControl::SevenDaySign() { return false; }

void TimerControl::RefreshNoADActive() {}

void TimerControl::InitPass() {}
