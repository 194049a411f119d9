// The ads manager, the rewarded-video buttons and the immersive placements
// over the simulated ad network.
#include <filesystem>
#include <fstream>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/GlobalData.h"
#include "sdk/AdsManager.h"
#include "sdk/IapManager.h"
#include "sdk/ImmersiveAdManager.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/VideoBtnManager.h"
#include "sdk/sim/SimulatedAds.h"
#include "tests/sdk/SdkFixture.h"
#include "tests/support/ServiceUse.h"
#include "tests/support/TempDir.h"

namespace {

using namespace sdktest;
using GameFrame::GlobalData;

// The named reports, as lines.
class ReportRecorder : public IAdsReportService {
 public:
  void ReportVideo(const std::string& flag) override { lines.push_back("ReportVideo(" + flag + ")"); }
  // Only the label is kept; the other two arguments are dropped, so the tests make no claim about
  // them.
  void NewReportVideoShow(const std::string& l, const std::string&, const std::string&) override {
    lines.push_back("Show(" + l + ")");
  }
  void NewReportVideoNoAds(const std::string& l, const std::string&, const std::string&) override {
    lines.push_back("NoAds(" + l + ")");
  }
  void NewReportVideoUnable(const std::string& l, const std::string&, const std::string&) override {
    lines.push_back("Unable(" + l + ")");
  }
  // A successful video of the first button is recorded as "Result(Revive,1)" and a failed one as
  // "Result(Revive,0)".
  void NewReportVideoResult(const std::string& l, const std::string&, const std::string&, bool ok) override {
    lines.push_back("Result(" + l + "," + (ok ? "1" : "0") + ")");
  }
  std::vector<std::string> lines;
};

class AdsFixture : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    RegisterSdkTypes();  // the real ads and purchase managers in place of the doubles
    // Two rows with different labels and flags, so that a report or a platform call shows which
    // button it came from: flag 3 belongs to row 1 and flag 4 to row 2.
    std::ofstream(tables.Path() / "VideoBtnConfig.json")
        << R"({"Datas":[{"id":1,"reportLabel":"Revive","videoFlag":3},{"id":2,"reportLabel":"DoubleGold","videoFlag":4}]})";
    GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::DirectoryTextSource>(tables.Path()));
    // The table is held statically and outlives a test. Marking it as not loaded makes the next
    // use read the file written above.
    VideoBtnManager::MarkNotLoaded();
    // These flags are static as well, so a value left by an earlier test would carry over into
    // this one.
    GlobalData::IsLookVideo = false;
    GlobalData::SetJumpVideo(false);
    services.Use<IAdsReportService>(&reports);
  }
  void TearDown() override {
    // The recorder is a member of the fixture, so its registration is dropped while it still
    // exists. The static table source and the placements are reset before the base class shuts
    // down.
    services.Clear();
    GlobalData::SetJumpVideo(false);
    GameFrame::ConfigRead::Reset();
    ImmersiveAdManager::Reset();
    SdkFixture::TearDown();
  }

  // Takes the "ads" object as JSON text and joins it to a profile that says debug build. Tests
  // call it before Init, so the managers start with these settings.
  void Settings(const std::string& ads) {
    SimulatedSdk::LoadSettingsText(R"({"deviceProfile":{"isDebugVersion":true},"ads":)" + ads + "}");
  }

  // A canvas with two video buttons (rows 1 and 2), started.
  void Buttons() {
    // The video buttons are created as children of this canvas, each with its own image as target
    // graphic.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Row 1 ends up in member a and row 2 in member c. Both pointers are null until this has run.
    for (int id : {1, 2}) {
      engine::GameObject* b = engine::GameObject::Create("VideoBtn" + std::to_string(id), canvas);
      b->AddComponent<engine::RectTransform>();
      auto* img = b->AddComponent<engine::Image>();
      auto* btn = b->AddComponent<UIVideoBtn>();
      btn->SetTargetGraphic(img);
      btn->ResetVideoBtnData(id);
      (id == 1 ? a : c) = btn;
    }
    // Lets a frame pass so that the new components have started before a test presses them or
    // reads their state.
    h.Step();
  }

  // Adds a press handler and an end handler that write to the one shared list, so the order across
  // both buttons can be checked. The result is an empty vector; what matters is the events member.
  // The name is captured as a pointer, so it must outlive the handlers, as a string literal does.
  std::vector<std::string> Record(UIVideoBtn* b, const char* name) {
    b->AddVideoBtnEvent([this, name](bool ok) { events.push_back(std::string(name) + " press " + (ok ? "1" : "0")); });
    b->AddVideoPlayCallBack([this, name](bool ok) { events.push_back(std::string(name) + " end " + (ok ? "1" : "0")); });
    return {};
  }

  testsupport::TempDir tables;
  testsupport::ServiceUse services;
  ReportRecorder reports;
  UIVideoBtn* a = nullptr;
  UIVideoBtn* c = nullptr;
  std::vector<std::string> events;
};

// One combination of ad fill and playback outcome. The field shown says whether the press leads to
// a video, and success whether that video earns the reward.
struct VideoCase {
  const char* name;
  const char* fill;
  const char* outcome;
  bool shown;
  bool success;
};

class VideoTable : public AdsFixture, public ::testing::WithParamInterface<VideoCase> {};

// Presses the first button and follows the result through the handlers, the broadcast message, the
// platform calls and the reports. Both buttons record, so any event from the second would break
// the comparison.
TEST_P(VideoTable, PressOnlyRewardsThePressedButton) {
  const VideoCase& v = GetParam();
  Settings(std::string(R"({"rewarded":{"fill":")") + v.fill + R"(","outcome":")" + v.outcome + R"(","seconds":0}})");
  Init();
  AdsManager::Instance()->IsOpenAdsRepory = true;
  Buttons();
  Record(a, "A");
  Record(c, "B");
  std::vector<std::string> played;
  // Collects each broadcast, so the test also proves that a shown video sends exactly one and a
  // refused press sends none.
  GameFrame::MsgDispatcher::AddEventListener("GF_AdsPlayCallBack", [&](const GameFrame::MsgArgs* m) {
    played.push_back(std::any_cast<bool>((*m)[0]) ? "1" : "0");
  });
  // Drops the calls made during startup, so the counts below belong to the press alone.
  SimulatedSdk::ClearCalls();
  a->Press();
  // The flag is already set when Press returns, before any frame has passed, and it must be
  // cleared again once the video has ended.
  EXPECT_EQ(GlobalData::IsLookVideo, v.shown);
  h.Step(3);
  EXPECT_FALSE(GlobalData::IsLookVideo);
  // For ReadyFail the list is "A press 1" and "A end 0". For LoadingFail it is only "A press 0",
  // because a refused press has no end event.
  std::vector<std::string> want = {std::string("A press ") + (v.shown ? "1" : "0")};
  if (v.shown) want.push_back(std::string("A end ") + (v.success ? "1" : "0"));
  EXPECT_EQ(events, want);
  EXPECT_EQ(played, v.shown ? std::vector<std::string>{v.success ? "1" : "0"} : std::vector<std::string>{});
  // A refused press shows exactly one toast and never reaches the platform's video call; a shown
  // video is the reverse.
  EXPECT_EQ(SimulatedSdk::CallCount("showToast"), v.shown ? 0u : 1u);
  EXPECT_EQ(SimulatedSdk::CallCount("showVideoStatic"), v.shown ? 1u : 0u);
  const auto& netLog = SimulatedAds::Log();
  // The 3 is the videoFlag of row 1, which shows that the pressed button's own row reached the
  // network.
  EXPECT_EQ(std::find(netLog.begin(), netLog.end(), "rewarded show flag=3") != netLog.end(), v.shown);
  const bool reported = std::find(reports.lines.begin(), reports.lines.end(), "ReportVideo(3)") != reports.lines.end();
  // The flag is reported only for a completed video, while the Result line below is expected for
  // every shown one, with 0 for a failure.
  EXPECT_EQ(reported, v.shown && v.success);
  if (v.shown) {
    EXPECT_NE(std::find(reports.lines.begin(), reports.lines.end(),
                        std::string("Result(Revive,") + (v.success ? "1" : "0") + ")"),
              reports.lines.end());
  }
}

// All nine pairs of three fills and three outcomes. The outcome counts only when the fill is
// "ready"; the other six rows all expect a refused press.
INSTANTIATE_TEST_SUITE_P(
    FillTimesOutcome, VideoTable,
    ::testing::Values(VideoCase{"ReadyComplete", "ready", "complete", true, true},
                      VideoCase{"ReadyFail", "ready", "fail", true, false},
                      VideoCase{"ReadyClosed", "ready", "closed", true, false},
                      VideoCase{"LoadingComplete", "loading", "complete", false, false},
                      VideoCase{"LoadingFail", "loading", "fail", false, false},
                      VideoCase{"LoadingClosed", "loading", "closed", false, false},
                      VideoCase{"UnavailableComplete", "unavailable", "complete", false, false},
                      VideoCase{"UnavailableFail", "unavailable", "fail", false, false},
                      VideoCase{"UnavailableClosed", "unavailable", "closed", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While the ad is loading, the button stays visible but cannot be clicked. The 70 frames have to
// cover the one second of load time, after which the manager reports a ready video.
TEST_F(AdsFixture, LoadingVideoBecomesReadyAfterItsLoadTime) {
  Settings(R"({"rewarded":{"fill":"loading","loadSeconds":1}})");
  Init();
  Buttons();
  EXPECT_EQ(a->State(), BtnState::ActiveNotClick);
  h.Step(70);
  EXPECT_TRUE(AdsManager::Instance()->isVideoReady());
}

TEST_F(AdsFixture, VideoButtonFromATemplateTakesItsRow) {
  Settings(R"({"rewarded":{"fill":"ready"}})");
  Init();
  engine::GameObject* obj = engine::GameObject::Create("FromTemplate");
  obj->AddComponent<engine::RectTransform>();
  // The factory gives back a general component, so the cast also checks that the name produced the
  // right type; a wrong one becomes null and stops the test.
  auto* btn = dynamic_cast<UIVideoBtn*>(engine::ComponentFactory::Create("UIVideoBtn", *obj, {{"videoId", 2}}));
  ASSERT_NE(btn, nullptr);
  h.Step();
  EXPECT_EQ(btn->VideoId(), 2);
  // The template names only the id. The label comes from row 2 of the table, so the button looked
  // its row up by itself.
  EXPECT_EQ(btn->ReportLabel(), "DoubleGold");
  EXPECT_EQ(btn->State(), BtnState::Active);
}

TEST_F(AdsFixture, ChangeVideoBtnStateReachesRealButtons) {
  Settings(R"({"rewarded":{"fill":"ready"}})");
  NUVSDKManager* sdk = Init();
  Buttons();
  // Starting the buttons was enough to bind them; the test makes no binding call of its own.
  EXPECT_EQ(sdk->BoundButtonCount(SDKOpenFunction::AdsVideo), 2u);
  // The simulated ad is still ready here, so the change of state comes from this call and not from
  // the ad network.
  sdk->ChangeVideoBtnState(false);
  EXPECT_EQ(a->State(), BtnState::ActiveNotClick);
  EXPECT_EQ(c->State(), BtnState::ActiveNotClick);
  // The platform's status callback takes the same road.
  engine::JavaBridge::SendMessage("NUVSDKManager", "videoStatusCallBack", R"({"ready":"True"})");
  h.Step();
  // The callback sends "True" as a string, not as a JSON boolean, and it still has to make both
  // buttons active.
  EXPECT_EQ(a->State(), BtnState::Active);
  EXPECT_EQ(c->State(), BtnState::Active);
}

// In manual mode the video runs until the test ends it, which leaves time for a second press. That
// press is answered with 1, but it gets no end event and causes no second platform call, so one
// video cannot reward twice.
TEST_F(AdsFixture, SecondPressWhileShowingRewardsOnlyTheFirst) {
  Settings(R"({"manual":true,"rewarded":{"fill":"ready","seconds":5}})");
  Init();
  Buttons();
  Record(a, "A");
  Record(c, "B");
  a->Press();
  c->Press();
  h.Step();
  // Finishes the video by hand after a frame has passed; the steps that follow let the end event
  // reach the button.
  SimulatedAds::Finish();
  h.Step(3);
  EXPECT_EQ(events, (std::vector<std::string>{"A press 1", "B press 1", "A end 1"}));
  EXPECT_EQ(SimulatedSdk::CallCount("showVideoStatic"), 1u);
  EXPECT_FALSE(GlobalData::IsLookVideo);
}

struct JumpCase {
  const char* name;
  bool debugBuild;
  bool skipped;
};
class JumpVideoTable : public AdsFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpVideoTable, JumpVideoSkipsOnlyInTestBuilds) {
  // Written out in full because Settings fixes the debug flag to true, and this flag is what the
  // table varies.
  SimulatedSdk::LoadSettingsText(std::string(R"({"deviceProfile":{"isDebugVersion":)") +
                                 (GetParam().debugBuild ? "true" : "false") +
                                 R"(},"ads":{"rewarded":{"fill":"ready","seconds":0}}})");
  SdkServices sdkServices;
  Init();
  Buttons();
  Record(a, "A");
  GlobalData::SetJumpVideo(true);
  SimulatedSdk::ClearCalls();
  a->Press();
  // In a test build both events arrive inside Press, before any frame. In a release build the
  // video really plays and ends some frames later.
  if (GetParam().skipped) {
    EXPECT_EQ(events, (std::vector<std::string>{"A press 1", "A end 1"})) << "at once";
  }
  h.Step(3);
  // Both builds end with the same events, so the platform call count below is what tells a skipped
  // video from a played one.
  EXPECT_EQ(events, (std::vector<std::string>{"A press 1", "A end 1"}));
  EXPECT_EQ(SimulatedSdk::CallCount("showVideoStatic"), GetParam().skipped ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Builds, JumpVideoTable,
                         ::testing::Values(JumpCase{"Test", true, true}, JumpCase{"Release", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An id without a row hides the button and switches its object off. Binding the id a button
// already has changes nothing and is only logged.
TEST_F(AdsFixture, ResetVideoBtnDataMissingRowHidesAndSameIdOnlyLogs) {
  Settings(R"({"rewarded":{"fill":"ready"}})");
  Init();
  Buttons();
  a->ResetVideoBtnData(99);
  EXPECT_EQ(a->State(), BtnState::Hide);
  EXPECT_FALSE(a->gameObject()->ActiveSelf());
  // A general order to show video buttons must not override the missing row, or a button with no
  // data could be pressed.
  NUVSDKManager::Instance()->ChangeVideoBtnState(true);
  EXPECT_FALSE(a->gameObject()->ActiveSelf()) << "the video switch does not show a button without a row";
  c->ResetVideoBtnData(2);
  // Either spelling of the message is accepted, with or without the separator before the id.
  EXPECT_TRUE(h.Log().Contains("视频按钮已绑定视频id:, 2") || h.Log().Contains("视频按钮已绑定视频id:2"));
  EXPECT_EQ(c->State(), BtnState::Active);
  EXPECT_EQ(c->VideoFlag(), 4);
  // A row again after the missing one shows the button.
  a->ResetVideoBtnData(1);
  EXPECT_EQ(a->State(), BtnState::Active);
}

// When the platform does not allow videos, the button hides but keeps its row, so the report still
// carries the label "Revive".
TEST_F(AdsFixture, VideosNotAllowedHideTheButtonAndReportUnable) {
  Settings(R"({"videoAllowed":false})");
  Init();
  Buttons();
  EXPECT_EQ(a->State(), BtnState::Hide);
  a->VideoBtnShow(false);
  EXPECT_EQ(reports.lines.back(), "Unable(Revive)");
}

TEST_F(AdsFixture, VideoBtnShowReportsReadyOrNoAds) {
  Settings(R"({"rewarded":{"fill":"unavailable"}})");
  Init();
  Buttons();
  a->VideoBtnShow(true);
  EXPECT_EQ(reports.lines.back(), "NoAds(Revive)");
  // The settings change with no new Init, and the next report of the same button must follow them.
  SimulatedSdk::LoadSettingsText(R"({"ads":{"rewarded":{"fill":"ready"}}})");
  a->VideoBtnShow(true);
  EXPECT_EQ(reports.lines.back(), "Show(Revive)");
}

TEST_F(AdsFixture, InitSdkAgainReloadsTheVideoButtonTable) {
  Settings(R"({"rewarded":{"fill":"ready"}})");
  Init();
  ASSERT_NE(VideoBtnManager::GetConfig(1), nullptr);
  std::ofstream(tables.Path() / "VideoBtnConfig.json") << R"({"Datas":[{"id":1,"reportLabel":"New","videoFlag":9}]})";
  // The file already holds 9, but the table in memory still answers 3. Only starting the SDK again
  // makes the new row visible.
  EXPECT_EQ(VideoBtnManager::GetConfig(1)->videoFlag, 3);
  NUVSDKManager::InitSDK();
  EXPECT_EQ(VideoBtnManager::GetConfig(1)->videoFlag, 9);
}

// The state the platform already reports, and whether setting the mark should still lead to a
// platform call.
struct RemoveAdsCase {
  const char* name;
  int platformState;
  bool asksPlatform;
};
class RemoveAdsTable : public AdsFixture, public ::testing::WithParamInterface<RemoveAdsCase> {};

TEST_P(RemoveAdsTable, SetRemoveAdsKeepsTheMarkAndAsksThePlatformOnce) {
  Settings(std::string(R"({"removeAdsState":)") + std::to_string(GetParam().platformState) + "}");
  Init();
  AdsManager* ads = AdsManager::Instance();
  ads->SetRemoveAds_M();
  // The local mark is set in both cases. Only the platform call depends on the platform's state:
  // state 0 is asked once, while state 1 is logged as already free of ads.
  EXPECT_EQ(CacheDataUtility::SDKCacheData().RemoveAdsState, 1);
  EXPECT_EQ(SimulatedSdk::CallCount("setRemoveAdsStatic"), GetParam().asksPlatform ? 1u : 0u);
  EXPECT_EQ(h.Log().Contains("Ads:已经处于去广告状态了"), !GetParam().asksPlatform);
  EXPECT_EQ(ads->GetRemoveAdsState_Override(), 1);
}

INSTANTIATE_TEST_SUITE_P(Platform, RemoveAdsTable,
                         ::testing::Values(RemoveAdsCase{"StateZero", 0, true}, RemoveAdsCase{"StateOne", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsFixture, RemoveAdsMarkSurvivesARestartAndARestoreClearsIt) {
  Settings("{}");
  Init();
  AdsManager::Instance()->SetRemoveAds_M();
  // A restart: the platform forgets, the cache file remembers.
  NUVSDKManager::Shutdown();
  h.Step();
  // A fresh simulated platform takes the old one's place. The cache is then emptied in memory and
  // read back, so what remains can only come from the file.
  SimulatedSdk::Install();
  CacheDataUtility::Reset();
  CacheDataUtility::LoadAll();
  Init();
  AdsManager* ads = AdsManager::Instance();
  EXPECT_EQ(ads->GetRemoveAdsState(), 0);
  // The platform now answers 0, yet this query gives 1, because the stored mark counts even when
  // the platform has lost it.
  EXPECT_EQ(ads->GetRemoveAdsState_Override(), 1);
  ads->SetRestoreAdsStatic_Override();
  EXPECT_EQ(ads->GetRemoveAdsState_Override(), 0);
  // Read from the file again, to show that the restore was written to disk and did not only change
  // the value in memory.
  CacheDataUtility::Reset();
  CacheDataUtility::LoadAll();
  EXPECT_EQ(CacheDataUtility::SDKCacheData().RemoveAdsState, 0);
}

TEST_F(AdsFixture, InterstitialEventsArriveOnLaterFrames) {
  for (const char* outcome : {"complete", "fail"}) {
    SCOPED_TRACE(outcome);
    Settings(std::string(R"({"interstitial":{"fill":"ready","outcome":")") + outcome + R"(","seconds":0}})");
    Init();
    AdsManager* ads = AdsManager::Instance();
    std::vector<std::string> seen;
    // The handles are kept because these listeners refer to a local list of this pass. They are
    // removed at its end, before the list goes out of scope.
    auto play = ads->InterstitialPlay().Add([&](bool shown) { seen.push_back(shown ? "play 1" : "play 0"); });
    auto close = ads->InterstitialClose().Add([&] { seen.push_back("close"); });
    ASSERT_TRUE(ads->IsCanShowInters());
    EXPECT_TRUE(ads->ShowInters("Victory"));
    // ShowInters has already returned true, but no listener has run; code that shows an ad must
    // not expect the events inside the call.
    EXPECT_TRUE(seen.empty());
    h.Step(3);
    // A failed ad gives only "play 0". No close event follows, so a caller cannot rely on close to
    // learn that the attempt is over.
    const std::vector<std::string> want = std::string(outcome) == "complete"
                                              ? std::vector<std::string>{"play 1", "close"}
                                              : std::vector<std::string>{"play 0"};
    EXPECT_EQ(seen, want);
    ads->InterstitialPlay().Remove(play);
    ads->InterstitialClose().Remove(close);
  }
}

TEST_F(AdsFixture, ImmersivePlacementsAndPooledCanvasObjects) {
  Settings(R"({"immersive":{"fill":"ready"}})");
  Init();
  ImmersiveAdManager& m = ImmersiveAdManager::instance();
  ASSERT_TRUE(m.LoadConfig(R"({"placements":[{"placement":"Ad1","scene":1,"id":101}]})"));
  ASSERT_NE(m.GetAdData("Ad1"), nullptr);
  EXPECT_EQ(m.GetAdData("Ad1")->id, 101);
  EXPECT_EQ(m.GetAdData("Nope"), nullptr);
  EXPECT_FALSE(m.LoadConfig("not json"));
  // Text that does not parse makes LoadConfig return false and leaves the placements loaded before
  // in use.
  EXPECT_NE(m.GetAdData("Ad1"), nullptr);

  engine::GameObject* area = engine::GameObject::Create("AdArea");
  auto* rt = area->AddComponent<engine::RectTransform>();
  NUVImmersiveAd* ad = m.ShowAd("Ad1", *rt);
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(SimulatedAds::ShowingCount(), 1u);
  // Remembered so that the next ShowAd can be compared with it: the same object must come back
  // from the pool, not a new one.
  engine::GameObject* first = ad->gameObject();
  ad->RecycleCanvasADObj();
  EXPECT_EQ(m.PooledCount("Ad1"), 1u);
  h.Step();
  // The ad leaves the simulated network only after a frame, although its object is in the pool at
  // once.
  EXPECT_EQ(SimulatedAds::ShowingCount(), 0u);
  NUVImmersiveAd* again = m.ShowAd("Ad1", *rt);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), first);
  EXPECT_EQ(m.PooledCount("Ad1"), 0u);
  EXPECT_EQ(m.ShowAd("Nope", *rt), nullptr);

  // A screen-size change shows the showing ad again at its root, after a short wait.
  SimulatedSdk::ClearCalls();
  // The index changes when the ad is shown again, so the old value proves that the widget was
  // replaced and not merely kept.
  const int32_t before = again->WidgetIndex();
  engine::JavaBridge::SendMessage("NUVSDKManager", "notifyScreenSizeChanged", std::string("{}"));
  h.Step(3);
  // Nothing is shown again after three frames. Fifteen more bring exactly one removal and one new
  // show, leaving a single ad on screen.
  EXPECT_EQ(SimulatedSdk::CallCount("showAdsStatic"), 0u);
  h.Step(15);
  EXPECT_EQ(SimulatedSdk::CallCount("removeAdsWidgetStatic"), 1u);
  EXPECT_EQ(SimulatedSdk::CallCount("showAdsStatic"), 1u);
  EXPECT_NE(again->WidgetIndex(), before);
  EXPECT_EQ(SimulatedAds::ShowingCount(), 1u);
  again->RecycleCanvasADObj();
  h.Step();
  EXPECT_EQ(SimulatedAds::ShowingCount(), 0u);
  // With the last ad recycled, -1 stands for no showing feed ad.
  EXPECT_EQ(AdsManager::Instance()->ShowingFeedAd(), -1);
}

}  // namespace
