// The console's full window: the path tree, navigation rows, click-through,
// padding and skins, with test windows in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Font.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/ToggleBtn.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Each test starts with a tester's root that has run one frame, its full window built but never
// shown. Windows can therefore be registered and the path table read before Open(). Test windows
// made by AddWindow belong to the fixture, so their records can still be read after they are
// unregistered.
class Frame : public ConsoleTest {
 protected:
  void SetUp() override {
    // The base makes the game first, because MakeRoot steps it.
    ConsoleTest::SetUp();
    ASSERT_NE(MakeRoot(), nullptr);
  }
  // The row must exist; a name not in it gives null. The tests look a button up anew for each tap
  // and do not keep it.
  engine::Button* NavButton(size_t row, const std::string& name) {
    for (const auto& b : Full()->NavigationBar()->Rows()[row]->ListBtn)
      if (b->Name() == name) return b->GetButton();
    return nullptr;
  }
  engine::GameObject* ClickThroughBtn() {
    return Full()->transform()->Find("ButtonBar/ClickThroughBtn")->gameObject();
  }
  engine::Text* ClickThroughLabel() {
    return ClickThroughBtn()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
  }
  // This reads the button's own switch, not that of its parents, so it tells whether click-through
  // is offered, not whether the frame is open.
  bool ClickThroughShown() { return ClickThroughBtn()->ActiveSelf(); }
};

TEST_F(Frame, TheConsoleRegistersItsWindowsAtTheirRows) {
  std::vector<std::string> paths;
  // The paths are taken in the table's own order and compared as a whole, so a new console window
  // must be added to the expected list at its exact place: 5 + 15 + 1 + 11 = 32 paths.
  for (const auto& [p, w] : Full()->Windows()) paths.push_back(p);
  Names expected = {"GM", "Log", "GameInfo", "Other/Setting", "Other/Lang"};
  for (const char* p : {"System", "Environment", "Screen", "Graphics", "Input/Summary", "Input/Touch", "Input/LocationIn",
                        "Input/Acceleration", "Input/Gyroscope", "Input/Compass", "Other/Scene", "Other/Path", "Other/Time",
                        "Other/Quality", "Other/Web Player"})
    expected.push_back(std::string("Other/Information/") + p);
  expected.push_back("Other/Profiler/Summary");
  for (const char* m : {"Total", "All", "Texture", "Mesh", "Material", "Shader", "Animation", "Audio", "Font", "Text", "Scriptable"})
    expected.push_back(std::string("Other/Profiler/Memory/") + m);
  EXPECT_EQ(paths, expected);
  Open();
  // The 32 paths share four first segments, and these make the top row. GM is highlighted though
  // nothing selected it: opening the frame shows the first entry.
  EXPECT_EQ(RowLabels(0), (Names{"GM", "Log", "GameInfo", "Other"}));
  EXPECT_EQ(Highlighted(0), "GM");
  EXPECT_EQ(Full()->SelectedPath(), Names{"GM"});
}

TEST_F(Frame, PathsNameOneWindowAndRefusalsLeaveTreeAndTableAgreeing) {
  TestWindow* ab = AddWindow("a/b");
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(Full()->GetWindow("a\\b"), ab) << "a backslash path names the same window";
  struct Case {
    const char* path;
    bool accepted;
  };
  // The cases run against one tree that holds "a/b". "a//b" splits into "a", an empty name and
  // "b", so its leaf is a different node from that of "a/b" and is accepted, while a wholly empty
  // path is refused.
  const Case cases[] = {
      {"a\\b", false},    // the same leaf again
      {"a/b", false},     // a used path
      {"a", false},       // a window on a folder
      {"a/b/c", false},   // a folder through a window
      {"", false},        // no path at all
      {"a//b", true},     // an empty segment is a segment
      {"x\\y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The probe lives on the stack for one round. An accepted one is therefore unregistered before
    // the round ends, which also gives the next case the same table to start from.
    TestWindow w(std::string("probe ") + c.path);
    const size_t before = Full()->Windows().size();
    EXPECT_EQ(Root()->RegisterDebuggerWindow(c.path, &w), c.accepted);
    EXPECT_EQ(Full()->Windows().size(), before + (c.accepted ? 1 : 0));
    if (c.accepted) {
      EXPECT_TRUE(Root()->UnregisterDebuggerWindow(c.path));
    }
  }
  // The table was checked by size above; here the tree is walked as well, because a refused
  // "a/b/c" could leave a node behind without adding a window.
  const WindowPathNode* a = Full()->RootNode().FindInChildren("a");
  ASSERT_NE(a, nullptr);
  const WindowPathNode* b = a->FindInChildren("b");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Children.empty()) << "nothing was made below the refused window";
  EXPECT_EQ(Full()->GetWindow("a/b"), ab);
  // In English the three messages say that a window was registered twice, that a node with
  // children may not have a window, and that the path passed in has a problem.
  EXPECT_TRUE(game->Log().Contains("注册了重复窗口"));
  EXPECT_TRUE(game->Log().Contains("不允许有子节点的节点有窗口"));
  EXPECT_TRUE(game->Log().Contains("传入的路径有问题"));
}

TEST_F(Frame, AFolderReopensItsLastChildAndAfterItsRemovalItsFirst) {
  TestWindow* system = AddWindow("Tools/Inspect/System");
  // The middle one of three siblings is chosen for the memory check, so neither the first nor the
  // last child could pass for the remembered one.
  TestWindow* screen = AddWindow("Tools/Inspect/Screen");
  AddWindow("Tools/Inspect/Graphics");
  Open();
  Root()->SelectDebuggerWindow("Tools/Inspect/Screen");
  Root()->SelectDebuggerWindow("GM");
  Root()->SelectDebuggerWindow("Tools/Inspect");
  EXPECT_EQ(Root()->SelectedWindow(), screen);
  EXPECT_EQ(Full()->SelectedPath(), (Names{"Tools", "Inspect", "Screen"}));
  EXPECT_EQ(RowLabels(1), (Names{"Inspect"}));
  EXPECT_EQ(RowLabels(2), (Names{"System", "Screen", "Graphics"}));
  Root()->SelectDebuggerWindow("GM");
  // The remembered child is removed while GM is shown, so the folder must notice that its memory
  // is gone when it is next selected.
  ASSERT_TRUE(Root()->UnregisterDebuggerWindow("Tools/Inspect/Screen"));
  Root()->SelectDebuggerWindow("Tools/Inspect");
  EXPECT_EQ(Root()->SelectedWindow(), system);
  EXPECT_EQ(screen->calls.back(), "Shutdown");
  // "Tools" alone opens the child last shown under it.
  Root()->SelectDebuggerWindow("GM");
  // The choice is made level by level: "Tools" leads to "Inspect", and that to "System", which was
  // shown under it last.
  Root()->SelectDebuggerWindow("Tools");
  EXPECT_EQ(Root()->SelectedWindow(), system);
}

TEST_F(Frame, UnregisteringTheShownAnotherOrTheLastWindow) {
  TestWindow* one = AddWindow("Test/One");
  TestWindow* two = AddWindow("Test/Two");
  Open();
  Root()->SelectDebuggerWindow("Test/One");
  // The entries from the first showing are dropped, so the records below hold just what
  // unregistering causes.
  one->calls.clear();
  two->calls.clear();
  // Another window: the selection stays.
  ASSERT_TRUE(Root()->UnregisterDebuggerWindow("Test/Two"));
  EXPECT_EQ(Root()->SelectedWindow(), one);
  // This window was never shown, so it gets Shutdown without a Leave; the shown one below gets
  // Leave first.
  EXPECT_EQ(two->calls, Names{"Shutdown"});
  EXPECT_EQ(RowLabels(1), Names{"One"});
  // The shown one: left, shut down, and the first top-level entry shows.
  ASSERT_TRUE(Root()->UnregisterDebuggerWindow("Test/One"));
  EXPECT_EQ(one->calls, (Names{"Leave", "Shutdown"}));
  EXPECT_EQ(Full()->SelectedPath(), Names{"GM"});
  EXPECT_EQ(Root()->SelectedWindow(), Root()->GetDebuggerWindow("GM"));
  EXPECT_EQ(RowLabels(0), (Names{"GM", "Log", "GameInfo", "Other", "Test"})) << "an emptied folder stays";
  // An unknown path.
  EXPECT_FALSE(Root()->UnregisterDebuggerWindow("Test/One"));
  // An unknown path logs that no node was found and leaves the selection as it was.
  Root()->SelectDebuggerWindow("Nowhere/At/All");
  EXPECT_TRUE(game->Log().Contains("没找到节点"));
  EXPECT_EQ(Full()->SelectedPath(), Names{"GM"});
  // The last windows: nothing is left to show and the frame closes.
  std::vector<std::string> all;
  // The paths are copied first, because unregistering changes the table that this loop walks.
  for (const auto& [p, w] : Full()->Windows()) all.push_back(p);
  for (const std::string& p : all) ASSERT_TRUE(Root()->UnregisterDebuggerWindow(p)) << p;
  EXPECT_FALSE(Root()->ShowFullWindow());
  EXPECT_EQ(Root()->SelectedWindow(), nullptr);
}

TEST_F(Frame, CrowdedRowsInPortraitUseTheSmallFont) {
  struct Case {
    bool portrait;
    int entries;
    int font;
  };
  // The limit lies between six and seven entries, and holds in portrait only: 7 gives size 10, 6
  // gives 15, and in landscape even 11 keep 15.
  const Case cases[] = {{true, 11, 10}, {true, 7, 10}, {true, 6, 15}, {false, 11, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entries) + (c.portrait ? " in portrait" : " in landscape"));
    GameFrame::AppSetting::IsPortrait = c.portrait;
    // One folder holds the cases, so that the top row stays as short as the console's own.
    const std::string folder = "F/" + std::to_string(c.entries) + (c.portrait ? "p" : "l");
    // For {true, 7, 10} this makes F/7p/W0 to F/7p/W6. Row 0 is the top level, row 1 the folders
    // in F and row 2 these seven windows. The letter at the end keeps the two cases of 11 entries
    // apart.
    for (int i = 0; i < c.entries; ++i) AddWindow(folder + "/W" + std::to_string(i));
    Open();
    Root()->SelectDebuggerWindow(folder + "/W0");
    const auto& row = Full()->NavigationBar()->Rows()[2]->ListBtn;
    ASSERT_EQ(row.size(), static_cast<size_t>(c.entries));
    for (const auto& b : row) EXPECT_EQ(b->Label()->FontSize(), c.font) << b->Name();
    // Each row goes by its own count: the top row has five entries here and keeps size 15 beside a
    // crowded row.
    EXPECT_EQ(Full()->NavigationBar()->Rows()[0]->ListBtn.front()->Label()->FontSize(), 15);
    Close();
  }
}

TEST_F(Frame, TappingTheHighlightedButtonDoesNothingAndAnotherSwitches) {
  TestWindow* one = AddWindow("Test/One");
  TestWindow* two = AddWindow("Test/Two");
  Open();
  Root()->SelectDebuggerWindow("Test/One");
  one->calls.clear();
  ASSERT_TRUE(TapObject(NavButton(1, "One")->gameObject()));
  EXPECT_TRUE(one->calls.empty());
  ASSERT_TRUE(TapObject(NavButton(1, "Two")->gameObject()));
  EXPECT_EQ(one->calls, Names{"Leave"});
  // The record of this window was never cleared, so Initialize standing here shows that it comes
  // with the first showing and not with the registration.
  EXPECT_EQ(two->calls, (Names{"Initialize", "Enter"}));
  EXPECT_EQ(Highlighted(1), "Two");
  EXPECT_EQ(NavButton(1, "Two")->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetColor(),
            Root()->Skin()->toggleOnColor);
  ASSERT_TRUE(TapObject(NavButton(0, "GM")->gameObject()));
  EXPECT_EQ(Full()->SelectedPath(), Names{"GM"});
}

TEST_F(Frame, ClickThroughFollowsTheWindowAndTheSetting) {
  AddWindow("Test/Through");
  AddWindow("Test/Solid", false);
  Open();
  auto* receiver = engine::GameObject::Find("DebuggerSystem/Full/Content")->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(Root()->ClickThrough()) << "on by default";
  Root()->SelectDebuggerWindow("Test/Through");
  EXPECT_EQ(Full()->GetClickThroughState(), ClickThroughState::DisableClickThrough);
  EXPECT_TRUE(ClickThroughShown());
  // The label names what a tap will do, not the present state: it offers to enable while
  // click-through is off, and to disable, in red, while it is on.
  EXPECT_EQ(ClickThroughLabel()->GetText(), "Enable ClickThrough");
  EXPECT_EQ(ClickThroughLabel()->GetColor(), engine::Color(0, 0, 0, 1));
  EXPECT_TRUE(receiver->blocksRaycasts);
  ASSERT_TRUE(TapObject(ClickThroughBtn()));
  EXPECT_EQ(Full()->GetClickThroughState(), ClickThroughState::EnableClickThrough);
  EXPECT_EQ(ClickThroughLabel()->GetText(), "Disable ClickThrough");
  EXPECT_EQ(ClickThroughLabel()->GetColor(), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(receiver->blocksRaycasts) << "touches reach the game";
  // Another window that allows it keeps the state; one that does not hides the button.
  Root()->SelectDebuggerWindow("GM");
  // The state is carried over between windows that allow click-through, and is lost at one that
  // does not, where the content blocks touches again.
  EXPECT_EQ(Full()->GetClickThroughState(), ClickThroughState::EnableClickThrough);
  Root()->SelectDebuggerWindow("Test/Solid");
  EXPECT_EQ(Full()->GetClickThroughState(), ClickThroughState::Nonsupport);
  EXPECT_FALSE(ClickThroughShown());
  EXPECT_TRUE(receiver->blocksRaycasts);
  // With the setting off no window lets touches through.
  Root()->SetClickThrough(false);
  Root()->SelectDebuggerWindow("Test/Through");
  // This window supports click-through itself, so the result shows that the setting outranks the
  // window.
  EXPECT_EQ(Full()->GetClickThroughState(), ClickThroughState::Nonsupport);
}

TEST_F(Frame, NotchAndTesterPaddingShapeTheContentArea) {
  TestWindow* w = AddWindow("Test/Pad");
  Open();
  Root()->SelectDebuggerWindow("Test/Pad");
  auto* layout = Full()->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  // Sides as base plus, where marked, the notch (60 pixels) in the frame's units.
  struct Case {
    const char* name;
    int width, height;
    bool bangs;
    std::vector<int> pidding;
    int top, bottom, left, right;
    bool notchTop, notchSides;
  };
  // The paddings are given as top, bottom, left, right, and the frame adds 2 to each but the
  // bottom: {10, 0, 5, 7} gives 12, 0, 7, 9. A list that does not have four entries counts as
  // zeros, which leaves 2, 0, 2, 2.
  const Case cases[] = {
      {"portrait, no notch", 720, 1280, false, {2, 2, 2, 2}, 4, 2, 4, 4, false, false},
      {"portrait notch", 720, 1280, true, {2, 2, 2, 2}, 4, 2, 4, 4, true, false},
      {"landscape notch", 1280, 720, true, {10, 0, 5, 7}, 12, 0, 7, 9, false, true},
      {"not four sides", 720, 1280, false, {9, 9, 9}, 2, 0, 2, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Screen::SetSize(c.width, c.height);
    GameFrame::AppSetting::IsBangs = c.bangs;
    GameFrame::AppSetting::BangsPixel = c.bangs ? 60 : 0;
    // The new screen size needs frames to reach the canvas, since the scale read below depends on
    // it.
    game->Step(2);
    Full()->SetPidding(c.pidding);
    const engine::Vector3 scale = Full()->transform()->LossyScale();
    // The notch is in screen pixels and the padding in the frame's units, so it is divided by the
    // scale and rounded up: at a scale of 0.5, 60 pixels take 120 units. In landscape it goes on
    // both sides.
    const int notchTop = c.notchTop ? static_cast<int>(std::ceil(60 / scale.y)) : 0;
    const int notchSide = c.notchSides ? static_cast<int>(std::ceil(60 / scale.x)) : 0;
    EXPECT_EQ(layout->padding.top, c.top + notchTop);
    EXPECT_EQ(layout->padding.bottom, c.bottom);
    EXPECT_EQ(layout->padding.left, c.left + notchSide);
    EXPECT_EQ(layout->padding.right, c.right + notchSide);
    const engine::Vector2 frame = dynamic_cast<engine::RectTransform*>(Full()->transform())->GetRect().size();
    EXPECT_FLOAT_EQ(w->lastSize.x, frame.x - static_cast<float>(layout->padding.left + layout->padding.right));
    EXPECT_EQ(w->lastPortrait, c.height >= c.width);
    EXPECT_GT(w->lastSize.y, 0);
  }
  // The screen size and the settings are static and not part of the fixture, so they are put back
  // by hand.
  engine::Screen::SetSize(720, 1280);
  GameFrame::AppSetting::IsBangs = false;
  GameFrame::AppSetting::BangsPixel = 0;
}

TEST_F(Frame, ResizesOfMoreThanFiveUnitsReachTheWindow) {
  TestWindow* w = AddWindow("Test/Size");
  Open();
  Root()->SelectDebuggerWindow("Test/Size");
  game->Step(2);
  const int before = w->resizes;
  engine::Screen::SetSize(720, 1285);  // five units taller
  game->Step(3);
  EXPECT_EQ(w->resizes, before);
  engine::Screen::SetSize(720, 1286);  // six
  game->Step(3);
  // The size is compared with the one last reported, not with that of the frame before: 1286 is
  // just one more than 1285, but six more than 1280.
  EXPECT_EQ(w->resizes, before + 1);
  engine::Screen::SetSize(720, 1280);
}

TEST_F(Frame, TheFirstShowingIsAnnouncedOnceAndASkinWaitsForTheFrame) {
  int firsts = 0;
  DebuggerSystemUI::OnFirstShowFullWindow().Add([&] { ++firsts; });
  engine::Button* button = MakeButton(Icon()->gameObject());
  auto* label = ChildControl::Find<engine::Text>(button, "Text");
  ToggleBtn toggle(button, true, "{0}", nullptr);
  EXPECT_EQ(label->GetColor(), engine::Color(0, 0, 0, 0)) << "no skin applied yet";

  // A skin without a font, set while only the icon shows: nothing changes yet.
  auto skin = DebuggerSystemSkinUI::Parse(R"({"toggleOnColor": [0, 1, 0, 1], "toggleOffColor": [0.5, 0.5, 0.5, 1]})", "Plain");
  ASSERT_TRUE(skin);
  Root()->SetSkin(skin);
  // The skin is held as pending until the frame opens, and the toggle keeps its clear colour until
  // then.
  EXPECT_EQ(Root()->PendingSkin(), skin);
  EXPECT_NE(Root()->Skin(), skin);
  EXPECT_EQ(label->GetColor(), engine::Color(0, 0, 0, 0));
  // Its font is set before the frame ever showed: the error line, and it waits too.
  auto font = engine::Font::Get("DejaVu Sans");
  skin->SetFont(font);
  // The line says that the full window has never been opened yet. The font is not lost: the exit
  // button's label has it after Open().
  EXPECT_TRUE(game->Log().Contains("全屏窗口还没有打开过"));

  Open();
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(Root()->Skin(), skin);
  EXPECT_EQ(label->GetColor(), engine::Color(0, 1, 0, 1));
  auto* exitLabel = Full()->transform()->Find("ButtonBar/ExitBtn/Text")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(exitLabel->GetFont(), font);
  toggle.SetIsOn(false);
  EXPECT_EQ(label->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  Close();
  Open();
  EXPECT_EQ(firsts, 1) << "announced once";

  // A skin that never got a font draws in the built-in one.
  auto plain = DebuggerSystemSkinUI::Parse("{}", "NoFont");
  Root()->SetSkin(plain);
  // The frame has been shown by now, so this skin applies at once and replaces the font that the
  // exit label had from the skin before.
  ASSERT_TRUE(plain->RuntimeData());
  EXPECT_EQ(exitLabel->GetFont()->Name(), DebuggerSystemSkinUI::DefaultFontName);
}

TEST_F(Frame, ToggleButtonsCallOnlyOnChangesAndFormatTheirLabel) {
  engine::Button* button = MakeButton(Icon()->gameObject());
  auto* label = ChildControl::Find<engine::Text>(button, "Text");
  std::vector<bool> calls;
  // The console has toggles of its own, so counts are compared with this start value.
  const size_t before = ToggleBtn::Count();
  {
    ToggleBtn toggle(button, true, "Collapse {0}", [&](bool on) { calls.push_back(on); });
    EXPECT_TRUE(calls.empty()) << "creation calls nothing";
    // Until SetText is called the placeholder stands for an empty text, so the blank before it
    // stays at the end.
    EXPECT_EQ(label->GetText(), "Collapse ");
    toggle.SetText("12");
    EXPECT_EQ(label->GetText(), "Collapse 12");
    toggle.SetIsOn(true);
    button->Press();
    // Setting the toggle to on, as it was, called nothing; the press turned it off and made the
    // single call.
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(ToggleBtn::Count(), before + 1);
  }
  // The inner block ends the toggle's life, so this shows that its destructor takes it out of the
  // count.
  EXPECT_EQ(ToggleBtn::Count(), before);
}

}  // namespace
}  // namespace console
