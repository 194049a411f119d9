/*
 * Runs real WebRequest downloads against a local content server and checks how the body reaches a
 * receiver callback piece by piece. A test puts a file on the server, optionally sets a switch
 * that makes the server misbehave for that path, sends the request and steps the engine until the
 * request is done. It then compares the received bytes, the result and response code, and often
 * the server's own request log. The URL table at the end needs neither server nor engine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LocalContentServer.h"

using namespace engine;

namespace {

// Steps the engine until the condition holds or ten seconds of wall time pass, so a hung request
// fails the test instead of blocking it. The final call to done() decides the result, which lets a
// condition met by the last step still count.
bool RunUntil(testsupport::EngineHarness& h, const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < limit) {
    h.StepReal(1.0f / 60.0f, 1.0f / 60.0f);
    std::this_thread::yield();
  }
  return done();
}

// Builds a repeatable body in which misplaced blocks show up. Using i * 7 alone would repeat every
// 256 bytes; adding i / 251 shifts later blocks, so byte 0 is 0 while byte 256 is 1.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return s;
}

// Members are built in order and destroyed in reverse: the directory must exist before the server
// takes its path, and the harness goes away before the server and the directory do.
class BodyReceiverTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  testsupport::LocalContentServer server{dir.Path() / "cdn"};
  testsupport::EngineHarness h;

  struct Received {
    std::string body;
    int pieces = 0;
    bool sawPieceAfterDone = false;
  };
  // Starts a request whose pieces are collected in got, which is captured by reference and so must
  // outlive the request. The receiver is set before Send so that it sees the body from the first
  // byte. It holds a raw pointer, so the callback does not own the request that stores it.
  WebRequestPtr Fetch(const std::string& path, Received& got, const std::string& range = {}) {
    auto r = WebRequest::Get(server.Url(path));
    if (!range.empty()) r->SetRequestHeader("Range", range);
    WebRequest* raw = r.get();
    r->SetBodyReceiver([&got, raw](const char* data, size_t size) {
      EXPECT_GT(size, 0u);
      if (raw->IsDone()) got.sawPieceAfterDone = true;
      got.body.append(data, size);
      ++got.pieces;
    });
    r->Send();
    return r;
  }
};

TEST_F(BodyReceiverTest, PiecesArriveBeforeTheEndAndAddUpToTheBody) {
  // The odd 17 bytes keep the length from being a multiple of any even buffer size, so the last
  // piece is a partial one.
  const std::string body = Pattern(3 * 1024 * 1024 + 17);
  server.PutFile("pack/1.0.0/big.bin", body);
  Received got;
  auto r = Fetch("pack/1.0.0/big.bin", got);
  ASSERT_TRUE(RunUntil(h, [&] { return r->IsDone(); }));
  EXPECT_EQ(r->Result(), WebRequestResult::Success);
  EXPECT_EQ(got.body, body);
  EXPECT_GT(got.pieces, 1);
  EXPECT_FALSE(got.sawPieceAfterDone);
  EXPECT_EQ(r->DownloadedBytes(), body.size());
  EXPECT_TRUE(r->Text().empty());  // handed over, not kept
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "pack/1.0.0/big.bin");
  EXPECT_EQ(server.Requests()[0].range, "");
}

TEST_F(BodyReceiverTest, ReceiverMayAbortItsRequest) {
  server.PutFile("pack/1.0.0/big.bin", Pattern(4 * 1024 * 1024));
  auto r = WebRequest::Get(server.Url("pack/1.0.0/big.bin"));
  size_t seen = 0;
  r->SetBodyReceiver([&](const char*, size_t size) {
    seen += size;
    // Abort is called from inside the receiver, while the request is still handing over data.
    r->Abort();
  });
  r->Send();
  ASSERT_TRUE(RunUntil(h, [&] { return r->IsDone(); }));
  EXPECT_EQ(r->Result(), WebRequestResult::Aborted);
  EXPECT_GT(seen, 0u);
  // Extra frames give late pieces a chance to arrive; the total must still fall short of the 4 MiB
  // file.
  h.Step(3);  // nothing is handed over once aborted
  EXPECT_LT(seen, 4u * 1024 * 1024);
}

// The content server's switches as a client sees them.
struct SwitchCase {
  const char* name;
  testsupport::LocalContentServer::Switch sw;
  WebRequestResult result;
  long code;
  size_t bodyBytes;  // received
  // True when the server sends the body with its bytes inverted.
  bool flipped;
};

class ContentServerSwitches : public BodyReceiverTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ContentServerSwitches, Table) {
  const auto& c = GetParam();
  const std::string body = Pattern(200000);
  server.PutFile("p_t/2.0.0/a.bundle", body);
  server.SetSwitch("p_t/2.0.0/a.bundle", c.sw);
  Received got;
  auto r = Fetch("p_t/2.0.0/a.bundle", got);
  ASSERT_TRUE(RunUntil(h, [&] { return r->IsDone(); })) << c.name;
  EXPECT_EQ(r->Result(), c.result) << c.name << ": " << r->Error();
  EXPECT_EQ(r->ResponseCode(), c.code) << c.name;
  EXPECT_EQ(got.body.size(), c.bodyBytes) << c.name;
  // The length check keeps the index below in range. Otherwise what arrived must be an exact
  // prefix of the file, which also covers the empty body of an error status and the 70000 bytes of
  // a cut connection.
  if (c.flipped && got.body.size() == body.size()) {
    EXPECT_NE(got.body, body);
    // The complement is computed as an int, so it is masked back to one byte: body[5] is 35, and
    // its inverse is 220.
    EXPECT_EQ(static_cast<unsigned char>(got.body[5]), static_cast<unsigned char>(~body[5]) & 0xff);
  } else {
    EXPECT_EQ(got.body, body.substr(0, got.body.size())) << c.name;
  }
  // The log is checked before the second fetch, which would add another entry.
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].status, c.code ? static_cast<int>(c.code) : 200) << c.name;
  // The switch lasts until cleared: the next request misbehaves the same way.
  Received again;
  auto r2 = Fetch("p_t/2.0.0/a.bundle", again);
  ASSERT_TRUE(RunUntil(h, [&] { return r2->IsDone(); }));
  EXPECT_EQ(r2->Result(), c.result) << c.name;
}

using Sw = testsupport::LocalContentServer::Switch;
// In "closed" the 200 status arrives before the connection drops, so the code is 200 although the
// result is a ConnectionError. Callers must look at the result, not the code alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentServerSwitches,
    ::testing::Values(SwitchCase{"none", Sw{}, WebRequestResult::Success, 200, 200000, false},
                      SwitchCase{"not_found", Sw{.status = 404}, WebRequestResult::ProtocolError, 404, 0, false},
                      SwitchCase{"range", Sw{.status = 416}, WebRequestResult::ProtocolError, 416, 0, false},
                      SwitchCase{"flipped", Sw{.flipBytes = true}, WebRequestResult::Success, 200, 200000, true},
                      SwitchCase{"closed", Sw{.closeAfter = 70000}, WebRequestResult::ConnectionError, 200, 70000,
                                 false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BodyReceiverTest, StallHoldsTheAnswerUntilReleasedAndLimitedSwitchesRunOut) {
  const std::string body = Pattern(100000);
  server.PutFile("p/1/s.bin", body);
  server.SetSwitch("p/1/s.bin", Sw{.stallAfter = 1000});
  Received got;
  auto r = Fetch("p/1/s.bin", got);
  // Waits for both sides, because the server can reach its stall before the client has handed over
  // all 1000 bytes.
  ASSERT_TRUE(RunUntil(h, [&] { return server.StalledCount() == 1 && got.body.size() == 1000; }));
  h.Step(5);
  EXPECT_FALSE(r->IsDone());
  server.ReleaseStalls();
  ASSERT_TRUE(RunUntil(h, [&] { return r->IsDone(); }));
  EXPECT_EQ(got.body, body);

  // The switch covers one request, so the first fetch must finish before the second is sent;
  // otherwise either one could use it up.
  server.SetSwitch("p/1/s.bin", Sw{.status = 404, .times = 1});
  Received first, second;
  auto a = Fetch("p/1/s.bin", first);
  ASSERT_TRUE(RunUntil(h, [&] { return a->IsDone(); }));
  auto b = Fetch("p/1/s.bin", second, "bytes=10-");
  ASSERT_TRUE(RunUntil(h, [&] { return b->IsDone(); }));
  EXPECT_EQ(a->ResponseCode(), 404);
  EXPECT_EQ(b->ResponseCode(), 206);
  // The range starts at offset 10 and is open-ended, so 99990 of the 100000 bytes come back.
  EXPECT_EQ(second.body, body.substr(10));
  // Counts the stalled fetch, the 404 and the ranged fetch.
  EXPECT_EQ(server.Count("p/1/s.bin"), 3u);
  EXPECT_EQ(server.Requests().back().range, "bytes=10-");
}

TEST_F(BodyReceiverTest, MissingFilesAndPathsOutsideTheRootAreNotFound) {
  server.PutFile("p/1/a.bin", "x");
  // The third path differs from the stored file only by an empty segment, and the last names its
  // directory; neither is resolved to the file.
  for (const char* path : {"p/1/none.bin", "p/../../secret", "p//1/a.bin", "p/1/"}) {
    auto r = WebRequest::Get(server.Url(path));
    r->Send();
    ASSERT_TRUE(RunUntil(h, [&] { return r->IsDone(); })) << path;
    EXPECT_EQ(r->ResponseCode(), 404) << path;
  }
}

TEST(WebRequestUrls, SecureOrLoopback) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {
      {"https://cdn.example.com/p/1.0/a.bundle", true},
      {"HTTPS://cdn.example.com/a", true},
      {"http://127.0.0.1:8080/a", true},
      {"http://localhost/a", true},
      {"http://[::1]:80/a", true},
      {"http://cdn.example.com/a", false},
      {"http://127.evil.example/a", false},
      {"http://user@cdn.example.com/a", false},
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/a", false},
      {"not a url", false},
      {"", false},
  };
  // Plain http passes only when the whole host is loopback: a host that merely begins with 127. is
  // refused, and so is text before an @. The scheme is matched without regard to case.
  for (const auto& c : cases) EXPECT_EQ(WebRequest::IsSecureOrLoopback(c.url), c.ok) << c.url;
}

}  // namespace
