/*
 * Runs one engine web request at a time, polls it each frame and passes its outcome to the
 * registered complete or error handlers. Both request forms go through Send, which aborts a
 * request still held, notes the start time and stores the new one for Update to watch. Update
 * leaves the finished request in place, so a handler has to call Reset, or the same result is
 * reported again on the next frame.
 */
#include "framework/net/WebRequestAgentHelper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "framework/Services.h"

namespace GameFrame {

namespace {
template <class L>
void RemoveToken(L& list, uint64_t t) {
  list.erase(std::remove_if(list.begin(), list.end(), [t](const auto& p) { return p.first == t; }), list.end());
}

void ReportNet(const std::string& url, const char* result, int errorCode, const std::string& error, double since) {
  auto ms = static_cast<int>((engine::Time::UnscaledTime() - since) * 1000.0);
  if (auto* r = Services::Report()) r->ReportGameNetInfo(0, url, result, errorCode, error, ms);
}
}  // namespace

IWebRequestAgentHelper::Token EngineWebRequestAgentHelper::AddWebRequestAgentHelperComplete(HelperCompleteHandler h) {
  // Both handler lists draw from one counter that starts at 1, so a token is unique across the two
  // and 0 can stand for none.
  complete_.list.emplace_back(nextToken_, std::move(h));
  return nextToken_++;
}
void EngineWebRequestAgentHelper::RemoveWebRequestAgentHelperComplete(Token t) { RemoveToken(complete_.list, t); }
IWebRequestAgentHelper::Token EngineWebRequestAgentHelper::AddWebRequestAgentHelperError(HelperErrorHandler h) {
  error_.list.emplace_back(nextToken_, std::move(h));
  return nextToken_++;
}
void EngineWebRequestAgentHelper::RemoveWebRequestAgentHelperError(Token t) { RemoveToken(error_.list, t); }

void EngineWebRequestAgentHelper::Request(const std::string& uri, const WebRequestHeaders* headers) {
  // A GET needs a handler in both lists; otherwise it is logged and dropped, and no event follows.
  if (complete_.list.empty() || error_.list.empty()) {
    CLog::Error("Web request agent helper handler is invalid.");
    return;
  }
  Send(engine::WebRequest::Get(uri), headers);
}

void EngineWebRequestAgentHelper::Request(const std::string& uri, const std::string& postData,
                                          const WebRequestHeaders* headers) {
  // A POST usually carries player data: it goes out even when nobody listens
  // for its end, and the agent's time-out still ends the task.
  if (complete_.list.empty() || error_.list.empty()) CLog::Error("Web request agent helper handler is invalid.");
  Send(engine::WebRequest::Post(uri, postData, kContentType), headers);
}

void EngineWebRequestAgentHelper::Send(const engine::WebRequestPtr& r, const WebRequestHeaders* headers) {
  if (request_) request_->Abort();
  r->SetRequestHeader("Content-Type", kContentType);
  if (headers)
    for (const auto& [name, value] : *headers) r->SetRequestHeader(name, value);
  request_ = r;
  sendTime_ = engine::Time::UnscaledTime();
  r->Send();
}

void EngineWebRequestAgentHelper::Reset() {
  if (!request_) return;
  // The member is emptied before the abort, so code that looks at the helper meanwhile finds no
  // current request.
  engine::WebRequestPtr r = std::move(request_);
  request_.reset();
  r->Abort();
}

void EngineWebRequestAgentHelper::Dispose() {
  if (disposed_) return;
  // Shutdown disposes first and then destroys the scene object, whose OnDestroy disposes again;
  // the flag makes that second call do nothing.
  disposed_ = true;
  Reset();
}

void EngineWebRequestAgentHelper::Shutdown() {
  CLog::Log("摧毁下载辅助器");
  Dispose();
  if (gameObject() && !gameObject()->IsDestroying()) engine::Object::Destroy(gameObject());
}

void EngineWebRequestAgentHelper::Update() {
  if (!request_ || !request_->IsDone()) return;
  engine::WebRequestPtr r = request_;  // a handler resets the helper
  const auto result = r->Result();
  if (result == engine::WebRequestResult::Success) {
    ReportNet(r->Url(), "1", 0, "", sendTime_);
    auto e = WebRequestAgentHelperCompleteEventArgs::Create(r->Text());
    // The loop runs over a copy, so a handler may add or remove handlers without breaking the
    // iteration.
    auto handlers = complete_.list;
    for (auto& [t, h] : handlers) h(*this, e);
    e.Clear();
  } else {
    // Analytics gets 2 for a protocol error and 1 for the other failures; success is reported with
    // 0.
    const int code = result == engine::WebRequestResult::ProtocolError ? 2 : 1;
    ReportNet(r->Url(), "0", code, r->Error(), sendTime_);
    auto e = WebRequestAgentHelperErrorEventArgs::Create(r->Error());
    auto handlers = error_.list;
    for (auto& [t, h] : handlers) h(*this, e);
    e.Clear();
  }
}

}  // namespace GameFrame
