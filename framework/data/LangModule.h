#pragma once
#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include <nlohmann/json_fwd.hpp>

#include "framework/data/BaseConfig.h"
#include "framework/data/TableJson.h"
#include "framework/data/ELangType.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/storage/TextFormat.h"

namespace GameFrame {

// A row of "LanguageConfig": a text key and one text per language column.
struct LangData : BaseConfig {
  std::string id;
  std::array<std::string, kLangCount> texts;  // by ELangType; empty when the cell is
  ConfigKey UniqueID() const override { return id; }
};

// A row of "MLanguageImageConfig": per language the atlas name and sprite name.
struct ImageData : BaseConfig {
  std::string id;
  std::array<std::vector<std::string>, kLangCount> images;
  ConfigKey UniqueID() const override { return id; }
};

// The JSON keys of the language columns, in ELangType order.
extern const std::array<const char*, kLangCount> kLangColumnKeys;

void from_json(const nlohmann::json& j, LangData& row);
void from_json(const nlohmann::json& j, ImageData& row);
void ReadRow(const tablejson::NodeRef& j, LangData& row);
void ReadRow(const tablejson::NodeRef& j, ImageData& row);

// Texts and language-dependent images in the current language. A lookup
// never fails: a key without a row returns the key itself.
class LangModule : public GameFrameModule {
 public:
  int Priority() const override { return 30; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  // The current language's text with every backslash-n made a line break.
  std::string Get(std::string_view key);
  // The column's text as stored (no line-break replacement).
  std::string Get(std::string_view key, ELangType lang);
  // Get(key) used as a composite format; an empty text comes back as it is,
  // a text whose braces do not parse comes back unformatted (and is logged).
  std::string GetFormat(std::string_view key, std::span<const FormatArg> args);
  std::string GetFormat(std::string_view key, std::initializer_list<FormatArg> args) {
    return GetFormat(key, std::span<const FormatArg>(args.begin(), args.size()));
  }
  std::string GetFormat(std::string_view key, ELangType lang, std::span<const FormatArg> args);
  std::string GetFormat(std::string_view key, ELangType lang, std::initializer_list<FormatArg> args) {
    return GetFormat(key, lang, std::span<const FormatArg>(args.begin(), args.size()));
  }

  // Atlas and sprite name; two empty texts for a missing key or language.
  std::vector<std::string> GetImageData(std::string_view key);
  std::vector<std::string> GetImageData(std::string_view key, ELangType lang);

  ELangType LangType() const { return langType_; }
  // Outside the build's library the default language becomes current and the
  // stored choice stays; otherwise the choice is stored and the screens refresh.
  void SetLangType(ELangType lang);

  // Start-up: the language from settings, stored choice and device locale.
  void SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang);
  static ELangType GetAPPLangType(LocalELangLibrary library, ELangType defaultLang);
  static bool CheckIsChinaPhone();

  // The language of a device locale code, or nothing for a code not in the table.
  static std::optional<ELangType> LocaleToLang(int32_t code);

  static inline ELangType LangTypeStatic = ELangType::EN;
  static inline ELangType DefaultLangType = ELangType::EN;
  static inline LocalELangLibrary LangLibraryMask = LocalELangLibrary::None;
  static inline bool IsChinaPhone = true;
  // Back to the start values, for tests and game switches.
  static void ResetStatics();

  // Every backslash followed by the letter n becomes a line break.
  static std::string ReplaceLineBreaks(std::string_view s);

  bool IsLangTableLoaded() const { return langLoaded_; }

 private:
  void LoadLangTable();
  void LoadImageTable();

  ELangType langType_ = ELangType::EN;
  // Exist from Init on; a lookup before Init reports the missing collection.
  std::optional<std::unordered_map<std::string, LangData>> texts_;
  std::optional<std::unordered_map<std::string, ImageData>> images_;
  bool langLoaded_ = false;
  bool imageLoaded_ = false;
};

// A text key read on demand.
struct Lang {
  std::string key;
  std::string Value() const;
  std::string GetValue(ELangType lang) const;
};
// A table cell of a Lang: {"key": text}; a plain text is taken as the key.
void from_json(const nlohmann::json& j, Lang& lang);
void ReadRow(const tablejson::NodeRef& j, Lang& lang);

// Marks which language libraries a scene's build carries.
class LocalLangLibrary : public engine::Component {
 public:
  LocalELangLibrary localLibrary = LocalELangLibrary::ZH_CN;
};

}  // namespace GameFrame
