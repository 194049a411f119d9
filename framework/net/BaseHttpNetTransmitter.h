#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/boot/GameFrameEventArgs.h"
#include "framework/net/HttpProtocol.h"

namespace GameFrame {

// Holds a protocol table (id -> URL and answer handler), encrypts request
// bodies, hands them to the web request manager and turns every answer into
// bus messages, an analytics report on failure and a handler call.
// Logs carry protocol ids, serials, sizes and codes, never bodies or tokens.
class BaseHttpNetTransmitter : public std::enable_shared_from_this<BaseHttpNetTransmitter> {
 public:
  using Handler = std::function<void(const std::string& text)>;

  BaseHttpNetTransmitter();
  virtual ~BaseHttpNetTransmitter() = default;

  int32_t Id() const { return id_; }
  bool Encrypted() const { return encrypt_; }
  const std::string& BaseUrl() const { return m_baseUrl; }
  bool IsDisposed() const { return disposed_; }
  void Setup(std::string baseUrl, bool encrypt);

  void AddHttpProtocol(int32_t id, const std::string& url, Handler handler);
  // The web request serial id, or -1 when nothing was sent.
  // Json is the full json type at the call, so only callers that serialise
  // a request need nlohmann/json.hpp.
  template <class R, class Json = nlohmann::ordered_json>
  int32_t Send(int32_t id, const R* request) {
    if (!request) return SendJson(id, std::nullopt);
    return SendJson(id, Json(*request).dump());
  }
  int32_t Send(int32_t id, std::nullptr_t) { return SendJson(id, std::nullopt); }
  template <class R>
  int32_t Send(HttpProtocolType id, const R* request) { return Send(static_cast<int32_t>(id), request); }
  // `json` empty: the protocol's null request.
  int32_t SendJson(int32_t id, const std::optional<std::string>& json);

  virtual void Dispose();
  virtual void Update() {}
  virtual void InitProtocol() {}

  // The web request manager's result callback (kind 0 start, 1 answer, 2 transport failure).
  void OnWebRequestResult(int kind, GameFrameEventArgs& eventArgs);

  const std::map<int32_t, std::string>& Urls() const { return urls_; }

 protected:
  std::string m_baseUrl;

 private:
  void OnAnswer(int32_t id, int32_t serial, const std::string& url, std::string text);
  // An answer that cannot be used is a failure, as a transport error is.
  void Fail(int32_t id, int32_t serial, const std::string& url, const std::string& error);

  bool encrypt_ = true;
  int32_t id_;
  std::map<int32_t, std::string> urls_;
  std::map<int32_t, Handler> handlers_;
  bool disposed_ = false;
  RequestEncrypt envelope_;
};

// Sends a new-form analytics record of the network layer.
void SendNetReport(const std::string& eventKey, const nlohmann::ordered_json& properties);

}  // namespace GameFrame
