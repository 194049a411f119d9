/*
 * Runs the web requests over one curl multi handle, moved on by Pump. Start configures a curl easy
 * handle for a request and puts the request in running_, which keeps it alive while curl holds raw
 * pointers to it. During curl_multi_perform the static callbacks fill in the request; Pump then
 * hands received bytes to receivers and finishes the transfers curl reports as done. A request
 * leaves running_ and its handle leaves the multi handle before Finish, which frees that handle.
 */
#include "engine/net/WebRequestSystem.h"

#include "engine/net/WebTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};
CURLM* M(void* p) { return static_cast<CURLM*>(p); }
}  // namespace

WebRequestSystem::WebRequestSystem() {
  // A function-local static: curl's global set-up happens once, before the first multi handle is
  // made, and is undone at program exit.
  static CurlGlobal global;
  multi_ = curl_multi_init();
}

WebRequestSystem::~WebRequestSystem() {
  auto running = std::move(running_);
  running_.clear();
  for (auto& r : running) {
    if (r->transfer_ && r->transfer_->easy) curl_multi_remove_handle(M(multi_), r->transfer_->easy);
    r->Finish(WebRequestResult::Aborted, "Request aborted");
  }
  curl_multi_cleanup(M(multi_));
}

size_t WebRequestSystem::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<WebRequest*>(user);
  size_t n = size * count;
  auto& t = *r->transfer_;
  if (r->receiver_) {
    // libcurl may not be re-entered from here: the receiver runs after the transfer step.
    r->pending_.append(data, n);
  } else if (t.file) {
    if (std::fwrite(data, 1, n, t.file) != n) {
      t.writeFailed = true;
      return 0;  // makes curl stop the transfer
    }
  } else {
    r->body_.append(data, n);
  }
  r->downloaded_ += n;
  return n;
}

size_t WebRequestSystem::OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<WebRequest*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.rfind("HTTP/", 0) == 0) r->responseHeaders_.clear();  // a new answer (after a redirect)
  // Splits at the first colon, so "Content-Length: 42" is stored as "content-length" with "42".
  // Lines without a colon, such as the blank line that ends the headers, are skipped, and a
  // repeated name keeps its last value.
  size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' ')) value.remove_suffix(1);
    r->responseHeaders_[name] = std::string(value);
  }
  return n;
}

int WebRequestSystem::OnProgress(void* user, long long dlTotal, long long, long long ulTotal, long long ulNow) {
  auto* r = static_cast<WebRequest*>(user);
  // curl passes 0 while the size is unknown; the last known size is then kept.
  if (dlTotal > 0) r->expected_ = static_cast<uint64_t>(dlTotal);
  r->uploadTotal_ = static_cast<uint64_t>(ulTotal);
  r->uploaded_ = static_cast<uint64_t>(ulNow);
  return 0;
}

bool WebRequestSystem::Configure(WebRequest& r) {
  r.transfer_ = std::make_unique<WebRequest::Transfer>();
  auto& t = *r.transfer_;
  t.easy = curl_easy_init();
  if (!t.easy) return false;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url_.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  // Redirects may not leave HTTP(S) for another scheme.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebRequestSystem::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &WebRequestSystem::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WebRequestSystem::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &r);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  if (r.timeoutSeconds_ > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(r.timeoutSeconds_));
  if (r.method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // curl does not copy this body, so uploadBody_ must stay unchanged until the transfer ends.
    // The explicit size lets it contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.uploadBody_.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.uploadBody_.size()));
    if (!r.contentType_.empty() && !r.requestHeaders_.count("Content-Type"))
      t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType_).c_str());
  }
  for (auto& [name, value] : r.requestHeaders_) {
    // A line break in a header would let a value smuggle in more headers.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      Log::Warning("web request header '" + name + "' refused: line break or colon in it");
      continue;
    }
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  }
  if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  // A receiver takes precedence over a download file. A directory that could not be made shows up
  // below as a failed fopen.
  if (!r.downloadFile_.empty() && !r.receiver_) {
    t.filePart = r.downloadFile_ + ".download";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(r.downloadFile_).parent_path(), ec);
    t.file = std::fopen(t.filePart.c_str(), "wb");
    if (!t.file) return false;
  }
  return true;
}

void WebRequestSystem::Start(const std::shared_ptr<WebRequest>& r) {
  // A request that fails here finishes before Send returns and never enters running_; Finish frees
  // whatever Configure had set up.
  if (!Configure(*r)) {
    bool fileFailed = !r->downloadFile_.empty() && !r->receiver_;
    r->Finish(fileFailed ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError,
              fileFailed ? "cannot open the download file" : "cannot set up the request");
    return;
  }
  curl_multi_add_handle(M(multi_), r->transfer_->easy);
  running_.push_back(r);
}

void WebRequestSystem::Abort(WebRequest& r) {
  auto it = std::find_if(running_.begin(), running_.end(), [&](auto& p) { return p.get() == &r; });
  // Not running: either never sent, or already finished, in which case Finish does nothing.
  if (it == running_.end()) {
    r.Finish(WebRequestResult::Aborted, "Request aborted");
    return;
  }
  // The list may hold the last owner; without this copy, the erase could destroy r while it is
  // still in use.
  std::shared_ptr<WebRequest> keep = *it;
  running_.erase(it);
  if (r.transfer_ && r.transfer_->easy) curl_multi_remove_handle(M(multi_), r.transfer_->easy);
  r.Finish(WebRequestResult::Aborted, "Request aborted");
}

void WebRequestSystem::Pump() {
  if (running_.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(M(multi_), &stillRunning);
  // Receivers may abort requests, which changes the list.
  std::vector<std::shared_ptr<WebRequest>> receiving;
  for (auto& r : running_)
    if (!r->pending_.empty()) receiving.push_back(r);
  // A receiver called earlier in this loop may have aborted this request.
  for (auto& r : receiving)
    if (!r->IsDone()) r->DeliverBody();
  int queued = 0;
  // Runs after the receivers, so that the last bytes arrive before the request completes.
  while (CURLMsg* msg = curl_multi_info_read(M(multi_), &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The handle and the result are copied out because msg is no longer valid once the handle is
    // removed below.
    CURL* easy = msg->easy_handle;
    CURLcode code = msg->data.result;
    auto it = std::find_if(running_.begin(), running_.end(),
                           [&](auto& p) { return p->transfer_ && p->transfer_->easy == easy; });
    if (it == running_.end()) continue;
    std::shared_ptr<WebRequest> r = *it;
    // Erased before Finish, so code run on completion can start or abort requests without
    // disturbing this loop, which searches the list anew for each message.
    running_.erase(it);
    curl_multi_remove_handle(M(multi_), easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r->responseCode_ = status;
    if (code == CURLE_OK) {
      bool isFile = r->url_.rfind("file:", 0) == 0;
      // curl counts an answer of 404 as a completed transfer, so the status is checked here: 404
      // gives ProtocolError with the text "HTTP/1.1 404". A download file is then discarded, since
      // Finish keeps it only on Success.
      if (!isFile && status >= 400)
        r->Finish(WebRequestResult::ProtocolError, "HTTP/1.1 " + std::to_string(status));
      else
        r->Finish(WebRequestResult::Success, {});
    } else if (r->transfer_->writeFailed) {
      r->Finish(WebRequestResult::DataProcessingError, "cannot write the download file");
    } else {
      // An empty errorBuffer means curl gave no detail; the general text for the code is used
      // then.
      std::string text = r->transfer_->errorBuffer[0] ? r->transfer_->errorBuffer : curl_easy_strerror(code);
      r->Finish(WebRequestResult::ConnectionError, text);
    }
  }
}

}  // namespace engine
