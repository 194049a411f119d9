/*
 * Checks the calls of AppUserManager against a simulated SDK: the gate in front of the rating
 * prompt, the forms that open a rating window, the rewarded-rating choice, and the arguments sent
 * for shares, achievements and account calls. Inputs go in as simulated answers, online parameters
 * and GlobalData values; results are read back from the recorded calls, the captured log and two
 * spies for the window layer and the reward procedure. The fixture starts the SDK before it
 * fetches the manager, and its OpenGate puts the gate into a passing state from which a test then
 * breaks chosen conditions.
 */
#include <gtest/gtest.h>

#include "framework/ServiceRegistration.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/AppUserManager.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using GameFrame::GlobalData;

// The window layer's rating prompt, as far as the manager sees it.
struct WindowSpy : IEvaluateWindow {
  std::vector<std::string> templates;  // names that exist
  // Names in the order asked for, found or not, so a failed lookup can be told from one that was
  // not made.
  std::vector<std::string> made;
  std::vector<std::pair<std::optional<std::string>, engine::GameObject*>> shown;
  // Null until a test sets it; until then even a listed template name yields null.
  engine::GameObject* object = nullptr;
  engine::GameObject* MakeFromTemplate(const std::string& name) override {
    made.push_back(name);
    return std::find(templates.begin(), templates.end(), name) != templates.end() ? object : nullptr;
  }
  // Records the pair and reports success without looking at either, so a null window counts as
  // shown. The callback is dropped and not run.
  bool Show(const std::optional<std::string>& value, engine::GameObject* window, std::function<void()>) override {
    shown.emplace_back(value, window);
    return true;
  }
};

// Counts closes and ignores the other two steps. The answered flag that RewardedRatingChoice reads
// is inherited from IDriveEvaluateProcedure.
struct StarsSpy : IDriveEvaluateProcedure {
  int closes = 0;
  void OpenDirveEvaluateUI() override {}
  void SendReward() override {}
  void CloseDirveEvaluateUI() override { ++closes; }
};

// Gives its tests a running SDK, fresh prefs and a rating record that says not shown yet. The rest
// of the gate is not prepared, so a test that needs it open calls OpenGate itself.
class SocialTest : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    Init();
    users = AppUserManager::Instance();
    // A failed assert in SetUp makes gtest skip the test body, so no test dereferences a null
    // users; TearDown still runs.
    ASSERT_TRUE(users);
    // The prefs are cleared and opened again before the two GlobalData writes, so the writes are
    // not lost to the reset.
    GameFrame::UserDataPrefs::ResetForTests();
    GameFrame::UserDataPrefs::OnInit();
    GlobalData::SetShowEvaluate(0);
    GlobalData::SetLastShowEvaluateUIDay(-1);
  }
  void TearDown() override {
    GameFrame::UserDataPrefs::ResetForTests();
    SdkFixture::TearDown();
  }
  // Every gate test passes.
  void OpenGate() {
    // Sets again each condition that the gate cases break, which lets one test call OpenGate
    // between cases. A running time of 120 against a first-show time of 60 passes, and the
    // last-shown day -1 lies before today.
    SimulatedSdk::SetAnswer("getNetworkingStateStatic", 1);
    SimulatedSdk::SetAnswer("getDurationTimeStatic", 120);
    SimulatedSdk::SetOnlineParam("pingjia2020", "1");
    NUVSDKManager::Instance()->SetSDKFunctionState(SDKOpenFunction::ShowEvaluate, true);
    // The gate wants this state true: the case that sets it to false gets the 开了审核 line.
    NUVSDKManager::Instance()->SetSDKFunctionState(SDKOpenFunction::DesignMode, true);
    GlobalData::SetShowEvaluate(0);
    GlobalData::SetLastShowEvaluateUIDay(-1);
    users->SetFirstEvaluateTimes(60);
  }
  // Copies the arguments of the recorded calls with this method name, in call order. Other calls
  // are skipped, so one method can be counted among several; ClearCalls decides where the record
  // begins.
  std::vector<nlohmann::json> ArgsOf(const std::string& method) {
    std::vector<nlohmann::json> out;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == method) out.push_back(c.args);
    return out;
  }
  AppUserManager* users = nullptr;
  testsupport::LogCapture log;
};

// The order of the cases is the expected order of the manager's checks, so a check moved there
// needs the same move here.
TEST_F(SocialTest, EachGateTestFailsFirstWithItsLine) {
  struct Case {
    const char* line;
    std::function<void()> breakIt;
  };
  // The last two rows expect the same line, for 3.4 and for 3.5, so nine cases share eight texts.
  // 100000 serves as a last-shown day that is not before today.
  const Case cases[] = {
      {"显示评价失败----网络未打开", [] { SimulatedSdk::SetAnswer("getNetworkingStateStatic", 0); }},
      {"显示评价失败----已经弹出了评价", [] { GlobalData::SetShowEvaluate(1); }},
      {"显示评价失败----今天已经弹出了评价了", [] { GlobalData::SetLastShowEvaluateUIDay(100000); }},
      {"显示评价失败----评价开关被关闭",
       [] { NUVSDKManager::Instance()->SetSDKFunctionState(SDKOpenFunction::ShowEvaluate, false); }},
      {"显示评价失败----pingjia2020在线参数为0", [] { SimulatedSdk::SetOnlineParam("pingjia2020", "0"); }},
      {"显示评价失败----开了审核",
       [] { NUVSDKManager::Instance()->SetSDKFunctionState(SDKOpenFunction::DesignMode, false); }},
      {"显示评价失败----时长还未达到", [] { SimulatedSdk::SetAnswer("getDurationTimeStatic", 59); }},
      {"显示激励评价失败----该用户是自然量用户", [] { SimulatedSdk::SetOnlineParam("pingjia2020", "3.4"); }},
      {"显示激励评价失败----该用户是自然量用户", [] { SimulatedSdk::SetOnlineParam("pingjia2020", "3.5"); }},
  };
  // One text per distinct failure, so the loop can see that the expected one was written and the
  // other seven were not.
  const char* lines[] = {"显示评价失败----网络未打开",   "显示评价失败----已经弹出了评价",
                         "显示评价失败----今天已经弹出了评价了", "显示评价失败----评价开关被关闭",
                         "显示评价失败----pingjia2020在线参数为0", "显示评价失败----开了审核",
                         "显示评价失败----时长还未达到", "显示激励评价失败----该用户是自然量用户"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    // Undoes what the previous round broke. The inner loop below stops short of the last row,
    // which is just a second value for the check that row 7 (counting from 0) already breaks.
    OpenGate();
    // Every later test broken too: the first one that fails is the only one reported.
    for (size_t j = i + 1; j < std::size(cases) - 1; ++j) cases[j].breakIt();
    // Has to come after the loop because rows 4 and 7 write the same parameter: for i = 4 the loop
    // leaves pingjia2020 at 3.4 and this call sets it to 0. In the other order the case would run
    // with the wrong value.
    cases[i].breakIt();
    // Cleared after the setup, so the count and the lines below belong to the one
    // IsCanShowEvaluate call.
    SimulatedSdk::ClearCalls();
    log.Clear();
    EXPECT_FALSE(users->IsCanShowEvaluate());
    // Holds for the first row too: with the network off the parameter is still fetched. Moving the
    // fetch behind a check would turn the count into 0 for the rows that fail earlier.
    EXPECT_EQ(SimulatedSdk::CallCount("getOnlineConfigParams"), 1u) << "the parameter is read first, once";
    for (const char* l : lines) EXPECT_EQ(log.Contains(l), std::string_view(l) == cases[i].line) << l;
  }
  // "3.4" after the running-time line and the rewarded-rating line.
  OpenGate();
  SimulatedSdk::SetOnlineParam("pingjia2020", "3.4");
  log.Clear();
  EXPECT_FALSE(users->IsCanShowEvaluate());
  EXPECT_TRUE(log.Contains("App运行时长为[120],设置的评价第一次显示时间为[60] 是否显示评价[True]"));
  EXPECT_TRUE(log.Contains("使用激励评价"));
  // Shown today already: the day the check itself brings up to date.
  OpenGate();
  GlobalData::CheckNewDay();
  GlobalData::SetLastShowEvaluateUIDay(GlobalData::Day());
  log.Clear();
  EXPECT_FALSE(users->IsCanShowEvaluate());
  EXPECT_TRUE(log.Contains("显示评价失败----今天已经弹出了评价了"));
  // Together with the check above this fixes the limit: a last-shown day equal to Day() is
  // refused, Day() - 1 passes.
  GlobalData::SetLastShowEvaluateUIDay(GlobalData::Day() - 1);
  EXPECT_TRUE(users->IsCanShowEvaluate());
  // All passed.
  OpenGate();
  log.Clear();
  EXPECT_TRUE(users->IsCanShowEvaluate());
  // Each of the failure texts contains 失败, so one search covers the whole list.
  EXPECT_FALSE(log.Contains("失败"));
}

// Covers three forms of ShowEvaluate_M: without a window, with a domain whose window is made from
// a template, and with a window the caller already has. They return true just when the window
// layer is registered and the gate is open, and the domain form also needs its template.
TEST_F(SocialTest, RatingWindowForms) {
  WindowSpy window;
  // EvaluateC is not listed, so the call for domain C below takes the path of a missing template.
  window.templates = {"EvaluateB"};
  window.object = engine::GameObject::Create("window");
  // No window layer: nothing opens, nothing breaks.
  OpenGate();
  EXPECT_FALSE(users->ShowEvaluate_M(nullptr));
  EXPECT_FALSE(users->ShowEvaluate_M(GameFrame::DomainGroup::B, nullptr));
  auto reg = GameFrame::ServiceSlotOf<IEvaluateWindow>().Register(window);
  EXPECT_TRUE(users->ShowEvaluate_M(GameFrame::DomainGroup::B, nullptr));
  log.Clear();
  // The lookup of EvaluateC gives null, so the manager logs the domain and returns false without
  // calling Show; window.shown gets no entry for it.
  EXPECT_FALSE(users->ShowEvaluate_M(GameFrame::DomainGroup::C, nullptr));
  EXPECT_TRUE(log.Contains("显示评价失败：请导入对应域名[C]的相应评价资源"));
  EXPECT_TRUE(users->ShowEvaluate_M(nullptr));
  engine::GameObject& own = *engine::GameObject::Create("own");
  EXPECT_TRUE(users->ShowEvaluate_M(&own, nullptr));
  // Four calls reach the registered window layer but two ask for a template: the name is Evaluate
  // plus the domain letter, and the other two forms skip the lookup.
  EXPECT_EQ(window.made, (std::vector<std::string>{"EvaluateB", "EvaluateC"}));
  using Shown = std::pair<std::optional<std::string>, engine::GameObject*>;
  // Three windows open after a single OpenGate, so with this spy opening one does not itself close
  // the gate. The null entry comes from the form without a window.
  EXPECT_EQ(window.shown, (std::vector<Shown>{{"1", window.object}, {"1", nullptr}, {"1", &own}}));
  // A closed gate opens nothing in any form.
  GlobalData::SetShowEvaluate(1);
  EXPECT_FALSE(users->ShowEvaluate_M(nullptr));
  EXPECT_FALSE(users->ShowEvaluate_M(&own, nullptr));
  EXPECT_FALSE(users->ShowEvaluate_M(GameFrame::DomainGroup::B, nullptr));
  EXPECT_EQ(window.shown.size(), 3u);
}

TEST_F(SocialTest, RewardedRatingChoice) {
  log.Clear();
  // With no procedure set, the choice ends in a log line that names the setter to call.
  users->DriveEvaluateUserChoise(5);
  EXPECT_TRUE(log.Contains("激励评价流程未赋值，请调用:SetDriveEvaluateProcedure"));
  // Shared ownership lets the test read the spy after handing it over, and keeps it alive when the
  // manager drops its own reference.
  auto stars = std::make_shared<StarsSpy>();
  users->SetDriveEvaluateProcedure(stars);
  users->DriveEvaluateUserChoise(4);
  EXPECT_TRUE(stars->answered);
  EXPECT_EQ(stars->closes, 1);
  // A later game start forgets the procedure.
  NUVSDKManager::InitSDK();
  // The check follows one frame after InitSDK; whoever wants the rewarded rating after a restart
  // has to set the procedure again.
  h.Step();
  EXPECT_FALSE(users->driveEvaluate);
}

TEST_F(SocialTest, WhatEachShareSends) {
  SimulatedSdk::SetAnswer("getShareUrl", "https://s.example/app");
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* method;
    nlohmann::json args;
  };
  using J = nlohmann::json;
  const std::vector<std::string> two{"a", "b"};
  // The rows run in order and their settings stay: the second sets EnShare, whose text Come then
  // replaces the caller's Park!. ShowShare sends the message joined to the share address twice,
  // then the address alone. The shareApp rows end with the length of the list, so two names give 2
  // and an absent list gives an empty array and 0. Braces build a JSON array even around a single
  // value.
  const Case cases[] = {
      {"ShowShare, no EnShare", [&] { users->ShowShare("Park!", "ignored"); }, "shareText",
       J{"Park!https://s.example/app", "Park!https://s.example/app", "https://s.example/app"}},
      {"ShowShare, EnShare", [&] { SimulatedSdk::SetOnlineParam("EnShare", "Come"); users->ShowShare("Park!", ""); },
       "shareText", J{"Comehttps://s.example/app", "Comehttps://s.example/app", "https://s.example/app"}},
      {"ShowShareApp 3", [&] { users->ShowShareApp(0, "", ""); }, "shareApp", J{0, "", "", "", J::array(), 0}},
      {"ShowShareApp 4", [&] { users->ShowShareApp(2, "t", "c", two); }, "shareApp", J{2, "t", "c", "", two, 2}},
      {"ShowShareApp 4 none", [&] { users->ShowShareApp(2, "t", "c", std::nullopt); }, "shareApp",
       J{2, "t", "c", "", J::array(), 0}},
      {"ShowShareApp 5", [&] { users->ShowShareApp(1, "t", "c", "img.png", two); }, "shareApp",
       J{1, "t", "c", "img.png", two, 2}},
      {"WXShareAppMessage", [&] { users->WXShareAppMessage("t", "http://i/p.png"); }, "shareApp",
       J{0, "t", "", "http://i/p.png", J::array(), 0}},
      {"FirebaseDynamicLinks", [&] { users->FirebaseDynamicLinks("T", "C", "lv=3"); }, "gameShareDynamicLinks",
       J{R"({"title":"T","content":"C","urlparam":"lv=3"})"}},
      {"Unlock", [&] { users->GameServiceUnlockAchievements(1, "ach_9", 2); }, "gameServiceUnlockAchievements",
       J{1, "ach_9", 2}},
      {"ShowAchievements", [&] { users->GameServiceShowAchievements(); }, "gameServiceShowAchievements", J::array()},
      {"Privacy", [&] { users->GotoPrivacyPolicyForeignStatic(); }, "gotoPrivacyPolicyForeignStatic", J::array()},
      {"Terms", [&] { users->GotoTermsServiceForeignStatic(); }, "gotoTermsServiceForeignStatic", J::array()},
      {"ShowEvaluate", [&] { users->ShowEvaluate(); }, "showEvaluate", J::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedSdk::ClearCalls();
    c.run();
    // Picks out the row's own method, so a helper call such as the one that fetches the share
    // address does not disturb the count.
    const auto sent = ArgsOf(c.method);
    // Guards sent[0]. A failed ASSERT leaves the whole test, so the rows after a failing one do
    // not run.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.args);
  }
}

TEST_F(SocialTest, AnswersAndLogLines) {
  SimulatedSdk::SetAnswer("getShareMode", 3);
  SimulatedSdk::SetAnswer("getEvaluateMode", 2);
  SimulatedSdk::SetAnswer("gameServiceIsShowAchievements", true);
  SimulatedSdk::SetAnswer("isShowForeignPolicy", true);
  SimulatedSdk::SetAnswer("gameGetCurDynamicLinks", "https://l.example/x");
  EXPECT_EQ(users->GetShareMode(), 3);
  EXPECT_EQ(users->GetEvaluateMode(), 2);
  EXPECT_TRUE(users->IsShowForeignPolicy());
  log.Clear();
  EXPECT_TRUE(users->GameServiceIsShowAchievements());
  EXPECT_EQ(users->FirebaseGetDynamicLinks(), "https://l.example/x");
  users->GameServiceUnlockAchievements(1, "ach_9", 2);
  users->GameServiceShowAchievements();
  users->FirebaseDynamicLinks("T", "", "p");
  users->ShowShareApp(1, "t", "c", "i.png", std::vector<std::string>{"a", "b"});
  // Booleans are logged as True and False, and a list is joined with commas before its count: a
  // and b give Args[a,b]count[2]. The JSON is matched as text, so its key order counts as well.
  for (const char* line : {"调用代理层gameServiceIsShowAchievements: 结果为:[True]",
                           "调用代理层gameGetCurDynamicLinks: 结果为:[https://l.example/x]",
                           "调用代理层gameServiceUnlockAchievements:atype[1]achievementId[ach_9]increment[2]",
                           "调用代理层gameServiceShowAchievements:",
                           R"(调用代理层gameShareDynamicLinks:aJson[{"title":"T","content":"","urlparam":"p"}])",
                           "调用安卓shareApp: Sharetype[1]title[t]content[c]imgFile[i.png]Args[a,b]count[2]"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // The ignore branch: defaults, nothing sent, the proxy lines still written.
  GameFrame::AppSetting::IsIgnoreSDK = true;
  // Drops the calls of the first half, which would otherwise make the empty check below fail.
  SimulatedSdk::ClearCalls();
  log.Clear();
  EXPECT_FALSE(users->GameServiceIsShowAchievements());
  EXPECT_EQ(users->FirebaseGetDynamicLinks(), std::nullopt);
  users->ShowShareApp(0, "", "");
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
  EXPECT_TRUE(log.Contains("调用代理层gameServiceIsShowAchievements: 结果为:[False]"));
  EXPECT_TRUE(log.Contains("调用代理层gameGetCurDynamicLinks: 结果为:[null]"));
}

TEST_F(SocialTest, WhatEachAccountCallSends) {
  using J = nlohmann::json;
  struct Case {
    const char* method;
    std::function<void()> run;
    J args;
  };
  // The arguments are compared with their JSON types: the login type 4 must arrive as a number,
  // the type "2" as a string.
  const Case cases[] = {
      {"loginAppServerStatic", [&] { users->LoginAppServerStatic(); }, J::array()},
      {"loginUploadUserDataStatic", [&] { users->LoginUploadUserDataStatic("k", "v"); }, J{"k", "v"}},
      {"loginGetUserDataStatic", [&] { users->LoginGetUserDataStatic("k"); }, J{"k"}},
      {"loginDismissDialog", [&] { users->LoginDismissDialog(); }, J::array()},
      {"serverLoginShowUserCenterStatic", [&] { users->ServerLoginShowUserCenterStatic(); }, J::array()},
      {"serverLoginAppStatic", [&] { users->ServerLoginAppStatic(); }, J::array()},
      {"serverLoginAppOtherTypeStatic", [&] { users->ServerLoginAppOtherTypeStatic(4); }, J{4}},
      {"serverNoUiLoginAppStatic", [&] { users->ServerNoUiLoginAppStatic("2", "open-1", "pw-secret"); },
       J{"2", "open-1", "pw-secret"}},
      {"serverNoUiLoginSwitchAccount", [&] { users->ServerNoUiLoginSwitchAccount("3", "open-2", "pw-secret"); },
       J{"3", "open-2", "pw-secret"}},
      {"serverLoginGetUnionCodeStatic", [&] { users->ServerLoginGetUnionCodeStatic("2", "138"); }, J{"2", "138"}},
      {"serverLoginClearInfoStatic", [&] { users->ServerLoginClearInfoStatic(); }, J::array()},
      {"setUserPropertyStatic", [&] { users->SetUserPropertyStatic("lv", "9"); }, J{"lv", "9"}},
  };
  // Cleared once, not per row, so the password check below covers the log lines of all these calls
  // together.
  log.Clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    SimulatedSdk::ClearCalls();
    c.run();
    const auto sent = ArgsOf(c.method);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.args);
  }
  // The password does reach the platform, as the expected arguments show, but the log line stops
  // at type and openId.
  EXPECT_TRUE(log.Contains("调用安卓serverNoUiLoginAppStatic: atype[2] openId[open-1]"));
  EXPECT_FALSE(log.Contains("pw-secret"));
  // Answers, and the call only another platform has: nothing goes over the bridge.
  SimulatedSdk::SetAnswer("serverLoginStateStatic", 2);
  SimulatedSdk::SetAnswer("loginServerStateStatic", 1);
  SimulatedSdk::SetAnswer("serverLoginSupportItemInfoStatic", "[2,3]");
  EXPECT_EQ(users->ServerLoginStateStatic(), 2);
  EXPECT_EQ(users->LoginServerStateStatic(), 1);
  EXPECT_EQ(users->ServerLoginSupportItemInfoStatic(), "[2,3]");
  // Empties the record because the three answers above were fetched over the bridge.
  SimulatedSdk::ClearCalls();
  users->SetFirebaseUserPropertyStatic("k", "v");
  EXPECT_TRUE(SimulatedSdk::Calls().empty());
}

}  // namespace
