// The A/B channel: the mapping applied at start and handed to the platform
// SDK, and the editing rules of the authoring graph.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/storage/UserDataPrefs.h"
#include "game/online/ABTest.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using namespace ABTest;

// Without the source folder variable the path starts at the current directory, so the tests still
// work when run from the source root.
std::string MappingFile(const char* name) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  return std::string(src ? src : ".") + "/tests/game/online/mappings/" + name;
}

class ABChannel : public sdktest::SdkFixture {
 protected:
  // The base fixture comes up first, and the preferences are emptied before they are initialised,
  // so a version option set by one test is not seen by the next. TearDown undoes this in the
  // opposite order.
  void SetUp() override {
    SdkFixture::SetUp();
    GameFrame::UserDataPrefs::ResetForTests();
    GameFrame::UserDataPrefs::OnInit();
    Init();
  }
  void TearDown() override {
    GameFrame::UserDataPrefs::ResetForTests();
    SdkFixture::TearDown();
  }
  // A fresh runtime over the mapping file (none: no asset); the SDK reports this channel and install flag.
  ABTestRunTime* Runtime(const char* file, int channel, bool install) {
    // The runtime keeps its decision once made, so the previous case's object is destroyed at
    // once; otherwise the next case would read the old channel.
    if (ABTestRunTime::I) engine::Object::DestroyImmediate(ABTestRunTime::I->gameObject());
    auto* go = engine::GameObject::Create("ABTestRunTime");
    auto* rt = go->AddComponent<ABTestRunTime>();
    // When Load gives nothing, mappingData is left as the component created it. That is why the
    // unreadable file and the missing file end in the same error in the table below.
    if (file)
      if (auto m = ABMappingData::Load(MappingFile(file))) rt->mappingData = std::make_shared<ABMappingData>(*m);
    SimulatedSdk::SetAnswer("getAppChannelId", channel);
    SimulatedSdk::SetAnswer("isInstallVersion", install);
    // Calls and log are cleared last, so that what a case reads afterwards comes from SetAB and
    // not from this preparation.
    SimulatedSdk::ClearCalls();
    h.Log().Clear();
    return rt;
  }
  // Gives the channels passed to setAppChannelId, in call order. An empty list means that the
  // platform's channel was left alone.
  std::vector<int> Written() {
    std::vector<int> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "setAppChannelId") out.push_back(c.args[0].get<int>());
    return out;
  }
};

// Each row gets a fresh runtime and checks what SetAB returns, what it writes to the SDK and what
// it logs. In update_a_to_b.json an updating player on channel 0 (A) follows the line to 1 (B),
// and 1 is written; a fresh install on channel 2 stays on 2, and nothing is written.
TEST_F(ABChannel, TheMappingDecidesOnceAndWritesThePlatformChannel) {
  struct Case {
    const char* name;
    const char* file;
    int sdkChannel;
    bool install;
    int channel;
    // Kept apart from the returned channel because the two can differ: the row with a single line
    // from None returns 1 but writes -1.
    std::vector<int> written;
    const char* error;  // part of the engine error, or none
  } cases[] = {
      {"fresh install, listed", "update_a_to_b.json", 2, true, 2, {}, nullptr},
      {"fresh install, not listed", "no_lines.json", 3, true, -1, {-1}, "当前版本中不包含渠道号3"},
      {"update A to B", "update_a_to_b.json", 0, false, 1, {1}, nullptr},
      {"update, no line from D, D listed", "update_a_to_b.json", 3, false, 3, {}, nullptr},
      {"a single line from None", "from_none.json", 4, false, 1, {-1}, nullptr},
      {"none at all, empty list", nullptr, -1, false, -1, {-1}, nullptr},
      {"no asset, channel 5", nullptr, 5, false, -1, {-1}, "没添加当前版本各个包的信息"},
      {"unreadable mapping", "empty.json", 0, false, -1, {-1}, "没添加当前版本各个包的信息"},
      {"two lines from A: the first holds", "two_from_a.json", 0, false, 1, {1}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ABTestRunTime* rt = Runtime(c.file, c.sdkChannel, c.install);
    EXPECT_FALSE(rt->channelID());
    EXPECT_EQ(rt->SetAB(), c.channel);
    EXPECT_EQ(Written(), c.written);
    // The editor's tag must appear exactly when the row names an error, so a row with a null error
    // also proves that no such message was logged.
    EXPECT_EQ(h.Log().Contains("AB测试编辑器"), c.error != nullptr);
    if (c.error) {
      EXPECT_TRUE(h.Log().Contains(c.error));
    }
    // Decided for the process: a second call asks the SDK nothing.
    SimulatedSdk::ClearCalls();
    EXPECT_EQ(rt->SetAB(), c.channel);
    EXPECT_TRUE(SimulatedSdk::Calls().empty());
  }
  EXPECT_TRUE(ABMappingData::Parse("") == std::nullopt);
}

// With the version's option set, an update no longer follows its line. Over the same file, channel
// 0 gave 1 in the test above and gives -1 here, while channel 3 takes the first line's target, 1,
// instead of staying on 3.
TEST_F(ABChannel, AMappingMarkedDoneForThisVersion) {
  SimulatedSdk::SetAnswer("getVersionName", "1.0.0");
  GameFrame::UserDataPrefs::SetInt("1.0.0", 1);  // the option named by the version
  struct Case {
    const char* file;
    int sdkChannel;
    int channel;
    std::vector<int> written;
    const char* error;
  } cases[] = {
      {"update_a_to_b.json", 3, 1, {-1}, "没连渠道号为：3的线，返回渠道号ID1"},  // the first line's target
      {"update_a_to_b.json", 2, 2, {}, nullptr},                              // a line from C: the current-version check
      {"update_a_to_b.json", 0, -1, {-1}, "当前版本中不包含渠道号0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sdkChannel);
    EXPECT_EQ(Runtime(c.file, c.sdkChannel, false)->SetAB(), c.channel);
    EXPECT_EQ(Written(), c.written);
    if (c.error) {
      EXPECT_TRUE(h.Log().Contains(c.error)) << c.error;
    }
  }
}

TEST(ABGraph, EditingKeepsOneLinePerChannelAndNoneAlone) {
  ABTestManager& m = ABTestManager::Instance();
  // The manager is shared by the whole process, so lines left by other graphs are dropped before
  // the first comparison.
  m.elementDic.clear();
  NodeGraph::Graph graph;
  ABData last, current;
  auto& a = graph.AddNode<ABLastVersionNode>();
  a.升级 = last.abElements[0];
  auto& c = graph.AddNode<ABLastVersionNode>();
  c.升级 = last.abElements[2];
  auto& none = graph.AddNode<ABOldVersionNode>();
  none.升级 = last.abElements[26];
  // Adds a target node for the channel at that index. The node references are held while more
  // nodes are added, so the graph must not move its nodes.
  auto to = [&](int i) -> ABCurrentVersionNode& {
    auto& n = graph.AddNode<ABCurrentVersionNode>();
    n.SetElement(current.abElements[static_cast<size_t>(i)]);
    return n;
  };
  auto& toB = to(1);
  auto& toD = to(3);
  // Writes the manager's lines as text in their stored order. The order counts: when A's line is
  // replaced, the new one goes to the end, giving C>B and then A>D.
  auto lines = [&] {
    std::vector<std::string> out;
    for (auto& [f, t] : m.elementDic) out.push_back(ChannelName(f->channelID) + ">" + ChannelName(t->channelID));
    return out;
  };
  a.Output().Connect(toB.Input());
  c.Output().Connect(toB.Input());
  EXPECT_EQ(lines(), (std::vector<std::string>{"A>B", "C>B"}));
  // A second line from A replaces the first.
  a.Output().Connect(toD.Input());
  EXPECT_EQ(lines(), (std::vector<std::string>{"C>B", "A>D"}));
  EXPECT_EQ(a.Output().Connections().size(), 1u);
  // A line from None ends every other; another channel's line ends None's.
  none.Output().Connect(toB.Input());
  EXPECT_EQ(lines(), (std::vector<std::string>{"None>B"}));
  EXPECT_TRUE(a.Output().Connections().empty());
  c.Output().Connect(toD.Input());
  EXPECT_EQ(lines(), (std::vector<std::string>{"C>D"}));
  EXPECT_TRUE(none.Output().Connections().empty());
  // Channels compare by value; removal at the last version's node takes the line away.
  EXPECT_TRUE(m.RemoveConnection(std::make_shared<AbElement>(ChannelID::C)));
  EXPECT_FALSE(m.RemoveConnection(std::make_shared<AbElement>(ChannelID::A)));
  // The manager already lost C's line through RemoveConnection, so this disconnect has to cope
  // with a line that is no longer there.
  c.Output().Disconnect(toD.Input());
  EXPECT_TRUE(lines().empty());
  // GetValue differs by node: the last-version node gives the port itself, the old-version node
  // gives its element even for a null port, and the current-version node gives an empty value.
  EXPECT_TRUE(std::any_cast<NodeGraph::NodePort*>(a.GetValue(&a.Output())) == &a.Output());
  EXPECT_EQ(std::any_cast<AbElementPtr>(none.GetValue(nullptr)), none.升级);
  EXPECT_FALSE(toB.GetValue(nullptr).has_value());
  EXPECT_EQ(m.nodePosMapping["ABCurrentVersionNode"].back().y, 1400);
}

}  // namespace
