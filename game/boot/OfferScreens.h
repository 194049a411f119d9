#pragma once
#include <vector>

#include "framework/ServiceRegistration.h"

// Joins the timed offers and the home diorama to the screens built above
// them: the screens' timer seam reads the timer controller, the offers'
// countdown text and tip go through the screens' clock text and tips, and
// the diorama's arrival waits for the screens' reward tips, and the HUD reads
// the board's hats and the snow skin. The
// registrations end with the returned handles.
std::vector<GameFrame::ServiceRegistration> RegisterOfferScreenServices();
