/*
 * Sends web requests through the manager to a local server and checks what the callbacks, the
 * server and the network reports saw. A test adds a request with a recorder as its callback, steps
 * frames until the expected callbacks have arrived, and then compares. Callback kinds are 0 for
 * the start, then 1 for success or 2 for failure, so a finished request has two entries. Faults
 * injected into the server hold, delay or break its answers to bring out queueing, timeout and
 * error handling.
 */
#include <gtest/gtest.h>

#include "tests/framework/net/NetFixture.h"

using namespace GameFrame;
using nettest::NetTest;

namespace {

struct Outcome {
  std::vector<int> kinds;
  std::vector<int64_t> frames;  // frame of each callback
  std::string bytes, error;
  int32_t serial = 0;
};

// The callback keeps a reference to o, so o must stay alive and in place until the request has
// ended or been removed, or the manager has been shut down.
TaskBase::ResultCallBackType Record(Outcome& o) {
  return [&o](int kind, GameFrameEventArgs& e) {
    o.kinds.push_back(kind);
    o.frames.push_back(engine::Time::FrameCount());
    auto& base = static_cast<WebRequestBaseEventArgs&>(e);
    o.serial = base.SerialId;
    // The casts are unchecked: kind decides which event type arrived, so each one must stay behind
    // its own test of kind.
    if (kind == 1) o.bytes = static_cast<WebRequestSuccessEventArgs&>(e).GetWebResponseBytes();
    if (kind == 2) o.error = static_cast<WebRequestFailureEventArgs&>(e).ErrorMessage;
  };
}

class WebRequestManagerTest : public NetTest {
 protected:
  std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
  // Asked for afresh on each use, since after Shutdown the old manager is gone and the next
  // Instance() makes a new one.
  WebRequestManager* M() { return WebRequestManager::Instance(); }
};

struct BodyCase {
  const char* name;
  int form;  // 0: null object, 1: text, 2: empty text
  std::string method;
};

class WebRequestBodies : public WebRequestManagerTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(WebRequestBodies, MethodFollowsTheBody) {
  const auto& c = GetParam();
  Outcome o;
  const std::string json = R"({"a":1})";
  if (c.form == 0) M()->AddWebRequestJson(Url("/data/x"), nullptr, Record(o), {});
  if (c.form == 1) M()->AddWebRequestText(Url("/data/x"), json, Record(o), {});
  if (c.form == 2) M()->AddWebRequestText(Url("/data/x"), "", Record(o), {});
  // Waits for two callbacks and not for a success, so a request that fails still reaches the
  // checks below and shows its kinds there.
  ASSERT_TRUE(RunUntil([&] { return o.kinds.size() >= 2; })) << c.name;
  auto got = server.RequestsTo("/data/x");
  ASSERT_EQ(got.size(), 1u) << c.name;
  EXPECT_EQ(got[0].method, c.method) << c.name;
  EXPECT_EQ(got[0].headers["Content-Type"], "application/json;charset=UTF-8") << c.name;
  EXPECT_EQ(got[0].headers.count("X-Encrypted"), 0u) << c.name;
  if (c.form == 1) {
    EXPECT_EQ(got[0].body, json);
  }
  EXPECT_EQ(o.kinds, (std::vector<int>{0, 1})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WebRequestBodies,
                         ::testing::Values(BodyCase{"null_object_is_get", 0, "GET"},
                                           BodyCase{"text_is_post", 1, "POST"},
                                           BodyCase{"empty_text_is_get", 2, "GET"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(WebRequestManagerTest, EmptyUriThrowsAndQueuesNothing) {
  Outcome o;
  EXPECT_THROW(M()->AddWebRequest("", Record(o)), GameFrameException);
  EXPECT_EQ(M()->WaitingTaskCount(), 0);
  // Later tests build on these defaults: the timeout test counts to 30 seconds and the queueing
  // test fills 20 agents.
  EXPECT_EQ(M()->Timeout(), 30.0f);
  EXPECT_EQ(M()->WorkingTaskCapacity(), 20);
}

TEST_F(WebRequestManagerTest, StartCallbackRunsInTheSendingFrameBeforeTheAnswer) {
  Outcome o;
  M()->AddWebRequest(Url("/data/x"), Record(o));
  h.Step();
  // A single frame both sends the request and runs the start callback; the answer comes in a later
  // frame, which the recorded frame numbers confirm.
  ASSERT_EQ(o.kinds, std::vector<int>{0});
  ASSERT_TRUE(RunUntil([&] { return o.kinds.size() == 2; }));
  EXPECT_EQ(o.kinds[1], 1);
  EXPECT_LT(o.frames[0], o.frames[1]);
  ASSERT_EQ(reports.netInfos.size(), 1u);
  EXPECT_EQ(reports.netInfos[0].result, "1");
  EXPECT_EQ(reports.netInfos[0].errorCode, 0);
  EXPECT_EQ(reports.netInfos[0].errorMsg, "");
}

TEST_F(WebRequestManagerTest, TokenSetAfterAddingIsSentOnlyWithLaterRequests) {
  Outcome a, b;
  M()->AddWebRequest(Url("/data/first"), Record(a));
  // No frame has passed, so neither request has been sent yet. The first one still goes out
  // without the header, which shows that headers are fixed when a request is added and not when it
  // is sent.
  M()->SetRequestHeader("token", "secret-token-1");
  M()->AddWebRequest(Url("/data/second"), Record(b));
  ASSERT_TRUE(RunUntil([&] { return a.kinds.size() == 2 && b.kinds.size() == 2; }));
  EXPECT_EQ(server.RequestsTo("/data/first")[0].headers.count("token"), 0u);
  EXPECT_EQ(server.RequestsTo("/data/second")[0].headers["token"], "secret-token-1");
  // The log names the header that was set but must leave out its value.
  EXPECT_TRUE(h.Log().Contains("设置Header[token]："));
  EXPECT_FALSE(h.Log().Contains("secret-token-1"));
}

TEST_F(WebRequestManagerTest, TwentyFirstRequestWaitsForAFreeAgent) {
  // Held until released: however slow the frames, none of the twenty ends early.
  testsupport::LocalGameServer::Fault slow;
  slow.hold = true;
  slow.times = 20;
  server.InjectFault("/data/slow", slow);
  // Sized up front, because each callback refers to its own element and a growing vector would
  // move them.
  std::vector<Outcome> out(21);
  // Agents are made while requests find none free: one request a frame grows the pool.
  for (int i = 0; i < 20; ++i) {
    M()->AddWebRequest(Url("/data/slow"), Record(out[i]));
    // Twenty frames of 0.001 s add up to 0.02 s, far below the 30 second timeout.
    h.StepReal(0.001f, 0.001f);
  }
  EXPECT_EQ(M()->WorkingAgentCount(), 20);
  M()->AddWebRequest(Url("/data/next"), Record(out[20]));
  EXPECT_EQ(M()->TotalAgentCount(), 20);  // no agent beyond the capacity
  h.StepReal(0.001f, 0.001f);
  EXPECT_EQ(M()->WaitingTaskCount(), 1);
  EXPECT_TRUE(out[20].kinds.empty());
  server.ReleaseHeld();
  ASSERT_TRUE(RunUntil([&] { return out[20].kinds.size() == 2; }));
  EXPECT_EQ(M()->TotalAgentCount(), 20);
  int finishedFirst = 0;
  // Compares the frame in which a held request ended with the frame in which the last one started.
  // The comparison is strict, as an agent whose request has ended is released in a later frame.
  for (int i = 0; i < 20; ++i)
    if (!out[i].frames.empty() && out[i].frames.size() == 2 && out[i].frames[1] < out[20].frames[0]) ++finishedFirst;
  EXPECT_GE(finishedFirst, 1);  // it started only after another had ended
  ASSERT_TRUE(RunUntilIdle());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i].kinds, (std::vector<int>{0, 1})) << i << " " << out[i].error;
}

TEST_F(WebRequestManagerTest, ThirtySecondsOfRealTimeEndInTimeoutAtTimeScaleZero) {
  testsupport::LocalGameServer::Fault slow;
  slow.delayMs = 3000;
  server.InjectFault("/data/never", slow);
  // Game time stands still from here on, so real time alone can bring the request to its timeout.
  engine::Time::SetTimeScale(0);
  Outcome o;
  M()->AddWebRequest(Url("/data/never"), Record(o));
  h.StepReal(0, 0);  // sent
  // After 29 steps of one second the request is still open; the thirtieth reaches the limit, which
  // the report gives as 30000 milliseconds.
  for (int i = 0; i < 29; ++i) h.StepReal(1.0f, 1.0f);
  EXPECT_EQ(o.kinds, std::vector<int>{0});
  h.StepReal(1.0f, 1.0f);
  EXPECT_EQ(o.kinds, (std::vector<int>{0, 2}));
  EXPECT_EQ(o.error, "Timeout");
  ASSERT_EQ(reports.netInfos.size(), 1u);
  EXPECT_EQ(reports.netInfos[0].errorMsg, "Timeout");
  EXPECT_EQ(reports.netInfos[0].time, 30000);
  // The timeout has ended the request, but its agent is collected in the frame after.
  h.StepReal(0, 0);
  EXPECT_EQ(M()->WorkingAgentCount(), 0);
  // The time scale is global, so it is put back before the test ends.
  engine::Time::SetTimeScale(1);
}

TEST_F(WebRequestManagerTest, TransportErrorsAreKindTwoWithTheirCodes) {
  testsupport::LocalGameServer::Fault status;
  status.httpStatus = 500;
  server.InjectFault("/data/broken", status);
  Outcome http, refused;
  M()->AddWebRequest(Url("/data/broken"), Record(http));
  // Nothing is expected to listen on this port, so the connection itself fails, while the other
  // request does get an answer, with status 500.
  M()->AddWebRequest("http://127.0.0.1:1/mini-data/none", Record(refused));
  ASSERT_TRUE(RunUntil([&] { return http.kinds.size() == 2 && refused.kinds.size() == 2; }));
  EXPECT_EQ(http.kinds[1], 2);
  EXPECT_EQ(refused.kinds[1], 2);
  ASSERT_EQ(reports.netInfos.size(), 2u);
  for (const auto& r : reports.netInfos) {
    EXPECT_EQ(r.result, "0");
    // The reports may arrive in either order, so the URL tells them apart: code 2 belongs to the
    // HTTP error status, code 1 to the failed connection.
    EXPECT_EQ(r.errorCode, r.url.find("broken") != std::string::npos ? 2 : 1) << r.url;
  }
}

TEST_F(WebRequestManagerTest, RemovingARunningRequestMakesNoCallbackAndFreesItsAgent) {
  testsupport::LocalGameServer::Fault slow;
  slow.delayMs = 200;
  server.InjectFault("/data/slow", slow);
  Outcome o;
  int32_t serial = M()->AddWebRequest(Url("/data/slow"), Record(o));
  h.Step();
  EXPECT_EQ(M()->WorkingAgentCount(), 1);
  EXPECT_TRUE(M()->RemoveWebRequest(serial));
  // Checked without a frame in between: the agent is free as soon as the removal returns.
  EXPECT_EQ(M()->WorkingAgentCount(), 0);
  EXPECT_EQ(M()->FreeAgentCount(), 1);
  // 30 frames of 0.02 s make 0.6 s, three times the 200 ms delay, so a late answer would have room
  // to show up as a second callback.
  for (int i = 0; i < 30; ++i) h.StepReal(0.02f, 0.02f);
  EXPECT_EQ(o.kinds, std::vector<int>{0});
  EXPECT_FALSE(M()->RemoveWebRequest(serial));
}

TEST_F(WebRequestManagerTest, LargeJsonBodyWarnsWithoutItsTextAndStillSends) {
  // The limit is 14336 bytes (14 * 1024). A body of exactly that size passes quietly; one byte
  // more, 14337, brings the warning.
  std::string exact(WebRequestManager::kLargeBodyBytes, 'a');
  std::string over(WebRequestManager::kLargeBodyBytes + 1, 'b');
  Outcome a, b;
  M()->AddWebRequestJson(Url("/data/exact"), &exact, Record(a), {});
  EXPECT_FALSE(h.Log().Contains("传输的数据大于14KB"));
  M()->AddWebRequestJson(Url("/data/over"), &over, Record(b), {});
  EXPECT_TRUE(h.Log().Contains("传输的数据大于14KB，请优化数据存储:length=14337"));
  // Searches for the first 64 characters and not the whole body, so a shortened copy in the log is
  // caught too.
  EXPECT_FALSE(h.Log().Contains(over.substr(0, 64)));
  ASSERT_TRUE(RunUntil([&] { return a.kinds.size() == 2 && b.kinds.size() == 2; }));
  EXPECT_EQ(server.RequestsTo("/data/over")[0].body, over);
}

}  // namespace

namespace {

TEST_F(WebRequestManagerTest, HelperWithoutHandlersDropsAGetButStillSendsAPost) {
  auto* helper = Helper::CreateHelper<EngineWebRequestAgentHelper>("EngineWebRequestAgentHelper");
  EXPECT_EQ(helper->gameObject()->Name(), "EngineWebRequestAgentHelper");
  helper->Request(Url("/data/get"), nullptr);
  // Without handlers the GET is given up before a request object exists. The POST below goes out
  // all the same, though nobody hears its answer.
  EXPECT_FALSE(helper->CurrentRequest());
  EXPECT_EQ(h.Log().Count("Web request agent helper handler is invalid."), 1u);
  helper->Request(Url("/data/post"), std::string(R"({"keep":1})"), nullptr);
  ASSERT_TRUE(helper->CurrentRequest());
  ASSERT_TRUE(RunUntil([&] { return helper->CurrentRequest()->IsDone(); }));
  // Checked once the POST is through, which gives a GET sent by mistake time to arrive as well.
  EXPECT_EQ(server.Count("/data/get"), 0u);
  ASSERT_EQ(server.Count("/data/post"), 1u);
  EXPECT_EQ(server.RequestsTo("/data/post")[0].body, R"({"keep":1})");
  helper->Shutdown();
  EXPECT_TRUE(h.Log().Contains("摧毁下载辅助器"));
}

TEST_F(WebRequestManagerTest, ShutdownEndsEveryAgentWithoutCallbacks) {
  Outcome o;
  M()->AddWebRequest(Url("/data/x"), Record(o));
  h.Step();
  M()->Shutdown();
  // One more frame gives a late answer its chance to call back before the kinds and the objects
  // are checked.
  h.Step();
  EXPECT_EQ(o.kinds, std::vector<int>{0});
  EXPECT_EQ(engine::GameObject::Find("WebRequestManager"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("EngineWebRequestAgentHelper"), nullptr);
  EXPECT_NE(WebRequestManager::Instance(), nullptr);  // a new one on the next use
}

}  // namespace
