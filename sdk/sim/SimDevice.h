#pragma once
#include <optional>
#include <span>
#include <string>

#include "engine/bridge/JavaBridge.h"

// The simulated device behind the SDK's device, tool, asset-pack and
// server-time methods. Settings (beside SimulatedSdk's):
//   "onlineParamsReadyFrames": n  the online parameters read as none until n
//       frames after the settings loaded, then "onlineParamLoadStateCallBack"
//       {"code":"1"} goes out (absent: ready at once, no callback);
//   "serverTime": {"skewMs", "availableAfterSeconds"}  server time = the
//       wall clock's Unix milliseconds + 8 h + skew, 0 before that many
//       seconds of real time (absent: 0 always);
//   "assetPacks": [{"name", "mode" (1 install-time, 2 fast-follow, 3 on
//       demand), "folder", "size", "errorCode"}]  install-time packs answer
//       "assets/" + name; the others "" until downloaded, then their folder
//       (relative folders under the persistent path); a row with
//       "errorCode" fails its download with it;
//   "onlineCountryCode", "sensitiveWords": [...], "photoPermission",
//   "filePickerPath"  the answers of the asynchronous tool requests;
//   "daysSinceFirstLaunch": n  the device's age in days, in place of the one
//       counted from the first launch.
// Device facts (first launch, install version, start count, last launch,
// downloaded packs, A/B channel id) persist in SimDeviceState.json under the
// persistent path; one launch is counted per Install.
namespace SimDevice {

// A new launch: the state file is read again on next use.
void Reset();
// Called when settings are loaded: starts the online-parameter wait.
void OnSettingsLoaded();
// Whether `name` is answered here; sets `result` (left as is for void methods).
bool Behave(const std::string& name, std::span<const engine::JavaValue> args, engine::JavaValue& result);

std::string StateFile();

}  // namespace SimDevice
