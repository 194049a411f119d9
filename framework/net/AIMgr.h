#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class WebRequest;
}

namespace GameFrame {

// The record types of a chat-completion exchange. This build sends no such
// request, so they carry no fields.
struct AIPostData {
  struct MessagesData {};
};
struct AIRespondData {};
struct CompletionChoice {};
struct Usage {};

// One pending request of a chat.
class AIChatRequest {
 public:
  int32_t m_id = 0;
  std::shared_ptr<engine::WebRequest> m_webRequest;
  std::function<void(const std::string&)> m_callBack;
  std::string reply;

  // Drops the callback and aborts the web request.
  void Dispose();
};

// A chat and its pending requests.
class AIChat {
 public:
  bool disposed = false;
  std::map<int32_t, std::unique_ptr<AIChatRequest>> requests;
  std::vector<int32_t> ids;

  // Disposes and forgets every pending request; the chat stays listed by its manager.
  void Dispose();
};

// Creates chats; one per run, on a kept scene object. Nothing calls it.
class AIMgr : public engine::Behaviour {
 public:
  // One message of a chat-completion exchange, without fields.
  struct Message {};

  static AIMgr* Instance();
  void Awake() override;
  AIChat* CreateAIChat();
  const std::vector<std::unique_ptr<AIChat>>& Chats() const { return chats_; }

  static void ResetForTests();

 private:
  static inline engine::Ref<AIMgr> instance_;
  static inline bool exists_ = false;
  std::vector<std::unique_ptr<AIChat>> chats_;
};

}  // namespace GameFrame
