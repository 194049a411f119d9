// Every record the game registers, damaged on disk in each way a file can be:
// the game still boots, names each damaged record once, keeps every damaged
// copy aside, and the record starts from what a new player gets. The list
// of records comes from the registry, so a new record is covered here
// without a new test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/DurableFile.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/StatistUtils.h"
#include "framework/storage/XXTEAHelper.h"
#include "game/boot/StartProcedures.h"
#include "game/online/LoginControl.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

GameHarnessOptions Shipped() {
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  return o;
}

bool BootToLogin(GameHarness& game) {
  return game.LoadScene(kStartSceneName) &&
         game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) &&
         game.StepUntil([&] { return game.Log().Contains("活动----CheckPopReadyUI"); });
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Encrypted(const std::string& text) {
  auto bytes = GameFrame::XXTEAHelper::Encrypt(GameFrame::XXTEAHelper::AsBytes(text), GameFrame::CipherKeys::RecordKey());
  return std::string(bytes.begin(), bytes.end());
}

struct Record {
  std::string key;
  std::string path;
};

// Every registered record of the running game, as the booted pool holds it.
std::vector<Record> RegisteredRecords() {
  std::vector<Record> out;
  const auto& pool = GameFrame::DataManagerPool::Instance();
  for (const GameFrame::ModelRegister* e : GameFrame::RegisteredModels()) {
    if (e->GameName != GameFrame::AppSetting::MineGameName()) continue;
    const GameFrame::DataManagerBase* manager = nullptr;
    for (const auto& [type, m] : pool.Managers())
      if (type == e->Type) manager = m.get();
    EXPECT_NE(manager, nullptr) << e->TypeName << " is registered but no boot creates it";
    if (!manager) continue;
    auto path = GameFrame::LocalDataFile::RecordPath(manager->DataKey(), manager->autoSyn);
    EXPECT_TRUE(path) << e->TypeName;
    if (path) out.push_back({manager->DataKey(), *path});
  }
  return out;
}

// What each record holds after a save, its JSON unpacked where it is packed,
// with every run of digits read as "0": the clock and the random draws of a
// new record differ from one boot to the next, its shape does not.
std::map<std::string, std::string> SavedShapes(const std::vector<Record>& records) {
  GameFrame::DataManagerPool::Instance().SaveData();
  std::map<std::string, std::string> out;
  for (const auto& r : records) {
    std::string text = GameFrame::LocalDataFile::Read(r.key, true);
    if (!text.empty() && text.front() != '{') text = GameFrame::StatistUtils::GZipDecompressString(text);
    out[r.key] = std::regex_replace(text, std::regex("[0-9]+"), "0");
  }
  return out;
}

TEST(DamagedRecords, EveryRegisteredRecordIsKeptAsideAndStartsFromDefaults) {
  GameHarness game(Shipped());
  ASSERT_TRUE(BootToLogin(game));
  const std::vector<Record> records = RegisteredRecords();
  ASSERT_GE(records.size(), 18u);
  // Every file there, so that a record missing from a later boot shows.
  GameFrame::DataManagerPool::Instance().SaveData();
  for (const auto& r : records) EXPECT_TRUE(std::filesystem::exists(r.path)) << r.key;

  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"random bytes", std::string("\x13\x99\xfe\x01\x7f\x00\x42\x42\x10\x20\x30\x40\x55\xaa\x00\xff", 16)},
      {"empty file", ""},
      {"no JSON in it", Encrypted("{\"not json")},
      {"a JSON list", Encrypted("[1,2]")},
      {"JSON null", Encrypted("null")},
  };
  std::map<std::string, std::vector<std::string>> keptBytes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Restart();  // the last run's records are saved as it ends, then damaged
    for (const auto& r : records) std::ofstream(r.path, std::ios::binary | std::ios::trunc) << c.bytes;
    testsupport::LogCapture log;
    ASSERT_TRUE(BootToLogin(game));
    for (const auto& r : records) {
      SCOPED_TRACE(r.key);
      // One line names the record, why, and where its file went.
      size_t lines = 0;
      for (const std::string& line : log.Lines())
        if (line.find("[" + r.key + "]") != std::string::npos && line.find("原文件已保留为") != std::string::npos) ++lines;
      EXPECT_EQ(lines, 1u);
      // This run's damaged copy beside every earlier one, each as it was.
      auto& kept = keptBytes[r.key];
      kept.push_back(c.bytes);
      const auto copies = engine::KeptAsideCopies(r.path);
      ASSERT_EQ(copies.size(), kept.size());
      for (size_t i = 0; i < copies.size(); ++i) EXPECT_EQ(ReadBytes(copies[i]), kept[i]) << copies[i];
    }
  }
  // What the damaged records started from is what a new player gets.
  const auto damaged = SavedShapes(records);
  game.Reset();
  ASSERT_TRUE(BootToLogin(game));
  const auto fresh = SavedShapes(records);
  for (const auto& r : records) EXPECT_EQ(damaged.at(r.key), fresh.at(r.key)) << r.key;
}

}  // namespace
