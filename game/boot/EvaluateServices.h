#pragma once
#include <vector>

#include "framework/ServiceRegistration.h"

// The interstitial control's rating prompt: the rating level from the settings
// table and the prompt over the user manager's gate.
std::vector<GameFrame::ServiceRegistration> RegisterEvaluateServices();
