/*
 * Runs one web request at a time for a download agent. Body pieces are raised as they arrive,
 * while the end, good or bad, is raised from Update. Every start resets the previous request
 * first, and request_ tells whether the work in hand is still current.
 */
#include "framework/net/DownloadAgentHelper.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "framework/boot/CLog.h"

namespace GameFrame {

// All four events need a listener before a download may start.
bool EngineWebRequestDownloadAgentHelper::HandlersReady() const {
  return !updateBytes_.Empty() && !updateLength_.Empty() && !complete_.Empty() && !error_.Empty();
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri, const std::any&) {
  if (!HandlersReady()) {
    CLog::Error("Download agent helper handler is invalid.");
    return;
  }
  Send(downloadUri, {});
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri, int64_t fromPosition,
                                                   const std::any&) {
  if (!HandlersReady()) return;
  Send(downloadUri, "bytes=" + std::to_string(fromPosition) + "-");
}

void EngineWebRequestDownloadAgentHelper::Download(const std::string& downloadUri, int64_t fromPosition,
                                                   int64_t toPosition, const std::any&) {
  if (!HandlersReady()) {
    CLog::Error("Download agent helper handler is invalid.");
    return;
  }
  // Both ends are inclusive in an HTTP range: 0 and 99 ask for 100 bytes.
  Send(downloadUri, "bytes=" + std::to_string(fromPosition) + "-" + std::to_string(toPosition));
}

void EngineWebRequestDownloadAgentHelper::Send(const std::string& uri, const std::string& range) {
  Reset();
  if (!engine::WebRequest::IsSecureOrLoopback(uri)) {
    // Only noted here; Update raises the error, so handlers are not called from inside Download.
    refused_ = "Download uri refused: only https, or http to this machine: " + uri;
    CLog::Error(refused_);
    return;
  }
  auto r = engine::WebRequest::Get(uri);
  if (!range.empty()) r->SetRequestHeader("Range", range);
  engine::Ref<EngineWebRequestDownloadAgentHelper> self(this);
  r->SetBodyReceiver([self](const char* data, size_t size) {
    if (auto* h = self.Get()) h->OnBody(data, size);
  });
  request_ = r;
  r->Send();
}

void EngineWebRequestDownloadAgentHelper::OnBody(const char* data, size_t size) {
  // Records hold 32-bit lengths: a large arrival goes out in several pieces.
  constexpr size_t kMaxPiece = static_cast<size_t>(std::numeric_limits<int32_t>::max());
  // Used only for comparison, to notice that a handler has reset or replaced the request.
  const engine::WebRequest* current = request_.get();
  for (size_t at = 0; at < size && request_.get() == current;) {
    // With a 5,000,000,000-byte arrival the pieces are 2,147,483,647 twice, then 705,032,706.
    const size_t n = std::min(size - at, kMaxPiece);
    const auto length = static_cast<int32_t>(n);
    auto bytes = DownloadAgentHelperUpdateBytesEventArgs::Create(std::span<const char>(data + at, n), 0, length);
    // Raise clears the record after the handlers return, so they must use the bytes during the
    // call.
    Raise(updateBytes_, bytes);
    if (request_.get() != current) return;  // reset by a handler (a failed write)
    auto delta = DownloadAgentHelperUpdateLengthEventArgs::Create(length);
    Raise(updateLength_, delta);
    at += n;
  }
}

void EngineWebRequestDownloadAgentHelper::Reset() {
  refused_.clear();
  if (!request_) return;
  // Detached before the abort, so anything the abort calls back finds no current request.
  engine::WebRequestPtr r = std::move(request_);
  request_.reset();
  r->Abort();
}

void EngineWebRequestDownloadAgentHelper::Dispose() {
  // Shutdown disposes and then destroys the object, whose OnDestroy disposes again; the second
  // call must do nothing.
  if (disposed_) return;
  disposed_ = true;
  Reset();
}

void EngineWebRequestDownloadAgentHelper::Shutdown() {
  Dispose();
  if (gameObject() && !gameObject()->IsDestroying()) engine::Object::Destroy(gameObject());
}

void EngineWebRequestDownloadAgentHelper::Update() {
  if (!refused_.empty()) {
    auto e = DownloadAgentHelperErrorEventArgs::Create(false, std::move(refused_));
    refused_.clear();
    Raise(error_, e);
    return;
  }
  if (!request_ || !request_->IsDone()) return;
  // Released before the events are raised, so a handler can start the next download at once
  // without it being cleared here.
  engine::WebRequestPtr r = std::move(request_);
  request_.reset();
  if (r->Result() == engine::WebRequestResult::Success) {
    auto e = DownloadAgentHelperCompleteEventArgs::Create(static_cast<int64_t>(r->DownloadedBytes()));
    Raise(complete_, e);
  } else {
    // The flag is true only for status 416, which tells the listener that the requested range was
    // the problem.
    auto e = DownloadAgentHelperErrorEventArgs::Create(r->ResponseCode() == RangeNotSatisfiableErrorCode, r->Error());
    Raise(error_, e);
  }
}

}  // namespace GameFrame
