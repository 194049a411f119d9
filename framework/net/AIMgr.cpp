/*
 * Keeps a list of chats on one lasting scene object and tears down their pending requests.
 */
#include "framework/net/AIMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "framework/runtime/NamedComponent.h"

namespace GameFrame {

// The callback is emptied before the abort, so nothing the abort triggers can reach it through
// this object.
void AIChatRequest::Dispose() {
  m_callBack = nullptr;
  if (m_webRequest) m_webRequest->Abort();
  m_webRequest.reset();
}

void AIChat::Dispose() {
  for (auto& [id, request] : requests) request->Dispose();
  requests.clear();
  disposed = true;
}

AIMgr* AIMgr::Instance() { return NamedComponentInstance(instance_, "AIMgr"); }

void AIMgr::Awake() {
  if (exists_) {
    engine::Log::Warning("场景里面有多个AIMgr，删除后创建的一个");
    // Removed at the end of this frame: the engine is still adding the component.
    engine::Object::Destroy(gameObject());
    return;
  }
  exists_ = true;
  engine::Object::DontDestroyOnLoad(gameObject());
}

// The manager owns the chat; the pointer survives growth of the list, which moves only the
// unique_ptrs.
AIChat* AIMgr::CreateAIChat() {
  chats_.push_back(std::make_unique<AIChat>());
  return chats_.back().get();
}

void AIMgr::ResetForTests() {
  instance_ = {};
  exists_ = false;
}

}  // namespace GameFrame
