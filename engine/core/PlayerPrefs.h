#pragma once
#include <string>
#include <string_view>

namespace engine {

// Stored key-value settings, kept in memory and written to one file under
// the persistent path (through a temporary file and a rename) on Save and
// when the engine stops. An unreadable file starts from empty.
class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  static std::string FilePath();
  static constexpr const char* FileName = "playerprefs.json";
};

}  // namespace engine
