#pragma once
#include <string>

// Where and as whom the console's log upload talks to the chat service. All
// are deployment settings kept outside the repository: none ship, so an
// upload fails until they are set (environment variables CARPARK_CHAT_HOST,
// CARPARK_CHAT_APP_ID, CARPARK_CHAT_APP_SECRET (enciphered), CARPARK_CHAT_DES_KEY,
// CARPARK_CHAT_DES_IV, read on first use; or the setter). Secrets: never log them.
struct ChatUploadSettings {
  std::string host;                // scheme, host and port; https, or http to loopback only
  std::string appId;
  std::string encryptedAppSecret;  // Base64 of the DES cipher text
  std::string desKey, desIv;       // 8 characters each

  static const ChatUploadSettings& Current();
  static void Set(ChatUploadSettings settings);
  // Back to the environment.
  static void Reset();
};
