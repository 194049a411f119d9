#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/storage/Json.h"

namespace GameFrame {

// One player option. Each of the three slots holds its own value; a getter
// reads only its own slot.
struct UserVariable {
  std::string Key;
  std::optional<std::string> StrVar;  // empty until a text is stored
  int32_t IntVar = 0;
  float FloatVar = 0;

  static UserVariable BuildVariable(std::string key, float value);
  static UserVariable BuildVariable(std::string key, int32_t value);
  static UserVariable BuildVariable(std::string key, std::string value);

  GF_JSON_FIELDS(JsonField("Key", &UserVariable::Key), JsonField("StrVar", &UserVariable::StrVar),
                 JsonField("IntVar", &UserVariable::IntVar), JsonField("FloatVar", &UserVariable::FloatVar))
};

// The root record of "UserData.txt".
struct UserData {
  std::vector<UserVariable> UserDataList;
  GF_JSON_FIELDS(JsonField("UserDataList", &UserData::UserDataList))
};

// Key-value player options, kept in memory and written as one JSON text file,
// "UserData.txt" in the user-data folder, when its content changed. Keys are
// compared exactly. Main thread only.
class UserDataPrefs {
 public:
  static void OnInit();

  // Memory only; nothing is written until OnSave. Ignored before OnInit or for an empty key.
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  // An empty value (null) changes nothing.
  static void SetString(std::string_view key, std::optional<std::string_view> value);

  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  // The default also when the option's text slot is empty.
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static bool HasKey(std::string_view key);

  // Writes the file when its text differs from the last one written in this run.
  static void OnSave();

  static std::string FilePath();

  // Where the global storage switch is read (the data-manager pool registers
  // it); storage is on while nothing is registered.
  static void SetStorageDisabledQuery(std::function<bool()> query);

  // Test seam: not initialised, empty table, no MD5 remembered.
  static void ResetForTests();
};

}  // namespace GameFrame
