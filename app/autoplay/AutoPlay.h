#pragma once
// The game playing itself: from the player's save, level after level through
// the real game, each board won by the solver's taps, one line a level.
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {
class App;
class SdlFrontEnd;
}  // namespace engine

namespace autoplay {

struct AutoPlayOptions {
  // How many levels; 0 plays every shipped level once.
  int64_t levels = 0;
  // Where the last frame of each level goes: FILE becomes FILE-<n>.png for the
  // n-th level played (FILE without its ".png"); empty saves none.
  std::string screenshot;
};

// Runs on the app's frames once the program has started; the exit code: 0
// when every level was won, 1 otherwise. Lines go to `out`.
int RunAutoPlay(engine::App& app, engine::SdlFrontEnd* front, const AutoPlayOptions& options, std::FILE* out);

// A tester's run: once the player has logged in, the save jumps to `level`
// and that level starts. False when the game did not get there.
bool StartAtLevel(engine::App& app, int32_t level);

// Closes the open pop-ups and reward windows (the pop-up and tip layers), as a
// player taps them away; they go some frames later.
void ClosePopUpWindows();

// The picture of the n-th level (from 1) for a screenshot name.
std::string LevelPicturePath(const std::string& screenshot, int64_t n);

}  // namespace autoplay
