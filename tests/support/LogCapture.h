#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Records every engine log line written while it lives, from any thread.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<engine::LogEntry> Entries() const;
  std::vector<std::string> Lines() const;
  std::vector<std::string> Lines(engine::LogType type) const;
  // True when a line contains the text.
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogEntry> entries_;
  engine::Log::Token token_;
};

}  // namespace testsupport
