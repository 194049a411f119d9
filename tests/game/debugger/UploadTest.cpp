// Logs sent to the testers' chat group, end to end against the local chat
// service: the whole saved log as an archive, one line as a text; every
// failure the service can give; and no secret in any line or file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/DebuggerSystemSetting.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "game/debugger/upload/ChatUploadSettings.h"
#include "game/debugger/upload/Encryption.h"
#include "game/debugger/upload/FeiShuApi.h"
#include "game/debugger/upload/FeiShuOrders.h"
#include "game/debugger/upload/FeiShuTools.h"
#include "tests/game/debugger/ConsoleFixture.h"
#include "tests/support/LocalChatService.h"

namespace console {
namespace {

using Chat = testsupport::LocalChatService;
constexpr const char* kAppId = "cli_9f8e7d6c5b4a3210";
constexpr const char* kSecret = "app-secret-Zq81";
constexpr const char* kChatId = "oc_chat_5e6f7a8b9c";
// Key and iv are eight characters long. The cipher refuses other lengths tried below, a key of
// five and an iv of seven.
constexpr const char* kKey = "Kx7#pQ2m";
constexpr const char* kIv = "Iv9$zR4w";

// Runs the real upload path against a local chat service. SetUp fixes the clock, stores the
// encrypted credentials, builds the console and opens its log window; a test then starts a send
// and steps the game until the service has seen the requests. An order first asks for a token,
// then uploads the file if there is one, and posts the message last, so request counts tell how
// far it came.
class Upload : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    // A fixed time makes the archive name predictable, as the name contains month, day and time.
    clock.Set(GameFrame::DateTime::FromCivil(2026, 12, 25, 16, 49, 8));
    previousClock = GameFrame::WallClock::Install(&clock);
    GameFrame::AppSetting::SetMineGameName("carpark");
    // The app secret goes in encrypted, along with the key and iv that open it. The group id below
    // uses the same pair.
    ChatUploadSettings::Set({chat.Url(), kAppId, *Encryption::Encrypt(kSecret, kKey, kIv), kKey, kIv});
    ASSERT_NE(MakeRoot(), nullptr);
    DebuggerSystemSetting setting;
    setting.chatGroupId = *Encryption::Encrypt(kChatId, kKey, kIv);
    FeiShuTools::Init(setting);
    Open();
    Root()->SelectDebuggerWindow("Log");
    game->Step(2);
    window = Root()->LogWindow();
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so the previous one has to be back before
    // the fixture is destroyed.
    GameFrame::WallClock::Install(previousClock);
    ChatUploadSettings::Reset();
    ConsoleTest::TearDown();
  }
  // Steps frames, giving the local service time to answer, until `done` holds (at most about five seconds).
  bool Until(const std::function<bool()>& done) {
    for (int i = 0; i < 2500; ++i) {
      if (done()) return true;
      game->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, since the condition may have become true during the final step and sleep.
    return done();
  }
  // Until the service has `n` requests and the last answer has come back.
  void WaitFor(size_t n) {
    Until([&] { return chat.Count() >= n; });
    for (int i = 0; i < 30; ++i) {
      game->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // Counts over the whole log, so a test with several sends has to compare with the number it had
  // before.
  size_t FailureLines() { return game->Log().Count("飞书：请求失败: "); }
  // Every text the issue must keep secrets out of.
  void ExpectNoSecretIn(const std::string& what, const std::string& text) {
    // Looks for the plain app secret, the group id, the service's current token and a device id. A
    // failure names the text that was searched.
    for (const std::string& secret : {std::string(kSecret), std::string(kChatId), chat.Token(), std::string("sim-device-0001")})
      EXPECT_EQ(text.find(secret), std::string::npos) << what << " holds " << secret;
  }

  Chat chat{kAppId, kSecret};
  GameFrame::ManualWallClock clock;
  const GameFrame::WallClock* previousClock = nullptr;
  ConsoleWindowUI* window = nullptr;
};

TEST_F(Upload, TheWholeLogArrivesAsAnArchiveOfTheSavedTextWithASuccessToast) {
  engine::Log::Info("first line");
  engine::Log::Warning("second line with \"quotes\"");
  game->Step(2);
  window->OnUploadAllClick();
  // Three requests: the token, the file upload and the message that points to the file.
  WaitFor(3);
  // The toast follows the handling of the last answer, so it is waited for and not expected at
  // once.
  EXPECT_TRUE(Until([] {
    const auto t = Toasts();
    return std::find(t.begin(), t.end(), "日志文本文件发送到飞书群发送成功") != t.end();
  })) << "the success toast";
  const auto requests = chat.Requests();
  ASSERT_EQ(requests.size(), 3u);

  const auto& token = requests[0];
  EXPECT_EQ(token.path, "/open-apis/auth/v3/tenant_access_token/internal");
  EXPECT_EQ(token.contentType, "application/json;charset=utf-8");
  EXPECT_EQ(nlohmann::json::parse(token.body), (nlohmann::json{{"app_id", kAppId}, {"app_secret", kSecret}}));

  // Game name, version, "Logs", then the time set on the clock in SetUp. The archive and the text
  // file inside it share this name and differ in the extension.
  const std::string name = "carpark_1.0.0_Logs_12-25-16:49:08";
  const auto& upload = requests[1];
  EXPECT_EQ(upload.path, "/open-apis/im/v1/files");
  EXPECT_EQ(upload.authorization, "Bearer " + chat.Token());
  EXPECT_EQ(upload.fields.at("file_type"), "stream");
  EXPECT_EQ(upload.fields.at("file_name"), name + ".zip");
  EXPECT_EQ(upload.fileName, "file.dat");
  EXPECT_EQ(upload.fileType, "application/octet-stream");
  // Opened as binary so that line ends are not translated and the comparison is byte for byte.
  std::ifstream in(engine::Application::PersistentDataPath() + "/Logs.txt", std::ios::binary);
  std::stringstream saved;
  saved << in.rdbuf();
  ASSERT_EQ(upload.entries.size(), 1u);
  EXPECT_EQ(upload.entries[0].first, name + ".txt");
  EXPECT_EQ(upload.entries[0].second, saved.str()) << "byte-equal to the saved log";
  // Keeps the equality above from passing on two texts that both lack the logged lines.
  EXPECT_NE(saved.str().find("second line with \"quotes\""), std::string::npos);

  const auto& message = requests[2];
  EXPECT_EQ(message.path, "/open-apis/im/v1/messages");
  EXPECT_EQ(message.query, "receive_id_type=chat_id");
  EXPECT_EQ(message.authorization, "Bearer " + chat.Token());
  EXPECT_EQ(message.contentType, "application/json;charset=utf-8");
  const auto body = nlohmann::json::parse(message.body);
  EXPECT_EQ(body["receive_id"], kChatId);
  EXPECT_EQ(body["msg_type"], "file");
  // The content field is a string that itself holds JSON, so it is parsed a second time. The key
  // in it must be the one the service gave out for the upload.
  EXPECT_EQ(nlohmann::json::parse(body["content"].get<std::string>()), (nlohmann::json{{"file_key", chat.FileKey()}}));
  EXPECT_EQ(FailureLines(), 0u);

  // No line of the run, stored line, saved file or archive holds a secret.
  game->Step(2);
  // Joined into one text, so a single search covers the whole run, including lines written while
  // sending.
  std::string lines;
  for (const std::string& l : game->Log().Lines()) lines += l + "\n";
  ExpectNoSecretIn("the run's log", lines);
  std::string stored;
  for (const auto& l : ConsoleWindowUI::logHandler()->logs) stored += l->condition() + l->stacktrace();
  ExpectNoSecretIn("the stored lines", stored);
  ExpectNoSecretIn("Logs.txt", saved.str());
  ExpectNoSecretIn("the archive", upload.entries[0].second);
}

TEST_F(Upload, OneLineArrivesAsTextWithItsHeader) {
  ConsoleWindowUI::logHandler()->AddLog("line one\nline\ttwo \"q\"", "at Foo()", ConsoleLogRecords::_LogType::Log);
  // Selects the line that the upload button sends; without it there would be no current line.
  window->ShowLogDetails(ConsoleWindowUI::logHandler()->logs.back());
  window->OnUploadLogClick();
  // A text needs no file upload, so the order is just token and message.
  WaitFor(2);
  const auto requests = chat.Requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto body = nlohmann::json::parse(requests[1].body);
  EXPECT_EQ(body["msg_type"], "text");
  EXPECT_EQ(body["receive_id"], kChatId);
  const auto content = nlohmann::json::parse(body["content"].get<std::string>());
  // Spaces and tabs are taken out of the log text while line breaks stay: "line\ttwo" becomes
  // "linetwo". The header keeps its space, so it is added after the stripping. A blank line parts
  // the message from its stack trace.
  EXPECT_EQ(content["text"], "【carpark】1.0.0 推送单条信息\nlineone\nlinetwo\"q\"\n\natFoo()");
  EXPECT_TRUE(game->Log().Contains("发送消息成功"));
}

// The expected text differs from the input in whitespace alone: spaces and no-break spaces vanish
// and \r\n becomes \n. Quotes, backslashes, Chinese text and emoji have to come through the two
// layers of JSON unchanged.
TEST_F(Upload, ChatTextsSurviveTheTripAsWritten) {
  struct Case {
    const char* name;
    std::string text, shown;
  } cases[] = {
      {"line breaks", "a\nb\r\nc", "a\nb\nc"},
      {"quotes", "say \"hi\"", "say\"hi\""},
      {"escaped quote", R"(x\"y)", R"(x\"y)"},
      {"apostrophe", "it's", "it's"},
      {"chinese", "日志 文本", "日志文本"},
      {"emoji", "ok 🚗", "ok🚗"},
      {"no-break space", "a\xC2\xA0" "b", "ab"},
      {"1 MB", std::string(1024 * 1024, 'm'), std::string(1024 * 1024, 'm')},
  };
  size_t expected = 0;
  for (const Case& c : cases) {
    FeiShuTools::SendLogsTextToFeishu(c.text);
    // A new token is fetched for each text, so a case adds two requests and the eight cases end at
    // 16.
    expected += 2;
    WaitFor(expected);
    const auto requests = chat.Requests();
    ASSERT_EQ(requests.size(), expected) << c.name;
    // Parsing without exceptions yields a discarded value on bad JSON, so the assertion below can
    // name the case that broke.
    const auto body = nlohmann::json::parse(requests.back().body, nullptr, false);
    ASSERT_TRUE(body.is_object()) << c.name;
    EXPECT_EQ(body.size(), 3u) << c.name << ": no field added";
    const auto content = nlohmann::json::parse(body["content"].get<std::string>(), nullptr, false);
    ASSERT_TRUE(content.is_object()) << c.name;
    EXPECT_EQ(content["text"], "【carpark】1.0.0 推送单条信息\n" + c.shown) << c.name;
  }
  // A file key with a quote stays one value.
  const auto body = nlohmann::json::parse(FeiShuApi::FileMessageBody("oc\"x", "k\",\"msg_type\":\"text"));
  EXPECT_EQ(body.size(), 3u);
  EXPECT_EQ(body["receive_id"], "oc\"x");
  EXPECT_EQ(nlohmann::json::parse(body["content"].get<std::string>())["file_key"], "k\",\"msg_type\":\"text");
}

TEST_F(Upload, EachFailureEndsTheOrderWithOneWarningAndOneToast) {
  struct Case {
    const char* name;
    Chat::Step step;
    Chat::Failure failure;
    size_t requests;  // reached before the order stopped
  } cases[] = {
      {"token code", Chat::Step::Token, Chat::Failure::Code, 1},
      {"token dropped", Chat::Step::Token, Chat::Failure::Drop, 1},
      {"token not JSON", Chat::Step::Token, Chat::Failure::NotJson, 1},
      {"token empty", Chat::Step::Token, Chat::Failure::EmptyToken, 1},
      {"upload code", Chat::Step::Upload, Chat::Failure::Code, 2},
      {"upload dropped", Chat::Step::Upload, Chat::Failure::Drop, 2},
      {"upload not JSON", Chat::Step::Upload, Chat::Failure::NotJson, 2},
      {"upload without key", Chat::Step::Upload, Chat::Failure::EmptyToken, 2},
      {"message code", Chat::Step::Message, Chat::Failure::Code, 3},
      {"message dropped", Chat::Step::Message, Chat::Failure::Drop, 3},
      {"message not JSON", Chat::Step::Message, Chat::Failure::NotJson, 3},
  };
  for (const Case& c : cases) {
    // Each case has its own service, so its request count starts at zero and the failure set on it
    // cannot leak into the next case.
    Chat failing{kAppId, kSecret};
    failing.Fail(c.step, c.failure);
    ChatUploadSettings::Set({failing.Url(), kAppId, *Encryption::Encrypt(kSecret, kKey, kIv), kKey, kIv});
    // Log lines and toasts pile up over the cases, so the expectations are for one more than these
    // numbers.
    const size_t lines = FailureLines(), toasts = Toasts().size();
    FeiShuTools::SendLogsFileToFeishu("", "some log");
    // Waits for both signs, because the request reaches the service before its failure is logged
    // in the game.
    Until([&] { return failing.Count() >= c.requests && FailureLines() > lines; });
    // More frames after the first failure line, so that a second warning, a second toast or a
    // further request would be seen.
    for (int i = 0; i < 30; ++i) game->Step();
    EXPECT_EQ(FailureLines(), lines + 1) << c.name;
    EXPECT_EQ(Toasts().size(), toasts + 1) << c.name;
    EXPECT_EQ(failing.Count(), c.requests) << c.name << ": no later request";
    // This failure comes with a code and a message from the service, and both must reach the log;
    // the other kinds have no such pair to check.
    if (c.failure == Chat::Failure::Code) {
      EXPECT_TRUE(game->Log().Contains("code:99991663,msg:refused by the test")) << c.name;
    }
  }
}

TEST_F(Upload, AWrongKeyOrNoChatGroupSendsNothing) {
  // This key has a valid length but is not the one the secret was encrypted with. The order must
  // end before its first request, with the usual single warning and toast.
  ChatUploadSettings::Set({chat.Url(), kAppId, *Encryption::Encrypt(kSecret, kKey, kIv), "Wrong#K8", kIv});
  const size_t toasts = Toasts().size();
  FeiShuTools::SendLogsTextToFeishu("x");
  game->Step(10);
  EXPECT_EQ(FailureLines(), 1u);
  EXPECT_EQ(Toasts().size(), toasts + 1);
  EXPECT_EQ(chat.Count(), 0u);

  DebuggerSystemSetting none;
  // A setting without a group id is reported when it is set up and again on sending. That is not a
  // failed request, so the failure count stays at the 1 from the wrong key.
  FeiShuTools::Init(none);
  EXPECT_TRUE(game->Log().Contains("初始化飞书群ID: isNullOrEmpty=True"));
  FeiShuTools::SendLogsFileToFeishu("", "x");
  game->Step(10);
  EXPECT_TRUE(game->Log().Contains("飞书群ID未设置，无法推送"));
  EXPECT_EQ(chat.Count(), 0u);
  EXPECT_EQ(FailureLines(), 1u);
}

// Https is accepted for a named host, plain http just for loopback names and addresses, with or
// without a port. The host has to match as a whole: 127.0.0.1.evil.example merely begins like a
// loopback address and is refused, as is a scheme with no host after it.
TEST(UploadRules, PlainHttpGoesOnlyToThisMachine) {
  struct Case {
    const char* host;
    bool allowed;
  } cases[] = {
      {"https://open.chat.example", true}, {"http://127.0.0.1:8080", true}, {"http://localhost", true},
      {"http://[::1]:9", true},            {"http://open.chat.example", false}, {"http://127.0.0.1.evil.example", false},
      {"", false},                         {"https://", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FeiShuApi::HostAllowed(c.host), c.allowed) << c.host;
}

TEST(UploadRules, TheCipherRoundTripsAndRefusesWhatItCannotRead) {
  const auto cipher = Encryption::Encrypt("secret text 密", kKey, kIv);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(Encryption::TryDecrypt(*cipher, kKey, kIv), "secret text 密");
  // A wrong key of valid length may give no result or some other text. Both are accepted here, as
  // long as the original text does not come back.
  EXPECT_FALSE(Encryption::TryDecrypt(*cipher, "Wrong#K8", kIv).value_or("") == "secret text 密");
  // Input that is not base64 and a key of the wrong length give an empty result, so callers must
  // check it before use.
  EXPECT_FALSE(Encryption::TryDecrypt("not base64!", kKey, kIv));
  EXPECT_FALSE(Encryption::TryDecrypt(*cipher, "short", kIv));
  EXPECT_FALSE(Encryption::Encrypt("x", kKey, "1234567"));
}

}  // namespace
}  // namespace console
