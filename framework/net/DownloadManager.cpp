/*
 * Runs queued downloads through a pool of agents and reports them to listeners. AddDownload turns
 * a request into a task; an agent that gets the task opens a temporary file, starts its helper and
 * then reacts to the helper's events until OnComplete or OnError ends the task. The agent's four
 * callbacks lead back into the manager, which raises the public events and keeps uriTasks_ in step
 * with the pending serial ids. Time moves only through the manager's Update, which drives the pool
 * and the speed counter.
 */
#include "framework/net/DownloadManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameException.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "framework/storage/TextFormat.h"
#include "framework/runtime/NamedComponent.h"

namespace GameFrame {

namespace fs = std::filesystem;

// ---- task ----

std::unique_ptr<DownloadTask> DownloadTask::Create(std::string downloadPath, std::string downloadUri,
                                                   int32_t priority, int32_t flushSize, float timeout,
                                                   std::any userData) {
  // One counter for the whole process, raised before use, so the first id is 1 and -1 stays free
  // to mean "none" in HaveDownTask.
  static int32_t serial = 0;
  auto t = std::make_unique<DownloadTask>();
  t->Initialize(++serial, priority, nullptr);
  t->Status = DownloadTaskStatus::Todo;
  t->path_ = std::move(downloadPath);
  t->uri_ = std::move(downloadUri);
  t->flushSize_ = flushSize;
  t->timeout_ = timeout;
  t->userData_ = std::move(userData);
  return t;
}

void DownloadTask::Clear() {
  TaskBase::Clear();
  Status = DownloadTaskStatus::Todo;
  path_.clear();
  uri_.clear();
  flushSize_ = 0;
  timeout_ = 0;
  userData_.reset();
}

// ---- agent ----

DownloadAgent::DownloadAgent(IDownloadAgentHelper* helper) : helper_(helper) {
  if (!helper) throw GameFrameException("Download agent helper is invalid.");
  // A helper may also be a scene object that the engine can destroy while the agent lives. The
  // flag is needed besides the reference: an empty reference alone would not tell a destroyed
  // object from a helper that never was one.
  if (auto* obj = dynamic_cast<engine::Object*>(helper)) {
    helperIsObject_ = true;
    helperObject_ = obj;
  }
}

// Closes the stream without writing held_: bytes not yet flushed are dropped unless CloseFile ran
// before.
DownloadAgent::~DownloadAgent() {
  if (file_) std::fclose(file_);
}

IDownloadAgentHelper* DownloadAgent::Helper() const {
  if (helperIsObject_ && !helperObject_) return nullptr;  // its scene object is gone
  return helper_;
}

// Subscribes to the helper's four events and keeps the tokens, which Shutdown needs to
// unsubscribe. The callbacks capture this, so the agent must stay at its address while they are
// registered.
void DownloadAgent::Initialize() {
  freeWaitTimes_ = 0;
  IDownloadAgentHelper* h = Helper();
  if (!h) return;
  bytesToken_ = h->AddDownloadAgentHelperUpdateBytes(
      [this](IDownloadAgentHelper&, DownloadAgentHelperUpdateBytesEventArgs& e) { OnUpdateBytes(e); });
  lengthToken_ = h->AddDownloadAgentHelperUpdateLength(
      [this](IDownloadAgentHelper&, DownloadAgentHelperUpdateLengthEventArgs& e) { OnUpdateLength(e); });
  completeToken_ = h->AddDownloadAgentHelperComplete(
      [this](IDownloadAgentHelper&, DownloadAgentHelperCompleteEventArgs& e) { OnComplete(e); });
  errorToken_ = h->AddDownloadAgentHelperError(
      [this](IDownloadAgentHelper&, DownloadAgentHelperErrorEventArgs& e) { OnError(e.DeleteDownloading, e.ErrorMessage); });
}

// Prepares the disk before the helper is asked for anything, so that the first piece finds an open
// file. A failure on the way, including an exception from the start event or the helper, ends the
// task through OnError and is not passed on to the caller.
StartTaskStatus DownloadAgent::Start(DownloadTask* task) {
  if (!task) throw GameFrameException("Task is invalid.");
  task_ = task;
  task_->Status = DownloadTaskStatus::Doing;
  waitTime_ = 0;
  try {
    const std::string temporary = TemporaryPath(task->DownloadPath());
    // A leftover from an earlier attempt is discarded, not resumed, which is why all three lengths
    // start at 0 below.
    if (fs::exists(temporary)) fs::remove(temporary);
    const fs::path dir = fs::path(task->DownloadPath()).parent_path();
    if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
    file_ = std::fopen(temporary.c_str(), "wb");
    if (!file_) throw std::runtime_error("cannot create " + temporary + ": " + std::strerror(errno));
    held_.clear();
    bytesSinceFlush_ = 0;
    savedLength_ = startLength_ = downloadedLength_ = 0;
    if (DownloadAgentStart) DownloadAgentStart(*this);
    if (task_ != task) return StartTaskStatus::CanResume;  // removed from its start event
    if (IDownloadAgentHelper* h = Helper()) h->Download(task->DownloadUri(), task->UserData());
    return StartTaskStatus::CanResume;
  } catch (const std::exception& e) {
    CLog::DownloadLog(std::string("exception=") + e.what());
    OnError(false, e.what());
    return StartTaskStatus::UnknownError;
  }
}

bool DownloadAgent::Running() const { return task_ && task_->Status == DownloadTaskStatus::Doing; }

// Collects pieces in memory and writes them in larger blocks. The bytes are copied because the
// event's view ends with the event.
void DownloadAgent::OnUpdateBytes(DownloadAgentHelperUpdateBytesEventArgs& e) {
  if (!Running() || !file_) return;
  const auto bytes = e.GetBytes();
  held_.append(bytes.data() + e.Offset, static_cast<size_t>(e.Length));
  savedLength_ += e.Length;
  bytesSinceFlush_ += e.Length;
  // With a flush size of 1048576 and pieces of 400000, the first two are only held; the third
  // makes 1200000 and all of it is written. A flush size of 0 writes each piece at once.
  if (bytesSinceFlush_ < task_->FlushSize()) return;
  std::string failed = FlushFile();
  if (!failed.empty()) {
    OnError(false, failed);
    return;
  }
  bytesSinceFlush_ = 0;
}

// Counts progress only. Written bytes are counted apart in savedLength_, and OnComplete compares
// that count with the length the helper reports.
void DownloadAgent::OnUpdateLength(DownloadAgentHelperUpdateLengthEventArgs& e) {
  if (!Running()) return;
  downloadedLength_ += e.DeltaLength;
  if (DownloadAgentUpdate) DownloadAgentUpdate(*this, e.DeltaLength);
}

void DownloadAgent::Update(float, float realElapseSeconds) {
  if (!Running()) return;
  // The wait time is not reset by arriving pieces, so the time-out limits the whole download and
  // not just a silent spell.
  waitTime_ += realElapseSeconds;
  if (waitTime_ < task_->Timeout()) return;
  CLog::DownloadLog("任务超时了=" + TextFormat::GeneralNumber(waitTime_, true));
  OnError(false, "Timeout");
}

void DownloadAgent::OnComplete(DownloadAgentHelperCompleteEventArgs& e) {
  if (!Running()) return;  // a late word from the helper on a download already ended
  waitTime_ = 0;
  // The helper's final length replaces the summed deltas, so the success event shows the full size
  // even if some progress was never reported.
  downloadedLength_ = e.Length;
  // Example: a reported length of 1000 with 990 bytes taken in fails here, before the old file at
  // the path is touched.
  if (e.Length + startLength_ != savedLength_) {
    // Written and received disagree: the file is not what was sent.
    CLog::Error("Internal download error.");
    OnError(false, "Internal download error.");
    return;
  }
  if (IDownloadAgentHelper* h = Helper()) h->Reset();
  // Closing writes the last held bytes, usually less than one flush size, so it has to come before
  // the rename. A full disk may show up only here.
  std::string failed = CloseFile();
  if (!failed.empty()) {
    OnError(false, failed);
    return;
  }
  // Over the old file in one step: a crash leaves the old file or the new one.
  std::error_code ec;
  fs::rename(TemporaryPath(task_->DownloadPath()), task_->DownloadPath(), ec);
  if (ec) {
    OnError(false, "cannot move the download to " + task_->DownloadPath() + ": " + ec.message());
    return;
  }
  DownloadTask* task = task_;
  // From here Running() is false, so further helper events are ignored while the success handlers
  // run. SetDone follows the event because the handlers' data is read from the task.
  task->Status = DownloadTaskStatus::Done;
  if (DownloadAgentSuccess) DownloadAgentSuccess(*this, e.Length);
  task->SetDone(true);
}

// The common end of a failed download. The helper is reset and the file closed even if no task is
// running; only a running task is marked and reported, so a task that has already ended does not
// fail a second time.
void DownloadAgent::OnError(bool deleteDownloading, const std::string& errorMessage) {
  if (IDownloadAgentHelper* h = Helper()) h->Reset();
  // The result is dropped: the task is failing already, and the first reason is the one reported.
  CloseFile();
  if (!Running()) return;
  DownloadTask* task = task_;
  if (deleteDownloading) {
    std::error_code ec;
    // The file is closed by now, which some platforms require before removal. The error code form
    // keeps a failed removal from throwing and hiding the real error.
    fs::remove(TemporaryPath(task->DownloadPath()), ec);
  }
  task->Status = DownloadTaskStatus::Error;
  if (DownloadAgentFailure) DownloadAgentFailure(*this, errorMessage);
  task->SetDone(true);
}

// Having no open file counts as success. With nothing held it still flushes the stream, and after
// a short write held_ keeps its content.
std::string DownloadAgent::FlushFile() {
  if (!file_) return {};
  if (!held_.empty() && std::fwrite(held_.data(), 1, held_.size(), file_) != held_.size())
    return "cannot write the download: " + std::string(std::strerror(errno));
  held_.clear();
  if (std::fflush(file_) != 0) return "cannot write the download: " + std::string(std::strerror(errno));
  return {};
}

std::string DownloadAgent::CloseFile() {
  if (!file_) return {};
  std::string failed = FlushFile();
  if (std::fclose(file_) != 0 && failed.empty())
    failed = "cannot write the download: " + std::string(std::strerror(errno));
  // The stream is gone after fclose even when that reports an error, so the pointer must be
  // dropped either way. Clearing held_ keeps unwritten bytes out of the next download's file.
  file_ = nullptr;
  held_.clear();
  return failed;
}

// Lets go of the task without an event or a status change, and leaves the temporary file where it
// is. The helper is stopped first so that no more bytes are on their way when the file closes.
void DownloadAgent::Reset() {
  if (IDownloadAgentHelper* h = Helper()) h->Reset();
  CloseFile();
  task_ = nullptr;
  bytesSinceFlush_ = 0;
  waitTime_ = 0;
  startLength_ = downloadedLength_ = savedLength_ = 0;
}

// The helper is stopped before its subscriptions are removed. If its scene object is already gone,
// there is nothing to unsubscribe from, but the file is still closed.
void DownloadAgent::Shutdown() {
  IDownloadAgentHelper* h = Helper();
  if (h) h->Shutdown();
  if (!disposed_) {
    disposed_ = true;
    CloseFile();
  }
  if (h) {
    h->RemoveDownloadAgentHelperUpdateBytes(bytesToken_);
    h->RemoveDownloadAgentHelperUpdateLength(lengthToken_);
    h->RemoveDownloadAgentHelperComplete(completeToken_);
    h->RemoveDownloadAgentHelperError(errorToken_);
  }
}

// ---- manager ----

namespace {
engine::Ref<DownloadManager>& Current() {
  static engine::Ref<DownloadManager> current;
  return current;
}
}  // namespace

DownloadManager* DownloadManager::Instance() { return NamedComponentInstance(Current(), "DownloadManager"); }

int32_t DownloadManager::AddDownload(const std::string& downloadPath, const std::string& downloadUri,
                                     int32_t priority, std::any userData) {
  if (downloadPath.empty()) throw GameFrameException("Download path is invalid.");
  if (downloadUri.empty()) throw GameFrameException("Download uri is invalid.");
  // Agents are made on demand: with 2 free and 1 waiting none is added, with none free and none
  // waiting one is. Because the test is "<=", the total can reach one more than Capacity().
  if (pool_.TotalAgentCount() <= pool_.Capacity() && pool_.WaitingTaskCount() >= pool_.FreeAgentCount())
    AddDownloadAgentHelper(
        Helper::CreateHelper<EngineWebRequestDownloadAgentHelper>("EngineWebRequestDownloadAgentHelper"));
  auto task = DownloadTask::Create(downloadPath, downloadUri, priority, flushSize_, timeout_, std::move(userData));
  // The id has to be read before the task is moved into the pool. The same URI may be added
  // repeatedly; each request gets its own id in the URI's list.
  const int32_t serial = task->SerialId();
  pool_.AddTask(std::move(task));
  uriTasks_[downloadUri].push_back(serial);
  return serial;
}

// The callbacks are set before the pool receives the agent, so whatever the pool starts on it is
// already reported. A null helper makes the agent's constructor throw, and nothing is added.
void DownloadManager::AddDownloadAgentHelper(IDownloadAgentHelper* helper) {
  auto agent = std::make_unique<DownloadAgent>(helper);
  agent->DownloadAgentStart = [this](DownloadAgent& a) { OnAgentStart(a); };
  agent->DownloadAgentUpdate = [this](DownloadAgent& a, int32_t delta) { OnAgentUpdate(a, delta); };
  agent->DownloadAgentSuccess = [this](DownloadAgent& a, int64_t length) { OnAgentSuccess(a, length); };
  agent->DownloadAgentFailure = [this](DownloadAgent& a, const std::string& error) { OnAgentFailure(a, error); };
  pool_.AddAgent(std::move(agent));
}

bool DownloadManager::RemoveDownload(int32_t serialId) {
  for (auto it = uriTasks_.begin(); it != uriTasks_.end(); ++it) {
    if (std::erase(it->second, serialId) == 0) continue;
    // Erasing invalidates the iterator, so the loop must end here. It can, since an id is listed
    // under one URI only.
    if (it->second.empty()) uriTasks_.erase(it);
    break;
  }
  return pool_.RemoveTask(serialId);
}

void DownloadManager::RemoveAllDownloads() {
  uriTasks_.clear();
  pool_.RemoveAllTasks();
}

int32_t DownloadManager::HaveDownTask(const std::string& downloadUri) const {
  auto it = uriTasks_.find(downloadUri);
  return it == uriTasks_.end() || it->second.empty() ? -1 : it->second.front();
}

// Does nothing for an id or URI no longer listed, which happens when a handler removed the
// download during its own event. Emptied lists are erased so that the map holds pending URIs only.
void DownloadManager::ForgetUri(const std::string& uri, int32_t serialId) {
  auto it = uriTasks_.find(uri);
  if (it == uriTasks_.end()) return;
  std::erase(it->second, serialId);
  if (it->second.empty()) uriTasks_.erase(it);
}

void DownloadManager::OnAgentStart(DownloadAgent& agent) {
  DownloadTask* t = agent.Task();
  if (!t || start_.Empty()) return;
  Raise(start_, DownloadStartEventArgs::Create(t->SerialId(), t->DownloadPath(), t->DownloadUri(),
                                               agent.CurrentLength(), t->UserData()));
}

void DownloadManager::OnAgentUpdate(DownloadAgent& agent, int32_t deltaLength) {
  // Recorded before the early return, so the speed is right even when nobody listens for updates.
  counter_.RecordDownloadedLength(deltaLength);
  DownloadTask* t = agent.Task();
  if (!t || update_.Empty()) return;
  Raise(update_, DownloadUpdateEventArgs::Create(t->SerialId(), t->DownloadPath(), t->DownloadUri(),
                                                 agent.CurrentLength(), t->UserData()));
}

void DownloadManager::OnAgentSuccess(DownloadAgent& agent, int64_t) {
  DownloadTask* t = agent.Task();
  if (!t) return;
  // Copies, because a handler may remove the task while the event runs. The URI is forgotten only
  // afterwards: during the event HaveDownTask can still return this download.
  const std::string uri = t->DownloadUri();
  const int32_t serial = t->SerialId();
  if (!success_.Empty())
    Raise(success_, DownloadSuccessEventArgs::Create(serial, t->DownloadPath(), uri, agent.CurrentLength(),
                                                     t->UserData()));
  ForgetUri(uri, serial);
}

void DownloadManager::OnAgentFailure(DownloadAgent& agent, const std::string& error) {
  DownloadTask* t = agent.Task();
  if (!t) return;
  const std::string uri = t->DownloadUri();
  const int32_t serial = t->SerialId();
  if (!failure_.Empty())
    Raise(failure_, DownloadFailureEventArgs::Create(serial, t->DownloadPath(), uri, error, t->UserData()));
  ForgetUri(uri, serial);
}

// Passes on both scaled and real time; the agents' time-outs and the speed counter use the real
// one, so they do not follow the game's time scale.
void DownloadManager::Update() {
  const float dt = engine::Time::DeltaTime(), real = engine::Time::UnscaledDeltaTime();
  pool_.Update(dt, real);
  counter_.Update(dt, real);
}

// Cleans up at once instead of waiting for the engine to destroy the object. OnDestroy may then
// run a second time, which shutDown_ makes harmless.
void DownloadManager::Shutdown() {
  OnDestroy();
  if (gameObject() && !gameObject()->IsDestroying()) engine::Object::Destroy(gameObject());
}

void DownloadManager::OnDestroy() {
  if (!shutDown_) {
    shutDown_ = true;
    uriTasks_.clear();
    pool_.Shutdown();
    counter_.Shutdown();
  }
  // Only the registered instance clears the reference; another manager being destroyed must not
  // unregister it.
  if (Current().Get() == this) Current().Reset();
}

}  // namespace GameFrame
