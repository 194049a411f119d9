#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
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
  std::deque<LogEntry> queue;
  Log::Token lastToken = 0;
  std::atomic<bool> stderrEcho{true};
  std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
  std::mutex stderrMutex;

  LogState() {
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

}  // namespace

void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }

void Log::Write(LogType type, std::string_view text) {
  auto& s = State();
  LogEntry e{type, std::string(text), std::this_thread::get_id()};
  if (s.stderrEcho) {
    std::lock_guard<std::mutex> g(s.stderrMutex);
    std::fprintf(stderr, "%s%s\n", Prefix(type), e.text.c_str());
  }
  std::vector<Registered> immediate;
  {
    std::lock_guard<std::mutex> g(s.mutex);
    immediate = s.immediate;
    if (!s.queued.empty()) s.queue.push_back(e);
  }
  for (auto& r : immediate) r.listener(e);
}

Log::Token Log::AddListener(Listener l) {
  auto& s = State();
  std::lock_guard<std::mutex> g(s.mutex);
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
        list->erase(it);
        break;
      }
  if (s.queued.empty()) s.queue.clear();
}

void Log::Drain() {
  auto& s = State();
  std::deque<LogEntry> entries;
  std::vector<Registered> listeners;
  {
    std::lock_guard<std::mutex> g(s.mutex);
    entries.swap(s.queue);
    listeners = s.queued;
  }
  for (auto& e : entries)
    for (auto& r : listeners) r.listener(e);
}

void Log::SetStderrEcho(bool on) { State().stderrEcho = on; }
bool Log::StderrEcho() { return State().stderrEcho; }

void Log::SetMainThread(std::thread::id id) { State().mainThread = id; }

std::thread::id Log::MainThread() { return State().mainThread; }

bool Log::IsMainThread() { return std::this_thread::get_id() == MainThread(); }

}  // namespace engine
