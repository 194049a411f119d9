// The player's language: the device's locale chooses it at the first start,
// within the languages the project's settings carry.
#include <gtest/gtest.h>

#include <string>

#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/boot/ShellWindows.h"
#include "game/online/LoginControl.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

TEST(PlayerLanguage, ThreeLocalesShowHomeInThreeLanguages) {
  struct Case {
    const char* locale;
    GameFrame::ELangType lang;
    const char* level;  // home's start button at level 5
    const char* home;   // the home tab
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", GameFrame::ELangType::ZH_CN, "第5关", "主页"},
      {"en_US.UTF-8", GameFrame::ELangType::EN, "Level 5", "Home"},
      {"ja_JP.UTF-8", GameFrame::ELangType::JA, "レベル5", "ホーム"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    o.locale = c.locale;
    GameHarness game(o);
    auto boot = [&] {
      return game.LoadScene(kStartSceneName) &&
             game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) &&
             game.StepUntil([&] { return game.Log().Contains("活动----CheckPopReadyUI"); });
    };
    ASSERT_TRUE(boot());
    ASSERT_TRUE(game.RestartAtLevel(5));
    game.Log().Clear();
    ASSERT_TRUE(boot());
    ASSERT_TRUE(ShellWindows().IsOpen("HomeUI"));
    EXPECT_EQ(GameFrame::LangModule::LangTypeStatic, c.lang);
    EXPECT_TRUE(game.ShowsText(c.level));
    EXPECT_TRUE(game.ShowsText(c.home));
    // The picture once the scene's light is up, the player's head has loaded and
    // the first start's offers are tapped away, as a player does.
    auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
    for (int i = 0; i < 60 && ui; ++i) {
      for (GameFrame::BaseUI* w : ui->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup) ui->CloseForName(w->ClassName());
      game.Step(2);
    }
    game.StepSeconds(0.5f);
    EXPECT_TRUE(game.ShowsText(c.level));
    EXPECT_FALSE(game.SavePng(std::string("home_language_") + c.locale).empty());
  }
}

// A language the player chose in the game stays, whatever the locale says at the next start.
TEST(PlayerLanguage, AStoredChoiceWinsOverTheLocale) {
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  o.locale = "de_DE.UTF-8";
  GameHarness game(o);
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  EXPECT_EQ(GameFrame::LangModule::LangTypeStatic, GameFrame::ELangType::Ge);
  GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>()->SetLangType(GameFrame::ELangType::Fr);
  game.Restart();
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  EXPECT_EQ(GameFrame::LangModule::LangTypeStatic, GameFrame::ELangType::Fr);
}

}  // namespace
