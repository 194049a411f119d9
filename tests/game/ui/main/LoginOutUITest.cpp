/*
 * Drives the account deletion window from the agreement, with its countdown and tick box, through
 * two confirmations and a wait to the result panel. The fixture opens the window with a callback
 * that just counts, so the tests supply the answer themselves by calling LoginOutComplete. Buttons
 * are pressed by scene path, and the outcome is read from which panels are shown. OpenWindow has
 * to run first, since the helpers read the window pointer it sets. The last test puts a marker
 * file among the saves to see whether quitting wipes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "game/ui/main/LoginOutUI.h"
#include "tests/game/ui/main/ScreenFixture.h"

namespace {

namespace fs = std::filesystem;

class LoginOutUITest : public screentest::ScreenFixture {
 protected:
  // The scene path of one of the window's objects, for a tap.
  static std::string PathOf(engine::GameObject* go) {
    std::string path;
    // Climbs from the object to the root and puts each parent's name in front, so B under A gives
    // "A/B". A null object gives an empty path.
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
      path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    return path;
  }
  bool TapObject(const std::string& name) {
    const bool ok = game->Tap(PathOf(window->Get(name)));
    // Two frames let the press take effect before the caller reads the panels.
    game->Step(2);
    return ok;
  }
  // An object that cannot be found counts as not shown.
  bool Shown(const std::string& name) { return window->Get(name) && window->Get(name)->ActiveInHierarchy(); }
  std::string TimerText() { return window->Get<engine::Text>("LogoutTimerText")->GetText(); }
  // Which of the five panels are shown, in order.
  std::vector<bool> Panels() {
    std::vector<bool> out;
    for (const char* p : {"LogoutProtocolPanel", "confirmPanel1", "confirmPanel2", "LogoutSuc", "LogoutFail"})
      out.push_back(Shown(p));
    return out;
  }
  void OpenWindow() {
    window = Open<LoginOutUI>();
    ASSERT_TRUE(window);
    // The callback stands for the request to delete the account. Counting it shows when it is made
    // and that it is made once.
    window->Show([this] { ++confirms; });
  }
  LoginOutUI* window = nullptr;
  int confirms = 0;
};

TEST_F(LoginOutUITest, AgreementCountsDownThenNeedsTheTick) {
  OpenWindow();
  game->Step();
  EXPECT_EQ(Panels(), (std::vector<bool>{true, false, false, false, false}));
  // After one frame less than 15 seconds are left, and a value such as 14.9 is cut to 14.
  EXPECT_EQ(TimerText(), "Delete(14)");
  EXPECT_TRUE(Shown("LogoutTimer"));
  EXPECT_FALSE(Shown("BtnLogout"));
  EXPECT_FALSE(Shown("LoadingUI"));
  for (const char* text : {"Delete Account", "Deleted data cannot be restored on any device.", "Privacy Policy",
                           "I have read and agree to the terms above", "Cancel"})
    EXPECT_TRUE(Shows(text)) << text;
  EXPECT_FALSE(game->SavePng("LoginOutUI_agreement").empty());

  // Whole seconds left, the fraction cut off, down to (0); then the text alone.
  std::vector<std::string> seen{TimerText()};
  // The bound of 2000 frames ends the loop if the countdown never does. Texts are recorded when
  // they change, so a second that lasts many frames gives one entry.
  for (int i = 0; i < 2000 && window->CountdownRunning(); ++i) {
    game->Step();
    if (TimerText() != seen.back()) seen.push_back(TimerText());
  }
  std::vector<std::string> expected;
  // Fifteen numbers, 14 down to 0, and then the plain text: 16 entries, so a skipped second fails
  // the comparison.
  for (int s = 14; s >= 0; --s) expected.push_back("Delete(" + std::to_string(s) + ")");
  expected.push_back("Delete");
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(window->CountdownDone());
  // Done, but not ticked: the button stays hidden until the tick, and goes again without it.
  EXPECT_FALSE(Shown("BtnLogout"));
  ASSERT_TRUE(TapObject("ToggleChoise"));
  EXPECT_TRUE(Shown("BtnLogout"));
  EXPECT_FALSE(Shown("LogoutTimer"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_agreement_ticked").empty());
  ASSERT_TRUE(TapObject("ToggleChoise"));
  EXPECT_FALSE(Shown("BtnLogout"));
  // The timer and the button take turns: unticking brings the timer back although the countdown is
  // over.
  EXPECT_TRUE(Shown("LogoutTimer"));
}

TEST_F(LoginOutUITest, ConfirmationsWaitAndResults) {
  OpenWindow();
  game->Step();
  // A tick before the countdown ends does not show the button.
  ASSERT_TRUE(TapObject("ToggleChoise"));
  EXPECT_FALSE(Shown("BtnLogout"));
  // Passes the end of the countdown. The tick made earlier still counts, so the button appears
  // without another press.
  game->StepSeconds(15.5f);
  ASSERT_TRUE(Shown("BtnLogout"));

  ASSERT_TRUE(TapObject("BtnLogout"));
  EXPECT_EQ(Panels(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_TRUE(Shows("Do you really want to delete your account?"));
  EXPECT_TRUE(Shows("Continue"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_confirm1").empty());

  ASSERT_TRUE(TapObject("BtnConfirmPanel1True"));
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(Shows("Last check: all progress is lost for good. Delete now?"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_confirm2").empty());
  // Neither the agreement nor the first confirmation makes the request; that is left to the button
  // of the second.
  EXPECT_EQ(confirms, 0);

  ASSERT_TRUE(TapObject("BtnConfirmPanel2Logout"));
  EXPECT_EQ(confirms, 1);
  EXPECT_TRUE(Shown("LoadingUI"));
  EXPECT_TRUE(Shows("Please wait…"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_waiting").empty());

  // Plays the answer to the request. The wait must end and the failure panel alone be shown.
  window->LoginOutComplete(false);
  game->Step();
  EXPECT_FALSE(Shown("LoadingUI"));
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(Shows("Deleting the account failed. Please try again later."));
  EXPECT_TRUE(Shows("Close"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_failure").empty());

  // A later success on the same window replaces the failure panel, so a result is not final.
  window->LoginOutComplete(true);
  game->Step();
  EXPECT_EQ(Panels(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(Shows("Your account has been deleted."));
  EXPECT_TRUE(Shows("Quit Game"));
  EXPECT_FALSE(game->SavePng("LoginOutUI_success").empty());
}

TEST_F(LoginOutUITest, CancelClosesTheWindow) {
  for (const char* cancel : {"BtnCancel", "BtnConfirmPanel1Cancel"}) {
    SCOPED_TRACE(cancel);
    OpenWindow();
    // Jumps straight to the first confirmation, without sitting through the countdown and the
    // tick.
    if (std::string(cancel) == "BtnConfirmPanel1Cancel") window->ShowPanel(LoginOutUI::Confirm1);
    game->Step();
    ASSERT_TRUE(TapObject(cancel));
    EXPECT_TRUE(game->StepUntil([&] { return IsGone("LoginOutUI"); }));
  }
  // Checked after both ways out, since the counter runs on through the loop.
  EXPECT_EQ(confirms, 0);
}

// The quit button wipes the local saves only once the account is gone.
TEST_F(LoginOutUITest, QuitWipesSavesOnlyAfterDeregistration) {
  for (bool deregistered : {false, true}) {
    SCOPED_TRACE(deregistered);
    // The saves lie in a folder named after the game under the root path. The marker goes there,
    // so its presence shows whether that folder was wiped.
    const fs::path saves = fs::path(GameFrame::GamePath::Instance().RootPath()) / GameFrame::AppSetting::MineGameName();
    fs::create_directories(saves);
    std::ofstream(saves / "Marker.txt") << "{}";
    OpenWindow();
    if (deregistered) {
      window->LoginOutComplete(true);
      game->Step();
      ASSERT_TRUE(TapObject("BtnQuitGame"));
    } else {
      // No answer of state 2 (failed, under review or none yet): quitting keeps the saves.
      window->ShowPanel(LoginOutUI::Success);
      // The success panel is shown without an answer behind it, so keeping the saves depends on
      // the answer and not on the visible panel.
      window->QuitGame();
    }
    game->Step(2);
    // The game quits in both cases; they differ in whether the marker survives.
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(fs::exists(saves / "Marker.txt"), !deregistered);
    if (!deregistered) {
      // A fresh game for the second case.
      TearDown();
      SetUp();
    }
  }
}

}  // namespace
