/*
 * Checks how login answers are parsed and how the account manager passes platform callbacks on to
 * the login procedure. The first tests call the static parsers directly, with tables of texts and
 * codes. The fixture tests load an account record into the simulated SDK where they need one, send
 * a callback through JavaBridge, step frames and then read a spy receiver and the captured log.
 * The exit test also puts save files on disk, because the exit paths differ in whether they delete
 * the saves and whether they quit the application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "sdk/AppUserManager.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using sdktest::SdkFixture;

// The code may be a number or a numeric string, and a bare "1" counts as well. A missing code,
// trailing characters as in "1x", empty text and non-JSON text all come out as 0, so a caller
// cannot tell them from a real code of 0.
TEST(AccountTest, LoginAnswerCodes) {
  const std::pair<const char*, int> cases[] = {
      {R"({"code":1,"userInfo":"{userId=a}"})", 1}, {R"({"code":"1"})", 1}, {R"({"code":0})", 0},
      {R"({"userInfo":"x"})", 0},                   {"1", 1},               {"", 0},
      {"1x", 0},                                    {"not json", 0},
  };
  for (auto [text, code] : cases) EXPECT_EQ(AppUserManager::ParseLoginCode(text), code) << text;
}

// With a key, the number is read from that field: {"state":"7"} under "state" gives 7. Failures
// still return 0, so the log line is what separates a field that did not parse, an empty input or
// key, and JSON that is not an object.
TEST(AccountTest, LoginCodeUnderAKey) {
  testsupport::LogCapture log;
  struct Case {
    const char* data;
    const char* key;
    int code;
    const char* logged;  // the line that explains a 0
  };
  const Case cases[] = {
      {R"({"state":1})", "state", 1, nullptr},
      {R"({"state":"7"})", "state", 7, nullptr},
      {R"({"state":"x"})", "state", 0, "ParseLoginCode: Failed to parse login code for key: state"},
      {R"({"state":null})", "state", 0, "ParseLoginCode: Failed to parse login code for key: state"},
      {R"({"type":1})", "state", 0, "ParseLoginCode: Failed to parse login code for key: state"},
      {"", "state", 0, "ParseLoginCode: Invalid input data or key"},
      {R"({"state":1})", "", 0, "ParseLoginCode: Invalid input data or key"},
      {"[1]", "state", 0, "ParseLoginCode: Exception occurred: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.data) + " / " + c.key);
    // Three rows expect the same message, so a line left over from an earlier row would satisfy a
    // later one.
    log.Clear();
    EXPECT_EQ(AppUserManager::ParseLoginCode(c.data, c.key), c.code);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
  }
}

// The invalid codes are matched one by one, not as a range: 1005 lies between 1004 and 1006 and
// 3301 sits next to 3302, yet neither ends a login.
TEST(AccountTest, CodesThatEndALogin) {
  for (int code : {1004, 1006, 1019, 3302}) EXPECT_TRUE(AppUserManager::IsLoginInvalidCode(code)) << code;
  for (int code : {0, 1, 1005, 401, 3301}) EXPECT_FALSE(AppUserManager::IsLoginInvalidCode(code)) << code;
}

// Hears what the account manager hands the login procedure.
struct ReceiverSpy : IAppLoginReceiver {
  std::vector<std::pair<int32_t, std::string>> logins;
  std::vector<std::pair<int32_t, std::optional<LoginUserData>>> logins3p0;
  // Holds the calls without a user in order of arrival. LoginInvalid is recorded too, so an
  // unexpected one breaks the exact comparisons made on this list.
  std::vector<std::string> calls;
  void loginCallback(int32_t code, const std::string& userData) override { logins.emplace_back(code, userData); }
  void LoginInvalid(int32_t code) override { calls.push_back("LoginInvalid"); }
  void loginCallback3p0(int32_t code, const std::optional<LoginUserData>& user) override {
    logins3p0.emplace_back(code, user);
  }
  void SdkLinginOutCallBack() override { calls.push_back("out"); }
  void SdkLinginExitCallBack() override { calls.push_back("exit"); }
};

// Runs the account manager over the simulated SDK, with the spy in the place of the login
// procedure.
class AccountSdkTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Init();
    users = AppUserManager::Instance();
    ASSERT_TRUE(users);
    // The manager is handed a pointer to a fixture member, so TearDown has to take it back before
    // the fixture is destroyed.
    users->SetLoginReceiver(&spy);
  }
  void TearDown() override {
    // The instance is looked up again and checked, since a test may have ended with no manager
    // alive. This comes before the base TearDown.
    if (auto* u = AppUserManager::Instance()) u->SetLoginReceiver(nullptr);
    SdkFixture::TearDown();
  }
  // A callback as the Java side sends it, delivered on the next frame.
  void Send(const std::string& method, std::optional<std::string> text = std::nullopt) {
    engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, method, std::move(text), 1);
    // Sending does not deliver at once, so frames pass here and tests can read the spy as soon as
    // Send returns.
    h.Step();
    h.Step();
  }
  AppUserManager* users = nullptr;
  ReceiverSpy spy;
  testsupport::LogCapture log;
};

TEST_F(AccountSdkTest, LoginCallbackReachesTheProcedureAndAWaitingHandlerOnce) {
  std::vector<std::pair<int32_t, std::string>> handled;
  users->LoginComStatic_Override(1, [&](int32_t code, const std::string& user) { handled.emplace_back(code, user); });
  EXPECT_EQ(SimulatedSdk::CallCount("loginComStatic"), 1u);
  Send("loginCallback", R"({"code":"1","userInfo":"{userId=u-77, password=secret-pw}"})");
  // The user text is passed on unchanged, password included, to both the receiver and the handler.
  // Only the log must not show it, which is checked below.
  const std::pair<int32_t, std::string> first{1, "{userId=u-77, password=secret-pw}"};
  EXPECT_EQ(spy.logins, (std::vector{first}));
  EXPECT_EQ(handled, (std::vector{first}));
  EXPECT_TRUE(log.Contains("Login:收到登陆回调"));
  EXPECT_FALSE(log.Contains("secret-pw"));
  // The handler was for one answer only; a text that is no JSON object gives (0, empty).
  Send("loginCallback", "not json");
  // The receiver is told about the bad answer too, while the handler count stays at 1 because the
  // first answer used the handler up.
  EXPECT_EQ(spy.logins.back(), (std::pair<int32_t, std::string>{0, ""}));
  EXPECT_EQ(handled.size(), 1u);
  EXPECT_TRUE(log.Contains("登录回调数据解析异常"));
}

// Each row pairs the type and subType of a record with the account type the user should carry.
// Pair 2 and 1 gives "2", while 2 and 4 gives no type but still a user. Type 5 is the guest, whose
// user id is the device id "dev-9" and not the record's "acc-1".
TEST_F(AccountSdkTest, AccountRecordKinds) {
  struct Case {
    const char* name;
    nlohmann::json accountInfo;
    std::optional<std::string> type;
    std::string userId;
  };
  // Builds a one-element array: kind(2, 1) is [{"type":2,"subType":1}].
  auto kind = [](int type, int sub) { return nlohmann::json::array({{{"type", type}, {"subType", sub}}}); };
  const Case cases[] = {
      {"21", kind(2, 1), "2", "acc-1"},  {"22", kind(2, 2), "1", "acc-1"},  {"23", kind(2, 3), "7", "acc-1"},
      {"26", kind(2, 6), "5", "acc-1"},  {"27", kind(2, 7), "8", "acc-1"},  {"28", kind(2, 8), "11", "acc-1"},
      {"50: a guest", kind(5, 0), "0", "dev-9"},
      {"24", kind(2, 4), std::nullopt, "acc-1"},
      {"empty accountInfo", nlohmann::json::array(), std::nullopt, "acc-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    spy.logins3p0.clear();
    log.Clear();
    nlohmann::json settings = {{"account",
                                {{"record",
                                  {{"accountInfo", c.accountInfo}, {"userId", "acc-1"}, {"userInfo", {{"deviceId", "dev-9"}}}}}}}};
    SimulatedSdk::LoadSettingsText(settings.dump());
    Send("serverNoUiLoginCallBack", R"({"state":1})");
    // A fatal check, because the lines below index the first entry.
    ASSERT_EQ(spy.logins3p0.size(), 1u);
    EXPECT_EQ(spy.logins3p0[0].first, 1);
    ASSERT_TRUE(spy.logins3p0[0].second);
    const LoginUserData& user = *spy.logins3p0[0].second;
    EXPECT_EQ(user.type, c.type);
    EXPECT_EQ(user.userId, c.userId);
    EXPECT_EQ(user.deviceId, "dev-9");
    // Compared as equal, so the message must appear for the empty list and must be absent for
    // every other row. The user is delivered in both cases.
    EXPECT_EQ(log.Contains("Login:登录异常，SDK返回的accountInfo账号信息为空"), c.accountInfo.empty());
    // The record's user id must not reach any log line, not even for the guest, whose record holds
    // it as well.
    for (const auto& line : log.Lines())
      if (line.find("acc-1") != std::string::npos) ADD_FAILURE() << line;
  }
  // A record with a number no account field holds is refused: no user, as when it does not read.
  for (const char* record : {R"({"accountInfo":[{"type":214748365}],"userId":"u"})",
                             R"({"accountInfo":[{"subType":1e10,"type":2}],"userId":"u"})",
                             R"({"accountInfo":[{"subType":1,"type":2.5}],"userId":"u"})",
                             R"({"accountInfo":[{"subType":1,"type":-214748365}],"userId":"u"})"}) {
    // 214748365 fits in 32 bits, but ten times it is 2147483650, above the limit of 2147483647;
    // the negative value passes the lower limit in the same way. The other two records hold 1e10,
    // too large by itself, and 2.5, which is no integer.
    SCOPED_TRACE(record);
    spy.logins3p0.clear();
    log.Clear();
    SimulatedSdk::LoadSettingsText(nlohmann::json{{"account", {{"record", nlohmann::json::parse(record)}}}}.dump());
    Send("serverNoUiLoginCallBack", R"({"state":1})");
    ASSERT_EQ(spy.logins3p0.size(), 1u);
    EXPECT_FALSE(spy.logins3p0[0].second);
    EXPECT_TRUE(log.Contains("Login:解析SDK用户信息失败"));
  }
  // A state that is no number: code 0, no user, the record not read.
  SimulatedSdk::ClearCalls();
  spy.logins3p0.clear();
  // This callback carries its state under "type", where serverNoUiLoginCallBack uses "state".
  Send("serverLoginResultCallBack", R"({"type":"yes"})");
  ASSERT_EQ(spy.logins3p0.size(), 1u);
  EXPECT_EQ(spy.logins3p0[0].first, 0);
  EXPECT_FALSE(spy.logins3p0[0].second);
  // The counts were cleared just before this callback, so zero means that the user info was not
  // requested for it.
  EXPECT_EQ(SimulatedSdk::CallCount("serverLoginGetUserInfoStatic"), 0u);
}

// The exit callbacks on the harness's temporary root.
TEST_F(AccountSdkTest, ExitCallbacks) {
  const auto& paths = GameFrame::GamePath::Instance();
  const fs::path gameDir = fs::path(paths.RootPath()) / GameFrame::AppSetting::MineGameName();
  const fs::path userDir = fs::path(paths.RootPath()) / "UserData";
  // Can be called again after an exit has deleted the files, because create_directories accepts
  // folders that already exist.
  auto makeSaves = [&] {
    fs::create_directories(gameDir);
    fs::create_directories(userDir);
    std::ofstream(gameDir / "Level.txt") << "{}";
    std::ofstream(userDir / "UserData.txt") << "{}";
  };
  // With an empty root both paths would be relative to the working directory, so the test stops
  // before it writes or deletes anything.
  ASSERT_FALSE(paths.RootPath().empty());

  // A log-out without UI keeps the saves and forgets the stored user.
  makeSaves();
  LoginUserData stored;
  stored.userId = "acc-5";
  Util::SaveLoginUserInfo(stored);
  // Proves the user was stored; without this, finding none after the callback would show nothing.
  ASSERT_TRUE(Util::ReadLoginUserInfo());
  Send("serverNoUiLoginAccountExitCallBack");
  EXPECT_FALSE(Util::ReadLoginUserInfo());
  EXPECT_TRUE(fs::exists(gameDir / "Level.txt"));
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"exit"}));
  EXPECT_FALSE(engine::Application::IsQuitting());

  // A cancelled account: listeners, the procedure, then the saves go; the app runs on.
  int heard = 0;
  users->SDKLoginOutUserOver.Add([&] { ++heard; });
  users->DoAccountLoginOffSuccessStatic();
  h.Step();
  h.Step();
  EXPECT_EQ(heard, 1);
  // The list is not cleared between the steps, so the "exit" of the first step stays in front.
  EXPECT_EQ(spy.calls, (std::vector<std::string>{"exit", "out"}));
  // The files are still those of the first step, which the log-out without UI left in place.
  EXPECT_FALSE(fs::exists(gameDir / "Level.txt"));
  EXPECT_FALSE(fs::exists(userDir / "UserData.txt"));
  EXPECT_FALSE(engine::Application::IsQuitting());

  // The platform's log-out: the saves go and the application quits.
  makeSaves();
  users->ServerLoginExitStatic();
  h.Step();
  h.Step();
  EXPECT_FALSE(fs::exists(gameDir / "Level.txt"));
  // The quitting step comes last because the steps before it expect this flag to be false.
  EXPECT_TRUE(engine::Application::IsQuitting());
  EXPECT_TRUE(log.Contains("收到登出回调：serverLoginStateExitCallBack"));
}

}  // namespace
