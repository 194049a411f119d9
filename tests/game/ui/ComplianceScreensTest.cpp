// The play notice, the age-rating button and the ad-tracking consent panel as
// a player on a Simplified Chinese phone sees them.
#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/online/AntiAddiction.h"
#include "game/online/LoginControl.h"
#include "sdk/IDFAHelper.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GoldenText.h"

namespace {

using GameFrame::AppSetting;

// Runs the shipped game under a Chinese locale up to the home screen. The helpers then make
// notices and age buttons under the message layer, and the tests steer them through the simulated
// SDK's answers.
class Compliance : public ::testing::Test {
 protected:
  void SetUp() override { Boot("zh_CN.UTF-8"); }
  // A failed ASSERT here leaves Boot alone, but as SetUp calls it, the fatal failure also keeps
  // the test body from running.
  void Boot(const char* locale) {
    auto o = testsupport::GameHarnessOptions::Shipped();
    o.locale = locale;
    game = std::make_unique<testsupport::GameHarness>(o);
    ASSERT_TRUE(game->LoadScene(kStartSceneName));
    ASSERT_TRUE(game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1200));
    // Home, with the loading screen gone and the offers of the moment closed.
    ASSERT_TRUE(game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); }, 1200));
    // Several rounds with frames in between also catch an offer that opens after another one was
    // closed.
    for (int round = 0; round < 4; ++round) {
      game->Step(3);
      for (const char* name : {"NewComerPackUI", "NoADGiftUI", "SignUI"}) UI()->CloseForName(name);
    }
    game->StepSeconds(1);
  }
  GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
  // Tap paths such as UICanvas/UIRoot/UIMessage/AgeScreen depend on objects being parented to this
  // node.
  engine::Transform* Layer() { return UI()->_GetUINode("UIMessage"); }
  engine::Rect Screen() { return UI()->UIRoot->GetRect(); }
  // A new notice from the game's template, as AppUserManager makes it at start.
  AntiAddiction* MakeNotice() {
    // The shown and closed flags are static. Without the reset, a second notice in the same test
    // would count as already shown and ShowAntiAddiction would just log.
    ResetComplianceState();
    auto templ = engine::BuiltinResources::Instance().FindTemplate("AntiAddiction");
    engine::GameObject* g = templ->Instantiate();
    return g->GetComponent<AntiAddiction>();
  }
  engine::Text* NoticeText(AntiAddiction* n) { return n->AntiAddictionTxt->gameObject()->GetComponent<engine::Text>(); }
  // Each call makes a new sprite, so comparing pointers is enough to tell which picture a button
  // got.
  static std::shared_ptr<engine::Sprite> Picture(engine::Color c) {
    auto t = std::make_shared<engine::Texture2D>(8, 8);
    t->Fill(c);
    t->Apply();
    return engine::Sprite::Create(t);
  }
  // A screen's age button: a button with its picture and the component, under the message layer.
  UnderAgeLimitLevel* AgeButton(int pictures = 3, bool button = true) {
    auto* screen = engine::GameObject::Create("AgeScreen");
    screen->AddComponent<engine::RectTransform>();
    screen->transform()->SetParent(Layer(), false);
    auto* b = engine::GameObject::Create("AgeButton");
    auto* rect = b->AddComponent<engine::RectTransform>();
    b->transform()->SetParent(screen->transform(), false);
    rect->SetSizeDelta({160, 160});
    rect->SetAnchoredPosition({0, 300});
    b->AddComponent<engine::Image>();
    if (button) b->AddComponent<engine::Button>();
    auto* age = screen->AddComponent<UnderAgeLimitLevel>();
    age->m_button = b->GetComponent<engine::Button>();
    const engine::Color colours[] = {{0.2f, 0.7f, 0.3f, 1}, {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.5f, 0.1f, 1}};
    for (int i = 0; i < pictures; ++i) age->imgs.push_back(Picture(colours[i]));
    // The button and the pictures must be set before these frames, in which the component starts
    // and makes its choice from them.
    game->Step(2);
    return age;
  }
  std::unique_ptr<testsupport::GameHarness> game;
};

// Walks five age levels through two page versions. Level 0 brings the long text and hides the
// button; 8, 12 and 16 take pictures 0, 1 and 2, and 18 takes picture 0 again. Page version 2
// hides both the notice and the button, though the text still follows the level.
TEST_F(Compliance, AgeLevelAndPageVersionChooseTheTextThePictureOrNothing) {
  struct Case {
    int level, page;
    bool longText;
    int picture;  // -1: the button hidden
  } cases[] = {{0, 1, true, -1},  {8, 1, false, 0},  {12, 1, false, 1}, {16, 1, false, 2}, {18, 1, false, 0},
               {0, 2, true, -1},  {8, 2, false, -1}, {12, 2, false, -1}, {16, 2, false, -1}, {18, 2, false, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.page));
    // Both answers have to be in place before MakeNotice, because the notice has picked its text
    // by the time it is returned.
    SimulatedSdk::SetAnswer("getUnderAgeLimitLevelStatic", c.level);
    SimulatedSdk::SetAnswer("getAppInfoPageVersion", c.page);
    AntiAddiction* notice = MakeNotice();
    EXPECT_EQ(notice->txtContent, c.longText ? AntiAddiction::tipsBy8 : AntiAddiction::tips1);
    EXPECT_FALSE(notice->gameObject()->ActiveSelf()) << "made hidden";
    notice->InitAntiAddiction(Layer(), Screen(), true, 0);
    notice->ShowAntiAddiction("", "");
    EXPECT_EQ(notice->gameObject()->ActiveSelf(), c.page != 2);
    // The show counts even on page version 2, where the notice itself stays hidden.
    EXPECT_TRUE(AntiAddiction::IsShowAntiAddiction);
    UnderAgeLimitLevel* age = AgeButton();
    engine::GameObject* button = age->m_button->gameObject();
    EXPECT_EQ(button->ActiveSelf(), c.picture >= 0);
    if (c.picture >= 0) {
      EXPECT_EQ(button->GetComponent<engine::Image>()->GetSprite(), age->imgs[size_t(c.picture)]);
    }
    // One row is enough for the stored text, the picture and the tap. As no other row taps, the
    // SDK call count must be exactly 1.
    if (c.level == 12 && c.page == 1) {
      game->Step(3);
      std::string dump = "[notice]\n" + NoticeText(notice)->GetText() + "\n[colour] " + NoticeText(notice)->GetColor().ToHtmlRGBA() +
                         "\n[age picture] " + std::to_string(c.picture) + "\n";
      EXPECT_TRUE(testsupport::MatchesGolden("tests/game/ui/golden/notice_and_age_button.txt", dump));
      EXPECT_FALSE(game->SavePng("notice_and_age_button").empty());
      ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIMessage/AgeScreen/AgeButton"));
      EXPECT_EQ(SimulatedSdk::CallCount("showEligibleAgeAlertStatic"), 1u);
      EXPECT_TRUE(game->Log().Contains("SimSDK page: showEligibleAgeAlertStatic"));
    }
    notice->CloseAntiAddiction();
    // Removed after each row, so that the path tapped in the level 12 row names one button and not
    // a leftover from an earlier row.
    engine::Object::Destroy(notice->gameObject());
    engine::Object::Destroy(age->gameObject());
    game->Step();
  }
}

TEST_F(Compliance, AnAgeButtonWithoutItsButtonOrPicturesStaysAsItIs) {
  // Level 12 wants picture 1, which a list of two does contain. It is therefore the incomplete set
  // that stops the component, and not a missing entry.
  SimulatedSdk::SetAnswer("getUnderAgeLimitLevelStatic", 12);
  AgeButton(3, false);
  EXPECT_TRUE(game->Log().Contains("SDK:适龄提醒按钮未找到"));
  UnderAgeLimitLevel* two = AgeButton(2);
  EXPECT_TRUE(game->Log().Contains("SDK:适龄提醒所需的按钮图不全"));
  EXPECT_EQ(two->m_button->gameObject()->GetComponent<engine::Image>()->GetSprite(), nullptr);
}

TEST_F(Compliance, TheNoticeShowsOnceClosesOnceAndScrollsLeftEveryTwentySeconds) {
  AntiAddiction* notice = MakeNotice();
  // Closing before any show must not set the closed flag, or the real close later in this test
  // would prove nothing.
  notice->CloseAntiAddiction();  // before any show: nothing
  EXPECT_FALSE(AntiAddiction::IsCloseAntiAddiction);
  // With false the strip goes to the bottom and the offset counts further down: on a screen 1280
  // high, y is -(1280 - 50 + 30) = -1260.
  notice->InitAntiAddiction(Layer(), Screen(), false, 30);
  EXPECT_EQ(notice->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition(),
            (engine::Vector2{0, -(Screen().height - 50 + 30)}));
  // The last two hex digits are the alpha, 0x80 = 128 or about half. A text that isn't empty
  // replaces the one chosen by age level.
  notice->ShowAntiAddiction("#FF000080", "请适度游戏");
  EXPECT_EQ(NoticeText(notice)->GetText(), "请适度游戏");
  EXPECT_EQ(NoticeText(notice)->GetColor(), (engine::Color{1, 0, 0, 128.0f / 255}));
  engine::RectTransform* txt = notice->AntiAddictionTxt.Get();
  // Taken before the next frames so that later positions can be compared with the place the scroll
  // begins from.
  const engine::Vector2 start = txt->AnchoredPosition();
  game->Step(2);
  const float width = NoticeText(notice)->PreferredWidth();
  EXPECT_GT(width, 0);
  // The goal lies one text width plus one screen width to the left. A text 500 wide on a screen
  // 720 wide ends at -1220.
  EXPECT_EQ(notice->AntiAddictionTxtTweener->EndValue(), (engine::Vector2{-width - Screen().width, 0}));
  game->StepSeconds(10);
  EXPECT_LT(txt->AnchoredPosition().x, start.x) << "moving left";
  EXPECT_FALSE(game->SavePng("notice_bottom").empty());
  // Together with the 10 seconds before, this ends just past 20, when the scroll has jumped back.
  // The tolerance of 30 allows for the way already covered in the new round.
  game->StepSeconds(10.05f);
  EXPECT_NEAR(txt->AnchoredPosition().x, start.x, 30) << "from its place again after 20 s";
  // A second request only logs; closing twice closes once.
  game->Log().Clear();
  notice->ShowAntiAddiction("", "x");
  EXPECT_TRUE(game->Log().Contains("已经显示过防沉迷提示了"));
  notice->CloseAntiAddiction();
  EXPECT_TRUE(AntiAddiction::IsCloseAntiAddiction);
  EXPECT_FALSE(notice->gameObject()->ActiveSelf());
  // The first close also drops the scroll tween, so the second close has to cope with a null
  // tweener and a hidden object.
  EXPECT_FALSE(notice->AntiAddictionTxtTweener);
  notice->CloseAntiAddiction();
}

// Hex with alpha and colour names are understood; text that can't be read and empty text both fall
// back to opaque white. At the top the offset is used as it stands, so -12 gives y = -12.
TEST_F(Compliance, ColoursTopOffsetAndTheNotchedLandscapeStrip) {
  struct Case {
    const char* colour;
    engine::Color expected;
  } cases[] = {{"#FF000080", {1, 0, 0, 128.0f / 255}}, {"red", {1, 0, 0, 1}}, {"zz", {1, 1, 1, 1}}, {"", {1, 1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colour);
    AntiAddiction* notice = MakeNotice();
    notice->InitAntiAddiction(Layer(), Screen(), true, -12);
    notice->ShowAntiAddiction(c.colour, "");
    EXPECT_EQ(NoticeText(notice)->GetColor(), c.expected);
    EXPECT_EQ(notice->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{0, -12}));
    engine::Object::Destroy(notice->gameObject());
  }
  // The notch settings are read from AppSetting, so they are set before InitAntiAddiction. In
  // landscape the strip grows by the notch on both sides: 1280 + 2 x 40 = 1360.
  AppSetting::IsPortrait = false;
  AppSetting::IsBangs = true;
  AppSetting::BangsPixel = 40;
  AntiAddiction* notice = MakeNotice();
  notice->InitAntiAddiction(Layer(), engine::Rect{0, 0, 1280, 720}, true, 0);
  game->Step();
  EXPECT_FLOAT_EQ(notice->gameObject()->GetComponent<engine::RectTransform>()->GetRect().width, 1280 + 80);
  AppSetting::IsBangs = false;
  AppSetting::BangsPixel = 0;
}

TEST_F(Compliance, ADestroyedNoticeOnlyWarnsWhenClosed) {
  AppUserManager* users = AppUserManager::Instance();
  ASSERT_TRUE(users->antiAddiction);
  users->ShowAntiAddiction(true, 0, "", "");
  game->Step(2);
  // Confirms that the notice was up, so the warning below stems from the destroyed object and not
  // from a notice that was not shown.
  EXPECT_TRUE(users->AntiAddictionPrefab->ActiveSelf());
  engine::Object::Destroy(users->AntiAddictionPrefab.Get());
  game->Step();
  // The manager outlives its notice. Closing then has to notice the dead reference and log it
  // without touching the object.
  users->CloseAntiAddiction();
  EXPECT_TRUE(game->Log().Contains("CloseAntiAddiction, this = null"));
}

// A plain TEST under another suite name, since the fixture would boot in Chinese and gtest doesn't
// allow TEST and TEST_F in one suite.
TEST(ComplianceElsewhere, APhoneNotInSimplifiedChineseNeverShowsTheNoticeButCountsTheShow) {
  testsupport::GameHarness game(testsupport::GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1200));
  AppUserManager* users = AppUserManager::Instance();
  users->ShowAntiAddiction(true, 0, "", "");
  game.Step(2);
  EXPECT_FALSE(users->AntiAddictionPrefab->ActiveSelf());
  // The flag is set although nothing appeared, and that is why the second request is answered with
  // the "already shown" message.
  EXPECT_TRUE(AntiAddiction::IsShowAntiAddiction);
  users->ShowAntiAddiction(true, 0, "", "");
  EXPECT_TRUE(game.Log().Contains("已经显示过防沉迷提示了"));
}

// A consent panel as a screen would carry it: the open button, the receive button and the note.
TEST_F(Compliance, TheConsentPanelShowsThePartOfItsState) {
  // IDFAMono names its parts by child name, so the three names must match the children below. The
  // children have no position of their own and share one spot, which makes it matter that a single
  // one is visible.
  nlohmann::json panel = nlohmann::json::parse(R"({
    "name": "ConsentPanel", "layer": 5,
    "components": [
      {"type": "RectTransform", "sizeDelta": [560, 360]},
      {"type": "Image", "color": [0.16, 0.23, 0.42, 1]},
      {"type": "IDFAMono", "btnOpenIDFA": "btnOpenIDFA", "btnReceiveAward": "btnReceiveAward", "objReceiveTips": "objReceiveTips"}],
    "children": [
      {"name": "btnOpenIDFA", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [360, 100]},
        {"type": "Image", "color": [0.2, 0.5, 0.9, 1]}, {"type": "Button"}],
       "children": [{"name": "Label", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [360, 100]},
        {"type": "Text", "text": "允许追踪", "fontSize": 40, "alignment": 4}]}]},
      {"name": "btnReceiveAward", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [360, 100]},
        {"type": "Image", "color": [0.2, 0.68, 0.32, 1]}, {"type": "Button"}],
       "children": [{"name": "Label", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [360, 100]},
        {"type": "Text", "text": "领取奖励", "fontSize": 40, "alignment": 4}]}]},
      {"name": "objReceiveTips", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [480, 100]},
        {"type": "Text", "text": "奖励已领取", "fontSize": 40, "alignment": 4, "color": [1, 0.85, 0.35, 1]}]}]})");
  engine::ObjectTemplate templ("ConsentPanel", panel);
  auto open = [&](const char* name) {
    // State is static and may hold a value from the panel before, so each opening starts from 0.
    // The golden text then records the value the panel itself arrives at.
    IDFAHelper::State = 0;
    engine::GameObject* g = templ.Instantiate(Layer());
    game->Step(2);
    std::string dump = "[texts]\n";
    for (const std::string& t : game->VisibleTextsOf(g)) dump += t + "\n";
    dump += "[state] " + std::to_string(IDFAHelper::State) + "\n";
    EXPECT_TRUE(testsupport::MatchesGolden(std::string("tests/game/ui/golden/") + name + ".txt", dump));
    EXPECT_FALSE(game->SavePng(name).empty());
    return g;
  };
  // Android: no tracking method, state 0: the open button, to the app settings.
  engine::GameObject* first = open("consent_panel_open");
  EXPECT_TRUE(game->ShowsText("允许追踪"));
  EXPECT_FALSE(game->ShowsText("领取奖励"));
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIMessage/ConsentPanel/btnOpenIDFA"));
  EXPECT_EQ(SimulatedSdk::CallCount("showPreferences"), 1u);
  // ShowsText isn't tied to one panel, so the first has to go or its open label would spoil the
  // last check.
  engine::Object::Destroy(first);
  // Received before: the note.
  GameFrame::GlobalData::SetIDFAReceiveAward(1);
  open("consent_panel_received");
  EXPECT_TRUE(game->ShowsText("奖励已领取"));
  EXPECT_FALSE(game->ShowsText("允许追踪"));
}

}  // namespace
