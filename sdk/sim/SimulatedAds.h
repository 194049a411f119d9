#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/bridge/JavaBridge.h"

// The simulated ad network behind the ads bridge. Settings, under "ads" of
// the simulated SDK's settings, one object per placement kind ("rewarded",
// "interstitial", "banner", "immersive", "drawVideo"):
//   "fill":    "ready" | "loading" (ready after "loadSeconds", default 2) | "unavailable"
//   "outcome": "complete" | "fail" | "closed" (closed early, at half the time)
//   "seconds": how long the ad shows (0: it ends at once)
// and "manual": true keeps every timed ad up until Finish() (tests),
// "videoAllowed" (default true), "removeAdsState" (default 0).
// A shown ad is a labelled overlay: an engine UI canvas above everything.
class SimulatedAds {
 public:
  // Answers the ads methods; false for a method it does not handle.
  static bool Handle(const std::string& method, std::span<const engine::JavaValue> args, engine::JavaValue& result);
  // Ends the timed ads showing now, with their outcome.
  static void Finish();
  // Overlays up now (banners and immersive widgets included).
  static size_t ShowingCount();
  // What the network did, one line per show and end ("rewarded show flag=3", "rewarded end code=0").
  static const std::vector<std::string>& Log();
  // Forgets the network's memory (a restart of the process).
  static void Reset();
};
