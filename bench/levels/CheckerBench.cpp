// The whole level checker, its levels in parallel as CTest runs them: the
// wall time of one pass over every shipped level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_WholeCheckerInParallel(benchmark::State& state) {
  const std::string command = "ctest --test-dir " CARPARK_BINARY_DIR_DEFAULT " -L level_check -j " +
                              std::to_string(state.range(0)) + " > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("a level check failed");
}
BENCHMARK(BM_WholeCheckerInParallel)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
