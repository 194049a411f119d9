#pragma once
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/debugger/log/ConsoleLogRecords.h"
#include "game/debugger/log/MultiKeyDictionary.h"

// The console's own copy of every engine log line, from any thread, for
// testers to read, filter, collapse, save and upload. Lines wait in a
// locked list until the log window, in a frame it shows, moves them into
// the store (main thread only from there on).
class ConsoleLogHandler : public ConsoleLogRecords {
 public:
  using LogPtr = std::shared_ptr<Log>;
  struct Change {
    int index;
    bool added;
    LogPtr log;
  };

  ConsoleLogHandler();

  // ---- any thread ----
  void CaptureLogThread(std::string_view condition, std::string_view stacktrace, _LogType logType);
  // The tag rule: a line marked as an error without a crash report becomes a custom error.
  static _LogType KindOf(std::string_view condition, _LogType engineKind);
  int32_t NumOfWaitAddError() const { return numOfWaitAddError_.load(std::memory_order_relaxed); }
  // Lines dropped from the waiting list past its bound, oldest first.
  int64_t NumOfDroppedWaiting() const { return droppedWaiting_.load(std::memory_order_relaxed); }
  size_t WaitingCount() const;
  // Bound of the waiting list: its estimate in MB, as the store's cap.
  static constexpr float kWaitingLimitMb = 20;

  // ---- main thread ----
  void OnUpdate();
  void AddLog(std::string_view condition, std::string_view stacktrace, _LogType logType);
  void AddSample();
  void clear();
  void calculateCurrentLog();
  int GetSelectLogIndex() const;
  // Writes "Logs.txt" under the persistent data folder; `text` is what was
  // written. The path, or empty when the file could not be written (`text` is still filled).
  std::string SaveLogsToDevice(std::string& text);
  // The whole store as "Logs.txt" holds it.
  std::string LogsText() const;
  void SaveSetting() const;
  bool PassesFilter(const Log& log) const;
  float TotalMemUsage() const { return logsMemUsage + graphMemUsage; }
  bool HasLogsError() const { return numOfLogsError + numOfLogsCustomError + NumOfWaitAddError() > 0; }
  const Sample& GetSample(int id) const;
  // Texts held as shared instances (emptied with the store).
  size_t CachedStringCount() const { return cachedString.size(); }
  // What stored lines must not show (values held now: the device id, the game-server token).
  void SetHeldSecrets(std::function<std::vector<std::string>()> source) { heldSecrets_ = std::move(source); }

  engine::Event<> EventOnClear;
  static std::vector<std::string>& scenes();
  std::string currentScene;
  bool collapse = false, clearOnNewSceneLoaded = false;
  bool showTime = false, showScene = false, showFps = false;
  bool showMemory = false, showGraph = false;
  bool showClogTime = true;
  bool showLog = true, showWarning = true, showError = true;
  bool showCustomError = true;
  std::string filterText;
  float fps = 0;
  std::string fpsText;
  float gcTotalMemory = 0;
  float logsMemUsage = 0, graphMemUsage = 0;
  float maxSize = 20;
  LogPtr selectedLog;
  int32_t numOfLogs = 0, numOfLogsWarning = 0, numOfLogsError = 0, numOfLogsCustomError = 0;
  int32_t numOfCollapsedLogs = 0, numOfCollapsedLogsWarning = 0, numOfCollapsedLogsError = 0,
          numOfCollapsedLogsCustomError = 0;
  std::vector<Sample> samples;
  std::vector<LogPtr> logs, collapsedLogs, currentLog;
  MultiKeyDictionary<std::string, std::string, LogPtr> logsDic;
  std::vector<Change> changeList;

 private:
  struct Waiting {
    std::string condition, stacktrace;
    _LogType logType;
  };
  std::shared_ptr<const std::string> Share(const std::string& text, float& bytes);
  void Store(std::vector<Waiting>& batch);
  std::string Redact(std::string_view text) const;

  mutable std::mutex waitingMutex_;
  std::deque<Waiting> threadedLogs_;  // guarded by waitingMutex_
  double waitingBytes_ = 0;           // guarded by waitingMutex_
  std::atomic<int32_t> numOfWaitAddError_{0};
  std::atomic<int64_t> droppedWaiting_{0};
  std::unordered_map<std::string_view, std::shared_ptr<const std::string>> cachedString;
  std::function<std::vector<std::string>()> heldSecrets_;
  // Where each shown record sits in currentLog, so a repeat finds its row without a scan.
  std::unordered_map<const Log*, int> currentIndex_;
  std::vector<std::string> secretsNow_;  // read once per drain
};
