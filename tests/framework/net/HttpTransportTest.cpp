/*
 * Tests the HTTP client against a local game server, from the request on the wire to the messages
 * the game receives. A transmitter looks up the path of a protocol id, encrypts the body if asked
 * to, and sends it. The answer is decrypted, its code is checked, and the outcome goes out as
 * dispatcher messages that the tests collect. Login stores a token in the shared headers, and a
 * server-time answer can change the message key, so the order of these calls affects later
 * requests. The final tests feed answer texts straight to the handlers and parsers.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/server/GameServer.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/storage/AES.h"
#include "tests/framework/net/NetFixture.h"

using namespace GameFrame;
using nettest::Arg;
using nettest::MessageLog;
using nettest::NetTest;
using Fault = testsupport::LocalGameServer::Fault;

namespace {

class HttpTransportTest : public NetTest {
 protected:
  // The version manager is a shared instance, so versions learned in one test would otherwise
  // reach the next.
  void TearDown() override { GameDataVersionMgr::Instance().ResetForTests(); }
  void Login(LoginTransmitter* t) {
    // Created before the request is sent, so the login message cannot be missed.
    MessageLog m({"GF_ReceiveLogin"});
    GameFrame::RequestLogin r;
    r.userId = "player-1";
    r.os = "android";
    t->RequestLogin(r);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveLogin").empty(); }));
  }
  // Searches the captured log lines for the tokens the server has issued and for the key in use at
  // the moment of the call.
  void ExpectNoSecretsLogged() {
    for (const auto& line : h.Log().Lines()) {
      for (const auto& t : server.IssuedTokens()) EXPECT_EQ(line.find(t), std::string::npos) << line;
      EXPECT_EQ(line.find(server.CurrentKey()), std::string::npos) << line;
    }
  }
};

TEST_F(HttpTransportTest, ServerTimeLoginAndTokenOnTheWire) {
  server.SetNextKey("Fresh-Key-0042");
  auto* t = InitTransport(true);
  MessageLog m({"GF_ReceiveServerTime", "GF_ReceiveLogin", "GF_ReceiveDataUploaded"});

  t->RequestServerTime();
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveServerTime").empty(); }));
  auto time = server.RequestsTo("/sys/nowTime");
  ASSERT_EQ(time.size(), 1u);
  EXPECT_EQ(time[0].method, "GET");
  EXPECT_TRUE(time[0].body.empty());
  // The time request goes out unencrypted and has no body. Its answer brings the key that the
  // login below is encrypted with.
  EXPECT_EQ(time[0].headers.count("X-Encrypted"), 0u);
  EXPECT_EQ(Arg<int64_t>(m.Of("GF_ReceiveServerTime")[0], 0), 1767000000123);
  EXPECT_EQ(HttpManager::MessageKey(), "Fresh-Key-0042");

  Login(t);
  auto login = server.RequestsTo("/auth/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].method, "POST");
  EXPECT_EQ(login[0].headers["X-Encrypted"], "true");
  EXPECT_TRUE(login[0].envelope);
  // No token exists before the first login, so the header must be absent and not merely empty.
  EXPECT_EQ(login[0].headers.count("token"), 0u);
  auto plain = nlohmann::json::parse(login[0].plain);  // opened with the new key
  EXPECT_EQ(plain["userId"], "player-1");
  // The user id must not be readable in the raw body, while the decrypted text above contains it.
  EXPECT_EQ(login[0].body.find("player-1"), std::string::npos);
  auto info = Arg<LoginInfoData>(m.Of("GF_ReceiveLogin")[0], 0);
  EXPECT_EQ(info.uid, 10001);
  ASSERT_EQ(WebRequestManager::Instance()->SharedHeaders()->at("token"), info.token);

  // A null request goes as a POST of an empty envelope, with the token.
  t->RequestDataUploaded();
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveDataUploaded").empty(); }));
  auto up = server.RequestsTo("/data/user/uploaded");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].method, "POST");
  EXPECT_EQ(up[0].body, R"({"encrypt":""})");
  EXPECT_EQ(up[0].headers["token"], info.token);
  EXPECT_EQ(up[0].headers["X-Encrypted"], "true");
  ExpectNoSecretsLogged();
}

TEST_F(HttpTransportTest, KeyThatDoesNotDecodeKeepsThePreviousKey) {
  // A key of its own first, so that a fall-back to the default would show.
  server.SetNextKey("Previous-Key-0007");
  auto* t = InitTransport(true);
  MessageLog m({"GF_ReceiveServerTime"});
  t->RequestServerTime();
  ASSERT_TRUE(RunUntil([&] { return m.Of("GF_ReceiveServerTime").size() == 1; }));
  ASSERT_EQ(HttpManager::MessageKey(), "Previous-Key-0007");
  // Guards the setup: if the first key equalled the default, the check at the end could not tell
  // keeping it from falling back.
  ASSERT_NE(HttpManager::MessageKey(), CipherKeys::DefaultMessageKey());
  Fault bad;
  bad.nextKeyEncoded = "@@ not a key @@";
  server.InjectFault("/sys/nowTime", bad);
  t->RequestServerTime();
  // The time message still arrives, so a bad key does not spoil the rest of the answer.
  ASSERT_TRUE(RunUntil([&] { return m.Of("GF_ReceiveServerTime").size() == 2; }));
  EXPECT_EQ(HttpManager::MessageKey(), "Previous-Key-0007");
  EXPECT_TRUE(h.Log().Contains("服务器消息密钥解码失败，继续使用当前密钥"));
}

// Encodes on the server side and decodes on the client side with the same seed, over 70
// consecutive seeds for each key.
TEST(ServerKeyEncoding, EveryKeyTheServerSendsDecodesToItselfWhateverTheTime) {
  // Every pair of the two shifts the time picks, over the letters at both ends of the range:
  // 'z' raised by six leaves ASCII.
  for (const std::string key : {"zzzzzzzzzzzzzzzz", "A0a9Zz", "0000000000000000"})
    for (int64_t seed = 1767000000000; seed < 1767000000070; ++seed)
      EXPECT_EQ(AES::Decode(gameserver::GameServer::EncodeKey(key, seed), seed), key) << key << " at " << seed;
}

struct AnswerCase {
  const char* name;
  int form;  // 0 ok, 1 code 3, 2 HTTP 500, 3 undecryptable, 4 not JSON, 5 the sealed text `plain`
  const char* message;
  int reportCode;  // 0: no report
  // Whether the protocol's own handler is expected to run. It does for an error code the server
  // sends, but not for an answer that cannot be read.
  bool handler;
  const char* plain = R"({"msg":"x"})";
};

class ProtocolAnswers : public HttpTransportTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ProtocolAnswers, MessagesReportsAndHandler) {
  const auto& c = GetParam();
  auto* t = InitTransport(true);
  Login(t);
  // Drops whatever the login reported, so the counts below belong to the one request under test.
  reports.reports.clear();
  Fault f;
  if (c.form == 1) f.code = 3;
  if (c.form == 2) f.httpStatus = 500;
  // The envelope itself is valid JSON, so the failure occurs at decryption and not at parsing.
  if (c.form == 3) f.rawBody = R"({"encrypt":"AAAAAAAAAAAAAAAAAAAAAA=="})";
  if (c.form == 4) f.rawBody = "<html>busy</html>";
  // Sealed with the current key, so decryption succeeds and the text inside is what has to be
  // rejected.
  if (c.form == 5) f.rawBody = nlohmann::json{{"encrypt", *testsupport::LocalGameServer::Seal(c.plain, server.CurrentKey())}}.dump();
  if (c.form != 0) server.InjectFault("/data/user/uploaded", f);

  MessageLog m({"GF_HttpServerSuccess", "GF_HttpServerErrorCode", "GF_HttpWebRequestError", "GF_ReceiveDataUploaded"});
  const int32_t serial = t->RequestDataUploaded();
  // Waits for the first message and also for the agents to become idle, because the checks below
  // include messages and reports that must not come.
  ASSERT_TRUE(RunUntil([&] { return !m.got.empty() && WebRequestManager::Instance()->WorkingAgentCount() == 0; }))
      << c.name;
  auto sent = m.Of(c.message);
  ASSERT_EQ(sent.size(), 1u) << c.name;
  // Every outcome carries the serial id, so a waiting sender can settle its packet.
  const size_t serialAt = std::string(c.message) == "GF_HttpServerSuccess" ? 0 : 3;
  EXPECT_EQ(Arg<int32_t>(sent[0], serialAt), serial) << c.name;
  if (c.form == 1) {
    // The first argument of the error message is the server's code and the third is the protocol
    // id.
    EXPECT_EQ(Arg<int32_t>(sent[0], 0), 3);
    EXPECT_EQ(Arg<int32_t>(sent[0], 2), static_cast<int32_t>(HttpProtocolType::DataUploaded));
  }
  auto errs = reports.Of("login_nethttperror");
  if (c.reportCode == 0) {
    EXPECT_TRUE(errs.empty()) << c.name;
  } else {
    ASSERT_EQ(errs.size(), 1u) << c.name;
    EXPECT_EQ(nlohmann::json::parse(errs[0].second)["login_errorcode"], c.reportCode) << c.name;
  }
  // The handler leaves one of two traces: a data message for code 0, or a log line when the server
  // answered with code 3.
  const bool handled = !m.Of("GF_ReceiveDataUploaded").empty() || h.Log().Contains("DataUploadedNetAction错误3");
  EXPECT_EQ(handled, c.handler) << c.name;
}

// The rejected codes lie where a careless conversion would hide them. 4294967296 and 8589934592
// have 32 zero low bits and would wrap to 0, 0.5 would be cut to 0, and 2147483648 is one past the
// largest 32-bit value. Failures to read an answer are reported as -9999, a code from the server
// as itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProtocolAnswers,
    ::testing::Values(AnswerCase{"code_zero", 0, "GF_HttpServerSuccess", 0, true},
                      AnswerCase{"code_three", 1, "GF_HttpServerErrorCode", 3, true},
                      AnswerCase{"transport_error", 2, "GF_HttpWebRequestError", -9999, false},
                      AnswerCase{"does_not_decrypt", 3, "GF_HttpWebRequestError", -9999, false},
                      AnswerCase{"not_json", 4, "GF_HttpWebRequestError", -9999, false},
                      AnswerCase{"no_code", 5, "GF_HttpWebRequestError", -9999, false},
                      // A code that does not fit 32 bits is a malformed answer, not a wrapped success.
                      AnswerCase{"code_two_to_the_32", 5, "GF_HttpWebRequestError", -9999, false, R"({"code":4294967296})"},
                      AnswerCase{"code_wraps_to_zero_banned", 5, "GF_HttpWebRequestError", -9999, false,
                                 R"({"code":8589934592,"msg":"banned"})"},
                      AnswerCase{"code_past_int32", 5, "GF_HttpWebRequestError", -9999, false, R"({"code":2147483648})"},
                      AnswerCase{"code_fraction", 5, "GF_HttpWebRequestError", -9999, false, R"({"code":0.5})"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HttpTransportTest, InitOnceAndDuplicateProtocolKeepsTheFirst) {
  auto* t = InitTransport(false);
  // A second Init with another address must change nothing: the transmitter and its URLs stay the
  // same.
  HttpManager::Instance()->Init("http://127.0.0.1:1/other");
  EXPECT_EQ(HttpManager::Instance()->GetLoginTransmitter(), t);
  EXPECT_EQ(t->Urls().size(), 18u);
  // Id 2 is already in the table, so the new address is dropped and the refusal is logged.
  t->AddHttpProtocol(2, "http://127.0.0.1:1/x", nullptr);
  EXPECT_EQ(t->Urls().at(2), server.BaseUrl() + "/sys/nowTime");
  EXPECT_TRUE(h.Log().Contains("添加协议失败，重复的协议ID[2]"));
  // The cast gives the null pointer a request type, which the call needs to choose its overload.
  // The result -1 means that nothing was sent.
  EXPECT_EQ(t->Send(1, static_cast<const RequestList*>(nullptr)), -1);  // Heart has no path
  EXPECT_TRUE(h.Log().Contains("未找到协议号[1] 的地址URL"));
}

TEST_F(HttpTransportTest, EncryptedHeaderFollowsWhetherTheBodyWasEncrypted) {
  HttpManager::xxxqqweew();
  // Encryption is off on both sides: here for the server, and through the false argument for the
  // transmitter.
  server.SetEncryption(false);
  auto plain = HttpManager::Instance()->CreateTransmotter<LoginTransmitter>(server.BaseUrl(), false);
  // This transmitter is created directly and not through InitTransport, so its protocols have to
  // be set up before the first request.
  plain->InitProtocol();
  MessageLog m({"GF_ReceiveLogin"});
  GameFrame::RequestLogin r;
  r.userId = "plain-user";
  plain->RequestLogin(r);
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveLogin").empty(); }));
  auto login = server.RequestsTo("/auth/login");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].method, "POST");
  EXPECT_FALSE(login[0].envelope);
  // The header is left out entirely for a plain body; it is not sent as "false".
  EXPECT_EQ(login[0].headers.count("X-Encrypted"), 0u);
}

TEST_F(HttpTransportTest, LogOutAndANewLoginDropTheToken) {
  auto* t = InitTransport(true);
  Login(t);
  MessageLog m({"GF_ReceiveLoginOut", "GF_ReceiveLogin"});
  t->Send(HttpProtocolType::LoginOut, static_cast<const RequestList*>(nullptr));
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ReceiveLoginOut").empty(); }));
  // The argument is 1 for a successful log-out and -1 for a refused one, as the end of the test
  // shows.
  EXPECT_EQ(Arg<int32_t>(m.Of("GF_ReceiveLoginOut")[0], 0), 1);
  EXPECT_EQ(WebRequestManager::Instance()->SharedHeaders()->count("token"), 0u);

  // Plants a token in the shared headers. The next login must go out without it, or the request
  // would carry another user's identity.
  WebRequestManager::Instance()->SetRequestHeader("token", "stale-token-of-another-user");
  Login(t);
  auto logins = server.RequestsTo("/auth/login");
  // The server's list includes the first login, so index 1 is the one sent after the planted
  // token.
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_EQ(logins[1].headers.count("token"), 0u);

  Fault refused;
  refused.code = 5;
  server.InjectFault("/data/unreg", refused);
  t->Send(HttpProtocolType::LoginOut, static_cast<const RequestList*>(nullptr));
  ASSERT_TRUE(RunUntil([&] { return m.Of("GF_ReceiveLoginOut").size() == 2; }));
  EXPECT_EQ(Arg<int32_t>(m.Of("GF_ReceiveLoginOut")[1], 0), -1);
}

TEST_F(HttpTransportTest, ForcedBindAnnouncesOnlyASuccessfulBind) {
  auto* t = InitTransport(true);
  Login(t);
  MessageLog m({"GF_ServerBindOver", "GF_HttpServerErrorCode"});
  Fault refused;
  refused.code = 7;
  server.InjectFault("/auth/unsafe/bind", refused);
  t->Send(HttpProtocolType::LoginForcedBind, static_cast<const RequestList*>(nullptr));
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_HttpServerErrorCode").empty(); }));
  // Lets everything in flight finish, so that a bind message sent by mistake would have arrived
  // before its absence is checked.
  RunUntilIdle();
  EXPECT_TRUE(m.Of("GF_ServerBindOver").empty());
  EXPECT_EQ(Arg<int32_t>(m.Of("GF_HttpServerErrorCode")[0], 0), 7);
  EXPECT_TRUE(h.Log().Contains("ReceiveForcedBind错误7"));

  // The injected fault was used up by the first request, so the same call now succeeds.
  t->Send(HttpProtocolType::LoginForcedBind, static_cast<const RequestList*>(nullptr));
  ASSERT_TRUE(RunUntil([&] { return !m.Of("GF_ServerBindOver").empty(); }));
  ExpectNoSecretsLogged();
}

TEST_F(HttpTransportTest, QueuedUploadsLeaveTogetherOnTheFourthUpdate) {
  auto* t = InitTransport(true);
  Login(t);
  HttpManager::Instance()->QueueGameData("A", R"({"v":1})");
  HttpManager::Instance()->QueueGameData("B", R"({"b":1})");
  // A second value for the same key replaces the waiting one, so three calls leave two entries.
  HttpManager::Instance()->QueueGameData("A", R"({"v":2})");
  // Three frames keep the uploads waiting and the fourth sends them, which gathers data queued in
  // quick succession into one request.
  h.Step(3);
  EXPECT_TRUE(t->IsPending());
  h.Step();
  // The queue is emptied when the request leaves, without waiting for the answer.
  EXPECT_FALSE(t->IsPending());
  EXPECT_TRUE(t->PendingUploads().empty());
  ASSERT_TRUE(RunUntilIdle());
  auto up = server.RequestsTo("/data/private/update");
  ASSERT_EQ(up.size(), 1u);
  auto datas = nlohmann::json::parse(up[0].plain)["Datas"];
  EXPECT_EQ(datas.size(), 2u);
  // A value travels as a string that contains JSON, not as a nested object, so it is compared as
  // text.
  EXPECT_EQ(datas["A"], R"({"v":2})");
  EXPECT_EQ(server.GetRecord(10001, "B")->json, R"({"b":1})");
}

TEST_F(HttpTransportTest, QueuedUploadsStayWhenTheFlushCannotSend) {
  auto* t = InitTransport(true);
  // A disposed transmitter still accepts queued data but cannot send it.
  t->Dispose();
  t->QueueGameData("A", "{}");
  // Reaches the frame on which the queue is flushed. The failed send must leave the entry in
  // place, or the player's data would be lost.
  h.Step(4);
  EXPECT_EQ(t->PendingUploads().size(), 1u);
  EXPECT_TRUE(h.Log().Contains("已经摧毁"));
}

TEST_F(HttpTransportTest, PlayerDataWithoutAServerVersionTakesVersionZero) {
  HttpNetAcion::GetPlayerDataNetAction(
      R"({"code":0,"msg":"","data":{"data":{"K1":"{}","K2":"{}"},"version":{"K1":4}}})");
  // K1 has version 4 and K2 has none. The first count finds the line for K2; the second, without a
  // key, shows that no line was logged for K1.
  EXPECT_EQ(h.Log().Count("GameData:[K2]数据的服务器版本未找到"), 1u);
  EXPECT_EQ(h.Log().Count("数据的服务器版本未找到"), 1u);
}

}  // namespace

namespace {

TEST_F(HttpTransportTest, LoginTokenIsSetBeforeTheLoginMessage) {
  auto* t = InitTransport(true);
  std::string seen;
  auto token = MsgDispatcher::AddEventListener("GF_ReceiveLogin", [&](const MsgArgs*) {
    const auto& headers = WebRequestManager::Instance()->SharedHeaders();
    // The header is read at the moment of the message. The placeholder keeps the string from
    // staying empty, so a missing token ends the wait and fails the comparison instead of running
    // out of time.
    seen = headers && headers->count("token") ? headers->at("token") : "<none>";
  });
  t->RequestLogin(GameFrame::RequestLogin{});
  ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }));
  // The listener refers to a local string, so it has to be removed before that string goes away.
  MsgDispatcher::RemoveEventListener("GF_ReceiveLogin", token);
  ASSERT_EQ(server.IssuedTokens().size(), 1u);
  EXPECT_EQ(seen, server.IssuedTokens()[0]);
}

}  // namespace

namespace {

TEST_F(HttpTransportTest, ProtocolTableHasEveryPath) {
  auto* t = InitTransport(false);
  const std::map<int32_t, std::string> expected = {
      {2, "/sys/nowTime"},          {3, "/auth/login"},           {4, "/data/private/update"},
      {5, "/data/private/getall"},  {6, "/data/private/get"},     {7, "/data/private/delete"},
      {8, "/data/visit/get"},       {9, "/data/public/update"},   {10, "/data/public/get"},
      {11, "/data/public/delete"},  {12, "/data/private/version"}, {13, "/data/private/exists"},
      {14, "/data/bind"},           {15, "/data/unreg"},          {16, "/data/user/ext"},
      {17, "/auth/unsafe/bind"},    {18, "/data/user/uploaded"},  {19, "/data/attachment/get"}};
  // The sizes are compared first, because the loop alone would not notice an extra protocol.
  ASSERT_EQ(t->Urls().size(), expected.size());
  for (const auto& [id, path] : expected) EXPECT_EQ(t->Urls().at(id), server.BaseUrl() + path) << ProtocolName(id);
  EXPECT_EQ(ProtocolName(17), "LoginForcedBind");
  // An id without a name is shown as its number.
  EXPECT_EQ(ProtocolName(42), "42");
}

TEST_F(HttpTransportTest, HandlersOfOtherPlayersAndAttachments) {
  MessageLog m({"GF_ReceiveGetOtherGameData", "GF_ReceiveUserAttachment"});
  HttpNetAcion::GetOtherPlayerDataNetAction(R"({"code":0,"msg":"","data":{"uid":77,"data":{"K":"{\"a\":1}"}}})");
  HttpNetAcion::ReceiveUserAttachment(R"({"code":0,"msg":"","data":{"list":[{},{},{}]}})");
  HttpNetAcion::ReceiveUserAttachment(R"({"code":4,"msg":"no"})");
  auto other = m.Of("GF_ReceiveGetOtherGameData");
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(Arg<int64_t>(other[0], 0), 77);
  // The additional parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the comma inside the map type.
  EXPECT_EQ((Arg<std::map<std::string, std::string>>(other[0], 1).at("K")), R"({"a":1})");
  auto att = m.Of("GF_ReceiveUserAttachment");
  // The answer with code 4 sends no message, so just the first call is counted.
  ASSERT_EQ(att.size(), 1u);
  EXPECT_EQ(Arg<std::vector<UserAttachmentInfo>>(att[0], 0).size(), 3u);
  EXPECT_TRUE(h.Log().Contains("ReceiveUserAttachment错误4"));
}

}  // namespace

namespace {

// A number field that does not fit its type makes the whole answer malformed
// (logged with the field's name); a mistyped field keeps its default.
TEST(HttpProtocolTest, FieldsThatDoNotFitMakeTheAnswerMalformed) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;  // empty: the answer reads
  };
  // Numbers outside the field's range or with a fraction are refused. Text in a number field is
  // ignored, and a whole number written as a float is accepted, so 1e3 becomes 1000.
  const Case cases[] = {
      {"uid far past int64", R"({"code":0,"data":{"uid":1e300}})", "uid"},
      {"lobby past int32", R"({"code":0,"data":{"lobby":5.5e20}})", "lobby"},
      {"lobby fraction", R"({"code":0,"data":{"lobby":1.5}})", "lobby"},
      {"route element", R"({"code":0,"data":{"haroute":[1,4294967296]}})", "haroute"},
      {"code in the body", R"({"code":-2147483649})", "code"},
      {"uid as text keeps the default", R"({"code":0,"data":{"uid":"12","lobby":3}})", ""},
      {"whole float fits", R"({"code":0,"data":{"uid":1e3,"lobby":2.0}})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that a line logged by an earlier case cannot satisfy this
    // one.
    testsupport::LogCapture log;
    auto r = ParseResponse<ResponseLoginInfo>(c.text);
    EXPECT_EQ(r.has_value(), *c.field == 0);
    if (*c.field) {
      EXPECT_TRUE(log.Contains(std::string("field '") + c.field + "'"));
    }
  }
  auto fits = ParseResponse<ResponseLoginInfo>(R"({"code":0,"data":{"uid":1e3,"lobby":2.0,"haroute":[7]}})");
  ASSERT_TRUE(fits);
  EXPECT_EQ(fits->data.uid, 1000);
  EXPECT_EQ(fits->data.lobby, 2);
  EXPECT_EQ(fits->data.haroute, (std::vector<int32_t>{7}));
  // The short parser that reads just the head applies the same range check; cut to 32 bits this
  // code would look like success.
  EXPECT_FALSE(ParseResponseHead(R"({"code":4294967296})"));
  // The check also reaches values inside a map: 2147483648 is one too large for a version.
  EXPECT_FALSE(ParseResponse<ResponseDataVersion>(R"({"code":0,"data":{"version":{"K":2147483648}}})"));
}

}  // namespace
