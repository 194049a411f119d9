// The competition screens over the booted game: a game-clock tick (with the
// standings' refresh) while the race standings show 50 racers, and the rank
// list over 100 entries opened to its first laid-out frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/game/ScreenBench.h"

#include "engine/core/Log.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/windows/UIModule.h"
#include "game/events/ActControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

using screenbench::BootAt;
using screenbench::HavePackedContent;
using screenbench::IsGone;
using screenbench::IsOpen;
using screenbench::UI;

// Target: under 0.3 ms a tick.
void BM_ClockTickWithRaceStandingsOf50(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  // The setting found on entry is kept because the switch is global to the process. Both the skip
  // branch and the timed loop fall through to the restore at the end, so later benchmarks run with
  // the setting this one met.
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  auto game = BootAt(10);
  if (game) {
    ActControl::I()->CheckPopActivityUI(RaceControl::RaceActivityId);
    // The race starts on the controller's next once-a-second check of the wall clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until && RaceControl::I()->Data()->racers.size() < 50) game->Step(1);
  }
  // After a failed boot the block above was skipped, so the controller itself may be null and is
  // tested before Data() is called on it.
  const RaceData* race = RaceControl::I() ? RaceControl::I()->Data() : nullptr;
  // The order of the tests matters: || stops at the first failure, so race is read only when it is
  // not null, the window is opened only over 50 racers or more, and frames are stepped only on a
  // game that exists.
  if (!game || !race || race->racers.size() < 50 || !UIModuleHelp::OpenByName("RaceActUI", {true}) ||
      !game->StepUntil([] { return IsOpen("RaceActUI"); })) {
    state.SkipWithError("the race standings did not open over 50 racers");
  } else {
    for (auto _ : state) {
      // No frame is stepped in the loop, so the time is that of the two sends and whatever their
      // listeners do at once. Writing int64_t{1000} fixes the argument's type; a bare 1000 would
      // go out as an int.
      GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
      GameFrame::MsgDispatcher::SendMessage("UpdateRaceDatas");
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_ClockTickWithRaceStandingsOf50)->Unit(benchmark::kMicrosecond);

// Target: under 3 ms from the opening to the first frame with the list laid out.
void BM_RankListOf100OpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  auto game = BootAt(10);
  auto* board = GameFrame::DataManagerPool::Instance().GetModel<RankDataManager>();
  if (game && board) {
    // 99 rivals here and the player appended below make the 100 entries.
    board->data.entries.resize(99);
    for (size_t i = 0; i < board->data.entries.size(); ++i) {
      AIRankData& e = board->data.entries[i];
      // The names repeat after 20: i = 0 gives AIName1, i = 19 gives AIName20 and i = 20 gives
      // AIName1 again.
      e.name = "LevelDuel.AIName" + std::to_string(i % 20 + 1);
      // The cast keeps the subtraction signed, since i is a size_t. Weekly scores fall from 200 at
      // i = 0 to 102 at i = 98.
      e.weeklyPassNum = 200 - static_cast<int32_t>(i);
      e.totalPassNum = 400 - static_cast<int32_t>(i);
      e.isPlayer = false;
    }
    AIRankData me;
    me.isPlayer = true;
    // 150 ties with the rival at i = 50, yet the player goes in last, so the entries as built are
    // not in score order.
    me.weeklyPassNum = 150;
    board->data.entries.push_back(me);
  }
  if (!game || !board) {
    state.SkipWithError("the game did not boot");
  } else {
    for (auto _ : state) {
      UIModuleHelp::OpenByName("RankUI");
      // The window and its list are looked up anew on each check, and a null or unopened window
      // counts as not ready. The wait ends once the list is no longer dirty.
      game->StepUntil([] {
        GameFrame::BaseUI* w = UI()->GetUI("RankUI");
        auto* list = w && w->IsOpened() ? w->Get<GameFrame::DynamicList>("DynamicList") : nullptr;
        return list && !list->Dirty();
      });
      // Closing is left out of the time, and the wait for the window to be gone lets the next pass
      // start from a real opening.
      state.PauseTiming();
      UI()->CloseForName("RankUI");
      game->StepUntil([] { return IsGone("RankUI"); });
      state.ResumeTiming();
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_RankListOf100OpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
