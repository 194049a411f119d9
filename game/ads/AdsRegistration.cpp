/*
 * Drops the purchase control, so the next Instance() call builds a fresh one.
 */
#include "game/ads/AdsRegistration.h"

#include "game/ads/IapControl.h"

void ResetAdsState() { IapControl::Reset(); }
