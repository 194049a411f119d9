/*
 * Sends protocol requests over HTTP and routes their answers back to the handler registered for
 * the protocol id. SendJson looks up the URL, encrypts the body if needed and passes the id along
 * as user data. The result callback reads that id back, then either fails the request or decrypts,
 * checks and delivers the answer. Disposal empties the tables and blocks both directions.
 */
#include "framework/net/BaseHttpNetTransmitter.h"

#include <any>
#include <atomic>
#include <nlohmann/json.hpp>

#include "framework/storage/AES.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/net/HttpManager.h"
#include "framework/net/WebRequestManager.h"

namespace GameFrame {

namespace {
// Shared by all transmitters and atomic, so instances created on different threads still get
// distinct ids, starting at 1000.
int32_t NextTransmitterId() {
  static std::atomic<int32_t> next{1000};
  return next++;
}

std::string Prefix(int32_t id) { return "[" + std::to_string(id) + "]"; }
}  // namespace

// Does nothing when no report service is present.
void SendNetReport(const std::string& eventKey, const nlohmann::ordered_json& properties) {
  if (auto* r = Services::Report()) r->NewReport(eventKey, properties.dump());
}

BaseHttpNetTransmitter::BaseHttpNetTransmitter() : id_(NextTransmitterId()) {}

void BaseHttpNetTransmitter::Setup(std::string baseUrl, bool encrypt) {
  m_baseUrl = std::move(baseUrl);
  encrypt_ = encrypt;
}

// The first registration of an id wins; a repeat is logged and changes neither URL nor handler.
void BaseHttpNetTransmitter::AddHttpProtocol(int32_t id, const std::string& url, Handler handler) {
  if (urls_.count(id)) {
    CLog::NetLog(Prefix(id_) + "添加协议失败，重复的协议ID[" + std::to_string(id) + "]");
    return;
  }
  urls_[id] = url;
  handlers_[id] = std::move(handler);
}

int32_t BaseHttpNetTransmitter::SendJson(int32_t id, const std::optional<std::string>& json) {
  if (disposed_) {
    CLog::NetLog("http发射器" + Prefix(id_) + "已经摧毁");
    return -1;
  }
  auto it = urls_.find(id);
  if (it == urls_.end()) {
    CLog::NetLog(Prefix(id_) + "未找到协议号[" + std::to_string(id) + "] 的地址URL");
    return -1;
  }
  const std::string& url = it->second;
  if (url.empty()) {
    CLog::NetLog(Prefix(id_) + "协议号[" + std::to_string(id) + "]的地址为空");
    return -1;
  }

  // Server time travels in plain text even on an encrypted channel. OnAnswer repeats this test,
  // and the two must agree or answers are misread.
  const bool encrypted = id != static_cast<int32_t>(HttpProtocolType::ServerTime) && encrypt_;
  std::optional<std::string> body = json;
  if (encrypted) {
    if (json) {
      auto cipher = AES::Encrypt(*json, HttpManager::MessageKey());
      if (!cipher) {
        // Never fall back to the plain text on an encrypted channel.
        CLog::Warning("NetHtpp:" + Prefix(id_) + "协议号" + ProtocolName(id) + " 加密失败，未发送");
        return -1;
      }
      envelope_.encrypt = std::move(*cipher);
    } else {
      // The envelope is reused between sends, so a null request must clear the previous cipher
      // text. It still goes out as an envelope, whereas an unencrypted null request has no body.
      envelope_.encrypt.clear();
    }
    body = nlohmann::ordered_json(envelope_).dump();
  }

  // Static, so the pointer passed below stays valid after this call returns.
  static const WebRequestHeaders kEncryptedHeader{{"X-Encrypted", "true"}};
  // A weak reference lets the transmitter die while requests are pending; their results are then
  // dropped. It is empty unless a shared_ptr owns the transmitter, so one created otherwise gets
  // no answers.
  std::weak_ptr<BaseHttpNetTransmitter> self = weak_from_this();
  auto callback = [self](int kind, GameFrameEventArgs& e) {
    // The locked pointer also keeps the object alive until the call ends, even if a handler
    // releases the last other owner.
    if (auto t = self.lock()) t->OnWebRequestResult(kind, e);
  };
  const int32_t serial = WebRequestManager::Instance()->AddWebRequestJson(
      url, body ? &*body : nullptr, std::move(callback), std::any(id), encrypted ? &kEncryptedHeader : nullptr);
  if (CLog::IsShowLog) {
    CLog::NetLog(Prefix(id_) + "Send:[" + ProtocolName(id) + "] URL[" + url + " 内容：length=" +
                 std::to_string(json ? json->size() : 0) + "] serial=" + std::to_string(serial));
  }
  return serial;
}

// Requests already sent are not aborted here; their results are ignored through disposed_.
void BaseHttpNetTransmitter::Dispose() {
  urls_.clear();
  handlers_.clear();
  disposed_ = true;
}

void BaseHttpNetTransmitter::OnWebRequestResult(int kind, GameFrameEventArgs& eventArgs) {
  if (disposed_) {
    CLog::NetLog("http发射器" + Prefix(id_) + "已经摧毁");
    return;
  }
  if (kind == 0) return;
  auto& base = static_cast<WebRequestBaseEventArgs&>(eventArgs);
  int32_t id = 0;
  // any_cast needs the exact type, int32_t as stored by SendJson; anything else leaves the id 0.
  if (const auto* p = std::any_cast<int32_t>(&base.UserData)) id = *p;
  const int32_t serial = base.SerialId;
  const std::string url = base.WebRequestUri;
  if (kind == 2) {
    Fail(id, serial, url, static_cast<WebRequestFailureEventArgs&>(eventArgs).ErrorMessage);
    return;
  }
  if (kind == 1) OnAnswer(id, serial, url, static_cast<WebRequestSuccessEventArgs&>(eventArgs).GetWebResponseBytes());
}

// Broadcasts, reports and logs the error. The protocol's handler is not called, so callers learn
// of it only from the bus message.
void BaseHttpNetTransmitter::Fail(int32_t id, int32_t serial, const std::string& url, const std::string& error) {
  MsgDispatcher::SendMessage("GF_HttpWebRequestError", error, url, id, serial);
  SendNetReport("login_nethttperror", {{"login_uid", error}, {"login_errorcode", -9999}});
  CLog::Warning("NetHtpp:" + Prefix(id_) + "协议号" + ProtocolName(id) + " 请求错误:" + error + " Url=" + url);
}

void BaseHttpNetTransmitter::OnAnswer(int32_t id, int32_t serial, const std::string& url, std::string text) {
  if (id != static_cast<int32_t>(HttpProtocolType::ServerTime) && encrypt_) {
    // An answer that does not decrypt is refused: taken as it came, its
    // missing code would read as success.
    std::optional<std::string> plain;
    // Parsing without exceptions: malformed text yields a discarded value, which is no object, and
    // so ends in the refusal below.
    auto envelope = nlohmann::json::parse(text, nullptr, false);
    if (envelope.is_object()) {
      auto it = envelope.find("encrypt");
      if (it != envelope.end() && it->is_string()) plain = AES::Decrypt(it->get<std::string>(), HttpManager::MessageKey());
    }
    if (!plain || plain->empty()) {
      CLog::Log("解密失败");
      Fail(id, serial, url, "解密失败");
      return;
    }
    text = std::move(*plain);
  }
  auto head = ParseResponseHead(text);
  if (!head) {
    Fail(id, serial, url, "响应格式错误");
    return;
  }
  if (CLog::IsShowLog) {
    CLog::NetLog(Prefix(id_) + "：[" + ProtocolName(id) + "]收到服务器响应:[serial=" + std::to_string(serial) +
                 " length=" + std::to_string(text.size()) + " code=" + std::to_string(head->code) + "]");
  }
  // A non-zero code is announced as a server error, yet the handler below still runs and has to
  // look at the code itself.
  if (head->code != 0) {
    MsgDispatcher::SendMessage("GF_HttpServerErrorCode", head->code, head->msg, id, serial);
    CLog::Warning("NetHtpp:" + Prefix(id_) + "错误的响应：协议ID[" + ProtocolName(id) +
                  "]Code:" + std::to_string(head->code) + " Msg:" + head->msg);
    SendNetReport("login_nethttperror", {{"login_uid", ProtocolName(id)}, {"login_errorcode", head->code}});
  } else {
    MsgDispatcher::SendMessage("GF_HttpServerSuccess", serial);
  }
  if (disposed_) return;  // a message handler may have disposed us
  auto h = handlers_.find(id);
  if (h != handlers_.end() && h->second) {
    // Runs a copy, because the handler may call Dispose, which clears handlers_ and would destroy
    // the function while it executes.
    Handler handler = h->second;
    handler(text);
  }
}

}  // namespace GameFrame
