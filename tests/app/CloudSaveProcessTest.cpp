// The built game against the built game server, as a player with two phones
// plays: the account's progress and gold reach an empty save, and progress
// made offline stays at the next login.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;
using testsupport::BuiltProgram;
using testsupport::ChildProcess;
using testsupport::TempDir;

namespace {

const std::string kPlayWith = "play with: scripts/run --server ";

// The server on a port the system picks, keeping its accounts under `dir`; the URL the game is given.
std::unique_ptr<ChildProcess> StartServer(const TempDir& dir, const std::string& output, std::string& url) {
  auto server = std::make_unique<ChildProcess>(
      std::vector<std::string>{BuiltProgram("carpark_server").string(), "--folder", (dir / "accounts").string(),
                               "--port", "0"},
      std::map<std::string, std::string>{}, dir / output);
  url.clear();
  if (!server->WaitForOutput(kPlayWith, 30s)) return server;
  const std::string out = server->Output();
  const size_t at = out.find(kPlayWith) + kPlayWith.size();
  url = out.substr(at, out.find('\n', at) - at);
  return server;
}

// One run of the game playing `levels` levels by itself on the saves under
// `home`, against `server` (none: offline); its output.
std::string Play(const TempDir& home, int levels, const std::string& server, const std::string& output) {
  std::vector<std::string> args{BuiltProgram("carpark").string(), "--headless", "--autoplay", std::to_string(levels)};
  if (!server.empty()) args.insert(args.end(), {"--server", server});
  ChildProcess game(args, {{"XDG_DATA_HOME", home.Path().string()}}, home / output);
  const auto status = game.Wait(300s);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << game.Output();
  return game.Output();
}

// Where the run found or left the save: the level to play and the gold
// ({-1, -1} without the line). Gold won at the last victory screen may be
// paid at the next start, so an end's gold is a least.
struct SaveState {
  long level = -1, gold = -1;
};
SaveState Save(const std::string& out, const std::string& when) {
  const std::string line = "autoplay: the save " + when + " at level ";
  const size_t at = out.find(line);
  SaveState s;
  if (at == std::string::npos) return s;
  if (std::sscanf(out.c_str() + at + line.size(), "%ld with %ld gold", &s.level, &s.gold) != 2) return SaveState{};
  return s;
}

TEST(CloudSaveProcess, AccountProgressReachesAnEmptySaveAndProgressMadeOfflineStays) {
  TempDir serverDir, phoneA, phoneB;
  std::string url;
  auto server = StartServer(serverDir, "server-1.txt", url);
  ASSERT_FALSE(url.empty()) << server->Output();

  const std::string first = Play(phoneA, 1, url, "a-online.txt");
  ASSERT_EQ(Save(first, "starts").level, 1) << first;
  const SaveState afterFirst = Save(first, "ends");
  ASSERT_EQ(afterFirst.level, 2) << first;

  // The server keeps the accounts in its folder: started again, it has them.
  server->Signal(SIGTERM);
  const auto stopped = server->Wait(30s);
  ASSERT_TRUE(stopped && WIFEXITED(*stopped) && WEXITSTATUS(*stopped) == 0) << server->Output();
  server = StartServer(serverDir, "server-2.txt", url);
  ASSERT_FALSE(url.empty()) << server->Output();

  // An empty phone with the same account (the simulated device's guest) gets
  // its progress and its gold: level 1's reward, where a new player has none.
  const std::string second = Play(phoneB, 1, url, "b-online.txt");
  const SaveState onB = Save(second, "starts");
  EXPECT_EQ(onB.level, 2) << second;
  EXPECT_GT(onB.gold, 0) << second;
  EXPECT_GE(onB.gold, afterFirst.gold) << second;

  // Phone A offline: two more levels, kept on the phone.
  const std::string offline = Play(phoneA, 2, "", "a-offline.txt");
  const SaveState offlineStart = Save(offline, "starts");
  EXPECT_EQ(offlineStart.level, 2) << offline;
  EXPECT_EQ(offlineStart.gold, onB.gold) << offline;
  const SaveState afterOffline = Save(offline, "ends");
  EXPECT_EQ(afterOffline.level, 4) << offline;

  // Online again, phone A keeps its newer progress and gold over the account's older copy.
  const std::string back = Play(phoneA, 1, url, "a-back.txt");
  const SaveState backStart = Save(back, "starts");
  EXPECT_EQ(backStart.level, 4) << back;
  EXPECT_GT(backStart.gold, offlineStart.gold) << back;
}

}  // namespace
