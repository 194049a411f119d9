// The in-level HUD over a booted game: one frame with the HUD open and a
// game-clock tick, and opening the HUD from its template.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/widgets/MathDefine.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InstantLevelLoader.h"

namespace {

// Boots the game on the shipped content and steps it until the HUD reports itself open. Both
// benchmarks must check ok before timing. If the scene fails to load, the && skips the wait and ok
// stays false.
struct BootedLevel {
  std::unique_ptr<testsupport::GameHarness> game;
  bool ok = false;
  BootedLevel() {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(o);
    testsupport::InstantLevelLoader::Use(false);
    ok = game->LoadScene(kStartSceneName) && game->StepUntil([] {
      // Looked up anew on each step, because the module and the window may appear only some frames
      // into the boot; until then the condition is false.
      auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
      GameFrame::BaseUI* hud = ui ? ui->GetUI("GameUI") : nullptr;
      return hud && hud->IsOpened();
    });
  }
};

void BM_HudFrameWithClockTick(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  // The echo setting is global, so it is kept here and put back at the end on the error path as
  // well.
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedLevel level;
  if (!level.ok) {
    state.SkipWithError("the HUD did not open");
  } else {
    for (auto _ : state) {
      // Sent inside the timed loop, so the figure covers delivering the message as well as the
      // frame after it.
      GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
      level.game->Step(1);
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_HudFrameWithClockTick)->Unit(benchmark::kMicrosecond);

void BM_OpenHudFromItsTemplate(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedLevel level;
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  if (!level.ok || !ui) {
    state.SkipWithError("the HUD did not open");
  } else {
    for (auto _ : state) {
      state.PauseTiming();
      ui->CloseForName("GameUI");
      // An iteration must begin with no HUD and no window still closing, or the open below could
      // overlap the previous close. The first pass closes the HUD that the boot opened.
      level.game->StepUntil([&] { return !ui->GetUI("GameUI") && ui->ClosingCount() == 0; });
      state.ResumeTiming();
      UIModuleHelp::OpenByName("GameUI");
      // The time runs until the window reports itself open, so every frame stepped on the way
      // counts.
      level.game->StepUntil([&] { return ui->GetUI("GameUI") && ui->GetUI("GameUI")->IsOpened(); });
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_OpenHudFromItsTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
