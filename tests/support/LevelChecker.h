#pragma once
// Plays a shipped level headless through the real game: a player at that
// level, the layout variant and queue set through the console, the solver's
// taps at each car's screen point, the board compared with the solver's model
// after each settle and the order planned again where they differ.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/LevelPlay.h"

namespace testsupport {

class GameHarness;

// The harness as the level play drives it.
class HarnessDriver : public autoplay::GameDriver {
 public:
  explicit HarnessDriver(GameHarness& game) : game_(game) {}
  void Step(int frames) override;
  void TapAt(float x, float y) override;

 private:
  GameHarness& game_;
};

class GameHarness;
struct CheckOutcome;

struct CheckCase {
  int32_t levelRow = 1;  // the level table row: a base level, or 10011 on for a C variant
  bool doubleQueue = false;
  uint32_t seed = 1;
  // Plays for a loss: cars the queue's heads do not want, until the queue declares it.
  bool toLose = false;
  // Saves a picture of the built board (level-check-<row>-board.png).
  bool savePicture = false;
  // Reads every car's drawn colour from the picture whenever it first stands
  // on the board, and again once its colour is revealed.
  bool checkColours = false;
  // The screen the game runs on.
  int width = 720, height = 1280;
  // Played in a real window (needs a display) in place of the offscreen picture.
  bool window = false;
  // A content folder to pack and play in place of the shipped content.
  std::string contentDir;
  // Hooks for a scenario built on the check: before the level is chosen,
  // before each tap (given the number of taps so far; false, or a level
  // left there, ends the play), and at the end while the game still runs.
  std::function<void(GameHarness&)> beforeLevel;
  std::function<bool(GameHarness&, size_t)> beforeTap;
  std::function<void(GameHarness&, const CheckOutcome&)> atEnd;
};

struct CheckOutcome {
  CheckCase c;
  bool won = false;
  bool lost = false;
  std::vector<int32_t> taps;
  int replans = 0;
  float gameSeconds = 0;
  // Names the level, seed and taps, and the last difference from the model.
  std::string failure;
  // Cars drawn in a colour other than the level's (checkColours).
  std::vector<std::string> wrongColours;
  std::string ToJson() const;
};

CheckOutcome CheckLevelInGame(const CheckCase& c);

}  // namespace testsupport
