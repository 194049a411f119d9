#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/storage/AppSetting.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/NetworkDataContainer.h"
#include "tests/framework/net/NetFixture.h"
#include "tests/support/ServiceUse.h"

namespace synctest {

class SyncRecord : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(false); }
  void OnSave() override { SaveLocalData(record); }
  void OnRelease() override {}
  void UpdateDataCallBack(const std::string& json) override { record = json.empty() ? R"({"n":0})" : json; }
  std::string record;
};
class SyncCoins : public SyncRecord {};
class SyncLevel : public SyncRecord {};
class SyncDevice : public SyncRecord {};
MODEL_REGISTER(SyncCoins, "NetSyncGame", true)
MODEL_REGISTER(SyncLevel, "NetSyncGame", true)
MODEL_REGISTER(SyncDevice, "NetSyncGame", false)

}  // namespace synctest

using namespace GameFrame;
using nettest::Arg;
using nettest::MessageLog;
using nettest::NetTest;
using synctest::SyncCoins;
using synctest::SyncLevel;

namespace {

class AccountLogin : public ILoginService {
 public:
  bool HasLoginProcedure() override { return true; }
  int AccountType() override { return 12; }
};

class LoginSyncTest : public NetTest {
 protected:
  testsupport::ServiceUse services;
  std::vector<ServiceRegistration> netServices;
  void SetUp() override {
    RegisterModel<synctest::SyncCoins>();
    RegisterModel<synctest::SyncLevel>();
    RegisterModel<synctest::SyncDevice>();
    DataManagerPool::Instance().ResetForTests();
    GameDataVersionMgr::Instance().ResetForTests();
    AppSetting::SetMineGameName("NetSyncGame");
    GamePath::ResetForTests();
    UserDataPrefs::ResetForTests();
    UserDataPrefs::OnInit();
    GamePath::Instance().FindMineGamePath();
    services.Use<ILoginService>(&login);
    netServices = RegisterNetDataServices();
    DataManagerPool::Instance().SetFullInitialization(true);
    DataManagerPool::Instance().OnInit();
  }
  void TearDown() override {
    DataManagerPool::Instance().ResetForTests();
    GameDataVersionMgr::Instance().ResetForTests();
    services.Use<ILoginService>(nullptr);
    services.Use<IGameDataVersionService>(nullptr);
    netServices.clear();
    UserDataPrefs::ResetForTests();
  }
  GameDataVersionMgr& V() { return GameDataVersionMgr::Instance(); }
  nlohmann::json VersionFile() { return nlohmann::json::parse(LocalDataFile::Read("GameDataVer", true)); }
  // Local versions as the version file would hold them, for user `uid`.
  void PresetLocal(const std::string& uid, std::vector<std::pair<std::string, int>> versions) {
    GlobalData::SetLoginUserID(uid);
    GamePath::Instance().ReshMineGameDataPath();
    GamePath::Instance().CreateUserFolder(uid);
    for (auto& [k, n] : versions)
      for (int i = 0; i <= n; ++i) V().AddGameVer(k);
  }

  AccountLogin login;
};

TEST_F(LoginSyncTest, LoginSyncAgainstTheServer) {
  server.PutRecord(10001, "SyncLevel", R"({"level":7})", 3);
  server.SetNextKey("Sync-Key-77");
  auto* t = InitTransport(true);
  MessageLog m({"GF_ReceiveServerTime", "GF_ReceiveLogin", "GF_LoginSynDataOver"});

  t->RequestServerTime();
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveServerTime").empty(); }));
  EXPECT_EQ(HttpManager::MessageKey(), "Sync-Key-77");
  GameFrame::RequestLogin r;
  r.userId = "dev-user";
  t->RequestLogin(r);
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveLogin").empty(); }));
  auto info = Arg<LoginInfoData>(m.Of("GF_ReceiveLogin")[0], 0);

  V().UserLogin(info.uid, info.isNewDevice, info.isNewPlayer);
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_LoginSynDataOver").empty(); }));
  EXPECT_EQ(m.Of("GF_LoginSynDataOver").size(), 1u);
  EXPECT_EQ(GlobalData::LoginUserID(), "10001");

  // The server's newer record came down; the record the server lacked went up.
  EXPECT_EQ(DataManagerPool::Instance().GetModel<SyncLevel>()->record, R"({"level":7})");
  ASSERT_TRUE(server.GetRecord(10001, "SyncCoins"));
  EXPECT_EQ(server.GetRecord(10001, "SyncCoins")->json, R"({"n":0})");
  EXPECT_EQ(server.Count("/data/private/get"), 1u);
  EXPECT_EQ(server.Count("/data/private/update"), 1u);
  auto version = server.RequestsTo("/data/private/version");
  ASSERT_EQ(version.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(version[0].plain)["keys"], (nlohmann::json{"SyncCoins", "SyncLevel"}));
  EXPECT_EQ(VersionFile(), nlohmann::json::parse(R"([{"dataKey":"SyncCoins","versionNumber":1},
                                                     {"dataKey":"SyncLevel","versionNumber":3}])"));
  for (const auto& req : server.Requests()) {
    if (req.path == "/sys/nowTime" || req.path == "/auth/login") continue;
    EXPECT_EQ(req.headers.at("token"), info.token) << req.path;
    EXPECT_EQ(req.headers.at("X-Encrypted"), "true") << req.path;
    EXPECT_TRUE(req.envelope) << req.path;
  }
  EXPECT_EQ(reports.Of("login_syndata_actionsuccess").size(), 1u);

  // The record road: a changed record raises its version and its key is uploaded.
  DataManagerPool::Instance().GetModel<SyncCoins>()->record = R"({"n":5})";
  DataManagerPool::Instance().SaveData();
  EXPECT_EQ(V().LocalVersion("SyncCoins"), 2);
  h.StepReal(0.01f, 10.0f);  // past the sender's next periodic send
  ASSERT_TRUE(RunUntil([&] { return server.Count("/data/private/update") == 2; }));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(server.GetRecord(10001, "SyncCoins")->json, R"({"n":5})");
  EXPECT_EQ(server.GetRecord(10001, "SyncCoins")->version, 2);
  auto* container = static_cast<NetworkDataContainer*>(DataManagerPool::Instance().NetworkContainer());
  EXPECT_TRUE(container->PacketsInFlight().empty());
  for (const auto& line : h.Log().Lines()) EXPECT_EQ(line.find(R"({"n":5})"), std::string::npos) << line;
}

TEST_F(LoginSyncTest, FailedUploadIsMarkedAndSentAgain) {
  auto* t = InitTransport(true);
  MessageLog m({"GF_ReceiveLogin", "GF_HttpServerErrorCode"});
  t->RequestLogin(GameFrame::RequestLogin{});
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveLogin").empty(); }));
  testsupport::LocalGameServer::Fault busy;
  busy.code = 9;
  server.InjectFault("/data/private/update", busy);
  DataManagerPool::Instance().GetModel<SyncCoins>()->record = R"({"n":1})";
  DataManagerPool::Instance().SaveData();
  DataManagerPool::Instance().PushDataToServer();
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_HttpServerErrorCode").empty(); }));
  auto* container = static_cast<NetworkDataContainer*>(DataManagerPool::Instance().NetworkContainer());
  EXPECT_EQ(container->Entries()[0].state, 1);
  DataManagerPool::Instance().PushDataToServer();
  ASSERT_TRUE(RunUntil([&] { return server.GetRecord(10001, "SyncCoins").has_value(); }));
}

struct DecisionCase {
  const char* name;
  std::vector<std::pair<std::string, int>> local;  // versions preset on the device
  std::map<std::string, int32_t> serverVersions;
  bool forceDownload, isNewPlayer;
  std::vector<std::string> download, upload;
  bool completesAtOnce;
};

class SyncDecisions : public LoginSyncTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(SyncDecisions, ListsFromTheVersions) {
  const auto& c = GetParam();
  if (!c.local.empty()) PresetLocal("10001", c.local);
  GlobalData::SetIsSynLocalData(c.isNewPlayer ? 0 : 1);
  GameDataVersionMgr::IsUseOldDataUpload = false;  // uploads queue on the (uninitialised) transport
  MessageLog m({"GF_LoginSynDataOver"});
  V().UserLogin(10001, c.forceDownload, c.isNewPlayer);
  V().OnServerVersions(c.serverVersions);
  EXPECT_EQ(V().DownloadList(), c.download) << c.name;
  EXPECT_EQ(V().UploadList(), c.upload) << c.name;
  EXPECT_EQ(m.Of("GF_LoginSynDataOver").size(), c.completesAtOnce ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncDecisions,
    ::testing::Values(
        DecisionCase{"first_login_no_version_file", {}, {{"SyncLevel", 2}}, false, false, {"SyncLevel"}, {"SyncCoins"}, false},
        DecisionCase{"equal_versions", {{"SyncCoins", 2}, {"SyncLevel", 1}}, {{"SyncCoins", 2}, {"SyncLevel", 1}}, false, false, {}, {}, true},
        DecisionCase{"force_download_lists_a_key_once", {{"SyncCoins", 1}, {"SyncLevel", 1}}, {{"SyncCoins", 3}, {"SyncLevel", 1}}, true, false, {"SyncCoins", "SyncLevel"}, {}, false},
        DecisionCase{"force_download_beats_a_newer_local", {{"SyncCoins", 5}, {"SyncLevel", 1}}, {{"SyncCoins", 3}, {"SyncLevel", 1}}, true, false, {"SyncCoins", "SyncLevel"}, {}, false},
        DecisionCase{"forced_upload_beats_a_newer_server", {{"SyncCoins", 0}, {"SyncLevel", 0}}, {{"SyncCoins", 4}}, false, true, {}, {"SyncCoins", "SyncLevel"}, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LoginSyncTest, ServerAnswersAfterCloseOnlyLog) {
  V().UserLogin(10001, false, false);
  V().CloseSynData();
  MessageLog m({"GF_LoginSynDataOver"});
  V().OnServerVersions({{"SyncCoins", 1}});
  V().OnServerGameData({ServerGameData{"SyncCoins", "{}", 1}});
  EXPECT_EQ(h.Log().Count("数据同步模块被关闭"), 2u);
  EXPECT_TRUE(V().DownloadList().empty());
  EXPECT_TRUE(m.got.empty());
}

TEST_F(LoginSyncTest, AddGameVerStartsAtZeroAndIgnoresAnEmptyKey) {
  PresetLocal("10001", {});
  V().AddGameVer("NewKey");
  EXPECT_EQ(V().LocalVersion("NewKey"), 0);
  EXPECT_EQ(VersionFile(), nlohmann::json::parse(R"([{"dataKey":"NewKey","versionNumber":0}])"));
  V().AddGameVer("");
  EXPECT_TRUE(h.Log().Contains("GameData:AddGameVer时，DataKey为空"));
  EXPECT_EQ(V().FileEntries().size(), 1u);
}

TEST_F(LoginSyncTest, DownloadedRecordWithBadVersionKeepsTheLocalOne) {
  PresetLocal("10001", {{"SyncCoins", 1}, {"SyncLevel", 1}});
  V().UserLogin(10001, true, false);
  V().OnServerVersions({{"SyncCoins", 1}, {"SyncLevel", 1}});
  V().OnServerGameData({ServerGameData{"SyncCoins", R"({"n":3})", -1}});
  EXPECT_EQ(V().LocalVersion("SyncCoins"), 1);
  EXPECT_TRUE(h.Log().Contains("GameData:数据[SyncCoins]版本号异常[-1]"));
  EXPECT_EQ(V().DownloadList(), std::vector<std::string>{"SyncLevel"});
}

}  // namespace
