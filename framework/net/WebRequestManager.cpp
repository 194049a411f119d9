/*
 * Turns HTTP requests into tasks, runs them through a pool of agents and reports each stage to the
 * request's callback. AddWebRequest gives a task its own copy of the headers and time-out; an
 * agent then starts it on its helper. The end comes from a helper event or from the agent's
 * time-out, and both ways set the task's status, call the manager's handler and only then mark the
 * task done. Update has to run each frame, as it drives the pool with scaled and real time.
 */
#include "framework/net/WebRequestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameException.h"
#include "framework/Services.h"
#include "framework/runtime/NamedComponent.h"

namespace GameFrame {

// ---- task ----

std::unique_ptr<WebRequestTask> WebRequestTask::Create(std::string uri, std::optional<std::string> postData,
                                                       int32_t priority, float timeout, std::any userData,
                                                       ResultCallBackType callback,
                                                       std::optional<WebRequestHeaders> headers) {
  // One counter serves every task and is raised before use, so the first serial id is 1.
  static int32_t serial = 0;
  auto t = std::make_unique<WebRequestTask>();
  t->Initialize(++serial, priority, std::move(callback));
  t->Status = WebRequestTaskStatus::Todo;
  t->uri_ = std::move(uri);
  t->postData_ = std::move(postData);
  t->timeout_ = timeout;
  t->userData_ = std::move(userData);
  t->headers_ = std::move(headers);
  return t;
}

void WebRequestTask::Clear() {
  TaskBase::Clear();
  Status = WebRequestTaskStatus::Todo;
  userData_.reset();
  uri_.clear();
  postData_.reset();
  timeout_ = 0;
}

// ---- agent ----

WebRequestAgent::WebRequestAgent(IWebRequestAgentHelper* helper) : helper_(helper) {
  if (!helper) throw GameFrameException("Web request agent helper is invalid.");
  // A helper that is also an engine object can be destroyed by the scene while the agent still
  // points at it. It is therefore tracked through a Ref as well; a plain helper has to outlive the
  // agent.
  if (auto* obj = dynamic_cast<engine::Object*>(helper)) {
    helperIsObject_ = true;
    helperObject_ = obj;
  }
}

IWebRequestAgentHelper* WebRequestAgent::LiveHelper() const {
  if (helperIsObject_ && !helperObject_) return nullptr;
  return helper_;
}

void WebRequestAgent::Initialize() {
  freeWaitTimes_ = 0;
  IWebRequestAgentHelper* h = LiveHelper();
  if (!h) return;
  // The handlers capture this agent by raw pointer, which is why Shutdown removes them by token.
  completeToken_ = h->AddWebRequestAgentHelperComplete(
      [this](IWebRequestAgentHelper&, WebRequestAgentHelperCompleteEventArgs& e) { OnHelperComplete(e); });
  errorToken_ = h->AddWebRequestAgentHelperError(
      [this](IWebRequestAgentHelper&, WebRequestAgentHelperErrorEventArgs& e) { OnHelperError(e); });
}

StartTaskStatus WebRequestAgent::Start(WebRequestTask* task) {
  if (!task) throw GameFrameException("Task is invalid.");
  task_ = task;
  task_->Status = WebRequestTaskStatus::Doing;
  if (WebRequestAgentStart) WebRequestAgentStart(*this);
  if (task_ != task) return StartTaskStatus::CanResume;  // reset from the start callback
  const WebRequestHeaders* headers = task->HttpHead() ? &*task->HttpHead() : nullptr;
  // With no live helper nothing is sent, but the task stays in Doing, so the time-out still ends
  // it with a failure.
  if (IWebRequestAgentHelper* h = LiveHelper()) {
    if (task->GetPostData())
      h->Request(task->WebRequestUri(), *task->GetPostData(), headers);
    else
      h->Request(task->WebRequestUri(), headers);
  }
  waitTime_ = 0;
  return StartTaskStatus::CanResume;
}

void WebRequestAgent::Update(float elapseSeconds, float realElapseSeconds) {
  if (!task_ || task_->Status != WebRequestTaskStatus::Doing) return;
  // Real time is counted, so a slowed or paused game still times out: with the default of 30, the
  // task fails in the first frame in which the sum reaches 30 seconds.
  waitTime_ += realElapseSeconds;
  if (waitTime_ < task_->Timeout()) return;
  // The helper reports only requests it sees finish in its own Update. A timed-out request is
  // aborted before that, so it is reported here.
  if (auto* r = Services::Report())
    r->ReportGameNetInfo(0, task_->WebRequestUri(), "0", 0, "Timeout", static_cast<int>(task_->Timeout() * 1000.0f));
  auto e = WebRequestAgentHelperErrorEventArgs::Create("Timeout");
  OnHelperError(e);
  e.Clear();
}

void WebRequestAgent::OnHelperComplete(WebRequestAgentHelperCompleteEventArgs& e) {
  // Resetting first frees the helper and keeps its Update from reporting this request again. The
  // response is unaffected, because the event record holds its own string.
  if (IWebRequestAgentHelper* h = LiveHelper()) h->Reset();
  if (!task_) return;
  WebRequestTask* task = task_;
  // Leaving Doing before the callback runs keeps the time-out check from failing a task that has
  // already ended.
  task->Status = WebRequestTaskStatus::Done;
  if (WebRequestAgentSuccess) WebRequestAgentSuccess(*this, e.GetWebResponseBytes());
  task->SetDone(true);
}

void WebRequestAgent::OnHelperError(WebRequestAgentHelperErrorEventArgs& e) {
  if (IWebRequestAgentHelper* h = LiveHelper()) h->Reset();
  if (!task_) return;
  WebRequestTask* task = task_;
  task->Status = WebRequestTaskStatus::Error;
  if (WebRequestAgentFailure) WebRequestAgentFailure(*this, e.ErrorMessage);
  task->SetDone(true);
}

void WebRequestAgent::Reset() {
  if (IWebRequestAgentHelper* h = LiveHelper()) h->Reset();
  task_ = nullptr;
  waitTime_ = 0;
}

void WebRequestAgent::Shutdown() {
  // Order matters: the running request is dropped, then the handlers are removed, and the helper
  // goes last because its own Shutdown may destroy it.
  Reset();
  if (IWebRequestAgentHelper* h = LiveHelper()) {
    h->RemoveWebRequestAgentHelperComplete(completeToken_);
    h->RemoveWebRequestAgentHelperError(errorToken_);
    h->Shutdown();
  }
}

// ---- manager ----

namespace {
engine::Ref<WebRequestManager>& Current() {
  static engine::Ref<WebRequestManager> current;
  return current;
}
}  // namespace

WebRequestManager* WebRequestManager::Existing() { return Current().Get(); }

WebRequestManager* WebRequestManager::Instance() { return NamedComponentInstance(Current(), "WebRequestManager"); }

int32_t WebRequestManager::AddWebRequest(const std::string& uri, std::optional<std::string> postData,
                                         int32_t priority, std::any userData, ResultCallBack resultCallback,
                                         const WebRequestHeaders* extraHeaders) {
  if (uri.empty()) throw GameFrameException("无效的web地址");
  // Agents are made on demand, at most one per call. With a capacity of 3 and two busy agents, a
  // new request creates the third; after that, requests wait in the pool for a free agent.
  if (pool_.FreeAgentCount() == 0 && pool_.TotalAgentCount() < pool_.Capacity())
    AddWebRequestAgentHelper(Helper::CreateHelper<EngineWebRequestAgentHelper>("EngineWebRequestAgentHelper"));
  // The task gets a copy, so later changes to the shared headers do not reach requests already
  // queued. An extra header replaces a shared one of the same name for this request alone.
  std::optional<WebRequestHeaders> headers = headers_;
  if (extraHeaders && !extraHeaders->empty()) {
    if (!headers) headers.emplace();
    for (const auto& [k, v] : *extraHeaders) (*headers)[k] = v;
  }
  auto task = WebRequestTask::Create(uri, std::move(postData), priority, timeout_, std::move(userData),
                                     std::move(resultCallback), std::move(headers));
  // The id is read before the move, since the task pointer is empty afterwards.
  const int32_t serial = task->SerialId();
  pool_.AddTask(std::move(task));
  return serial;
}

int32_t WebRequestManager::AddWebRequestText(const std::string& uri, const std::string& text, ResultCallBack cb,
                                             std::any userData) {
  std::optional<std::string> body;
  if (!text.empty()) body = text;
  return AddWebRequest(uri, std::move(body), 0, std::move(userData), std::move(cb));
}

int32_t WebRequestManager::AddWebRequestJson(const std::string& uri, const std::string* json, ResultCallBack cb,
                                             std::any userData, const WebRequestHeaders* extraHeaders) {
  std::optional<std::string> body;
  if (json) {
    body = *json;
    // The body itself stays out of the log: it carries player data.
    if (CLog::IsShowLog && json->size() > kLargeBodyBytes)
      CLog::Error(uri + "传输的数据大于14KB，请优化数据存储:length=" + std::to_string(json->size()));
  }
  return AddWebRequest(uri, std::move(body), 0, std::move(userData), std::move(cb), extraHeaders);
}

void WebRequestManager::AddWebRequestAgentHelper(IWebRequestAgentHelper* helper) {
  auto agent = std::make_unique<WebRequestAgent>(helper);
  // The lambdas hold this manager by raw pointer; the agents live in its own pool, which OnDestroy
  // shuts down if Shutdown has not done so.
  agent->WebRequestAgentStart = [this](WebRequestAgent& a) { OnAgentStart(a); };
  agent->WebRequestAgentSuccess = [this](WebRequestAgent& a, const std::string& b) { OnAgentSuccess(a, b); };
  agent->WebRequestAgentFailure = [this](WebRequestAgent& a, const std::string& e) { OnAgentFailure(a, e); };
  pool_.AddAgent(std::move(agent));
}

void WebRequestManager::OnAgentStart(WebRequestAgent& agent) {
  WebRequestTask* t = agent.Task();
  if (!t || !t->ResultCallBack()) return;
  auto e = WebRequestStartEventArgs::Create(t->SerialId(), t->WebRequestUri(), t->UserData());
  // The callback is copied before the call, so the function being run survives even if the
  // receiver removes the request and its task is cleared.
  auto cb = t->ResultCallBack();
  cb(0, e);
  e.Clear();
}

void WebRequestManager::OnAgentSuccess(WebRequestAgent& agent, const std::string& bytes) {
  WebRequestTask* t = agent.Task();
  if (!t || !t->ResultCallBack()) return;
  auto e = WebRequestSuccessEventArgs::Create(t->SerialId(), t->WebRequestUri(), bytes, t->UserData());
  auto cb = t->ResultCallBack();
  cb(1, e);
  e.Clear();
}

void WebRequestManager::OnAgentFailure(WebRequestAgent& agent, const std::string& error) {
  WebRequestTask* t = agent.Task();
  if (!t || !t->ResultCallBack()) return;
  auto e = WebRequestFailureEventArgs::Create(t->SerialId(), t->WebRequestUri(), error, t->UserData());
  auto cb = t->ResultCallBack();
  cb(2, e);
  e.Clear();
}

void WebRequestManager::SetRequestHeader(const std::string& name, const std::string& value) {
  if (!headers_) headers_.emplace();
  (*headers_)[name] = value;
  // Only the name is logged, because a shared header may hold the log-in token.
  CLog::NetLog("设置Header[" + name + "]：");
}

bool WebRequestManager::RemoveRequestHeader(const std::string& name) {
  return headers_ && headers_->erase(name) > 0;
}

void WebRequestManager::ClearRequestHeader() {
  // The map is emptied but stays set, so later tasks carry an empty header map rather than none.
  if (headers_) headers_->clear();
}

void WebRequestManager::Update() { pool_.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime()); }

void WebRequestManager::Shutdown() {
  // Destroying the scene object leads to OnDestroy, so the flag makes sure the pool is shut down
  // once, whichever of the two comes first.
  if (!shutDown_) {
    shutDown_ = true;
    pool_.Shutdown();
  }
  // The shared slot is emptied only when it still names this manager, so a successor already
  // stored there is kept.
  if (Current().Get() == this) Current().Reset();
  if (gameObject() && !gameObject()->IsDestroying()) engine::Object::Destroy(gameObject());
}

void WebRequestManager::OnDestroy() {
  if (!shutDown_) {
    shutDown_ = true;
    pool_.Shutdown();
  }
  if (Current().Get() == this) Current().Reset();
}

}  // namespace GameFrame
