/*
 * Drives LoginControl from the server check to success or failure, against a loopback server, a
 * simulated SDK and a spy for the calls made after login. A test calls Start and
 * CheckServerConnection, then Run steps frames and the state machine until a condition holds. A
 * full login passes through CheckServerConnection, ServerConnectionOver, LoginSDK, LoginServer,
 * LoginSynData and LoginSuccess; a failure returns to IdelState. The user, the records, their
 * versions and the network settings are shared by the process, so SetUp resets them, and a test
 * disposes its control before calling Start again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/net/WebRequestManager.h"
#include "framework/data/ModelRegister.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/runtime/FsmManager.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/activity/StoreActivity.h"
#include "game/online/LoginControl.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/ReportManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/framework/net/NetFixture.h"

using namespace GameFrame;
using CommonGameModule::Login::EAccountType;
using CommonGameModule::Login::ILoginProcedure;
using CommonGameModule::Login::LoginFailCode;
using Proj_zelk::ILoginFanOut;
using Proj_zelk::LoginControl;
using Proj_zelk::Net::NetTool;

namespace logintest {

// A saved model whose whole state is one JSON string, so a test can set it directly and compare it
// after a save, a sync or a restore.
class LoginRecord : public DataManagerBase {
 public:
  void OnInit() override { UpdataData(false); }
  void OnSave() override { SaveLocalData(record); }
  void OnRelease() override {}
  // Empty input means there is no saved data, and the record then takes a valid default instead of
  // an empty string.
  void UpdateDataCallBack(const std::string& json) override { record = json.empty() ? R"({"n":0})" : json; }
  std::string record;
};
// The game name here is the one SetUp gives to AppSetting.
MODEL_REGISTER(LoginRecord, "LoginFlowGame", true)
class OtherRecord : public LoginRecord {};
// A second record that the tests do not save themselves; it shows that saving LoginRecord leaves
// other records' versions alone.
MODEL_REGISTER(OtherRecord, "LoginFlowGame", true)

}  // namespace logintest

namespace {

// The simulated SDK answers getDeviceId with this text, and the log is searched for it, so it has
// to be distinctive enough not to turn up by chance.
const char* kDevice = "device-7788-0001";

// Records the fan-out's calls in order, with the gate a window had set.
class FanOutSpy : public ILoginFanOut {
 public:
  void RunControllers() override { calls.push_back("controllers"); }
  std::optional<Gate> GetGate() override { return gate; }
  // Only canInput goes into the call list. A test that cares about isPause has to read the stored
  // gate.
  void SetGate(const Gate& g) override {
    gate = g;
    calls.push_back(std::string("gate ") + (g.canInput ? "open" : "closed"));
  }
  void CheckReadyPopUps() override { calls.push_back("popups"); }
  std::optional<Gate> gate;
  std::vector<std::string> calls;
};

class LoginFlowTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    AppSetting::ResetForTests();
    // The name is set before the models are registered and the game path is looked up, as both
    // belong to this game.
    AppSetting::SetMineGameName("LoginFlowGame");
    GamePath::ResetForTests();
    MsgDispatcher::ClearEvent();
    engine::JavaBridge::Reset();
    SimulatedSdk::LoadSettingsText("{}");
    SimulatedSdk::ClearCalls();
    SimulatedSdk::Install();
    SimulatedSdk::SetAnswer("getDeviceId", kDevice);
    // No channel login is offered by default, so a login goes through as a guest unless a test
    // changes this answer.
    SimulatedSdk::SetAnswer("showLogin", false);
    sdkObject = engine::GameObject::Create("SdkManager");
    sdkObject->AddComponent<AppInfoManager>();
    users = sdkObject->AddComponent<AppUserManager>();

    RegisterModel<logintest::LoginRecord>();
    RegisterModel<logintest::OtherRecord>();
    DataManagerPool::Instance().ResetForTests();
    GameDataVersionMgr::Instance().ResetForTests();
    UserDataPrefs::ResetForTests();
    UserDataPrefs::OnInit();
    GamePath::Instance().FindMineGamePath();
    // The registrations are held in a member so that they last for the whole test; TearDown clears
    // them after the pool has been reset.
    netServices = RegisterNetDataServices();
    DataManagerPool::Instance().SetFullInitialization(true);
    DataManagerPool::Instance().OnInit();

    RegisterCoreTypes();
    GameFrameEntry::ResetForTests();
    fsm = GameFrameEntry::GetModule<FsmManager>();
    GameFrameEntry::Initialize(fsm, nullptr);
    // These are static and would otherwise carry the last test's login into this one.
    ILoginProcedure::accountType = EAccountType::None;
    ILoginProcedure::isLoginInvalid = false;
    StoreActivity::loginComplete = false;
    NetTool::ResetForTests();
    // Comes after the NetTool reset so that the loopback settings are the ones left standing.
    UseServer();
  }
  void TearDown() override {
    // The control goes first, while the data pool, the network settings and the machine module
    // that it works with are still up.
    if (control) control->Dispose();
    control = nullptr;
    NetTool::ResetForTests();
    DataManagerPool::Instance().ResetForTests();
    GameDataVersionMgr::Instance().ResetForTests();
    netServices.clear();
    UserDataPrefs::ResetForTests();
    GameFrameEntry::ResetForTests();
  }
  // The domain the platform gives is the loopback server; plain http is allowed there.
  void UseServer() {
    NetTool::Settings().scheme = "http";
    NetTool::Settings().port = server.Port();
    // Only kind 1 has a domain; any other kind gets an empty string, which means no server.
    NetTool::SetDomainLookup([](const std::string&, int32_t kind, const std::string&) {
      return kind == 1 ? std::string("127.0.0.1") : std::string();
    });
  }
  // The spy is attached before OnInit, so no call is missed. After a Dispose this gives the next
  // start of the game within the same test.
  LoginControl* Start() {
    control = LoginControl::Instance();
    control->SetFanOut(&fanOut);
    control->OnInit();
    return control;
  }
  // Frames with the machine module's update, as the framework's frame drives it.
  bool Run(const std::function<bool()>& done, float dt = 0.02f, int maxFrames = 2000) {
    // The condition is tested before each frame and once more after the last, so one met in the
    // final frame still counts. The defaults allow 2000 frames of 0.02 s, 40 s of game time; a
    // condition that stays false turns Run into a plain wait of maxFrames frames.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      h.StepReal(dt, dt);
      fsm->Update(dt, dt);
      // The server answers in real time, so each frame gives it a moment; without the pause the
      // frames could run out before a reply arrives.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::string State() const { return control ? control->CurrentStateName() : ""; }

  engine::GameObject* sdkObject = nullptr;
  AppUserManager* users = nullptr;
  FsmManager* fsm = nullptr;
  std::vector<ServiceRegistration> netServices;
  LoginControl* control = nullptr;
  FanOutSpy fanOut;
};

// Follows a guest through a first login, checking each request, and then through a second start
// that must reuse the stored user.
TEST_F(LoginFlowTest, GuestLogsInSyncsAndIsStoredForTheNextStart) {
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));

  auto time = server.RequestsTo("/sys/nowTime");
  ASSERT_EQ(time.size(), 1u);
  EXPECT_EQ(time[0].method, "GET");
  EXPECT_TRUE(time[0].body.empty());
  auto login = server.RequestsTo("/auth/login");
  ASSERT_EQ(login.size(), 1u);
  auto req = nlohmann::json::parse(login[0].plain);
  EXPECT_EQ(req["userId"], kDevice);
  EXPECT_EQ(req["channel"], "0");
  EXPECT_EQ(req["os"], "Android");
  EXPECT_EQ(req["packVersion"], "1.15.0");
  EXPECT_TRUE(login[0].envelope);
  // The reply says the data was never uploaded: the player is new and the server is told after the sync.
  ASSERT_TRUE(Run([&] { return server.Count("/data/user/uploaded") == 1; }));
  // The token exists only once the login is answered, so the time request and the login itself are
  // left out of the check below; every other request has to carry it.
  const auto token = server.IssuedTokens().at(0);
  for (const auto& r : server.Requests()) {
    if (r.path == "/sys/nowTime" || r.path == "/auth/login") continue;
    EXPECT_EQ(r.headers.at("token"), token) << r.path;
  }
  EXPECT_EQ(ILoginProcedure::accountType, EAccountType::Tourist);
  EXPECT_TRUE(DataServices::IsUseServer());
  EXPECT_FALSE(control->IsLogining());
  EXPECT_EQ(GlobalData::LoginUserID(), "10001");
  EXPECT_EQ(State(), "CommonGameModule.Login.LoginSuccess");
  auto stored = Util::ReadLoginUserInfo();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->userId, kDevice);
  // The stored type equals the channel sent with the login, "0" for a guest.
  EXPECT_EQ(stored->type, "0");
  // The device id is the login's credential: it never reaches the log whole.
  for (const auto& line : h.Log().Lines()) EXPECT_EQ(line.find(kDevice), std::string::npos) << line;

  // Fan-out once, the ready pop-ups after 0.1 s.
  EXPECT_EQ(fanOut.calls, (std::vector<std::string>{"controllers"}));
  EXPECT_TRUE(StoreActivity::loginComplete);
  ASSERT_TRUE(Run([&] { return fanOut.calls.size() == 2; }));
  EXPECT_EQ(fanOut.calls.back(), "popups");

  // The next start takes the stored user and asks the SDK nothing.
  control->Dispose();
  control = nullptr;
  SimulatedSdk::ClearCalls();
  // Channel login is now on offer. Were the stored user ignored, the SDK would be asked and the
  // counts below would not stay at 0.
  SimulatedSdk::SetAnswer("showLogin", true);
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return server.Count("/auth/login") == 2; }));
  EXPECT_EQ(SimulatedSdk::CallCount("showLogin"), 0u);
  EXPECT_EQ(SimulatedSdk::CallCount("loginComStatic"), 0u);
  EXPECT_EQ(nlohmann::json::parse(server.RequestsTo("/auth/login")[1].plain)["userId"], kDevice);
}

// With code 1 the SDK's user is taken, so acc-42 logs in on channel 2. With code 0 the same user
// info is ignored and the device id logs in as a guest on channel 0.
TEST_F(LoginFlowTest, ChannelLoginAnsweredOnALaterFrame) {
  struct Case {
    int code;
    const char* userType;
    EAccountType account;
    std::string userId;
  };
  for (const auto& c : {Case{1, "2", EAccountType::Account, "acc-42"}, Case{0, "0", EAccountType::Tourist, kDevice}}) {
    SCOPED_TRACE(c.code);
    // Without this the second case would log in with the user stored by the first and never reach
    // the SDK's login.
    Util::DeleteLoginInfo();
    SimulatedSdk::SetAnswer("showLogin", true);
    Start();
    ASSERT_TRUE(control->CheckServerConnection());
    ASSERT_TRUE(Run([&] { return State() == "CommonGameModule.Login.LoginSDK"; }));
    // One more frame shows that the state waits for the answer and does not move on by itself.
    h.StepReal(0.02f, 0.02f);
    fsm->Update(0.02f, 0.02f);
    EXPECT_EQ(State(), "CommonGameModule.Login.LoginSDK");
    // The server keeps the requests of both cases, so the count taken now is the index of this
    // case's login.
    const size_t before = server.Count("/auth/login");
    // The user info is text in key=value form inside the JSON answer, not nested JSON.
    nlohmann::json answer = {{"code", c.code}, {"userInfo", "{userId=acc-42, type=2, password=pw}"}};
    users->loginCallback(answer.dump());
    ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
    auto req = nlohmann::json::parse(server.RequestsTo("/auth/login").at(before).plain);
    EXPECT_EQ(req["userId"], c.userId);
    EXPECT_EQ(req["channel"], c.userType);
    EXPECT_EQ(ILoginProcedure::accountType, c.account);
    control->Dispose();
    control = nullptr;
  }
}

// With no usable server the login ends inside CheckServerConnection itself, and the game still
// gets its controllers, pop-ups and input back.
TEST_F(LoginFlowTest, NoServerFailsAtOnceAndTheFanOutStillRuns) {
  struct Case {
    const char* name;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"no domain", [] { NetTool::SetDomainLookup(nullptr); }},
      {"kind that is no number", [] { SimulatedSdk::SetOnlineParam("NetDtype", "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server and the online parameter are restored before each case's setup, so each case
    // breaks just one thing.
    UseServer();
    SimulatedSdk::SetOnlineParam("NetDtype", std::nullopt);
    c.setup();
    fanOut = FanOutSpy{};
    // The first value is canInput and the second isPause: the level accepts input and is not
    // paused, so the last call has to be "gate open".
    fanOut.gate = ILoginFanOut::Gate{true, false};
    Start();
    EXPECT_FALSE(HttpManager::Current() && HttpManager::Current()->IsInitialised() &&
                 server.Count("/sys/nowTime") > 0);
    control->CheckServerConnection();
    // The state is read without a frame in between: the failure must not depend on a later update.
    EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
    EXPECT_EQ(ILoginProcedure::accountType, EAccountType::None);
    EXPECT_FALSE(DataServices::IsUseServer());
    EXPECT_EQ(fanOut.calls, (std::vector<std::string>{"gate closed", "controllers"}));
    ASSERT_TRUE(Run([&] { return fanOut.calls.size() == 4; }));
    EXPECT_EQ(fanOut.calls[2], "popups");
    EXPECT_EQ(fanOut.calls[3], "gate open");
    // A second login end in the run repeats nothing.
    control->LoginComplete(false, "");
    // Five frames of 0.05 s make 0.25 s, longer than the 0.1 s pop-up delay, so a repeated fan-out
    // would show up here.
    Run([] { return false; }, 0.05f, 5);
    EXPECT_EQ(fanOut.calls.size(), 4u);
    control->Dispose();
    control = nullptr;
  }
  // Covers both cases together: not even the time request was sent.
  EXPECT_EQ(server.Requests().size(), 0u);
}

// A check can be refused because a login is running or because the last failure was too recent.
// Neither refusal may disturb the state.
TEST_F(LoginFlowTest, RefusedChecksChangeNothing) {
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  // A second check while the first runs is refused; the first login goes on.
  EXPECT_FALSE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));

  // After a failed check, a new one within 10 s is refused, then accepted again.
  control->Dispose();
  control = nullptr;
  testsupport::LocalGameServer::Fault down;
  down.httpStatus = 503;
  server.InjectFault("/sys/nowTime", down);
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  // Waits for the blocking time as well as the state, since the refusal below depends on it.
  ASSERT_TRUE(Run([&] { return State() == "CommonGameModule.Login.IdelState" && control->checkBlockedUntil > 0; }));
  // A new capture holds only what the next call logs, so the reason found belongs to this refusal.
  testsupport::LogCapture log;
  EXPECT_FALSE(control->CheckServerConnection());
  EXPECT_TRUE(log.Contains("FailToConnectionServer:CheckConnectionOften")) << "refused for another reason";
  EXPECT_FALSE(log.Contains("FailToConnectionServer:FSMStateError"));
  EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
  // Forty frames of 0.5 s give up to 20 s of game time, enough to pass the 10 s block.
  ASSERT_TRUE(Run([&] { return engine::Time::ScaledTime() > control->checkBlockedUntil; }, 0.5f, 40));
  log.Clear();
  EXPECT_TRUE(control->CheckServerConnection());
  EXPECT_FALSE(log.Contains("FailToConnectionServer:CheckConnectionOften"));
}

// Shows which server messages end a running login and which are ignored, then lets a real request
// fail after the server has dropped the token.
TEST_F(LoginFlowTest, ServerCodesThatEndTheLogin) {
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
  // 1005, or a code message without the rest, changes nothing.
  MsgDispatcher::SendMessage("GF_HttpServerErrorCode", int32_t{1005}, std::string("other"), int32_t{9}, int32_t{99});
  MsgDispatcher::SendMessage("GF_HttpServerErrorCode", int32_t{1006});
  // Another module's server-time request failing (the statistics ask every 30 s) is not the login's.
  MsgDispatcher::SendMessage("GF_HttpWebRequestError", std::string("timeout"), std::string("/sys/nowTime"), int32_t{2},
                             int32_t{12345});
  EXPECT_EQ(State(), "CommonGameModule.Login.LoginSuccess");
  EXPECT_FALSE(control->IsLoginInvalid());
  EXPECT_EQ(ILoginProcedure::accountType, EAccountType::Tourist);

  // The server forgets the token (an account under review); the next request is answered 1006.
  server.SetUnregAnswer(1);
  HttpManager::Current()->GetLoginTransmitter()->RequestLoginOut();
  ASSERT_TRUE(Run([&] { return server.Count("/data/unreg") == 1; }));
  auto& pool = DataManagerPool::Instance();
  // Changed in memory only, so the value can reach the device solely through the save made after
  // the session has ended.
  pool.GetModel<logintest::LoginRecord>()->record = R"({"n":3})";
  // This request still carries the forgotten token, and its answer is what makes the login
  // invalid.
  HttpManager::Current()->RequestAllDataVersions();
  ASSERT_TRUE(Run([&] { return control->IsLoginInvalid(); }));
  EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
  EXPECT_FALSE(DataServices::IsUseServer());
  // Saves stay on the device.
  pool.SaveData();
  EXPECT_NE(LocalDataFile::Read("LoginRecord", true).find(R"("n":3)"), std::string::npos);
}

// A refused deregistration keeps the user id and the stored login; a finished one clears both and
// stops server saving. The window is told the result each time.
TEST_F(LoginFlowTest, DeregistrationClearsTheAccountOnlyWhenDone) {
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
  struct Window : CommonGameModule::Login::LoginOutWindow {
    void LoginOutComplete(bool ok) override { results.push_back(ok); }
    std::vector<bool> results;
  } window;
  control->loginOutUI = &window;
  auto* t = HttpManager::Current()->GetLoginTransmitter();

  // Refused (a code: the window hears a failure) leaves the account.
  server.SetUnregAnswer(2, 500);
  t->RequestLoginOut();
  ASSERT_TRUE(Run([&] { return window.results.size() == 1; }));
  EXPECT_FALSE(window.results[0]);
  EXPECT_EQ(GlobalData::LoginUserID(), "10001");
  EXPECT_TRUE(Util::ReadLoginUserInfo());

  server.SetUnregAnswer(2);
  t->RequestLoginOut();
  ASSERT_TRUE(Run([&] { return window.results.size() == 2; }));
  EXPECT_TRUE(window.results[1]);
  EXPECT_EQ(GlobalData::LoginUserID(), "");
  EXPECT_FALSE(Util::ReadLoginUserInfo());
  // Server saving ends with the account.
  EXPECT_FALSE(DataServices::IsUseServer());
  // The login's sync has already asked for versions, so the check counts one more request and not
  // a total.
  const size_t before = server.Count("/data/private/version");
  t->RequestAllDataVersions();
  ASSERT_TRUE(Run([&] { return server.Count("/data/private/version") == before + 1; }));
  // Other requests may arrive meanwhile: read the one asked for.
  const auto requests = server.Requests();
  // Searched from the end because the earlier requests to this path, made while logged in, do
  // carry a token.
  auto it = std::find_if(requests.rbegin(), requests.rend(),
                         [](const auto& r) { return r.path == "/data/private/version"; });
  ASSERT_NE(it, requests.rend());
  EXPECT_EQ(it->headers.count("token"), 0u);
}

// Under review: the session ends with the answer, the account stays and the window hears nothing.
TEST_F(LoginFlowTest, DeregistrationUnderReviewKeepsTheAccount) {
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
  struct Window : CommonGameModule::Login::LoginOutWindow {
    void LoginOutComplete(bool ok) override { results.push_back(ok); }
    std::vector<bool> results;
  } window;
  control->loginOutUI = &window;
  // Answer 1 means under review, unlike the 2 that completes a deregistration in the test above.
  server.SetUnregAnswer(1);
  HttpManager::Current()->GetLoginTransmitter()->RequestLoginOut();
  ASSERT_TRUE(Run([&] { return server.Count("/data/unreg") == 1; }));
  // The server records a request before it answers: give the answer frames (no game time) to arrive.
  const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // Frames of 0 s keep the login's own time limits from advancing. Each still sleeps at least 1
  // ms, so the default 2000 frames outlast the 300 ms.
  Run([&] { return std::chrono::steady_clock::now() > settle; }, 0.0f);
  EXPECT_TRUE(window.results.empty());
  EXPECT_EQ(GlobalData::LoginUserID(), "10001");
  EXPECT_TRUE(Util::ReadLoginUserInfo());
}

bool Logged(testsupport::LogCapture& log, const std::string& text) {
  for (const auto& line : log.Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Stops the login in one state at a time by withholding the answer it waits for, then checks the
// state just before and just after its limit. Each failure must also bring back the user and
// record from before the login.
TEST_F(LoginFlowTest, EachWaitingStateEndsAtItsLimit) {
  struct Case {
    const char* state;
    const char* heldPath;  // the answer that never comes
    bool channelLogin;
    float limit;  // counted seconds before the state gives up
    const char* fail;
  };
  const Case cases[] = {
      {"CheckServerConnection", "/sys/nowTime", false, 10, "LoginFail:ServerConnection,ErrorMsg:检查服务器连接超时"},
      // The SDK pause (60 s of real time) is not counted.
      {"LoginSDK", nullptr, true, 70, "LoginFail:LoginSDK,ErrorMsg:登录或者切换登录超时"},
      {"LoginServer", "/auth/login", false, 10, "LoginFail:LoginServer,ErrorMsg:登录服务器超时"},
      {"LoginSynData", "/data/private/version", false, 30, "LoginFail:SynData,ErrorMsg:同步数据超时"},
  };
  WebRequestManager::Instance()->SetTimeout(1000);  // the states' limits, not the transport's, end these waits
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Util::DeleteLoginInfo();
    // Only the sync state has switched to the new user's data by then, so only there is the record
    // overwritten below.
    const bool sync = std::string(c.state) == "LoginSynData";
    auto* record = DataManagerPool::Instance().GetModel<logintest::LoginRecord>();
    // Sets up a previous user with a saved record. The id comes first, then the path and folder,
    // so that the save lands in that user's folder.
    GlobalData::SetLoginUserID("previous-7");
    GamePath::Instance().ReshMineGameDataPath();
    GamePath::Instance().CreateUserFolder("previous-7");
    record->record = R"({"n":"previous"})";
    DataManagerPool::Instance().SaveData();
    SimulatedSdk::SetAnswer("showLogin", c.channelLogin);
    const int held = server.HeldCount();  // earlier cases' answers stay held until the server stops
    if (c.heldPath) {
      testsupport::LocalGameServer::Fault hold;
      hold.hold = true;
      server.InjectFault(c.heldPath, hold);
    }
    Start();
    ASSERT_TRUE(control->CheckServerConnection());
    const std::string name = std::string("CommonGameModule.Login.") + c.state;
    ASSERT_TRUE(Run([&] { return State() == name; }));
    if (c.heldPath) {
      // Entering the state does not mean the request has arrived; waiting for one more held answer
      // makes sure the state is truly waiting on the server.
      ASSERT_TRUE(Run([&] { return server.HeldCount() == held + 1; }));
    }
    if (sync) record->record = R"({"n":"new user"})";  // as a download would leave it
    // Stops about 1 s short of the limit: for 10 s that is 18 frames of 0.5 s, or 9 s. The margin
    // covers the short frames already spent in the state. Three more frames then bring it to 10.5
    // s, past the limit.
    Run([] { return false; }, 0.5f, static_cast<int>(c.limit * 2) - 2);
    EXPECT_EQ(State(), name);
    // Each case has its own failure text, so lines logged by earlier cases cannot match.
    EXPECT_FALSE(Logged(h.Log(), c.fail));
    Run([] { return false; }, 0.5f, 3);
    EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
    EXPECT_TRUE(Logged(h.Log(), c.fail));
    EXPECT_EQ(ILoginProcedure::accountType, EAccountType::None);
    EXPECT_FALSE(control->IsLogining());
    // The sync had switched to the new user: a sync that never ends gives the previous one back.
    EXPECT_EQ(GlobalData::LoginUserID(), "previous-7");
    EXPECT_EQ(record->record, R"({"n":"previous"})");
    control->Dispose();
    control = nullptr;
  }
}

// Each case syncs, wins a level with no server and logs in again. The offline save raises the
// device's version to one above the synced one, and the server's copy is then placed 0, 1 or 4
// above it. The device wins when it is ahead or level, and the server wins at 4.
TEST_F(LoginFlowTest, ProgressMadeOfflineSurvivesTheNextLogin) {
  struct Case {
    const char* name;
    int serverAhead;  // the server's version against the device's before the offline win
    bool deviceWins;
  };
  const Case cases[] = {
      {"server unchanged", 0, true},
      {"a resent packet counted twice", 1, true},
      {"another device saved later", 4, false},
  };
  int64_t uid = 20001;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& pool = DataManagerPool::Instance();
    auto* record = pool.GetModel<logintest::LoginRecord>();
    // Each case gets a new user id, starting at 20002, so no case meets the server record of the
    // one before.
    server.SetLoginAnswer(++uid, false, false);
    Util::DeleteLoginInfo();
    record->record = R"({"n":"before"})";
    UseServer();
    Start();
    ASSERT_TRUE(control->CheckServerConnection());
    // Success alone is not enough: the record has to be on the server, and the local version has
    // to match it, before the synced version is read.
    ASSERT_TRUE(Run([&] { return control->IsSucssLogin && server.GetRecord(uid, "LoginRecord").has_value(); }));
    ASSERT_TRUE(Run([&] { return GameDataVersionMgr::Instance().LocalVersion("LoginRecord") ==
                                 server.GetRecord(uid, "LoginRecord")->version; }));
    const int synced = server.GetRecord(uid, "LoginRecord")->version;
    const int other = GameDataVersionMgr::Instance().LocalVersion("OtherRecord");
    control->Dispose();
    control = nullptr;

    // Next start: no server. The player wins a level; the record is saved on the device only.
    NetTool::SetDomainLookup(nullptr);
    Start();
    control->CheckServerConnection();
    ASSERT_FALSE(DataServices::IsUseServer());
    const std::string won = std::string(R"({"n":"won offline, )") + c.name + "\"}";
    record->record = won;
    record->OnSave();
    // One save raises the version by one and only for the record saved; the comparison at the next
    // login relies on that difference.
    EXPECT_EQ(GameDataVersionMgr::Instance().LocalVersion("LoginRecord"), synced + 1);
    EXPECT_EQ(GameDataVersionMgr::Instance().LocalVersion("OtherRecord"), other);
    control->Dispose();
    control = nullptr;

    // Replaces the server's copy at a chosen version. In the second case it equals the device's,
    // as when the server counted a repeated upload.
    server.PutRecord(uid, "LoginRecord", R"({"n":"server copy"})", synced + c.serverAhead);
    const size_t uploads = server.Count("/data/private/update");
    UseServer();
    Start();
    ASSERT_TRUE(control->CheckServerConnection());
    ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
    if (c.deviceWins) {
      // A winning device has to send its record up, so the wait is for the server's copy to become
      // the offline one.
      ASSERT_TRUE(Run([&] { return server.GetRecord(uid, "LoginRecord")->json == won; }));
      EXPECT_EQ(record->record, won);
      EXPECT_GT(server.Count("/data/private/update"), uploads);
    } else {
      ASSERT_TRUE(Run([&] { return record->record == R"({"n":"server copy"})"; }));
    }
    EXPECT_EQ(GameDataVersionMgr::Instance().LocalVersion("OtherRecord"), other);
    control->Dispose();
    control = nullptr;
  }
}

// The SDK is asked when channel login is offered and either the mini-game mode is on or the
// default-guest switch is off. The first case has the switch on outside that mode, so it logs in
// as a guest; the last has it on inside the mode, so it still asks.
TEST_F(LoginFlowTest, DefaultGuestLoginOnlyOutsideTheMiniGameMode) {
  struct Case {
    const char* name;
    bool nativeMode;
    bool defaultTourist;
    bool channelLogin;
    bool asksSdk;
  };
  const Case cases[] = {
      {"default guest, channel login offered", false, true, true, false},
      {"channel login offered", false, false, true, true},
      {"no channel login", false, false, false, false},
      // In the mini-game mode the default-guest switch does not skip the platform's login.
      {"mini-game, default guest", true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Util::DeleteLoginInfo();
    SimulatedSdk::ClearCalls();
    SimulatedSdk::SetAnswer("showLogin", c.channelLogin);
    // Set before Start so that the control is created under the platform being tested.
    AppSetting::EPlatformType = c.nativeMode ? EReleasePlatform::RPWebGL_DY : EReleasePlatform::None;
    Start();
    // The switch belongs to the control, so it can be set only after Start, and it has to be set
    // before the check begins the login.
    control->IsDefaultTouristLogin = c.defaultTourist;
    ASSERT_TRUE(control->CheckServerConnection());
    // A case that asks the SDK gets no answer here and never succeeds, so the wait ends at the
    // call instead and the state stays LoginSDK.
    ASSERT_TRUE(Run([&] { return control->IsSucssLogin || SimulatedSdk::CallCount("loginComStatic") > 0; }));
    EXPECT_EQ(SimulatedSdk::CallCount("loginComStatic"), c.asksSdk ? 1u : 0u);
    if (!c.asksSdk) {
      auto req = nlohmann::json::parse(server.RequestsTo("/auth/login").back().plain);
      EXPECT_EQ(req["userId"], kDevice);
      EXPECT_EQ(req["channel"], "0");
      EXPECT_EQ(ILoginProcedure::accountType, EAccountType::Tourist);
    } else {
      EXPECT_EQ(State(), "CommonGameModule.Login.LoginSDK");
    }
    AppSetting::EPlatformType = EReleasePlatform::None;
    control->Dispose();
    control = nullptr;
  }
}

// Enters the success state three times, once at first and once per pass. Handlers added on entry
// and not removed on leaving would be counted three times below.
TEST_F(LoginFlowTest, ReenteringTheSuccessStateKeepsOneHandlerPerEvent) {
  testsupport::LogCapture log;
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  // A check while one runs is refused with the machine-state code.
  EXPECT_FALSE(control->CheckServerConnection());
  EXPECT_TRUE(Logged(log, "FailToConnectionServer:FSMStateError"));
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
  for (int pass = 0; pass < 2; ++pass) {
    // The server ends the login (event 7); a new check logs in again.
    MsgDispatcher::SendMessage("GF_HttpServerErrorCode", int32_t{1006}, std::string("stale"), int32_t{9}, int32_t{1});
    // Read right after the message, with no frame between: the login ends while the message is
    // being handled.
    ASSERT_EQ(State(), "CommonGameModule.Login.IdelState");
    ASSERT_TRUE(control->CheckServerConnection());
    ASSERT_TRUE(Run([&] { return State() == "CommonGameModule.Login.LoginSuccess"; }));
  }
  auto* state = control->Fsm()->CurrentState();
  for (int id : {LoginControl::kEvtSwitch, LoginControl::kEvtIdle, LoginControl::kEvtInvalid}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(state->EventHandlerCount(id), 1u);
  }
  // Event 7 outside the success state is ignored.
  MsgDispatcher::SendMessage("GF_HttpServerErrorCode", int32_t{1006}, std::string("stale"), int32_t{9}, int32_t{1});
  EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
  // Called directly while idle; the state has to stay where it is.
  control->LoginInvalid(1006);
  EXPECT_EQ(State(), "CommonGameModule.Login.IdelState");
}

// Compares the order and content of the reported events for one login that succeeds and one that
// fails at the server.
TEST_F(LoginFlowTest, LoginAnalytics) {
  ReportManager::useReportType = UseReportType::NewReport;
  sdkObject->AddComponent<ReportManager>();
  // The new-form events sent so far: (name, properties).
  auto events = [] {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "onNewEvent" && c.args.size() == 2)
        out.emplace_back(c.args[0].get<std::string>(), nlohmann::json::parse(c.args[1].get<std::string>()));
    return out;
  };
  // The events for entering and leaving a state are left out, which keeps this list to the login's
  // own steps; the states entered are compared separately below.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& [name, props] : events())
      // The online-parameter reads are reported on their own.
      if (name != "login_enterfsm" && name != "login_leavefsm" && name != "engine_online_config_params") out.push_back(name);
    return out;
  };
  server.SetLoginAnswer(10077, true, false);
  // Cleared before Start, because OnInit already enters the idle state and that entry opens the
  // expected list.
  SimulatedSdk::ClearCalls();
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  ASSERT_TRUE(Run([&] { return control->IsSucssLogin; }));
  EXPECT_EQ(names(), (std::vector<std::string>{"login_request", "login_startserver", "login_server", "login_register",
                                               "login_syndata_fsmsuccess", "login_success"}));
  std::vector<std::string> entered;
  for (const auto& [name, props] : events()) {
    if (name == "login_enterfsm") entered.push_back(props.value("login_fsmname", ""));
    if (name == "login_startserver") {
      // The user id is the login's credential: it goes out masked.
      EXPECT_EQ(props.value("login_usreid", ""), Util::MaskedUserId(kDevice));
    }
    if (name == "login_server") {
      // The default of -1 is no valid result, so a missing property fails the comparison instead
      // of passing as 0.
      EXPECT_EQ(props.value("login_result", -1), 1);
      EXPECT_EQ(props.value("login_isnewplayer", -1), 1);
      EXPECT_EQ(props.value("login_uid", ""), std::to_string(control->Uid()));
    }
    if (name == "login_success") {
      EXPECT_EQ(props.value("login_uid", ""), std::to_string(control->Uid()));
    }
  }
  EXPECT_EQ(entered, (std::vector<std::string>{
                         "CommonGameModule.Login.IdelState", "CommonGameModule.Login.CheckServerConnection", "CommonGameModule.Login.ServerConnectionOver",
                         "CommonGameModule.Login.LoginSDK", "CommonGameModule.Login.LoginServer",
                         "CommonGameModule.Login.LoginSynData", "CommonGameModule.Login.LoginSuccess"}));

  // A failed server login: login_server with result 0, then login_fail with its message.
  control->Dispose();
  control = nullptr;
  testsupport::LocalGameServer::Fault down;
  down.httpStatus = 503;
  // Only the login path fails; the server check still succeeds, so the run gets as far as
  // login_server.
  server.InjectFault("/auth/login", down);
  SimulatedSdk::ClearCalls();
  Start();
  ASSERT_TRUE(control->CheckServerConnection());
  // Waits for the completion to be handled as well as for the idle state, because the machine is
  // also idle before the login begins.
  ASSERT_TRUE(Run([&] { return control->LoginCompleteHandled() && State() == "CommonGameModule.Login.IdelState"; }));
  EXPECT_EQ(names(), (std::vector<std::string>{"login_request", "login_startserver", "login_server", "login_fail"}));
  for (const auto& [name, props] : events()) {
    if (name == "login_server") {
      EXPECT_EQ(props.value("login_result", -1), 0);
      // No user was given by the server, so the id is reported as "0" and not left out.
      EXPECT_EQ(props.value("login_uid", ""), "0");
    }
    if (name == "login_fail") {
      EXPECT_EQ(props.value("login_errormsg", ""), "网络异常");
    }
  }
}

// The gate is closed for the fan-out and then set to what it was before, not simply opened. With
// no gate to read, it is not set at all.
TEST_F(LoginFlowTest, FanOutGivesTheGateBackAsItWas) {
  struct Case {
    const char* name;
    std::optional<ILoginFanOut::Gate> gate;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"no level owner", std::nullopt, {"controllers", "popups"}},
      // A window had paused the level: the ready pop-ups do not unpause it.
      {"paused by a window", ILoginFanOut::Gate{false, true}, {"gate closed", "controllers", "popups", "gate closed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NetTool::SetDomainLookup(nullptr);
    fanOut = FanOutSpy{};
    fanOut.gate = c.gate;
    Start();
    control->CheckServerConnection();
    ASSERT_TRUE(Run([&] { return fanOut.calls.size() == c.calls.size(); }));
    // Another 0.25 s without new calls shows that the list is complete and not just long enough.
    Run([] { return false; }, 0.05f, 5);
    EXPECT_EQ(fanOut.calls, c.calls);
    if (c.gate) {
      // Both fields are compared because the call list shows only canInput; a lost pause would go
      // unnoticed there.
      ASSERT_TRUE(fanOut.gate);
      EXPECT_EQ(fanOut.gate->isPause, c.gate->isPause);
      EXPECT_EQ(fanOut.gate->canInput, c.gate->canInput);
    }
    control->Dispose();
    control = nullptr;
  }
}

// An address needs a scheme and a host, so an empty host, a bare path and an empty string are
// refused. Plain http is accepted for the loopback address but not for a named host, even with a
// port.
TEST(NetToolTest, ServerHosts) {
  const std::pair<const char*, bool> cases[] = {
      {"https://game.example:20191", true}, {"https://:20191", false},       {"/mini-data", false},
      {"", false},                          {"http://127.0.0.1:8080", true}, {"http://game.example:80", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(NetTool::HasServerHost(url), ok) << url;
}

}  // namespace
