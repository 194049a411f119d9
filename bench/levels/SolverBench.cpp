// The solver over each shipped level (seed 1, the single queue).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "game/play/level/LevelLayout.h"
#include "app/autoplay/LevelSolver.h"
#include "tests/support/ShippedLevels.h"

namespace {

using namespace testsupport;
using namespace autoplay;

const ShippedLevels& Levels() {
  // Outside CTest the shipped content is found through the build's own folders.
  setenv("CARPARK_SOURCE_DIR", CARPARK_SOURCE_DIR_DEFAULT, 0);
  // The last argument 0 keeps a value that is already set, so the folders CTest passes win over
  // the defaults.
  setenv("CARPARK_BINARY_DIR", CARPARK_BINARY_DIR_DEFAULT, 0);
  return ReadShippedLevels();
}

void BM_SolveShippedLevel(benchmark::State& state) {
  const ShippedLevels& s = Levels();
  // The index must name one of the files: at() throws past the end, so DenseRange(0, 29) needs
  // thirty of them.
  const LayoutFile& f = s.files.at(size_t(state.range(0)));
  auto row = FindRow(s.tables.dicLevel, f.levelRow);
  const auto boxes = CarBoxesFromTemplates(ShippedContentDir(), s.tables.dicSceneModel);
  const SolverBoard board = BuildSolverBoard(ReadLayoutB(f.text).records, *row, s.tables.dicSceneModel, boxes);
  SolverInput in;
  // Only the address is stored, so the board must outlive the solves.
  in.board = &board;
  // Rows above 10000 use the parking spots of the row 10000 lower: 10012 looks up 12, while 12
  // stays 12.
  in.spots = SpotsAtLevel(s.tables.dicParkingCar, f.levelRow > 10000 ? f.levelRow - 10000 : f.levelRow);
  in.colours = SolverColourSequence(board, *row, 1);
  size_t states = 0;
  for (auto _ : state) {
    SolverResult r = SolveLevel(in);
    // Each solve gets the same input; the count kept is the last one's.
    states = r.statesExplored;
    benchmark::DoNotOptimize(r);
  }
  state.SetLabel("level " + std::to_string(f.levelRow) + ", " + std::to_string(board.cars.size()) + " cars");
  state.counters["states"] = double(states);
}
BENCHMARK(BM_SolveShippedLevel)->DenseRange(0, 29)->Unit(benchmark::kMicrosecond);

}  // namespace
