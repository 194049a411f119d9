#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/data/ConfigDict.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigTextSource.h"

namespace GameFrame {

// The row class behind a dictionary's value: the value itself, or R for
// shared read-only rows (std::shared_ptr<const R>) that users may keep.
template <class T>
struct ConfigRowOf {
  using type = T;
  static T Wrap(T&& row) { return std::move(row); }
};
template <class R>
struct ConfigRowOf<std::shared_ptr<const R>> {
  using type = R;
  static std::shared_ptr<const R> Wrap(R&& row) { return std::make_shared<const R>(std::move(row)); }
};

// Row classes declared with CONFIG_FIELDS read from the lean table reader.
template <class T>
concept FastRow = requires(const tablejson::NodeRef& n, T& t) { ReadRow(n, t); };

// The table name of row class T: its static `TableName` when it has one,
// else its class name without namespaces.
template <class T>
std::string ConfigTableName() {
  if constexpr (requires { T::TableName; }) {
    return std::string(T::TableName);
  } else {
    const std::string& q = detail::QualifiedName<T>();
    auto dot = q.rfind('.');
    return dot == std::string::npos ? q : q.substr(dot + 1);
  }
}

// The configuration-table reader. Tables are JSON texts named after their
// row class, in the array form ("[rows]") or the object form
// ({"Datas":[rows]}); text before the first bracket is ignored. A text that
// is no valid JSON throws the parser's error to the caller.
class ConfigRead {
 public:
  // The form the game reads its tables in (true: the object form); LoadConfigList
  // goes by the text itself and falls back on it (IsObjectForm).
  static inline bool IsUserJsonUtility = false;
  // Set once the web-mode cache has been filled.
  static inline bool WebCacheReady = false;

  // The configuration bundle of the older resource mode; may be null.
  static void SetConfigRes(std::shared_ptr<IConfigTextSource> res);
  static IConfigTextSource* ConfigRes();
  // The package resource module's synchronous text load (new resource mode).
  static void SetNewResSource(std::shared_ptr<IConfigTextSource> res);
  // The resource mode; starts as the settings' choice.
  static bool IsUseNewRes();
  static void SetUseNewRes(bool on);

  // Fills the web-mode cache; the first asset of a name wins.
  static void SetDictForNewResWebgl(const std::vector<ConfigAsset>& assets);
  static const ConfigAsset* GetConfigDataForNewResWebgl(std::string_view name);

  // The text of table `name`, found as the active resource mode says; logs
  // "配置文件不存在" + name when `logMissing` and there is none.
  static std::optional<std::string> FindText(std::string_view name, bool logMissing);

  // The JSON part of a table text: from its first `bracket` to the end.
  static std::string_view CutJson(std::string_view text, char bracket);
  // Whether a list table's text is in the object form. Its first bracket
  // decides; IsUserJsonUtility only for a text with neither. The flag alone
  // would cut an object-form text at its first "[" (the language tables are
  // read before the game sets it) and an array-form text at its first row.
  static bool IsObjectForm(std::string_view text);

  // Array form into the dictionary.
  template <class T>
  static void readConfig(ConfigDict<T>& dict) {
    using Row = typename ConfigRowOf<T>::type;
    const std::string name = ConfigTableName<Row>();
    auto text = FindText(name, true);
    if (!text) return;
    if constexpr (FastRow<Row>) {
      tablejson::Document doc(CutJson(*text, '['));
      if (!doc.Root().is_array()) throw GameFrameException("table " + name + " is not an array");
      FileRows(dict, name, doc.Root());
    } else {
      auto rows = nlohmann::json::parse(CutJson(*text, '['));
      if (!rows.is_array()) throw GameFrameException("table " + name + " is not an array");
      FileRows(dict, name, rows);
    }
  }

  // Object form into the dictionary; no "Datas" gives no rows.
  template <class T>
  static void readConfigByEngineJson(ConfigDict<T>& dict) {
    using Row = typename ConfigRowOf<T>::type;
    const std::string name = ConfigTableName<Row>();
    auto text = FindText(name, true);
    if (!text) return;
    if constexpr (FastRow<Row>) {
      tablejson::Document doc(CutJson(*text, '{'));
      if (!doc.Root().is_object()) throw GameFrameException("table " + name + " is not an object");
      tablejson::NodeRef datas = doc.Root();
      if (!doc.Root().find("Datas", datas) || datas.is_null()) return;
      if (!datas.is_array()) throw GameFrameException("Datas of " + name + " is not an array");
      FileRows(dict, name, datas);
    } else {
      auto root = nlohmann::json::parse(CutJson(*text, '{'));
      if (!root.is_object()) throw GameFrameException("table " + name + " is not an object");
      auto it = root.find("Datas");
      if (it == root.end() || it->is_null()) return;
      if (!it->is_array()) throw GameFrameException("Datas of " + name + " is not an array");
      FileRows(dict, name, *it);
    }
  }

  // A table of one record.
  template <class T>
  static std::optional<T> readConfigVByEngineJson() {
    const std::string name = ConfigTableName<T>();
    auto text = FindText(name, true);
    if (!text) return std::nullopt;
    if constexpr (FastRow<T>) {
      tablejson::Document doc(CutJson(*text, '{'));
      T row{};
      ReadRow(doc.Root(), row);
      return row;
    } else {
      return nlohmann::json::parse(CutJson(*text, '{')).template get<T>();
    }
  }

  // The rows of table `name` in file order; nothing (and no log line) for a
  // missing table or an object form without "Datas".
  template <class T>
  static std::optional<std::vector<T>> LoadConfigList(std::string_view name) {
    auto text = FindText(name, false);
    if (!text) return std::nullopt;
    const bool objectForm = IsObjectForm(*text);
    if constexpr (FastRow<T>) {
      tablejson::Document doc(CutJson(*text, objectForm ? '{' : '['));
      tablejson::NodeRef rows = doc.Root();
      if (objectForm) {
        if (!rows.is_object()) throw GameFrameException("table " + std::string(name) + " is not an object");
        if (!doc.Root().find("Datas", rows) || rows.is_null()) return std::nullopt;
      }
      if (!rows.is_array()) throw GameFrameException("table " + std::string(name) + " holds no list of rows");
      std::vector<T> out;
      out.reserve(rows.size());
      for (tablejson::NodeRef r : rows) ReadRow(r, out.emplace_back());
      return out;
    } else {
      if (objectForm)
        return nlohmann::json::parse(CutJson(*text, '{')).template get<UnSerialization<T>>().Datas;
      return nlohmann::json::parse(CutJson(*text, '[')).template get<std::vector<T>>();
    }
  }

  // "OnceAudioConfig": AudioInfos of {Name, Length} into Name -> Length, in
  // table order. A duplicate name keeps the first entry and logs; an
  // unparsable length throws.
  static void readOnceAudioConfig(ConfigDict<float>& dict);

  // Back to the start state: switches off, sources and web cache dropped.
  static void Reset();

  static void LogDuplicate(std::string_view table, const ConfigKey& key);

 private:
  template <class T, class Rows>
  static void FileRows(ConfigDict<T>& dict, const std::string& name, const Rows& rows) {
    dict.reserve(dict.size() + rows.size());
    for (const auto& r : rows) {
      typename ConfigRowOf<T>::type row{};
      if constexpr (std::is_same_v<Rows, nlohmann::json>) r.get_to(row);
      else ReadRow(r, row);
      ConfigKey key = row.UniqueID();
      // Checked before wrapping: a shared row is not made for a key that is taken.
      if (dict.contains(key)) {
        LogDuplicate(name, key);
        continue;
      }
      dict.try_emplace(std::move(key), ConfigRowOf<T>::Wrap(std::move(row)));
    }
  }
};

}  // namespace GameFrame
