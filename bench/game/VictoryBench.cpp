// The victory screen over a booted level: one frame with the HUD and the
// victory screen open, its strip stepping, a 1,000-coin flight and a
// game-clock tick; and opening the victory screen from its template.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/VictoryUI.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/FlyItemControl.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InstantLevelLoader.h"

namespace {

GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }

// False while there is no UI module or no such window, so it can be polled from the first frame of
// the boot.
bool IsOpen(const char* name) {
  GameFrame::BaseUI* w = UI() ? UI()->GetUI(name) : nullptr;
  return w && w->IsOpened();
}

// The constructor cannot report a failure, so victory stays null when a step of the boot fails;
// both benchmarks test it before they measure.
struct BootedVictory {
  std::unique_ptr<testsupport::GameHarness> game;
  VictoryUI* victory = nullptr;
  BootedVictory() {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(o);
    testsupport::InstantLevelLoader::Use(false);
    // The level's own GameUI must be open before the victory screen is asked for, so that the
    // measured frames hold both.
    if (!game->LoadScene(kStartSceneName) || !game->StepUntil([] { return IsOpen("GameUI"); })) return;
    UIModuleHelp::OpenByName("VictoryUI");
    if (game->StepUntil([] { return IsOpen("VictoryUI"); })) victory = dynamic_cast<VictoryUI*>(UI()->GetUI("VictoryUI"));
  }
};

// Called before the harness is made, so that a build without packed content skips without a boot.
bool HavePackedContent(benchmark::State& state) {
  if (!testsupport::ShippedStreamingAssets().empty()) return true;
  state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
  return false;
}

// Target: under 50 microseconds a frame.
void BM_VictoryFrameWithStripFlightAndClockTick(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  // The echo setting is global to the process: it is saved here and put back at the end, on the
  // failure branch too.
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedVictory booted;
  SpendCurrencyDisplay* fly = booted.victory ? booted.victory->Get<SpendCurrencyDisplay>("GoldFlyEffect") : nullptr;
  if (!fly) {
    state.SkipWithError("the victory screen did not open");
  } else {
    // True from a successful launch until the landing callback clears it, so at most one of these
    // flights is in the air. A launch that returns false is tried again in the next iteration.
    bool flying = false;
    for (auto _ : state) {
      if (!flying) {
        // A new 1,000-coin flight whenever the last has landed, outside the timing.
        state.PauseTiming();
        // The balance rises by the same 1,000 that the flight carries: 500 becomes 1,500 before
        // the coins leave.
        fly->Coins()->SetAmount(fly->Coins()->Amount() + 1000);
        flying = FlyItemControl::Instance().FlyCurrency(fly, 360, 400, 1000, [&flying] { flying = false; });
        state.ResumeTiming();
      }
      // Sent inside the timing and ahead of the step, so the listeners' work counts towards the
      // frame.
      GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
      booted.game->Step(1);
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_VictoryFrameWithStripFlightAndClockTick)->Unit(benchmark::kMicrosecond);

// Target: under 2 milliseconds, the template's handover frames included.
void BM_OpenVictoryFromItsTemplate(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedVictory booted;
  if (!booted.victory) {
    state.SkipWithError("the victory screen did not open");
  } else {
    for (auto _ : state) {
      state.PauseTiming();
      UI()->CloseForName("VictoryUI");
      // The window must be gone and no closing still under way, or the timed part would not be a
      // full opening. The first pass closes the screen that the boot opened.
      booted.game->StepUntil([] { return !UI()->GetUI("VictoryUI") && UI()->ClosingCount() == 0; });
      state.ResumeTiming();
      UIModuleHelp::OpenByName("VictoryUI");
      // The opening takes frames to finish, so the timing runs until the window reports itself
      // open.
      booted.game->StepUntil([] { return IsOpen("VictoryUI"); });
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_OpenVictoryFromItsTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
