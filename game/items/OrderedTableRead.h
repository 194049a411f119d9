#pragma once
// Reads a table of the object form ({"Datas":[rows]}) into an OrderedTable, in
// table order; a repeated key is logged and skipped, a table that does not
// parse is logged and left empty. For the source files that read tables.
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "game/items/ItemConfigMgr.h"

template <class T>
int32_t OrderedTableKey(const T& row) {
  if constexpr (requires { row.Key(); }) return row.Key();
  else return row.id;
}

template <class T>
void ReadOrderedTable(OrderedTable<T>& table) {
  const std::string name = GameFrame::ConfigTableName<T>();
  auto text = GameFrame::ConfigRead::FindText(name, true);
  if (!text) return;
  try {
    auto root = nlohmann::json::parse(GameFrame::ConfigRead::CutJson(*text, '{'));
    auto datas = root.find("Datas");
    if (!root.is_object() || datas == root.end() || !datas->is_array()) return;
    for (const auto& r : *datas) {
      T row = r.get<T>();
      const int32_t key = OrderedTableKey(row);
      if (!table.Add(std::move(row), key)) GameFrame::ConfigRead::LogDuplicate(name, int64_t{key});
    }
  } catch (const std::exception& e) {
    GameFrame::CLog::Error("表[" + name + "]读取失败:", e.what());
    table.Clear();
  }
}
