/*
 * Logs the two counters on entry, then, while the switch is on, makes the most urgent due request.
 */
#include "sdk/PermissionMgr.h"

#include <string>

#include "framework/boot/CLog.h"

using GameFrame::CLog;

void PermissionMgr::RequestDuePermission(int32_t openHomeUITimes, float gameTime) {
  std::string line = "IDFA:触发申请权限OpenHomeUITimes=[";
  GameFrame::logtext::Append(line, openHomeUITimes);
  line += "] GameTimes=[";
  GameFrame::logtext::Append(line, gameTime);
  CLog::SDKLog(line + "]");
  if (!Enabled) return;
  CLog::SDKLog("IDFA:寻找定义的权限");
  PermissionRequest* chosen = nullptr;
  for (auto& [type, request] : Permissions) {
    if (!request || !request->IsDue(openHomeUITimes, gameTime)) continue;
    // Strict comparison with the map's key order means Push beats IDFA at equal priority, since 0
    // is visited before 1.
    if (!chosen || request->Priority() > chosen->Priority()) chosen = request.get();
  }
  if (chosen) chosen->Request();
}

void PermissionMgr::ClearPermissions() {
  Enabled = false;
  Permissions.clear();
}
