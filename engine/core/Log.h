#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

enum class LogType { Info, Warning, Error };

// The finer kind of a line, numbered as the platform numbers its log kinds;
// Info, Warning and Error lines are Log, Warning and Error.
enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
  LogType type = LogType::Info;
  std::string text;
  std::thread::id thread;
  LogKind kind = LogKind::Log;
  // Where the line was written from, when the writer gave it; else empty.
  std::string stackTrace;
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
  // A line of a finer kind, with the writer's stack trace (Assert and Exception are errors).
  static void Write(LogKind kind, std::string_view text, std::string_view stackTrace = {});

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
