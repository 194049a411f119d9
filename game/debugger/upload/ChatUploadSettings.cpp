#include "game/debugger/upload/ChatUploadSettings.h"

#include <cstdlib>

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

ChatUploadSettings Load() {
  return ChatUploadSettings{Env("CARPARK_CHAT_HOST"), Env("CARPARK_CHAT_APP_ID"), Env("CARPARK_CHAT_APP_SECRET"),
                            Env("CARPARK_CHAT_DES_KEY"), Env("CARPARK_CHAT_DES_IV")};
}

ChatUploadSettings& Held() {
  static ChatUploadSettings s = Load();
  return s;
}

}  // namespace

const ChatUploadSettings& ChatUploadSettings::Current() { return Held(); }
void ChatUploadSettings::Set(ChatUploadSettings settings) { Held() = std::move(settings); }
void ChatUploadSettings::Reset() { Held() = Load(); }
