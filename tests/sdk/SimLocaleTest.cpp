// The simulated device's language: the user's locale, unless the SDK's
// settings name one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AppInfoManager.h"
#include "sdk/sim/SimLocale.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;

namespace {

// The territory matters for Chinese alone in this table: zh_CN and zh_SG give 1, zh_TW and zh_HK
// give 2. Encoding suffixes are ignored, nb and nn share 15, a bare "de" is enough for 5, and
// unknown languages fall back to 0, the code of English.
TEST(SimLocale, EachLocaleGivesItsLanguageAndAnyOtherEnglish) {
  const std::pair<const char*, int32_t> cases[] = {
      {"zh_CN.UTF-8", 1}, {"zh_SG", 1},         {"zh_TW.UTF-8", 2}, {"zh_HK.Big5", 2}, {"en_US.UTF-8", 0},
      {"fr_FR.UTF-8", 3}, {"it_IT", 4},         {"de_AT.UTF-8", 5}, {"es_MX", 6},      {"nl_BE", 8},
      {"ru_RU.KOI8-R", 9}, {"ko_KR.UTF-8", 10}, {"ja_JP.eucJP", 11}, {"hu_HU", 12},    {"pt_BR.UTF-8", 13},
      {"ar_EG.UTF-8", 14}, {"nb_NO.UTF-8", 15}, {"nn_NO", 15},      {"pl_PL", 16},     {"tr_TR.UTF-8", 17},
      {"ro_RO", 19},      {"id_ID.UTF-8", 22},  {"vi_VN", 23},      {"ms_MY", 25},     {"th_TH.UTF-8", 26},
      {"sv_SE.UTF-8", 27}, {"fi_FI", 28},       {"cs_CZ.UTF-8", 29}, {"C", 0},         {"POSIX", 0},
      {"C.UTF-8", 0},     {"", 0},              {"sr_RS@latin", 0}, {"xx", 0},         {"de", 5},
  };
  for (const auto& [locale, code] : cases) EXPECT_EQ(SimLocale::LanguageCode(locale), code) << locale;
}

TEST(SimLocale, TheUserLocaleIsLcAllThenLcMessagesThenLang) {
  // The optional keeps an unset variable apart from one set to an empty text, so both can be
  // restored exactly.
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    // The text is copied because later changes to the environment may invalidate the pointer from
    // getenv.
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  ::setenv("LANG", "de_DE.UTF-8", 1);
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  ::setenv("LC_ALL", "", 1);
  EXPECT_EQ(SimLocale::UserLocale(), "fr_FR.UTF-8") << "an empty LC_ALL counts as unset";
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(SimLocale::UserLocale(), "de_DE.UTF-8");
  ::setenv("LC_ALL", "it_IT.UTF-8", 1);
  EXPECT_EQ(SimLocale::UserLocale(), "it_IT.UTF-8");
  // The override beats the environment, where LC_ALL still says it_IT.
  SimLocale::SetLocaleOverride("ko_KR.UTF-8");
  EXPECT_EQ(SimLocale::UserLocale(), "ko_KR.UTF-8");
  SimLocale::SetLocaleOverride(std::nullopt);
  // The environment belongs to the whole process. The checks above are EXPECT and not ASSERT, so a
  // failure still reaches this restore.
  for (const Saved& s : saved) {
    if (s.value) ::setenv(s.name, s.value->c_str(), 1);
    else ::unsetenv(s.name);
  }
}

class SimLocaleDevice : public SdkFixture {
 protected:
  // The override is static and would leak into later tests; clearing it here also covers a test
  // that ends early.
  void TearDown() override {
    SimLocale::SetLocaleOverride(std::nullopt);
    SdkFixture::TearDown();
  }
};

TEST_F(SimLocaleDevice, TheDeviceAnswersFromTheLocaleUnlessItsSettingsNameALanguage) {
  Init();
  AppInfoManager& info = *AppInfoManager::Instance();
  SimLocale::SetLocaleOverride("ja_JP.UTF-8");
  EXPECT_EQ(info.GetLocaleLanguageCode(), 11);
  EXPECT_EQ(info.GetSystemLanguage(), 11);
  // Changing the locale after Init changes the next answer, so the device must not remember the
  // first one.
  SimLocale::SetLocaleOverride("zh_CN.UTF-8");
  EXPECT_EQ(info.GetLocaleLanguageCode(), 1);
  EXPECT_EQ(info.GetSystemLanguage(), 1);
  // A settings file that names the language wins over the locale.
  SimulatedSdk::LoadSettingsText(R"({"deviceProfile": {"getLocaleLanguageCode": 5, "getSystemLanguage": 5}})");
  // The override still says zh_CN, which would give 1, so the 5 can come from the settings alone.
  EXPECT_EQ(info.GetLocaleLanguageCode(), 5);
  EXPECT_EQ(info.GetSystemLanguage(), 5);
}

}  // namespace
