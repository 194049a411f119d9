#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ServiceRegistration.h"

class SdkServices;

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The scene that holds the start-up entry (GameStartEntry) beside the game's start hooks.
inline constexpr std::string_view kStartSceneName = "GameStart";

struct StartupOptions {
  // Loaded last, at once; empty loads no scene.
  std::string firstScene = std::string(kStartSceneName);
  // Adds the game's start hooks (an IGameStart) to the start scene's object,
  // before the entry wakes. Empty: the game's own hooks (GameStart).
  std::function<void(engine::GameObject&)> startHooks;
  // The start-up entry's settings in the start scene.
  std::string appName = "CarPark";
  bool fastMode = false;
  bool autoSaveData = true;
  // A tester's build: the simulated platform reports a debug version (its
  // test toasts, the testers' console and tools); a player's build otherwise.
  bool testerBuild = false;
  // Seeds the framework's random source; empty keeps the secure seed.
  std::optional<uint32_t> randomSeed;
};

// The program built on one engine: `carpark` and the game harness both get
// theirs from Start. Destroying it ends the services it installed.
class GameProgram {
 public:
  // On `engine`, the current engine: forgets every library's global state,
  // registers every library's types, installs the services, names the
  // project's layers, registers the start, switch and sample scenes, runs
  // the application's load-time entry, and loads the first scene.
  static std::unique_ptr<GameProgram> Start(engine::Engine& engine, StartupOptions options = {});
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  const StartupOptions& Options() const { return options_; }
  // False when the first scene was asked for and not loaded.
  bool FirstSceneLoaded() const { return firstSceneLoaded_; }

  // The player quits from outside the game (a signal to the process): the
  // options and every record are saved as on quitting, the game's exit
  // chain runs ("ReadyExitGame" ... "ExitGame", once the game is entered),
  // and the application quits after this frame.
  void QuitAsPlayer();

 private:
  struct Key {};

 public:
  explicit GameProgram(Key);

 private:
  StartupOptions options_;
  std::vector<GameFrame::ServiceRegistration> services_;  // ended with the program
  bool firstSceneLoaded_ = true;
  // The platform SDK facade and the analytics sender, installed while the program lives.
  std::unique_ptr<SdkServices> sdk_;
};

// Every library's registration function, in layer order; calling it again changes nothing.
void RegisterProgramTypes();
// Every library's reset of its global state: what a game switch or a restart must forget.
void ResetProgramState();
