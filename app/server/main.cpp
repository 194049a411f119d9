// The game server as a program of its own, for cloud saves outside the
// tests: `carpark_server --folder DIR`, then `scripts/run --server URL`.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/server/GameServer.h"
#include "engine/core/SaveFolderLock.h"
#include "framework/storage/CipherKeys.h"

namespace {

// Goes to stdout for --help and to stderr after most command line errors. The default port stands
// here as text and again in main, so the two have to change together.
const char* kUsage =
    "usage: carpark_server --folder DIR [options]\n"
    "  --folder DIR   where the accounts and their records are kept (made when missing); a\n"
    "                 server started again on the same folder has them all\n"
    "  --port N       the port to listen on (default: 20191, the game's; 0: one the system\n"
    "                 picks, named in the line the server writes when it listens)\n"
    "  --bind ADDR    the address to listen on (default: 127.0.0.1, this machine only; the\n"
    "                 game speaks plain http only to this machine)\n"
    "  --help         show this text\n"
    "The game uses it with: scripts/run --server http://127.0.0.1:PORT\n"
    "The message key is the game's (CARPARK_MESSAGE_KEY changes both sides).\n"
    "Ctrl+C or SIGTERM stops the server.\n";

// Leaves port untouched on failure. The whole text must be used up, so "80x" is refused, and a
// number too big for long comes back as its largest value and fails the range test.
bool ParsePort(const char* text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 0 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

}  // namespace

// Returns 0 after --help or a stop by signal, 1 when the folder cannot be locked or the server
// cannot listen, and 2 for a bad command line.
int main(int argc, char** argv) {
  gameserver::ServerOptions options;
  options.port = 20191;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Tested ahead of the branches below, so that each of them can read argv[++i] without running
    // past the end.
    if ((arg == "--folder" || arg == "--port" || arg == "--bind") && i + 1 >= argc) {
      std::fprintf(stderr, "carpark_server: %s needs a value\n%s", argv[i], kUsage);
      return 2;
    }
    if (arg == "--folder") {
      options.folder = argv[++i];
    } else if (arg == "--port") {
      if (!ParsePort(argv[++i], options.port)) {
        std::fprintf(stderr, "carpark_server: --port takes a port number, not '%s'\n", argv[i]);
        return 2;
      }
    } else if (arg == "--bind") {
      options.bindAddress = argv[++i];
    } else {
      std::fprintf(stderr, "carpark_server: unknown option '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  // ServerStore itself would accept an empty folder and keep everything in memory, so the program
  // insists on one here.
  if (options.folder.empty()) {
    std::fprintf(stderr, "carpark_server: --folder is needed: where the accounts are kept\n%s", kUsage);
    return 2;
  }
  // One server per folder, as one game per save folder.
  bool busy = false;
  std::string error;
  // The lock is declared before the server and therefore released after it, when main returns.
  auto lock = engine::SaveFolderLock::Take(options.folder.string(), &busy, &error);
  if (!lock) {
    std::fprintf(stderr, "carpark_server: %s %s\n", options.folder.c_str(),
                 busy ? "is in use by another running server" : error.c_str());
    return 1;
  }
  options.messageKey = GameFrame::CipherKeys::DefaultMessageKey();

  // The signals wait for the main thread alone: blocked before the server's threads exist.
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGTERM);
  // Threads inherit the mask of the thread that starts them. sigwait also needs the signals
  // blocked: otherwise their default action could end the process before Stop runs.
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);

  gameserver::GameServer server(options);
  if (!server.Listen(&error)) {
    std::fprintf(stderr, "carpark_server: %s\n", error.c_str());
    return 1;
  }
  if (options.bindAddress != "127.0.0.1" && options.bindAddress != "localhost")
    std::fprintf(stderr, "carpark_server: listening beyond this machine on plain http: tokens and records travel "
                         "unencrypted at the transport\n");
  const std::string host = options.bindAddress == "0.0.0.0" ? "127.0.0.1" : options.bindAddress;
  // Prints server.Port() and not options.port, which is still 0 when the system was asked to pick.
  std::printf("carpark_server: listening on http://%s:%d (accounts in %s); play with: scripts/run --server "
              "http://%s:%d\n",
              options.bindAddress.c_str(), server.Port(), options.folder.c_str(), host.c_str(), server.Port());
  // Output to a pipe or a file is held in a buffer, so without the flush a script waiting for this
  // line would not see it while the server runs.
  std::fflush(stdout);
  int signal = 0;
  // A signal that arrived during the start is still pending and is taken here at once.
  sigwait(&quit, &signal);
  server.Stop();
  std::printf("carpark_server: stopped on %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
  return 0;
}
