#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sdk/SDKToolManager.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using sdktest::SdkFixture;

class DomainGateTest : public SdkFixture {
 protected:
  SDKToolManager* Start(bool testBuild) {
    SimulatedSdk::SetAnswer("isDebugVersion", testBuild);
    Init();
    h.Step();
    return SDKToolManager::Instance();
  }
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
    NUVSDKManager::Shutdown();
    h.Step();
  }
}

TEST_F(DomainGateTest, ReleaseDomainComesFromThePlatform) {
  SimulatedSdk::SetAnswer("getGameBizDomainStatic", "biz.example");
  auto* tool = Start(true);
  EXPECT_EQ(tool->GetGameBizDomainStatic_Override("qbmy-u-na", 1, "default"), "biz.example");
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
  const std::string param1 = "警告！，GM在线参数为1", release = "警告：正式包开启GM模块";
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
    SimulatedSdk::ClearCalls();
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

}  // namespace
