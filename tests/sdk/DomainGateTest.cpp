/*
 * Checks which game and CDN domains the tool manager hands out and who may open the GM tools. A
 * test scripts the simulated platform, starts the SDK through Start, asks the manager, then
 * compares the result with the recorded calls, the toasts or the log. DomainTableTest adds the
 * mini-game mode, where a text replaces the platform as the source of game domains. Scripted
 * answers, the platform type and the domain table are static state, so the order of scripting,
 * starting, clearing and shutting down matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "framework/storage/AppSetting.h"
#include "sdk/DomainIsolationMgr.h"
#include "sdk/SDKToolManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using sdktest::SdkFixture;

class DomainGateTest : public SdkFixture {
 protected:
  // The build kind is scripted before Init, because the managers are created from there on. The
  // extra frame lets start-up work that waits for the frame's end finish before a test asks
  // anything.
  SDKToolManager* Start(bool testBuild) {
    SimulatedSdk::SetAnswer("isDebugVersion", testBuild);
    Init();
    h.Step();
    return SDKToolManager::Instance();
  }
  // Filters the recorded calls, so the toasts keep the order in which they were raised and go back
  // as far as the last ClearCalls.
  std::vector<std::string> Toasts() {
    std::vector<std::string> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "showToast") out.push_back(c.args.at(0).get<std::string>());
    return out;
  }
};

TEST_F(DomainGateTest, TestDomainModeFromTheOnlineParameter) {
  struct Case {
    const char* param;
    bool testBuild;
    bool active;
    bool warned;
  };
  const Case cases[] = {
      {"", true, false, false},  {"1", true, false, false}, {"2", true, true, false},
      {"", false, false, false}, {"1", false, false, false},
      // A release build warns and reports, and keeps the test domains off.
      {"2", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.param) + (c.testBuild ? " test" : " release"));
    // Clearing and scripting come before Start, since the mode is decided and the warning toast
    // raised while the SDK starts.
    SimulatedSdk::ClearCalls();
    SimulatedSdk::SetOnlineParam("NetDType", c.param);
    auto* tool = Start(c.testBuild);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->IsActiveD, c.active);
    auto toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "错误!，非法的域名获取模式"), c.warned ? 1 : 0);
    // A test kind outside the test-domain mode gives no domain.
    if (!c.active) {
      EXPECT_EQ(tool->GetGameBizDomainStatic_Override("qbmy-u-na", 2, "default"), "");
    }
    // The next row needs a manager that reads its own parameter, so this one is shut down and a
    // frame passes before Start runs again.
    NUVSDKManager::Shutdown();
    h.Step();
  }
}

TEST_F(DomainGateTest, ReleaseDomainComesFromThePlatform) {
  SimulatedSdk::SetAnswer("getGameBizDomainStatic", "biz.example");
  auto* tool = Start(true);
  EXPECT_EQ(tool->GetGameBizDomainStatic_Override("qbmy-u-na", 1, "default"), "biz.example");
  // The loop below would pass with no matching call at all; this flag makes the test fail in that
  // case.
  bool asked = false;
  for (const auto& c : SimulatedSdk::Calls())
    if (c.method == "getGameBizDomainStatic") {
      asked = true;
      EXPECT_EQ(c.args, (nlohmann::json{"qbmy-u-na", "default"}));
    }
  EXPECT_TRUE(asked);
}

TEST_F(DomainGateTest, GmGate) {
  struct Case {
    const char* name;
    bool testBuild;
    const char* param;
    bool inHouse;  // the platform's logging switch
    bool answer;
    std::vector<std::string> toasts;
  };
  // The first text belongs to the online value 1, the second to a release build that grants the
  // tools. When both apply they are expected in this order.
  const std::string param1 = "警告！，GM在线参数为1", release = "警告：正式包开启GM模块";
  // On a release build "0" refuses even in-house, while "1" and the empty value leave the decision
  // to the in-house switch. A test build is granted even with "0".
  const Case cases[] = {
      {"test build", true, "0", false, true, {}},
      // The online switch alone does not open a release build's tools for every player.
      {"release, 1, outside", false, "1", false, false, {}},
      {"release, 1, in-house", false, "1", true, true, {param1, release}},
      {"release, 0, in-house", false, "0", true, false, {}},
      {"release, empty, in-house", false, "", true, true, {release}},
      {"release, empty, outside", false, "", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedSdk::SetOnlineParam("gm_tool_param", c.param);
    SimulatedSdk::SetAnswer("isSupportLogStatic", c.inHouse);
    auto* tool = Start(c.testBuild);
    // Cleared after Start, so that toasts and log-switch queries made during start-up are not
    // counted against IsCanShowGM.
    SimulatedSdk::ClearCalls();
    // The optional tells a callback that never ran from one that answered false; the assertion
    // below tests only that it ran. No frame is stepped, so the answer must come inside the call.
    std::optional<bool> answer;
    tool->IsCanShowGM([&](bool ok) { answer = ok; });
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.answer);
    EXPECT_EQ(Toasts(), c.toasts);
    if (c.testBuild) {
      EXPECT_EQ(SimulatedSdk::CallCount("isSupportLogStatic"), 0u);
    }
    NUVSDKManager::Shutdown();
    h.Step();
  }
}

// Mini-game native mode with a shipped "Domain" text.
class DomainTableTest : public DomainGateTest {
 protected:
  // The platform type is set before loading because outside native mode the load leaves no table.
  // The lambda owns a copy of the text, so the source stays usable after this function returns;
  // nullopt plays a missing text.
  void NativeModeWith(std::optional<std::string> text) {
    GameFrame::AppSetting::EPlatformType = GameFrame::EReleasePlatform::RPWebGL_DY;
    DomainIsolationMgr::SetTextSource([text] { return text; });
    DomainIsolationMgr::LoadDomainCongfig();
  }
  void TearDown() override {
    // DomainIsolationMgr is used through static functions, so its table would otherwise outlive
    // this test and reach the next one.
    DomainIsolationMgr::Reset();
    DomainGateTest::TearDown();
  }
  // As a fixture member it exists before SetUp, so messages from the start and from the load are
  // both captured.
  testsupport::LogCapture log;
};

TEST_F(DomainTableTest, LooksUpByGameAndBusiness) {
  NativeModeWith(R"({"group":"O","publish":{},"sdk":{},"cdn":{},"game":[
      {"game_key":"qbmy-u-na","domains":[{"biz":"default","domain":"a.example","port":20191},
                                         {"biz":"pay","domain":"pay-a.example","port":1}]},
      {"game_key":"qbmy-u-na","domains":[{"biz":"pay","domain":"pay-b.example","port":2},
                                         {"biz":"chat","domain":"chat-b.example","port":3}]}]})");
  ASSERT_TRUE(DomainIsolationMgr::IsUse());
  EXPECT_TRUE(log.Contains("当前域名组：O"));
  // The port appears in the log only; the lookups below return the bare host.
  EXPECT_TRUE(log.Contains("a.example:20191"));
  struct Case {
    const char* game;
    const char* biz;
    const char* host;
  };
  const Case cases[] = {
      {"qbmy-u-na", "", "a.example"},          // no business: the "default" entry
      {"qbmy-u-na", "pay", "pay-a.example"},   // two games with one key: the first wins
      {"qbmy-u-na", "chat", "chat-b.example"}, // ...and the second is still searched
      {"QBMY-U-NA", "default", ""},            // letter case counts
      {"qbmy-u-na", "Pay", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.game) + "/" + c.biz);
    // Without this, the message of an earlier miss could satisfy the check of a later row.
    log.Clear();
    EXPECT_EQ(DomainIsolationMgr::GetGameDonmain(c.game, c.biz), c.host);
    if (*c.host == '\0') {
      const std::string biz = *c.biz ? c.biz : "default";
      EXPECT_TRUE(log.Contains("未找到[" + std::string(c.game) + "]游戏对应[" + biz + "]业务的游戏域名"));
    }
  }
}

TEST_F(DomainTableTest, EmptyOrBrokenTextLeavesNoTable) {
  // Three ways to get no table: an empty text, well-formed JSON whose game entry has the wrong
  // form, and no text at all. The first has its own message, the other two are logged as a load
  // exception.
  const std::optional<std::string> texts[] = {std::string(), std::string("{\"game\":[{\"game_key\":5}]}"),
                                              std::nullopt};
  for (const auto& text : texts) {
    SCOPED_TRACE(text.value_or("<missing>"));
    DomainIsolationMgr::Reset();
    log.Clear();
    NativeModeWith(text);
    // Testing the optional first keeps nullopt out of the empty case and avoids reading a text
    // that is not there.
    const bool empty = text && text->empty();
    EXPECT_EQ(log.Contains("完成加载小游戏域名隔离文件为空"), empty);
    EXPECT_EQ(log.Contains("域名文件加载异常:"), !empty);
    EXPECT_FALSE(DomainIsolationMgr::DonmainInfo());
    EXPECT_EQ(DomainIsolationMgr::GetGameDonmain("qbmy-u-na", "default"), "");
    EXPECT_TRUE(log.Contains("获取域名失败：域名集合为空"));
  }
}

TEST_F(DomainTableTest, OutsideNativeModeNothingLoads) {
  // The text is acceptable JSON, so the missing table is due to the platform type, which this test
  // leaves as the fixture has it.
  DomainIsolationMgr::SetTextSource([] { return std::optional<std::string>(R"({"game":[]})"); });
  DomainIsolationMgr::LoadDomainCongfig();
  EXPECT_FALSE(DomainIsolationMgr::IsUse());
  EXPECT_FALSE(DomainIsolationMgr::DonmainInfo());
}

TEST_F(DomainTableTest, ReleaseDomainInNativeModeComesFromTheTable) {
  auto* tool = Start(true);
  NativeModeWith(R"({"game":[{"game_key":"qbmy-u-na","domains":[{"biz":"default","domain":"native.example"}]}]})");
  // Start has already called the platform, so the record is cleared to make the zero count below
  // cover the lookup alone. The entry has no port and is still found.
  SimulatedSdk::ClearCalls();
  EXPECT_EQ(tool->GetGameBizDomainStatic_Override("qbmy-u-na", 1, "default"), "native.example");
  EXPECT_TRUE(log.Contains("使用框架接口获取域名"));
  EXPECT_EQ(SimulatedSdk::CallCount("getGameBizDomainStatic"), 0u);
}

TEST_F(DomainGateTest, CdnDomainByCountry) {
  struct Case {
    int country;
    int kind;
    std::optional<std::string> key;  // none: nothing asked
  };
  // Country 100 chooses the key by kind: 0 and 1 have one, 5 has none and gives an empty result.
  // Country 105 gives the same key for kinds 0 and 5.
  const Case cases[] = {
      {100, 0, "pelquinapposs"}, {100, 1, "cdn-hz"}, {105, 0, "cdn-xjp"}, {105, 5, "cdn-xjp"}, {100, 5, std::nullopt},
  };
  auto* tool = Start(true);
  // The answer is the same for any key, so the choice of key can be seen only in the recorded
  // arguments.
  SimulatedSdk::SetAnswer("getGameCDNDomainStatic", "cdn.example");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.country) + "/" + std::to_string(c.kind));
    // The country changes while the same manager lives, so the rows hold only if it is read again
    // at each request.
    SimulatedSdk::SetAnswer("getLocaleCountryCode", c.country);
    SimulatedSdk::ClearCalls();
    auto result = tool->GetGameCDNDomainStatic_Override(c.kind);
    std::vector<nlohmann::json> asked;
    for (const auto& call : SimulatedSdk::Calls())
      if (call.method == "getGameCDNDomainStatic") asked.push_back(call.args);
    if (c.key) {
      EXPECT_EQ(result, "cdn.example");
      EXPECT_EQ(asked, (std::vector<nlohmann::json>{nlohmann::json{*c.key}}));
    } else {
      EXPECT_FALSE(result);
      EXPECT_TRUE(asked.empty());
    }
  }
}

TEST_F(DomainGateTest, BundleCdnAddressOfARelease) {
  // The platform name is the last part of the address, so it is fixed here instead of depending on
  // the machine that runs the test.
  engine::Application::SetPlatform("Android");
  auto* tool = Start(false);
  SimulatedSdk::SetAnswer("getLocaleCountryCode", 100);
  SimulatedSdk::SetAnswer("getGameCDNDomainStatic", "https://cdn.example");
  EXPECT_EQ(tool->GetGameNewCDNDomainByTeam(GameFrame::TeamType::Team3), "https://cdn.example/app-3/Release/CarPark/Android");
  // A CDN key the platform does not know leaves an address that begins with "/".
  SimulatedSdk::SetAnswer("getGameCDNDomainStatic", nullptr);
  EXPECT_EQ(tool->GetGameNewCDNDomainByTeam(GameFrame::TeamType::Team4), "/chuangxin/Release/CarPark/Android");
}

// The mini-game in-house check: a file stands in for the developer test host.
TEST_F(DomainGateTest, MiniGameInHouseCheck) {
  testsupport::TempDir dir;
  struct Case {
    std::optional<std::string> body;  // none: the host does not answer
    bool inHouse;
  };
  // Blanks and the line end around the body are ignored, so " 1 \n" passes, but the rest must
  // match as a whole: "11" is refused although it starts with 1.
  const Case cases[] = {{" 1 \n", true}, {"0", false}, {"11", false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.value_or("<no answer>"));
    // The file of the previous row must go, or the row without a body would read "11" instead of
    // getting no answer.
    std::filesystem::remove(dir.Path() / "devTest.txt");
    if (c.body) std::ofstream(dir.Path() / "devTest.txt") << *c.body;
    SDKToolManager::devTestHost = "file://" + dir.Path().string();
    SimulatedSdk::SetOnlineParam("gm_tool_param", "");
    auto* tool = Start(false);
    GameFrame::AppSetting::EPlatformType = GameFrame::EReleasePlatform::RPWebGL_DY;
    std::optional<bool> answer;
    tool->IsCanShowGM([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);  // the answer waits for the check
    // The bound turns an answer that never comes into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 200 && !answer; ++i) h.Step();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.inHouse);
    EXPECT_EQ(tool->IntranetResult, c.inHouse);
    // A second question takes the earlier answer at once.
    std::optional<bool> again;
    tool->IsCanShowGM([&](bool ok) { again = ok; });
    EXPECT_EQ(again, c.inHouse);
    // Put back before the shutdown, so that the next row starts the SDK outside mini-game mode
    // like the first.
    GameFrame::AppSetting::EPlatformType = GameFrame::EReleasePlatform::None;
    NUVSDKManager::Shutdown();
    h.Step();
  }
  // The host is static and would otherwise still point into the temporary directory for later
  // tests.
  SDKToolManager::devTestHost = "https://devtest.invalid:9001";
}

}  // namespace
