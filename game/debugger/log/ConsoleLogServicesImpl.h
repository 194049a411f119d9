#pragma once
#include <vector>

#include "framework/ServiceRegistration.h"

// The console's log capture and log upload, for the program's start-up to register.
std::vector<GameFrame::ServiceRegistration> RegisterConsoleLogServices();
