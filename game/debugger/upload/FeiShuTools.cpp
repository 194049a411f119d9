#include "game/debugger/upload/FeiShuTools.h"

#include <memory>

#include "framework/boot/CLog.h"
#include "game/debugger/DebuggerSystemSetting.h"
#include "game/debugger/upload/ChatUploadSettings.h"
#include "game/debugger/upload/Encryption.h"
#include "game/debugger/upload/FeiShuOrders.h"

using GameFrame::CLog;

namespace {

std::string& EncryptedChatId() {
  static std::string id;
  return id;
}

// The order's secrets deciphered now; a secret that does not decipher fails
// the order before anything is sent.
template <class Order>
void Send(const std::string& text) {
  if (EncryptedChatId().empty()) {
    CLog::Log("飞书群ID未设置，无法推送");
    return;
  }
  const ChatUploadSettings& s = ChatUploadSettings::Current();
  const std::string secret = Encryption::Decrypt(s.encryptedAppSecret);
  const std::string chatId = Encryption::Decrypt(EncryptedChatId());
  auto order = std::make_shared<Order>(s.appId, secret, chatId, text);
  if (secret.empty() || chatId.empty()) {
    order->OnRequestFailed(secret.empty() ? "chat app secret could not be deciphered" : "chat group id could not be deciphered");
    return;
  }
  order->Execute();
}

}  // namespace

void FeiShuTools::Init(const DebuggerSystemSetting& setting) {
  CLog::Log(std::string("初始化飞书群ID: isNullOrEmpty=") + (setting.chatGroupId.empty() ? "True" : "False"));
  EncryptedChatId() = setting.chatGroupId;
}

void FeiShuTools::SendLogsFileToFeishu(const std::string&, const std::string& text) {
  Send<FeiShuOrderSendLogTextFileToChat>(text);
}

void FeiShuTools::SendLogsTextToFeishu(const std::string& text) { Send<FeiShuOrderSendLogMsgToChat>(text); }

const std::string& FeiShuTools::EncryptedChatGroupId() { return EncryptedChatId(); }
void FeiShuTools::Reset() { EncryptedChatId().clear(); }
