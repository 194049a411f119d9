#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/net/GameFrameTaskPool.h"
#include "framework/net/WebRequestAgentHelper.h"
#include "framework/net/WebRequestEventArgs.h"

namespace GameFrame {

enum class WebRequestTaskStatus : uint8_t { Todo = 0, Doing = 1, Done = 2, Error = 3 };

class WebRequestTask : public TaskBase {
 public:
  // `postData` empty: a GET.
  static std::unique_ptr<WebRequestTask> Create(std::string uri, std::optional<std::string> postData,
                                                int32_t priority, float timeout, std::any userData,
                                                ResultCallBackType callback,
                                                std::optional<WebRequestHeaders> headers);

  WebRequestTaskStatus Status = WebRequestTaskStatus::Todo;
  const std::string& WebRequestUri() const { return uri_; }
  const std::optional<std::string>& GetPostData() const { return postData_; }
  float Timeout() const { return timeout_; }
  const std::any& UserData() const { return userData_; }
  // A copy of the manager's shared headers (plus this request's own) at creation; empty when there were none.
  const std::optional<WebRequestHeaders>& HttpHead() const { return headers_; }

  std::string Description() const override { return uri_; }
  void Clear() override;

 private:
  std::string uri_;
  std::optional<std::string> postData_;
  float timeout_ = 0;
  std::any userData_;
  std::optional<WebRequestHeaders> headers_;
};

// One task at a time through its helper, with a time-out in real time.
class WebRequestAgent : public ITaskAgent<WebRequestTask> {
 public:
  explicit WebRequestAgent(IWebRequestAgentHelper* helper);

  float FreeWaitTimes() const override { return freeWaitTimes_; }
  void SetFreeWaitTimes(float s) override { freeWaitTimes_ = s; }
  WebRequestTask* Task() const override { return task_; }
  void Initialize() override;
  StartTaskStatus Start(WebRequestTask* task) override;
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Reset() override;
  void Shutdown() override;

  std::function<void(WebRequestAgent&)> WebRequestAgentStart;
  std::function<void(WebRequestAgent&, const std::string& bytes)> WebRequestAgentSuccess;
  std::function<void(WebRequestAgent&, const std::string& error)> WebRequestAgentFailure;

  IWebRequestAgentHelper* Helper() const { return helper_; }

 private:
  void OnHelperComplete(WebRequestAgentHelperCompleteEventArgs& e);
  void OnHelperError(WebRequestAgentHelperErrorEventArgs& e);

  // The helper unless it was a scene object that has since been destroyed.
  IWebRequestAgentHelper* LiveHelper() const;

  IWebRequestAgentHelper* helper_;
  bool helperIsObject_ = false;
  engine::Ref<engine::Object> helperObject_;
  WebRequestTask* task_ = nullptr;
  float waitTime_ = 0;  // real seconds since the request was sent
  float freeWaitTimes_ = 0;
  IWebRequestAgentHelper::Token completeToken_ = 0, errorToken_ = 0;
};

// The one place the game issues HTTP requests from. Every outcome goes to the
// result callback given with the request: kind 0 start, 1 success, 2 failure.
class WebRequestManager : public engine::Behaviour {
 public:
  using ResultCallBack = TaskBase::ResultCallBackType;
  static constexpr float kDefaultTimeout = 30.0f;
  static constexpr size_t kLargeBodyBytes = 14336;

  static WebRequestManager* Instance();
  // The manager when one exists; never makes one.
  static WebRequestManager* Existing();

  // The full form; an empty URI throws "无效的web地址". `extraHeaders` belong to this request only.
  int32_t AddWebRequest(const std::string& webRequestUri, std::optional<std::string> postData, int32_t priority,
                        std::any userData, ResultCallBack resultCallback,
                        const WebRequestHeaders* extraHeaders = nullptr);
  int32_t AddWebRequest(const std::string& uri, ResultCallBack cb) { return AddWebRequest(uri, std::nullopt, 0, {}, std::move(cb)); }
  int32_t AddWebRequest(const std::string& uri, int32_t priority, ResultCallBack cb) {
    return AddWebRequest(uri, std::nullopt, priority, {}, std::move(cb));
  }
  int32_t AddWebRequestWithUserData(const std::string& uri, std::any userData, ResultCallBack cb) {
    return AddWebRequest(uri, std::nullopt, 0, std::move(userData), std::move(cb));
  }
  int32_t AddWebRequestBytes(const std::string& uri, std::string bytes, ResultCallBack cb, int32_t priority = 0) {
    return AddWebRequest(uri, std::move(bytes), priority, {}, std::move(cb));
  }
  // A text body: empty text sends a GET.
  int32_t AddWebRequestText(const std::string& uri, const std::string& text, ResultCallBack cb, std::any userData);
  // An object body as JSON text; a null JSON sends a GET. Warns (while logging is on) above 14336 bytes.
  int32_t AddWebRequestJson(const std::string& uri, const std::string* json, ResultCallBack cb, std::any userData,
                            const WebRequestHeaders* extraHeaders = nullptr);

  bool RemoveWebRequest(int32_t serialId) { return pool_.RemoveTask(serialId); }
  void RemoveAllWebRequests() { pool_.RemoveAllTasks(); }
  std::vector<TaskInfo> GetAllWebRequestInfos() const { return pool_.GetAllTaskInfos(); }

  void SetRequestHeader(const std::string& name, const std::string& value);
  // Drops one shared header (the token at log-out); true when it was there.
  bool RemoveRequestHeader(const std::string& name);
  void ClearRequestHeader();
  const std::optional<WebRequestHeaders>& SharedHeaders() const { return headers_; }

  float Timeout() const { return timeout_; }
  void SetTimeout(float s) { timeout_ = s; }
  int32_t WorkingTaskCapacity() const { return pool_.Capacity(); }
  void SetWorkingTaskCapacity(int32_t c) { pool_.SetCapacity(c); }
  int32_t TotalAgentCount() const { return pool_.TotalAgentCount(); }
  int32_t FreeAgentCount() const { return pool_.FreeAgentCount(); }
  int32_t WorkingAgentCount() const { return pool_.WorkingAgentCount(); }
  int32_t WaitingTaskCount() const { return pool_.WaitingTaskCount(); }
  GameFrameTaskPool<WebRequestTask>& Pool() { return pool_; }

  void Shutdown();
  void Update() override;
  void OnDestroy() override;

  void AddWebRequestAgentHelper(IWebRequestAgentHelper* helper);

 private:
  void OnAgentStart(WebRequestAgent& agent);
  void OnAgentSuccess(WebRequestAgent& agent, const std::string& bytes);
  void OnAgentFailure(WebRequestAgent& agent, const std::string& error);

  GameFrameTaskPool<WebRequestTask> pool_;
  float timeout_ = kDefaultTimeout;
  std::optional<WebRequestHeaders> headers_;
  bool shutDown_ = false;
};

}  // namespace GameFrame
