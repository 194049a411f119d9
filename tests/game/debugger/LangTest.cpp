// The console's language window: its list for the build's languages and a
// switch that says which language is now current.
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "game/debugger/LangWindow.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using GameFrame::ELangType;
using GameFrame::LocalELangLibrary;
using Names = std::vector<std::string>;

// Puts the language window up with a chosen set of languages and checks which toggles it lists,
// which one is on and what a tap changes. Show writes the static settings and the module's
// language first and opens the window last, so the list is built from the new values. Labels,
// States and SwitchToasts then read the outcome from the live window and its toasts. The fixture
// does not put the statics back, so each test calls Show before it reads anything.
class Languages : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_NE(MakeRoot(), nullptr);
    lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
    ASSERT_NE(lang, nullptr);
  }
  // The build's languages and default, the language in force; then the window is shown.
  void Show(LocalELangLibrary library, ELangType fallback, ELangType current) {
    GameFrame::GlobalData::localELangLibrary = library;
    GameFrame::GlobalData::appDefaultLangType = fallback;
    // The fallback's bit is added even when the library leaves it out: for EN and KO with ZH_CN as
    // fallback, the mask holds three languages.
    GameFrame::LangModule::LangLibraryMask = library | GameFrame::LangBit(fallback);
    GameFrame::LangModule::DefaultLangType = fallback;
    lang->SetLangType(current);
    Open();
    Root()->SelectDebuggerWindow("Other/Lang");
    game->Step();
  }
  LangWindow* Window() { return Root()->LanguageWindow(); }
  Names Labels() {
    Names out;
    // Follows the order of the entries, as States does, so the same index in both results means
    // the same toggle.
    for (const auto& [toggle, l] : Window()->Entries())
      out.push_back(toggle.Get()->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->GetText());
    return out;
  }
  std::vector<bool> States() {
    std::vector<bool> out;
    for (const auto& [toggle, l] : Window()->Entries()) out.push_back(toggle.Get()->IsOn());
    return out;
  }
  size_t SwitchToasts() {
    size_t n = 0;
    // rfind with position 0 matches a prefix only, and the comparison adds 1 or 0 to the count.
    for (const std::string& t : Toasts()) n += t.rfind("日志系统切换当前语言为：", 0) == 0;
    return n;
  }
  GameFrame::LangModule* lang = nullptr;
};

TEST_F(Languages, TheDefaultComesFirstAndAgainInItsPlaceWithoutASwitch) {
  Show(LocalELangLibrary::ZH_CN | LocalELangLibrary::EN | LocalELangLibrary::Fr, ELangType::ZH_CN, ELangType::ZH_CN);
  EXPECT_EQ(Labels(), (Names{"ZH_CN(Default)", "ZH_CN", "EN", "Fr"}));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false})) << "the (Default) entry shows the language in force";
  EXPECT_EQ(SwitchToasts(), 0u) << "showing the current language switches nothing";
}

TEST_F(Languages, AnEmptySetListsTheDefaultOnly) {
  Show(LocalELangLibrary::None, ELangType::EN, ELangType::EN);
  EXPECT_EQ(Labels(), Names{"EN(Default)"});
  EXPECT_EQ(States(), std::vector<bool>{true});
}

TEST_F(Languages, ReopeningKeepsTheListAndATapSwitchesWithALineAndAToast) {
  Show(LocalELangLibrary::ZH_CN | LocalELangLibrary::EN | LocalELangLibrary::JA, ELangType::ZH_CN, ELangType::ZH_CN);
  // The entries run default, ZH_CN, EN, JA, so index 2 is EN. The address is kept to tell a reused
  // toggle from a rebuilt one.
  const engine::Toggle* firstEn = Window()->Entries()[2].first.Get();
  ASSERT_TRUE(TapObject(Window()->Entries()[2].first.Get()->gameObject()));
  EXPECT_EQ(lang->LangType(), ELangType::EN);
  EXPECT_TRUE(game->Log().Contains("日志系统切换当前语言为：EN"));
  EXPECT_EQ(Toasts().back(), "日志系统切换当前语言为：EN");
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false})) << "one exclusive group";
  Root()->SelectDebuggerWindow("GM");
  Root()->SelectDebuggerWindow("Other/Lang");
  EXPECT_EQ(Window()->Entries()[2].first.Get(), firstEn) << "the same toggles";
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(SwitchToasts(), 1u);
  // Another language set builds the list again.
  Close();
  // ZH_CN is outside this set, so it appears once, as the default, and EN moves to index 1.
  Show(LocalELangLibrary::EN | LocalELangLibrary::KO, ELangType::ZH_CN, ELangType::EN);
  EXPECT_EQ(Labels(), (Names{"ZH_CN(Default)", "EN", "KO"}));
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace console
