// The frame of a shipped level while it is played (level 20, its 25 cars, and
// with 175 more idle cars registered beside the board), beside the engine's
// sample-scene frame; and its offscreen drawing at 720 x 1280 beside SDL
// making the same calls, frame after frame of play, and the same in a window. The level is played to
// its win by the level checker's solver; the frames timed are those from the
// first tap on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/support/BesideFloor.h"
#include "bench/support/FileSyncCount.h"
#include "engine/front/replay/SdlReplay.h"
#include "engine/core/Object.h"
#include "engine/front/SampleScene.h"
#include "engine/front/SdlFrontEnd.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "tests/game/play/BoardPieces.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SavesWaited.h"
#include "tests/support/LevelChecker.h"
#include "tests/support/ContentPack.h"

namespace {

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The engine's sample scene, headless: the median frame, measured once.
double SampleSceneFrame() {
  static double seconds = [] {
    testsupport::EngineHarness h;
    engine::RegisterSampleScene(h.Engine());
    h.LoadScene(std::string(engine::kSampleSceneName));
    h.Step(30);
    std::vector<double> frames;
    h.SetFrameTimer([&](double s) { frames.push_back(s); });
    h.Step(3000);
    h.SetFrameTimer({});
    return Median(frames);
  }();
  return seconds;
}

struct PlayFigures {
  std::vector<double> frames;       // of play, from the first tap
  std::vector<double> draws, sdl;   // offscreen drawing, and SDL's replay of it
  size_t sdlCalls = 0;
  // Durable saves over the first 10,000 frames of play.
  size_t saveFrames = 0, saves = 0, mostSavesInAFrame = 0, syncsOnMain = 0;
  bool won = false;
  std::string failure;
};

// Plays level 20 once; `extraCars` idle cars stand beside the board,
// registered with the level owner from the first tap until the last.
PlayFigures PlayLevel20(int extraCars, bool window = false) {
  PlayFigures out;
  std::vector<PlayerControl*> extras;
  testsupport::CheckCase c;
  c.levelRow = 20;
  c.window = window;
  c.beforeTap = [&](testsupport::GameHarness& game, size_t taps) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    if (taps == 0) {
      // The writer runs on beside the frames, as in the game.
      testsupport::SetSavesWaited(false);
      for (int i = 0; i < extraCars; ++i)
        extras.push_back(boardpieces::MakeCar(9000 + i, {200.0f + 3.0f * float(i % 15), 0, 10.0f * float(i / 15)}, 0, 1));
      std::vector<PlayerControl*> all = gm->Players();
      all.insert(all.end(), extras.begin(), extras.end());
      gm->OnLevelLoadFinish(all);
      benchsupport::FileSyncCount::Reset();
      game.Harness().SetFrameTimer([&](double s) {
        out.frames.push_back(s);
        if (out.saveFrames == 10000) return;
        ++out.saveFrames;
        size_t now = benchsupport::FileSyncCount::Renames();
        out.mostSavesInAFrame = std::max(out.mostSavesInAFrame, now - out.saves);
        out.saves = now;
        out.syncsOnMain = benchsupport::FileSyncCount::SyncsOnMain();
      });
    }
    if (taps == 3 && extraCars == 0 && game.Front()) {
      engine::SdlFrontEnd& front = *game.Front();
      for (int i = 0; i < 48; ++i) {
        // The cars move on: each draw is of a new frame, as in play, and
        // pictures kept from earlier frames serve only what stood still.
        game.Step();
        double t0 = benchsupport::Seconds();
        front.Draw(game.Engine());
        double t1 = benchsupport::Seconds();
        // The same frame's calls, for SDL to make alone.
        engine::SdlReplay::Start();
        front.Draw(game.Engine());
        engine::SdlReplay::Stop();
        out.sdlCalls = engine::SdlReplay::Calls();
        double t2 = benchsupport::Seconds();
        engine::SdlReplay::Replay();
        // The first frames set up what later ones keep.
        if (i < 8) continue;
        out.draws.push_back(t1 - t0);
        out.sdl.push_back(benchsupport::Seconds() - t2);
      }
    }
    // Before the board's last standing car is tapped the extras go, so the level can be won.
    size_t standing = 0;
    for (PlayerControl* car : gm->Players())
      standing += car->carId < 9000 && car->StayInParkingArea && !car->IsSwipe() && !car->parkingMono();
    if (!extras.empty() && standing <= 1) {
      for (PlayerControl* car : extras) {
        gm->UnRegisterPlayer(*car);
        engine::Object::Destroy(car->gameObject());
      }
      extras.clear();
    }
    return true;
  };
  c.atEnd = [&](testsupport::GameHarness& game, const testsupport::CheckOutcome&) {
    game.Harness().SetFrameTimer({});
  };
  testsupport::CheckOutcome outcome = testsupport::CheckLevelInGame(c);
  out.won = outcome.won;
  out.failure = outcome.failure;
  return out;
}

// The shipped content, packed by the build that CARPARK_BINARY_DIR names (as CTest sets it).
bool HaveContent(benchmark::State& state) {
  if (!testsupport::ShippedStreamingAssets().empty()) return true;
  state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
  return false;
}

void Report(benchmark::State& state, const PlayFigures& f, double target) {
  if (!f.won) state.SkipWithError(("level 20 was not won: " + f.failure).c_str());
  double frame = Median(f.frames);
  state.SetIterationTime(frame);
  state.counters["frames"] = double(f.frames.size());
  state.counters["sample_frame_us"] = SampleSceneFrame() * 1e6;
  state.counters["ratio"] = frame / SampleSceneFrame();
  state.SetLabel("target frame < " + std::to_string(int(target * 1e6)) + " us");
}

void BM_Level20FramePlaying(benchmark::State& state) {
  if (!HaveContent(state)) return;
  SampleSceneFrame();
  for (auto _ : state) {
    PlayFigures f = PlayLevel20(0);
    Report(state, f, 40e-6);
    double draw = Median(f.draws), sdl = Median(f.sdl);
    state.counters["draw_ms"] = draw * 1e3;
    state.counters["sdl_ms"] = sdl * 1e3;
    state.counters["draw_ratio"] = sdl > 0 ? draw / sdl : 0;
    state.counters["sdl_calls"] = double(f.sdlCalls);
    state.counters["save_frames"] = double(f.saveFrames);
    state.counters["saves"] = double(f.saves);
    state.counters["most_saves_in_a_frame"] = double(f.mostSavesInAFrame);
    state.counters["fsyncs_on_main"] = double(f.syncsOnMain);
  }
}
BENCHMARK(BM_Level20FramePlaying)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same draw in a window, beside SDL making the same calls on the window's renderer
// (accelerated where the display has one). Needs a display: run under xvfb-run without one.
void BM_Level20WindowedDrawBesideSdl(benchmark::State& state) {
  if (!HaveContent(state)) return;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  for (auto _ : state) {
    PlayFigures f = PlayLevel20(0, true);
    if (!f.won || f.draws.empty()) {
      state.SkipWithError(("level 20 was not drawn in a window: " + f.failure).c_str());
      break;
    }
    double draw = Median(f.draws), sdl = Median(f.sdl);
    state.SetIterationTime(draw);
    state.counters["draw_ms"] = draw * 1e3;
    state.counters["sdl_ms"] = sdl * 1e3;
    state.counters["draw_ratio"] = sdl > 0 ? draw / sdl : 0;
    state.SetLabel("target draw_ratio < 1.25");
  }
}
BENCHMARK(BM_Level20WindowedDrawBesideSdl)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Level20FramePlayingAt200Cars(benchmark::State& state) {
  if (!HaveContent(state)) return;
  SampleSceneFrame();
  for (auto _ : state) Report(state, PlayLevel20(175), 170e-6);
}
BENCHMARK(BM_Level20FramePlayingAt200Cars)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
