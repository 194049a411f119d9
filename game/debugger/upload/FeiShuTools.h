#pragma once
#include <string>

struct DebuggerSystemSetting;

// Sends logs from the phone to the testers' chat group: the whole saved log
// as a zipped file message, or one line as a text message.
class FeiShuTools {
 public:
  static void Init(const DebuggerSystemSetting& setting);
  // The path is not used: the text is what was saved.
  static void SendLogsFileToFeishu(const std::string& path, const std::string& text);
  static void SendLogsTextToFeishu(const std::string& text);
  static const std::string& EncryptedChatGroupId();
  static void Reset();
};
