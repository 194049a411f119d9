#pragma once
#include <cstdint>
#include <map>
#include <memory>

enum class PermissionType { Push = 0, IDFA = 1 };

// One permission the game may ask for when the home screen opens.
class PermissionRequest {
 public:
  virtual ~PermissionRequest() = default;
  virtual int32_t Priority() { return 0; }
  virtual bool IsDue(int32_t openHomeUITimes, float gameTime) = 0;
  virtual void Request() = 0;
};

// The registry of permission requests: at most one due request is made per home-screen entry.
// Nothing in this game registers a request or switches it on, so it only logs.
class PermissionMgr {
 public:
  static inline bool Enabled = false;
  static inline std::map<PermissionType, std::shared_ptr<PermissionRequest>> Permissions;

  // The due request of the highest priority (the first met of equal ones) is made.
  static void RequestDuePermission(int32_t openHomeUITimes, float gameTime);
  static void ClearPermissions();
};
