#include "framework/ui/windows/EventListener.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

namespace GameFrame {

EventListener* EventListener::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  // Asked for every clickable part a window builds.
  if (auto* l = engine::FindComponent<EventListener>(go)) return l;
  return go->AddComponent<EventListener>();
}

DragEventListener* DragEventListener::Get(engine::GameObject* go, std::any argument) {
  if (!go) return nullptr;
  auto* l = go->GetOrAddComponent<DragEventListener>();
  l->arg = std::move(argument);
  return l;
}

}  // namespace GameFrame
