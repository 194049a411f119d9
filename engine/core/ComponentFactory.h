#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TemplateFields.h"

namespace engine {

class Component;
class GameObject;

// Creation of components by type name, with their fields from a JSON object,
// for object templates. Each library registers its own types once at start-up
// (a static library drops unreferenced registrars, so registration is an
// explicit call, not a static initialiser).
class ComponentFactory {
 public:
  // Adds the component to `owner` and fills its fields; returns it, or empty on failure.
  using Creator = std::function<Component*(GameObject& owner, const TemplateFields& fields)>;

  // A later registration under the same name replaces the earlier one.
  static void Register(std::string typeName, Creator creator);
  // Registers T: adds it, reads its fields with `fill` and, for behaviours, "enabled".
  template <typename T>
  static void Register(std::string typeName, void (*fill)(T&, const TemplateFields&));
  static bool Has(std::string_view typeName);
  // Unknown types are logged and give empty; refused fields are logged and
  // the component keeps the rest.
  static Component* Create(std::string_view typeName, GameObject& owner, const nlohmann::json& fields,
                           const TemplateContext& context = {});
  static std::vector<std::string> TypeNames();
};

}  // namespace engine
