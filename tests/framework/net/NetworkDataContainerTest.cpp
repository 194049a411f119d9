#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/net/NetworkDataContainer.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

class NetworkDataContainerTest : public ::testing::Test {
 protected:
  NetworkDataContainerTest() {
    c.SetSender([this](const std::map<std::string, std::string>& table) {
      sent.push_back(table);
      return refuse ? -1 : nextSerial++;
    });
    c.Start();
  }
  // One frame with `seconds` of real time.
  void Frame(float seconds) { h.StepReal(seconds, seconds); }
  std::vector<std::string> Keys(size_t i) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : sent.at(i)) out.push_back(k);
    return out;
  }

  testsupport::EngineHarness h;
  NetworkDataContainer c;
  std::vector<std::map<std::string, std::string>> sent;
  int32_t nextSerial = 1;
  bool refuse = false;
};

struct PacketCase {
  const char* name;
  std::vector<std::pair<std::string, size_t>> entries;  // key, bytes
  std::vector<std::vector<std::string>> packets;
};

class Packets : public NetworkDataContainerTest, public ::testing::WithParamInterface<PacketCase> {};

TEST_P(Packets, LargestFirstWithinTheLimit) {
  for (const auto& [k, n] : GetParam().entries) c.AddData(k, std::string(n, 'x'));
  EXPECT_EQ(c.BuildPackets(), GetParam().packets) << GetParam().name;
  c.UploadNow();
  ASSERT_EQ(sent.size(), GetParam().packets.size()) << GetParam().name;
  for (auto& e : c.Entries()) EXPECT_EQ(e.state, 0) << e.key;
  EXPECT_EQ(c.PacketsInFlight().size(), sent.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Packets,
    ::testing::Values(
        PacketCase{"five_three_four", {{"a", 5000}, {"b", 3000}, {"c", 4000}}, {{"a"}, {"c", "b"}}},
        PacketCase{"large_between_small", {{"s1", 100}, {"big", 9000}, {"s2", 200}}, {{"big"}, {"s2", "s1"}}},
        PacketCase{"exactly_the_limit", {{"full", 8192}, {"tiny", 1}}, {{"full"}, {"tiny"}}},
        PacketCase{"one_over_the_limit", {{"over", 8193}, {"tiny", 1}}, {{"over"}, {"tiny"}}},
        PacketCase{"fills_to_the_limit", {{"a", 8000}, {"b", 192}}, {{"a", "b"}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(NetworkDataContainerTest, SameKeyTwiceKeepsOneEntryWithTheSecondText) {
  c.AddData("A", "first");
  c.AddData("A", "second");
  c.AddData("", "ignored");
  ASSERT_EQ(c.Entries().size(), 1u);
  EXPECT_EQ(c.Entries()[0].value, "second");
  EXPECT_EQ(c.Entries()[0].size, 6);
  EXPECT_TRUE(h.Log().Contains("NetworkDataContainer:数据的key不能为空"));
}

TEST_F(NetworkDataContainerTest, FirstFrameSendsThenEveryThreeSeconds) {
  c.AddData("A", "1");
  Frame(0.5f);
  ASSERT_EQ(sent.size(), 1u);  // the first frame after Start sends at once
  c.AddData("A", "2");
  Frame(2.0f);
  EXPECT_EQ(sent.size(), 1u);
  Frame(1.1f);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].at("A"), "2");
  Frame(4.0f);
  EXPECT_EQ(sent.size(), 2u);  // nothing changed: no empty packet
}

TEST_F(NetworkDataContainerTest, UploadNowSendsWhatChangedAndDelaysThePeriodicSend) {
  c.AddData("A", "1");
  Frame(1.0f);  // periodic send at 1 s; next after 4 s
  c.AddData("B", "1");
  c.UploadNow();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Keys(1), std::vector<std::string>{"B"});
  EXPECT_FLOAT_EQ(c.NextSendTime(), 7.0f);  // 6 s after the last periodic send
  c.AddData("C", "1");
  Frame(5.5f);  // 6.5 s
  EXPECT_EQ(sent.size(), 2u);
  Frame(1.0f);  // 7.5 s
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(NetworkDataContainerTest, FailedPacketIsSentAgainWithTheNewestText) {
  c.AddData("A", "old");
  c.AddData("B", "b");
  c.UploadNow();  // serial 1: A and B
  c.AddData("A", "new");
  MsgDispatcher::SendMessage("GF_HttpWebRequestError", std::string("Timeout"), std::string("u"), 4, 1);
  EXPECT_TRUE(c.PacketsInFlight().empty());
  EXPECT_TRUE(h.Log().Contains("NetworkDataContainer:改变数据类[B]的状态，等待重发"));
  c.UploadNow();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].at("A"), "new");
  EXPECT_EQ(sent[1].at("B"), "b");

  MsgDispatcher::SendMessage("GF_HttpServerErrorCode", 3, std::string("m"), 4, 2);
  for (auto& e : c.Entries()) EXPECT_EQ(e.state, 1) << e.key;
}

TEST_F(NetworkDataContainerTest, SuccessSettlesThePacketAndUnknownSerialsOnlyLog) {
  c.AddData("A", "1");
  c.UploadNow();
  MsgDispatcher::SendMessage("GF_HttpServerSuccess", 1);
  EXPECT_TRUE(c.PacketsInFlight().empty());
  EXPECT_EQ(c.Entries()[0].state, 0);
  h.Log().Clear();
  MsgDispatcher::SendMessage("GF_HttpServerSuccess", 99);
  EXPECT_TRUE(h.Log().Contains("NetworkDataContainer:发送数据包[99] 发送成功[True]"));
  MsgDispatcher::SendMessage("GF_HttpWebRequestError", std::string("e"), std::string("u"), 4, 98);
  EXPECT_TRUE(h.Log().Contains("NetworkDataContainer：98未找到对象"));
  MsgDispatcher::SendMessage("GF_HttpServerErrorCode", 1, 2);  // another argument count: ignored
  EXPECT_FALSE(h.Log().Contains("发送数据包[1] 发送成功[False]"));
}

TEST_F(NetworkDataContainerTest, UnsentPacketKeepsItsEntriesChanged) {
  refuse = true;
  c.AddData("A", "1");
  c.UploadNow();
  EXPECT_EQ(c.Entries()[0].state, 1);
  EXPECT_TRUE(c.PacketsInFlight().empty());
  EXPECT_TRUE(h.Log().Contains("NetworkDataContainer:发送数据包发送失败"));
  refuse = false;
  c.UploadNow();
  EXPECT_EQ(c.Entries()[0].state, 0);
}

TEST_F(NetworkDataContainerTest, DisposeStopsSendingAndListening) {
  c.Dispose();
  EXPECT_EQ(c.HandleId(), -999);
  c.AddData("A", "1");
  Frame(5.0f);
  Frame(5.0f);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(MsgDispatcher::HasEventListener("GF_HttpServerSuccess") &&
               MsgDispatcher::Instance().Count("GF_HttpServerSuccess") > 0);
}

}  // namespace
