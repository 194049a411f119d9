#pragma once
// The reward claim and competition windows over the real game and its
// controllers, on a clock that moves only when a test moves it.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/events/ActControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "tests/game/ui/main/ScreenFixture.h"
#include "tests/support/GoldenText.h"

namespace screentest {

class CompetitionFixture : public ScreenFixture {
 protected:
  // Moves the wall clock, then runs a second of frames, in which the game
  // clock ticks once (its message goes out each second of frame time).
  void Advance(double seconds) {
    clock.AdvanceSeconds(seconds);
    game->StepSeconds(1.02f);
  }
  // Real-time waits run on the frame step: `seconds` of frames.
  void Wait(float seconds) { game->StepSeconds(seconds); }
  bool TapIn(GameFrame::BaseUI& w, const std::string& path) {
    engine::GameObject* root = w.GetGameObject();
    if (!root) return false;
    std::string full;
    for (engine::Transform* t = root->transform(); t; t = t->Parent())
      full = t->gameObject()->Name() + (full.empty() ? "" : "/" + full);
    const bool ok = game->Tap(full + "/" + path);
    game->Step(2);
    return ok;
  }
  // The window's texts, then the test's own lines, for a golden file of that name.
  ::testing::AssertionResult Golden(GameFrame::BaseUI& w, const std::string& name, const std::vector<std::string>& states) {
    std::ostringstream out;
    out << "[texts]\n";
    for (const std::string& t : game->VisibleTextsOf(w.GetGameObject())) out << t << "\n";
    out << "[states]\n";
    for (const std::string& s : states) out << s << "\n";
    return testsupport::MatchesGolden("tests/game/ui/main/golden/" + name + ".txt", out.str());
  }
  static bool Active(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
  // A player at `level` comes home while the event runs (its first pop-up
  // check unlocks it), the pop-ups closed. False when the event did not start.
  bool BootIntoEvent(int32_t level, int32_t activityId, const std::function<bool()>& running) {
    if (!BootAtLevel(level)) return false;
    ActControl::I()->CheckPopActivityUI(activityId);
    Advance(1);
    if (!running()) return false;
    CloseThePopUps();
    return true;
  }
  // The home screen's pop-ups, closed one after the other as the queue shows them.
  void CloseThePopUps() {
    for (int i = 0; i < 8 && PopUIManger::Instance().Running(); ++i) {
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip) UI()->CloseForName(w->ClassName());
      game->Step(4);
    }
  }
  // Every pop-up open now, closed.
  void CloseOpenPopUps() {
    for (GameFrame::BaseUI* w : UI()->UIList())
      if (w->UINode == GameFrame::EUINode::UIPopup) UI()->CloseForName(w->ClassName());
    game->Step(4);
  }
  // The offers that pop on their own at home a moment after the queue's, closed too.
  void CloseTheLateOffers() {
    game->Step(10);
    CloseOpenPopUps();
  }
  // A player at `level` comes home, with nothing popped up over it.
  bool BootHome(int32_t level) {
    if (!BootAtLevel(level)) return false;
    CloseThePopUps();
    CloseTheLateOffers();
    return true;
  }

  GameFrame::ManualWallClock clock;
  GameFrame::ScopedWallClock clockScope{clock};
};

}  // namespace screentest
