#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

enum class WebRequestResult {
  InProgress,
  Success,
  ConnectionError,      // no answer: refused, unreachable, time-out, TLS failure
  ProtocolError,        // an answer with an HTTP status of 400 or more
  DataProcessingError,  // the answer could not be stored (download file)
  Aborted,
};

// One HTTP(S) or file request. It runs on the engine's web-request system,
// which drives every transfer from the main thread once a frame, so results
// and completion callbacks arrive there. Certificates are always verified.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static std::shared_ptr<WebRequest> Get(std::string url);
  // `body` is sent as is; an empty content type sends none.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                          std::string contentType = "application/json");
  ~WebRequest();

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  void SetRequestHeader(std::string name, std::string value);
  const std::map<std::string, std::string>& RequestHeaders() const { return requestHeaders_; }
  // Whole-request limit in seconds of wall time; 0 means none.
  void SetTimeout(int seconds) { timeoutSeconds_ = seconds; }
  int Timeout() const { return timeoutSeconds_; }
  // Writes the answer's body to this file (through "<path>.download") instead of memory.
  void SetDownloadFile(std::string path) { downloadFile_ = std::move(path); }
  // Takes the answer's body piece by piece instead: called on the main thread
  // with what arrived since the last frame, before the request completes; the
  // body is then neither kept (Text() stays empty) nor written to a file.
  // The receiver may abort the request.
  using BodyReceiver = std::function<void(const char* data, size_t size)>;
  void SetBodyReceiver(BodyReceiver receiver) { receiver_ = std::move(receiver); }

  // True for https, and for plain http only to a loopback host: what may carry
  // content the program stores and uses.
  static bool IsSecureOrLoopback(const std::string& url);

  // Starts the transfer; the operation completes on a later frame.
  AsyncOperationPtr Send();
  void Abort();

  bool IsDone() const { return result_ != WebRequestResult::InProgress; }
  WebRequestResult Result() const { return result_; }
  long ResponseCode() const { return responseCode_; }
  const std::string& Error() const { return error_; }
  const std::string& Text() const { return body_; }
  std::string ResponseHeader(std::string_view name) const;  // case-insensitive
  float DownloadProgress() const;
  // Body bytes received so far.
  uint64_t DownloadedBytes() const { return downloaded_; }
  float UploadProgress() const;

 private:
  friend class WebRequestSystem;
  WebRequest(std::string method, std::string url);
  void Finish(WebRequestResult r, std::string error);
  // Hands the body received since the last call to the receiver.
  void DeliverBody();

  std::string method_, url_, uploadBody_, contentType_, downloadFile_;
  std::map<std::string, std::string> requestHeaders_;
  BodyReceiver receiver_;
  std::string pending_;  // received for the receiver, not yet handed over
  int timeoutSeconds_ = 0;
  bool sent_ = false;

  WebRequestResult result_ = WebRequestResult::InProgress;
  long responseCode_ = 0;
  std::string error_, body_;
  std::map<std::string, std::string> responseHeaders_;  // names in lower case
  uint64_t downloaded_ = 0, expected_ = 0, uploaded_ = 0, uploadTotal_ = 0;
  std::shared_ptr<AsyncOperation> operation_;
  struct Transfer;
  std::unique_ptr<Transfer> transfer_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

}  // namespace engine
