// The in-level pop-ups: pause with its switches and ways out, the item-buy
// window for props and the locked spot, and the relive of the daily challenge.
#include "tests/game/ui/main/ScreenFixture.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/GlobalData.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/widgets/StateComponent.h"
#include "game/items/ItemConfigMgr.h"
#include "game/play/board/BoardServices.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/result/GamePauseUI.h"
#include "game/ui/main/result/ReliveUI.h"
#include "game/ui/main/shop/ItemBuyUI.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;
using GameFrame::GlobalData;

namespace {

// Keeps the shown texts in order and drops the flag, so a test can compare the whole list and
// notice a tip too many as well as a missing one.
struct Tips : IScreenTips {
  std::vector<std::string> shown;
  void ShowTip(const std::string& text, bool) override { shown.push_back(text); }
};

// Starts its tests inside a running level, because the windows here act on the level's state, mode
// and gold. The mode is then changed by message through ChangeMode, before the window under test
// is opened.
class LevelWindows : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    services.Use<IScreenTips>(&tips);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a level
    // that has not reached StartState.
    ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }));
  }
  // Sends the mode as a message, then runs five frames so that the change has settled before the
  // caller opens a window.
  void ChangeMode(Wbj_MineGameModel mode) {
    GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", mode);
    game->Step(5);
  }
  static std::string State(GamePauseUI& pause, const std::string& button) {
    return pause.Get<GameFrame::StateComponent>(button)->GetState();
  }
  // Reads SizeDelta, the same measure as switches.maskFullSize, so the two can be compared
  // directly.
  static float MaskWidth(GamePauseUI& pause, const std::string& mask) {
    return dynamic_cast<engine::RectTransform*>(pause.Get(mask)->transform())->SizeDelta().x;
  }
  // Null counts as inactive, and so does an active object under an inactive parent.
  static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }

  Tips tips;
};

// The settings are written before the window opens, because the test reads what opening makes of
// them. Half volume has the state "off" yet keeps its half fill: a full width of 100 would show
// 50.
TEST_F(LevelWindows, PauseShowsTheOptionsAndAHalfVolumeStaysAsItIs) {
  GlobalData::SetSoundGameVolume(0.5f);
  GlobalData::SetMusicGameVolume(1.0f);
  GlobalData::SetVibration(0);
  GamePauseUI* pause = Open<GamePauseUI>();
  ASSERT_NE(pause, nullptr);
  for (const char* t : {"Paused", "Sound", "Music", "Vibration", "Resume", "Replay", "Home"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_loss_pause").empty());
  EXPECT_EQ(State(*pause, "btn_audio"), "off");
  EXPECT_EQ(State(*pause, "btn_music"), "on");
  EXPECT_EQ(State(*pause, "btn_vibration"), "off");
  const float full = pause->switches.maskFullSize.x;
  // With a full width of 0 the half and the empty fill would be equal, and the width checks below
  // would prove nothing.
  ASSERT_GT(full, 0);
  EXPECT_FLOAT_EQ(MaskWidth(*pause, "mask_audioRect"), full * 0.5f);
  EXPECT_FLOAT_EQ(MaskWidth(*pause, "mask_vibrationRect"), 0);
  // What the switch shows is its fill, half long at half volume, with the knob at its end; no word claims "off".
  for (const char* word : {"OFF", "ON", "Off", "On"}) EXPECT_FALSE(Shows(word)) << word;
  // The knob of the off state is a child of the mask, so it is looked up there and must be active
  // while the state is "off".
  engine::GameObject* knob = pause->Get("mask_audioRect")->transform()->Find("Off")->gameObject();
  ASSERT_TRUE(Active(knob));
  // The larger x of the two corners is the right end of the fill, whichever corner lies there. The
  // knob may miss it by one unit.
  const auto fill = dynamic_cast<engine::RectTransform*>(pause->Get("mask_audioRect")->transform())->GetWorldCorners();
  EXPECT_NEAR(knob->transform()->Position().x, std::max(fill[0].x, fill[2].x), 1.0f);

  std::vector<float> sent;
  // The message carries the voice type first and the volume second. Filtering on Sound keeps a
  // music message out of the list.
  auto token = GameFrame::MsgDispatcher::AddEventListener("GlobalVolumeChange", [&](const GameFrame::MsgArgs* a) {
    if (std::any_cast<GameFrame::VoiceType>((*a)[0]) == GameFrame::VoiceType::Sound) sent.push_back(std::any_cast<float>((*a)[1]));
  });
  ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_audio"));
  // The listener writes to a local vector by reference, so it is removed before the test can
  // return and leave it dangling.
  GameFrame::MsgDispatcher::RemoveEventListener("GlobalVolumeChange", token);
  // The press sends exactly one sound message, and it carries 0.5: neither the stored volume nor
  // the state moves from half.
  EXPECT_EQ(sent, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(GlobalData::SoundGameVolume(), 0.5f);
  EXPECT_EQ(State(*pause, "btn_audio"), "off");
}

// The stored volume changes at the press, while the mask and the state name follow the slide. The
// two presses are therefore checked in between as well as at the end.
TEST_F(LevelWindows, SwitchesSlideAndASecondQuickPressRunsFromItsOwnStart) {
  GlobalData::SetMusicGameVolume(1.0f);
  GamePauseUI* pause = Open<GamePauseUI>();
  ASSERT_NE(pause, nullptr);
  const float full = pause->switches.maskFullSize.x;
  ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_music"));
  EXPECT_FLOAT_EQ(GlobalData::MusicGameVolume(), 0);
  EXPECT_EQ(State(*pause, "btn_music"), "on") << "off only once the slide has ended";
  EXPECT_LT(MaskWidth(*pause, "mask_musicRect"), full);
  // Pressed again within 0.3 s: the off slide stops, the on slide starts from 0.
  ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_music"));
  // The second press goes by the stored volume, already 0, and not by the state name, which still
  // says "on".
  EXPECT_FLOAT_EQ(GlobalData::MusicGameVolume(), 1);
  EXPECT_EQ(State(*pause, "btn_music"), "on");
  // Less than half the width proves the restart from 0. A slide carried on from where the first
  // one stopped, close to full, would be wider than that.
  EXPECT_LT(MaskWidth(*pause, "mask_musicRect"), full * 0.5f);
  // 0.4 s is longer than the 0.3 s slide, so the final width and state can be checked exactly.
  game->StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(MaskWidth(*pause, "mask_musicRect"), full);
  EXPECT_EQ(State(*pause, "btn_music"), "on");
}

TEST_F(LevelWindows, VibrationOnGivesOnePulse) {
  GlobalData::SetVibration(0);
  GamePauseUI* pause = Open<GamePauseUI>();
  ASSERT_NE(pause, nullptr);
  // Cleared after the window has opened, so the counts below cover the two presses alone.
  SimulatedSdk::ClearCalls();
  ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_vibration"));
  EXPECT_EQ(GlobalData::Vibration(), 1);
  EXPECT_EQ(SimulatedSdk::CallCount("vibrateStatic"), 1u);
  EXPECT_EQ(State(*pause, "btn_vibration"), "on");
  ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_vibration"));
  EXPECT_EQ(GlobalData::Vibration(), 0);
  // The count stays at 1, since switching vibration off gives no pulse.
  EXPECT_EQ(SimulatedSdk::CallCount("vibrateStatic"), 1u);
}

// The board owner's IsPause stands for a level that has ended. When it is false, Home raises
// completes to 1 and closes the window; when it is true, Home just closes the window and completes
// stays 0.
TEST_F(LevelWindows, PauseHomeLeavesTheLevelOnceButOnlyClosesWhenItHasEnded) {
  struct Case {
    const char* name;
    bool ended;
    int completes;
  } cases[] = {{"running", false, 1}, {"ended", true, 0}};
  for (const Case& c : cases) {
    // The counter belongs to the fixture and outlives a turn of the loop, so it is reset before
    // the next case.
    completes = 0;
    struct Owner : IBoardOwner {
      bool paused;
      bool IsPause() override { return paused; }
    } owner;
    owner.paused = c.ended;
    // Declared after owner and therefore destroyed before it, at the end of each turn.
    testsupport::ServiceUse use;
    use.Use<IBoardOwner>(&owner);
    ASSERT_NE(Open<GamePauseUI>(), nullptr);
    ASSERT_TRUE(Tap("UIPopup/GamePauseUI/Panel/btn_Home"));
    EXPECT_EQ(completes, c.completes) << c.name;
    // The window must be gone before the next turn, or Open could meet the one still closing.
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("GamePauseUI"); })) << c.name;
  }
}

// Each mode gets a freshly opened window: the mode is set first, then the window is opened,
// checked, closed and waited out.
TEST_F(LevelWindows, ReplayIsHiddenInTheChallengeModes) {
  struct Case {
    Wbj_MineGameModel mode;
    bool replay;
  } cases[] = {{Wbj_MineGameModel::LevelModel, true},
               {Wbj_MineGameModel::ActChallengeModel, false},
               {Wbj_MineGameModel::WbjChallengeModel, false}};
  for (const Case& c : cases) {
    ChangeMode(c.mode);
    GamePauseUI* pause = Open<GamePauseUI>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Active(pause->Get("btn_Replay")), c.replay) << int(c.mode);
    UI()->CloseForName("GamePauseUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("GamePauseUI"); }));
  }
}

TEST_F(LevelWindows, APropForGoldStaysOpenAndTellsOnlyARealBuy) {
  // 450 pays for one prop at 200 and leaves 250, still enough for a second. The refusal further
  // down therefore cannot come from a lack of gold.
  SetGold(450);
  ItemBuyUI* buy = Open<ItemBuyUI>({int32_t{1004}});
  ASSERT_NE(buy, nullptr);
  for (const char* t : {"Get a Booster", "Shuffles the colours of all cars", "200", "Free"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_item_buy").empty());
  EXPECT_EQ(buy->Get<UIVideoBtn>("Btn_VideoBuy")->VideoId(), 1005);
  const std::string root = "UIWindow/ItemBuyUI/MainArea/";
  ASSERT_TRUE(Tap(root + "Btn_ItemBuy"));
  EXPECT_EQ(Gold(), 250);
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1004), 1);
  EXPECT_EQ(tips.shown, std::vector<std::string>{"Purchase successful"});
  // Unlike the locked spot, a prop bought for gold leaves the window open, so the same window
  // serves the next two presses.
  EXPECT_TRUE(IsOpen("ItemBuyUI"));

  // A refused buy (the product's item is gone) tells nothing.
  const_cast<GameProductConfig*>(buy->coinProduct)->itemId = 424242;
  ASSERT_TRUE(Tap(root + "Btn_ItemBuy"));
  EXPECT_EQ(tips.shown.size(), 1u);
  EXPECT_EQ(Gold(), 250);
  // The cast wrote into the product table's own row, so the id is put back before the row is used
  // again.
  const_cast<GameProductConfig*>(buy->coinProduct)->itemId = 1004;

  // Too little gold: the shop opens over it.
  SetGold(50);
  // 50 is below the price of 200, so this press leads to the shop while the buy window stays open
  // beneath it.
  ASSERT_TRUE(Tap(root + "Btn_ItemBuy"));
  EXPECT_TRUE(game->StepUntil([&] { return IsOpen("MainShopUI"); }));
  EXPECT_TRUE(IsOpen("ItemBuyUI"));
}

// The ad product's grant decides the outcome. If it is 1006, the prop is used at once and the
// window closes; if it is 1000, no prop 1006 arrives, a line is logged and the window stays.
TEST_F(LevelWindows, APropByVideoIsUsedAtOnceAndAVideoWithoutThePropKeepsTheWindow) {
  struct Case {
    const char* name;
    int32_t grants;  // the item the ad product grants
    bool closes;
  } cases[] = {{"the prop", 1006, true}, {"something else", 1000, false}};
  for (const Case& c : cases) {
    ItemBuyUI* buy = Open<ItemBuyUI>({int32_t{1006}});
    ASSERT_NE(buy, nullptr);
    // The window is gone once it closes; the table row outlives it.
    auto* adProduct = const_cast<GameProductConfig*>(buy->adProduct);
    // Changed after the window has opened but before the video is started, so the reward is paid
    // from the altered row.
    adProduct->itemId = c.grants;
    game->Log().Clear();
    ASSERT_TRUE(Tap("UIWindow/ItemBuyUI/MainArea/Btn_VideoBuy"));
    // StepUntil tells whether the window went within the limit of 400. The second case expects
    // false, so it runs the limit out.
    EXPECT_EQ(game->StepUntil([&] { return IsGone("ItemBuyUI"); }, 400), c.closes) << c.name;
    // Both cases end at 0 for different reasons, so the count is read together with the closing
    // and the log.
    EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1006), 0) << c.name << ": used at once, or never had";
    // The line says that the ad was watched and the matching prop did not arrive, so it must be
    // there exactly when the window stays.
    EXPECT_EQ(game->Log().Contains("看完广告后没有获得对应道具"), !c.closes) << c.name;
    adProduct->itemId = 1006;
    // Needed for the second case, whose window is still open and would otherwise meet the next
    // opening.
    UI()->CloseForName("ItemBuyUI");
    game->StepUntil([&] { return IsGone("ItemBuyUI"); });
  }
}

// The names a prop's buy window reports under are no windows of their own: the
// HUD's opener reaches the one buy window, which opens with the prop and reports it.
TEST_F(LevelWindows, EachPropOpensTheOneBuyWindowThatReportsUnderThePropsName) {
  const std::pair<int32_t, const char*> props[] = {
      {1004, "BuyRefreshCarPropUI"}, {1005, "VipRemovePropUI"}, {1006, "BuySortPropUI"}};
  for (const auto& [id, reported] : props) {
    game->Log().Clear();
    // Cleared in each turn, so the single name expected below belongs to this opening and not to
    // an earlier one.
    SimulatedSdk::ClearCalls();
    ASSERT_TRUE(UIModuleHelp::OpenByName("ItemBuyUI", {id})) << reported;
    ASSERT_TRUE(game->StepUntil([&] { return IsOpen("ItemBuyUI"); })) << reported;
    EXPECT_EQ(UI()->GetUI<ItemBuyUI>()->itemId, id);
    // Collects the ui_name of the ui_open events from their JSON text. An event without a name
    // adds an empty string, and a second report adds an entry; either fails the comparison.
    std::vector<std::string> opened;
    for (const auto& c : SimulatedSdk::Calls())
      if (c.method == "onNewEvent" && c.args.size() > 1 && c.args[0] == "ui_open")
        opened.push_back(nlohmann::json::parse(c.args[1].get<std::string>()).value("ui_name", ""));
    EXPECT_EQ(opened, std::vector<std::string>{reported});
    UI()->CloseForName("ItemBuyUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); })) << reported;
    // The line means "window not implemented", which would show that the opener had been given a
    // name it has no window for.
    EXPECT_FALSE(game->Log().Contains("窗口未实现")) << reported;
  }
}

// The first argument 99999 picks the locked spot, and the second is the id that comes back in
// UnlockParking: 7 for the gold buy, 6 for the video.
TEST_F(LevelWindows, TheLockedSpotUnlocksForGoldOrByVideoWithItsId) {
  std::vector<int32_t> unlocked;
  auto token = GameFrame::MsgDispatcher::AddEventListener("UnlockParking", [&](const GameFrame::MsgArgs* a) {
    unlocked.push_back(std::any_cast<int32_t>((*a)[0]));
  });
  SetGold(1000);
  ItemBuyUI* buy = Open<ItemBuyUI>({int32_t{99999}, int32_t{7}});
  ASSERT_NE(buy, nullptr);
  for (const char* t : {"Unlock Spot", "One more spot to park in", "300"}) EXPECT_TRUE(Shows(t)) << t;
  ASSERT_TRUE(Tap("UIWindow/ItemBuyUI/MainArea/Btn_ItemBuy"));
  // 1000 less the price of 300. The same 700 is checked after the video, which must cost no gold.
  EXPECT_EQ(Gold(), 700);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); }));

  ASSERT_NE(Open<ItemBuyUI>({int32_t{99999}, int32_t{6}}), nullptr);
  ASSERT_TRUE(Tap("UIWindow/ItemBuyUI/MainArea/Btn_VideoBuy"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); }, 400));
  GameFrame::MsgDispatcher::RemoveEventListener("UnlockParking", token);
  // Comparing the whole list checks the ids, their order, and that neither way of paying sends its
  // message twice.
  EXPECT_EQ(unlocked, (std::vector<int32_t>{7, 6}));
  EXPECT_EQ(Gold(), 700);
}

TEST_F(LevelWindows, TheCloseTweenShrinksFromOnePointTwoAndFadesIn028Seconds) {
  ItemBuyUI* buy = Open<ItemBuyUI>({int32_t{1005}});
  ASSERT_NE(buy, nullptr);
  engine::GameObject* area = buy->Get("MainArea");
  auto* group = buy->GetGameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_TRUE(Tap("UIWindow/ItemBuyUI/MainArea/Btn_Close"));
  // One value v runs 0 to 1: alpha 1 - v, scale 1.2 - v.
  const float alpha = group->Alpha();
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  EXPECT_NEAR(area->transform()->LocalScale().x, alpha + 0.2f, 1e-4f);
  EXPECT_NEAR(area->transform()->LocalScale().z, alpha + 0.2f, 1e-4f);
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); }, 30));
}

// With the newcomer pack on offer its slot shows; once bought, the scroll list shows three packs
// instead. The last case sets both flags outside the level mode and still expects neither.
TEST_F(LevelWindows, PackOffersInTheLevelModeOnly) {
  struct Case {
    const char* name;
    Wbj_MineGameModel mode;
    bool banner, bought;
    bool slot, scroll;
    size_t packs;
  } cases[] = {
      {"newcomer offered", Wbj_MineGameModel::LevelModel, true, false, true, false, 0},
      {"newcomer bought", Wbj_MineGameModel::LevelModel, false, true, false, true, 3},
      {"neither", Wbj_MineGameModel::LevelModel, false, false, false, false, 0},
      {"outside the level mode", Wbj_MineGameModel::ActChallengeModel, true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    ChangeMode(c.mode);
    // Both flags are set before the window opens, so opening finds the offers of this case.
    offers.banner = c.banner;
    offers.bought = c.bought;
    ItemBuyUI* buy = Open<ItemBuyUI>({int32_t{1004}});
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(Active(buy->Get("IapPacksItem")), c.slot) << c.name;
    EXPECT_EQ(Active(buy->Get("CoinAndPropPackScrollView")), c.scroll) << c.name;
    EXPECT_EQ(buy->packs.packs.size(), c.packs) << c.name << ": the store's last pack is not offered";
    UI()->CloseForName("ItemBuyUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); }));
  }
}

TEST_F(LevelWindows, DailyChallengeReliveHasNoVideoUsesItsProductAndGivingUpEndsTheLevel) {
  ChangeMode(Wbj_MineGameModel::WbjChallengeModel);
  ReliveUI* relive = Open<ReliveUI>();
  ASSERT_NE(relive, nullptr);
  // In the daily challenge the video button is hidden and a product of its own, 10009, is used.
  EXPECT_FALSE(Active(relive->Get("Btn_ADBuyRelive")));
  ASSERT_NE(relive->reliveProduct, nullptr);
  EXPECT_EQ(relive->reliveProduct->id, 10009);
  EXPECT_TRUE(Shows("Revive and finish today's challenge!"));
  ASSERT_TRUE(Tap("UIWindow/ReliveUI/Panel/btnClose"));
  game->Step(3);
  // Giving up here ends the level at once, without the fail window that follows in the level mode.
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(IsGone("ReliveUI"));
  EXPECT_FALSE(IsOpen("FailUI"));
}

}  // namespace
