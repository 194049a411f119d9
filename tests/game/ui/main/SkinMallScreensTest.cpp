// The skin mall as a player sees it: the car and scene pages in sections by
// how a skin is unlocked, the skin in use marked, picking and buying on the
// cards, and the cards' objects going back to the skin control's pool.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <set>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/ObjectPoolManager.h"
#include "game/shell/ItemControl.h"
#include "framework/ui/widgets/StateComponent.h"
#include "game/play/board/GameManager.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/skins/SkinMallUI.h"
#include "game/ui/widgets/CoinsDisplay.h"

using namespace screentest;

namespace {

// Each test gets a freshly booted home and reads the mall through its public lists: `datas` holds
// the rows a page should show, `items` the cards bound so far. Cards arrive some frames after
// their rows, so the helpers step the game until both counts agree before anything is read or
// tapped.
class SkinMallScreens : public CompetitionFixture {
 protected:
  // Level 12 is what the level card's "12/15" counts from. A failed boot is fatal here, and gtest
  // then skips the test body, so tests may assume a home is up.
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootHome(12));
  }
  // The pool test installs a clock that captures a local of its body by reference. It is taken out
  // before the base teardown, so nothing can call it once that local is gone.
  void TearDown() override {
    GameFrame::ObjectPoolClock::Set(nullptr);
    CompetitionFixture::TearDown();
  }
  // The flag in the arguments decides on the close button: tests that look for or tap `CloseBtn`
  // pass true. Null means the window did not open or its cards did not all arrive in time, so
  // callers assert on it first.
  SkinMallUI* OpenMall(GameFrame::MsgArgs args = {false}) {
    if (!UIModuleHelp::OpenByName("SkinMallUI", std::move(args)) || !WaitOpen("SkinMallUI")) return nullptr;
    SkinMallUI* w = UI()->GetUI<SkinMallUI>();
    if (!game->StepUntil([&] { return CardCount(*w) == RowCount(*w); })) return nullptr;
    game->Step(3);  // frames and icons arrive
    return w;
  }
  static size_t CardCount(const SkinMallUI& w) {
    size_t n = 0;
    for (const auto& s : w.items) n += s.size();
    return n;
  }
  static size_t RowCount(const SkinMallUI& w) {
    size_t n = 0;
    for (const auto& s : w.datas) n += s.size();
    return n;
  }
  // Keeps the order of the section's list, so comparing with a vector checks the sorting as well
  // as the membership.
  static std::vector<int32_t> Ids(const SkinMallUI& w, SkinMallUI::Section s) {
    std::vector<int32_t> out;
    for (const auto& c : w.items[s]) out.push_back(c->SkinId());
    return out;
  }
  // Null when the open page has no card for the skin. The window's list owns the card, so look it
  // up again after a page switch or a reopening instead of keeping the pointer.
  static SkinMallItem* Card(const SkinMallUI& w, int32_t skin) {
    for (const auto& s : w.items)
      for (const auto& c : s)
        if (c->SkinId() == skin) return c.get();
    return nullptr;
  }
  static std::string State(SkinMallItem& c) { return c.Get<GameFrame::StateComponent>("State")->GetState(); }
  static std::string TextOf(GameFrame::UIObject& o, const char* name) {
    return o.Get(name)->GetComponent<engine::Text>()->GetText();
  }
  static float Height(GameFrame::UIObject& o, const char* name) {
    return dynamic_cast<engine::RectTransform*>(o.Get(name)->transform())->SizeDelta().y;
  }
  // Scrolls the page until the object stands at the middle of the list's view.
  void ScrollTo(SkinMallUI& w, engine::GameObject* go) {
    auto* content = dynamic_cast<engine::RectTransform*>(w.Get("LeftContent")->transform());
    // A distance in world units, positive when the object stands below the middle of the view.
    const float dy = w.Get("ScrollViewLeft")->transform()->Position().y - go->transform()->Position().y;
    // Anchored positions are in the parent's local units, so the world distance is divided by the
    // parent's scale. With the view at 500, the card at 200 and a scale of 0.5, dy is 300 and the
    // content moves up by 600.
    const float scale = content->Parent()->LossyScale().y;
    content->SetAnchoredPosition({content->AnchoredPosition().x, content->AnchoredPosition().y + dy / scale});
    game->Step(2);
  }
  // The lower sections start outside the view, so the card is scrolled to the middle before its
  // button is tapped. False means there is no such card or the tap failed.
  bool TapCard(SkinMallUI& w, int32_t skin, const char* button) {
    SkinMallItem* card = Card(w, skin);
    if (!card) return false;
    ScrollTo(w, card->GetGameObject());
    return TapObject(card->Get(button));
  }
  bool TapObject(engine::GameObject* go) {
    std::string path;
    // Climbs to the root, putting each parent's name in front: "Btn", then "Area/Btn", then
    // "Root/Area/Btn". The tap takes such a full path.
    for (engine::Transform* t = go->transform(); t; t = t->Parent()) path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    const bool ok = game->Tap(path);
    game->Step(2);
    return ok;
  }
  // Identities only, for telling whether two pages were drawn with the same pooled objects. Don't
  // dereference a set kept from an earlier page, as its objects may have been released since.
  static std::set<const engine::GameObject*> Objects(const SkinMallUI& w) {
    std::set<const engine::GameObject*> out;
    for (const auto& s : w.items)
      for (const auto& c : s) out.insert(c->GetGameObject());
    return out;
  }
  // Waits for the new page to be complete. A test that needs the cards still on their way has to
  // tap the button itself.
  bool SwitchTo(SkinMallUI& w, const char* button) {
    if (!TapIn(w, std::string("MainArea/") + button)) return false;
    if (!game->StepUntil([&] { return CardCount(w) == RowCount(w); })) return false;
    game->Step(3);
    return true;
  }
  static int32_t CarInUse() { return SkinControl::I()->GetUsingSkinIdBySkinType(SkinTP::Car); }
};

TEST(SkinMallRules, SectionsByUnlockTypeAndTheirHeights) {
  struct Case {
    const char* name;
    SkinTP page;
    int32_t skin, unlock;
    SkinMallUI::Section section;
  };
  using S = SkinMallUI::Section;
  // `kSections` as the answer means the skin gets no card. The unlock type alone doesn't settle
  // the section: type 2 goes to Down for cars but to Middle for scenes, and two ids of type -1 are
  // left out although 1001 with the same type is listed.
  for (const Case& c : {Case{"a default car", SkinTP::Car, 1001, -1, S::MiddleUpper},
                        Case{"the new default car is never listed", SkinTP::Car, 1010, -1, S::kSections},
                        Case{"the new default scene is never listed", SkinTP::Env, 2013, -1, S::kSections},
                        Case{"gold", SkinTP::Car, 1002, 0, S::Middle},
                        Case{"level", SkinTP::Env, 2002, 1, S::MiddleUpper},
                        Case{"a pack on the car page", SkinTP::Car, 1008, 2, S::Down},
                        Case{"a pack on the scene page", SkinTP::Env, 2006, 2, S::Middle},
                        Case{"type 3 is not shown", SkinTP::Car, 1009, 3, S::kSections},
                        Case{"activity", SkinTP::Env, 2007, 4, S::Upper},
                        Case{"lucky bag", SkinTP::Car, 1004, 5, S::MiddleDown},
                        Case{"automatic switching", SkinTP::Env, 2015, 6, S::MiddleUpper}}) {
    EXPECT_EQ(SkinMallUI::SectionOf(c.page, c.skin, c.unlock), c.section) << c.name;
  }
  // Cards stand two to a row: one or two need 633, and a further row adds 563, so three cards need
  // 633 + 563 = 1196. An empty section takes no height.
  EXPECT_EQ(SkinMallUI::SectionHeight(0), 0);
  EXPECT_EQ(SkinMallUI::SectionHeight(1), 633);
  EXPECT_EQ(SkinMallUI::SectionHeight(2), 633);
  EXPECT_EQ(SkinMallUI::SectionHeight(3), 1196);
}

TEST_F(SkinMallScreens, HomesSkinTabOpensTheCarPageInSectionsWithTheCarInUseMarked) {
  GameFrame::BaseUI* home = UI()->GetUI("HomeUI");
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(TapObject(home->Get("Btn_SkinMall")));
  ASSERT_TRUE(WaitOpen("SkinMallUI"));
  SkinMallUI* w = UI()->GetUI<SkinMallUI>();
  ASSERT_TRUE(game->StepUntil([&] { return CardCount(*w) == RowCount(*w); }));
  game->Step(3);
  EXPECT_FALSE(Active(w->Get("CloseBtn"))) << "the tab's mall has no close button";
  EXPECT_EQ(w->Get<GameFrame::StateComponent>("PageArea")->GetState(), "carPageSel");
  using S = SkinMallUI::Section;
  EXPECT_EQ(Ids(*w, S::Upper), (std::vector<int32_t>{1006, 1007}));
  EXPECT_EQ(Ids(*w, S::MiddleUpper), (std::vector<int32_t>{1001, 1003}));
  EXPECT_EQ(Ids(*w, S::Middle), (std::vector<int32_t>{1002}));
  EXPECT_EQ(Ids(*w, S::MiddleDown), (std::vector<int32_t>{1004, 1005}));
  EXPECT_EQ(Ids(*w, S::Down), (std::vector<int32_t>{1008}));
  EXPECT_EQ(TextOf(*w, "UpperText"), "Event rewards");
  EXPECT_EQ(TextOf(*w, "MiddleText"), "Buy with coins");
  EXPECT_EQ(TextOf(*w, "MiddleDownText"), "From the lucky bag");
  EXPECT_EQ(TextOf(*w, "DownText"), "From packs");
  // One card makes one row, 633, and the area around it is 48 higher.
  EXPECT_EQ(Height(*w, "MiddleContent"), 633);
  EXPECT_EQ(Height(*w, "MiddleArea"), 681);
  // Each of the five sections holds one or two cards, so one row each: 5 * 633 = 3165, and with
  // the fixed 420 the content is 3585 high.
  EXPECT_EQ(Height(*w, "LeftContent"), 633 * 5 + 420) << "the upper section counts too";
  // The car in use, marked; a level skin at level 12 of 15; a gold price; the others "???".
  ASSERT_EQ(w->selectData, Card(*w, 1001));
  EXPECT_EQ(State(*Card(*w, 1001)), "using");
  EXPECT_EQ(TextOf(*Card(*w, 1001), "txt_using"), "In use");
  EXPECT_EQ(State(*Card(*w, 1003)), "locked");
  EXPECT_EQ(TextOf(*Card(*w, 1003), "txt_levelLocked"), "12/15");
  EXPECT_TRUE(Active(Card(*w, 1003)->Get("levelLocked")));
  EXPECT_FALSE(Active(Card(*w, 1003)->Get("goldLocked")));
  EXPECT_EQ(TextOf(*Card(*w, 1002), "txt_goldCount"), "800");
  EXPECT_TRUE(Active(Card(*w, 1002)->Get("goldLocked")));
  EXPECT_EQ(TextOf(*Card(*w, 1006), "txt_levelLocked"), "???");
  EXPECT_EQ(dynamic_cast<engine::RectTransform*>(Card(*w, 1002)->Get("skin_Icon")->transform())->SizeDelta(),
            (engine::Vector2{365, 365}));
  EXPECT_TRUE(Shows("Skins"));
  EXPECT_FALSE(game->SavePng("skins_mall_car_page").empty());
  // The marked card is brought into view first, for the text check and the picture that follow.
  ScrollTo(*w, Card(*w, 1001)->GetGameObject());
  EXPECT_TRUE(Shows("In use"));
  EXPECT_FALSE(game->SavePng("skins_mall_car_in_use").empty());
}

TEST_F(SkinMallScreens, TheScenePageListsPacksInTheMiddleAndMarksTheRotation) {
  struct Case {
    const char* name;
    bool fixed;
    int32_t marked;
  };
  for (const Case& c : {Case{"automatic switching marks its entry", false, SkinControl::AutoSwitchEnvSkinID},
                        Case{"a chosen scene is marked", true, 2001}}) {
    SCOPED_TRACE(c.name);
    // True turns automatic switching on, so the flag is inverted. It is set before the mall opens
    // because the marked card is checked on the page as first built.
    SkinControl::I()->SetCurEnvSkinUseMode(!c.fixed);
    SkinMallUI* w = OpenMall({true});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Active(w->Get("CloseBtn")));
    const std::set<const engine::GameObject*> carCards = Objects(*w);
    ASSERT_TRUE(SwitchTo(*w, "Btn_Env"));
    using S = SkinMallUI::Section;
    EXPECT_EQ(Ids(*w, S::Upper), (std::vector<int32_t>{2007}));
    EXPECT_EQ(Ids(*w, S::MiddleUpper), (std::vector<int32_t>{2001, 2002, 2003, 2004, 2005, 2015}));
    EXPECT_EQ(Ids(*w, S::Middle), (std::vector<int32_t>{2006, 2014}));
    EXPECT_TRUE(w->datas[S::MiddleDown].empty());
    // A section without rows hides its whole area, heading included. The scene page has no lucky
    // bag skins, and its packs go to the middle section, whose heading changes to match.
    EXPECT_FALSE(Active(w->Get("MiddleDownArea")));
    EXPECT_FALSE(Active(w->Get("DownArea")));
    EXPECT_EQ(TextOf(*w, "MiddleText"), "From packs");
    // Six cards make three rows: 633 + 2 * 563 = 1759.
    EXPECT_EQ(Height(*w, "MiddleUPContent"), 1196 + 563);
    // The icon's size depends on the page, 365 by 365 for cars. Since card objects pass between
    // skins, binding has to set it each time.
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(Card(*w, 2006)->Get("skin_Icon")->transform())->SizeDelta(),
              (engine::Vector2{400, 370}));
    ASSERT_NE(w->selectData, nullptr);
    EXPECT_EQ(w->selectData->SkinId(), c.marked);
    EXPECT_EQ(TextOf(*w->selectData, "txt_using"), c.fixed ? "In use" : "Rotating");
    // The scene page asks for its nine cards while the eight car cards are still in use, so the
    // pool can't hand those out. They go back afterwards and serve the return to the cars below.
    for (const engine::GameObject* g : Objects(*w)) EXPECT_EQ(carCards.count(g), 0u) << "new cards were asked first";
    if (!c.fixed) {
      EXPECT_FALSE(game->SavePng("skins_mall_scene_page").empty());
    }
    // Its own page's button does nothing; back to the cars reuses the pooled cards.
    const std::set<const engine::GameObject*> sceneCards = Objects(*w);
    ASSERT_TRUE(TapIn(*w, "MainArea/Btn_Env"));
    EXPECT_EQ(Objects(*w), sceneCards);
    ASSERT_TRUE(SwitchTo(*w, "btn_Car"));
    for (const engine::GameObject* g : Objects(*w)) EXPECT_EQ(carCards.count(g), 1u) << "from the pool";
    UI()->CloseForName("SkinMallUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("SkinMallUI"); }));
  }
}

TEST_F(SkinMallScreens, PickingBuyingAndTheGoldThatBuys) {
  SkinMallUI* w = OpenMall();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* name;
    int64_t gold;
    bool bought;
    bool tip;
  };
  // One coin short: the forced tip and nothing spent; owned (the card not yet redrawn): nothing
  // spent and no tip; the exact price: bought, in use, 0 left.
  for (const Case& c : {Case{"one short", 799, false, true}, Case{"owned", 800, true, false}, Case{"the exact price", 800, true, false}}) {
    SCOPED_TRACE(c.name);
    const bool owned = std::string(c.name) == "owned";
    SkinControl::I()->GetGameSkinDataWithID(1002)->get_status = 0;
    SetGold(c.gold);
    game->Step(2);  // the gold change draws the card locked
    // Changed in the record only, after the card was drawn, so its buy button is still there to
    // tap. The purchase must therefore check ownership itself and not rely on what the card shows.
    if (owned) SkinControl::I()->GetGameSkinDataWithID(1002)->get_status = 1;
    // A tip left over from the short case would otherwise be read as one raised by the next case,
    // which expects none.
    ASSERT_TRUE(game->StepUntil([&] { return !Shows("Not enough coins"); }, 1200)) << "the last tip has gone";
    ASSERT_TRUE(TapCard(*w, 1002, "btn_buySkin"));
    game->Step(3);
    EXPECT_EQ(Shows("Not enough coins"), c.tip);
    if (c.tip) {
      EXPECT_FALSE(game->SavePng("skins_mall_coins_short").empty());
    }
    EXPECT_EQ(SkinControl::I()->GetSkinUnlockState(1002), c.bought);
    // Reads as (owned or not bought) ? gold : 0, so the three cases leave 799, 800 and 0.
    EXPECT_EQ(Gold(), owned || !c.bought ? c.gold : 0);
    if (owned) SkinControl::I()->GetGameSkinDataWithID(1002)->get_status = 0;
  }
  // Only the last case really bought, so from here on its results are checked: the new skin is in
  // use and marked, and the former one falls back to "unlocked".
  EXPECT_EQ(CarInUse(), 1002);
  EXPECT_EQ(w->selectData, Card(*w, 1002));
  EXPECT_EQ(State(*Card(*w, 1002)), "using");
  EXPECT_EQ(State(*Card(*w, 1001)), "unlocked");
  EXPECT_EQ(w->Get<CoinsDisplay>("CoinsDisplay")->Amount(), 0);

  // Choosing another owned skin keeps it for the page and puts it to use; the one in use clears it.
  ASSERT_TRUE(TapCard(*w, 1001, "btn_useSkin"));
  EXPECT_EQ(w->keepSkinId.at(SkinTP::Car), 1001);
  EXPECT_EQ(CarInUse(), 1001);
  EXPECT_EQ(State(*Card(*w, 1001)), "using");
  EXPECT_EQ(State(*Card(*w, 1002)), "unlocked");
  // Called directly with the skin already in use, which erases the page's kept choice but leaves
  // the mark where it is.
  w->OnSelectUnlockSkinID(1001);
  EXPECT_EQ(w->keepSkinId.count(SkinTP::Car), 0u) << "the skin in use";
  EXPECT_EQ(w->selectData, Card(*w, 1001));
  // A skin without a card on this page keeps the marked card.
  w->OnSelectUnlockSkinID(2001);
  EXPECT_EQ(w->selectData, Card(*w, 1001));
  EXPECT_EQ(State(*Card(*w, 1001)), "using");
}

TEST_F(SkinMallScreens, AReusedCardFiresOncePerTapAndKeepsNothingOfItsLastSkin) {
  SkinMallUI* w = OpenMall({true});
  ASSERT_NE(w, nullptr);
  // Owned before the pages are rebuilt, so that the card is drawn with its use button when the
  // cars come back.
  SkinControl::I()->UnlockSkin(1004);
  ASSERT_TRUE(SwitchTo(*w, "Btn_Env"));
  ASSERT_TRUE(SwitchTo(*w, "btn_Car"));
  int picks = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("SkinMallUI_OnSelectUnlockSkinID",
                                                          [&](const GameFrame::MsgArgs*) { ++picks; });
  ASSERT_TRUE(TapCard(*w, 1004, "btn_useSkin"));
  GameFrame::MsgDispatcher::RemoveEventListener("SkinMallUI_OnSelectUnlockSkinID", token);
  // The page was bound again on pooled objects. A listener surviving from an earlier binding would
  // make this 2.
  EXPECT_EQ(picks, 1);
  // A card that showed a scene's lock shows only its own now.
  for (const auto& s : w->items)
    for (const auto& c : s)
      if (c->UnlockType() == -1 || c->SkinId() == 1004) {
        EXPECT_FALSE(Active(c->Get("levelLocked"))) << c->SkinId();
        EXPECT_EQ(TextOf(*c, "txt_levelLocked"), "") << c->SkinId();
      }
}

TEST_F(SkinMallScreens, ClosingPutsTheKeptSkinsToUseAndResumesTheLevel) {
  LevelControl::I()->StartLevel();
  // The manager may not exist in the first frames, so it is tested before the level's state is
  // asked for.
  ASSERT_TRUE(game->StepUntil([] { return GameManager::Instance() && LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 600));
  game->Step(5);
  SkinControl::I()->UnlockSkin(1005);
  SkinMallUI* w = OpenMall({true});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(GameManager::Instance()->IsPause());
  GameFrame::MsgDispatcher::SendMessage("SkinMallUI_OnSelectUnlockSkinID", 1005);  // its card's use
  ASSERT_EQ(CarInUse(), 1005);
  // Goes straight to the control and past the window, so the kept choice stays 1005 while the car
  // in use becomes 1001. Closing then has something to restore.
  SkinControl::I()->UseSkin(1001);  // changed elsewhere while the mall is open
  ASSERT_TRUE(TapIn(*w, "MainArea/CloseBtn"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("SkinMallUI"); }));
  EXPECT_EQ(CarInUse(), 1005) << "the kept choice is used again";
  // Resumed: a level whose board has loaded runs on (the instant loader's may not have loaded it).
  EXPECT_EQ(GameManager::Instance()->IsPause(), !GameManager::Instance()->levelLoaded());
}

TEST_F(SkinMallScreens, BackClearsTheChoicesAndFadesOut) {
  SkinControl::I()->UnlockSkin(1004);
  SkinMallUI* w = OpenMall({true});
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapCard(*w, 1004, "btn_useSkin"));
  int redDots = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("UpdateSkinMallRP", [&](const GameFrame::MsgArgs*) { ++redDots; });
  ASSERT_TRUE(TapIn(*w, "MainArea/btn_cancel"));
  // Set while the window is still fading. If the choice of 1004 had survived the cancel, closing
  // would put it back to use and the last check would find 1004.
  SkinControl::I()->UseSkin(1001);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("SkinMallUI"); }));
  GameFrame::MsgDispatcher::RemoveEventListener("UpdateSkinMallRP", token);
  EXPECT_EQ(redDots, 1);
  EXPECT_EQ(CarInUse(), 1001) << "back forgets the choices";
}

TEST_F(SkinMallScreens, GoldChangesRedrawTheGoldCardsAndTheCounter) {
  SkinMallUI* w = OpenMall();
  ASSERT_NE(w, nullptr);
  // Writing the record notifies nobody; the gold change below is what redraws the card. It reads
  // "unlocked" and not "using" because 1001 is still the car in use.
  SkinControl::I()->GetGameSkinDataWithID(1002)->get_status = 1;
  SetGold(1234);
  game->Step(2);
  EXPECT_EQ(w->Get<CoinsDisplay>("CoinsDisplay")->Amount(), 1234);
  EXPECT_EQ(State(*Card(*w, 1002)), "unlocked") << "drawn again from the record";
}

TEST_F(SkinMallScreens, PooledCardsExpireAndALateCardGoesBackToThePool) {
  auto now = std::chrono::system_clock::now();
  // Captures `now` by reference, so moving that variable forward moves the pool's time.
  GameFrame::ObjectPoolClock::Set([&] { return now; });
  SkinMallUI* w = OpenMall({true});
  ASSERT_NE(w, nullptr);
  const size_t cards = CardCount(*w);
  // The page is built again while its cards are on their way: the late ones go back unbound.
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_Env"));
  // Tapped without waiting for the scene cards. Were late arrivals bound to the rebuilt page, the
  // count below would exceed its first value.
  ASSERT_TRUE(TapIn(*w, "MainArea/btn_Car"));
  ASSERT_TRUE(game->StepUntil([&] { return CardCount(*w) == RowCount(*w); }));
  game->Step(3);
  EXPECT_EQ(CardCount(*w), cards);
  // A Ref turns false once its object is destroyed, which is how the release is seen at the end;
  // the raw pointers from `Objects` couldn't tell.
  std::vector<engine::Ref<engine::GameObject>> pooled;
  for (const engine::GameObject* g : Objects(*w)) pooled.emplace_back(const_cast<engine::GameObject*>(g));
  UI()->CloseForName("SkinMallUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("SkinMallUI"); }));
  for (auto& g : pooled) {
    ASSERT_TRUE(g) << "back in the pool, not destroyed";
    EXPECT_FALSE(g->ActiveSelf());
  }
  // Eleven seconds pass on both clocks: the pool's measures how long the cards have been idle, and
  // the game's steps give the release time to happen.
  now += std::chrono::seconds(11);
  game->StepSeconds(11);
  size_t released = 0;
  for (auto& g : pooled) released += g ? 0 : 1;
  EXPECT_EQ(released, pooled.size()) << "idle past ten seconds, released";
}

}  // namespace
