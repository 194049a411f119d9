// The rating prompt as a player meets it: its three layouts by "pingjia2020",
// the stars, the store and feedback pages, the three showings on three days,
// and the rewarded rating's five seconds.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/AppUserManager.h"
#include "sdk/EvaluateUI.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/game/ui/ScreensFixture.h"
#include "tests/support/GoldenText.h"

namespace {

using GameFrame::GlobalData;

// Drives the rating prompt through its static Show call against the simulated SDK, and reads the
// outcome from the object tree under the prompt's root, the calls the SDK recorded and the
// counters kept in GlobalData. The usual path is Open, then TapPart, then a look at Reports,
// LitStars or closes. The prompt and the version of its first showing outlive a closing, so a test
// that wants another layout calls Reset before Open. The rewarded rating shares the boot and the
// report filter but is answered through AppUserManager instead of the prompt.
class EvaluatePrompt : public screens::ScreensTest {
 protected:
  // The reset and the clearing come after the boot, so nothing the start-up showed or reported
  // counts in a test.
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(BootToLogin());
    English();
    EvaluateUI::Reset();
    SimulatedSdk::ClearCalls();
  }
  // Each showing gets a handler that adds to the same counter, so closes runs on over a test
  // unless it is set back: 1, 2 and 3 after the three closings of the star test.
  void Open(const std::optional<std::string>& pingjia, engine::GameObject* window = nullptr) {
    EvaluateUI::Show(pingjia, window, [this] { ++closes; });
    game->Step(2);
  }
  // Dereferences the instance without a check, so call it only once Open has run.
  EvaluateUI& Prompt() { return *EvaluateUI::Instance(); }
  // Does not stop at a match: if several objects share the name, the last one in the list is
  // returned. Null if the prompt has no root or no object has that name.
  engine::GameObject* Part(const char* name) {
    engine::GameObject* root = Prompt().root.Get();
    engine::GameObject* g = nullptr;
    if (root)
      for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->Name() == name) g = t->gameObject();
    return g;
  }
  // A part that is not in the tree counts as hidden, just like an inactive one.
  bool Shown(const char* name) {
    engine::GameObject* g = Part(name);
    return g && g->ActiveInHierarchy();
  }
  // Tap wants a path, not an object, so the names are put together from the part upwards, each
  // parent in front of what is there already. An unknown name leaves the path empty, and the
  // result is false with no tap made. The two frames pass either way.
  bool TapPart(const char* name) {
    engine::GameObject* g = Part(name);
    std::string path;
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->Parent())
      path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    const bool ok = !path.empty() && game->Tap(path);
    game->Step(2);
    return ok;
  }
  // An empty or destroyed image reference counts as an unlit star, so a template without lit stars
  // gives 0 instead of a crash.
  int LitStars() {
    int n = 0;
    for (auto& img : Prompt().starImages) n += img.Get() && img->gameObject()->ActiveInHierarchy();
    return n;
  }
  // What the player sees of the prompt: its texts, the shown parts and the lit stars.
  std::string Dump() {
    // This text is compared with the golden files, so the section titles, the order and the line
    // breaks are a format: changing any of them means renewing those files.
    std::ostringstream out;
    out << "[texts]\n";
    for (const std::string& t : game->VisibleTextsOf(Prompt().root.Get())) out << t << "\n";
    out << "[shown]\n";
    // The names are listed in a fixed order, so moving a part within the tree leaves this section
    // as it was. The spelling has to equal the object names, which Part compares exactly.
    for (const char* p : {"Old", "New", "XunWenpingjia", "NoChoise", "Choise", "NewBtnFasle", "NewBtnTrue", "NewBtnNext"})
      if (Shown(p)) out << p << "\n";
    out << "[lit stars] " << LitStars() << "\n";
    return out.str();
  }
  // Labels come back in the order they were reported, so a test can compare a whole session at
  // once. The argument count is checked before the second argument, the label, is read.
  std::vector<std::string> Reports(const std::string& id) {
    std::vector<std::string> labels;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "onEvent" && c.args.size() >= 2 && c.args[0] == id) labels.push_back(c.args[1].get<std::string>());
    return labels;
  }
  int closes = 0;
};

TEST_F(EvaluatePrompt, EachParameterValueGivesItsLayoutTextsAndStars) {
  // goodFrom is the smallest number of stars that counts as a good rating. No value, an empty one
  // and an unknown one such as "x" all end up with the same version as "2.5".
  struct Case {
    std::optional<std::string> pingjia;
    EvaluateVersion version;
    const char* layout;
    int32_t goodFrom;
    const char* picture;  // the window as a player sees it, for one row of each layout
  } cases[] = {
      {std::nullopt, EvaluateVersion::new2Point5, "New", 5, nullptr},
      {"", EvaluateVersion::new2Point5, "New", 5, nullptr},
      {"0", EvaluateVersion::Close, "New", 4, nullptr},
      {"1", EvaluateVersion::old, "Old", 4, "evaluate_old"},
      {"2.1", kEvaluateOneStar, "New", 1, nullptr},
      {"2.4", EvaluateVersion::new2Point4, "New", 4, nullptr},
      {"2.5", EvaluateVersion::new2Point5, "New", 5, "evaluate_stars"},
      {"2.51", EvaluateVersion::new2Point51, "XunWenpingjia", 4, "evaluate_ask"},
      {"x", EvaluateVersion::new2Point5, "New", 5, nullptr},
  };
  for (const auto& c : cases) {
    // The "(none)" label keeps the row without a value apart from the row with an empty string in
    // a failure message.
    SCOPED_TRACE(c.pingjia.value_or("(none)"));
    // Without this, the version of the first row would hold for all the rows after it.
    EvaluateUI::Reset();
    Open(c.pingjia);
    ASSERT_TRUE(EvaluateUI::Instance());
    EXPECT_EQ(Prompt().version, c.version);
    EXPECT_EQ(EvaluateUI::GoodRatingFrom(c.version), c.goodFrom);
    // Checks all three layouts both ways: the row's own must be visible and the other two hidden.
    for (const char* layout : {"Old", "New", "XunWenpingjia"}) EXPECT_EQ(Shown(layout), std::string(layout) == c.layout) << layout;
    if (c.picture) {
      EXPECT_TRUE(testsupport::MatchesGolden(std::string("tests/game/ui/golden/") + c.picture + ".txt", Dump()));
      EXPECT_FALSE(game->SavePng(c.picture).empty());
    }
  }
  // Every text of the star layout comes from the framework's table, in the player's language.
  EvaluateUI::Reset();
  Open("2.5");
  for (const char* t : {"Enjoying the game?", "Tap the stars to rate us!", "Later"}) EXPECT_TRUE(game->ShowsText(t)) << t;
}

// With "2.5" a good rating starts at 5, so four stars stay below it and lead to feedback, while
// five go straight to the store.
TEST_F(EvaluatePrompt, StarsLightUpBelowTheGoodRatingAndOpenTheStoreFromIt) {
  Open("2.5");
  EXPECT_EQ(Reports("xingpinjia"), (std::vector<std::string>{"open1"}));
  ASSERT_TRUE(TapPart("4"));
  EXPECT_EQ(LitStars(), 4);
  EXPECT_TRUE(Shown("Choise"));
  EXPECT_TRUE(Shown("NewBtnTrue"));
  EXPECT_TRUE(Shown("NewBtnFasle"));
  EXPECT_FALSE(Shown("NewBtnNext"));
  EXPECT_EQ(GlobalData::IsShowEvaluate(), 1) << "any star finishes the prompt";
  EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 0u);
  EXPECT_TRUE(testsupport::MatchesGolden("tests/game/ui/golden/evaluate_four_stars.txt", Dump()));
  EXPECT_FALSE(game->SavePng("evaluate_four_stars").empty());
  // Feedback then: the feedback page, closed, the handler once.
  ASSERT_TRUE(TapPart("NewBtnTrue"));
  EXPECT_EQ(SimulatedSdk::CallCount("showFeedback"), 1u);
  // Closing hides the root but keeps the object, which is why it can still be asked here.
  EXPECT_FALSE(Prompt().root->ActiveInHierarchy());
  EXPECT_EQ(closes, 1);

  // Five stars: the store page and closed at once.
  Open("2.5");
  ASSERT_TRUE(TapPart("5"));
  EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 1u);
  EXPECT_FALSE(Prompt().root->ActiveInHierarchy());
  EXPECT_EQ(closes, 2);
  // The calls are not cleared between the two showings, so one list holds both: the open label
  // carries the number of the showing, the click label the number of stars.
  EXPECT_EQ(Reports("xingpinjia"), (std::vector<std::string>{"open1", "click4", "open2", "click5"}));
  EXPECT_TRUE(game->Log().Contains("SimSDK page: showEvaluate"));

  // "2.1": one star is a good rating.
  EvaluateUI::Reset();
  // Comes after a Reset, as the prompt would otherwise stay at "2.5", where one star is not a good
  // rating.
  Open("2.1");
  ASSERT_TRUE(TapPart("1"));
  // The count runs on from the five-star showing above: 1 there, 2 here.
  EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 2u);
  EXPECT_EQ(closes, 3);
}

// Only the buttons that open a page finish the prompt; waiting or saying no leaves IsShowEvaluate
// at 0. The old layout reports under "pingjia", the ask layout not at all.
TEST_F(EvaluatePrompt, TheButtonsOfTheOldAndTheAskLayouts) {
  struct Case {
    const char* pingjia;
    const char* button;
    bool finished;
    const char* page;  // none: no page opens
    std::vector<std::string> reports;
  } cases[] = {
      {"1", "btnWait", false, nullptr, {"open1", "close"}},
      {"1", "btnUnLike", true, "showFeedback", {"open1", "feedback"}},
      {"1", "btnGoEvaluate", true, "showEvaluate", {"open1", "like"}},
      {"2.51", "btnXwNo", false, nullptr, {}},
      {"2.51", "btnXwGoEvaluate", true, "showEvaluate", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pingjia) + " " + c.button);
    EvaluateUI::Reset();
    // These two values live in GlobalData, apart from the prompt, so each row sets them back
    // itself: every old-layout row expects "open1" and a flag that starts at 0.
    GlobalData::SetShowEvaluate(0);
    GlobalData::SetShowEvaluateUICount(0);
    SimulatedSdk::ClearCalls();
    closes = 0;
    Open(c.pingjia);
    ASSERT_TRUE(TapPart(c.button));
    EXPECT_EQ(GlobalData::IsShowEvaluate(), c.finished ? 1 : 0);
    // The sum over both pages also catches a wrong page opening beside the right one; the check
    // below then names the page.
    EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate") + SimulatedSdk::CallCount("showFeedback"), c.page ? 1u : 0u);
    if (c.page) {
      EXPECT_EQ(SimulatedSdk::CallCount(c.page), 1u);
    }
    EXPECT_EQ(Reports("pingjia"), c.reports);
    EXPECT_TRUE(Reports("xingpinjia").empty());
    EXPECT_FALSE(Prompt().root->ActiveInHierarchy());
    EXPECT_EQ(closes, 1);
  }
}

TEST_F(EvaluatePrompt, ThreeShowingsOnThreeDaysAndTheFirstVersionHolds) {
  engine::Ref<engine::GameObject> built;
  for (int day = 1; day <= 3; ++day) {
    // The day has to be set before Open, because the showing stores it as the last day shown.
    SimulatedSdk::LoadSettingsText(R"({"daysSinceFirstLaunch":)" + std::to_string(day) + "}");
    // The version of the first showing holds; a handed object is not needed once built.
    auto templ = engine::BuiltinResources::Instance().FindTemplate(EvaluateUI::kTemplate);
    // On the first day nothing is handed over. On the later days a fresh object is, and the
    // reference must be empty after Open, since the prompt keeps its first root and destroys the
    // new one.
    engine::Ref<engine::GameObject> handed = day == 1 ? nullptr : templ->Instantiate();
    Open(day == 1 ? "2.5" : "1", handed.Get());
    if (day == 1) built = Prompt().root;
    EXPECT_EQ(Prompt().version, EvaluateVersion::new2Point5);
    EXPECT_EQ(Prompt().root.Get(), built.Get());
    EXPECT_FALSE(handed.Get()) << "the handed object went";
    EXPECT_EQ(GlobalData::ShowEvaluateUICount(), day);
    EXPECT_EQ(GlobalData::LastShowEvaluateUIDay(), day);
    // The third showing sets the flag by itself, before any button is pressed.
    EXPECT_EQ(GlobalData::IsShowEvaluate(), day == 3 ? 1 : 0) << "the third showing is the last";
    ASSERT_TRUE(TapPart("NewBtnNext"));
  }
  EXPECT_EQ(Reports("xingpinjia"), (std::vector<std::string>{"open1", "close", "open2", "close", "open3", "close"}));
  // Kept over a restart: the gate says no.
  game->Restart();
  ASSERT_TRUE(BootToLogin());
  EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 3);
  EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);
  EXPECT_FALSE(AppUserManager::Instance()->IsCanShowEvaluate());
}

// The second Open comes while the first showing is still up. The count still reaches 2, so it goes
// up on showing and not on closing.
TEST_F(EvaluatePrompt, AskLayoutShowingsReportNothing) {
  Open("2.51");
  Open("2.51");
  EXPECT_EQ(GlobalData::ShowEvaluateUICount(), 2);
  EXPECT_TRUE(Reports("xingpinjia").empty());
  EXPECT_TRUE(Reports("pingjia").empty());
}

// The landscape rows expect the height over 950: 800 gives about 0.84, while 1000 would give more
// than 1 and is held at 1.
TEST_F(EvaluatePrompt, ScaleByReferenceWidthAndLandscapeHeight) {
  struct Case {
    bool portrait;
    float referenceWidth, height, scale;
  } cases[] = {{true, 720, 1280, 0.66f}, {true, 1080, 1920, 1}, {false, 1280, 800, 800.0f / 950}, {false, 1280, 1000, 1}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(EvaluateUI::ScaleFor(c.portrait, c.referenceWidth, c.height), c.scale) << c.referenceWidth << " " << c.height;
  // The game's canvas: portrait, 720 wide; the prompt is stretched over its layer.
  Open("2.5");
  EXPECT_FLOAT_EQ(Prompt().root->transform()->LocalScale().x, 0.66f);
  EXPECT_EQ(Prompt().root->transform()->Parent()->gameObject()->Name(), "UIMessage");
}

TEST_F(EvaluatePrompt, ATemplateWithoutTheLitStarsShowsLess) {
  auto templ = engine::BuiltinResources::Instance().FindTemplate(EvaluateUI::kTemplate);
  // A copy of the tree, so the erasing below does not touch the built-in template that other tests
  // use.
  nlohmann::json tree = templ->Root();
  auto& outlets = tree["components"][1]["OutletInfos"];
  // Erasing invalidates the iterator, so the loop goes on from the one erase returns and has no
  // step of its own in its head.
  for (auto it = outlets.begin(); it != outlets.end();)
    it = (*it)["Name"] == "Choise" ? outlets.erase(it) : it + 1;
  engine::ObjectTemplate bare("Bare", tree);
  Open("2.5", bare.Instantiate());
  EXPECT_TRUE(game->Log().Contains("Choise"));
  ASSERT_TRUE(TapPart("3"));
  // The rating is still taken, as the buttons below show; just the lit stars stay away.
  EXPECT_EQ(LitStars(), 0);
  EXPECT_TRUE(Shown("NewBtnTrue"));
  EXPECT_FALSE(Shown("NewBtnNext"));
}

// The game's rewarded-rating window, as a test supplies it.
struct RewardedWindow : IDriveEvaluateProcedure {
  int opens = 0, rewards = 0, closes = 0;
  std::shared_ptr<int> paid = std::make_shared<int>(0);  // outlives the window
  void OpenDirveEvaluateUI() override { ++opens; }
  // Counted twice: rewards for a test that still holds the window, paid for one that has let go of
  // it.
  void SendReward() override {
    ++rewards;
    ++*paid;
  }
  void CloseDirveEvaluateUI() override { ++closes; }
};

class RewardedRating : public EvaluatePrompt {
 protected:
  // The procedure is registered before it starts, because the player's answer goes to
  // AppUserManager, which has to know it by then. The caller gets a second owning pointer.
  std::shared_ptr<RewardedWindow> Start(const char* text) {
    auto p = std::make_shared<RewardedWindow>();
    AppUserManager::Instance()->SetDriveEvaluateProcedure(p);
    p->StartDriveEvaluate(text);
    return p;
  }
  std::vector<std::string> Labels() { return Reports("jilihaoping"); }
};

TEST_F(RewardedRating, ThreeStarsCloseAndGrantNothingFourOpenTheStoreAndPayFiveSecondsLater) {
  auto p = Start("3.4");
  EXPECT_EQ(p->version, EvaluateVersion::new3Point4);
  EXPECT_EQ(p->passStars, 4);
  EXPECT_EQ(p->opens, 1);
  AppUserManager::Instance()->DriveEvaluateUserChoise(3);
  // Longer than the five-second wait, so a reward that was wrongly scheduled would have arrived.
  game->StepSeconds(6);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"3X"}));
  EXPECT_EQ(p->rewards, 0);
  EXPECT_EQ(p->closes, 1);
  EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 0u);
  EXPECT_EQ(GlobalData::IsShowEvaluate(), 1);

  // Four stars; the game paused (time scale 0): the wait is in real time.
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    SimulatedSdk::ClearCalls();
    auto good = Start("3.4");
    engine::Time::SetTimeScale(timeScale);
    AppUserManager::Instance()->DriveEvaluateUserChoise(4);
    EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 1u);
    // The window closes with the answer; just the reward waits.
    EXPECT_EQ(good->closes, 1);
    game->StepSeconds(4.8f);
    EXPECT_EQ(good->rewards, 0);
    // A second answer changes nothing.
    AppUserManager::Instance()->DriveEvaluateUserChoise(5);
    // 4.8 and 0.4 seconds make 5.2, so the two checks stand on either side of the five-second
    // mark.
    game->StepSeconds(0.4f);
    EXPECT_EQ(good->rewards, 1);
    // Leaves time for a second payment, which the ignored answer of five stars must not cause.
    game->StepSeconds(6);
    EXPECT_EQ(good->rewards, 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"4X"}));
    // The time scale is global, so it goes back to 1 before the next round or test.
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(RewardedRating, AGameStartBeforeTheRewardForgetsTheProcedureButNotTheReward) {
  auto p = Start("3.5");
  EXPECT_EQ(p->passStars, 5);
  AppUserManager::Instance()->DriveEvaluateUserChoise(5);
  // The weak pointer and the shared counter are taken before the reset, as they are all that is
  // left to watch the window with.
  std::weak_ptr<RewardedWindow> alive = p;
  std::shared_ptr<int> paid = p->paid;
  p.reset();
  NUVSDKManager::InitSDK();
  // Now neither the manager nor the test owns the window; the pending wait alone keeps it alive,
  // and lets it go once the reward is paid.
  EXPECT_FALSE(AppUserManager::Instance()->driveEvaluate);
  EXPECT_FALSE(alive.expired()) << "the wait holds it";
  game->StepSeconds(5.5f);
  EXPECT_EQ(*paid, 1);
  EXPECT_TRUE(alive.expired());
  // Another text keeps the threshold of none: any answer is good.
  auto other = Start("9");
  EXPECT_EQ(other->version, EvaluateVersion::Close);
  EXPECT_EQ(other->passStars, 0);
}

}  // namespace
