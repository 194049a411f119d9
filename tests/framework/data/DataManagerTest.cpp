/*
 * Checks how a pool of data managers loads, saves and syncs records. A manager hands its record as
 * JSON to SaveLocalData, which writes an encrypted file and, for accounts and records that sync,
 * bumps a version and queues an upload. Loading runs the other way and ends in UpdateDataCallBack,
 * where empty text means that nothing is stored. The pool, paths and user ID are process-wide
 * state, so the fixture sets them up afresh for each test, and a restart is played by resetting
 * the pool on the same disk. Spies stand in for login, versioning and the upload queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/DurableFile.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace dmtest {

// A record with a default, loaded from the file or built fresh.
class TestUserData : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override {
    // Throws before anything is written, so a test can see what one failing manager does to the
    // others.
    if (failSave) throw std::runtime_error("disk on fire");
    SaveLocalData(record);
  }
  void OnRelease() override { ++releases; }
  void UpdateDataCallBack(const std::string& json) override {
    ++callbacks;
    // Empty text is the sign that no record exists, so the defaults are built here.
    record = json.empty() ? R"({"coins":0})" : json;
    // Text starting with # plays a record that does not parse. It is refused first, which keeps
    // the unread copy aside, and only then replaced by defaults that a later save would write.
    if (json.starts_with("#")) {
      RefuseRecordText("a text that does not read");
      record = R"({"coins":0})";
    }
  }
  std::string record;
  int callbacks = 0;
  int releases = 0;
  bool failSave = false;
};
// The flag at the end becomes the manager's autoSyn: true gives a file for each user and makes the
// record fit for upload.
MODEL_REGISTER(TestUserData, "DMTestGame", true)

// Shared by every user of the device.
class TestDeviceData : public TestUserData {};
// Order -1 puts it ahead of managers with the default 0, and autoSyn off keeps its file in the
// folder shared by users.
MODEL_REGISTER_ORDERED(TestDeviceData, "DMTestGame", false, -1)

class OtherGameData : public TestUserData {};
MODEL_REGISTER(OtherGameData, "SomeOtherGame", true)

// Added by hand, not registered.
class LateData : public TestUserData {};

}  // namespace dmtest

using namespace GameFrame;
using dmtest::TestDeviceData;
using dmtest::TestUserData;

namespace {

class FakeLogin : public ILoginService {
 public:
  bool hasProcedure = true;
  bool logining = false;
  bool invalid = false;
  // With account type 10 a record is stored on the device but normally not uploaded. The tests use
  // 12 for an account that syncs and 1 and 2 for accounts that store nothing.
  int accountType = 10;
  bool HasLoginProcedure() override { return hasProcedure; }
  bool IsLogining() override { return logining; }
  bool IsLoginInvalid() override { return invalid; }
  int AccountType() override { return accountType; }
};

class VersionSpy : public IGameDataVersionService {
 public:
  std::vector<std::string> bumped;
  std::vector<std::vector<std::string>> requested;
  void AddGameVer(const std::string& key) override { bumped.push_back(key); }
  void RequestGameData(const std::vector<std::string>& keys) override { requested.push_back(keys); }
};

// Kept outside the queue because the pool gets each queue through a unique_ptr; the counts stay
// readable after the pool is reset.
struct Uploads {
  std::vector<std::pair<std::string, std::string>> added;
  int started = 0;
  int pushed = 0;
};

class QueueSpy : public INetworkDataContainer {
 public:
  explicit QueueSpy(Uploads* u) : uploads(u) {}
  void Start() override { ++uploads->started; }
  void AddData(const std::string& key, const std::string& json) override { uploads->added.emplace_back(key, json); }
  void UploadNow() override { ++uploads->pushed; }
  Uploads* uploads;
};

class DataManagerTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  struct SpyFactory : INetworkDataContainerFactory {
    Uploads* uploads;
    // Only stores the pointer. That matters because spies is declared before uploads, so uploads
    // is not yet constructed at this moment.
    explicit SpyFactory(Uploads* u) : uploads(u) {}
    std::unique_ptr<INetworkDataContainer> CreateContainer() override { return std::make_unique<QueueSpy>(uploads); }
  } spies{&uploads};
  // The user ID is set before FindMineGamePath() because the user's data folder depends on it, and
  // the services are in place before a test starts the pool.
  void SetUp() override {
    RegisterModel<dmtest::TestUserData>();
    RegisterModel<dmtest::TestDeviceData>();
    RegisterModel<dmtest::OtherGameData>();
    DataManagerPool::Instance().ResetForTests();
    AppSetting::SetMineGameName("DMTestGame");
    GamePath::ResetForTests();
    UserDataPrefs::ResetForTests();
    UserDataPrefs::OnInit();
    GlobalData::SetLoginUserID("user1");
    GamePath::Instance().FindMineGamePath();
    services.Use<ILoginService>(&login);
    services.Use<IGameDataVersionService>(&versions);
    services.Use<INetworkDataContainerFactory>(&spies);
  }
  void TearDown() override {
    DataManagerPool::Instance().ResetForTests();
    services.Use<ILoginService>(nullptr);
    services.Use<IGameDataVersionService>(nullptr);
    // services is declared first and so destroyed last, after login, versions and spies. Clearing
    // it here drops them while they still exist.
    services.Clear();
    UserDataPrefs::ResetForTests();
  }
  DataManagerPool& Pool() { return DataManagerPool::Instance(); }
  // The mode has to be set before OnInit(), which acts on it: full creates the game's registered
  // managers, while fast leaves the table empty.
  void StartPool(bool full = true) {
    Pool().SetFullInitialization(full);
    Pool().OnInit();
  }
  // Where records with autoSyn on are stored, one folder per user.
  std::filesystem::path UserFile(const std::string& key) const {
    return std::filesystem::path(GamePath::Instance().MineGameDataPath()) / (key + ".txt");
  }
  // Where records with autoSyn off are stored, shared by the users of the device.
  std::filesystem::path GameFile(const std::string& key) const {
    return std::filesystem::path(GamePath::Instance().MineGameDataBasePath()) / (key + ".txt");
  }
  static std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string Decrypt(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto plain = XXTEAHelper::Decrypt(bytes, CipherKeys::RecordKey());
    // A fixed word instead of an error lets a bad file show up as a plain mismatch in EXPECT_EQ.
    return plain ? std::string(plain->begin(), plain->end()) : "<undecryptable>";
  }

  testsupport::EngineHarness harness;
  testsupport::ReportSpy reports;
  FakeLogin login;
  VersionSpy versions;
  Uploads uploads;
};

TEST_F(DataManagerTest, PoolCreatesTheGamesManagersInTheirOrder) {
  StartPool();
  const auto& table = Pool().Managers();
  ASSERT_EQ(table.size(), 2u);
  // Order -1 before the default 0; another game's manager is not created.
  EXPECT_EQ(table[0].second->DataKey(), "TestDeviceData");
  EXPECT_EQ(table[1].second->DataKey(), "TestUserData");
  EXPECT_EQ(Pool().GetModel<dmtest::OtherGameData>(), nullptr);
  EXPECT_TRUE(harness.Log().Contains("未找到[dmtest.OtherGameData]数据管理器"));
  auto* user = Pool().GetModel<TestUserData>();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->autoSyn);
  EXPECT_FALSE(Pool().GetModel<TestDeviceData>()->autoSyn);
  EXPECT_EQ(user->record, R"({"coins":0})");  // nothing on disk: defaults
  EXPECT_EQ(uploads.started, 1);
  EXPECT_TRUE(harness.Log().Contains("初始化DataManagerPool完成"));
}

TEST_F(DataManagerTest, FastModeCreatesNoManagersAndGetModelBeforeInitWarns) {
  EXPECT_EQ(Pool().GetModel<TestUserData>(), nullptr);
  EXPECT_TRUE(harness.Log().Contains("未找到[dmtest.TestUserData]数据管理器"));
  StartPool(false);
  EXPECT_TRUE(Pool().Managers().empty());
}

TEST_F(DataManagerTest, SavedRecordSurvivesARestart) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  auto* device = Pool().GetModel<TestDeviceData>();
  user->record = R"({"coins":120})";
  device->record = R"({"music":0})";
  Pool().SaveData();
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":120})");
  EXPECT_EQ(Decrypt(GameFile("TestDeviceData")), R"({"music":0})");  // auto-sync off: per-game folder
  EXPECT_FALSE(std::filesystem::exists(UserFile("TestDeviceData")));
  // Record contents must not appear in any log line.
  for (const auto& line : harness.Log().Lines()) EXPECT_EQ(line.find("coins"), std::string::npos) << line;

  // A relaunch: a new engine and pool on the same disk.
  Pool().ResetForTests();
  harness.Restart();
  GamePath::ResetForTests();
  GamePath::Instance().FindMineGamePath();
  StartPool();
  EXPECT_EQ(Pool().GetModel<TestUserData>()->record, R"({"coins":120})");
  EXPECT_EQ(Pool().GetModel<TestDeviceData>()->record, R"({"music":0})");

  // Another user of the device sees the shared record only.
  Pool().ResetForTests();
  GlobalData::SetLoginUserID("user2");
  // The paths are worked out again so that the per-user folder follows the new user ID.
  GamePath::Instance().FindMineGamePath();
  StartPool();
  EXPECT_EQ(Pool().GetModel<TestUserData>()->record, R"({"coins":0})");
  EXPECT_EQ(Pool().GetModel<TestDeviceData>()->record, R"({"music":0})");
}

TEST_F(DataManagerTest, UnchangedSaveWritesNothingUnlessLoggingIn) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  user->record = R"({"coins":5})";
  user->OnSave();
  const std::string file = UserFile("TestUserData");
  // Replacing the file by a marker makes a further write visible: had the save not been skipped,
  // the marker would be gone.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "marker";
  user->OnSave();
  EXPECT_EQ(ReadBytes(file), "marker");  // not written again
  EXPECT_EQ(harness.Log().Count("[TestUserData]数据没有发生变化，不存储"), 1u);
  // The save folder deleted while the game runs: the unchanged record is written whole again.
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
  user->OnSave();
  EXPECT_EQ(Decrypt(file), R"({"coins":5})");
  EXPECT_EQ(harness.Log().Count("[TestUserData]数据没有发生变化，不存储"), 1u);

  login.logining = true;  // the MD5 test is skipped while logging in
  // During login the unchanged text is not skipped, and lastMD5 stays as it was, so a comparison
  // after login still refers to the earlier save.
  const std::string md5Before = user->lastMD5;
  user->OnSave();
  user->OnSave();
  EXPECT_TRUE(std::filesystem::exists(UserFile("TestUserData")));
  EXPECT_EQ(user->lastMD5, md5Before);
  EXPECT_EQ(harness.Log().Count("[TestUserData]数据没有发生变化，不存储"), 1u);
}

TEST_F(DataManagerTest, AccountTypesWithoutLocalFiles) {
  struct Case {
    const char* name;
    int accountType;
    bool logining;
    bool invalid;
  };
  // The last row adds an invalid login, which lets account type 10 sync in a later test but must
  // not let type 1 store.
  const Case cases[] = {
      {"try-out account", 1, false, false},
      {"login-only account", 2, false, false},
      {"try-out account during an invalid login", 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pool().ResetForTests();
    std::filesystem::remove(UserFile("TestUserData"));
    versions.bumped.clear();
    uploads.added.clear();
    login.accountType = c.accountType;
    login.logining = c.logining;
    login.invalid = c.invalid;
    StartPool();
    auto* user = Pool().GetModel<TestUserData>();
    user->record = R"({"coins":9})";
    user->OnSave();
    EXPECT_FALSE(std::filesystem::exists(UserFile("TestUserData")));
    // Nothing stored, so nothing versioned or queued either.
    EXPECT_TRUE(versions.bumped.empty());
    EXPECT_TRUE(uploads.added.empty());
    // An empty lastMD5 matters here: if the refused save had recorded its hash, the later save of
    // the same text would be skipped as unchanged.
    EXPECT_TRUE(user->lastMD5.empty());
  }
  // The same text is written once the account may store it.
  login = FakeLogin{};
  Pool().GetModel<TestUserData>()->OnSave();
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":9})");
}

TEST_F(DataManagerTest, ServerPathsFollowAccountAndAutoSync) {
  login.accountType = 12;  // a full account
  StartPool();
  versions.requested.clear();
  auto* user = Pool().GetModel<TestUserData>();
  auto* device = Pool().GetModel<TestDeviceData>();
  user->record = R"({"coins":1})";
  device->record = R"({"music":1})";
  Pool().SaveData();
  // TestDeviceData was saved too, but with autoSyn off it is neither versioned nor queued.
  EXPECT_EQ(versions.bumped, (std::vector<std::string>{"TestUserData"}));
  ASSERT_EQ(uploads.added.size(), 1u);
  EXPECT_EQ(uploads.added[0].first, "TestUserData");

  // A record from the server replaces the local one, without version or upload.
  Pool().OnServerData("TestUserData", R"({"coins":77})");
  EXPECT_EQ(user->record, R"({"coins":77})");
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":77})");
  EXPECT_EQ(versions.bumped.size(), 1u);
  EXPECT_EQ(uploads.added.size(), 1u);
  EXPECT_FALSE(harness.Log().Contains("coins"));

  // Loading asks the server for auto-sync records only.
  user->UpdataData(true);
  device->UpdataData(true);
  EXPECT_EQ(versions.requested, (std::vector<std::vector<std::string>>{{"TestUserData"}}));

  // Re-sending: queued again, file and version untouched; unknown keys skipped.
  login.logining = true;
  // The encrypted file still holds 77 while the record in memory is set to 78. ResaveKeys must
  // queue 78 and leave the file at 77.
  const auto before = Decrypt(UserFile("TestUserData"));
  user->record = R"({"coins":78})";
  Pool().ResaveKeys({"Nobody", "TestUserData"});
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), before);
  EXPECT_EQ(versions.bumped.size(), 1u);
  ASSERT_EQ(uploads.added.size(), 2u);
  EXPECT_EQ(uploads.added[1], (std::pair<std::string, std::string>{"TestUserData", R"({"coins":78})"}));
  EXPECT_TRUE(user->localSave);
  EXPECT_TRUE(harness.Log().Contains("Login:账号数据同步 ------需要上传数据[TestUserData]"));

  Pool().PushDataToServer();
  EXPECT_EQ(uploads.pushed, 1);
}

TEST_F(DataManagerTest, FailedWriteIsRetriedByTheNextSave) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  // A folder standing where the file should go makes the write fail.
  std::filesystem::create_directories(UserFile("TestUserData") / "in-the-way");
  user->record = R"({"coins":3})";
  user->OnSave();
  // No hash is kept for a write that failed, so the next save with the same text is not skipped.
  EXPECT_TRUE(user->lastMD5.empty());
  std::filesystem::remove_all(UserFile("TestUserData"));
  user->OnSave();
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":3})");
  EXPECT_FALSE(user->lastMD5.empty());
}

TEST_F(DataManagerTest, TruncatedFileStartsFromDefaults) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  user->record = R"({"coins":42,"name":"a long enough record"})";
  user->OnSave();
  // Cutting the file to 8 bytes leaves something that exists but cannot be read back as a record.
  std::filesystem::resize_file(UserFile("TestUserData"), 8);

  Pool().ResetForTests();
  StartPool();
  EXPECT_EQ(Pool().GetModel<TestUserData>()->record, R"({"coins":0})");
  std::vector<std::string> readFailures;
  // Other reports may have been made as well, so only the id for read failures is counted.
  for (const auto& [id, msg] : reports.errors)
    if (id == 1006) readFailures.push_back(msg);
  ASSERT_EQ(readFailures.size(), 1u);
  EXPECT_EQ(readFailures[0].rfind("path=TestUserData exceptionName=", 0), 0u);
  EXPECT_TRUE(harness.Log().Contains("读取[TestUserData]本地文件发生异常:"));
}

// A record's read that refuses its text keeps the only copy aside before the next save replaces it.
TEST_F(DataManagerTest, RefusedRecordTextIsKeptAside) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  // False means that there was no file to keep aside.
  EXPECT_FALSE(user->RefuseRecordText("nothing saved yet"));
  user->record = R"({"coins":42})";
  user->OnSave();
  const std::string file = UserFile("TestUserData");
  // The file is kept aside before the defaults are saved over it, so the 42 coins survive in the
  // copy while the main file goes to 0.
  EXPECT_TRUE(user->RefuseRecordText("no record in the text"));
  EXPECT_TRUE(harness.Log().Contains("[TestUserData]数据解析失败"));
  user->record = R"({"coins":0})";
  user->OnSave();
  const auto kept = engine::KeptAsideCopies(file);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Decrypt(kept[0]), R"({"coins":42})");
  EXPECT_EQ(Decrypt(file), R"({"coins":0})");
}

// A server copy that does not read never replaces the player's local record.
TEST_F(DataManagerTest, AServerCopyThatDoesNotReadIsKeptAsideAndTheLocalRecordStays) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  user->record = R"({"coins":42})";
  user->OnSave();
  const std::string file = UserFile("TestUserData");
  Pool().OnServerData("TestUserData", "#from the server");
  // The callback refused the text and set its defaults, so the old 42 can only be back because the
  // local text was handed to it afterwards.
  EXPECT_EQ(user->record, R"({"coins":42})");
  EXPECT_EQ(Decrypt(file), R"({"coins":42})");
  const auto kept = engine::KeptAsideCopies(file);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Decrypt(kept[0]), "#from the server");
  EXPECT_EQ(harness.Log().Count("[TestUserData]数据解析失败"), 1u);
  // A local file that does not read either is kept aside too, and the record starts fresh.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "";
  Pool().OnServerData("TestUserData", "#again");
  EXPECT_EQ(user->record, R"({"coins":0})");
  // Three copies: the two server texts and the empty local file that did not read.
  EXPECT_EQ(engine::KeptAsideCopies(file).size(), 3u);
}

TEST_F(DataManagerTest, SaveDataGuardsAndRelease) {
  StartPool();
  auto* user = Pool().GetModel<TestUserData>();
  auto* device = Pool().GetModel<TestDeviceData>();
  device->failSave = true;  // saved first: its failure must not stop the others
  user->record = R"({"coins":8})";
  Pool().SaveData();
  EXPECT_TRUE(harness.Log().Contains("保存数据[TestDeviceData]时发生异常=disk on fire"));
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":8})");

  DataManagerPool::SetStorageDisabled(true);
  user->record = R"({"coins":9})";
  Pool().SaveData();
  EXPECT_TRUE(harness.Log().Contains("禁用数据全局存储"));
  EXPECT_TRUE(harness.Log().Contains("数据存储功能被禁用了"));
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":8})");
  user->OnSave();  // a manager's own save still writes
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":9})");

  user->record = R"({"coins":10})";
  DataManagerPool::SetStorageDisabled(true);
  device->failSave = false;
  // Releasing saves once more, which is how 10 reaches the file although storage was disabled, and
  // then empties the table.
  Pool().OnRelease();  // re-enables storage first
  EXPECT_FALSE(DataManagerPool::IsStorageDisabled());
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":10})");
  EXPECT_TRUE(Pool().Managers().empty());
}

TEST_F(DataManagerTest, AddModelCopiesTheFlagAndRefusesDuplicates) {
  StartPool(false);
  // The second argument decides whether the manager loads at once: true gives one callback, false
  // gives none.
  auto* late = Pool().AddModel(std::make_unique<dmtest::LateData>(), true);
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->callbacks, 1);
  EXPECT_TRUE(late->autoSyn);
  auto* device = Pool().AddModel(std::make_unique<TestDeviceData>(), false);
  EXPECT_FALSE(device->autoSyn);  // from its registration
  EXPECT_EQ(device->callbacks, 0);

  // The new object is refused and the caller gets the one already in the table, so its state is
  // kept.
  auto* again = Pool().AddModel(std::make_unique<dmtest::LateData>(), true);
  EXPECT_EQ(again, late);
  EXPECT_EQ(Pool().Managers().size(), 2u);
  EXPECT_TRUE(harness.Log().Contains("已添加过数据管理器:dmtest.LateData"));
}

}  // namespace

namespace {

TEST_F(DataManagerTest, InvalidLoginOverrideStillSyncsAnAccountThatStores) {
  login.accountType = 10;  // not yet a server account
  StartPool();
  // Type 10 normally saves to the device only. With login running and marked invalid together, the
  // same save is also versioned and queued.
  login.logining = true;
  login.invalid = true;
  auto* user = Pool().GetModel<TestUserData>();
  user->record = R"({"coins":2})";
  user->OnSave();
  EXPECT_EQ(Decrypt(UserFile("TestUserData")), R"({"coins":2})");
  EXPECT_EQ(versions.bumped, (std::vector<std::string>{"TestUserData"}));
  ASSERT_EQ(uploads.added.size(), 1u);
  // Without the override such an account stays local.
  login.logining = false;
  user->record = R"({"coins":3})";
  user->OnSave();
  // The counts stay at 1, so the save of 3 coins added neither a version nor an upload.
  EXPECT_EQ(versions.bumped.size(), 1u);
  EXPECT_EQ(uploads.added.size(), 1u);
}

}  // namespace
