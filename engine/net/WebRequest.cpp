/*
 * Holds the state of one web request from creation to its result, while the transfer itself is run
 * by WebRequestSystem. Send creates the operation and hands the request over; the system then
 * fills in the body, headers and counters, and calls DeliverBody and Finish. Finish settles the
 * result, stores a downloaded file, frees the curl side and completes the operation.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/net/WebTransfer.h"

#include <curl/curl.h>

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
  // A finished request reports 1 even if it failed. Before that, an unknown size gives 0, and 50
  // of 200 bytes gives 0.25.
  if (IsDone()) return 1.0f;
  return expected_ > 0 ? static_cast<float>(downloaded_) / static_cast<float>(expected_) : 0.0f;
}

float WebRequest::UploadProgress() const {
  if (IsDone()) return 1.0f;
  return uploadTotal_ > 0 ? static_cast<float>(uploaded_) / static_cast<float>(uploadTotal_) : 0.0f;
}

AsyncOperationPtr WebRequest::Send() {
  if (operation_) return operation_;
  // Created before Start, which may finish the request at once: Finish completes the operation
  // only if it exists.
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

void WebRequest::DeliverBody() {
  if (pending_.empty() || !receiver_) return;
  std::string piece;
  piece.swap(pending_);
  auto keep = shared_from_this();  // the receiver may drop the last other owner
  // A copy, so that a receiver that replaces itself through SetBodyReceiver does not destroy the
  // function being run.
  BodyReceiver receiver = receiver_;
  receiver(piece.data(), piece.size());
}

bool WebRequest::IsSecureOrLoopback(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool ok = false;
  char* scheme = nullptr;
  char* host = nullptr;
  // The parsed host is compared, so a URL with localhost as its user name before an @ is judged by
  // the host after it.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string s = Lower(scheme), h = Lower(host);
    if (s == "https") {
      ok = true;
    } else if (s == "http") {
      ok = h == "localhost" || h == "[::1]" || h.rfind("127.", 0) == 0;
      // "127.evil.example" is a name, not an address.
      if (ok && h.rfind("127.", 0) == 0)
        ok = h.find_first_not_of("0123456789.") == std::string::npos;
    }
  }
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return ok;
}

void WebRequest::Finish(WebRequestResult r, std::string error) {
  // The first result stands; later calls change nothing.
  if (IsDone()) return;
  if (r == WebRequestResult::Aborted) pending_.clear();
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
        // The name is cleared because ~Transfer deletes the file that filePart names. After a
        // failure or an abort it stays set, and the partial file is removed.
        transfer_->filePart.clear();
      }
    }
  }
  result_ = r;
  error_ = std::move(error);
  // This frees the easy handle, so WebRequestSystem takes it out of the multi handle before
  // calling Finish. The result is already set when Complete runs.
  transfer_.reset();
  if (operation_) operation_->Complete();
}

}  // namespace engine
