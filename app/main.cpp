// The game's executable.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/autoplay/AutoPlay.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SaveFolderLock.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/core/GameObject.h"
#include "framework/net/WebRequestManager.h"
#include "framework/runtime/WallClock.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"

namespace {

const char* kUsage =
    "usage: carpark [options]\n"
    "  --frames N         run N frames, then exit (0, the default: until the game quits)\n"
    "  --headless         no window; with --frames the frames advance with a fixed step as\n"
    "                     fast as possible, without it in real time until the game quits or\n"
    "                     is stopped. With no options and no display the game plays itself\n"
    "                     (--autoplay) and ends with its summary\n"
    "  --window           show the game in a window (the default where there is a display)\n"
    "  --screenshot FILE  draw the last frame offscreen and save it as a PNG\n"
    "  --size WxH         the picture's size in pixels (default: 720x1280)\n"
    "  --scene NAME       load this scene first (FrontSample: the front end's test picture)\n"
    "  --autoplay [N]     the game plays itself: N levels (default: every shipped level) from\n"
    "                     the player's save, each won by a solver's taps; one line a level and\n"
    "                     a summary; with --screenshot FILE each level's last frame goes to\n"
    "                     FILE-<n>.png; the exit code is 0 when every level was won\n"
    "  --level N          a tester's run: the save jumps to level N and that level starts\n"
    "  --server URL       log in to this game server for cloud saves (http://127.0.0.1:PORT\n"
    "                     of a running carpark_server; plain http only to this machine);\n"
    "                     headless runs then keep real time, as the server answers in it.\n"
    "                     Without it the game keeps its saves on this machine only\n"
    "  --date YYYY-MM-DD  a tester's run on another day: the game's clock starts at this\n"
    "                     date at the present time of day and runs on in real time (the\n"
    "                     holiday events follow it; a game server keeps its own time)\n"
    "  --tester           a tester's build: the simulated platform reports a debug version\n"
    "                     (its test toasts, test domains and the testers' console)\n"
    "  --help             show this text\n"
    "\n"
    "The game speaks the language of the user's locale (LC_ALL, else LC_MESSAGES, else LANG;\n"
    "\"C\" or one it does not know: English); another for one run: LANG=ja_JP.UTF-8 carpark.\n"
    "A language chosen in the game is kept over the locale at later starts, and the\n"
    "simulated SDK's settings (builtin/SdkSimSettings.json, \"deviceProfile\":\n"
    "\"getLocaleLanguageCode\") name one for every run when they give it.\n"
    "\n"
    "Saves are kept in $XDG_DATA_HOME/carpark/persistent (~/.local/share/carpark/persistent\n"
    "when XDG_DATA_HOME is not set); one running copy of the game may use it at a time.\n"
    "To start from a fresh save, remove that folder, or run with XDG_DATA_HOME set to an\n"
    "empty folder of your choice.\n"
    "Ctrl+C or SIGTERM quits as the player would (everything saved); a second one ends at once.\n";

// The signal that asked the game to quit, 0 while none did.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int signal) { quitSignal = signal; }

const char* SignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal"; }

// The first SIGINT or SIGTERM asks for a quit; SA_RESETHAND gives the next
// one its default action, so a game that does not end is ended at once.
void ListenForQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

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

// A calendar date "YYYY-MM-DD" (years 1970 to 9999, the day in its month).
bool ParseDate(std::string_view text, GameFrame::DateTime& out) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (text[i] < '0' || text[i] > '9') return false;
  auto number = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (y < 1970 || m < 1 || m > 12 || d < 1) return false;
  out = GameFrame::DateTime::FromCivil(y, m, d);
  // A day past its month's end reads as another date.
  return out.Year() == y && out.Month() == m && out.Day() == d;
}

// "scheme://host:port" of a server the login may reach, split for the net
// tool's settings; false (with the reason) otherwise.
bool ParseServer(const std::string& url, std::string& scheme, std::string& host, int& port, std::string& why) {
  const size_t sep = url.find("://");
  const size_t colon = sep == std::string::npos ? std::string::npos : url.rfind(':');
  long long p = 0;
  if (colon == std::string::npos || colon < sep + 3 || !ParseCount(url.substr(colon + 1).c_str(), p) || p < 1 ||
      p > 65535) {
    why = "takes scheme://host:port, for example http://127.0.0.1:20191";
    return false;
  }
  if (!Proj_zelk::Net::NetTool::HasServerHost(url)) {
    why = "speaks https, or plain http to this machine only (127.0.0.1, localhost)";
    return false;
  }
  scheme = url.substr(0, sep);
  host = url.substr(sep + 3, colon - sep - 3);
  port = static_cast<int>(p);
  return true;
}

// The requests still on their way once the game quit (the last records for
// the server) get a few seconds to arrive before the program ends: the
// engine steps on while the web request manager has work.
void FinishWebRequests(engine::Engine& engine) {
  engine::GameObject* holder = engine::GameObject::Find("WebRequestManager");
  auto* web = holder ? holder->GetComponent<GameFrame::WebRequestManager>() : nullptr;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  auto last = std::chrono::steady_clock::now();
  while (web && (web->WorkingAgentCount() > 0 || web->WaitingTaskCount() > 0) &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    engine.Step(dt, dt);
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppConfig config;
  enum class Mode { Default, Headless, Window } mode = Mode::Default;
  std::string screenshot, scene;
  int width = 720, height = 1280;
  bool autoPlay = false, tester = false;
  long long autoplayLevels = 0, startLevel = 0;
  std::string server;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if ((arg == "--frames" || arg == "--screenshot" || arg == "--size" || arg == "--scene" || arg == "--server" ||
         arg == "--date") &&
        i + 1 >= argc) {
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
    } else if (arg == "--date" && i + 1 < argc) {
      GameFrame::DateTime day;
      if (!ParseDate(argv[++i], day)) {
        std::fprintf(stderr, "carpark: --date takes a date YYYY-MM-DD, not '%s'\n", argv[i]);
        return 2;
      }
      // Installed before anything reads the time; it lives as long as the program.
      static std::optional<GameFrame::ShiftedWallClock> shifted;
      shifted.emplace(day);
      GameFrame::WallClock::Install(&*shifted);
    } else if (arg == "--server" && i + 1 < argc) {
      server = argv[++i];
      std::string scheme, host, why;
      int port = 0;
      if (!ParseServer(server, scheme, host, port, why)) {
        std::fprintf(stderr, "carpark: --server %s, not '%s'\n", why.c_str(), server.c_str());
        return 2;
      }
      // The login reads the server from the net tool: the platform's domain on this scheme and port.
      Proj_zelk::Net::NetTool::Settings().scheme = scheme;
      Proj_zelk::Net::NetTool::Settings().port = port;
      Proj_zelk::Net::NetTool::SetDomainLookup([host](const std::string&, int32_t, const std::string&) { return host; });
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
  // Run with no options where no window can open, the game shows itself
  // playing and ends, instead of running unseen until it is stopped.
  if (mode == Mode::Default && !display && config.frames == 0 && !autoPlay && startLevel == 0 && scene.empty()) {
    autoPlay = true;
    std::fputs("carpark: no display: the game plays itself (--autoplay) and ends with its summary; "
               "--headless runs it unseen in real time instead\n",
               stderr);
  }

  // The save folder is the one this copy locks: taken before the engine
  // exists, since the engine writes its stored settings there as it ends.
  if (config.engine.persistentDataPath.empty()) config.engine.persistentDataPath = engine::DefaultFolder("persistent");
  bool busy = false;
  std::string lockError;
  auto saveLock = engine::SaveFolderLock::Take(config.engine.persistentDataPath, &busy, &lockError);
  if (!saveLock) {
    if (busy)
      std::fprintf(stderr,
                   "carpark: the save folder %s is in use by another running copy of the game; "
                   "quit that one first, or run this one with XDG_DATA_HOME set to another folder\n",
                   config.engine.persistentDataPath.c_str());
    else
      std::fprintf(stderr, "carpark: cannot use the save folder %s: %s\n", config.engine.persistentDataPath.c_str(),
                   lockError.c_str());
    return 1;
  }
  std::fprintf(stderr, "carpark: saves in %s\n", config.engine.persistentDataPath.c_str());

#ifdef CARPARK_PACKED_STREAMING
  // The content this build packed, while it is there; an installed game has its own.
  if (std::filesystem::is_directory(CARPARK_PACKED_STREAMING)) config.engine.streamingAssetsPath = CARPARK_PACKED_STREAMING;
#endif
  config.engine.screenWidth = width;
  config.engine.screenHeight = height;
  // Headless with no frame limit is a game left running: it keeps real
  // time, as a window does, so it saves no more often than a player's game.
  const bool realTime = !windowed && config.frames == 0 && !autoPlay;
  // The login's and the sync's time limits are game seconds: against a real
  // server they must be real ones.
  config.paced = windowed || realTime || !server.empty();
  if (realTime)
    std::fputs("carpark: headless with no --frames: the game runs in real time (60 frames a second) "
               "until it quits or is stopped (Ctrl+C)\n",
               stderr);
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
  ListenForQuitSignals();
  int handledSignal = 0;
  app.SetFrameHook([&] {
    if (quitSignal == 0 || handledSignal != 0) return;
    handledSignal = quitSignal;
    engine::Log::Info(std::string("carpark: ") + SignalName(handledSignal) + ": saving and quitting as the player would");
    program->QuitAsPlayer();
  });
  auto exitLine = [&](int code) {
    if (handledSignal != 0)
      std::fprintf(stderr, "carpark: quit on %s after %lld frames, everything saved\n", SignalName(handledSignal),
                   static_cast<long long>(app.FramesRun()));
    else
      std::fprintf(stderr, "carpark: ended after %lld frames\n", static_cast<long long>(app.FramesRun()));
    return code;
  };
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
    FinishWebRequests(app.GetEngine());
    return exitLine(code);
  }
  int code = app.Run();
  FinishWebRequests(app.GetEngine());
  if (front && !screenshot.empty() && !front->SavePng(app.GetEngine(), screenshot)) code = 1;
  return exitLine(code);
}
