// The console's settings window: stored options, their limits, the sliders
// and the exit button.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/debugger/SettingWindowUI.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using engine::PlayerPrefs;
using Padding = std::array<int, 4>;

// Checks a setting in the places it has to agree: the value in force on the root or the full
// window, the settings window's own copy, and what PlayerPrefs stores. The helpers go through
// Root(), so MakeRoot must have succeeded before they are called.
class Settings : public ConsoleTest {
 protected:
  SettingWindowUI* Window() { return Root()->SettingWindow(); }
  template <class T>
  T* Control(const char* path) {
    // The path is relative to the settings window and must name an existing child, since the
    // result of Find is used unchecked.
    return Window()->transform()->Find(path)->gameObject()->GetComponent<T>();
  }
  std::vector<int> Pidding() { return Full()->Pidding(); }
  // Lets one test build several roots in a row. The two steps give the shutdown time to finish
  // before the next MakeRoot.
  void ExitConsole() {
    GameFrame::MsgDispatcher::SendMessage("ExitGame");
    game->Step(2);
  }
};

TEST_F(Settings, AFirstStartTakesTheDefaultsAndStoresThem) {
  ASSERT_NE(MakeRoot(), nullptr);
  EXPECT_FLOAT_EQ(Root()->UIScale(), 0.5f);
  // The scale divides the reference resolution: at 0.5 the canvas is laid out for twice the base
  // size, so everything on it looks half as large.
  EXPECT_EQ(Root()->Scaler()->referenceResolution, Root()->BaseReferenceResolution() / 0.5f);
  EXPECT_TRUE(Root()->ClickThrough());
  EXPECT_TRUE(engine::Input::MultiTouchEnabled());
  EXPECT_EQ(Window()->Padding(), (Padding{2, 2, 2, 2}));
  EXPECT_EQ(Pidding(), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(Window()->MiniGMFontSize(), 10);
  EXPECT_EQ(Root()->MiniGMFontSize(), 10);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingWindowUI::kUIScale), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(SettingWindowUI::kClickThrough), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SettingWindowUI::kMultiTouch), 1);
  EXPECT_TRUE(game->Log().Contains("multiTouchEnabled=True"));
  EXPECT_EQ(Control<engine::Text>("Scale/Text")->GetText(), "UIScale：0.5");
  // The slider runs from 0 to 1 over scales 0.25 to 1.5, so a scale of 0.5 sits at (0.5 - 0.25) /
  // 1.25 = 0.2.
  EXPECT_FLOAT_EQ(Control<engine::Slider>("Scale/Slider")->Value(), 0.2f);
}

// Scale is clamped to 0.25 to 1.5 and each padding side to 2 to 200. A padding text with the wrong
// number of parts falls back to 2 on all sides, while one unreadable part falls back alone:
// "2,x,4,5" keeps its 4 and 5. A stored switch of -1 means off, unlike a missing one, which starts
// as on.
TEST_F(Settings, StoredValuesAreReadWithinTheirLimits) {
  struct Case {
    const char* name;
    float scale;
    const char* padding;
    int clickThrough, multiTouch;
    float expectScale;
    Padding expectPadding;
  };
  const Case cases[] = {
      {"a scale of 3", 3, "5,6,7,8", 1, 1, 1.5f, {5, 6, 7, 8}},
      {"a scale of 0.1", 0.1f, "", -1, -1, 0.25f, {2, 2, 2, 2}},
      {"three parts", 1, "1,2,3", 1, -1, 1, {2, 2, 2, 2}},
      {"a part that is no number", 1, "2,x,4,5", -1, 1, 1, {2, 2, 4, 5}},
      {"sides beyond the sliders", 1, "-50,0,0,900", 1, 1, 1, {2, 2, 2, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes what the previous round stored, so a case sees nothing but its own four values.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetFloat(SettingWindowUI::kUIScale, c.scale);
    PlayerPrefs::SetString(SettingWindowUI::kUIPadding, c.padding);
    PlayerPrefs::SetInt(SettingWindowUI::kClickThrough, c.clickThrough);
    PlayerPrefs::SetInt(SettingWindowUI::kMultiTouch, c.multiTouch);
    ASSERT_NE(MakeRoot(), nullptr);
    EXPECT_FLOAT_EQ(Root()->UIScale(), c.expectScale);
    EXPECT_EQ(Window()->Padding(), c.expectPadding);
    EXPECT_EQ(Pidding(), std::vector<int>(c.expectPadding.begin(), c.expectPadding.end()));
    EXPECT_EQ(Root()->ClickThrough(), c.clickThrough == 1);
    EXPECT_EQ(engine::Input::MultiTouchEnabled(), c.multiTouch == 1);
    ExitConsole();
  }
  // Multi-touch is engine-wide state and outlives this test, so it is left on.
  engine::Input::SetMultiTouchEnabled(true);
}

TEST_F(Settings, SlidersSetScalePaddingAndFontSizeRoundingHalvesToEven) {
  ASSERT_NE(MakeRoot(), nullptr);
  Open();
  Root()->SelectDebuggerWindow("Other/Setting");
  game->Step(2);  // laid out
  // 0.25 + 0.6 x 1.25 = 1.0.
  Control<engine::Slider>("Scale/Slider")->SetValue(0.6f);
  EXPECT_FLOAT_EQ(Root()->UIScale(), 1.0f);
  EXPECT_EQ(Control<engine::Text>("Scale/Text")->GetText(), "UIScale：1");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(SettingWindowUI::kUIScale), 1.0f) << "a new scale is stored at once";
  // 2 + 198 x value: 51.5 and 150.5 go to the even neighbours.
  Control<engine::Slider>("Padding/Top")->SetValue(0.25f);
  Control<engine::Slider>("Padding/Right")->SetValue(0.75f);
  // Top is the first element and Right the last. The two untouched sides stay at 2, so a slider
  // wired to the wrong side would show.
  EXPECT_EQ(Pidding(), (std::vector<int>{52, 2, 2, 150}));
  // Ties go to the even size: 7.5 and 8.5 both give 8, and 9.5 gives 10. Rounding halves up would
  // turn 8.5 into 9.
  for (auto [value, size] : {std::pair{7.5f, 8}, std::pair{8.5f, 8}, std::pair{9.5f, 10}}) {
    Control<engine::Slider>("MiniFont/Slider")->SetValue(value);
    EXPECT_EQ(Window()->MiniGMFontSize(), size) << value;
    EXPECT_EQ(PlayerPrefs::GetInt(SettingWindowUI::kMiniGMFontSize), size) << "a font change saves everything";
  }
  EXPECT_EQ(Control<engine::Text>("MiniFont/Text")->GetText(), "Example（10）");
  EXPECT_EQ(Control<engine::Text>("MiniFont/Text")->FontSize(), 10);
  // The window has not been left yet, so the padding text can only have been stored by the font
  // change above.
  EXPECT_EQ(PlayerPrefs::GetString(SettingWindowUI::kUIPadding), "52,2,2,150");
  game->Step(2);  // laid out at the new scale
  ASSERT_TRUE(TapObject(Window()->transform()->Find("Scale/Reset")->gameObject()));
  EXPECT_FLOAT_EQ(Root()->UIScale(), 0.5f);
  game->Step(2);  // laid out at the smaller scale again
  ASSERT_TRUE(TapObject(Window()->transform()->Find("Padding/Reset")->gameObject()));
  EXPECT_EQ(Pidding(), (std::vector<int>{2, 2, 2, 2}));
  Root()->SelectDebuggerWindow("GM");  // leaving saves
  EXPECT_EQ(PlayerPrefs::GetString(SettingWindowUI::kUIPadding), "2,2,2,2");
  // A pinch on the open frame scales by a tenth per step.
  engine::Input::InjectScroll({0, 2});
  game->Step();
  EXPECT_NEAR(Root()->UIScale(), 0.7f, 1e-5f);
  Close();
  engine::Input::InjectScroll({0, 2});
  game->Step();
  EXPECT_NEAR(Root()->UIScale(), 0.7f, 1e-5f) << "not while the frame is closed";
}

TEST_F(Settings, SwitchesTurnedOffStayOffAfterARestart) {
  ASSERT_NE(MakeRoot(), nullptr);
  Open();
  Root()->SelectDebuggerWindow("Other/Setting");
  game->Step();
  ASSERT_TRUE(TapObject(Window()->transform()->Find("ClickThrough")->gameObject()));
  ASSERT_TRUE(TapObject(Window()->transform()->Find("MultiTouch")->gameObject()));
  EXPECT_FALSE(Root()->ClickThrough());
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
  EXPECT_TRUE(game->Log().Contains("multiTouchEnabled=False"));
  Root()->SelectDebuggerWindow("GM");  // leaving the window saves
  // What the new root shows after the restart has to come from the stored values, so this also
  // proves that leaving the window saved both switches.
  game->Restart();
  ASSERT_NE(MakeRoot(), nullptr);
  EXPECT_FALSE(Root()->ClickThrough());
  EXPECT_FALSE(engine::Input::MultiTouchEnabled());
  // The switch follows the engine when someone else changes it.
  Open();
  Root()->SelectDebuggerWindow("Other/Setting");
  // Goes past the toggle straight to the engine, so the toggle can only turn on by reading the
  // engine's state in a later frame.
  engine::Input::SetMultiTouchEnabled(true);
  game->Step(2);
  EXPECT_TRUE(Control<engine::Toggle>("MultiTouch")->IsOn());
}

// Exit shuts the registered windows down but keeps them. The same TestWindow object is later told
// to reopen, so a window must be able to work again after its Shutdown. Reopening brings back the
// icon and not the full frame.
TEST_F(Settings, ExitSwitchesTheConsoleOffUntilTestModeReopensIt) {
  ASSERT_NE(MakeRoot(), nullptr);
  TestWindow* w = AddWindow("Test/Reopen");
  Open();
  Root()->SelectDebuggerWindow("Other/Setting");
  game->Step(2);
  ASSERT_TRUE(TapObject(Window()->transform()->Find("Exit")->gameObject()));
  EXPECT_FALSE(Root()->ActiveWindow());
  EXPECT_EQ(w->calls.back(), "Shutdown");
  EXPECT_TRUE(game->Log().Contains("OnShutDown"));
  GameFrame::MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
  game->Step();
  EXPECT_TRUE(Root()->ActiveWindow());
  EXPECT_FALSE(Root()->ShowFullWindow()) << "the icon shows";
  EXPECT_EQ(w->calls.back(), "Reopen");
}

}  // namespace
}  // namespace console
