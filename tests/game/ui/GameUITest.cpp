// The in-level HUD over a new player's first level: caption, coins, props
// and their counts, pause, the lucky bag, the collection progress and the
// daily challenge's own caption.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/storage/Utility.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/events/DailyChallengeControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemServices.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "game/shell/ItemControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/widgets/ScreenServices.h"
#include "engine/core/LayerMask.h"
#include "game/play/board/BoardHelpers.h"
#include "tests/game/play/LevelOwnerScene.h"
#include "sdk/sim/SimLocale.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using screens::ItemBuyUI;
using screens::ScreensTest;

// The board's answer to a prop: there is a free spot, and the prop applies.
class Board : public ILevelPlayService {
 public:
  bool IsInDailyChallenge() override { return false; }
  bool HasFreeParking() override { return true; }
  bool CheckUseSortPersonColorProp() override { return true; }
};

// Answers the HUD's timer questions from plain fields, so a test sets the bag's state directly.
// Days are whole numbers made of year, month and day; by default the last claim lies one day
// before today, so today's bag is still open.
class LuckyBagTimers : public IScreenTimerControl {
 public:
  bool open = true, claimable = true;
  int64_t today = 20270101, claimedOn = 20261231;
  float online = 0;
  bool CheckLuckyBayIsOpen() override { return open; }
  bool CheckCanClaimLuckyBagToday() override { return claimable; }
  int64_t GetPreLuckyBagClaimDT() override { return claimedOn; }
  int64_t TodayDT() override { return today; }
  float TodayOnlineTime() override { return online; }
};

// Part, Shown and TextAt look up paths relative to the HUD's window, while TapPart puts kRoot in
// front because Tap wants the path from the canvas down. The board and its queue exist only after
// BootIntoLevel, or after a test has built the scene itself.
class Hud : public ScreensTest {
 protected:
  // Level 1 with a small board under the HUD: the level owner and a queue
  // of passengers for two cars.
  bool BootIntoLevel() {
    // A new player goes straight into level 1; the level flow opens the HUD.
    if (!BootToLogin() || !game->StepUntil([&] { return Opened("GameUI"); })) return false;
    // The layer names go in before the scene objects are made, and TearDown takes them out again.
    LayConst::SetProjectLayerNames();
    scene.BuildScene();
    scene.Car(11, {0, 0, 0}, 1);
    scene.Car(12, {-4, 0, 0}, 2);
    English();
    // The HUD that the level flow opened is older than the board built here, so it is opened anew
    // over it.
    return Reopen("GameUI");
  }
  // Kept out of BootIntoLevel so that a test can also press props while the queue is still
  // unfinished.
  void GeneratePassengers() { scene.queue->GenerateWaitPerson(scene.cars); }
  // The base class takes the game down first; the layer names are static state that the next test
  // would inherit, so they are reset after it.
  void TearDown() override {
    ScreensTest::TearDown();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
  leveltest::LevelOwnerScene scene;
  GameUI* Ui() { return Get<GameUI>("GameUI"); }
  // The HUD must be open, as its window is not checked. A path that leads nowhere gives null.
  engine::GameObject* Part(const std::string& path) {
    engine::Transform* t = Ui()->transform.Get()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* g = Part(path);
    return g && g->ActiveInHierarchy();
  }
  // The path must lead to an object with a Text, as neither is checked. Hidden objects can be read
  // too: the lucky bag's "Claimed" is read while the bag itself is not shown.
  std::string TextAt(const std::string& path) { return Part(path)->GetComponent<engine::Text>()->GetText(); }
  bool TapPart(const std::string& path) { return game->Tap(std::string(kRoot) + path); }
  static constexpr const char* kRoot = "UICanvas/UIRoot/UIWindow/GameUI/";
  static constexpr const char* kRemove = "BottomArea/objBottom/objVipRemove/";
};

TEST_F(Hud, ShowsTheLevelAndItsProps) {
  ASSERT_TRUE(BootIntoLevel());
  game->Step(5);
  EXPECT_TRUE(game->ShowsText("Level " + std::to_string(LevelControl::I()->CurrentID)));
  EXPECT_TRUE(game->ShowsText(std::to_string(ItemControl::I()->GoldCount())));
  EXPECT_FALSE(Ui()->IsDailyChallenge());
  EXPECT_FALSE(Shown("CollectionProgressGo"));
  // Without a board that answers, the refresh prop has nothing to recolour.
  EXPECT_FALSE(Shown("BottomArea/objBottom/objRefreshCar/Btn_Refresh"));
  EXPECT_TRUE(Shown("BottomArea/objBottom/objRefreshCar/Btn_NoRefresh"));
  EXPECT_TRUE(Shown("BottomArea/objBottom/objSort/Btn_Sort"));
  // A new player has not claimed today's lucky bag: it counts down beside the props.
  EXPECT_TRUE(Shown("BottomArea/objBottom/obj_LuckyBag"));
  for (const char* slot : {"objRefreshCar", "objVipRemove", "objSort"}) {
    auto* rt = dynamic_cast<engine::RectTransform*>(Part(std::string("BottomArea/objBottom/") + slot)->transform());
    EXPECT_EQ(rt->SizeDelta(), GameUI::kSlotWithLuckyBag) << slot;
  }
  const int32_t need = ConfigMgr::Instance().settingConfig->LuckyBagOnlineTime;
  // The online time is cut to whole seconds before the subtraction, the same way the HUD has to
  // count for the two texts to agree.
  const auto left = need - static_cast<int32_t>(TimerControl::I()->todayOnlineTime);
  EXPECT_EQ(TextAt("BottomArea/objBottom/obj_LuckyBag/txt_LuckyBagTimer"), MathDefine::ToMMSS(left));
  EXPECT_FALSE(game->SavePng("game_ui").empty());
}

TEST_F(Hud, ItsTextsFollowALanguageChangeWhileItIsOpen) {
  // The level flow opens the HUD in the start-up's language (a Chinese device's); the player then switches to English.
  SimLocale::SetLocaleOverride("zh_CN.UTF-8");
  // BootIntoLevel does not fit here: it switches to English and reopens the HUD, while this test
  // needs the one opened in Chinese.
  ASSERT_TRUE(BootToLogin() && game->StepUntil([&] { return Opened("GameUI"); }));
  game->Step(5);
  const std::string level = std::to_string(LevelControl::I()->CurrentID);
  ASSERT_TRUE(game->ShowsText("第" + level + "关"));
  auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
  lang->SetLocalLangLibrary(static_cast<GameFrame::LocalELangLibrary>((1 << 25) - 1), GameFrame::ELangType::ZH_CN);
  // Setting Chinese first makes the next call a real change of language, whatever was set before.
  lang->SetLangType(GameFrame::ELangType::ZH_CN);
  lang->SetLangType(GameFrame::ELangType::EN);
  game->Step(2);
  EXPECT_TRUE(game->ShowsText("Level " + level));
  // The old caption must be gone as well, not just joined by the new one.
  EXPECT_FALSE(game->ShowsText("第" + level + "关"));
  EXPECT_FALSE(game->SavePng("game_ui_language_changed").empty());
}

// Takes the remove prop through three presses: one ignored because the queue is unfinished, one
// with a count of 0 that opens the shop, and one with a count of 1 that uses the prop.
TEST_F(Hud, APropWithoutCountOpensItsShopAndOneUsesIt) {
  ASSERT_TRUE(BootIntoLevel());
  Board board;
  // Declared after the board, so it is destroyed first and the board outlives its registration.
  auto registration = ItemServices::Register<ILevelPlayService>(board);
  GlobalItemManager& items = GlobalItemManager::Instance();
  ASSERT_EQ(items.GetItemCount(GameUI::kRemoveProp), 0);
  // At a count of 0 the add sign takes the place of the number badge; after the AddItem below it
  // is the other way round.
  EXPECT_TRUE(Shown(std::string(kRemove) + "img_AddRemoveItem"));
  EXPECT_FALSE(Shown(std::string(kRemove) + "Img_RemoveItemNumBg"));

  // Pressed before the queue has made all its passengers: only the click.
  ASSERT_FALSE(scene.queue->GeneratePersonFinish());
  ASSERT_TRUE(TapPart(std::string(kRemove) + "Btn_Remove"));
  game->Step(2);
  EXPECT_EQ(Window("ItemBuyUI"), nullptr);
  GeneratePassengers();
  // The passengers are made over several frames, and the prop answers only when the queue reports
  // that it is done.
  ASSERT_TRUE(game->StepUntil([] {
    return WaitCarPensonGenerate::Instance() && WaitCarPensonGenerate::Instance()->GeneratePersonFinish();
  }));

  ASSERT_TRUE(TapPart(std::string(kRemove) + "Btn_Remove"));
  ASSERT_TRUE(game->StepUntil([&] { return Opened("ItemBuyUI"); }));
  EXPECT_EQ(ItemBuyUI::item, GameUI::kRemoveProp);
  // Closed so that the null check after the last press can tell whether that press opened the shop
  // again.
  UI()->CloseForName("ItemBuyUI");
  game->Step(2);

  ItemControl::I()->AddItem(GameUI::kRemoveProp, 1);
  // No frame passes after AddItem, so the HUD has to update the badge during that call.
  EXPECT_EQ(TextAt(std::string(kRemove) + "Img_RemoveItemNumBg/txt_RemoveItemNum"), "1");
  EXPECT_TRUE(Shown(std::string(kRemove) + "Img_RemoveItemNumBg"));
  EXPECT_FALSE(Shown(std::string(kRemove) + "img_AddRemoveItem"));
  ASSERT_TRUE(TapPart(std::string(kRemove) + "Btn_Remove"));
  EXPECT_EQ(items.GetItemCount(GameUI::kRemoveProp), 0);
  EXPECT_EQ(Window("ItemBuyUI"), nullptr);
  EXPECT_EQ(TextAt(std::string(kRemove) + "Img_RemoveItemNumBg/txt_RemoveItemNum"), "0");
}

TEST_F(Hud, PauseIsRefusedWhileAPropIsInUse) {
  ASSERT_TRUE(BootIntoLevel());
  ASSERT_NE(GameManager::Instance(), nullptr);
  // The flag is set directly, with no prop really running, as it alone decides whether the pause
  // button works in a normal level.
  GameManager::Instance()->IsUsingItem = true;
  ASSERT_TRUE(TapPart("objTop/btnPause"));
  game->Step(2);
  EXPECT_EQ(Window("GamePauseUI"), nullptr);
  GameManager::Instance()->IsUsingItem = false;
  ASSERT_TRUE(TapPart("objTop/btnPause"));
  EXPECT_NE(Window("GamePauseUI"), nullptr);
}

// Both touches use finger 0, so the first has to end before the second begins.
TEST_F(Hud, ATouchOnAHudButtonIsOnTheInterfaceAndOneOnTheBoardIsNot) {
  ASSERT_TRUE(BootIntoLevel());
  game->Step(2);
  const auto pause = game->ScreenCentre(std::string(kRoot) + "objTop/btnPause");
  ASSERT_TRUE(pause);
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, *pause);
  game->Step(1);
  EXPECT_TRUE(GameFrame::Utils::IsClickOnUI());
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, *pause);
  game->Step(1);
  // This point has to stay clear of the HUD's controls; a button laid there would turn the check
  // below round.
  engine::Input::InjectTouch(0, engine::TouchPhase::Began, {360, 640});
  game->Step(1);
  EXPECT_FALSE(GameFrame::Utils::IsClickOnUI());
  engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {360, 640});
  game->Step(1);
}

// Keeps the tips in the order they were shown, and fails the test if one asks to be shown during a
// pause.
class TipJournal : public IScreenTips {
 public:
  std::vector<std::string> tips;
  void ShowTip(const std::string& text, bool showInPause) override {
    EXPECT_FALSE(showInPause);
    tips.push_back(text);
  }
};

TEST_F(Hud, GreyPropsExplainThemselves) {
  ASSERT_TRUE(BootIntoLevel());
  TipJournal tips;
  auto registration = ScreenServices::Register<IScreenTips>(tips);
  ASSERT_TRUE(TapPart("BottomArea/objBottom/objRefreshCar/Btn_NoRefresh"));
  EXPECT_EQ(tips.tips, std::vector<std::string>{"No cars to recolour"});

  // While a prop is in use every prop is grey and each says so; remove has no tip of its own.
  GameManager::Instance()->IsUsingItem = true;
  // IsUsingItem is a plain field that tells nobody when it changes; this message makes the HUD
  // look at it again and turn the buttons grey.
  GameFrame::MsgDispatcher::SendMessage("UpdatePropBtn");
  for (const char* slot : {"objRefreshCar/Btn_NoRefresh", "objVipRemove/Btn_NoRemove", "objSort/Btn_NoSort"})
    EXPECT_TRUE(Shown(std::string("BottomArea/objBottom/") + slot)) << slot;
  ASSERT_TRUE(TapPart("BottomArea/objBottom/objVipRemove/Btn_NoRemove"));
  // No message follows this time, so the grey button stays up and can still be pressed. With no
  // prop in use it has nothing to say, and the list stays at two tips.
  GameManager::Instance()->IsUsingItem = false;
  ASSERT_TRUE(TapPart("BottomArea/objBottom/objVipRemove/Btn_NoRemove"));
  EXPECT_EQ(tips.tips, (std::vector<std::string>{"No cars to recolour", "A prop is in use"}));
}

TEST_F(Hud, TheFirstMoveShowsTheCollectionBeingUnlockedAndARestartHidesIt) {
  // Level 5 reaches the collections.
  ASSERT_TRUE(BootHomeAtLevel(5));
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIWindow/HomeUI/btn_Start"));
  ASSERT_TRUE(game->StepUntil([&] { return Opened("GameUI"); }));
  // Without a collection being unlocked the first move would have no progress to show, so this is
  // checked before the rest.
  ASSERT_NE(LevelControl::I()->LevelRecord()->GetUnlockingCollectionConfig(), nullptr);
  EXPECT_FALSE(Shown("CollectionProgressGo"));
  // Sending false tells the HUD that play has begun: HasStart turns true and the progress appears
  // at 0%.
  GameFrame::MsgDispatcher::SendMessage("SetInitState", false);
  EXPECT_TRUE(Ui()->HasStart());
  EXPECT_TRUE(Shown("CollectionProgressGo"));
  EXPECT_EQ(TextAt("CollectionProgressGo/collectionProgress"), "0%");
  // The icon is loaded over several frames, so the test waits for its sprite.
  ASSERT_TRUE(game->StepUntil([&] { return Part("CollectionProgressGo/collectionIcon")->GetComponent<engine::Image>()->GetSprite() != nullptr; }));
  Ui()->UpdateCollectionProgress(3, 10);
  GameFrame::MsgDispatcher::SendMessage("SetInitState", false);  // a later move changes nothing
  // Had the second message run the first-move set-up again, the text would be back at 0%.
  EXPECT_EQ(TextAt("CollectionProgressGo/collectionProgress"), "70%");

  int replays = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_Replay", [&](const GameFrame::MsgArgs*) { ++replays; });
  // This test starts from home and not through BootIntoLevel, so it sets the layer names and
  // builds the board itself before it uses GameManager.
  LayConst::SetProjectLayerNames();
  scene.BuildScene();
  GameManager::Instance()->IsUsingItem = true;
  // With false the restart is refused while a prop is in use; with true, below, it goes through
  // although the flag is still set.
  Ui()->Restart_Click(false);
  EXPECT_EQ(replays, 0);
  EXPECT_TRUE(Shown("CollectionProgressGo"));
  Ui()->Restart_Click(true);
  EXPECT_EQ(replays, 1);
  EXPECT_FALSE(Ui()->HasStart());
  EXPECT_FALSE(Shown("CollectionProgressGo"));
}

// The percentage is what has been done, cut and not rounded: with 1 of 3 remaining, 2 of 3 are
// done, 66.67 becomes "66%". A total of 0 gives "0%" instead of a division by zero.
TEST_F(Hud, CollectionProgressIsAWholePercent) {
  ASSERT_TRUE(BootIntoLevel());
  struct Case {
    int32_t remaining, total;
    const char* text;
  };
  for (const Case& c : {Case{0, 0, "0%"}, Case{3, 10, "70%"}, Case{10, 10, "0%"}, Case{0, 7, "100%"}, Case{1, 3, "66%"}}) {
    Ui()->UpdateCollectionProgress(c.remaining, c.total);
    EXPECT_EQ(TextAt("CollectionProgressGo/collectionProgress"), c.text) << c.remaining << "/" << c.total;
  }
}

TEST_F(Hud, LuckyBagCountsDownThenIsReadyAndShowsClaimedOnceTaken) {
  ASSERT_TRUE(BootIntoLevel());
  LuckyBagTimers timers;
  // The timers are swapped in after the HUD was opened, so each new state below reaches it through
  // a reopening or a clock message.
  auto registration = ScreenServices::Register<IScreenTimerControl>(timers);
  const std::string bag = "BottomArea/objBottom/obj_LuckyBag/";
  const int32_t need = ConfigMgr::Instance().settingConfig->LuckyBagOnlineTime;
  ASSERT_GT(need, 60);

  // Counting: the slots make room for the bag.
  timers.online = static_cast<float>(need - 125) + 0.7f;
  // The online time is the needed time less 125 seconds, plus 0.7. Cut to whole seconds it leaves
  // 125, which is two minutes and five seconds, so "2:05".
  ASSERT_TRUE(Reopen("GameUI"));
  EXPECT_TRUE(Shown("BottomArea/objBottom/obj_LuckyBag"));
  auto* slot = dynamic_cast<engine::RectTransform*>(Part("BottomArea/objBottom/objSort")->transform());
  EXPECT_EQ(slot->SizeDelta(), GameUI::kSlotWithLuckyBag);
  EXPECT_EQ(TextAt(bag + "txt_LuckyBagTimer"), "2:05");
  auto* fill = Part(bag + "ProBg/img_LuckyBagPro")->GetComponent<engine::Image>();
  // The bar is expected to follow the whole seconds as well, without the extra 0.7.
  EXPECT_NEAR(fill->FillAmount(), static_cast<float>(need - 125) / static_cast<float>(need), 1e-4f);
  EXPECT_FALSE(Shown(bag + "LuckyBag_ClaimEffect"));
  game->Step(10);  // the icons arrive from their atlas
  EXPECT_FALSE(game->SavePng("game_ui_lucky_bag").empty());

  // Ready on the next clock tick.
  timers.online = static_cast<float>(need);
  // Stands for one tick of the game clock, so the test need not wait for it; the texts and the bar
  // are read straight after, with no frame in between.
  GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
  EXPECT_EQ(TextAt(bag + "txt_LuckyBagTimer"), "Claim!");
  EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
  EXPECT_TRUE(Shown(bag + "LuckyBag_ClaimEffect"));

  // Claimed today: no bag, full slots, "Claimed" from the first tick.
  timers.claimable = false;
  timers.claimedOn = timers.today;
  ASSERT_TRUE(Reopen("GameUI"));
  EXPECT_FALSE(Shown("BottomArea/objBottom/obj_LuckyBag"));
  // Looked up again, because the earlier pointer belongs to the HUD as it was before the
  // reopening.
  slot = dynamic_cast<engine::RectTransform*>(Part("BottomArea/objBottom/objSort")->transform());
  EXPECT_EQ(slot->SizeDelta(), GameUI::kSlotPlain);
  EXPECT_EQ(TextAt(bag + "txt_LuckyBagTimer"), "Claimed");

  // A date change relays the bar out; one press still uses one prop.
  Board board;
  auto boardRegistration = ItemServices::Register<ILevelPlayService>(board);
  timers.claimable = true;
  timers.claimedOn = 0;
  ASSERT_TRUE(Reopen("GameUI"));
  GameFrame::MsgDispatcher::SendMessage("DateChange");
  GameFrame::MsgDispatcher::SendMessage("OpenLuckyBag");
  // The sort prop, too, is pressed only after the queue has finished its passengers.
  GeneratePassengers();
  ASSERT_TRUE(game->StepUntil([] {
    return WaitCarPensonGenerate::Instance() && WaitCarPensonGenerate::Instance()->GeneratePersonFinish();
  }));
  // Two are added so that a press handled twice would show: it would leave 0, a single use leaves
  // 1.
  ItemControl::I()->AddItem(GameUI::kSortProp, 2);
  ASSERT_TRUE(TapPart("BottomArea/objBottom/objSort/Btn_Sort"));
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(GameUI::kSortProp), 1);
}

TEST_F(Hud, DailyChallengeShowsItsDayAndHidesTheBar) {
  ASSERT_TRUE(BootIntoLevel());
  // From home into the challenge: the level flow opens a new HUD.
  UI()->CloseForName("GameUI");
  // Waits until the old window is gone and no closing is under way, so that the GameUI found
  // afterwards is surely the new one.
  ASSERT_TRUE(game->StepUntil([&] { return Window("GameUI") == nullptr && UI()->ClosingCount() == 0; }));
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::WbjChallengeModel);
  ASSERT_TRUE(game->StepUntil([&] { return Opened("GameUI"); }));
  ASSERT_EQ(LevelControl::I()->GetCurrentGameMode(), Wbj_MineGameModel::WbjChallengeModel);
  EXPECT_TRUE(Ui()->IsDailyChallenge());
  const int32_t day = DailyChallengeControl::I()->GetCurDailyChallengeID();
  // The caption keeps the word "Level", but its number is the challenge's day and not the current
  // level.
  EXPECT_EQ(TextAt("objTop/txtLevel"), "Level " + std::to_string(day));
  EXPECT_TRUE(Shown("objTop/txtLevel"));
  for (const char* hidden : {"BottomArea/objBottom", "objTop/Btn_NoAD", "objTop/Coin/Btn_Shop", "HatRect", "Shadow"})
    EXPECT_FALSE(Shown(hidden)) << hidden;

  // Pause is allowed there while a prop is in use.
  if (GameManager* gm = GameManager::Instance()) gm->IsUsingItem = true;
  // The same press with the same flag is refused in a normal level; in the challenge it opens the
  // pause window.
  ASSERT_TRUE(TapPart("objTop/btnPause"));
  EXPECT_NE(Window("GamePauseUI"), nullptr);
  // The manager is checked for null both times, so the test does not depend on one being there in
  // this mode.
  if (GameManager* gm = GameManager::Instance()) gm->IsUsingItem = false;
}

}  // namespace
