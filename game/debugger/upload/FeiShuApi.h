#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/WebRequest.h"

// The persistent object that keeps the chat service's requests alive across
// frames and scene loads.
class FeishuSender : public engine::Behaviour {
 public:
  static FeishuSender* Instance();
  void Awake() override;
  void Keep(engine::WebRequestPtr request);
  void Release(const engine::WebRequest* request);
  size_t Pending() const { return pending_.size(); }

 private:
  std::vector<engine::WebRequestPtr> pending_;
  bool duplicate_ = false;
};

// The requests of the chat service's open API. Every answer is read as
// JSON; a transport failure, an answer that is not JSON, a `code` other than
// 0 or a missing value ends in `onError`. Nothing secret is logged: the
// lines say what was asked and the answer's code.
class FeiShuApi {
 public:
  using OnError = std::function<void(const std::string&)>;
  struct MsgBase {
    int64_t code = -1;
    std::string msg;
  };

  static void RequestToken(const std::string& appId, const std::string& appSecret,
                           std::function<void(const std::string&)> onSuccess, OnError onError);
  static void RequestUploadTextFile(const std::string& token, const std::string& text, const std::string& name,
                                    std::function<void(const std::string&)> onSuccess, OnError onError);
  static void RequestSendChat_File(const std::string& token, const std::string& chatId, const std::string& fileKey,
                                   std::function<void()> onSuccess, OnError onError);
  static void RequestSendChat_Text(const std::string& token, const std::string& chatId, const std::string& text,
                                   std::function<void()> onSuccess, OnError onError);

  // The bodies of the chat messages, written by a JSON writer: the content is
  // itself a JSON object carried as a string.
  static std::string FileMessageBody(const std::string& chatId, const std::string& fileKey);
  static std::string TextMessageBody(const std::string& chatId, const std::string& text);
  // An answer's code and message, and the text at `path` (field names from the top); none when the answer is not JSON.
  static std::optional<MsgBase> ReadAnswer(const std::string& body, std::initializer_list<const char*> path, std::string* text);
  // Whether requests may go to `host`: https, or plain http to this machine only.
  static bool HostAllowed(const std::string& host);
};
