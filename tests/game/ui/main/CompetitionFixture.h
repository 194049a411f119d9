#pragma once
// The reward claim and competition windows over the real game and its
// controllers, on a clock that moves only when a test moves it.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/windows/BaseUI.h"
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

  GameFrame::ManualWallClock clock;
  GameFrame::ScopedWallClock clockScope{clock};
};

}  // namespace screentest
