#pragma once
#include <memory>
#include <string>

// One send to the chat group: each first obtains an access token, then runs
// its requests. An order keeps itself alive until its last callback.
class FeiShuOrderBase : public std::enable_shared_from_this<FeiShuOrderBase> {
 public:
  virtual ~FeiShuOrderBase() = default;
  virtual void Execute() = 0;
  // Every failure of every step ends here: a warning line and a toast.
  virtual void OnRequestFailed(const std::string& error);
};

class FeiShuOrderTokenBase : public FeiShuOrderBase {
 public:
  FeiShuOrderTokenBase(std::string appId, std::string appSecret) : appId(std::move(appId)), appSecret(std::move(appSecret)) {}
  void Execute() override;
  virtual void OnTokenReady(const std::string& token) = 0;

 protected:
  std::string appId, appSecret, token;
};

class FeiShuOrderSendLogMsgToChat : public FeiShuOrderTokenBase {
 public:
  FeiShuOrderSendLogMsgToChat(std::string appId, std::string appSecret, std::string chatId, std::string logText);
  void OnTokenReady(const std::string& token) override;
  // The text as the chat shows it: line breaks kept, carriage returns, tabs and spaces dropped.
  static std::string SafeText(const std::string& text);
  const std::string& LogText() const { return logText; }

 private:
  std::string chatId, logText;
};

class FeiShuOrderSendLogTextFileToChat : public FeiShuOrderTokenBase {
 public:
  FeiShuOrderSendLogTextFileToChat(std::string appId, std::string appSecret, std::string chatId, std::string logText)
      : FeiShuOrderTokenBase(std::move(appId), std::move(appSecret)), chatId(std::move(chatId)), logText(std::move(logText)) {}
  void OnTokenReady(const std::string& token) override;
  // "<game>_<version>_Logs_MM-dd-HH:mm:ss" at the wall clock's local time now.
  static std::string FileName();

 private:
  std::string chatId, logText;
};
