#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/resources/ContentPacker.h"
#include "framework/runtime/WallClock.h"
#include "game/Startup.h"
#include "tests/support/EngineHarness.h"

namespace engine {
class GameObject;
class SdlFrontEnd;
}

namespace testsupport {

struct GameHarnessOptions {
  // Where the streaming assets come from.
  enum class Content {
    None,     // an empty streaming folder (the test may write into it before Boot)
    Shipped,  // the repository's content as the build packed it
    Packed,   // `contentDir` packed by the harness into its own streaming folder
  };
  Content content = Content::None;
  std::filesystem::path contentDir;  // Packed: the content folder
  GameFrame::PackOptions pack;       // Packed: options other than the folders

  // Passed to the start-up; the harness seeds the random source (1) unless the test does.
  StartupOptions startup = HarnessStartup();
  // The user's locale the simulated device reports its language from, in
  // place of the environment's: a test reads the same on every machine.
  std::string locale = "C";
  // The screen, and the offscreen picture it is drawn into.
  int width = 720;
  int height = 1280;
  // A real window in place of the offscreen picture (needs a display): each
  // step takes the window's events first and shows the frame after.
  bool window = false;
  // The wall clock's local reading while the game runs, unless the test
  // installed a clock of its own first: a day outside every shipped event's
  // dates, so that no test meets a holiday on the machine's calendar. The
  // clock stays at it; the test moves it through Clock().
  GameFrame::DateTime date = GameFrame::DateTime::FromCivil(2026, 3, 2, 10);

  // A game over the content the build packed.
  static GameHarnessOptions Shipped() {
    GameHarnessOptions o;
    o.content = Content::Shipped;
    return o;
  }

  static StartupOptions HarnessStartup() {
    StartupOptions o;
    o.firstScene.clear();
    o.randomSeed = 1;
    return o;
  }
};

// The game as a player sees it, on a headless engine with temporary folders:
// built through the same start-up as `carpark` (GameProgram::Start), stepped
// with a fixed frame time, tapped at screen positions, read through the
// texts on its canvases, and drawn offscreen into PNGs.
//
// Screen positions are the engine's: pixels, origin at the bottom left.
class GameHarness {
 public:
  static constexpr float kFrame = EngineHarness::kFrame;

  explicit GameHarness(GameHarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  engine::Engine& Engine() { return engine_->Engine(); }
  EngineHarness& Harness() { return *engine_; }
  // The offscreen front end that SavePng draws with.
  engine::SdlFrontEnd* Front() { return front_.get(); }
  GameProgram& Program() { return *program_; }
  LogCapture& Log() { return engine_->Log(); }
  const std::filesystem::path& Root() const { return engine_->Root(); }
  std::filesystem::path Persistent() const { return engine_->Persistent(); }
  std::filesystem::path Streaming() const;

  // A relaunch on the same folders: saved files stay, everything in memory
  // (engine, framework state, services) starts again from the start-up.
  void Restart();
  // The process killed once `steps` more durable writes have landed: from
  // then on nothing reaches the disk, and Restart() boots from what did.
  void KillAfterDurableSteps(uint64_t steps);
  // The same from a clean install: saved files and caches are removed too.
  void Reset();
  // The player's record saved at `level`, then a relaunch: a player who has
  // reached it comes back. False (and no relaunch) with no level record loaded.
  bool RestartAtLevel(int32_t level);
  // Loads a scene at once (the front end's sample is kSampleSceneName).
  bool LoadScene(std::string_view name);

  void Focus(bool focused);
  void Pause(bool paused);
  // The application quits: OnApplicationQuit reaches every behaviour.
  void Quit();

  // The clock the harness installed, or null when the test brought its own.
  GameFrame::ManualWallClock* Clock() { return ownsClock_ ? &PinnedClock() : nullptr; }

  // Whether the window asked for opened.
  bool WindowOpen() const { return options_.window && front_ != nullptr; }

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until `done` holds, at most `frameLimit` frames; whether it held.
  bool StepUntil(const std::function<bool()>& done, int frameLimit = 600);

  // A tap (press, then release a frame later) at a screen position, through
  // the engine's input; two frames pass.
  void TapAt(float x, float y);
  // A tap at the centre of a UI object's rectangle, found by its scene path;
  // false (and no tap) when there is no such object or it has no rectangle.
  bool Tap(std::string_view path);
  // The centre of a UI object's rectangle on the screen.
  std::optional<engine::Vector2> ScreenCentre(std::string_view path) const;

  // The texts a player sees: every shown, non-empty text of the canvases, canvas by canvas in drawing order.
  std::vector<std::string> VisibleTexts() const;
  bool ShowsText(std::string_view text) const;
  // The same texts under one object (a window's root), in tree order.
  std::vector<std::string> VisibleTextsOf(const engine::GameObject* root) const;

  // Draws the current frame offscreen and writes it to the build's artefacts
  // folder as <name>.png; the path, or empty when it failed.
  std::filesystem::path SavePng(const std::string& name);
  // Draws the current frame offscreen; PixelAt then reads it at a screen
  // position (the engine's: origin at the bottom left).
  void Draw();
  // A close look: the screen area around `centre` (engine position), `size`
  // pixels wide and high, drawn now and written grown `zoom` times as <name>.png.
  std::filesystem::path SaveClosePng(const std::string& name, engine::Vector2 centre, int size, int zoom = 3);
  engine::Color32 PixelAt(float x, float y) const;

 private:
  static GameFrame::ManualWallClock& PinnedClock();
  void Boot();
  void End();
  engine::EngineConfig Config() const;

  GameHarnessOptions options_;
  bool ownsClock_ = false;
  std::unique_ptr<EngineHarness> engine_;
  std::unique_ptr<engine::SdlFrontEnd> front_;
  std::unique_ptr<GameProgram> program_;
};

}  // namespace testsupport
