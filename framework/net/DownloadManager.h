#pragma once
#include <any>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/net/DownloadAgentHelper.h"
#include "framework/net/DownloadCounter.h"
#include "framework/net/DownloadEventArgs.h"
#include "framework/net/GameFrameTaskPool.h"

namespace GameFrame {

enum class DownloadTaskStatus : uint8_t { Todo = 0, Doing = 1, Done = 2, Error = 3 };

class DownloadTask : public TaskBase {
 public:
  static std::unique_ptr<DownloadTask> Create(std::string downloadPath, std::string downloadUri, int32_t priority,
                                              int32_t flushSize, float timeout, std::any userData);

  DownloadTaskStatus Status = DownloadTaskStatus::Todo;
  const std::string& DownloadPath() const { return path_; }
  const std::string& DownloadUri() const { return uri_; }
  int32_t FlushSize() const { return flushSize_; }
  float Timeout() const { return timeout_; }
  const std::any& UserData() const { return userData_; }

  std::string Description() const override { return path_; }
  void Clear() override;

 private:
  std::string path_, uri_;
  int32_t flushSize_ = 0;
  float timeout_ = 0;
  std::any userData_;
};

// One download at a time through its helper: the body goes into
// "<path>.download", which replaces the file at the path once complete.
// Received bytes reach the file at each flush (every flush size) and when it
// closes. The time-out counts real time from the start.
class DownloadAgent : public ITaskAgent<DownloadTask> {
 public:
  explicit DownloadAgent(IDownloadAgentHelper* helper);
  ~DownloadAgent() override;

  float FreeWaitTimes() const override { return freeWaitTimes_; }
  void SetFreeWaitTimes(float s) override { freeWaitTimes_ = s; }
  DownloadTask* Task() const override { return task_; }
  void Initialize() override;
  StartTaskStatus Start(DownloadTask* task) override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Reset() override;
  void Shutdown() override;

  int64_t CurrentLength() const { return startLength_ + downloadedLength_; }
  int64_t SavedLength() const { return savedLength_; }
  float WaitTime() const { return waitTime_; }
  IDownloadAgentHelper* Helper() const;

  std::function<void(DownloadAgent&)> DownloadAgentStart;
  std::function<void(DownloadAgent&, int32_t deltaLength)> DownloadAgentUpdate;
  std::function<void(DownloadAgent&, int64_t length)> DownloadAgentSuccess;
  std::function<void(DownloadAgent&, const std::string& error)> DownloadAgentFailure;

  static std::string TemporaryPath(const std::string& downloadPath) { return downloadPath + ".download"; }

 private:
  // A task is in hand and not ended yet.
  bool Running() const;
  void OnUpdateBytes(DownloadAgentHelperUpdateBytesEventArgs& e);
  void OnUpdateLength(DownloadAgentHelperUpdateLengthEventArgs& e);
  void OnComplete(DownloadAgentHelperCompleteEventArgs& e);
  void OnError(bool deleteDownloading, const std::string& errorMessage);
  // Writes what is held and flushes; empty on success, else the reason.
  std::string FlushFile();
  // Flushes and closes; empty on success, else the reason.
  std::string CloseFile();

  IDownloadAgentHelper* helper_;
  bool helperIsObject_ = false;
  engine::Ref<engine::Object> helperObject_;
  DownloadTask* task_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string held_;  // received since the last flush
  int64_t bytesSinceFlush_ = 0;
  float waitTime_ = 0;
  int64_t startLength_ = 0, downloadedLength_ = 0, savedLength_ = 0;
  bool disposed_ = false;
  float freeWaitTimes_ = 0;
  IDownloadAgentHelper::Token bytesToken_ = 0, lengthToken_ = 0, completeToken_ = 0, errorToken_ = 0;
};

// Downloads files from URIs to paths: queued by priority, up to 21 at once,
// each reported through the four events, with the overall speed. Main thread only.
class DownloadManager : public engine::Behaviour {
 public:
  static constexpr int32_t kDefaultFlushSize = 1048576;
  static constexpr float kDefaultTimeout = 300.0f;

  template <class E>
  using Handlers = engine::Event<DownloadManager&, E&>;
  using Token = uint64_t;

  static DownloadManager* Instance();

  // Throws on an empty path or URI; the serial id otherwise.
  int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri, int32_t priority,
                      std::any userData);
  int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri) {
    return AddDownload(downloadPath, downloadUri, 0, std::any());
  }
  int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri, int32_t priority) {
    return AddDownload(downloadPath, downloadUri, priority, std::any());
  }
  int32_t AddDownload(const std::string& downloadPath, const std::string& downloadUri, std::any userData) {
    return AddDownload(downloadPath, downloadUri, 0, std::move(userData));
  }
  void AddDownloadAgentHelper(IDownloadAgentHelper* helper);

  // A running download is abandoned without events: its temporary file stays.
  bool RemoveDownload(int32_t serialId);
  void RemoveAllDownloads();
  bool HaveDownTask(int32_t serialId) const { return pool_.HaveDownTask(serialId); }
  // The earliest pending download of the URI, or -1.
  int32_t HaveDownTask(const std::string& downloadUri) const;
  void ChangeDownTaskPriority(int32_t serialId, int32_t priority) { pool_.ChangeTaskPriority(serialId, priority); }
  std::vector<TaskInfo> GetAllDownloadInfos() const { return pool_.GetAllTaskInfos(); }

  bool Paused() const { return pool_.Paused(); }
  void SetPaused(bool p) { pool_.SetPaused(p); }
  // Both apply to downloads added afterwards.
  int32_t FlushSize() const { return flushSize_; }
  void SetFlushSize(int32_t bytes) { flushSize_ = bytes; }
  float Timeout() const { return timeout_; }
  void SetTimeout(float seconds) { timeout_ = seconds; }
  float CurrentSpeed() const { return counter_.CurrentSpeed(); }
  int32_t TotalAgentCount() const { return pool_.TotalAgentCount(); }
  int32_t FreeAgentCount() const { return pool_.FreeAgentCount(); }
  int32_t WorkingAgentCount() const { return pool_.WorkingAgentCount(); }
  int32_t WaitingTaskCount() const { return pool_.WaitingTaskCount(); }

  Token AddDownloadStart(Handlers<DownloadStartEventArgs>::Handler h) { return start_.Add(std::move(h)); }
  void RemoveDownloadStart(Token t) { start_.Remove(t); }
  Token AddDownloadUpdate(Handlers<DownloadUpdateEventArgs>::Handler h) { return update_.Add(std::move(h)); }
  void RemoveDownloadUpdate(Token t) { update_.Remove(t); }
  Token AddDownloadSuccess(Handlers<DownloadSuccessEventArgs>::Handler h) { return success_.Add(std::move(h)); }
  void RemoveDownloadSuccess(Token t) { success_.Remove(t); }
  Token AddDownloadFailure(Handlers<DownloadFailureEventArgs>::Handler h) { return failure_.Add(std::move(h)); }
  void RemoveDownloadFailure(Token t) { failure_.Remove(t); }

  void Shutdown();
  void Update() override;
  void OnDestroy() override;

 private:
  void OnAgentStart(DownloadAgent& agent);
  void OnAgentUpdate(DownloadAgent& agent, int32_t deltaLength);
  void OnAgentSuccess(DownloadAgent& agent, int64_t length);
  void OnAgentFailure(DownloadAgent& agent, const std::string& error);
  void ForgetUri(const std::string& uri, int32_t serialId);
  template <class E>
  void Raise(Handlers<E>& list, E e) {
    list.Invoke(*this, e);
    e.Clear();
  }

  GameFrameTaskPool<DownloadTask> pool_;
  DownloadCounter counter_{1.0f, 10.0f};
  int32_t flushSize_ = kDefaultFlushSize;
  float timeout_ = kDefaultTimeout;
  // Pending downloads of each URI in the order they were added.
  std::map<std::string, std::vector<int32_t>> uriTasks_;
  Handlers<DownloadStartEventArgs> start_;
  Handlers<DownloadUpdateEventArgs> update_;
  Handlers<DownloadSuccessEventArgs> success_;
  Handlers<DownloadFailureEventArgs> failure_;
  bool shutDown_ = false;
};

}  // namespace GameFrame
