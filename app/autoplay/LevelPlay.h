#pragma once
// Plays the level the running game has built to its end, as a player would:
// the solver plans the order, each car is tapped at its screen point, the
// board is compared with the solver's model after each settle and the order
// planned again where they differ.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/autoplay/LevelSolver.h"

class PlayerControl;
namespace engine {
class Transform;
}

namespace autoplay {

// The running game as a player drives it: frames pass, the screen is tapped.
class GameDriver {
 public:
  virtual ~GameDriver() = default;
  virtual void Step(int frames = 1) = 0;
  // A press, then a release a frame later, at a screen position (pixels, origin bottom left).
  virtual void TapAt(float x, float y) = 0;
  // Steps until `done` holds, at most `frameLimit` frames; whether it held.
  bool StepUntil(const std::function<bool()>& done, int frameLimit);
  // Steps until this much game time has passed.
  void StepGameSeconds(float seconds);
};

// The game time a level may take: 20 s a car.
constexpr float kSecondsPerCar = 20;

struct LevelPlayOptions {
  // What the solver's reports name: the level row, its layout variant and the random seed.
  int32_t levelRow = 0;
  int32_t variant = 0;
  uint32_t seed = 0;
  // Plays for a loss: cars the queue's heads do not want, until the queue declares it.
  bool toLose = false;
  // Where the solver finds no win: play on by the cars the queue's heads want, to a win or a loss.
  bool playOnWithoutPlan = false;
  // Each time the board has settled: once built, before the first tap (0), and after each tap.
  std::function<void(size_t taps)> onSettled;
  // Before each tap, given the number of taps so far; false, or a level left there, ends the play.
  std::function<bool(size_t)> beforeTap;
};

struct LevelPlayResult {
  bool won = false;
  bool lost = false;
  std::vector<int32_t> taps;
  int replans = 0;
  float gameSeconds = 0;
  // Why the play stopped short of its end, and the last difference between the model and the game.
  std::string failure;
  std::string lastDifference;
};

// The running level's cars by id.
std::map<int32_t, PlayerControl*> CarsOnBoard();
// " at (x, z) facing (x, z)": where an object stands on the board, for reports.
std::string PlaceOf(engine::Transform* t);

// The boxes of the cars on the running board, by model name.
std::map<std::string, CarBox> CarBoxesOnBoard();

// A replayed board reuses its car ports' cars under other ids (by port and
// place): the board's port cars take the ids the running game gave them.
void UsePortCarIdsOnBoard(SolverBoard& board);

// The solver's input for the running level: its spots as the player has them, its queue.
SolverInput InputFromGame(const SolverBoard& board);

// Plays the level the game has built and started (the level state is the start state).
LevelPlayResult PlayBuiltLevel(GameDriver& game, const SolverBoard& board, SolverInput& in,
                               const LevelPlayOptions& options = {});

}  // namespace autoplay
