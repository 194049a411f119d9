// The permission registry, the ad-tracking consent offer and panel, and the
// redeem-code and cloud-archive answers on the simulated platform.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SaveQueue.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/IDFAHelper.h"
#include "sdk/ISDK.h"
#include "sdk/PermissionMgr.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimRedeem.h"
#include "tests/sdk/SdkFixture.h"

namespace {

using GameFrame::GlobalData;

// The platform's tracking state, scripted through another platform's interface.
struct TrackingSdk : ISDK {
  // Both pointers refer to fixture members. The state is read at call time, so a test can change
  // the tracking value while a panel is open. The fixture has to outlive the SDK manager's use of
  // this object.
  int32_t* state;
  std::vector<std::string>* calls;
  TrackingSdk(int32_t* s, std::vector<std::string>* c) : state(s), calls(c) {}
  int32_t GetATTrackStateStatic() override { return *state; }
  void ShowAllowedUserATTrackStatic() override { calls->push_back("prompt"); }
  void ShowPreferences() override { calls->push_back("preferences"); }
  // Records repeats as well, so a report sent twice by the code under test would show up twice.
  void OnEventOnlyOnce(const std::string& id, const std::string& label) override { calls->push_back(id + ":" + label); }
};

// Combines stored consent options with a scripted tracking state. Button presses and reports end
// up in one ordered list, and rewards are counted separately.
class Consent : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // The stored options are emptied and opened before the SDK starts, so no flag from an earlier
    // test decides a state here.
    GameFrame::UserDataPrefs::ResetForTests();
    GameFrame::UserDataPrefs::OnInit();
    Init();
    // The platform type picks the route: with this value the calls go to the interface set on the
    // next line, while the Google value used further down sends them to the simulated Android
    // side.
    GameFrame::AppSetting::EPlatformType = GameFrame::EReleasePlatform::RPWebGL_DY;
    NUVSDKManager::Instance()->SetOtherPlatformSdk(std::make_unique<TrackingSdk>(&tracking, &calls));
    // A static member, so it would otherwise carry the last test's state into this one.
    IDFAHelper::State = 0;
  }
  void TearDown() override {
    GameFrame::UserDataPrefs::ResetForTests();
    SdkFixture::TearDown();
  }
  // A panel with its two buttons and its note.
  IDFAMono* Panel() {
    auto* panel = engine::GameObject::Create("ConsentPanel");
    auto part = [&](const char* name, bool button) {
      auto* g = engine::GameObject::Create(name);
      g->transform()->SetParent(panel->transform(), false);
      if (button) g->AddComponent<engine::Button>();
      return g;
    };
    auto* open = part("btnOpenIDFA", true);
    auto* receive = part("btnReceiveAward", true);
    auto* tips = part("objReceiveTips", false);
    // The component's fields are filled before the first Step, so its first frame already finds
    // the buttons, the note and the reward callback.
    auto* mono = panel->AddComponent<IDFAMono>();
    mono->btnOpenIDFA = open->GetComponent<engine::Button>();
    mono->btnReceiveAward = receive->GetComponent<engine::Button>();
    mono->objReceiveTips = tips;
    mono->ReceiveAwardCallBack = [this] { ++rewards; };
    h.Step();
    return mono;
  }
  // Turns the visible parts into one string, in the fixed order open, receive, note. The blank
  // after "open" and "receive" belongs to the expected values.
  std::string Shown(IDFAMono* m) {
    std::string out;
    if (m->btnOpenIDFA->gameObject()->ActiveSelf()) out += "open ";
    if (m->btnReceiveAward->gameObject()->ActiveSelf()) out += "receive ";
    if (m->objReceiveTips->ActiveSelf()) out += "note";
    return out;
  }
  static void Click(engine::Button* b) { b->onClick.Invoke(); }
  int32_t tracking = 0;
  std::vector<std::string> calls;
  int rewards = 0;
};

TEST_F(Consent, TrackingStateAndStoredOptionsGiveTheStateAndTheReports) {
  // Tracking 1 counts as allowed and gives state 2; 2 gives state 0; the other values, even 7,
  // count as not allowed and give state 1. A stored award turns states 1 and 2 into 3. A report
  // goes out when the stored open flag changes: with tracking -1 and both flags set, open goes
  // from 1 to 0, "Close" is reported and the state is 3.
  struct Case {
    int32_t tracking;
    int32_t isOpen, received;  // stored before
    int32_t state, isOpenAfter;
    std::vector<std::string> reports;
  } cases[] = {
      {2, 1, 1, 0, 1, {}},  // no offer, whatever is stored; nothing changes
      {1, 0, 0, 2, 1, {"IDFAreward:Open_CarPark"}},
      {1, 0, 1, 3, 1, {"IDFAreward:Open_CarPark"}},
      {0, 0, 0, 1, 0, {}},
      {0, 1, 0, 1, 0, {"IDFAreward:Close_CarPark"}},
      {0, 0, 1, 3, 0, {}},  // received: only the note, and no "Close" unless it was open
      {-1, 1, 1, 3, 0, {"IDFAreward:Close_CarPark"}},
      {7, 0, 0, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tracking) + "/" + std::to_string(c.isOpen) + std::to_string(c.received));
    tracking = c.tracking;
    // The options are stored before RefreshState, which compares the old open flag with the
    // tracking state and then overwrites it.
    GlobalData::SetIDFAIsOpen(c.isOpen);
    GlobalData::SetIDFAReceiveAward(c.received);
    calls.clear();
    EXPECT_EQ(IDFAHelper::RefreshState(), c.state);
    EXPECT_EQ(IDFAHelper::State, c.state);
    EXPECT_EQ(GlobalData::IDFAIsOpen(), c.isOpenAfter);
    EXPECT_EQ(calls, c.reports);
  }
}

TEST_F(Consent, TheOpenButtonAsksThePromptOrTheSettingsOnlyWhileNotAllowed) {
  // Tracking -1 leads to the system prompt, while 0 leads to the settings page. The click report
  // comes first in both cases.
  struct Case {
    int32_t tracking;
    std::vector<std::string> calls;
  } cases[] = {{-1, {"IDFAreward:Click_CarPark", "prompt"}},
               {0, {"IDFAreward:Click_CarPark", "preferences"}},
               {2, {}},  // State 0: the tap does nothing
               {1, {}}};  // State 2
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tracking);
    tracking = c.tracking;
    // A stored award would give state 3 instead of 1, and these rows need the state that offers
    // the open button.
    GlobalData::SetIDFAReceiveAward(0);
    IDFAHelper::RefreshState();
    // Drops the open or close report that RefreshState may just have sent, leaving what the tap
    // itself causes.
    calls.clear();
    IDFAHelper::OnOpenClick();
    EXPECT_EQ(calls, c.calls);
  }
  // On Android the state is 0 and the settings page is the platform's.
  GameFrame::AppSetting::EPlatformType = GameFrame::EReleasePlatform::RPGoogle;
  // State was left at 2 by the last row, so it has to be worked out again for the new platform.
  IDFAHelper::RefreshState();
  IDFAHelper::OnOpenClick();
  // The earlier rows went to the scripted interface, so the simulated SDK has seen this one call.
  EXPECT_EQ(SimulatedSdk::CallCount("showPreferences"), 1u);
}

TEST_F(Consent, AllowedWhileThePanelIsOpenPaysWithinASecondOnce) {
  // Set before the panel is built, because the panel notes its starting state and pays by itself
  // when it started as not allowed.
  tracking = 0;
  IDFAMono* panel = Panel();
  EXPECT_EQ(Shown(panel), "open ");
  EXPECT_EQ(panel->startState, 1);
  tracking = 1;  // allowed in the system's prompt
  const double allowedAt = engine::Time::ScaledTime();
  // Runs until the reward arrives, with 120 steps as a limit so that a missing reward fails the
  // test instead of hanging it.
  for (int i = 0; i < 120 && rewards == 0; ++i) h.Step();
  EXPECT_EQ(rewards, 1);
  // The bound is the one-second check interval plus a little room for whole frames.
  EXPECT_LE(engine::Time::ScaledTime() - allowedAt, 1.1);
  EXPECT_EQ(Shown(panel), "note");
  EXPECT_EQ(GlobalData::IDFAReceiveAward(), 1);
  // The checks stop once received.
  calls.clear();
  // Three seconds would cover several more checks, so neither a second reward nor a report may
  // appear.
  h.StepSeconds(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(Consent, OpenedAlreadyAllowedOnlyTheTapPays) {
  // Allowed before the panel opens, so no change happens while it is shown and the periodic check
  // has nothing to pay for.
  tracking = 1;
  IDFAMono* panel = Panel();
  EXPECT_EQ(Shown(panel), "receive ");
  h.StepSeconds(3);
  EXPECT_EQ(rewards, 0);
  Click(panel->btnReceiveAward.Get());
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Shown(panel), "note");
  // The panel again: the note only.
  tracking = 0;
  // A fresh panel with tracking no longer allowed: the stored award outweighs the tracking state,
  // so the open button does not come back.
  EXPECT_EQ(Shown(Panel()), "note");
}

// A permission request with a fixed priority and due flag; it ignores the times passed to IsDue.
// Requests append a name to a list owned by the test, so that list shows which one was picked.
struct Ask : PermissionRequest {
  int32_t priority;
  bool due;
  std::vector<std::string>* made;
  std::string name;
  Ask(int32_t p, bool d, std::vector<std::string>* m, std::string n) : priority(p), due(d), made(m), name(std::move(n)) {}
  int32_t Priority() override { return priority; }
  bool IsDue(int32_t, float) override { return due; }
  void Request() override { made->push_back(name); }
};

TEST_F(Consent, PermissionsOneDueRequestOfTheHighestPriority) {
  std::vector<std::string> made;
  PlatformSDKFacade facade;  // what the framework calls at home-screen entries and at shutdown
  // The registry is static. Clearing it also switches it off, which the first call below relies
  // on.
  PermissionMgr::ClearPermissions();
  PermissionMgr::Permissions[PermissionType::Push] = std::make_shared<Ask>(3, true, &made, "push");
  PermissionMgr::Permissions[PermissionType::IDFA] = std::make_shared<Ask>(3, true, &made, "idfa");
  h.Log().Clear();
  // Off: the first line only.
  facade.RequestDuePermission(1, 2.5f);
  EXPECT_TRUE(h.Log().Contains("IDFA:触发申请权限OpenHomeUITimes=[1] GameTimes=[2.5]"));
  EXPECT_FALSE(h.Log().Contains("IDFA:寻找定义的权限"));
  EXPECT_TRUE(made.empty());
  PermissionMgr::Enabled = true;
  // Both requests are due with priority 3. One request is made, and a later entry of the same
  // priority does not replace the first.
  facade.RequestDuePermission(2, 3);
  EXPECT_EQ(made, (std::vector<std::string>{"push"})) << "of equal ones the first met";
  // Priorities 1 and 3: the higher; none due: nothing.
  PermissionMgr::Permissions[PermissionType::Push] = std::make_shared<Ask>(1, true, &made, "push");
  // Push now has priority 1 against 3 for the other, so being met first no longer helps it.
  facade.RequestDuePermission(3, 3);
  EXPECT_EQ(made.back(), "idfa");
  // The cast holds because both registered entries are Ask objects.
  for (auto& [type, ask] : PermissionMgr::Permissions) static_cast<Ask&>(*ask).due = false;
  made.clear();
  facade.RequestDuePermission(4, 3);
  EXPECT_TRUE(made.empty());
  // Entries and the enabled flag are static, so they are reset through the facade before the next
  // test can meet them.
  facade.ClearPermissions();
  EXPECT_FALSE(PermissionMgr::Enabled);
  EXPECT_TRUE(PermissionMgr::Permissions.empty());
}

// Listens to the tool manager's redeem events and keeps what they deliver. Lists and records are
// replaced by each answer, so a failed one leaves them empty, while the code lists grow in order.
class Redeem : public sdktest::SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Archive values are kept on disk, so a file from an earlier run could answer a pull that
    // should find nothing.
    std::filesystem::remove(SimRedeem::ArchiveFile());
    SimulatedSdk::LoadSettingsText(R"({"redeem":{"activities":[{"id":3,"name":"spring"}],
      "records":{"3":{"id":3,"rewardType":2,"status":0,"name":"spring gift","deviceId":"device-secret-1"}}}})");
    // Comes after the settings text, so the simulated activities and records are in place when the
    // SDK starts.
    Init();
    tool = SDKToolManager::Instance();
    tool->CDKActivityInfo.Add([this](int32_t code, const std::optional<std::vector<CDKActivity>>& list) {
      activityCode = code;
      activities = list;
    });
    tool->GenerateCdk.Add([this](int32_t code, const std::string& msg) { generated.emplace_back(code, msg); });
    tool->VerifyCdk.Add([this](int32_t code, const std::optional<CDKInfo>& info) {
      verified.push_back(code);
      record = info;
    });
    tool->OffCodeCdk.Add([this](int32_t code, const std::string&) { writtenOff.push_back(code); });
  }
  // Takes the same path as a platform answer: sent by callback name to the receiver object, then
  // two steps for delivery.
  void Answer(const char* callback, const std::optional<std::string>& text) {
    engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, callback, text);
    h.Step(2);
  }
  SDKToolManager* tool = nullptr;
  // Starts at 99, a code none of the answers use, so a callback that never came cannot look like a
  // result.
  int32_t activityCode = 99;
  std::optional<std::vector<CDKActivity>> activities;
  std::vector<std::pair<int32_t, std::string>> generated;
  std::vector<int32_t> verified, writtenOff;
  std::optional<CDKInfo> record;
};

TEST_F(Redeem, AnswersAsThePlatformSendsThem) {
  // The msg member is itself JSON text, so it is parsed a second time. The id "3" becomes 3, "x"
  // becomes 0, and the bare 7 is left out.
  Answer("redeemGetAllInfoCallback", R"({"code":1,"msg":"[{\"id\":\"3\",\"name\":\"a\"},{\"id\":\"x\",\"name\":\"b\"},7]"})");
  EXPECT_EQ(activityCode, 1);
  EXPECT_EQ(activities, (std::vector<CDKActivity>{{3, "a"}, {0, "b"}})) << "an element that is no object is skipped";
  // A missing code and text that is no JSON both read as code 0. Code 1 with a msg that is no
  // array turns into -1. None of the four delivers a list.
  struct Case {
    const char* text;
    int32_t code;
  } lists[] = {{R"({"code":0})", 0}, {R"({"msg":"[]"})", 0}, {R"({"code":1,"msg":"\"x\""})", -1}, {"not json", 0}};
  for (const auto& c : lists) {
    Answer("redeemGetAllInfoCallback", c.text);
    EXPECT_EQ(activityCode, c.code) << c.text;
    EXPECT_FALSE(activities) << c.text;
  }
  Answer("redeemGetAllInfoCallback", R"({"code":1,"msg":"[]"})");
  // An empty list is a valid answer and differs from having no list.
  EXPECT_EQ(activities, std::vector<CDKActivity>{});

  Answer("redeemVerifyCodeCallback", R"({"code":1,"msg":"{\"id\":5,\"name\":\"n\"}"})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->status, 0);
  EXPECT_EQ(record->id, 5);
  // The msg is an array where a record must be an object, so the code becomes -1 and the record
  // from the previous answer is gone.
  Answer("redeemVerifyCodeCallback", R"({"code":1,"msg":"[1]"})");
  EXPECT_EQ(verified.back(), -1);
  EXPECT_FALSE(record);
  Answer("redeemGetCodeCallback", R"({"code":2,"msg":"m"})");
  EXPECT_EQ(generated.back(), (std::pair<int32_t, std::string>{2, "m"}));
}

TEST_F(Redeem, ACodeOfAnActivityVerifiesUntilWrittenOffAndNeverReachesTheLog) {
  tool->RedeemGetAllInfoStatic();
  h.Step(2);
  EXPECT_EQ(activities, (std::vector<CDKActivity>{{3, "spring"}}));
  // Activity 3 is in the settings and 9 is not, so the answers carry codes 1 and 2 in the order
  // asked.
  tool->RedeemGetCodeStatic("3");
  tool->RedeemGetCodeStatic("9");
  h.Step(2);
  ASSERT_EQ(generated.size(), 2u);
  EXPECT_EQ(generated[0].first, 1);
  EXPECT_EQ(generated[1].first, 2) << "no such activity";
  const std::string code = generated[0].second;
  tool->RedeemVerifyCodeStatic(code);
  h.Step(2);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->name, "spring gift");
  EXPECT_EQ(record->rewardType, 2);
  // The same code is written off twice: the first time succeeds with 1, the second gives 2 because
  // the code is used up.
  for (int i = 0; i < 2; ++i) {
    tool->RedeemOffCodeStatic("3", code);
    h.Step(2);
  }
  EXPECT_EQ(writtenOff, (std::vector<int32_t>{1, 2})) << "a write-off uses it up";
  // Verifying again after the write-off gives 2, where the first verification gave 1.
  tool->RedeemVerifyCodeStatic(code);
  h.Step(2);
  EXPECT_EQ(verified, (std::vector<int32_t>{1, 2}));
  // The log may show the first two characters and the length of a code, but not the whole code,
  // and not the device id from the record either.
  EXPECT_FALSE(h.Log().Contains(code));
  EXPECT_FALSE(h.Log().Contains("device-secret-1"));
  EXPECT_TRUE(h.Log().Contains("调用安卓redeemVerifyCodeStatic: CdkCode[SI***(" + std::to_string(code.size()) + ")]"));
}

TEST_F(Redeem, TheCloudArchiveKeepsAValueOverARestartWithoutLoggingIt) {
  std::vector<UpLoadCloudArchiveResult> uploads;
  std::vector<PullCloudArchiveResult> pulls;
  tool->UploadCloudArchiveCallBack().Add([&](const UpLoadCloudArchiveResult& r) { uploads.push_back(r); });
  // The token is kept because removing a listener needs it.
  auto token = tool->PullCloudArchiveCallBack().Add([&](const PullCloudArchiveResult& r) { pulls.push_back(r); });
  tool->UploadCloudArchive("save", "level=12;gold=900");
  h.Step(2);
  ASSERT_EQ(uploads.size(), 1u);
  // In archive answers 0 means success, unlike the redeem answers, where 1 does.
  EXPECT_EQ(uploads[0].code, 0);
  EXPECT_EQ(uploads[0].key, "save");
  // Writes out the queued save before the shutdown, since the restarted platform can find just
  // what has been stored.
  engine::SaveQueue::Flush();
  // A new process: the platform still has it.
  NUVSDKManager::Shutdown();
  h.Step();
  SimulatedSdk::Install();
  Init();
  // The old pointer belongs to the manager that was shut down, and its listeners went with it, so
  // both are fetched and added anew.
  tool = SDKToolManager::Instance();
  token = tool->PullCloudArchiveCallBack().Add([&](const PullCloudArchiveResult& r) { pulls.push_back(r); });
  tool->PullCloudArchive("save");
  tool->PullCloudArchive("missing");
  h.Step(2);
  // Two answers for two pulls; a listener surviving from before the restart would have made it
  // four.
  ASSERT_EQ(pulls.size(), 2u);
  EXPECT_EQ(pulls[0].value, "level=12;gold=900");
  EXPECT_EQ(pulls[1].code, 1);
  EXPECT_FALSE(h.Log().Contains("level=12;gold=900"));
  // Seventeen is the length of "level=12;gold=900": 8 characters, a semicolon and 8 more. The size
  // is logged in place of the value.
  EXPECT_TRUE(h.Log().Contains("调用安卓uploadCloudArchive: key[save] value size[17]"));

  // An answer that is no JSON object: code -1 and nothing else; a removed listener hears nothing.
  Answer("pullCloudArchiveCallback", "oops");
  EXPECT_EQ(pulls.back().code, -1);
  EXPECT_EQ(pulls.back().key, "");
  Answer("pullCloudArchiveCallback", R"({"code":0,"key":"k","value":"v"})");
  EXPECT_EQ(pulls.back().value, "v");
  // Removes the listener added after the restart, so the same answer as before must leave the
  // count unchanged.
  tool->PullCloudArchiveCallBack().Remove(token);
  const size_t before = pulls.size();
  Answer("pullCloudArchiveCallback", R"({"code":0,"key":"k","value":"v"})");
  EXPECT_EQ(pulls.size(), before);
  EXPECT_TRUE(h.Log().Contains("下载游戏数据pullCloudArchiveCallback回调：[code=0 key=k value size=1]"));
}

}  // namespace
