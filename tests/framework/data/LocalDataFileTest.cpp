/*
 * Checks how records are encrypted to disk, read back, kept aside when damaged and cleared, using
 * real files under the harness's data root. Each test starts as game FileTestGame with user u7,
 * and the record folder is built from both. The last argument of Write and Read picks the folder:
 * true for the user's, false for the one shared by the whole game. Tests that change the user or
 * game before using records call ReshMineGameDataPath to rebuild the path. Clearing also switches
 * storage off in DataManagerPool, so TearDown resets that pool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/DurableFile.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using namespace GameFrame;
namespace fs = std::filesystem;

namespace {

class LocalDataFileTest : public ::testing::Test {
 protected:
  // Order matters: the game name and user id must be set before FindMineGamePath, which works out
  // the record folder from them.
  void SetUp() override {
    AppSetting::SetMineGameName("FileTestGame");
    GamePath::ResetForTests();
    UserDataPrefs::ResetForTests();
    UserDataPrefs::OnInit();
    GlobalData::SetLoginUserID("u7");
    GamePath::Instance().FindMineGamePath();
  }
  void TearDown() override {
    DataManagerPool::Instance().ResetForTests();
    UserDataPrefs::ResetForTests();
  }
  static fs::path Root() { return GamePath::Instance().RootPath(); }
  // Creates a one-byte file with its parent folders. The temporary stream closes at the end of the
  // statement, so the file is complete when Touch returns.
  static void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
  }
  testsupport::EngineHarness harness;
};

TEST_F(LocalDataFileTest, FileFormAndRoundTrip) {
  struct Case {
    const char* name;
    std::string text;
    // Expected size on disk; nullopt means that no file may exist after the write.
    std::optional<uintmax_t> fileSize;
  };
  // Size is 4 * (words + 1), with the byte length rounded up to whole words: "hello" has 5 bytes,
  // so (5 + 3) / 4 = 2 words plus the length word make 12 bytes. The multi-byte text has 18 bytes,
  // so 5 words plus one make 24. The rows share one file, so the empty text must remove the file
  // left by the row before it. The multi-byte row must stay last, as cases[4] is compared with the
  // file after the loop.
  const Case cases[] = {
      {"five bytes before the empty text", "hello", 12},
      // An empty file on disk always means a damaged one: the empty text is no file.
      {"empty text, no file", "", std::nullopt},
      {"five bytes: two data words and the length word", "hello", 12},
      {"eight bytes: two words and the length word", "12345678", 12},
      {"multi-byte text", "玩家{\"金币\":5}", 4 * ((std::string("玩家{\"金币\":5}").size() + 3) / 4 + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(LocalDataFile::Write("RoundTrip", c.text, true));
    fs::path file = fs::path(GamePath::Instance().MineGameDataPath()) / "RoundTrip.txt";
    EXPECT_EQ(fs::exists(file), c.fileSize.has_value());
    if (c.fileSize) {
      EXPECT_EQ(fs::file_size(file), *c.fileSize);
    }
    EXPECT_EQ(LocalDataFile::Read("RoundTrip", true), c.text);
    // A finished write leaves no .temp file beside the record.
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      EXPECT_EQ(e.path().string().find(".temp"), std::string::npos) << e.path();
  }
  EXPECT_EQ(LocalDataFile::Read("NeverWritten", true), "");
  // A record that was never written is a normal case: it reads as empty and leaves no line about
  // reading the file.
  EXPECT_FALSE(harness.Log().Contains("Login:读取本地数据文件=savePath:[" + GamePath::Instance().MineGameDataPath() +
                                      "NeverWritten"));
  // The file is the record's bytes under the record key, nothing else.
  std::ifstream in(fs::path(GamePath::Instance().MineGameDataPath()) / "RoundTrip.txt", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  // Decrypts the raw bytes without LocalDataFile::Read, so a header that Write added and Read
  // removed again would show up here.
  auto plain = XXTEAHelper::Decrypt(bytes, CipherKeys::RecordKey());
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::string(plain->begin(), plain->end()), cases[4].text);
}

TEST_F(LocalDataFileTest, ForeignFileWithALengthInRangeGivesText) {
  // Eight bytes whose decrypted length word may be anything: the read never throws.
  fs::path file = fs::path(GamePath::Instance().MineGameDataPath()) / "Foreign.txt";
  std::ofstream(file, std::ios::binary) << "ABCDEFGH";
  std::string text = LocalDataFile::Read("Foreign", true);
  // Eight bytes are two words, one of them the length, which leaves at most four bytes of text.
  // Whether the length is accepted depends on the decrypted value, so only this bound is checked.
  EXPECT_LE(text.size(), 4u);
}

// A file that cannot be read is moved aside before anything is saved over it,
// under a name that keeps every earlier damaged copy, and logged once.
TEST_F(LocalDataFileTest, AnUnreadableFileIsKeptAsideEveryTime) {
  const fs::path file = fs::path(GamePath::Instance().MineGameDataPath()) / "Damaged.txt";
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"random bytes", "\x13\x99\xfe\x01\x7f\x00\x42\x42\x10\x20\x30\x40", "length word out of range"},
      {"empty file", "", "empty file"},
      {"not a whole word", "abc", "length word out of range"},
  };
  // Copies kept in earlier rounds; each round must add exactly one and leave the others in place.
  std::vector<std::string> kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.bytes;
    // A fresh capture for each round, so the counts below cover this round alone.
    testsupport::LogCapture log;
    EXPECT_EQ(LocalDataFile::Read("Damaged", true), "");
    EXPECT_EQ(log.Count("读取[Damaged]本地文件发生异常:" + std::string(c.reason) + "，原文件已保留为[Damaged.txt.bad-"), 1u);
    // The damaged file is moved, not copied, so a later save cannot overwrite its bytes.
    EXPECT_FALSE(fs::exists(file));
    const auto copies = engine::KeptAsideCopies(file.string());
    ASSERT_EQ(copies.size(), kept.size() + 1);
    // Copies are listed oldest first, so the earlier ones keep their index and the newest is
    // copies.back().
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(copies[i], kept[i]);
    std::ifstream in(copies.back(), std::ios::binary);
    // The kept copy must hold the damaged bytes unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    kept = copies;
    // Read again (the file is gone now): a fresh record, no second line.
    EXPECT_EQ(LocalDataFile::Read("Damaged", true), "");
    EXPECT_EQ(log.Count("读取[Damaged]本地文件发生异常"), 1u);
  }
}

TEST_F(LocalDataFileTest, OtherDecryptions) {
  const std::string text = "domain=a.example";
  auto underDefault = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), CipherKeys::DefaultFileKey());
  auto plain = LocalDataFile::DecryptBytes(underDefault, "");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::string(plain->begin(), plain->end()), text);
  // A file may have its own key; the same key must then be passed when decrypting.
  auto underOwn = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), std::string_view("manifestKey"));
  plain = LocalDataFile::DecryptBytes(underOwn, "manifestKey");
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(std::string(plain->begin(), plain->end()), text);

  // Text under the stored-text key can be read in three ways: from memory, from a file as a
  // string, and from a file as bytes.
  auto stored = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), CipherKeys::StoredTextKey());
  EXPECT_EQ(LocalDataFile::DecryptBytesToString(stored), text);
  fs::path shipped = harness.Root() / "shipped.bin";
  // Binary mode and an explicit length are needed because encrypted bytes may contain zeros and
  // newline values.
  std::ofstream(shipped, std::ios::binary).write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
  EXPECT_EQ(LocalDataFile::ReadEncryptedText(shipped.string()), text);
  auto bytes = LocalDataFile::ReadDecryptedFile(shipped.string());
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
  // A missing file gives empty text, not an exception.
  EXPECT_EQ(LocalDataFile::ReadEncryptedText((harness.Root() / "missing.bin").string()), "");
}

TEST_F(LocalDataFileTest, ClearAllEmptiesThisGameAndTheOptionsOnly) {
  ASSERT_TRUE(LocalDataFile::Write("UserDataManager", "{}", true));
  ASSERT_TRUE(LocalDataFile::Write("DeviceData", "{}", false));
  // This file and the log belong to others under the same root and must survive the clearing.
  Touch(Root() / "OtherGame" / "u7" / "UserDataManager.txt");
  Touch(Root() / "Log" / "today.log");
  Touch(Root() / "UserData" / "UserData.txt");

  LocalDataFile::ClearAll();
  // is_empty throws for a path that does not exist, so these checks also require that the folders
  // themselves remain.
  EXPECT_TRUE(fs::is_empty(Root() / "FileTestGame"));
  EXPECT_TRUE(fs::is_empty(Root() / "UserData"));
  EXPECT_TRUE(fs::exists(Root() / "OtherGame" / "u7" / "UserDataManager.txt"));
  EXPECT_TRUE(fs::exists(Root() / "Log" / "today.log"));
  // Storage stays off after clearing, so that a later save cannot bring back data that was just
  // removed.
  EXPECT_TRUE(DataManagerPool::IsStorageDisabled());
  EXPECT_TRUE(harness.Log().Contains("清空本地数据文件夹"));

  // Until storage is switched on again the options file stores nothing.
  UserDataPrefs::SetInt("AfterLogout", 1);
  UserDataPrefs::OnSave();
  EXPECT_FALSE(fs::exists(UserDataPrefs::FilePath()));
  // Clearing does not undo this by itself; a caller must switch storage on before anything is
  // saved again.
  DataManagerPool::SetStorageDisabled(false);
  UserDataPrefs::SetInt("AfterLogout", 2);
  UserDataPrefs::OnSave();
  EXPECT_TRUE(fs::exists(UserDataPrefs::FilePath()));
}

TEST_F(LocalDataFileTest, ClearAllRefusesAGameNameThatIsNoFolder) {
  Touch(Root() / "OtherGame" / "record.txt");
  Touch(Root() / "Log" / "today.log");
  // Joined to the data root, ".." points above it and "a/.." or "." at the root itself, so
  // clearing such a folder would delete other games' records and the logs. A backslash is a
  // separator on Windows, so it is refused too.
  for (const char* name : {"..", "a/..", "x\\y", "."}) {
    SCOPED_TRACE(name);
    AppSetting::SetMineGameName(name);
    LocalDataFile::ClearAll();
    EXPECT_TRUE(fs::exists(Root() / "OtherGame" / "record.txt"));
    EXPECT_TRUE(fs::exists(Root() / "Log" / "today.log"));
  }
  // An empty name (a data path without a folder to name the game) likewise.
  const std::string dataPath = engine::Application::DataPath();
  // The game name is derived from the data path when none has been set. The reset on the next line
  // drops the name set in the loop, and this path then gives an empty one.
  engine::Application::SetDataPath("nodatafolder");
  AppSetting::ResetForTests();
  EXPECT_EQ(AppSetting::MineGameName(), "");
  LocalDataFile::ClearAll();
  // The data path is process-wide, so it is put back before the remaining checks.
  engine::Application::SetDataPath(dataPath);
  AppSetting::ResetForTests();
  EXPECT_TRUE(fs::exists(Root() / "OtherGame" / "record.txt"));
  EXPECT_TRUE(harness.Log().Contains("清空本地数据文件夹失败：游戏名无效[]"));
}

TEST_F(LocalDataFileTest, UserIdThatLeavesTheDataRootIsRefused) {
  const fs::path outside = Root().parent_path().parent_path() / "escaped";
  // "a/b" would share user "b" of game "a"'s folder; 300 bytes made folder creation throw.
  for (const std::string& id : std::vector<std::string>{"../../escaped", "..", "a\\b", "a/b", "x/", std::string(300, 'u')}) {
    SCOPED_TRACE(id);
    GlobalData::SetLoginUserID(id);
    // The path must be rebuilt for each id, or the calls below would still use the previous user's
    // folder.
    GamePath::Instance().ReshMineGameDataPath();
    // A refused id makes Write return false and Read return empty text; neither falls back to
    // another folder.
    EXPECT_FALSE(LocalDataFile::Write("UserDataManager", "{\"coins\":1}", true));
    EXPECT_EQ(LocalDataFile::Read("UserDataManager", true), "");
  }
  EXPECT_FALSE(fs::exists(outside / "UserDataManager.txt"));
  // The per-game folder does not depend on the user id.
  EXPECT_TRUE(LocalDataFile::Write("DeviceData", "{}", false));
}

// Game "a" with user "b" and the per-game folder of a game called "a/b" would both resolve to a/b
// under the root. The test stores a record as the first and requires that the second can neither
// read nor replace it.
TEST_F(LocalDataFileTest, AGameNameWithASlashSharesNoOtherRecords) {
  AppSetting::SetMineGameName("a");
  GlobalData::SetLoginUserID("b");
  GamePath::Instance().ReshMineGameDataPath();
  ASSERT_TRUE(LocalDataFile::Write("UserDataManager", "{\"coins\":7}", true));
  AppSetting::SetMineGameName("a/b");
  GlobalData::SetLoginUserID("");
  GamePath::Instance().ReshMineGameDataPath();
  EXPECT_EQ(LocalDataFile::Read("UserDataManager", false), "");
  EXPECT_FALSE(LocalDataFile::Write("UserDataManager", "{\"coins\":1}", false));
  AppSetting::SetMineGameName("a");
  GlobalData::SetLoginUserID("b");
  GamePath::Instance().ReshMineGameDataPath();
  // The first owner's record still holds 7 coins, so the refused write did not touch it.
  EXPECT_EQ(LocalDataFile::Read("UserDataManager", true), "{\"coins\":7}");
  GlobalData::SetLoginUserID("");
}

TEST_F(LocalDataFileTest, SafeFolderNames) {
  struct Case {
    std::string name;
    bool safe;
  };
  // The limit counts bytes: 200 are accepted and 201 refused. Multi-byte names are allowed, while
  // separators, a line break, "." and ".." are not. A trailing slash is refused like one in the
  // middle.
  const Case cases[] = {{"CarPark", true}, {"user-42_x.y", true}, {"用户", true}, {"", false}, {".", false},
                        {"..", false},     {"a/b", false},        {"a\\b", false}, {"a\nb", false},
                        {"x/", false},     {std::string(200, 'n'), true},   {std::string(201, 'n'), false}};
  for (const auto& c : cases) EXPECT_EQ(LocalDataFile::IsSafeFolderName(c.name), c.safe) << c.name;
}

}  // namespace
