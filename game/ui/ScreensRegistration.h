#pragma once
#include <vector>

#include "framework/ServiceRegistration.h"

// The screens library's types created by name: its windows and widgets.
void RegisterScreenTypes();
// The screens' answers to what lower layers ask of them, and the timer
// control as the screens read it; ended with the program.
std::vector<GameFrame::ServiceRegistration> RegisterScreenServices();
// Forgets what the screens keep between windows (a restart, a new harness).
void ResetScreenState();
