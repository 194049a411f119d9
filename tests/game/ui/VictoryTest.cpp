// The victory screen after a won level: the multiplier strip, the plain and
// the video payout, the gold flight, the piggy bank and the next feature.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/ItemConst.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/main/VictoryUI.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/ScreenServices.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// A piggy bank whose state the test sets directly. It is registered by reference, so a changed
// field counts from the next call.
class Piggy : public IScreenTimerControl {
 public:
  bool open = true, full = false;
  int32_t saved = 100, add = 50;
  bool CheckPiggyBankIsOpen() override { return open; }
  bool CheckPiggyBankIsFull() override { return full; }
  int32_t CurPiggyBankSaveGoldCount() override { return saved; }
  // With the defaults one call takes the savings from 100 to 150; an add of 0 leaves them as they
  // are.
  void SaveMoneyInPiggyBank() override { saved += add; }
};

class Victory : public screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(BootToLogin());
    English();
    completes = 0;
    // The listener captures the fixture, so TearDown has to remove it by this token before the
    // fixture is destroyed.
    token = GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [this](const GameFrame::MsgArgs*) { ++completes; });
    // Kept both as the base for changed tables and to put back in TearDown.
    settings = ConfigMgr::Instance().settingConfig;
  }
  // The configuration is a process-wide instance, so a changed table would reach the next test.
  // Both clean-up steps run while the game still exists; the base class then destroys it.
  void TearDown() override {
    GameFrame::MsgDispatcher::RemoveEventListener("Level_Complete", token);
    ConfigMgr::Instance().settingConfig = settings;
    ScreensTest::TearDown();
  }
  // The settings table with a change.
  template <class F>
  void Settings(F change) {
    // Copies the table saved in SetUp, not the current one, so changes made in successive loop
    // cases do not add up.
    auto s = std::make_shared<SettingConfig>(*settings);
    change(*s);
    ConfigMgr::Instance().settingConfig = s;
  }
  // The reward travels through GameManager, so it is set before the window is shown. An existing
  // manager is reused, otherwise a bare object carries one. EXPECT is used because a fatal ASSERT
  // only compiles in a function returning void; callers may therefore receive null after a failed
  // opening.
  VictoryUI* OpenVictory(int32_t reward) {
    if (GameManager* gm = GameManager::Instance()) gm->RewardMoney = reward;
    else {
      auto* go = engine::GameObject::Create("GameManagerStandIn");
      go->AddComponent<GameManager>()->RewardMoney = reward;
    }
    UI()->Show<VictoryUI>();
    EXPECT_TRUE(game->StepUntil([&] { return Opened("VictoryUI"); }));
    return Get<VictoryUI>("VictoryUI");
  }
  std::string TextOf(VictoryUI* v, const char* outlet) { return v->Get<engine::Text>(outlet)->GetText(); }
  // Unlike an object's own flag, this also reads false when a parent is hidden. An outlet that
  // does not exist counts as hidden too.
  bool Shown(VictoryUI* v, const char* outlet) { return v->Get(outlet) && v->Get(outlet)->ActiveInHierarchy(); }
  bool Closed() { return Window("VictoryUI") == nullptr && UI()->ClosingCount() == 0; }

  static constexpr const char* kRoot = "UICanvas/UIRoot/UIPopup/VictoryUI/";
  int completes = 0;
  GameFrame::MsgDispatcher::Token token = 0;
  std::shared_ptr<const SettingConfig> settings;
};

TEST_F(Victory, TheStripStepsEveryFifteenthFrameAndNextPaysThePlainGoldOnce) {
  Piggy closed;
  // The strip is not highlighted while the bank shows, so the bank is closed for this test.
  closed.open = false;
  auto reg = ScreenServices::Register<IScreenTimerControl>(closed);
  const int64_t gold = ItemControl::I()->GoldCount();
  VictoryUI* v = OpenVictory(40);
  EXPECT_EQ(TextOf(v, "add_gold_Text"), "x40");
  EXPECT_EQ(v->Get<CoinsDisplay>("CoinsDisplay")->Amount(), gold);

  std::vector<int64_t> stepFrames;
  int index = v->multiplyIndex;
  // Any 95 consecutive frames contain at least 6 multiples of 15, which leaves one to spare for
  // the 5 steps required below.
  for (int i = 0; i < 95; ++i) {
    game->Step();
    if (v->multiplyIndex != index) {
      stepFrames.push_back(engine::Time::FrameCount());
      index = v->multiplyIndex;
    }
  }
  ASSERT_GE(stepFrames.size(), 5u);
  // Steps are tied to the engine's global frame count, not to the time since the window opened.
  for (int64_t f : stepFrames) EXPECT_EQ(f % VictoryUI::kStripStepFrames, 0) << f;
  // Five steps through [2, 3, 5, 3, 2] and on to the first again.
  EXPECT_TRUE(v->Get("Go_Multiply")->ActiveInHierarchy());
  // multiplyIndex counts from 1, hence the minus 1. At index 3 of [2, 3, 5, 3, 2] the multiple is
  // 5, so the texts read "Claim x5" and "200".
  EXPECT_EQ(TextOf(v, "Txt_Multiply"), "Claim x" + std::to_string(v->multipliers[size_t(v->multiplyIndex - 1)]));
  EXPECT_EQ(TextOf(v, "Txt_MutiplyNum"), std::to_string(40 * v->multipliers[size_t(v->multiplyIndex - 1)]));
  EXPECT_TRUE(game->ShowsText("Level Complete!"));
  EXPECT_TRUE(game->ShowsText("x40"));
  EXPECT_FALSE(game->SavePng("victory_ui").empty());

  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Panel/btnNext"));
  // A second tap and then a finished video follow the first claim; neither may add to the 40
  // already granted.
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Panel/btnNext"));
  v->OnVideoPlayed(true);
  EXPECT_EQ(ItemControl::I()->GoldCount(), gold + 40) << "granted once, whatever came after";
  EXPECT_EQ(completes, 0) << "not before the gold has landed";
  ASSERT_TRUE(game->StepUntil([&] { return completes > 0; }, 400));
  // Runs on after the first message so that a second one would be counted.
  game->StepSeconds(1);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(LevelServices::UserRecord()->ExitGame_AddMoney(), 0);
}

// The victory screen over the level's HUD: its counter where the HUD keeps the
// coins, its reward and buttons between the HUD's top bar and its prop bar.
void ExpectClearOfTheHud(VictoryUI* v) {
  const std::string hud = "UICanvas/UIRoot/UIWindow/GameUI/";
  engine::GameObject* pause = engine::GameObject::Find(hud + "objTop/btnPause");
  engine::GameObject* bar = engine::GameObject::Find(hud + "BottomArea/objBottom");
  ASSERT_TRUE(pause && bar) << "no HUD under the victory screen";
  EXPECT_FALSE(screens::Overlap(screens::ScreenRect(v->Get("CoinsDisplay")), screens::ScreenRect(pause)));
  // Screen y grows upwards, so the top bar's lower edge is the upper limit for the parts and the
  // prop bar's upper edge the lower one. The checks allow half a pixel for rounding.
  const float topBar = screens::ScreenRect(engine::GameObject::Find(hud + "objTop")).yMin();
  const float propBar = screens::ScreenRect(bar).yMax();
  for (const char* part : {"RewardContent", "victoryTitle", "btnADReward", "btnNext"}) {
    const engine::Rect r = screens::ScreenRect(v->Get(part));
    EXPECT_LE(r.yMax(), topBar + 0.5f) << part << " reaches into the top bar";
    EXPECT_GE(r.yMin(), propBar - 0.5f) << part << " reaches into the prop bar";
  }
}

TEST_F(Victory, StandsBetweenTheHudsBars) {
  Piggy closed;
  closed.open = false;
  auto reg = ScreenServices::Register<IScreenTimerControl>(closed);
  VictoryUI* v = OpenVictory(40);
  game->Step(3);
  ExpectClearOfTheHud(v);
}

class TallVictory : public Victory {
 protected:
  // SetUp reads the size when it creates the harness, so it is set in the constructor, which runs
  // earlier. At 20:9 the screen is taller than the default 16:9.
  TallVictory() { screenWidth = 1080, screenHeight = 2400; }
};

TEST_F(TallVictory, StandsBetweenTheHudsBarsOnATallPhone) {
  Piggy closed;
  closed.open = false;
  auto reg = ScreenServices::Register<IScreenTimerControl>(closed);
  VictoryUI* v = OpenVictory(40);
  game->Step(30);
  ExpectClearOfTheHud(v);
  EXPECT_FALSE(game->SavePng("victory_ui_1080x2400").empty());
}

TEST_F(Victory, TheVideoPaysTheHighlightedMultipleNeverLessThanThePlainGold) {
  struct Case {
    std::vector<int32_t> multipliers;
    int steps;
    int64_t paid;
  };
  // With 100 gold, no step already pays the first multiple, 200. The first step lands on that same
  // multiple, so two steps reach 3 and pay 300. In the last case the multiple is 0, which would
  // pay nothing, so the plain 100 is paid.
  for (const Case& c : {Case{{2, 3, 5}, 0, 200}, Case{{2, 3, 5}, 2, 300}, Case{{0, 1}, 1, 100}}) {
    SCOPED_TRACE(c.steps);
    Settings([&](SettingConfig& s) { s.GoldMultiply = c.multipliers; });
    const int64_t gold = ItemControl::I()->GoldCount();
    VictoryUI* v = OpenVictory(100);
    for (int i = 0; i < c.steps; ++i) v->StripStep();
    // The failed video must also leave the claim open, since the successful one right after it
    // still has to pay.
    v->OnVideoPlayed(false);
    EXPECT_EQ(ItemControl::I()->GoldCount(), gold) << "a failed video changes nothing";
    v->OnVideoPlayed(true);
    EXPECT_EQ(ItemControl::I()->GoldCount(), gold + c.paid);
    ASSERT_TRUE(game->StepUntil([&] { return Closed(); }, 400));
  }
  // One message for each of the three cases, although each also had a failed video.
  EXPECT_EQ(completes, 3);
}

TEST_F(Victory, NoGoldClosesAtOnceAndAnEmptyStripHidesTheVideo) {
  Settings([](SettingConfig& s) { s.GoldMultiply.clear(); });
  VictoryUI* v = OpenVictory(0);
  EXPECT_FALSE(Shown(v, "Go_Multiply"));
  EXPECT_FALSE(Shown(v, "btnADReward"));
  // 40 frames contain at least two multiples of 15, so a strip that was still running would have
  // moved the index.
  game->Step(40);
  EXPECT_EQ(v->multiplyIndex, 0);
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Panel/btnNext"));
  // Checked with no further step after the tap: without gold there is no flight to wait for.
  EXPECT_EQ(completes, 1);
  auto* fly = v->Get("GoldFlyEffect");
  // The effect may be absent or present without particles; both count as no flight.
  EXPECT_EQ(fly ? fly->GetComponent<engine::ParticleSystem>()->ParticleCount() : 0, 0);
  ASSERT_TRUE(game->StepUntil([&] { return Closed(); }));
  EXPECT_EQ(completes, 1);
}

TEST_F(Victory, LevelCompleteComesOnceWhenTheFlightIsCutShort) {
  VictoryUI* v = OpenVictory(500);
  const int64_t gold = ItemControl::I()->GoldCount();
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Panel/btnNext"));
  // Stops in mid-flight: the gold is claimed but Level_Complete is not yet sent.
  game->Step(20);
  ASSERT_EQ(completes, 0);
  // Switching the effect off has to send the message within this call, as no frame runs before the
  // next check.
  v->Get("GoldFlyEffect")->SetActive(false);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(ItemControl::I()->GoldCount(), gold + 500);
  ASSERT_TRUE(game->StepUntil([&] { return Closed(); }));
  // Leaves time for a late message from the interrupted flight, which would raise the count to 2.
  game->StepSeconds(2);
  EXPECT_EQ(completes, 1);
}

TEST_F(Victory, ThePiggyBankCountsUpShowsFullOrMakesRoomForTheStrip) {
  Piggy piggy;
  auto reg = ScreenServices::Register<IScreenTimerControl>(piggy);
  VictoryUI* v = OpenVictory(30);
  EXPECT_TRUE(Shown(v, "PiggyBank"));
  EXPECT_FALSE(Shown(v, "Go_Multiply")) << "the strip is not highlighted while the bank shows";
  // Opening the screen has already saved 50 on top of 100, while the text still starts from the
  // old amount and counts up.
  EXPECT_EQ(piggy.saved, 150);
  EXPECT_EQ(TextOf(v, "txt_AddPiggyGoldCount"), "x100");
  // Catches the count partway, strictly between 100 and 150; after 0.7 s more, 1.3 s in all, it
  // must have arrived.
  game->StepSeconds(0.6f);
  EXPECT_GT(v->piggyShownGold, 100);
  EXPECT_LT(v->piggyShownGold, 150);
  game->StepSeconds(0.7f);
  EXPECT_EQ(TextOf(v, "txt_AddPiggyGoldCount"), "x150");
  // The text and the payout follow the steps all the same.
  v->StripStep();
  EXPECT_EQ(v->multipliedGold, 30 * v->multipliers[0]);
  game->StepSeconds(1.0f);  // the opening burst is over
  EXPECT_FALSE(game->SavePng("victory_ui_piggy").empty());
  UI()->CloseForName("VictoryUI");
  ASSERT_TRUE(game->StepUntil([&] { return Closed(); }));

  // Adding 0 keeps the savings at 150, so this opening differs only by the full flag.
  piggy.add = 0;
  piggy.full = true;
  v = OpenVictory(30);
  EXPECT_EQ(TextOf(v, "txt_AddPiggyGoldCount"), "Piggy bank is full");
  // Longer than the 1.3 s allowed for the count above, so a counter still running would have
  // replaced the message by now.
  game->StepSeconds(1.5f);
  EXPECT_EQ(TextOf(v, "txt_AddPiggyGoldCount"), "Piggy bank is full");
  UI()->CloseForName("VictoryUI");
  ASSERT_TRUE(game->StepUntil([&] { return Closed(); }));

  piggy.open = false;
  v = OpenVictory(30);
  EXPECT_FALSE(Shown(v, "PiggyBank"));
  EXPECT_TRUE(Shown(v, "Go_Multiply"));
  // Without the bank, the tip and the enlarged reward take fixed places, compared exactly.
  EXPECT_EQ(v->Get("UnlockTip")->transform()->LocalPosition(), engine::Vector3(0, 180, 0));
  EXPECT_EQ(v->Get("RewardContent")->transform()->LocalPosition(), engine::Vector3(0, 524, 0));
  EXPECT_EQ(v->Get("RewardContent")->transform()->LocalScale(), engine::Vector3(1.35f, 1.35f, 1));
  EXPECT_FALSE(v->isPiggyBankShown);
}

TEST_F(Victory, TheNextFeatureShowsTheFirstStillLocked) {
  struct Case {
    // Unlocks are never undone between cases, so this number must not fall from one row to the
    // next.
    int unlocked;  // features already introduced, in order (the cases only add)
    int32_t level;
    std::vector<int32_t> news;
    const char* text;  // empty: hidden
    float width;
    const char* sprite;
  };
  // Progress runs from the previous feature's level, or from 1 for the first, to the next one's.
  // At level 3 with nothing unlocked that is 3 - 1 = 2 of 6 - 1 = 5, and the bar is 463 * 2 / 5 =
  // 185.2 wide. At level 8 with one unlocked it is 8 - 6 = 2 of 9 - 6 = 3. At level 8 with none, 7
  // exceeds 5 and the tip is hidden; with all three unlocked nothing is left to show.
  const Case cases[] = {
      {0, 3, {6, 9, 12}, "2/5", 463 * 2 / 5.0f, "Js_ys_icon02"},
      {0, 8, {6, 9, 12}, "", 0, ""},  // past its total
      {1, 8, {6, 9, 12}, "2/3", 463 * 2 / 3.0f, "Js_ys_icon03"},
      {1, 6, {6, 6, 12}, "0/0", 463, "Js_ys_icon03"},  // a total of 0 is a full bar
      {2, 10, {6, 9, 12}, "1/3", 463 / 3.0f, "Js_ys_icon01"},
      {3, 10, {6, 9, 12}, "", 0, ""},
  };
  ILevelUserRecord* record = LevelServices::UserRecord();
  ASSERT_NE(record, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlocked) + " at level " + std::to_string(c.level));
    Settings([&](SettingConfig& s) { s.UnlockNewsOnLevel = c.news; });
    for (int f = 0; f < c.unlocked; ++f) record->SetUnlocked(f);
    // The level and the unlocks are in place before the window opens, as the checks follow without
    // another step.
    LevelControl::I()->LevelRecord()->Jump(c.level);
    VictoryUI* v = OpenVictory(10);
    if (!*c.text) {
      EXPECT_FALSE(Shown(v, "UnlockTip"));
    } else {
      EXPECT_TRUE(Shown(v, "UnlockTip"));
      EXPECT_EQ(TextOf(v, "txt_progress"), c.text);
      EXPECT_NEAR(v->Get<engine::RectTransform>("sliderFill")->SizeDelta().x, c.width, 0.01f);
      auto* icon = v->Get<engine::Image>("UnlockIcon");
      // The sprite may arrive some frames after the window has opened, so its name is read only
      // once it is there.
      ASSERT_TRUE(game->StepUntil([&] { return icon->GetSprite() != nullptr; }));
      EXPECT_EQ(icon->GetSprite()->Name(), c.sprite);
    }
    // Closed without a claim, so that the next case opens a new window with its own settings.
    UI()->CloseForName("VictoryUI");
    ASSERT_TRUE(game->StepUntil([&] { return Closed(); }));
  }
}

}  // namespace
