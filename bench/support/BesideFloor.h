#pragma once
// A figure measured beside its floor in the same process: the two run in
// turns, each timed alone, so a busy machine slows both alike. The
// benchmark's time is the subject's; the counters give the floor's time and
// the ratio of the two. Run them with Repetitions so medians are reported.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchsupport {

inline double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// `subject` and `floor` are each called once an iteration; `target` is the
// largest ratio the figure may have (0 for none).
template <typename Subject, typename Floor>
void RunBesideFloor(benchmark::State& state, Subject&& subject, Floor&& floor, double target = 0) {
  double subjectTotal = 0, floorTotal = 0;
  for (auto _ : state) {
    double t0 = Seconds();
    subject();
    double t1 = Seconds();
    floor();
    double t2 = Seconds();
    state.SetIterationTime(t1 - t0);
    subjectTotal += t1 - t0;
    floorTotal += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  if (n == 0 || floorTotal <= 0) return;
  state.counters["floor_us"] = floorTotal / n * 1e6;
  state.counters["ratio"] = subjectTotal / floorTotal;
  if (target > 0) state.SetLabel("target ratio <= " + std::to_string(target).substr(0, 4));
}

}  // namespace benchsupport
