// The built game run as a player runs it: two copies on one save folder, and
// the quit signals.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using testsupport::ChildProcess;

namespace {

// The game headless with no frame limit (it keeps real time until it quits),
// its saves under `home`.
std::unique_ptr<ChildProcess> StartGame(const testsupport::TempDir& home, const std::string& output) {
  return std::make_unique<ChildProcess>(std::vector<std::string>{testsupport::BuiltProgram("carpark").string(), "--headless"},
                                        std::map<std::string, std::string>{{"XDG_DATA_HOME", home.Path().string()}},
                                        home / output);
}

// Whether the process has a handler for the signal (the SigCgt mask of /proc/<pid>/status).
bool CatchesSignal(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
  return false;
}

std::string SaveFolder(const testsupport::TempDir& home) { return (home / "carpark/persistent").string(); }

// One copy plays, the other refuses at once with one line naming the folder;
// the one playing then quits on SIGTERM as the player quits: the exit chain
// runs, the options are saved, and it ends with its exit line and code 0.
TEST(CarparkProcess, TwoCopiesOnOneSaveFolderGiveOneGameAndOneRefusal) {
  testsupport::TempDir home;
  const auto started = std::chrono::steady_clock::now();
  auto first = StartGame(home, "first.txt");
  auto second = StartGame(home, "second.txt");
  // Whichever took the folder first plays; the other ends within moments.
  ChildProcess* refused = nullptr;
  ChildProcess* playing = nullptr;
  const auto end = std::chrono::steady_clock::now() + 60s;
  while (!refused && std::chrono::steady_clock::now() < end) {
    if (!first->Running()) refused = first.get(), playing = second.get();
    else if (!second->Running()) refused = second.get(), playing = first.get();
    else std::this_thread::sleep_for(20ms);
  }
  ASSERT_NE(refused, nullptr) << "both copies kept running on one save folder";
  const auto status = refused->Wait(1s);
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_NE(refused->Output().find("carpark: the save folder " + SaveFolder(home) +
                                   " is in use by another running copy of the game"),
            std::string::npos)
      << refused->Output();
  ASSERT_TRUE(playing->WaitForOutput("开始游戏", 60s)) << playing->Output();
  ASSERT_TRUE(playing->Running());

  playing->Signal(SIGTERM);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const auto played = playing->Wait(60s);
  ASSERT_TRUE(played) << "SIGTERM did not end the game";
  ASSERT_TRUE(WIFEXITED(*played)) << playing->Output();
  EXPECT_EQ(WEXITSTATUS(*played), 0);
  const std::string out = playing->Output();
  EXPECT_NE(out.find("客户端逻辑退出完成，开始释放资源"), std::string::npos);  // "ExitGame" reached the entry
  // Left running headless, it kept real time: about 60 frames a second, not as many as the machine can.
  EXPECT_NE(out.find("carpark: headless with no --frames: the game runs in real time (60 frames a second)"),
            std::string::npos);
  const size_t quitLine = out.find("carpark: quit on SIGTERM after ");
  ASSERT_NE(quitLine, std::string::npos);
  const long frames = std::stol(out.substr(quitLine + std::string("carpark: quit on SIGTERM after ").size()));
  EXPECT_LE(frames, static_cast<long>(seconds * 60 * 1.1) + 5) << seconds << " s";
  EXPECT_TRUE(std::filesystem::exists(SaveFolder(home) + "/LocalFile/UserData/UserData.txt"));

  // The folder is free again once the game ended.
  auto again = StartGame(home, "again.txt");
  ASSERT_TRUE(again->WaitForOutput("开始游戏", 60s)) << again->Output();
  // A second signal ends at once, without the exit chain. Sent once the
  // first was taken (the game no longer catches SIGINT): two sent together
  // would reach it as one.
  again->Signal(SIGINT);
  const auto taken = std::chrono::steady_clock::now() + 10s;
  while (CatchesSignal(again->Pid(), SIGINT) && std::chrono::steady_clock::now() < taken)
    std::this_thread::sleep_for(50us);
  again->Signal(SIGINT);
  const auto ended = again->Wait(60s);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGINT) << "status " << *ended << "\n" << again->Output().substr(again->Output().size() > 3000 ? again->Output().size() - 3000 : 0);
}

}  // namespace

namespace {

// Run as the README says, with no options on a machine without a display, the
// game plays itself and shows it, level by level; a signal still quits it as
// the player would.
TEST(CarparkProcess, WithNoDisplayAndNoOptionsTheGamePlaysItself) {
  testsupport::TempDir home;
  ChildProcess game({testsupport::BuiltProgram("carpark").string()},
                    {{"XDG_DATA_HOME", home.Path().string()}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                    home / "out.txt");
  ASSERT_TRUE(game.WaitForOutput("level 1 (row 1): won", 120s)) << game.Output();
  EXPECT_NE(game.Output().find("carpark: no display: the game plays itself (--autoplay)"), std::string::npos);
  game.Signal(SIGTERM);
  const auto status = game.Wait(60s);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status)) << game.Output();
  EXPECT_NE(game.Output().find("carpark: quit on SIGTERM after "), std::string::npos);
}

}  // namespace
