/*
 * Defines the templated Register, which wraps adding a T and filling its fields into a creator for
 * the by-name table, and needs the complete component types to do so.
 */
#pragma once
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
void ComponentFactory::Register(std::string typeName, void (*fill)(T&, const TemplateFields&)) {
  Register(std::move(typeName), [fill](GameObject& g, const TemplateFields& f) -> Component* {
    T* c = g.AddComponent<T>();
    if (fill) fill(*c, f);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
      bool enabled = c->Enabled();
      // Applied after fill, so the switch changes once the fields are set.
      if (f.Read("enabled", enabled)) c->SetEnabled(enabled);
    }
    return c;
  });
}

}  // namespace engine
