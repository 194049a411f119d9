#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The records of the console's log store, shared by the store, the log
// window and its rows.
struct ConsoleLogRecords {
  // Log kinds; the first five are the engine's own.
  enum class _LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4, CustomError = 5 };

  // One captured line, shared by every list that holds it. Its texts are
  // shared with every other line of the same text.
  struct Log {
    int32_t count = 1;
    _LogType logType = _LogType::Log;
    std::shared_ptr<const std::string> conditionText, stacktraceText;
    // The message without its time prefix; filled by the row that first shows it.
    std::string conditionWithOutClogTime;
    int32_t sampleId = 0;

    const std::string& condition() const { return conditionText ? *conditionText : Empty(); }
    const std::string& stacktrace() const { return stacktraceText ? *stacktraceText : Empty(); }
    // Estimated bytes, counting two per character as the platform's strings do.
    float GetMemoryUsage() const {
      return static_cast<float>(2 * conditionWithOutClogTime.size() + 2 * (condition().size() + stacktrace().size()) + 12);
    }
    static const std::string& Empty() {
      static const std::string e;
      return e;
    }
  };

  // The game's state when a line was stored.
  struct Sample {
    float time = 0;             // seconds of real time since start-up
    uint8_t loadedScene = 255;  // build index; 255: none
    float memory = 0;           // heap in use, MB
    float fps = 0;
    std::string fpsText;
    static constexpr int MemSize() { return 13; }
    std::string GetSceneName() const;
  };

  static const char* Name(_LogType t);
};
