// The floating icon: taps and drags, its clamp to the screen, its stored
// place, the frame-rate readout; and the Mini GM panel it carries.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/debugger/DebugeerWindowMiniGM.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using engine::PlayerPrefs;

class IconTest : public ConsoleTest {
 protected:
  // Corners 0 and 2 lie diagonally opposite, so their average is the centre whatever the icon's
  // size or scale.
  engine::Vector2 Centre() {
    const auto c = Icon()->Rect()->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Press on the icon, move the pointer by `by` screen pixels over a few frames, release.
  void Drag(engine::Vector2 by) {
    auto* input = game->Engine().GetOrAddSystem<engine::InputSystem>();
    const engine::Vector2 from = Centre();
    // The pointer is placed before the button goes down, so the press lands on the icon and not
    // where the last drag ended.
    input->InjectMousePosition(from);
    input->InjectMouseButton(0, true);
    game->Step();
    for (int i = 1; i <= 4; ++i) {
      // Moves in quarters of the way: a drag of 40 pixels passes 10, 20, 30 and 40, one frame
      // each, like a real pointer.
      input->InjectMousePosition(from + by * (static_cast<float>(i) / 4));
      game->Step();
    }
    input->InjectMouseButton(0, false);
    game->Step(2);
  }
  // In the parent's units, not screen pixels; the two differ by the canvas scale.
  engine::Vector3 Local() { return Icon()->transform()->LocalPosition(); }
};

// The two cases bracket the limit between a tap and a drag: 31 pixels still open the frame, 40 do
// not. In both the icon moves and its place is stored.
TEST_F(IconTest, AWobbleOpensTheFrameADragOnlyMovesTheIcon) {
  ASSERT_NE(MakeRoot(), nullptr);
  struct Case {
    float by;
    bool opens;
  };
  for (Case c : {Case{31, true}, Case{40, false}}) {
    SCOPED_TRACE(c.by);
    const engine::Vector3 before = Local();
    Drag({c.by, 0});
    EXPECT_EQ(Root()->ShowFullWindow(), c.opens);
    const float scale = Icon()->transform()->LossyScale().x;
    // The drag is given in screen pixels and the position in canvas units, hence the division: at
    // a scale of 0.5, 31 pixels would be 62 units.
    EXPECT_NEAR(Local().x - before.x, c.by / scale, 0.01f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(DebuggerWindowIcon::kPosX), Local().x) << "stored on release";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(DebuggerWindowIcon::kPosY), Local().y);
    // The next case drags the icon, so the full window opened by this one has to be closed first.
    if (c.opens) Close();
  }
}

TEST_F(IconTest, TheIconStaysOnScreenAndIsClampedAgainWhenTheSpaceChanges) {
  ASSERT_NE(MakeRoot(), nullptr);
  // Far beyond the right and bottom edges, so both axes run into the clamp.
  Drag({2000, -3000});
  const engine::Vector2 parent = Icon()->Rect()->ParentSize();
  // The local position is limited to half the parent's size. A parent 720 wide would stop the icon
  // at 360.
  EXPECT_FLOAT_EQ(Local().x, parent.x / 2);
  EXPECT_FLOAT_EQ(Local().y, -parent.y / 2);
  // A larger console scale gives it less room: it moves in at the next frame.
  Root()->SetUIScale(1.0f);
  game->Step(2);
  const engine::Vector2 smaller = Icon()->Rect()->ParentSize();
  // Without this check the next two could pass even if the new scale had left the space unchanged.
  ASSERT_LT(smaller.x, parent.x);
  EXPECT_FLOAT_EQ(Local().x, smaller.x / 2);
  EXPECT_FLOAT_EQ(Local().y, -smaller.y / 2);
}

// Runs through three consoles: one with the default place, one with a single stored key, and one
// after a restart with both keys stored.
TEST_F(IconTest, ThePlaceIsRestoredOnlyFromBothStoredKeys) {
  ASSERT_NE(MakeRoot(), nullptr);
  const engine::Vector3 start = Local();
  GameFrame::MsgDispatcher::SendMessage("ExitGame");
  game->Step(2);
  // Writes x without y. The new console must then start at its default place and not mix a stored
  // x with a default y.
  PlayerPrefs::SetFloat(DebuggerWindowIcon::kPosX, 100);
  ASSERT_NE(MakeRoot(), nullptr);
  EXPECT_EQ(Local(), start) << "one key alone is not a place";
  // Releasing the icon stores both coordinates, which makes the place complete for the restart.
  Drag({50, 60});
  const engine::Vector3 dropped = Local();
  // Written out before the restart, so the third console reads what was stored and not what was
  // left in memory.
  PlayerPrefs::Save();
  game->Restart();
  ASSERT_NE(MakeRoot(), nullptr);
  EXPECT_EQ(Local(), dropped);
}

TEST_F(IconTest, TheReadoutGivesTwoReadingsASecondAndOneForASlowFrame) {
  ASSERT_NE(MakeRoot(), nullptr);
  // Just over the half-second interval, so a full interval of even frames has been read: 60 a
  // second.
  game->StepSeconds(0.55f);
  EXPECT_EQ(Icon()->Content()->GetText(), "FPS: 60.00");
  EXPECT_EQ(Icon()->Content()->GetFontStyle(), engine::FontStyle::Bold);
  // A single frame of 0.7 s, longer than a whole interval.
  game->Engine().Step(0.7f, 0.7f);
  char text[32];
  // The expected text is built from the root's own counter, so this checks that the label shows
  // that value with two decimals.
  std::snprintf(text, sizeof text, "FPS: %.2f", static_cast<double>(Root()->CurrentFps()));
  EXPECT_EQ(Icon()->Content()->GetText(), text);
  // The reading covers the quick frames since the last one as well as the slow one: four frames in
  // 0.75 s would give about 5.3.
  EXPECT_LT(Root()->CurrentFps(), 10) << "the slow frame is in the reading";
  // The console's counter: a slow frame is read alone, and what it overshot shortens the next interval.
  FpsCounter fps(0.5f);
  fps.Update(0.1f, 0.1f);  // the first frame reads at once; 0.4 s are left
  fps.Update(0.7f, 0.7f);
  // One frame in 0.7 s is about 1.43. The 0.4 s left were overshot by 0.3, which leaves 0.5 - 0.3
  // = 0.2 s for the next interval.
  EXPECT_NEAR(fps.CurrentFps(), 1 / 0.7f, 1e-4f);
  fps.Update(0.1f, 0.1f);  // 0.2 s were left after the overshoot
  // 0.1 s is less than the 0.2 left, so the old reading stands.
  EXPECT_NEAR(fps.CurrentFps(), 1 / 0.7f, 1e-4f);
  fps.Update(0.11f, 0.11f);
  // 0.1 + 0.11 = 0.21 s passes the 0.2 left: two frames in 0.21 s, about 9.52.
  EXPECT_NEAR(fps.CurrentFps(), 2 / 0.21f, 1e-3f);
}

class MiniPanel : public IconTest {
 protected:
  GMWindowUI* GM() { return Root()->GMWindow(); }
  // Gives names, not label texts. It uses the display object without a null check, so call it once
  // the items have been made.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const auto& i : GMWindowUI::ItemList())
      if (i->DisplayObject()->ActiveSelf()) out.push_back(i->Name());
    return out;
  }
  // Returns 0 for an unknown name, which cannot be mistaken for a real font size.
  int FontOf(const std::string& name) {
    for (const auto& i : GMWindowUI::ItemList())
      if (i->Name() == name) return i->DisplayObject()->GetComponentInChildren<engine::Text>(true)->FontSize();
    return 0;
  }
};

// One GM window serves both places. It is moved under the panel and back, and its tab and font
// size have to survive the trip.
TEST_F(MiniPanel, TheGMWindowVisitsThePanelWhileTheFrameIsClosed) {
  DebuggerSystemUI::AddFunction("AddGold-Mini", [](const std::string&) {}, GMTags{{"Mini", "Gold"}});
  DebuggerSystemUI::AddFunction("Plain", [](const std::string&) {});
  ASSERT_NE(MakeRoot(), nullptr);
  Open();
  // Picks a tab other than the default, so that its return after the visit can be told from a
  // reset.
  GM()->OnTagBtnClick("Gold");
  ASSERT_EQ(GM()->CurTag(), "Gold");
  DebugeerWindowMiniGM::I()->SetIsMiniGM(true);
  EXPECT_TRUE(GM()->IsMini()) << "moved into the panel at once, though the icon is hidden";
  Close();
  EXPECT_TRUE(GM()->IsMini());
  EXPECT_EQ(GM()->transform()->Parent(), DebugeerWindowMiniGM::I()->Container());
  // "Plain" and the built-in commands are hidden here; the Gold tab chosen before does not decide
  // what the panel lists.
  EXPECT_EQ(Listed(), std::vector<std::string>{"AddGold-Mini"});
  EXPECT_EQ(FontOf("AddGold-Mini"), Root()->MiniGMFontSize());
  Open();
  EXPECT_FALSE(GM()->IsMini());
  // Opening the frame takes the window back without the panel's toggle being touched.
  EXPECT_EQ(GM()->transform()->Parent(), Full()->ContentRect());
  EXPECT_EQ(GM()->CurTag(), "Gold") << "its tab is back";
  EXPECT_EQ(FontOf("AddGold-Mini"), 15);
  EXPECT_TRUE(GM()->gameObject()->ActiveSelf()) << "it is the shown window";
}

TEST_F(MiniPanel, AMiniCommandAddedWhileThePanelShowsWaitsForTheToggle) {
  ASSERT_NE(MakeRoot(), nullptr);
  DebugeerWindowMiniGM::I()->SetIsMiniGM(true);
  game->Step(3);
  ASSERT_TRUE(GM()->IsMini());
  DebuggerSystemUI::AddFunction("Later-Mini", [](const std::string&) {}, GMTags{{"Mini"}});
  game->Step(3);
  // The new command is still waiting and has no item, so even three frames leave the list empty.
  EXPECT_TRUE(Listed().empty()) << "the GM window does not update while the frame is closed";
  DebugeerWindowMiniGM::I()->SetIsMiniGM(false);
  // Switching off and on again makes the panel take in what was waiting; a frame later the command
  // is listed.
  DebugeerWindowMiniGM::I()->SetIsMiniGM(true);
  game->Step();
  EXPECT_EQ(Listed(), std::vector<std::string>{"Later-Mini"});
}

TEST_F(MiniPanel, WithoutAGMWindowThePanelDoesNothing) {
  ASSERT_NE(MakeRoot(false), nullptr);  // a release build: never started, no GM window
  DebugeerWindowMiniGM* mini = Icon()->MiniGM();
  ASSERT_NE(mini, nullptr);
  // The handlers are called directly because no window exists to drive them. Returning without a
  // crash is the main result checked.
  mini->OnSetActive(true);
  mini->OnSetActive(false);
  mini->OnToggleMiniGM(true);
  EXPECT_EQ(Root()->GMWindow(), nullptr);
}

}  // namespace
}  // namespace console
