#pragma once
#include <cstdint>
#include <map>
#include <string>

// One row of the rewarded-video button table ("VideoBtnConfig").
struct VideoBtnConfig {
  int32_t id = 0;
  std::string reportLabel;  // the label the button reports with
  int32_t videoFlag = 0;    // the placement handed to the platform's video show
};

// The rewarded-video button table, read on first use and again after InitSDK marks it not loaded.
class VideoBtnManager {
 public:
  // The row of that id; null when there is none.
  static const VideoBtnConfig* GetConfig(int32_t id);
  static void MarkNotLoaded() { loaded_ = false; }
  static bool IsLoaded() { return loaded_; }

 private:
  static void Load();
  static inline bool loaded_ = false;
  static inline std::map<int32_t, VideoBtnConfig> rows_;
};
