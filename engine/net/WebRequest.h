#pragma once
#include <cstdint>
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
  uint64_t DownloadedBytes() const { return downloaded_; }
  float UploadProgress() const;

 private:
  friend class WebRequestSystem;
  WebRequest(std::string method, std::string url);
  void Finish(WebRequestResult r, std::string error);

  std::string method_, url_, uploadBody_, contentType_, downloadFile_;
  std::map<std::string, std::string> requestHeaders_;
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
