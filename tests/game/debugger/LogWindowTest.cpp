// The console's log window as a tester uses it: lines logged from another
// thread appear, the search and the kind filters, collapse, the selection,
// clearing, and the console switched off and on.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputField.h"
#include "game/debugger/ToggleBtn.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Drives the log window by taps and typed text and compares the rows in view with the log store
// behind them. SetUp makes the root, empties the store and opens the "Log" page, and only then
// takes the window pointer. Lines reach the screen in steps, from the engine's log to the store
// and on to the rows, so tests step the game before they read Rows or a label. `h` and `window`
// are borrowed from the console.
class LogWindow : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    GameFrame::AppSetting::IsPortrait = true;
    ASSERT_NE(MakeRoot(), nullptr);
    h = ConsoleWindowUI::logHandler();
    ASSERT_NE(h, nullptr) << "the console's first activation made the store";
    // Starts from an empty store, so lines written while the console came up do not mix with the
    // test's own.
    h->clear();
    Open();
    Root()->SelectDebuggerWindow("Log");
    game->Step(2);
    window = Root()->LogWindow();
    ASSERT_NE(window, nullptr);
  }
  // The messages of the rows in view, top to bottom.
  Names Rows() {
    Names out;
    for (const auto& r : window->LogListView()->ActiveRows())
      if (ConsoleItemUI* row = r.Get(); row && row->Shown()) out.push_back(row->Shown()->condition());
    return out;
  }
  // False also means that the line is stored but scrolled out of view, so a test that expects a
  // row needs the list at the right place.
  bool RowShows(const std::string& text) {
    const Names rows = Rows();
    return std::find(rows.begin(), rows.end(), text) != rows.end();
  }
  engine::GameObject* Button(const char* path) { return window->transform()->Find(path)->gameObject(); }
  // Button labels sit in a child named "Text" below the given path.
  std::string Label(const char* path) {
    return window->transform()->Find((std::string(path) + "/Text").c_str())->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  ConsoleLogHandler* h = nullptr;
  ConsoleWindowUI* window = nullptr;
};

TEST_F(LogWindow, LinesFromAnotherThreadAppearWithTheirCountsAndTheNewestInView) {
  // The thread is joined before any frame runs, so all 32 lines are written and none is drained by
  // a step yet.
  std::thread([] {
    for (int i = 0; i < 30; ++i) engine::Log::Info("worker line " + std::to_string(i));
    engine::Log::Warning("worker warning");
    engine::Log::Error("worker error");
  }).join();
  EXPECT_TRUE(ConsoleWindowUI::HasLogsError()) << "waiting errors count before they are stored";
  game->Step(3);
  EXPECT_TRUE(RowShows("worker error")) << "following the end";
  EXPECT_TRUE(game->ShowsText("worker error"));
  // The expected numbers come from the store and are not fixed, because other code may log in the
  // same frames.
  EXPECT_EQ(Label("Levels/Warn"), "Warn:" + std::to_string(h->numOfLogsWarning));
  EXPECT_EQ(Label("Levels/Error"), "Error:" + std::to_string(h->numOfLogsError));
  EXPECT_GE(h->numOfLogs, 30);
}

TEST_F(LogWindow, TypingSearchesAndTheToggleSwitchesTheSearchOff) {
  engine::Log::Info("find the needle here");
  engine::Log::Info("nothing to see");
  game->Step(2);
  // The search starts switched on. It is turned off first, so that typing can be seen to turn it
  // on again.
  ASSERT_TRUE(TapObject(Button("Search/Toggle")));
  EXPECT_FALSE(window->SearchBtn()->IsOn());
  // Upper case against a lower-case line shows that the search ignores case.
  window->InputField()->SetText("NEEDLE");
  game->Step(2);
  EXPECT_TRUE(window->SearchBtn()->IsOn()) << "typing turns the search on";
  EXPECT_EQ(Rows(), Names{"find the needle here"});
  ASSERT_TRUE(TapObject(Button("Search/Toggle")));
  game->Step(2);
  EXPECT_TRUE(RowShows("nothing to see")) << "search off: every line";
  // Switching the search off empties the store's filter too, not just the toggle.
  EXPECT_EQ(h->filterText, "");
}

TEST_F(LogWindow, CollapseShowsDistinctLinesWithTheirCountsAndAFilteredSelectionIsFoundAgain) {
  for (int i = 0; i < 3; ++i) engine::Log::Warning("repeated warning");
  engine::Log::Info("single info");
  game->Step(2);
  ASSERT_TRUE(TapObject(Button("Tools/Collapse")));
  game->Step(2);
  const Names rows = Rows();
  // Three equal warnings were written, and one row is left of them.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), std::string("repeated warning")), 1);
  EXPECT_TRUE(game->ShowsText("3")) << "the badge counts the repeats";
  EXPECT_EQ(Label("Levels/Warn"), "Warn:1") << "distinct counts while collapsed";

  // Select the warning, hide warnings, show them again: the list goes back to it.
  for (const auto& r : window->LogListView()->ActiveRows())
    if (r.Get()->Shown()->condition() == "repeated warning") {
      ASSERT_TRUE(TapObject(r.Get()->gameObject()));
      break;
    }
  ASSERT_TRUE(h->selectedLog);
  EXPECT_NE(window->DetailText().find("repeated warning"), std::string::npos);
  ASSERT_TRUE(TapObject(Button("Levels/Warn")));
  game->Step(2);
  EXPECT_FALSE(RowShows("repeated warning"));
  // The fillers arrive while warnings are hidden. Forty of them are enough to push the warning's
  // old place out of view, so seeing it again takes a scroll.
  for (int i = 0; i < 40; ++i) engine::Log::Info("filler " + std::to_string(i));
  game->Step(2);
  ASSERT_TRUE(TapObject(Button("Levels/Warn")));
  game->Step(2);
  // -1 stands for a selection that has no row in the current list.
  EXPECT_NE(h->GetSelectLogIndex(), -1);
  EXPECT_TRUE(RowShows("repeated warning")) << "scrolled back to the selection";
  // Leaves collapse off again, as the test found it.
  ASSERT_TRUE(TapObject(Button("Tools/Collapse")));
  game->Step(2);
}

TEST_F(LogWindow, ClearingByButtonSceneLoadOrTheCapEmptiesTheListNextFrame) {
  // The cases run one after another on the same window. Each one writes five lines, sees them on
  // screen, clears in its own way and must find both rows and selection gone.
  struct Case {
    const char* name;
    std::function<void()> clear;
  } cases[] = {
      {"button", [&] { ASSERT_TRUE(TapObject(Button("Tools/Clear"))); }},
      {"scene load", [&] {
         // Loading a scene clears the list only with this option on, so it is tapped before the
         // load.
         ASSERT_TRUE(TapObject(Button("Tools/ClearOnLoad")));
         engine::SceneManager::LoadScene("FrontSample", engine::LoadSceneMode::Additive);
       }},
      {"cap", [&] {
         // The cap is in megabytes, here roughly 500 bytes. At about two bytes a character, the
         // 400-character line alone goes past it.
         h->maxSize = 0.0005f;
         engine::Log::Info(std::string(400, 'z'));
       }},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 5; ++i) engine::Log::Info(std::string("before ") + c.name);
    game->Step(2);
    ASSERT_TRUE(RowShows(std::string("before ") + c.name)) << c.name;
    c.clear();
    game->Step(3);
    EXPECT_FALSE(RowShows(std::string("before ") + c.name)) << c.name;
    EXPECT_FALSE(h->selectedLog) << c.name;
    // Puts the cap back after each case, because lines of a later one would be cleared at once
    // under the tiny value.
    h->maxSize = 20;
  }
}

TEST_F(LogWindow, TheConsoleOffAndOnKeepsCapturingAndFollowingScenes) {
  Root()->SetActiveWindow(false);
  game->Step();
  // Written while the console is inactive; it can appear later only if the store goes on
  // capturing.
  engine::Log::Info("while the console was off");
  Root()->SetActiveWindow(true);
  Open();
  Root()->SelectDebuggerWindow("Log");
  game->Step(3);
  EXPECT_TRUE(RowShows("while the console was off"));
  // Loaded after the console has been off and on, so the scene name changes only if the listener
  // is still registered.
  engine::SceneManager::LoadScene("FrontSample", engine::LoadSceneMode::Additive);
  game->Step(2);
  EXPECT_EQ(h->currentScene, "FrontSample") << "the scene listener outlived the shutdown";
}

TEST_F(LogWindow, Picture) {
  engine::Log::Info("[12:00:01:000-10]<color=#F1EB0C>[UI:] </color>window opened");
  engine::Log::Warning("[12:00:01:500-40]slow frame: 48 ms");
  engine::Log::Error("[12:00:02:000-70]missing sprite 'PublickIcon/coin'");
  for (int i = 0; i < 12; ++i) engine::Log::Info("[12:00:03:" + std::to_string(100 + i) + "-90]tick " + std::to_string(i));
  game->Step(3);
  for (const auto& r : window->LogListView()->ActiveRows())
    if (r.Get()->Shown()->logType == ConsoleLogRecords::_LogType::Error) {
      // Selecting the error fills the detail part before the picture is taken. The loop stops here
      // because the tap may change the rows it walks over.
      TapObject(r.Get()->gameObject());
      break;
    }
  game->Step(2);
  for (const char* t : {"Clear", "Collapse", "Log time", "Search", "Upload all", "Upload line", "Copy"})
    EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_TRUE(game->ShowsText("Error:" + std::to_string(h->numOfLogsError)));
  const auto path = game->SavePng("console-log");
  ASSERT_FALSE(path.empty());
  // A lower bound on the size catches an empty picture only; what is drawn is checked by the texts
  // above.
  EXPECT_GT(std::filesystem::file_size(path), 2000u);
}

}  // namespace
}  // namespace console
