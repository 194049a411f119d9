// The game's executable.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/autoplay/AutoPlay.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/front/SdlFrontEnd.h"
#include "game/Startup.h"

namespace {

const char* kUsage =
    "usage: carpark [options]\n"
    "  --frames N         run N frames, then exit (0, the default: until the game quits)\n"
    "  --headless         no window; frames advance with a fixed step as fast as possible\n"
    "                     (the default where there is no display)\n"
    "  --window           show the game in a window (the default where there is a display)\n"
    "  --screenshot FILE  draw the last frame offscreen and save it as a PNG\n"
    "  --size WxH         the picture's size in pixels (default: 720x1280)\n"
    "  --scene NAME       load this scene first (FrontSample: the front end's test picture)\n"
    "  --autoplay [N]     the game plays itself: N levels (default: every shipped level) from\n"
    "                     the player's save, each won by a solver's taps; one line a level and\n"
    "                     a summary; with --screenshot FILE each level's last frame goes to\n"
    "                     FILE-<n>.png; the exit code is 0 when every level was won\n"
    "  --level N          a tester's run: the save jumps to level N and that level starts\n"
    "  --tester           a tester's build: the simulated platform reports a debug version\n"
    "                     (its test toasts, test domains and the testers' console)\n"
    "  --help             show this text\n"
    "\n"
    "The game speaks the language of the user's locale (LC_ALL, else LC_MESSAGES, else LANG;\n"
    "\"C\" or one it does not know: English); another for one run: LANG=ja_JP.UTF-8 carpark.\n"
    "A language chosen in the game is kept over the locale at later starts, and the\n"
    "simulated SDK's settings (builtin/SdkSimSettings.json, \"deviceProfile\":\n"
    "\"getLocaleLanguageCode\") name one for every run when they give it.\n";

bool ParseCount(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && out >= 0;
}

bool ParseSize(std::string_view text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  std::string a(text.substr(0, x)), b(text.substr(x + 1));
  long long wv = 0, hv = 0;
  if (!ParseCount(a.c_str(), wv) || !ParseCount(b.c_str(), hv)) return false;
  if (wv < 1 || hv < 1 || wv > 16384 || hv > 16384) return false;
  w = static_cast<int>(wv);
  h = static_cast<int>(hv);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppConfig config;
  enum class Mode { Default, Headless, Window } mode = Mode::Default;
  std::string screenshot, scene;
  int width = 720, height = 1280;
  bool autoPlay = false, tester = false;
  long long autoplayLevels = 0, startLevel = 0;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--frames" || arg == "--screenshot" || arg == "--size" || arg == "--scene") && i + 1 >= argc) {
      std::fprintf(stderr, "carpark: %s needs a value\n%s", argv[i], kUsage);
      return 2;
    }
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--frames" && i + 1 < argc) {
      long long n = 0;
      if (!ParseCount(argv[++i], n)) {
        std::fprintf(stderr, "carpark: --frames takes a whole number, not '%s'\n", argv[i]);
        return 2;
      }
      config.frames = n;
    } else if (arg == "--headless") {
      mode = Mode::Headless;
    } else if (arg == "--window") {
      mode = Mode::Window;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      screenshot = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], width, height)) {
        std::fprintf(stderr, "carpark: --size takes WIDTHxHEIGHT, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--scene" && i + 1 < argc) {
      scene = argv[++i];
    } else if (arg == "--autoplay") {
      autoPlay = true;
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        if (!ParseCount(argv[++i], autoplayLevels) || autoplayLevels < 1) {
          std::fprintf(stderr, "carpark: --autoplay takes a number of levels, not '%s'\n", argv[i]);
          return 2;
        }
      }
    } else if (arg == "--tester") {
      tester = true;
    } else if (arg == "--level" && i + 1 < argc) {
      if (!ParseCount(argv[++i], startLevel) || startLevel < 1 || startLevel > 1000000) {
        std::fprintf(stderr, "carpark: --level takes a level number, not '%s'\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "carpark: unknown option '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  bool display = engine::SdlFrontEnd::DisplayAvailable();
  if (mode == Mode::Window && !display) {
    std::fputs("carpark: --window needs a display (DISPLAY or WAYLAND_DISPLAY)\n", stderr);
    return 1;
  }
  bool windowed = mode == Mode::Window || (mode == Mode::Default && display);

#ifdef CARPARK_PACKED_STREAMING
  // The content this build packed, while it is there; an installed game has its own.
  if (std::filesystem::is_directory(CARPARK_PACKED_STREAMING)) config.engine.streamingAssetsPath = CARPARK_PACKED_STREAMING;
#endif
  config.engine.screenWidth = width;
  config.engine.screenHeight = height;
  config.paced = windowed;
  engine::App app(config);

  engine::SdlFrontEnd* front = nullptr;
  if (windowed || !screenshot.empty()) {
    engine::FrontConfig fc;
    fc.mode = windowed ? engine::FrontMode::Window : engine::FrontMode::Offscreen;
    fc.width = width;
    fc.height = height;
    fc.drawEveryFrame = false;  // offscreen here only serves the screenshot
    auto made = engine::SdlFrontEnd::Create(fc);
    if (!made) {
      std::fputs("carpark: the front end did not start (see the log)\n", stderr);
      return 1;
    }
    front = made.get();
    app.SetFrontEnd(std::move(made));
  }
  StartupOptions options;
  if (!scene.empty()) options.firstScene = scene;
  options.testerBuild = tester;
  std::unique_ptr<GameProgram> program = GameProgram::Start(app.GetEngine(), std::move(options));
  if (!scene.empty() && !program->FirstSceneLoaded()) {
    std::fprintf(stderr, "carpark: no scene named '%s'\n", scene.c_str());
    return 2;
  }
  if (startLevel > 0 && !autoplay::StartAtLevel(app, static_cast<int32_t>(startLevel))) {
    std::fprintf(stderr, "carpark: level %lld did not start\n", startLevel);
    return 1;
  }
  if (autoPlay) {
    autoplay::AutoPlayOptions o;
    o.levels = autoplayLevels;
    o.screenshot = screenshot;
    const int code = autoplay::RunAutoPlay(app, front, o, stdout);
    app.NotifyQuit();
    return code;
  }
  int code = app.Run();
  if (front && !screenshot.empty() && !front->SavePng(app.GetEngine(), screenshot)) code = 1;
  return code;
}
