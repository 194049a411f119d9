#pragma once
#include <cstdint>
#include <string>

// One code activity of the platform.
struct CDKActivity {
  int32_t id = 0;
  std::string name;
  bool operator==(const CDKActivity&) const = default;
};

// A verified code, its texts as the platform sends them.
struct CDKInfo {
  int32_t id = 0, rewardType = 0, status = 0;
  std::string codeType, createTime, dateType, deviceId, endDate, extraParam, name, startDate;
};

struct UpLoadCloudArchiveResult {
  int32_t code = 0;
  std::string key, msg;
};

struct PullCloudArchiveResult {
  int32_t code = 0;
  std::string key, value, msg;
};
