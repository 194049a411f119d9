#include "framework/ui/windows/EventListener.h"

#include "engine/core/GameObject.h"

namespace GameFrame {

EventListener* EventListener::Get(engine::GameObject* go) { return go ? go->GetOrAddComponent<EventListener>() : nullptr; }

DragEventListener* DragEventListener::Get(engine::GameObject* go, std::any argument) {
  if (!go) return nullptr;
  auto* l = go->GetOrAddComponent<DragEventListener>();
  l->arg = std::move(argument);
  return l;
}

}  // namespace GameFrame
