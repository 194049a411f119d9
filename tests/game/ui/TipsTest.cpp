// The floating tips as the player sees them: at most three stacked, each
// fading in, staying and fading out on its own timer, and the banner of a
// hard level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/board/BoardServices.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/TipUI.h"
#include "game/ui/widgets/TipControl.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class PausedBoard : public IBoardOwner {
 public:
  bool IsPause() override { return true; }
};

class Tips : public screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(BootToLogin());
    English();
  }
  TipUI* Window() { return Get<TipUI>("TipUI"); }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    if (TipUI* w = Window())
      for (size_t i = 0; i < w->TipCount(); ++i)
        if (engine::GameObject* tip = w->TipAt(i)) out.push_back(tip->GetComponentInChildren<engine::Text>(true)->GetText());
    return out;
  }
  float Y(size_t i) { return Window()->TipAt(i)->GetComponent<engine::RectTransform>()->AnchoredPosition().y; }
  // The first tip opens the window, which then shows it itself.
  void Open(const std::string& first) {
    TipControl::I()->ShowTip(first, true);
    ASSERT_TRUE(game->StepUntil([&] { return Window() && Window()->IsOpened(); }));
  }
};

TEST_F(Tips, AFourthTipPushesTheOldestOutAFifthOfASecondLater) {
  Open("one");
  // Pushed while the view loaded, the first text shows once.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"one"}));
  for (const char* t : {"two", "three", "four"}) TipControl::I()->ShowTip(t, true);
  EXPECT_EQ(Texts().size(), 4u);
  game->StepSeconds(0.05f);
  EXPECT_EQ(Texts().size(), 4u) << "the oldest stays for its out-delay";
  game->StepSeconds(0.1f);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"two", "three", "four"}));

  // The newest sits at the template's place, each older one a tip height above.
  game->StepSeconds(TipControl::animaInTime());
  const float base = Y(2);
  const float height = Window()->TipAt(2)->GetComponent<engine::RectTransform>()->GetRect().height;
  EXPECT_NEAR(Y(1) - base, height, 0.5f);
  EXPECT_NEAR(Y(0) - base, 2 * height, 0.5f);
  EXPECT_TRUE(game->ShowsText("four"));
  EXPECT_FALSE(game->SavePng("tip_ui").empty());

  // Each leaves on its own timer.
  game->StepSeconds(TipControl::stayTime() + TipControl::animaInTime() + 0.3f);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(Tips, APausedLevelDropsTipsUnlessAskedToShowThem) {
  PausedBoard paused;
  auto registration = BoardServices::Register<IBoardOwner>(paused);
  TipControl::I()->ShowTip("dropped", false);
  game->Step(5);
  EXPECT_EQ(Window(), nullptr) << "a dropped first tip opens nothing";
  Open("shown");
  TipControl::I()->ShowTip("dropped again", false);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"shown"}));
  // The board reaches the tips through its service, by language key.
  registration = {};
  BoardServices::Neighbours().ShowTip("GameUI.guideTip1");
  EXPECT_EQ(Texts().back(), "Tap the small car to drive it out");
}

TEST_F(Tips, HideTipRemovesEveryTipAndTheirTimersFindNothing) {
  Open("one");
  TipControl::I()->ShowTip("two", true);
  ShellServices::Tips()->HideTip();
  game->Step();
  EXPECT_TRUE(Texts().empty());
  EXPECT_FALSE(game->ShowsText("one"));
  game->StepSeconds(3);
  EXPECT_TRUE(Texts().empty());
  TipControl::I()->ShowTip("after", true);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"after"}));
}

TEST_F(Tips, WithoutTheSettingsTableATipGoesWithinItsOutDelay) {
  auto settings = ConfigMgr::Instance().settingConfig;
  ConfigMgr::Instance().settingConfig = nullptr;
  Open("quick");
  EXPECT_EQ(TipControl::animaInTime(), 0.0f);
  EXPECT_EQ(Texts().size(), 1u);
  game->StepSeconds(TipUI::kOutDelay + 0.05f);
  EXPECT_TRUE(Texts().empty());
  ConfigMgr::Instance().settingConfig = settings;
}

TEST_F(Tips, TheHardLevelBannerShowsEvenWhenItOpensTheWindow) {
  ShellServices::Tips()->ShowGameDifficultTip();
  ASSERT_TRUE(game->StepUntil([&] { return Window() && Window()->IsOpened(); }));
  engine::GameObject* banner = Window()->Get("objDiffcultTip");
  ASSERT_NE(banner, nullptr);
  game->StepSeconds(TipControl::animaInTime() + 0.05f);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_TRUE(game->ShowsText("Hard Level!"));
  EXPECT_FALSE(game->SavePng("tip_ui_banner").empty());
  game->StepSeconds(TipControl::stayTime() + 1.0f);
  EXPECT_FALSE(banner->ActiveSelf());
}

}  // namespace
