/*
 * Keeps one table from full name to entry and another from C++ type to full name, so a lookup by
 * type ends in the name table.
 */
#include "framework/ui/windows/UIWindowRegistry.h"

#include "framework/ui/windows/BaseUI.h"

namespace GameFrame {

namespace {

struct Tables {
  std::map<std::string, UIWindowRegistry::Entry> byName;
  std::map<std::type_index, std::string> byType;
};

// Built on first use, so it exists whenever the first registration comes.
Tables& T() {
  static Tables t;
  return t;
}

}  // namespace

void UIWindowRegistry::Add(std::type_index type, Entry entry) {
  // "MainMenu" and "HomeUI" give "MainMenu.HomeUI"; an empty namespace leaves the bare class name.
  std::string full = entry.nameSpace.empty() ? entry.className : entry.nameSpace + "." + entry.className;
  T().byType[type] = full;
  T().byName[full] = std::move(entry);
}

const UIWindowRegistry::Entry* UIWindowRegistry::Find(const std::string& fullName) {
  auto it = T().byName.find(fullName);
  return it == T().byName.end() ? nullptr : &it->second;
}

const UIWindowRegistry::Entry* UIWindowRegistry::Find(std::type_index type) {
  auto it = T().byType.find(type);
  return it == T().byType.end() ? nullptr : Find(it->second);
}

const UIWindowRegistry::Entry* UIWindowRegistry::FindClass(const std::string& className) {
  // Walks in full-name order, so the first namespace wins when two share a class name.
  for (const auto& [full, entry] : T().byName)
    if (entry.className == className) return &entry;
  return nullptr;
}

size_t UIWindowRegistry::Count() { return T().byName.size(); }

}  // namespace GameFrame
