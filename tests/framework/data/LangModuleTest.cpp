/*
 * Checks how a start-up language is chosen and how texts are looked up, using in-memory tables, a
 * settable locale and a counting UI. The first fixture installs these fakes before it initialises
 * its module; tests then pick a language through stored preference, locale code and library mask,
 * and read texts by key. The second fixture covers the built-in texts, which follow the static
 * current language without a module. That language and the config sources are process-wide, so
 * both fixtures reset them in TearDown. Tests of the shipped tables skip themselves when
 * CARPARK_SOURCE_DIR is unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/PlayerPrefs.h"
#include "framework/storage/AppSetting.h"
#include "framework/data/ConfigRead.h"
#include "framework/DataServices.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GameFrameLang.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/Services.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;
using L = ELangType;
using Lib = LocalELangLibrary;

namespace {

class TextMap : public IConfigTextSource {
 public:
  // The transparent std::less<> lets find() take the string_view directly, without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> texts;
  std::optional<std::string> LoadText(std::string_view name) override {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

// The two codes are independent inputs: the start-up choice is driven through locale, the China
// phone check through system.
class FakeLocale : public ILocaleService {
 public:
  int32_t locale = 0;
  int32_t system = 0;
  int32_t GetLocaleLanguageCode() override { return locale; }
  int32_t GetSystemLanguage() override { return system; }
};

// Counts redraws, so a test can tell a real language change from a repeated or refused one.
class UISpy : public IUIService {
 public:
  int refreshes = 0;
  void RefreshLang() override { ++refreshes; }
};

// The services are given plain pointers to the locale and ui members, so TearDown withdraws them
// before the fixture is destroyed.
class LangModuleTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    ConfigRead::Reset();
    LangModule::ResetStatics();
    // Project settings override the arguments of GetAPPLangType, so a leftover from another test
    // would change the choices made here.
    AppSetting::PSetting.reset();
    source = std::make_shared<TextMap>();
    // In this raw string \\n is a JSON-escaped backslash followed by n, so the "Lines" cell holds
    // those two characters and no line break. "Hello" appears twice to test duplicates, and
    // "EmptyEn" has no English cell.
    source->texts["LanguageConfig"] = R"([
      {"id":"Hello","zh_cn":"你好","en":"Hello","ru":"Привет","Cs":"Ahoj"},
      {"id":"Lines","en":"one\\ntwo"},
      {"id":"Score","en":"Score {0} of {1}"},
      {"id":"Broken","en":"Bad {0 brace"},
      {"id":"EmptyEn","zh_cn":"只有中文"},
      {"id":"Hello","en":"Second"}])";
    source->texts["MLanguageImageConfig"] = R"([{"id":"Logo","en":["atlas_en","logo_en"],"zh_cn":["atlas_cn","logo_cn"]}])";
    ConfigRead::SetConfigRes(source);
    services.Use<ILocaleService>(&locale);
    services.Use<IUIService>(&ui);
    lang.Init({});
  }
  void TearDown() override {
    services.Use<ILocaleService>(nullptr);
    services.Use<IUIService>(nullptr);
    ConfigRead::Reset();
    LangModule::ResetStatics();
  }

  testsupport::EngineHarness harness;
  std::shared_ptr<TextMap> source;
  FakeLocale locale;
  UISpy ui;
  testsupport::ReportSpy reports;
  LangModule lang;
};

// The rows pin the precedence: a stored language in range wins, then the locale code, and a
// language missing from the library gives way to the default.
TEST_F(LangModuleTest, StartUpLanguageChoice) {
  // Sets the low 25 bits (2^25 - 1), one for each language, so the library never restricts the
  // choice.
  const Lib all = Lib(0x1FFFFFF);
  struct Case {
    const char* name;
    Lib library;
    L defaultLang;
    int stored;  // -1: none stored
    int locale;
    L expected;
    const char* line;  // a line the choice must write, or null
  };
  // Traces: locale 3 means Fr, which a library of EN alone lacks, so the default EN is used.
  // Locale 1 with a library of ZH_TW alone gives ZH_TW, not the default EN. A stored KO is
  // returned even though the library holds just EN, while a stored 99 is no language, so locale 11
  // decides and gives JA.
  const Case cases[] = {
      {"locale code maps to its column", all, L::EN, -1, 9, L::RU, "APP语言环境为:RU"},
      {"code 7 is Spanish too", all, L::EN, -1, 7, L::SP, nullptr},
      {"unmapped code uses the default", all, L::JA, -1, 24, L::JA, "不属于5大语言，使用默认语言：JA"},
      {"code above the table", all, L::EN, -1, 30, L::EN, nullptr},
      {"simplified phone, traditional library", Lib::ZH_TW, L::EN, -1, 1, L::ZH_TW, "本地配置繁体语言库，简体手机使用繁体语言库"},
      {"library of one language falls back", Lib::EN, L::EN, -1, 3, L::EN, "本地版本库没有当前语言[Fr]：回退到默认语言[EN]"},
      {"stored choice outside the library", Lib::EN, L::EN, int(L::KO), 3, L::KO, "APP主动设置的语言:4"},
      {"stored value outside the 25 is ignored", all, L::EN, 99, 11, L::JA, "APP主动设置的语言:99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    harness.Log().Clear();
    engine::PlayerPrefs::DeleteAll();
    // With -1 the key stays absent, so the locale code decides.
    if (c.stored != -1) engine::PlayerPrefs::SetInt("ELangType", c.stored);
    locale.locale = c.locale;
    EXPECT_EQ(LangModule::GetAPPLangType(c.library, c.defaultLang), c.expected);
    // The choice is published in statics as well as returned; the built-in texts read
    // LangTypeStatic.
    EXPECT_EQ(LangModule::LangTypeStatic, c.expected);
    EXPECT_EQ(LangModule::DefaultLangType, c.defaultLang);
    if (c.line) {
      EXPECT_TRUE(harness.Log().Contains(c.line)) << c.line;
    }
  }
  EXPECT_FALSE(harness.Log().Contains("本地未配置KO语言库"));
}

TEST_F(LangModuleTest, ProjectSettingsReplaceTheEntrySettings) {
  engine::PlayerPrefs::DeleteAll();
  AppSetting::PSetting = ProjectSetting{};
  AppSetting::PSetting->defaultLang = int(L::ZH_CN);
  AppSetting::PSetting->langLibrary = int(Lib::ZH_CN);
  locale.locale = 0;  // English device, library without English
  // Both arguments say EN and the device is English, so ZH_CN can come only from the project
  // settings: their library lacks English and their default takes over.
  EXPECT_EQ(LangModule::GetAPPLangType(Lib::EN, L::EN), L::ZH_CN);
  EXPECT_EQ(LangModule::LangLibraryMask, Lib::ZH_CN);
  EXPECT_TRUE(harness.Log().Contains("使用工程配置文件里面填写的语言设置：DefaultLang=[ZH_CN] LangLibrary=[ZH_CN]"));
}

TEST_F(LangModuleTest, LookupsByKeyAndLanguage) {
  engine::PlayerPrefs::DeleteAll();
  locale.locale = 0;
  lang.SetLocalLangLibrary(Lib(0x1FFFFFF), L::EN);
  // The lookups below that name no language depend on this one, so a wrong choice stops the test
  // here.
  ASSERT_EQ(lang.LangType(), L::EN);
  EXPECT_EQ(GlobalData::localELangLibrary, Lib(0x1FFFFFF));  // copied for the debug console
  EXPECT_EQ(GlobalData::appDefaultLangType, L::EN);

  EXPECT_EQ(lang.Get("Hello"), "Hello");  // the first of two rows wins
  EXPECT_TRUE(harness.Log().Contains("表[语言表]中有相同键(Hello)"));
  EXPECT_EQ(lang.Get("Hello", L::ZH_CN), "你好");
  EXPECT_EQ(lang.Get("Hello", L::Cs), "Ahoj");
  // Without a language argument, backslash-n in the cell becomes a real line break; with one, the
  // cell comes back raw.
  EXPECT_EQ(lang.Get("Lines"), "one\ntwo");
  EXPECT_EQ(lang.Get("Lines", L::EN), "one\\ntwo");
  EXPECT_EQ(lang.Get("EmptyEn"), "");  // an empty cell stays empty
  EXPECT_EQ(lang.Get("Missing"), "Missing");
  // 25 and -1 lie just outside the valid range of 0 to 24 and must not index past the columns.
  EXPECT_EQ(lang.Get("Hello", L(25)), "Hello");
  EXPECT_EQ(lang.Get("Hello", L(-1)), "Hello");

  EXPECT_EQ(lang.GetFormat("Score", {3, 10}), "Score 3 of 10");
  // Formatting is applied to whatever the lookup returned. A missing key returns itself, so its
  // own {0} is filled in: "Missing.{0}" with 7 gives "Missing.7".
  EXPECT_EQ(lang.GetFormat("Missing.{0}", {7}), "Missing.7");
  EXPECT_EQ(lang.GetFormat("Plain.Key", {7}), "Plain.Key");
  EXPECT_EQ(lang.GetFormat("EmptyEn", {7}), "");
  EXPECT_EQ(lang.GetFormat("Broken", {1}), "Bad {0 brace");  // bad braces: unformatted, no throw
  EXPECT_TRUE(harness.Log().Contains("多语言格式化失败[Broken]"));

  EXPECT_EQ(lang.GetImageData("Logo"), (std::vector<std::string>{"atlas_en", "logo_en"}));
  EXPECT_EQ(lang.GetImageData("Logo", L::ZH_CN), (std::vector<std::string>{"atlas_cn", "logo_cn"}));
  // A miss gives two empty strings, not an empty vector, so callers can still index both the atlas
  // and the image name.
  EXPECT_EQ(lang.GetImageData("Nope"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(lang.GetImageData("Logo", L(40)), (std::vector<std::string>{"", ""}));
  // Missing keys, bad braces and languages out of range may write log lines but must not raise an
  // error report.
  EXPECT_TRUE(reports.errors.empty());
}

TEST_F(LangModuleTest, MissingSourceRetriesAndMissingCollectionReports) {
  ConfigRead::SetConfigRes(nullptr);
  EXPECT_EQ(lang.Get("Hello"), "Hello");
  EXPECT_TRUE(harness.Log().Contains("Lang:配置文件AB资源为null"));
  // A lookup without a source must leave the table marked as not loaded; otherwise the lookup
  // after the source returns would never read it.
  EXPECT_FALSE(lang.IsLangTableLoaded());
  ConfigRead::SetConfigRes(source);
  EXPECT_EQ(lang.Get("Hello", L::RU), "Привет");

  LangModule uninitialised;
  // A module that never ran Init still answers with the key, but unlike a missing source this is
  // reported as an error.
  EXPECT_EQ(uninitialised.Get("Hello"), "Hello");
  ASSERT_EQ(reports.errors.size(), 1u);
  EXPECT_EQ(reports.errors[0], (std::pair<int, std::string>{1003, "多语言集合为空"}));
}

TEST_F(LangModuleTest, ChangingTheLanguage) {
  engine::PlayerPrefs::DeleteAll();
  locale.locale = 0;
  lang.SetLocalLangLibrary(Lib::EN | Lib::RU, L::EN);

  // An accepted change updates the module, the static and the stored preference together, then
  // refreshes the UI once.
  lang.SetLangType(L::RU);
  EXPECT_EQ(lang.LangType(), L::RU);
  EXPECT_EQ(LangModule::LangTypeStatic, L::RU);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ELangType", -1), int(L::RU));
  EXPECT_EQ(ui.refreshes, 1);
  EXPECT_EQ(lang.Get("Hello"), "Привет");
  lang.SetLangType(L::RU);  // again: nothing
  EXPECT_EQ(ui.refreshes, 1);

  lang.SetLangType(L::JA);  // not in the library
  // A language outside the library switches to the default, but neither saves it nor refreshes the
  // UI: the preference stays RU and the count stays 1.
  EXPECT_EQ(lang.LangType(), L::EN);
  EXPECT_EQ(LangModule::LangTypeStatic, L::EN);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ELangType", -1), int(L::RU));
  EXPECT_EQ(ui.refreshes, 1);
  EXPECT_TRUE(harness.Log().Contains("当前选择的语言，本地没有相应的语言库，即将使用默认语言"));

  // The stored choice wins at the next start.
  locale.locale = 11;
  // Locale 11 is Japanese, which this library lacks, so without the stored preference the answer
  // would be EN.
  EXPECT_EQ(LangModule::GetAPPLangType(Lib::EN | Lib::RU, L::EN), L::RU);
}

TEST_F(LangModuleTest, ChinaPhoneCheck) {
  struct Case {
    const char* name;
    int system;
    L lang;
    bool expected;
  };
  // Row order matters: the third row repeats the input of the first and expects false, because the
  // check remembers that it has already answered true.
  const Case cases[] = {{"simplified region and language", 1, L::ZH_CN, true},
                        {"other region", 0, L::ZH_CN, false},
                        {"never true again", 1, L::ZH_CN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    locale.system = c.system;
    LangModule::LangTypeStatic = c.lang;
    EXPECT_EQ(LangModule::CheckIsChinaPhone(), c.expected);
  }
}

TEST_F(LangModuleTest, LangValueGoesThroughTheModule) {
  // The entry's modules are process-wide, so they are reset before the test and again at its end.
  GameFrameEntry::ResetForTests();
  auto* module = GameFrameEntry::GetModule<LangModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(module->Priority(), 30);
  // Must come before the Lang reads below, since a module that was not initialised returns the key
  // instead of the text.
  GameFrameEntry::Initialize(module, nullptr);
  Lang l{"Lines"};
  EXPECT_EQ(l.Value(), "one\ntwo");
  EXPECT_EQ(l.GetValue(L::EN), "one\\ntwo");
  GameFrameEntry::ResetForTests();
}

TEST_F(LangModuleTest, ShippedLanguageTableHasEveryColumn) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  if (!src) GTEST_SKIP() << "CARPARK_SOURCE_DIR is not set";
  const std::filesystem::path dir = std::filesystem::path(src) / "content/lang";
  DirectoryTextSource files(dir);
  auto text = files.LoadText("LanguageConfig");
  ASSERT_TRUE(text.has_value());
  auto root = nlohmann::json::parse(ConfigRead::CutJson(*text, '{'));
  // On an object, the non-const operator[] inserts null for an absent "Datas", so a missing array
  // fails here instead of throwing.
  ASSERT_TRUE(root["Datas"].is_array());
  // Only the presence of a column is required; a cell may be empty.
  for (const auto& row : root["Datas"])
    for (const char* col : kLangColumnKeys) EXPECT_TRUE(row.contains(col)) << row["id"] << " lacks " << col;

  ConfigRead::SetConfigRes(std::make_shared<DirectoryTextSource>(dir));
  // The fixture's tables are bare arrays, while the shipped file wraps its rows in an object under
  // "Datas". The flag is therefore set before the module reads anything.
  ConfigRead::IsUserJsonUtility = true;  // the game reads its tables in the object form
  LangModule shipped;
  shipped.Init({});
  // A failed lookup returns the key, so getting anything else proves that the row was found.
  EXPECT_NE(shipped.Get("GF.Confirm", L::EN), "GF.Confirm");
  EXPECT_NE(shipped.Get("GF.Confirm", L::Cs), "");
  EXPECT_NE(shipped.GetImageData("GF.Logo", L::EN)[0], "");
  EXPECT_TRUE(harness.Log().Lines(engine::LogType::Error).empty());
}

}  // namespace

namespace {

using Key = GameFrame::GameFrameLang::GameFrameLangKey;

// Needs no LangModule: tests set LangTypeStatic themselves, or pass the language to the call.
class GameFrameLangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    builtin = std::make_shared<TextMap>();
    builtin->texts["Config/GFLanguageConfig"] = R"([
      {"id":"GF.Tip","ZH_CN":"提示","EN":"Tip\\nnow","RU":"Совет","Th":"เคล็ดลับ","Tr":"İpucu","Vi":"Mẹo"},
      {"id":"GF.Tip","EN":"second"}])";
    GameFrameLang::SetBuiltinResources(builtin);
  }
  void TearDown() override {
    GameFrameLang::SetBuiltinResources(nullptr);
    LangModule::ResetStatics();
  }
  testsupport::LogCapture log;
  std::shared_ptr<TextMap> builtin;
};

TEST_F(GameFrameLangTest, GridFollowsTheCurrentLanguage) {
  struct Case {
    const char* name;
    L lang;
    Key key;
    std::string expected;
  };
  // The grid has five language columns, and a language beyond them reads EN. An empty cell inside
  // the grid stays empty: ZH_TW gets no English substitute for the anti-addiction text. Key 18 is
  // past the last row and gives empty text.
  const Case cases[] = {
      {"own column", L::JA, Key::VideoNoReady, "広告はまだ用意されていない"},
      {"beyond five columns reads EN", L::RU, Key::True, "Yes"},
      {"anti-addiction text only in simplified Chinese", L::ZH_TW, Key::AntiAddictionTips, ""},
      {"leading blanks kept", L::EN, Key::TimeOutTipes, std::string(16, ' ') + "Order processing"},
      {"closing parenthesis kept", L::ZH_TW, Key::Login_GoLogin, "去登陸)"},
      {"outside the grid", L::EN, Key(18), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LangModule::LangTypeStatic = c.lang;
    EXPECT_EQ(GameFrameLang::Get(c.key), c.expected);
  }
}

TEST_F(GameFrameLangTest, KeyedTableColumnsAndLineBreaks) {
  EXPECT_EQ(GameFrameLang::Get("GF.Tip", L::RU), "Совет");
  // The row does carry a "Th" cell, but the lookup ignores it and reads EN.
  EXPECT_EQ(GameFrameLang::Get("GF.Tip", L::Th), "Tip\\nnow");  // Th has no column of its own
  EXPECT_EQ(GameFrameLang::Get("GF.Tip", L::Tr), "İpucu");
  EXPECT_EQ(GameFrameLang::Get("GF.Tip", L::Vi), "Mẹo");
  EXPECT_EQ(GameFrameLang::Get("GF.Missing", L::EN), "GF.Missing");
  LangModule::LangTypeStatic = L::EN;
  EXPECT_EQ(GameFrameLang::Get("GF.Tip"), "Tip\nnow");
  // One warning after six lookups shows that the table is parsed once and then kept.
  EXPECT_EQ(log.Count("表[GFLanguageConfig]中有相同键(GF.Tip)"), 1u);

  // Replacing the source must also drop the parsed table, or the next lookup would still find the
  // old text.
  GameFrameLang::SetBuiltinResources(nullptr);
  EXPECT_EQ(GameFrameLang::Get("GF.Tip"), "GF.Tip");
  EXPECT_TRUE(log.Contains("GFLanguageConfig配置文件不存在"));
}

TEST_F(GameFrameLangTest, ShippedTableHasTheSaveErrorText) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  if (!src) GTEST_SKIP() << "CARPARK_SOURCE_DIR is not set";
  GameFrameLang::SetBuiltinResources(
      std::make_shared<DirectoryTextSource>(std::filesystem::path(src) / "content/builtin"));
  LangModule::LangTypeStatic = L::EN;
  EXPECT_NE(GameFrameLang::Get("GF.SaveDataError"), "GF.SaveDataError");
  EXPECT_NE(GameFrameLang::Get("GF.SaveDataError", L::ZH_CN), "");
  EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

}  // namespace
