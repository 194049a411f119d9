/*
 * Turns each written line into a LogEntry and passes it to stderr, to the immediate listeners and
 * to the queued listeners, in that order. Both Write overloads fill in the entry and meet in Emit,
 * which runs on the writing thread; queued listeners are reached through a MainThreadQueue post
 * that ends in Deliver. Listener lists are copied under the state's mutex and called after it is
 * released, so a listener may itself log, add or remove listeners without deadlock.
 */
#include "engine/core/Log.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/TerminalText.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Registered {
  Log::Token token;
  Log::Listener listener;
};

struct LogState {
  std::mutex mutex;  // guards everything below
  std::vector<Registered> immediate;
  std::vector<Registered> queued;
  Log::Token lastToken = 0;
  // Atomic because the echo flag and the main thread id are read without taking the mutex.
  std::atomic<bool> stderrEcho{true};
  // Until SetMainThread is called, this is whichever thread first touched the log state.
  std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
  // Keeps lines from different threads whole, without making listener registration wait for
  // terminal output.
  std::mutex stderrMutex;

  LogState() {
    // Only the exact text "0" turns the echo off; an unset variable leaves the default.
    if (const char* v = std::getenv("CARPARK_LOG_STDERR")) stderrEcho = std::strcmp(v, "0") != 0;
  }
};

LogState& State() {
  static LogState* s = new LogState();  // never destroyed: writers may run during exit
  return *s;
}

const char* Prefix(LogType t) {
  switch (t) {
    case LogType::Warning: return "[warning] ";
    case LogType::Error: return "[error] ";
    default: return "";
  }
}

// On the main thread, to the queued listeners of the moment.
void Deliver(const LogEntry& e) {
  auto& s = State();
  std::vector<Registered> listeners;
  {
    // The list is read at delivery, so a listener removed since the line was written no longer
    // gets it.
    std::lock_guard<std::mutex> g(s.mutex);
    listeners = s.queued;
  }
  for (auto& r : listeners) {
    // Not logged: a listener that always throws would be fed its own line each frame.
    try {
      r.listener(e);
    } catch (const std::exception& x) {
      std::fprintf(stderr, "[error] log listener threw: %s\n", x.what());
    } catch (...) {
      std::fprintf(stderr, "[error] log listener threw\n");
    }
  }
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }

namespace {
LogKind KindOf(LogType t) {
  switch (t) {
    case LogType::Warning: return LogKind::Warning;
    case LogType::Error: return LogKind::Error;
    default: return LogKind::Log;
  }
}
// Assert and Exception have no LogType of their own and fall through to Error.
LogType TypeOf(LogKind k) {
  if (k == LogKind::Log) return LogType::Info;
  return k == LogKind::Warning ? LogType::Warning : LogType::Error;
}
void Emit(LogEntry e);
}  // namespace

void Log::Write(LogType type, std::string_view text) {
  Emit(LogEntry{type, std::string(text), std::this_thread::get_id(), KindOf(type), {}});
}

void Log::Write(LogKind kind, std::string_view text, std::string_view stackTrace) {
  Emit(LogEntry{TypeOf(kind), std::string(text), std::this_thread::get_id(), kind, std::string(stackTrace)});
}

namespace {
void Emit(LogEntry e) {
  auto& s = State();
  const LogType type = e.type;
  if (s.stderrEcho) {
    // A terminal shows the rich-text tags as colours; a file or a pipe gets the plain text.
    static const bool terminal = ::isatty(::fileno(stderr)) == 1;
    const std::string shown = TerminalText(e.text, terminal);
    std::lock_guard<std::mutex> g(s.stderrMutex);
    if (terminal && type != LogType::Info)
      std::fprintf(stderr, "%s%s\x1b[0m%s\n", type == LogType::Error ? "\x1b[31m" : "\x1b[33m", Prefix(type), shown.c_str());
    else
      std::fprintf(stderr, "%s%s\n", Prefix(type), shown.c_str());
  }
  std::vector<Registered> immediate;
  bool anyQueued = false;
  {
    std::lock_guard<std::mutex> g(s.mutex);
    immediate = s.immediate;
    // With no queued listener at this moment nothing is posted, which spares the queue a task per
    // line.
    anyQueued = !s.queued.empty();
  }
  for (auto& r : immediate) r.listener(e);
  // Must come last: the entry is moved into the task, and the immediate listeners above still read
  // it.
  if (anyQueued) MainThreadQueue::Post([e = std::move(e)] { Deliver(e); });
}
}  // namespace

Log::Token Log::AddListener(Listener l) {
  auto& s = State();
  std::lock_guard<std::mutex> g(s.mutex);
  // Both lists draw tokens from one counter, so RemoveListener needs only the token to find the
  // right list.
  s.queued.push_back({++s.lastToken, std::move(l)});
  return s.lastToken;
}

Log::Token Log::AddImmediateListener(Listener l) {
  auto& s = State();
  std::lock_guard<std::mutex> g(s.mutex);
  s.immediate.push_back({++s.lastToken, std::move(l)});
  return s.lastToken;
}

void Log::RemoveListener(Token t) {
  auto& s = State();
  std::lock_guard<std::mutex> g(s.mutex);
  for (auto* list : {&s.immediate, &s.queued})
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->token == t) {
        // The erase invalidates the iterator, so the loop has to stop here.
        list->erase(it);
        break;
      }
}

void Log::SetStderrEcho(bool on) { State().stderrEcho = on; }
bool Log::StderrEcho() { return State().stderrEcho; }

void Log::SetMainThread(std::thread::id id) { State().mainThread = id; }

std::thread::id Log::MainThread() { return State().mainThread; }

bool Log::IsMainThread() { return std::this_thread::get_id() == MainThread(); }

}  // namespace engine
