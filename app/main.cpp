// The game's executable.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace {

const char* kUsage =
    "usage: carpark [options]\n"
    "  --frames N     run N frames, then exit (default: until the game quits)\n"
    "  --headless     no window; frames advance with a fixed step as fast as possible\n"
    "  --help         show this text\n";

bool ParseCount(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return end && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::AppConfig config;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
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
      // the only mode so far
    } else {
      std::fprintf(stderr, "carpark: unknown option '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  engine::App app(config);
  return app.Run();
}
