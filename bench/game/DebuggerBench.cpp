// The testers' console: one frame of the console with its icon, one with the
// full window on "GM" listing 200 commands, and 200 waiting commands made into
// list items. Targets on this machine: under 20 microseconds, 0.3 ms and 10 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowFull.h"
#include "game/debugger/DebuggerWindowIcon.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"

namespace {

// A tester's console on the harness, as the start scene makes it.
struct Console {
  std::unique_ptr<testsupport::GameHarness> game;
  DebuggerSystemUI* root = nullptr;
  // Member initialisers run before the constructor's body, so this holds the setting from before
  // the echo is switched off there.
  bool echo = engine::Log::StderrEcho();
  Console() {
    engine::Log::SetStderrEcho(false);
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(o);
    SimulatedSdk::SetRecording(false);
    // The debug flag is set before CreateRoot and the first frames, so the console comes up with
    // it already on.
    if (SDKToolManager* tools = SDKToolManager::Instance()) tools->IsDebugVer = true;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    DebuggerSystemUI::CreateRoot();
    // root is read only after two frames. It stays null if the console did not start, which Skip
    // reports to the benchmark.
    game->Step(2);
    root = DebuggerSystemUI::I();
  }
  // The game is reset by hand because members are destroyed only after this body: left to that,
  // the harness would be torn down with the echo and the recording already switched back.
  ~Console() {
    game.reset();
    SimulatedSdk::SetRecording(true);
    engine::Log::SetStderrEcho(echo);
  }
  // Numbering starts at 0 on every call, so a second call without a clear in between repeats the
  // names Command0, Command1 and so on.
  static void AddCommands(int n) {
    for (int i = 0; i < n; ++i)
      DebuggerSystemUI::AddFunction("Command" + std::to_string(i) + "-命令", [](const std::string&) {});
  }
};

// Returns true when the caller must return at once. Benchmarks call it twice: with null before a
// Console is built, so missing content is found without booting a game, then with the console to
// check that it started.
bool Skip(benchmark::State& state, const Console* c) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return true;
  }
  if (c && !c->root) {
    state.SkipWithError("the console did not start");
    return true;
  }
  return false;
}

void BM_ConsoleFrameWithTheIcon(benchmark::State& state) {
  if (Skip(state, nullptr)) return;
  Console c;
  if (Skip(state, &c)) return;
  DebuggerWindowIcon* icon = c.root->WindowIcon();
  for (auto _ : state) {
    // The two calls are made directly and not through a game step, so only the console's share of
    // a frame is timed.
    c.root->Update();
    icon->LateUpdate();
  }
}
BENCHMARK(BM_ConsoleFrameWithTheIcon)->Unit(benchmark::kMicrosecond);

void BM_ConsoleFrameOnGMWith200Commands(benchmark::State& state) {
  if (Skip(state, nullptr)) return;
  Console c;
  if (Skip(state, &c)) return;
  // 198 + 2 gives the 200 that the size check below expects.
  Console::AddCommands(198);  // with the two built-ins
  c.root->SetShowFullWindow(true);
  c.game->Step(2);
  // There is no return here because the library runs no passes of the loop once a benchmark is
  // marked as skipped.
  if (GMWindowUI::ItemList().size() != 200) state.SkipWithError("the GM window lists something else");
  for (auto _ : state) c.root->Update();
}
BENCHMARK(BM_ConsoleFrameOnGMWith200Commands)->Unit(benchmark::kMicrosecond);

void BM_Materialise200WaitingCommands(benchmark::State& state) {
  if (Skip(state, nullptr)) return;
  Console c;
  if (Skip(state, &c)) return;
  c.root->SetShowFullWindow(true);
  c.game->Step(2);
  // Fetched once, after the full window has been shown and two frames have run, and then used for
  // every pass.
  GMWindowUI* gm = c.root->GMWindow();
  for (auto _ : state) {
    state.PauseTiming();
    // Without the clear, each pass would add to the items of the one before and the figure would
    // grow with the number of passes.
    GMWindowUI::ClearStaticMember();
    c.game->Step();  // the cleared items go
    // No frame runs between this and the timed call, so all 200 commands are still waiting when
    // the clock resumes.
    Console::AddCommands(200);
    state.ResumeTiming();
    // The only timed call: it turns the waiting commands into list items.
    gm->OnUpdate(0, 0);
  }
}
BENCHMARK(BM_Materialise200WaitingCommands)->Unit(benchmark::kMillisecond);

}  // namespace
