#pragma once

// Forgets the purchase control (a restart or a game switch); the pacing
// controller goes with the logic controllers' reset.
void ResetAdsState();
