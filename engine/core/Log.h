#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

enum class LogType { Info, Warning, Error };

struct LogEntry {
  LogType type = LogType::Info;
  std::string text;
  std::thread::id thread;
};

// The engine log. Writing is safe from any thread. Immediate listeners run on
// the writing thread (they must be thread-safe); queued listeners get each
// line on the main thread at the start of the next frame (through the
// main-thread queue; lines still waiting when the engine ends are dropped).
class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;
  using Token = uint64_t;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogType type, std::string_view text);

  static Token AddListener(Listener l);
  static Token AddImmediateListener(Listener l);
  static void RemoveListener(Token t);

  // Echo of every line to stderr (on by default; CARPARK_LOG_STDERR=0 turns it off).
  static void SetStderrEcho(bool on);
  static bool StderrEcho();

  static void SetMainThread(std::thread::id id = std::this_thread::get_id());
  static bool IsMainThread();
  static std::thread::id MainThread();
};

}  // namespace engine
