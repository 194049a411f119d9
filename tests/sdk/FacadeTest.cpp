/*
 * Checks how platform calls are routed and how the SDK object behaves over its life. The first
 * tests send one operation per result type through SdkCall and see whether nobody, a substitute
 * ISDK or the Java bridge answers. The later ones start NUVSDKManager on the simulated SDK, feed
 * it bridge messages, keys and touches, and watch its events, cached switches and bound buttons.
 * Bridge messages and input take effect when a frame is stepped, so nearly every stimulus is
 * followed by h.Step before its result is read.
 */
#include <functional>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "sdk/AndroidClass.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkCall.h"
#include "tests/sdk/SdkFixture.h"

using namespace sdktest;
using engine::JavaType;
using engine::JavaValue;
using GameFrame::AppSetting;
using GameFrame::EReleasePlatform;
using GameFrame::LogTAG;

namespace {

// One operation per result type, built the way every facade operation is.
struct Probe {
  std::vector<std::string> called;  // "isdk:<name>" or "java:<name>"
};
// RecordingSdk writes through this pointer without a null check. A test must point it at a living
// Probe before any call and set it back to null before that local object goes away.
Probe* g_probe = nullptr;

// The numbers and the text differ from those scripted for Java, for example 7 against 3 starts, so
// a result shows who produced it. The bool is true on both sides, and there the recorded calls
// make the difference.
class RecordingSdk : public ISDK {
 public:
  std::optional<std::string> GetPackageName() override { g_probe->called.push_back("isdk:text"); return "from-isdk"; }
  bool IsWifi() override { g_probe->called.push_back("isdk:bool"); return true; }
  int32_t GetStartNum() override { g_probe->called.push_back("isdk:int32"); return 7; }
  // Needs more than 32 bits, so a narrowing anywhere on the way would change the result.
  int64_t GetFirstInstallTime() override { g_probe->called.push_back("isdk:int64"); return 1LL << 40; }
  float GetEffectsVolume() override { g_probe->called.push_back("isdk:float"); return 0.25f; }
  void ShowPreferences() override { g_probe->called.push_back("isdk:void"); }
  // Declaring this overload hides the two-argument one of the base class; the using declaration
  // below brings it back into view.
  void ShowVideoStatic(int32_t flag) override { g_probe->called.push_back("isdk:video" + std::to_string(flag)); }
  using ISDK::ShowVideoStatic;
};

// Hands Shape two ways to make the call, one for an ISDK and one for the Java bridge, and lets it
// choose. The proxy line is logged afterwards from the outcome, whichever way was taken.
template <class R>
R Op(const char* kind, std::function<R(ISDK&)> other, const char* javaMethod) {
  using SdkCall::Bridge;
  // A void result cannot be stored in a variable or logged, so this branch passes an empty text as
  // the result.
  if constexpr (std::is_void_v<R>) {
    SdkCall::Shape<void>(other, [&] { SdkCall::BridgeVoid(AndroidClass::GameActHelper(), {}, javaMethod); });
    SdkCall::ProxyLog(LogTAG::SDK, javaMethod, ":", "");
    return;
  } else {
    R r = SdkCall::Shape<R>(other, [&] { return Bridge<R>(AndroidClass::GameActHelper(), {}, javaMethod); });
    SdkCall::ProxyLog(LogTAG::SDK, javaMethod, ":", r);
    return r;
  }
}

TEST_F(SdkFixture, TheCallShapeTakesOneBranchForEveryResultType) {
  SimulatedSdk::SetAnswer("getPackageName", "from-java");
  SimulatedSdk::SetAnswer("isWifi", true);
  SimulatedSdk::SetAnswer("getStartNum", 3);
  SimulatedSdk::SetAnswer("getFirstInstallTime", int64_t{1} << 41);
  // The sim answers the effects volume from its sound pool.
  engine::AndroidJavaClass(AndroidClass::kCommonClass).CallStatic("setEffectsVolume", 0.5f);
  NUVSDKManager* m = NUVSDKManager::Instance();
  Probe probe;
  g_probe = &probe;

  // Ignore reaches nobody. In native mode the ISDK answers if one is set, otherwise the call falls
  // back to Java. The last branch is an ordinary platform that goes to Java directly.
  enum class Branch { Ignore, NativeWithIsdk, NativeWithout, Java };
  struct Case {
    const char* name;
    Branch branch;
    const char* who;  // "none", "isdk" or "java"
  } cases[] = {{"ignore", Branch::Ignore, "none"},
               {"native with ISDK", Branch::NativeWithIsdk, "isdk"},
               {"native without ISDK", Branch::NativeWithout, "java"},
               {"Java", Branch::Java, "java"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppSetting::IsIgnoreSDK = c.branch == Branch::Ignore;
    // The ignore row also runs in native mode with an ISDK installed, so it shows that IsIgnoreSDK
    // wins over both.
    AppSetting::EPlatformType =
        c.branch == Branch::Java ? EReleasePlatform::RPGoogle : EReleasePlatform::RPWebGL_DY;
    // The manager takes ownership of the substitute. The Java row gets one too, which proves that
    // the platform type decides and not the mere presence of an ISDK.
    m->SetOtherPlatformSdk(c.branch == Branch::NativeWithout ? nullptr : std::make_unique<RecordingSdk>());
    probe.called.clear();
    SimulatedSdk::ClearCalls();
    h.Log().Clear();

    auto text = Op<std::optional<std::string>>("text", [](ISDK& o) { return o.GetPackageName(); }, "getPackageName");
    bool b = Op<bool>("bool", [](ISDK& o) { return o.IsWifi(); }, "isWifi");
    int32_t i = Op<int32_t>("int32", [](ISDK& o) { return o.GetStartNum(); }, "getStartNum");
    int64_t l = Op<int64_t>("int64", [](ISDK& o) { return o.GetFirstInstallTime(); }, "getFirstInstallTime");
    float f = Op<float>("float", [](ISDK& o) { return o.GetEffectsVolume(); }, "getEffectsVolume");
    Op<void>("void", [](ISDK& o) { o.ShowPreferences(); }, "showPreferences");

    const std::string who = c.who;
    if (who == "none") {
      // An ignored call yields the empty value of its type: no text, false or zero.
      EXPECT_EQ(text, std::nullopt);
      EXPECT_EQ(std::make_tuple(b, i, l, f), std::make_tuple(false, 0, int64_t{0}, 0.0f));
    } else if (who == "isdk") {
      EXPECT_EQ(text, std::optional<std::string>("from-isdk"));
      EXPECT_EQ(std::make_tuple(b, i, l, f), std::make_tuple(true, 7, int64_t{1} << 40, 0.25f));
    } else {
      EXPECT_EQ(text, std::optional<std::string>("from-java"));
      EXPECT_EQ(std::make_tuple(b, i, l, f), std::make_tuple(true, 3, int64_t{1} << 41, 0.5f));
      EXPECT_TRUE(h.Log().Contains("调用安卓isWifi::  返回值为：[True]"));
      EXPECT_TRUE(h.Log().Contains("调用安卓showPreferences: "));
    }
    // Six operations run per row. Checking both counts shows that a call goes to one side and
    // never to both.
    EXPECT_EQ(probe.called.size(), who == "isdk" ? 6u : 0u);
    EXPECT_EQ(SimulatedSdk::Calls().size(), who == "java" ? 6u : 0u);
    // The proxy line is written in every branch.
    EXPECT_TRUE(h.Log().Contains("调用代理层getStartNum: 结果为:[" + std::to_string(i) + "]"));
    // A missing text is logged as the word null, not as an empty string.
    EXPECT_TRUE(h.Log().Contains("调用代理层getPackageName: 结果为:[" + text.value_or("null") + "]"));
  }
  g_probe = nullptr;
}

TEST_F(SdkFixture, TheTwoArgumentVideoCallReachesTheOneArgumentOverride) {
  Probe probe;
  g_probe = &probe;
  RecordingSdk sdk;
  // Called through the base type, the two-argument version forwards to the virtual one-argument
  // version. The override sees 4, and the 9 is dropped.
  static_cast<ISDK&>(sdk).ShowVideoStatic(4, 9);
  EXPECT_EQ(probe.called, std::vector<std::string>{"isdk:video4"});
  // ISDK can be created by itself: an operation that a platform does not override gives an empty
  // value instead of failing.
  ISDK nothing;
  EXPECT_EQ(nothing.GetDeviceId(), std::nullopt);
  EXPECT_FALSE(nothing.IsShowPolicy());
  EXPECT_EQ(nothing.GetServerTimeStatic(), 0);
  g_probe = nullptr;
}

TEST_F(SdkFixture, InitSdkBuildsTheSixManagersOnceOnAPersistentObject) {
  NUVSDKManager::InitSDK();
  NUVSDKManager* m = NUVSDKManager::Instance();
  engine::GameObject* obj = m->SdkObject();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->Name(), "NUVSDKManager");
  std::vector<std::string> order;
  // Sorts the components by type in the order they were added; others on the object, such as the
  // manager itself, match no branch and are skipped.
  for (auto& c : obj->Components()) {
    if (dynamic_cast<AdsDouble*>(c.get())) order.push_back("Ads");
    else if (dynamic_cast<IapDouble*>(c.get())) order.push_back("Iap");
    else if (dynamic_cast<ReportManager*>(c.get())) order.push_back("Report");
    else if (dynamic_cast<AppInfoManager*>(c.get())) order.push_back("AppInfo");
    else if (dynamic_cast<AppUserManager*>(c.get())) order.push_back("AppUser");
    else if (dynamic_cast<SDKToolManager*>(c.get())) order.push_back("SDKTool");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Ads", "Iap", "Report", "AppInfo", "AppUser", "SDKTool"}));
  EXPECT_FALSE(m->HasClickAction(SDKOpenFunction::ShowPolicy)) << "click actions come at the frame's end";
  h.Step();
  EXPECT_TRUE(m->HasClickAction(SDKOpenFunction::ShowPolicy));
  EXPECT_TRUE(h.Log().Contains("初始化SDK: useCommonGameActHelper=True 请确保请确保keep_sign_code=0"));

  // The counts are taken before the second InitSDK. That call must add no component and no
  // listener, or a focus change would be handled twice.
  const size_t components = obj->Components().size();
  const size_t focusListeners = GameFrame::MsgDispatcher::Instance().Count("GF_GameFocus");
  // Both flags are set to true on purpose: a repeated InitSDK keeps the objects but puts these
  // switches back to false.
  obj->GetComponent<AdsDouble>()->openAdsReport = true;
  NUVSDKManager::CloseAdsTips = true;
  NUVSDKManager::InitSDK();
  EXPECT_EQ(obj->Components().size(), components);
  EXPECT_EQ(GameFrame::MsgDispatcher::Instance().Count("GF_GameFocus"), focusListeners);
  EXPECT_EQ(focusListeners, 1u);
  EXPECT_FALSE(NUVSDKManager::CloseAdsTips);
  EXPECT_FALSE(obj->GetComponent<AdsDouble>()->openAdsReport);

  h.RegisterScene("Other", [](engine::Scene&) {});
  h.LoadScene("Other");
  h.Step();
  EXPECT_EQ(NUVSDKManager::Instance(), m) << "kept across scene loads";
}

TEST_F(SdkFixture, CallbacksArriveOnALaterFrame) {
  NUVSDKManager* m = Init();
  std::vector<std::string> back;
  m->BackPressed().Add([&](const std::string& code) { back.push_back(code); });
  // A numeric code arrives as text, so 2 becomes "2". An empty code, broken JSON and a missing
  // text raise no event and leave a log line instead.
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::vector<std::string> expected;
  } cases[] = {{"code 1", R"({"code":"1"})", {"1"}},
               {"code as number", R"({"code":2})", {"2"}},
               {"empty code", R"({"code":""})", {}},
               {"no JSON", "garbage", {}},
               {"no text", std::nullopt, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    back.clear();
    h.Log().Clear();
    engine::JavaBridge::SendMessage("NUVSDKManager", "onBackPressedCallback", c.text);
    EXPECT_TRUE(back.empty()) << "never inside the call";
    h.Step();
    EXPECT_EQ(back, c.expected);
    if (c.expected.empty()) {
      EXPECT_TRUE(h.Log().Contains("callback data invalid"));
    }
  }

  // showEngineGame without a handler does nothing; without a name it passes "".
  engine::JavaBridge::SendMessage("NUVSDKManager", "showEngineGame", R"({"gameName":"Other"})");
  // Delivers the message while there is still no handler. Without this step "Other" would reach
  // the handler added below, and the list would hold two names.
  h.Step();
  std::vector<std::string> started;
  m->AdddStartGameAction([&](const std::string& n) { started.push_back(n); });
  engine::JavaBridge::SendMessage("NUVSDKManager", "showEngineGame", "{}");
  h.Step();
  EXPECT_EQ(started, std::vector<std::string>{""});
}

TEST_F(SdkFixture, TheGdprAnswerSetsTheSwitchAndGarbageKeepsIt) {
  NUVSDKManager* m = Init();
  // The order of the rows matters, because the last two carry no usable answer and must keep the
  // true set by the "True" row. The result may be a JSON bool or a text, and "True" with a capital
  // is accepted.
  struct Case {
    const char* name;
    const char* text;
    bool expected;
  } cases[] = {{"true", R"({"result":true})", true},
               {"false text", R"({"result":"false"})", false},
               {"True text", R"({"result":"True"})", true},
               {"garbage keeps true", R"({"result":"maybe"})", true},
               {"missing keeps true", "{}", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::JavaBridge::SendMessage("NUVSDKManager", "isRequestLocationInEeaOrUnknownCallback", c.text);
    h.Step();
    // Cleared after the message is delivered, so the zero count covers the read of the switch
    // alone.
    SimulatedSdk::ClearCalls();
    EXPECT_EQ(m->GetSDKOpenFunctionState(SDKOpenFunction::GDPRUser, false), c.expected);
    EXPECT_EQ(SimulatedSdk::CallCount("isRequestLocationInEeaOrUnknownStatic"), 0u) << "answered from the cache";
  }
}

TEST_F(SdkFixture, SwitchesAreCachedUntilARefreshAndButtonsFollowThem) {
  NUVSDKManager* m = Init();
  SimulatedSdk::SetAnswer("isShowPolicy", true);
  SimulatedSdk::ClearCalls();
  EXPECT_TRUE(m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, false));
  // The platform now says false, yet the next read without refresh still gives true from the
  // cache, so the count stays at 1. The two refreshes below ask again each time, which makes 3.
  SimulatedSdk::SetAnswer("isShowPolicy", false);
  EXPECT_TRUE(m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, false));
  EXPECT_EQ(SimulatedSdk::CallCount("isShowPolicy"), 1u);
  EXPECT_FALSE(m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, true));
  EXPECT_FALSE(m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, true));
  EXPECT_EQ(SimulatedSdk::CallCount("isShowPolicy"), 3u);
  // ShowUserProtocol has no answer of its own here and must follow isShowPolicy. Trying both
  // values keeps a constant result from passing.
  for (bool answer : {true, false}) {
    SimulatedSdk::SetAnswer("isShowPolicy", answer);
    EXPECT_EQ(m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, true),
              m->GetSDKOpenFunctionState(SDKOpenFunction::ShowUserProtocol, true));
  }
  EXPECT_TRUE(h.Log().Contains("ShowPolicy==IsRefresh==True"));

  // Buttons: shown by the switch, clicked into the action, destroyed ones dropped.
  SimulatedSdk::SetAnswer("isShowPolicy", true);
  // The loop above left the cached switch at false, so it is refreshed before binding; the buttons
  // take their visibility from it.
  m->GetSDKOpenFunctionState(SDKOpenFunction::ShowPolicy, true);
  auto* a = engine::GameObject::Create("A")->AddComponent<engine::Button>();
  auto* b = engine::GameObject::Create("B")->AddComponent<engine::Button>();
  m->BindFunctionBtn(SDKOpenFunction::ShowPolicy, {a, b});
  EXPECT_TRUE(a->gameObject()->ActiveSelf());
  SimulatedSdk::ClearCalls();
  a->onClick.Invoke();
  EXPECT_EQ(SimulatedSdk::CallCount("gotoPrivacyPolicyStatic"), 1u);
  engine::Object::Destroy(b->gameObject());
  // The destroyed button gets a frame to disappear before CheckNull looks for dead entries, which
  // brings the count from two to one.
  h.Step();
  m->CheckNull(SDKOpenFunction::ShowPolicy);
  EXPECT_EQ(m->BoundButtonCount(SDKOpenFunction::ShowPolicy), 1u);
  // Changes the stored switch while the platform still answers true. The button is hidden all the
  // same, so the button refresh uses the stored state and does not ask again.
  m->SetSDKFunctionState(SDKOpenFunction::ShowPolicy, false);
  m->ReshsdkFunctionBtnState(SDKOpenFunction::ShowPolicy);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
}

TEST_F(SdkFixture, TheBackKeyPostsAndAsksForTheExitDialog) {
  Init();
  int posted = 0;
  GameFrame::MsgDispatcher::AddEventListener("AndroidBackKey", [&](const GameFrame::MsgArgs*) { ++posted; });
  SimulatedSdk::ClearCalls();
  // Press and release fall on separate frames. One post and one dialog in total show that the
  // press counts once and the release not at all.
  Input().InjectKey(engine::KeyCode::Escape, true);
  h.Step();
  Input().InjectKey(engine::KeyCode::Escape, false);
  h.Step();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(SimulatedSdk::CallCount("showExitDialog"), 1u);
  EXPECT_TRUE(h.Log().Contains("SimSDK exit dialog"));
}

class GestureTest : public SdkFixture {
 protected:
  // Began and Ended each get their own frame, so every call is one complete touch. The horizontal
  // position stays the same because the tests vary the height alone.
  void Tap(float y) {
    Input().InjectTouch(0, engine::TouchPhase::Began, {360, y});
    h.Step();
    Input().InjectTouch(0, engine::TouchPhase::Ended, {360, y});
    h.Step();
  }
  int triggers = 0;
};

TEST_F(GestureTest, FiveBandTapsWithinASecondSwitchTestMode) {
  Init();
  GameFrame::MsgDispatcher::AddEventListener("AppChangeTestMode", [&](const GameFrame::MsgArgs* a) {
    ASSERT_TRUE(a && std::any_cast<int32_t>(a->at(0)) == 1);
    ++triggers;
  });
  // Heights in the upper and lower band count towards the five taps, even when mixed. A tap at 640
  // breaks the run, so four taps, a middle one and a fifth do not trigger.
  const float top = 1250, bottom = 50, middle = 640;
  struct Case {
    const char* name;
    std::vector<float> taps;
    int expected;
  } cases[] = {{"4 top + 1 bottom", {top, top, top, top, bottom}, 1},
               {"4 only", {top, top, top, top}, 0},
               {"4, middle, 1", {top, top, top, top, middle, top}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    triggers = 0;
    // Two seconds exceed the one-second window, so taps of the previous row cannot be added to
    // this one.
    h.StepSeconds(2);
    for (float y : c.taps) Tap(y);
    EXPECT_EQ(triggers, c.expected);
  }

  SCOPED_TRACE("a held touch counts once");
  triggers = 0;
  h.StepSeconds(2);
  // The finger stays down over six frames. A count per frame would pass five and trigger; the
  // expected count is 1 because only the start of the touch is a tap.
  Input().InjectTouch(0, engine::TouchPhase::Began, {360, top});
  for (int i = 0; i < 6; ++i) {
    h.Step();
    Input().InjectTouch(0, engine::TouchPhase::Stationary, {360, top});
  }
  EXPECT_EQ(NUVSDKManager::Instance()->EffectiveClickCount(), 1);
  Input().InjectTouch(0, engine::TouchPhase::Ended, {360, top});
  h.Step();
  EXPECT_EQ(triggers, 0);
}

TEST_F(GestureTest, TapsMinutesApartAcrossAPauseDoNotCount) {
  Init();
  GameFrame::MsgDispatcher::AddEventListener("AppChangeTestMode", [&](const GameFrame::MsgArgs*) { ++triggers; });
  // With game time stopped, taps a minute apart would all carry the same scaled time. The run must
  // therefore be timed by a clock that goes on during a pause.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 5; ++i) {
    Tap(1250);
    h.StepSeconds(60);
  }
  // The scale is global and would stop game time in later tests if it stayed at zero.
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(triggers, 0);
}

}  // namespace
