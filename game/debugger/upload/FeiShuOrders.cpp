#include "game/debugger/upload/FeiShuOrders.h"

#include <cstdio>

#include "framework/boot/CLog.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/upload/FeiShuApi.h"
#include "sdk/AppInfoManager.h"
#include "sdk/SDKToolManager.h"

using GameFrame::CLog;

namespace {

std::string VersionName() {
  AppInfoManager* info = AppInfoManager::Instance();
  return info ? info->GetVersionName().value_or("") : std::string();
}

}  // namespace

void FeiShuOrderBase::OnRequestFailed(const std::string& error) {
  CLog::Warning("飞书：请求失败: " + error);
  SDKToolManager::ShowToast(error);
}

void FeiShuOrderTokenBase::Execute() {
  auto self = std::static_pointer_cast<FeiShuOrderTokenBase>(shared_from_this());
  FeiShuApi::RequestToken(
      appId, appSecret,
      [self](const std::string& t) {
        self->token = t;
        self->OnTokenReady(t);
      },
      [self](const std::string& e) { self->OnRequestFailed(e); });
}

FeiShuOrderSendLogMsgToChat::FeiShuOrderSendLogMsgToChat(std::string appId, std::string appSecret, std::string chatId,
                                                         std::string logText)
    : FeiShuOrderTokenBase(std::move(appId), std::move(appSecret)), chatId(std::move(chatId)), logText(SafeText(logText)) {}

// The JSON writer escapes what the chat's nested JSON needs; only the
// characters the chat drops go here.
std::string FeiShuOrderSendLogMsgToChat::SafeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\t' || c == ' ') continue;
    if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

void FeiShuOrderSendLogMsgToChat::OnTokenReady(const std::string& t) {
  const std::string message = "【" + GameFrame::AppSetting::MineGameName() + "】" + VersionName() + " 推送单条信息\n" + logText;
  auto self = std::static_pointer_cast<FeiShuOrderSendLogMsgToChat>(shared_from_this());
  FeiShuApi::RequestSendChat_Text(
      t, chatId, message, [] { CLog::Log("发送消息成功"); }, [self](const std::string& e) { self->OnRequestFailed(e); });
}

std::string FeiShuOrderSendLogTextFileToChat::FileName() {
  const GameFrame::DateTime now = GameFrame::WallClock::Current().LocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d:%02d:%02d", now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second());
  return GameFrame::AppSetting::MineGameName() + "_" + VersionName() + "_Logs_" + stamp;
}

void FeiShuOrderSendLogTextFileToChat::OnTokenReady(const std::string& t) {
  auto self = std::static_pointer_cast<FeiShuOrderSendLogTextFileToChat>(shared_from_this());
  auto fail = [self](const std::string& e) { self->OnRequestFailed(e); };
  FeiShuApi::RequestUploadTextFile(
      t, logText, FileName(),
      [self, fail](const std::string& fileKey) {
        FeiShuApi::RequestSendChat_File(
            self->token, self->chatId, fileKey,
            [] {
              const std::string done = "日志文本文件发送到飞书群发送成功";
              CLog::Log(done);
              SDKToolManager::ShowToast(done);
            },
            fail);
      },
      fail);
}
