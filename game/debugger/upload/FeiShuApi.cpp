#include "game/debugger/upload/FeiShuApi.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/storage/NumberField.h"
#include "framework/storage/TextFormat.h"
#include "game/debugger/upload/ChatUploadSettings.h"
#include "game/debugger/upload/ZipText.h"

using GameFrame::CLog;

namespace {

engine::Ref<FeishuSender>& TheSender() {
  static engine::Ref<FeishuSender> s;
  return s;
}

constexpr const char* kJsonType = "application/json;charset=utf-8";

std::string Url(const std::string& path) {
  std::string host = ChatUploadSettings::Current().host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + path;
}

std::string CodeError(const FeiShuApi::MsgBase& m) {
  return GameFrame::TextFormat::Format("code:{0},msg:{1}", {std::to_string(m.code), m.msg});
}

// Sends the request and calls `onAnswer` with its body on success, or `onError` with the failure.
void Send(engine::WebRequestPtr request, std::function<void(const std::string&)> onAnswer, FeiShuApi::OnError onError) {
  if (!FeiShuApi::HostAllowed(ChatUploadSettings::Current().host)) {
    onError("chat service host refused: https, or http to this machine only");
    return;
  }
  FeishuSender* sender = FeishuSender::Instance();
  request->SetTimeout(30);
  engine::AsyncOperationPtr op = request->Send();
  if (!op) {
    onError("request not sent");
    return;
  }
  if (sender) sender->Keep(request);
  engine::WebRequest* raw = request.get();
  op->OnCompleted([raw, onAnswer = std::move(onAnswer), onError = std::move(onError)](engine::AsyncOperation&) {
    const bool ok = raw->Result() == engine::WebRequestResult::Success;
    const std::string body = raw->Text(), error = raw->Error().empty() ? "request failed" : raw->Error();
    if (FeishuSender* s = TheSender().Get()) s->Release(raw);
    if (ok) onAnswer(body);
    else onError(error);
  });
}

}  // namespace

// ---- the sender object ----

FeishuSender* FeishuSender::Instance() {
  if (FeishuSender* s = TheSender().Get()) return s;
  engine::GameObject* g = engine::GameObject::Create("FeishuSender");
  engine::Object::DontDestroyOnLoad(g);
  return g->AddComponent<FeishuSender>();
}

void FeishuSender::Awake() {
  if (TheSender().Get() && TheSender().Get() != this) {
    duplicate_ = true;
    engine::Object::Destroy(gameObject());
    return;
  }
  TheSender() = this;
}

void FeishuSender::Keep(engine::WebRequestPtr request) { pending_.push_back(std::move(request)); }

void FeishuSender::Release(const engine::WebRequest* request) {
  std::erase_if(pending_, [request](const engine::WebRequestPtr& r) { return r.get() == request; });
}

// ---- answers and bodies ----

bool FeiShuApi::HostAllowed(const std::string& host) {
  if (host.rfind("https://", 0) == 0) return host.size() > 8;
  for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    const std::string l = local;
    if (host.rfind(l, 0) == 0 && (host.size() == l.size() || host[l.size()] == ':' || host[l.size()] == '/')) return true;
  }
  return false;
}

std::optional<FeiShuApi::MsgBase> FeiShuApi::ReadAnswer(const std::string& body, std::initializer_list<const char*> path,
                                                        std::string* text) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  MsgBase m;
  auto code = j.find("code");
  if (code == j.end()) return std::nullopt;
  auto value = GameFrame::numberfield::FromJson<int64_t>(*code);
  if (!value) return std::nullopt;
  m.code = *value;
  if (auto msg = j.find("msg"); msg != j.end() && msg->is_string()) m.msg = msg->get<std::string>();
  if (path.size() != 0 && text) {
    const nlohmann::json* at = &j;
    for (const char* key : path) {
      if (!at || !at->is_object()) {
        at = nullptr;
        break;
      }
      auto it = at->find(key);
      at = it != at->end() ? &*it : nullptr;
    }
    *text = at && at->is_string() ? at->get<std::string>() : std::string();
  }
  return m;
}

std::string FeiShuApi::FileMessageBody(const std::string& chatId, const std::string& fileKey) {
  const nlohmann::json content = {{"file_key", fileKey}};
  const nlohmann::json body = {{"receive_id", chatId}, {"content", content.dump()}, {"msg_type", "file"}};
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string FeiShuApi::TextMessageBody(const std::string& chatId, const std::string& text) {
  const nlohmann::json content = {{"text", text}};
  const nlohmann::json body = {
      {"receive_id", chatId},
      {"content", content.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
      {"msg_type", "text"}};
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- requests ----

void FeiShuApi::RequestToken(const std::string& appId, const std::string& appSecret,
                             std::function<void(const std::string&)> onSuccess, OnError onError) {
  const nlohmann::json body = {{"app_id", appId}, {"app_secret", appSecret}};
  auto request = engine::WebRequest::Post(Url("/open-apis/auth/v3/tenant_access_token/internal"),
                                          body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJsonType);
  request->SetRequestHeader("Content-Type", kJsonType);
  CLog::Log("飞书：请求token: " + appId);
  Send(
      request,
      [onSuccess, onError](const std::string& answer) {
        std::string token;
        auto m = ReadAnswer(answer, {"tenant_access_token"}, &token);
        if (!m) return onError("token answer is not JSON");
        CLog::Log("飞书：请求token返回: " + std::to_string(m->code) + " " + m->msg);
        if (m->code != 0) return onError(CodeError(*m));
        if (token.empty()) return onError("token answer without token");
        onSuccess(token);
      },
      onError);
}

void FeiShuApi::RequestUploadTextFile(const std::string& token, const std::string& text, const std::string& name,
                                      std::function<void(const std::string&)> onSuccess, OnError onError) {
  if (token.empty()) return onError("no token");
  auto archive = ZipOneEntry(name + ".txt", text);
  if (!archive) return onError("log archive could not be made");
  engine::MultipartForm form;
  form.AddField("file_type", "stream");
  form.AddField("file_name", name + ".zip");
  const size_t archiveSize = archive->size();
  form.AddBinaryData("file", std::move(*archive));
  auto request = engine::WebRequest::Post(Url("/open-apis/im/v1/files"), form.Body(), form.ContentType());
  request->SetRequestHeader("Authorization", "Bearer " + token);
  CLog::Log(GameFrame::TextFormat::Format("飞书：请求上传文本文件: {0}.txt,文件大小:{1},压缩前大小:{2}",
                                          {name, std::to_string(archiveSize), std::to_string(text.size())}));
  Send(
      request,
      [onSuccess, onError](const std::string& answer) {
        std::string fileKey;
        auto m = ReadAnswer(answer, {"data", "file_key"}, &fileKey);
        if (!m) return onError("upload answer is not JSON");
        CLog::Log("飞书：请求上传文本文件返回: " + std::to_string(m->code) + " " + m->msg);
        if (m->code != 0) return onError(CodeError(*m));
        if (fileKey.empty()) return onError("upload answer without file key");
        onSuccess(fileKey);
      },
      onError);
}

namespace {

void SendChat(const std::string& token, const char* kind, std::string body, std::function<void()> onSuccess,
              FeiShuApi::OnError onError) {
  if (token.empty()) return onError("no token");
  const size_t size = body.size();
  auto request = engine::WebRequest::Post(Url("/open-apis/im/v1/messages?receive_id_type=chat_id"), std::move(body), kJsonType);
  request->SetRequestHeader("Authorization", "Bearer " + token);
  request->SetRequestHeader("Content-Type", kJsonType);
  // The body carries the chat id: the line names the kind and the size only.
  CLog::Log(std::string("飞书：请求发送消息: ") + kind + ", " + std::to_string(size) + " bytes");
  Send(
      request,
      [onSuccess, onError](const std::string& answer) {
        auto m = FeiShuApi::ReadAnswer(answer, {}, nullptr);
        if (!m) return onError("message answer is not JSON");
        CLog::Log("飞书：请求发送消息返回: " + std::to_string(m->code) + " " + m->msg);
        if (m->code != 0) return onError(CodeError(*m));
        onSuccess();
      },
      onError);
}

}  // namespace

void FeiShuApi::RequestSendChat_File(const std::string& token, const std::string& chatId, const std::string& fileKey,
                                     std::function<void()> onSuccess, OnError onError) {
  SendChat(token, "file", FileMessageBody(chatId, fileKey), std::move(onSuccess), std::move(onError));
}

void FeiShuApi::RequestSendChat_Text(const std::string& token, const std::string& chatId, const std::string& text,
                                     std::function<void()> onSuccess, OnError onError) {
  SendChat(token, "text", TextMessageBody(chatId, text), std::move(onSuccess), std::move(onError));
}
