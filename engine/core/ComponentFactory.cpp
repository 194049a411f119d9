/*
 * Keeps one process-wide table from type name to creator and builds components through it.
 * Registration fills the table; Create looks the name up, wraps the JSON and the context in
 * TemplateFields and runs the creator. An unknown name or a thrown exception becomes a log line
 * and a null result. The table has no lock, so registration must not overlap look-ups on another
 * thread.
 */
#include "engine/core/ComponentFactory.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Hashed: every component a template builds looks its type up here.
struct NameHash {
  using is_transparent = void;
  // A string and a view of the same characters hash alike, so find takes a string_view without
  // building a std::string.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using CreatorTable = std::unordered_map<std::string, ComponentFactory::Creator, NameHash, std::equal_to<>>;
CreatorTable& Table() {
  static CreatorTable table;
  return table;
}
}  // namespace

void ComponentFactory::Register(std::string typeName, Creator creator) { Table()[std::move(typeName)] = std::move(creator); }

bool ComponentFactory::Has(std::string_view typeName) { return Table().find(typeName) != Table().end(); }

Component* ComponentFactory::Create(std::string_view typeName, GameObject& owner, const nlohmann::json& fields,
                                    const TemplateContext& context) {
  auto it = Table().find(typeName);
  if (it == Table().end()) {
    Log::Error("Unknown component type: " + std::string(typeName) +
               (context.templateName.empty() ? std::string() : " in template '" + std::string(context.templateName) + "'"));
    return nullptr;
  }
  try {
    return it->second(owner, TemplateFields(fields, context, typeName));
  } catch (const std::exception& e) {
    Log::Error("Component " + std::string(typeName) + " has bad fields: " + e.what());
    return nullptr;
  }
}

std::vector<std::string> ComponentFactory::TypeNames() {
  std::vector<std::string> out;
  for (auto& [name, _] : Table()) out.push_back(name);
  // The hash table's order is unspecified; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine
