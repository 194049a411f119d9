// The daily event windows over the booted game: the calendar of 31 cells
// and the weekly tasks with 20 rows, each opened to its first laid-out
// frame, and a game-clock tick with both open.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/ScreenBench.h"

#include "engine/core/Log.h"
#include "engine/core/SaveQueue.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/runtime/WallClock.h"
#include "game/activity/ActivityControl.h"
#include "game/activity/TaskActivity.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/widgets/MathDefine.h"
#include "tests/support/SavesWaited.h"

namespace {

using screenbench::BootAt;
using screenbench::HavePackedContent;
using screenbench::IsGone;
using screenbench::IsOpen;
using screenbench::UI;

// A player in a 31-day month (May 2026) with 20 weekly tasks.
std::unique_ptr<testsupport::GameHarness> BootWithTwentyTasks() {
  auto game = BootAt(20);
  auto* tasks = game ? ActivityControl::I()->GetActivity<TaskActivity>(TaskActivity::Id) : nullptr;
  auto it = tasks ? tasks->taskViewActivities.find(ChildTaskActivity::WeeklyId) : decltype(tasks->taskViewActivities.end()){};
  if (!tasks || it == tasks->taskViewActivities.end()) return nullptr;
  std::vector<TaskItemData>& list = it->second->Tasks();
  const std::vector<TaskItemData> base = list;
  for (size_t i = 0; list.size() < 20 && !base.empty(); ++i) {
    TaskItemData t = base[i % base.size()];
    t.uid = 1000 + static_cast<int32_t>(i);
    list.push_back(t);
  }
  return game;
}

bool OpenedAndLaidOut(testsupport::GameHarness& game, const char* name) {
  UIModuleHelp::OpenByName(name);
  // The first frame after the opening lays the grid and the list out.
  if (!game.StepUntil([&] { return IsOpen(name); })) return false;
  game.Step(1);
  return true;
}

void Close(testsupport::GameHarness& game, const char* name) {
  UI()->CloseForName(name);
  game.StepUntil([&] { return IsGone(name); });
}

void OpenToFirstFrame(benchmark::State& state, const char* name) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 5, 15, 8));
  GameFrame::ScopedWallClock scope(clock);
  auto game = BootWithTwentyTasks();
  if (!game) {
    state.SkipWithError("the game did not boot with its weekly tasks");
  } else {
    // The writer runs on beside the frames, as in the game; each opening starts with it idle.
    const bool waited = testsupport::SavesWaited();
    testsupport::SetSavesWaited(false);
    for (auto _ : state) {
      if (!OpenedAndLaidOut(*game, name)) {
        state.SkipWithError("the window did not open");
        break;
      }
      state.PauseTiming();
      Close(*game, name);
      engine::SaveQueue::Flush();
      state.ResumeTiming();
    }
    testsupport::SetSavesWaited(waited);
  }
  engine::Log::SetStderrEcho(echo);
}

// Target: under 3 ms from the opening to the first laid-out frame.
void BM_DailyChallengeCalendarOf31OpenedToItsFirstFrame(benchmark::State& state) {
  OpenToFirstFrame(state, "DailyChallengeUI");
}
BENCHMARK(BM_DailyChallengeCalendarOf31OpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Target: under 3 ms from the opening to the first laid-out frame.
void BM_WeeklyTasksOf20OpenedToItsFirstFrame(benchmark::State& state) { OpenToFirstFrame(state, "WeeklyTaskUI"); }
BENCHMARK(BM_WeeklyTasksOf20OpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Target: under 50 microseconds a tick.
void BM_ClockTickWithCalendarAndWeeklyTasksOpen(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 5, 15, 8));
  GameFrame::ScopedWallClock scope(clock);
  auto game = BootWithTwentyTasks();
  if (!game || !OpenedAndLaidOut(*game, "DailyChallengeUI") || !OpenedAndLaidOut(*game, "WeeklyTaskUI")) {
    state.SkipWithError("the windows did not open");
  } else {
    for (auto _ : state) GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_ClockTickWithCalendarAndWeeklyTasksOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
