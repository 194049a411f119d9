#pragma once
#include <vector>

#include "framework/ServiceRegistration.h"

// Registers the reports layer behind the seams through which the shell, the
// activities and the ads and purchase flow name their reports. The
// registrations end with the returned handles.
std::vector<GameFrame::ServiceRegistration> RegisterReportServices();
