/*
 * Queues log lines from any thread and files them, on the main thread, into a store that can be
 * filtered, collapsed and written to disk. CaptureLogThread adds to the queue under a mutex;
 * OnUpdate swaps the queue out, redacts the texts and passes each line to AddLog, which keeps
 * records, counters, rows and the change list in step. The store itself has no lock, so it must
 * stay on the main thread. When its estimated size passes maxSize, all of it is emptied. Readers
 * must take changeList before the next OnUpdate, which begins by clearing it.
 */
#include "game/debugger/log/ConsoleLogHandler.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Profiler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/debugger/log/LogRedaction.h"

namespace {

using _LogType = ConsoleLogRecords::_LogType;

// Defined by exclusion, so Error, Assert, Exception and CustomError all count. CaptureLogThread
// and OnUpdate must use this same test, or the waiting error count would drift.
bool IsError(_LogType t) { return t != _LogType::Warning && t != _LogType::Log; }

std::string Fixed3(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
}

// Gives -1 without an active scene; OnUpdate skips that value and AddSample stores it as 255.
int SceneBuildIndex() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->BuildIndex() : -1;
}

std::string Lowered(std::string_view s) {
  std::string out(s);
  // The cast matters: passing a negative char to tolower is undefined, and bytes of UTF-8 text can
  // be negative.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only a stored 1 reads as true; any other number is false, and the fallback applies when the key
// is absent.
bool Setting(const char* key, bool fallback) { return engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }

struct BoolKey {
  const char* key;
  bool ConsoleLogHandler::*field;
  bool fallback;
};
// The constructor and SaveSetting both walk this table, so a flag added here is loaded and saved
// without further code.
const BoolKey kBoolKeys[] = {
    {"Reporter_collapse", &ConsoleLogHandler::collapse, false},
    {"Reporter_clearOnNewSceneLoaded", &ConsoleLogHandler::clearOnNewSceneLoaded, false},
    {"Reporter_showTime", &ConsoleLogHandler::showTime, false},
    {"Reporter_showScene", &ConsoleLogHandler::showScene, false},
    {"Reporter_showMemory", &ConsoleLogHandler::showMemory, false},
    {"Reporter_showFps", &ConsoleLogHandler::showFps, false},
    {"Reporter_showGraph", &ConsoleLogHandler::showGraph, false},
    {"Reporter_showClogTime", &ConsoleLogHandler::showClogTime, true},
    {"Reporter_showLog", &ConsoleLogHandler::showLog, true},
    {"Reporter_showWarning", &ConsoleLogHandler::showWarning, true},
    {"Reporter_showError", &ConsoleLogHandler::showError, true},
};
constexpr const char* kFilterKey = "Reporter_filterText";

// Estimated bytes of a waiting line, as the store would count it.
double WaitingBytes(std::string_view c, std::string_view s) { return 2.0 * static_cast<double>(c.size() + s.size()) + 12; }

}  // namespace

const char* ConsoleLogRecords::Name(_LogType t) {
  switch (t) {
    case _LogType::Error: return "Error";
    case _LogType::Assert: return "Assert";
    case _LogType::Warning: return "Warning";
    case _LogType::Log: return "Log";
    case _LogType::Exception: return "Exception";
    case _LogType::CustomError: return "CustomError";
  }
  return "Log";
}

std::string ConsoleLogRecords::Sample::GetSceneName() const {
  // 255 is what -1 from SceneBuildIndex becomes in the sample's single byte.
  if (loadedScene == 255) return "AssetBundleScene";
  const auto& names = ConsoleLogHandler::scenes();
  return loadedScene < names.size() ? names[loadedScene] : std::string();
}

// One list for all handlers, created on first use. It is handed out by reference because OnUpdate
// fills it in.
std::vector<std::string>& ConsoleLogHandler::scenes() {
  static std::vector<std::string> names;
  return names;
}

ConsoleLogHandler::ConsoleLogHandler() {
  if (engine::Scene* s = engine::SceneManager::GetActiveScene()) currentScene = s->Name();
  // max keeps a negative count from turning into a huge size_t. The names start empty and are
  // filled as scenes become active.
  scenes().resize(static_cast<size_t>(std::max(0, engine::SceneManager::SceneCountInBuildSettings())));
  for (const BoolKey& k : kBoolKeys) this->*k.field = Setting(k.key, k.fallback);
  filterText = engine::PlayerPrefs::GetString(kFilterKey, "");
}

void ConsoleLogHandler::SaveSetting() const {
  for (const BoolKey& k : kBoolKeys) engine::PlayerPrefs::SetInt(k.key, this->*k.field ? 1 : 0);
  engine::PlayerPrefs::SetString(kFilterKey, filterText);
  engine::PlayerPrefs::Save();
}

// ---- capture ----

_LogType ConsoleLogHandler::KindOf(std::string_view condition, _LogType engineKind) {
  if (condition.empty()) return engineKind;
  const size_t close = condition.find(']');
  if (close == std::string_view::npos) return engineKind;
  const size_t open = condition.find('[', close + 1);
  if (open == std::string_view::npos) return engineKind;
  const size_t end = condition.find(']', open + 1);
  if (end == std::string_view::npos || end == open + 1) return engineKind;
  const std::string_view tag = condition.substr(open + 1, end - open - 2);
  // The framework names the marker after the crash reporter it skips; older builds wrote "ErrorNoBugly".
  if (tag == "ErrorNoCrashReport" || tag == "ErrorNoBugly") return _LogType::CustomError;
  return engineKind;
}

void ConsoleLogHandler::CaptureLogThread(std::string_view condition, std::string_view stacktrace, _LogType logType) {
  const double bytes = WaitingBytes(condition, stacktrace);
  // The texts are copied before the lock is taken, so other logging threads don't wait for these
  // allocations.
  Waiting w{std::string(condition), std::string(stacktrace), logType};
  std::lock_guard<std::mutex> lock(waitingMutex_);
  if (IsError(logType)) numOfWaitAddError_.fetch_add(1, std::memory_order_relaxed);
  threadedLogs_.push_back(std::move(w));
  waitingBytes_ += bytes;
  // While the log window is not shown nothing drains: the oldest lines go past the store's own cap.
  while (waitingBytes_ > kWaitingLimitMb * 1024 * 1024 && threadedLogs_.size() > 1) {
    // The size condition above keeps the newest line even if it alone exceeds the limit. At 1012
    // bytes a line, 20722 lines fit in 20 MB and the next one pushes out the oldest. A dropped
    // error also leaves the waiting error count, so that count covers only lines still queued.
    const Waiting& old = threadedLogs_.front();
    waitingBytes_ -= WaitingBytes(old.condition, old.stacktrace);
    if (IsError(old.logType)) numOfWaitAddError_.fetch_sub(1, std::memory_order_relaxed);
    threadedLogs_.pop_front();
    droppedWaiting_.fetch_add(1, std::memory_order_relaxed);
  }
}

size_t ConsoleLogHandler::WaitingCount() const {
  std::lock_guard<std::mutex> lock(waitingMutex_);
  return threadedLogs_.size();
}

// ---- store ----

void ConsoleLogHandler::OnUpdate() {
  changeList.clear();
  fpsText = Fixed3(fps);
  gcTotalMemory = static_cast<float>(static_cast<double>(engine::Profiler::GetTotalAllocatedMemoryLong()) / 1024 / 1024);
  if (const int index = SceneBuildIndex(); index >= 0) {
    auto& names = scenes();
    // A scene index can lie past the build count the constructor used, so the list grows to fit
    // it.
    if (names.size() <= static_cast<size_t>(index)) names.resize(static_cast<size_t>(index) + 1);
    // A name is looked up once for each index and then kept.
    if (names[static_cast<size_t>(index)].empty())
      if (engine::Scene* s = engine::SceneManager::GetActiveScene()) names[static_cast<size_t>(index)] = s->Name();
  }
  secretsNow_ = heldSecrets_ ? heldSecrets_() : std::vector<std::string>{};
  // The list is swapped out under the lock and stored outside it: storing may
  // log (the cap's line), and that line must find the lock free. Lines that
  // came meanwhile are taken in the same frame.
  std::vector<Waiting> batch;
  // The bound stops lines that are logged by storing other lines from holding the frame forever;
  // whatever is left after 16 passes waits for the next update.
  for (int pass = 0; pass < 16; ++pass) {
    {
      std::lock_guard<std::mutex> lock(waitingMutex_);
      if (threadedLogs_.empty()) break;
      batch.assign(std::make_move_iterator(threadedLogs_.begin()), std::make_move_iterator(threadedLogs_.end()));
      threadedLogs_.clear();
      waitingBytes_ = 0;
      int32_t errors = 0;
      for (const Waiting& w : batch) errors += IsError(w.logType);
      // Done under the same lock as the swap, so the count drops by exactly the errors taken out.
      // AddLog then counts them in the store.
      numOfWaitAddError_.fetch_sub(errors, std::memory_order_relaxed);
    }
    Store(batch);
  }
}

void ConsoleLogHandler::Store(std::vector<Waiting>& batch) {
  // Redaction happens here and not in AddLog, which stores its text as given.
  for (Waiting& w : batch) AddLog(Redact(w.condition), Redact(w.stacktrace), w.logType);
  batch.clear();
}

std::string ConsoleLogHandler::Redact(std::string_view text) const {
  if (text.empty()) return {};
  // Uses the values OnUpdate read at the start of the drain, so one batch is redacted against one
  // set.
  return RedactLogLine(text, secretsNow_);
}

// Returns one shared copy for each distinct text and adds to `bytes` only when the text is new:
// 100 characters add 208 the first time and nothing after that.
std::shared_ptr<const std::string> ConsoleLogHandler::Share(const std::string& text, float& bytes) {
  if (auto it = cachedString.find(text); it != cachedString.end()) return it->second;
  auto shared = std::make_shared<const std::string>(text);
  // The key is a view into the string that the entry's own value owns, so the two must live and go
  // together. A view of `text` would dangle once the caller's string is gone.
  cachedString.emplace(std::string_view(*shared), shared);
  bytes += static_cast<float>(2 * text.size() + 8);
  return shared;
}

// AddLog calls this once for each line and takes the last index as the line's sampleId, so samples
// must not be removed singly or reordered.
void ConsoleLogHandler::AddSample() {
  Sample s;
  s.fps = fps;
  s.fpsText = fpsText;
  s.loadedScene = static_cast<uint8_t>(SceneBuildIndex());
  s.time = static_cast<float>(engine::Time::RealtimeSinceStartup());
  s.memory = gcTotalMemory;
  samples.push_back(std::move(s));
  graphMemUsage = static_cast<float>(static_cast<double>(samples.size()) * Sample::MemSize() / 1024 / 1024);
}

// The kind's switch is tested first, then the filter text, without regard to case. The filter
// looks at the condition only, so a word found just in the stack trace does not match.
bool ConsoleLogHandler::PassesFilter(const Log& log) const {
  switch (log.logType) {
    case _LogType::Warning: if (!showWarning) return false; break;
    case _LogType::Log: if (!showLog) return false; break;
    case _LogType::CustomError: if (!showCustomError) return false; break;
    case _LogType::Error:
    case _LogType::Assert:
    case _LogType::Exception: if (!showError) return false; break;
  }
  if (filterText.empty()) return true;
  return Lowered(log.condition()).find(Lowered(filterText)) != std::string::npos;
}

void ConsoleLogHandler::AddLog(std::string_view condition, std::string_view stacktrace, _LogType logType) {
  float bytes = 0;
  auto cond = Share(std::string(condition), bytes);
  auto trace = Share(std::string(stacktrace), bytes);
  AddSample();
  auto log = std::make_shared<Log>();
  log->logType = logType;
  log->conditionText = cond;
  log->stacktraceText = trace;
  log->sampleId = static_cast<int32_t>(samples.size()) - 1;
  logsMemUsage += (bytes + log->GetMemoryUsage()) / 1024 / 1024;
  // Checked once the new text and sample are counted. Past the cap the whole store goes, and the
  // line that crossed it is not kept either.
  if (maxSize < graphMemUsage + logsMemUsage) {
    clear();
    char size[32];
    std::snprintf(size, sizeof size, "%g", static_cast<double>(maxSize));
    engine::Log::Info(std::string("Memory Usage Reach") + size + " mb So It is Cleared");
    return;
  }
  bool distinct = false;
  // A repeat raises the count on the first record with the same condition and trace. If that
  // record has a row, the row is reported as changed; if the filter hides it, only the count
  // moves. With collapse on, three equal lines that pass the filter give one added row and two
  // changes to it.
  if (const LogPtr* found = logsDic.Find(log->condition(), log->stacktrace())) {
    const LogPtr& first = *found;
    ++first->count;
    if (auto it = currentIndex_.find(first.get()); it != currentIndex_.end()) changeList.push_back({it->second, false, first});
  } else {
    distinct = true;
    collapsedLogs.push_back(log);
    // Later repeats are found through this entry, so it must point to the same record as
    // collapsedLogs.
    logsDic[log->condition()][log->stacktrace()] = log;
    switch (logType) {
      case _LogType::Warning: ++numOfCollapsedLogsWarning; break;
      case _LogType::CustomError: ++numOfCollapsedLogsCustomError; break;
      case _LogType::Log: ++numOfCollapsedLogs; break;
      default: ++numOfCollapsedLogsError; break;
    }
  }
  switch (logType) {
    case _LogType::Warning: ++numOfLogsWarning; break;
    case _LogType::CustomError: ++numOfLogsCustomError; break;
    case _LogType::Log: ++numOfLogs; break;
    default: ++numOfLogsError; break;
  }
  // Keeps repeats too, so turning collapse off can bring each of them back and a saved file
  // contains them.
  logs.push_back(log);
  if (collapse && !distinct) return;
  if (!PassesFilter(*log)) return;
  currentLog.push_back(log);
  // The index must follow each push into currentLog, as a later repeat uses it to name the row
  // that changed.
  currentIndex_[log.get()] = static_cast<int>(currentLog.size()) - 1;
  changeList.push_back({static_cast<int>(currentLog.size()) - 1, true, log});
}

// Empties the store but not the waiting list, so lines still queued arrive with the next drain.
void ConsoleLogHandler::clear() {
  logs.clear();
  collapsedLogs.clear();
  currentLog.clear();
  currentIndex_.clear();
  logsDic.Clear();
  logsMemUsage = graphMemUsage = 0;
  selectedLog.reset();
  numOfLogs = numOfLogsWarning = numOfLogsError = numOfLogsCustomError = 0;
  numOfCollapsedLogs = numOfCollapsedLogsWarning = numOfCollapsedLogsError = numOfCollapsedLogsCustomError = 0;
  samples.clear();
  // The shared texts go too: nearly every line's text is new (its time stamp), so keeping them would bound nothing.
  cachedString.clear();
  // Changes noted earlier in the same drain hold row numbers into the list just emptied.
  changeList.clear();
  // Comes last, so listeners find the store already empty.
  EventOnClear.Invoke();
}

// Rebuilds the rows from the kept records. AddLog tests only the line it is adding, so a changed
// filter, kind switch or collapse flag reaches older lines only through this call.
void ConsoleLogHandler::calculateCurrentLog() {
  currentLog.clear();
  currentIndex_.clear();
  for (const LogPtr& log : collapse ? collapsedLogs : logs)
    if (PassesFilter(*log)) {
      // With collapse off a record may be shown many times: its first row is the one a repeat changes.
      currentIndex_.emplace(log.get(), static_cast<int>(currentLog.size()));
      currentLog.push_back(log);
    }
}

int ConsoleLogHandler::GetSelectLogIndex() const {
  if (!selectedLog) return -1;
  auto it = std::find(currentLog.begin(), currentLog.end(), selectedLog);
  if (it != currentLog.end()) return static_cast<int>(it - currentLog.begin());
  // With collapse on, a selected repeat has no row of its own, so the row of the first record with
  // the same texts stands in. If the filter hides that one too, the result is -1.
  if (const LogPtr* first = logsDic.Find(selectedLog->condition(), selectedLog->stacktrace())) {
    auto f = std::find(currentLog.begin(), currentLog.end(), *first);
    if (f != currentLog.end()) return static_cast<int>(f - currentLog.begin());
  }
  return -1;
}

const ConsoleLogRecords::Sample& ConsoleLogHandler::GetSample(int id) const {
  // Static, so the reference returned for an id out of range stays valid.
  static const Sample empty;
  return id >= 0 && static_cast<size_t>(id) < samples.size() ? samples[static_cast<size_t>(id)] : empty;
}

// Walks `logs` in order of arrival, so neither the filter nor collapse affects the result.
std::string ConsoleLogHandler::LogsText() const {
  std::string text;
  for (const LogPtr& log : logs) {
    text += Name(log->logType);
    text += '\n';
    text += log->condition();
    text += '\n';
    text += log->stacktrace();
    text += '\n';
  }
  return text;
}

std::string ConsoleLogHandler::SaveLogsToDevice(std::string& text) {
  namespace fs = std::filesystem;
  const std::string path = engine::Application::PersistentDataPath() + "/Logs.txt";
  engine::Log::Info("Saving logs to " + path);
  // Filled before any file work, so the caller has the text even when saving fails.
  text = LogsText();
  // Through a temporary file: a failed write leaves the last good log in place.
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered data out so that a failed write shows in the stream state tested next; a
    // failed open shows there too.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temporary, ec);
      engine::Log::Warning("Saving logs failed: " + path);
      return {};
    }
  }
  std::error_code ec;
  // The stream has been closed by the end of its block, which matters on platforms that refuse to
  // rename an open file.
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    engine::Log::Warning("Saving logs failed: " + path);
    return {};
  }
  return path;
}
