// Each console window as a tester sees it, drawn offscreen: the icon, the
// icon with its Mini panel, the frame on "GM", on a deep test window, on the
// settings and on the language window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/AppSetting.h"
#include "game/boot/ConsoleCommands.h"
#include "game/debugger/DebugeerWindowMiniGM.h"
#include "game/debugger/LangWindow.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Brings each console page into a fixed state, checks the texts that must be visible and saves a
// picture of it. The tests share one pattern: set statics or register commands, open a window by
// its path, step some frames, check, then save. The stepping matters because the texts and the
// picture are taken from what has been drawn by then. SetUp fixes portrait layout and a version
// text before the root is made.
class Pictures : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    GameFrame::AppSetting::IsPortrait = true;
    GameFrame::AppSetting::appBuildTestApkVer = "test-0412";
    ASSERT_NE(MakeRoot(), nullptr);
  }
  void TearDown() override {
    // The version text is static and would show up in later tests, so it is taken back before the
    // base class cleans up.
    GameFrame::AppSetting::appBuildTestApkVer.reset();
    ConsoleTest::TearDown();
  }
  bool Shows(const std::string& text) { return game->ShowsText(text); }
  // An ASSERT in a helper leaves only the helper. After a failed save the calling test runs on,
  // though it is marked as failed.
  void Save(const std::string& name) {
    const auto path = game->SavePng(name);
    ASSERT_FALSE(path.empty());
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
  }
};

TEST_F(Pictures, TheIcon) {
  game->StepSeconds(1.1f);
  EXPECT_TRUE(Shows("<b>DebugSystem</b>"));
  EXPECT_TRUE(Shows("test-0412"));
  // A copy of the text, so the checks below all look at the same value even though the counter
  // changes from frame to frame.
  const std::string fps = Icon()->Content()->GetText();
  EXPECT_EQ(fps.rfind("FPS: ", 0), 0u) << fps;
  // For "FPS: 60.00" the size is 10 and the point is at 7, which gives 3: the point and two
  // digits. Without a point the unsigned result is not 3, so that fails too.
  EXPECT_EQ(fps.size() - fps.find('.'), 3u) << "two decimals: " << fps;
  EXPECT_EQ(Icon()->Content()->GetColor(), engine::Color(1, 1, 1, 1));
  EXPECT_TRUE(Shows("Mini"));
  Save("console-icon");
}

TEST_F(Pictures, TheIconWithItsMiniPanel) {
  // The tags are what the panel goes by: a command with "Mini" among several tags is listed, and
  // one without tags is not.
  DebuggerSystemUI::AddFunction("AddGold-Mini", [](const std::string&) {}, GMTags{{"Mini"}});
  DebuggerSystemUI::AddFunction("NotInThePanel", [](const std::string&) {});
  DebuggerSystemUI::AddFunction("SkipLevel-Mini", [](const std::string&) {}, GMTags{{"Mini", "Level"}});
  DebugeerWindowMiniGM::I()->SetIsMiniGM(true);
  game->Step(4);
  EXPECT_TRUE(Root()->GMWindow()->IsMini());
  EXPECT_TRUE(Shows("AddGold-Mini"));
  EXPECT_TRUE(Shows("SkipLevel-Mini"));
  EXPECT_FALSE(Shows("NotInThePanel"));
  EXPECT_FALSE(Shows("Commands take the text typed below")) << "no tip in the panel";
  Save("console-icon-mini");
}

TEST_F(Pictures, TheFrameOnGM) {
  RegisterConsoleCommands();
  Open();
  game->Step(2);
  // Taken once and searched for each name, so that all the names are looked up in the same frame.
  const Names texts = game->VisibleTexts();
  for (const char* t : {"GM", "Other", "Close", "Enable ClickThrough", "All", "Built-in", "debug remove AD",
                        "SetAppDebugStatic", "GameEnd-快速通关", "AddGold-添加金币", "Argument"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
  // Counts the registered items, whether or not they are in view, so adding a console command
  // means changing this number.
  EXPECT_EQ(GMWindowUI::ItemList().size(), 23u);
  Save("console-frame-gm");
}

TEST_F(Pictures, TheFrameDeepInTheTree) {
  Open();
  Root()->SelectDebuggerWindow("Other/Profiler/Memory/Texture");
  game->Step(2);
  // Row n lists the choices at depth n of the path. "Other" opens row 1, "Profiler" row 2 and
  // "Memory" row 3, where "Texture" is the selected entry.
  EXPECT_EQ(RowLabels(0), (Names{"GM", "Log", "GameInfo", "Other"}));
  EXPECT_EQ(RowLabels(1), (Names{"Setting", "Lang", "Information", "Profiler"}));
  EXPECT_EQ(RowLabels(2), (Names{"Summary", "Memory"}));
  EXPECT_EQ(RowLabels(3).size(), 11u);
  EXPECT_EQ(Highlighted(3), "Texture");
  EXPECT_TRUE(Shows("<b>Texture Runtime Memory Information</b>")) << "the window's own title";
  Save("console-frame-memory-texture");
}

TEST_F(Pictures, TheSettingsWindow) {
  Open();
  Root()->SelectDebuggerWindow("Other/Setting");
  game->Step(2);
  for (const char* t : {"UIScale：0.5", "Reset scale", "Click through the windows that allow it", "Multi-touch",
                        "Padding: top, bottom, left, right", "Reset padding", "Example（10）", "Exit the console"})
    EXPECT_TRUE(Shows(t)) << t;
  EXPECT_EQ(Highlighted(1), "Setting");
  // Two negations: the expectation holds when the state is exactly Nonsupport.
  EXPECT_FALSE(Full()->GetClickThroughState() != ClickThroughState::Nonsupport) << "settings take every touch";
  Save("console-frame-setting");
}

TEST_F(Pictures, TheLanguageWindow) {
  GameFrame::GlobalData::appDefaultLangType = GameFrame::ELangType::ZH_CN;
  GameFrame::GlobalData::localELangLibrary =
      GameFrame::LocalELangLibrary::ZH_CN | GameFrame::LocalELangLibrary::EN | GameFrame::LocalELangLibrary::JA;
  // The default is already part of this library, so its bit needs no adding here.
  GameFrame::LangModule::LangLibraryMask = GameFrame::GlobalData::localELangLibrary;
  auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
  ASSERT_NE(lang, nullptr);
  // Set before the window opens and different from the default, so the tick shows the language in
  // force and not the fallback.
  lang->SetLangType(GameFrame::ELangType::EN);
  Open();
  Root()->SelectDebuggerWindow("Other/Lang");
  game->Step(2);
  Names labels;
  // Inside this loop `lang` is the language of the entry and hides the module pointer of the same
  // name.
  for (const auto& [toggle, lang] : Root()->LanguageWindow()->Entries())
    labels.push_back(toggle.Get()->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->GetText());
  EXPECT_EQ(labels, (Names{"ZH_CN(Default)", "ZH_CN", "EN", "JA"}));
  for (const std::string& l : labels) EXPECT_TRUE(Shows(l)) << l;
  std::vector<bool> on;
  for (const auto& [toggle, l] : Root()->LanguageWindow()->Entries()) on.push_back(toggle.Get()->IsOn());
  // The language in force is EN at index 2. The "(Default)" entry stays off because ZH_CN is not
  // current.
  EXPECT_EQ(on, (std::vector<bool>{false, false, true, false})) << "the language in force is ticked";
  Save("console-frame-lang");
}

}  // namespace
}  // namespace console
