/*
 * Runs web requests against a real HTTP server on loopback and checks the result, status, body and
 * error each one ends with. The server answers on its own threads, while a request is sent and
 * then finished by stepping engine frames, so tests call Send, loop in RunUntilDone and only then
 * read results. The fixture gives each test a fresh server and engine. File URLs go through the
 * same request class without touching the server.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A loopback server on a port the system picks.
class Server {
 public:
  Server() {
    // Enough workers for every connection the tests keep open at once.
    http.new_task_queue = [] { return new httplib::ThreadPool(40); };  // NOLINT: the library owns it
    // An idle kept-alive connection gives its worker back after one second, so it cannot hold up
    // the join in the destructor for long.
    http.set_keep_alive_timeout(1);
    http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Answer", "42");
      res.set_content("hello", "text/plain");
    });
    http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("token") + "|" + req.body,
                      "text/plain");
    });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no", "text/plain");
    });
    http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Sleeps up to 300 times 10 ms, about three seconds, which outlasts the one-second timeout
      // set in TimeOutAndAbort. Checking the flag on each round lets the handler return early at
      // teardown.
      for (int i = 0; i < 300 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so the port is already known when Url is first
    // called. The wait below then holds the constructor until the server is running.
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  ~Server() {
    // Set before stopping, because the join has to wait for handlers still sleeping in /slow.
    stopping = true;
    http.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server http;
  int port = 0;
  // Written by the test thread and read by server workers, hence atomic.
  std::atomic<bool> stopping{false};
  std::thread thread;
};

// Steps frames until the request is done, for at most a few seconds of wall time.
bool RunUntilDone(testsupport::EngineHarness& h, const WebRequestPtr& r) {
  // The limit is wall time rather than a frame count, since the network does not speed up when
  // frames are stepped quickly.
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!r->IsDone() && std::chrono::steady_clock::now() < limit) {
    h.StepReal(1.0f / 60.0f, 1.0f / 60.0f);
    std::this_thread::yield();
  }
  // False means the limit passed first, so callers assert on it before reading any result.
  return r->IsDone();
}

class WebRequestTest : public ::testing::Test {
 protected:
  Server server;  // declared first: the engine closes its connections before the server stops
  testsupport::EngineHarness h;
};

TEST_F(WebRequestTest, GetReturnsBodyStatusAndHeaders) {
  auto r = WebRequest::Get(server.Url("/hello"));
  auto op = r->Send();
  EXPECT_FALSE(op->IsDone());  // never completes inside Send
  ASSERT_TRUE(RunUntilDone(h, r));
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(r->Result(), WebRequestResult::Success);
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_EQ(r->Text(), "hello");
  // The server sends "X-Answer"; asking in lower case checks that the lookup ignores case.
  EXPECT_EQ(r->ResponseHeader("x-answer"), "42");
}

TEST_F(WebRequestTest, PostSendsBodyContentTypeAndHeaders) {
  auto r = WebRequest::Post(server.Url("/echo"), R"({"a":1})", "application/json;charset=UTF-8");
  r->SetRequestHeader("token", "abc");
  // A line break inside a value would end the header line early. The refusal drops this header and
  // logs its name, yet the request itself still goes out.
  r->SetRequestHeader("bad", "x\r\nInjected: 1");  // refused, not sent
  r->Send();
  ASSERT_TRUE(RunUntilDone(h, r));
  EXPECT_EQ(r->Text(), R"(application/json;charset=UTF-8|abc|{"a":1})");
  EXPECT_TRUE(h.Log().Contains("header 'bad' refused"));
}

struct FailureCase {
  const char* name;
  std::string path;  // empty: a closed port
  WebRequestResult result;
  long code;
};

class WebRequestFailures : public WebRequestTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebRequestFailures, Table) {
  const auto& c = GetParam();
  // Port 1 is expected to have no listener, so the connection is refused and the code stays 0. A
  // 404 is a complete answer, so it keeps its code and counts as a protocol error instead.
  std::string url = c.path.empty() ? "http://127.0.0.1:1/none" : server.Url(c.path);
  auto r = WebRequest::Get(url);
  r->Send();
  ASSERT_TRUE(RunUntilDone(h, r)) << c.name;
  EXPECT_EQ(r->Result(), c.result) << c.name << ": " << r->Error();
  EXPECT_EQ(r->ResponseCode(), c.code) << c.name;
  EXPECT_FALSE(r->Error().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WebRequestFailures,
                         ::testing::Values(FailureCase{"not_found", "/missing", WebRequestResult::ProtocolError, 404},
                                           FailureCase{"refused", "", WebRequestResult::ConnectionError, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(WebRequestTest, TimeOutAndAbort) {
  auto slow = WebRequest::Get(server.Url("/slow"));
  slow->SetTimeout(1);
  slow->Send();
  auto aborted = WebRequest::Get(server.Url("/slow"));
  auto op = aborted->Send();
  h.StepReal(0.1f, 0.1f);
  aborted->Abort();
  // No frame is stepped after Abort, so the operation must be done as soon as the call returns.
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(aborted->Result(), WebRequestResult::Aborted);
  ASSERT_TRUE(RunUntilDone(h, slow));
  // The timeout has no result of its own here: it is reported as a connection error.
  EXPECT_EQ(slow->Result(), WebRequestResult::ConnectionError);
}

TEST_F(WebRequestTest, FileUrlsAndDownloadsToAFile) {
  auto dir = h.Streaming();
  std::filesystem::create_directories(dir);
  {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // request reads it.
    std::ofstream(dir / "list.txt") << "a,b,c";
  }
  auto local = WebRequest::Get("file://" + (dir / "list.txt").string());
  local->Send();
  ASSERT_TRUE(RunUntilDone(h, local));
  EXPECT_EQ(local->Result(), WebRequestResult::Success);
  EXPECT_EQ(local->Text(), "a,b,c");

  auto missing = WebRequest::Get("file://" + (dir / "nope.txt").string());
  missing->Send();
  ASSERT_TRUE(RunUntilDone(h, missing));
  EXPECT_NE(missing->Result(), WebRequestResult::Success);

  // The test does not create the "dl" folder itself.
  std::string target = (h.Root() / "dl" / "hello.txt").string();
  auto dl = WebRequest::Get(server.Url("/hello"));
  dl->SetDownloadFile(target);
  dl->Send();
  ASSERT_TRUE(RunUntilDone(h, dl));
  EXPECT_EQ(dl->Result(), WebRequestResult::Success);
  std::ifstream in(target);
  std::string got((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(got, "hello");
  // The body went to the file, so Text stays empty, and no ".download" file may remain beside the
  // target after success.
  EXPECT_TRUE(dl->Text().empty());
  EXPECT_FALSE(std::filesystem::exists(target + ".download"));
}

TEST_F(WebRequestTest, ManyRequestsRunSideBySide) {
  std::vector<WebRequestPtr> all;
  for (int i = 0; i < 30; ++i) {
    all.push_back(WebRequest::Get(server.Url("/hello")));
    all.back()->Send();
  }
  // Counted before any frame is stepped, so all 30 must have started in Send rather than queued;
  // the server's 40 workers can hold them all.
  EXPECT_EQ(h.Engine().GetSystem<WebRequestSystem>()->Running(), 30u);
  for (auto& r : all) ASSERT_TRUE(RunUntilDone(h, r));
  for (auto& r : all) EXPECT_EQ(r->Text(), "hello");
}

}  // namespace
