/*
 * Chooses the language of the game and looks up its texts and images. SetLocalLangLibrary settles
 * the language at start-up from project settings, the stored choice and the system locale;
 * SetLangType changes it later and stores the choice. Tables load on the first lookup that needs
 * them, into maps that Init must have created. The current language is held twice, in langType_
 * for this module and in LangTypeStatic for code without an instance, so changes have to reach
 * both.
 */
#include "framework/data/LangModule.h"

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/DataServices.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/Services.h"

namespace GameFrame {

// Entry i is the JSON key of ELangType value i and fills texts[i] or images[i]; the order must
// follow the enum. The mixed upper and lower case is part of the keys.
const std::array<const char*, kLangCount> kLangColumnKeys = {
    "zh_cn", "zh_tw", "en", "ja", "ko", "ru", "sp", "fr", "po", "ge", "ar", "It", "Ma",
    "Vi",    "In",    "Th", "PL", "Tr", "Sv", "Ro", "Nl", "Nb", "Fi", "Hu", "Cs"};

void from_json(const nlohmann::json& j, LangData& row) {
  if (!j.is_object()) throw GameFrameException("row of LanguageConfig is not an object");
  configcell::Field(j, "id", row.id);
  for (int i = 0; i < kLangCount; ++i) configcell::Field(j, kLangColumnKeys[size_t(i)], row.texts[size_t(i)]);
}

void from_json(const nlohmann::json& j, ImageData& row) {
  if (!j.is_object()) throw GameFrameException("row of MLanguageImageConfig is not an object");
  configcell::Field(j, "id", row.id);
  for (int i = 0; i < kLangCount; ++i) configcell::Field(j, kLangColumnKeys[size_t(i)], row.images[size_t(i)]);
}

// Accepts both forms of a cell: an object with a "key" field, or the bare key itself.
void from_json(const nlohmann::json& j, Lang& lang) {
  if (j.is_object()) configcell::Field(j, "key", lang.key);
  else configcell::Read(j, lang.key);
}

// The same row rules as from_json, for the tablejson reader; a change to one form needs the same
// change in the other.
void ReadRow(const tablejson::NodeRef& j, Lang& lang) {
  if (j.is_object()) {
    tablejson::RowCursor cells(j);
    configcell::Field(cells, "key", lang.key);
  } else {
    configcell::Read(j, lang.key);
  }
}

void ReadRow(const tablejson::NodeRef& j, LangData& row) {
  if (!j.is_object()) throw GameFrameException("row of LanguageConfig is not an object");
  tablejson::RowCursor cells(j);
  configcell::Field(cells, "id", row.id);
  for (int i = 0; i < kLangCount; ++i) configcell::Field(cells, kLangColumnKeys[size_t(i)], row.texts[size_t(i)]);
}

void ReadRow(const tablejson::NodeRef& j, ImageData& row) {
  if (!j.is_object()) throw GameFrameException("row of MLanguageImageConfig is not an object");
  tablejson::RowCursor cells(j);
  configcell::Field(cells, "id", row.id);
  for (int i = 0; i < kLangCount; ++i) configcell::Field(cells, kLangColumnKeys[size_t(i)], row.images[size_t(i)]);
}

namespace {

const char* kStoredLangKey = "ELangType";

std::string ReplaceBackslashN(const std::string& s) { return LangModule::ReplaceLineBreaks(s); }

void ReportClientError(int id, const std::string& msg) {
  if (auto* r = Services::Report()) r->Reportclient_error(id, msg);
}

void InfoLine(const std::string& text) { engine::Log::Info(text); }

// Fills `dict` from the rows of `table`; a bad table text is logged and leaves what was read.
template <class Row>
void FillTable(std::unordered_map<std::string, Row>& dict, const char* table, const char* dupName) {
  try {
    auto rows = ConfigRead::LoadConfigList<Row>(table);
    if (!rows) return;
    for (auto& r : *rows) {
      // Copied before the row is moved away, as the duplicate message needs it. The first row with
      // an id wins.
      std::string id = r.id;
      if (!dict.try_emplace(id, std::move(r)).second) CLog::Error("表[" + std::string(dupName) + "]中有相同键(" + id + ")");
    }
  } catch (const std::exception& e) {
    CLog::Error("Lang:" + std::string(table) + "读取失败：" + e.what());
  }
}

}  // namespace

std::string LangModule::ReplaceLineBreaks(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Needs a following character, so a lone backslash at the end is copied as it is. Backslash,
    // backslash, n gives one backslash and a line break, because the first backslash does not pair
    // with the second.
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void LangModule::Init(const ModuleArgs&) {
  // Until the maps exist, lookups cannot load anything and fall back to the key or to empty
  // images.
  texts_.emplace();
  images_.emplace();
  FinishInit();
}

void LangModule::Shutdown() {
  if (texts_) texts_->clear();
}

void LangModule::LoadLangTable() {
  if (!texts_) return;
  // Returns without setting langLoaded_, so a lookup made before the configuration is available
  // does not stop later ones from loading.
  if (!ConfigRead::ConfigRes() && !ConfigRead::IsUseNewRes()) {
    CLog::Error("Lang:配置文件AB资源为null");
    return;
  }
  CLog::LangLog("Lang:设置多语言数据");
  FillTable(*texts_, "LanguageConfig", "语言表");
  // Set even when FillTable logged a failure, so a broken table is not parsed again at each
  // lookup.
  langLoaded_ = true;
}

void LangModule::LoadImageTable() {
  if (!images_) return;
  if (!ConfigRead::ConfigRes() && !ConfigRead::IsUseNewRes()) {
    CLog::Error("Lang:配置文件AB资源为null");
    return;
  }
  CLog::LangLog("Lang:设置多语言数据图片");
  FillTable(*images_, "MLanguageImageConfig", "多语言图片表");
  imageLoaded_ = true;
}

std::string LangModule::Get(std::string_view key) { return ReplaceBackslashN(Get(key, langType_)); }

// Returns the cell with its backslash-n sequences untouched; the overload without a language and
// GetFormat convert them. An unknown key or a language out of range gives the key itself, so a gap
// shows on screen, while an empty cell gives an empty text.
std::string LangModule::Get(std::string_view key, ELangType lang) {
  if (!langLoaded_) LoadLangTable();
  // Still empty after the load attempt only when Init has not run.
  if (!texts_) {
    ReportClientError(1003, "多语言集合为空");
    return std::string(key);
  }
  auto it = texts_->find(std::string(key));
  if (it == texts_->end()) return std::string(key);
  if (!IsLangInRange(lang)) return std::string(key);
  return it->second.texts[size_t(lang)];
}

std::string LangModule::GetFormat(std::string_view key, std::span<const FormatArg> args) {
  return GetFormat(key, langType_, args);
}

std::string LangModule::GetFormat(std::string_view key, ELangType lang, std::span<const FormatArg> args) {
  // Line breaks are converted before formatting, so a backslash-n inside an argument is not
  // changed by this step.
  std::string text = ReplaceBackslashN(Get(key, lang));
  if (text.empty()) return text;
  try {
    return TextFormat::Format(text, args);
  } catch (const std::exception& e) {
    // A translator's stray brace must not take the screen down with it.
    CLog::Error("多语言格式化失败[" + std::string(key) + "]：" + e.what());
    return text;
  }
}

std::vector<std::string> LangModule::GetImageData(std::string_view key) { return GetImageData(key, langType_); }

std::vector<std::string> LangModule::GetImageData(std::string_view key, ELangType lang) {
  if (!imageLoaded_) LoadImageTable();
  // A miss gives two empty strings, not an empty vector, so a caller may read elements 0 and 1 of
  // it.
  if (!images_ || !IsLangInRange(lang)) return {"", ""};
  auto it = images_->find(std::string(key));
  if (it == images_->end()) return {"", ""};
  return it->second.images[size_t(lang)];
}

void LangModule::SetLangType(ELangType lang) {
  if (lang == langType_) return;
  // A language the build does not carry switches to the default and leaves the stored choice as it
  // was.
  if (!LibraryHas(LangLibraryMask, LangBit(lang))) {
    CLog::LangLog("当前选择的语言，本地没有相应的语言库，即将使用默认语言");
    // Both copies follow, so code that reads the static sees the language on screen.
    langType_ = DefaultLangType;
    LangTypeStatic = DefaultLangType;
    return;
  }
  langType_ = lang;
  LangTypeStatic = lang;
  // Called after both copies are set, so the interface redraws in the new language.
  if (auto* ui = Services::UI()) ui->RefreshLang();
  engine::PlayerPrefs::SetInt(kStoredLangKey, int32_t(lang));
  engine::PlayerPrefs::Save();
  CLog::LangLog("主动设置语言=" + ToLogString(lang));
}

void LangModule::SetLocalLangLibrary(LocalELangLibrary library, ELangType defaultLang) {
  // These keep the caller's values, even when the project settings override them in
  // GetAPPLangType.
  GlobalData::appDefaultLangType = defaultLang;
  GlobalData::localELangLibrary = library;
  langType_ = GetAPPLangType(library, defaultLang);
  // Must follow GetAPPLangType, which sets the LangTypeStatic read by this check.
  CheckIsChinaPhone();
}

// Maps the platform's locale code to a language. Codes 6 and 7 both mean SP; codes without a case,
// such as 18, give no value and lead to the default language.
std::optional<ELangType> LangModule::LocaleToLang(int32_t code) {
  using L = ELangType;
  switch (code) {
    case 0: return L::EN;
    case 1: return L::ZH_CN;
    case 2: return L::ZH_TW;
    case 3: return L::Fr;
    case 4: return L::It;
    case 5: return L::Ge;
    case 6:
    case 7: return L::SP;
    case 8: return L::Nl;
    case 9: return L::RU;
    case 10: return L::KO;
    case 11: return L::JA;
    case 12: return L::Hu;
    case 13: return L::Po;
    case 14: return L::AR;
    case 15: return L::Nb;
    case 16: return L::PL;
    case 17: return L::Tr;
    case 19: return L::Ro;
    case 22: return L::In;
    case 23: return L::Vi;
    case 25: return L::Ma;
    case 26: return L::Th;
    case 27: return L::Sv;
    case 28: return L::Fi;
    case 29: return L::Cs;
    default: return std::nullopt;
  }
}

// Picks the start-up language: a stored choice first, then the system locale if the library
// carries it, then the default. Besides returning the result it sets DefaultLangType,
// LangLibraryMask and LangTypeStatic; langType_ is left to the caller.
ELangType LangModule::GetAPPLangType(LocalELangLibrary library, ELangType defaultLang) {
  // Valid project settings replace both arguments, so everything below, and later SetLangType
  // calls, work with their values.
  if (AppSetting::PSetting && AppSetting::PSetting->VerifyLangValue()) {
    defaultLang = ELangType(AppSetting::PSetting->DefaultLang);
    library = LocalELangLibrary(AppSetting::PSetting->LangLibrary);
    CLog::LangLog("使用工程配置文件里面填写的语言设置：DefaultLang=[" + ToLogString(defaultLang) + "] LangLibrary=[" +
                  ToLogString(library) + "]");
  }
  DefaultLangType = defaultLang;
  LangLibraryMask = library;

  // -1 marks "nothing stored"; it is outside the enum, whose values start at 0.
  const int stored = engine::PlayerPrefs::GetInt(kStoredLangKey, -1);
  const bool hasStored = stored != -1;
  CLog::LangLog(std::string("检查APP 是否主动设置过语言=[") + (hasStored ? "True" : "False") + "]");

  ELangType choice = defaultLang;
  bool chosen = false;
  if (hasStored) {
    CLog::LangLog("APP主动设置的语言:" + std::to_string(stored));
    if (IsLangInRange(ELangType(stored))) {
      choice = ELangType(stored);
      chosen = true;
    } else {
      // A value from another build or a damaged file would make every text show its key.
      CLog::Warning("存储的语言值无效，改用系统语言:" + std::to_string(stored));
    }
  }
  if (!chosen) {
    const int32_t code = DataServices::Locale() ? DataServices::Locale()->GetLocaleLanguageCode() : 0;
    CLog::LangLog("系统语言：" + std::to_string(code));
    auto mapped = LocaleToLang(code);
    ELangType lang = mapped.value_or(defaultLang);
    // An unmapped code is tested as EN, but the result is the default language whether or not the
    // library has EN.
    LocalELangLibrary bit = mapped ? LangBit(*mapped) : LocalELangLibrary::EN;
    if (!mapped || lang == defaultLang) {
      CLog::LangLog("不属于5大语言，使用默认语言：" + ToLogString(defaultLang));
      lang = defaultLang;
    }
    if (!LibraryHas(library, bit)) {
      InfoLine("本地未配置" + ToLogString(bit) + "语言库，准备回退到默认语言库--" + ToLogString(defaultLang));
      ELangType fallback = defaultLang;
      // Simplified Chinese prefers Traditional Chinese to the default. With a library of ZH_TW and
      // EN and default EN, system code 1 (ZH_CN) gives ZH_TW, while code 3 (Fr) gives EN.
      if (LibraryHas(library, LocalELangLibrary::ZH_TW) && bit == LocalELangLibrary::ZH_CN) {
        fallback = ELangType::ZH_TW;
        InfoLine("本地配置繁体语言库，简体手机使用繁体语言库");
      }
      CLog::LangLog("本地版本库没有当前语言[" + ToLogString(bit) + "]：回退到默认语言[" + ToLogString(fallback) + "]");
      choice = fallback;
    } else {
      choice = lang;
    }
  }
  LangTypeStatic = choice;
  CLog::LangLog("APP语言环境为:" + ToLogString(choice));
  return choice;
}

bool LangModule::CheckIsChinaPhone() {
  const int32_t code = DataServices::Locale() ? DataServices::Locale()->GetSystemLanguage() : 0;
  InfoLine(std::string("是否为简体地区：") + (code == 1 ? "True" : "False"));
  InfoLine(std::string("是否为简体语言：") + (LangTypeStatic == ELangType::ZH_CN ? "True" : "False"));
  // Only ever clears the flag: once false it stays false, even after a switch to ZH_CN, until
  // ResetStatics. Without a locale service the code is 0, which also clears it.
  if (code != 1 || LangTypeStatic != ELangType::ZH_CN) IsChinaPhone = false;
  return IsChinaPhone;
}

void LangModule::ResetStatics() {
  LangTypeStatic = ELangType::EN;
  DefaultLangType = ELangType::EN;
  LangLibraryMask = LocalELangLibrary::None;
  IsChinaPhone = true;
}

// Looks the text up at each call, so it follows language changes; LangModule must be available
// from GameFrameEntry. Line breaks are converted here but not in GetValue.
std::string Lang::Value() const { return GameFrameEntry::GetModule<LangModule>()->Get(key); }
std::string Lang::GetValue(ELangType lang) const { return GameFrameEntry::GetModule<LangModule>()->Get(key, lang); }

}  // namespace GameFrame
