#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An empty record, written as an empty JSON object.
struct GuideCacheData {
  bool operator==(const GuideCacheData&) const = default;
};

// The SDK layer's own record of one game.
struct CacheData {
  std::vector<GuideCacheData> StartguideCount;
  std::vector<GuideCacheData> CompleteguideCount;
  // Once-only events already reported in the mini-game build.
  std::vector<std::string> OnceReportKeys;
  // 1 when the player bought removal of ads, 0 after a restore.
  int32_t RemoveAdsState = 0;
  std::vector<std::string> OnceReportEvent;
  std::vector<std::string> EventReportQueue;
  std::vector<std::string> EventReportFailQueue;
};

// The SDK layer's record shared by every game of the application.
struct GlobalCacheData {
  // Games started on this device, each once, in order of first start.
  std::vector<std::string> GameIsplayed;
  std::optional<std::string> lastGameName = std::string();
  // Device id made by this layer; none until made.
  std::optional<std::string> dev_id;
};

// Holds both records, loads them from their plain JSON files under the user
// directory and writes each back when its owner changes it.
class CacheDataUtility {
 public:
  static CacheData& SDKCacheData();
  static GlobalCacheData& SDKGlobalCacheData();
  // True once LoadAll has run in this process.
  static bool IsLoaded();

  // Reads both files and makes sure a device id exists (a new one is saved at once).
  static void LoadAll();
  static void SaveSDKCacheData();
  static void SaveSDKGlobalCacheData();

  static std::string CacheDataPath();
  static std::string GlobalCacheDataPath();
  static std::string ToJson(const CacheData& d);
  static std::string ToJson(const GlobalCacheData& d);
  // 32 lower-case hexadecimal digits of a random GUID, then the local time in milliseconds.
  static std::string NewDevId();

  // Fresh records, nothing loaded (a restart of the program).
  static void Reset();
};
