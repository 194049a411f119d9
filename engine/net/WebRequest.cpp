#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/net/WebTransfer.h"

namespace engine {

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest("GET", std::move(url)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
  auto r = std::shared_ptr<WebRequest>(new WebRequest("POST", std::move(url)));
  r->uploadBody_ = std::move(body);
  r->contentType_ = std::move(contentType);
  return r;
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  requestHeaders_[std::move(name)] = std::move(value);
}

std::string WebRequest::ResponseHeader(std::string_view name) const {
  auto it = responseHeaders_.find(Lower(name));
  return it == responseHeaders_.end() ? std::string() : it->second;
}

float WebRequest::DownloadProgress() const {
  if (IsDone()) return 1.0f;
  return expected_ > 0 ? static_cast<float>(downloaded_) / static_cast<float>(expected_) : 0.0f;
}

float WebRequest::UploadProgress() const {
  if (IsDone()) return 1.0f;
  return uploadTotal_ > 0 ? static_cast<float>(uploaded_) / static_cast<float>(uploadTotal_) : 0.0f;
}

AsyncOperationPtr WebRequest::Send() {
  if (operation_) return operation_;
  operation_ = std::make_shared<AsyncOperation>();
  sent_ = true;
  Engine* e = Engine::Current();
  if (!e) {
    Finish(WebRequestResult::ConnectionError, "no engine is running");
    return operation_;
  }
  e->GetOrAddSystem<WebRequestSystem>()->Start(shared_from_this());
  return operation_;
}

void WebRequest::Abort() {
  if (IsDone()) return;
  if (Engine* e = Engine::Current())
    if (auto* s = e->GetSystem<WebRequestSystem>()) {
      s->Abort(*this);
      return;
    }
  Finish(WebRequestResult::Aborted, "Request aborted");
}

void WebRequest::Finish(WebRequestResult r, std::string error) {
  if (IsDone()) return;
  if (transfer_ && transfer_->file) {
    std::fclose(transfer_->file);
    transfer_->file = nullptr;
    if (r == WebRequestResult::Success) {
      std::error_code ec;
      std::filesystem::rename(transfer_->filePart, downloadFile_, ec);
      if (ec) {
        r = WebRequestResult::DataProcessingError;
        error = "cannot store the download: " + ec.message();
      } else {
        transfer_->filePart.clear();
      }
    }
  }
  result_ = r;
  error_ = std::move(error);
  transfer_.reset();
  if (operation_) operation_->Complete();
}

}  // namespace engine
