// The home screen as a player at level 5 sees it after a relaunch: its
// texts, the tab bar, the reward arrivals and the start of a level.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/online/GameStatisticsControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/widgets/ScreenServices.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

using screens::ScreensTest;

class Tips : public IScreenTips {
 public:
  int32_t race = 0, duel = 0;
  int32_t RaceRewardShowNum() override { return race; }
  int32_t LevelDuelRewardShowNum() override { return duel; }
  void ClearRewardShowNums() override { race = duel = 0; }
};

// A rectangle's lowest and highest screen row.
std::pair<float, float> ScreenRows(engine::GameObject* g) {
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  if (!rt) return {0, 0};
  const auto c = rt->GetWorldCorners();
  return {std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y)};
}

class HomeScreen : public ScreensTest {
 protected:
  HomeUI* Home() { return Get<HomeUI>("HomeUI"); }
  engine::GameObject* Part(const std::string& path) {
    engine::Transform* t = Home()->transform.Get()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    engine::GameObject* g = Part(path);
    return g && g->ActiveInHierarchy();
  }
  static constexpr const char* kRoot = "UICanvas/UIRoot/UIWindow/HomeUI/";
};

// A shown picture without its sprite draws as a plain box.
bool PlainBox(engine::GameObject* g) {
  auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
  return image && g->ActiveInHierarchy() && !image->GetSprite() && image->GetColor().a > 0.5f;
}

TEST_F(HomeScreen, ShowsThePlayersPictureAndEveryTabsIconAndNeverAPlainBox) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  // From its first frame on: before the atlases have loaded the pictures wait unseen.
  for (int frame = 0; frame < 60; ++frame) {
    for (const char* part : {"objTop/Btn_Head", "objTop/Btn_Head/headIcon", "Menu/Btn_Shop/Icon", "Menu/Btn_Home/Icon"})
      EXPECT_FALSE(PlainBox(Part(part))) << part << " at frame " << frame;
    game->Step(1);
  }
  for (const char* part : {"objTop/Btn_Head/headIcon", "Menu/Btn_Shop/Icon", "Menu/Btn_Collection/Icon",
                           "Menu/Btn_Home/Icon", "Menu/Btn_SkinMall/Icon", "Menu/Btn_Rank/Icon"}) {
    auto* image = Part(part) ? Part(part)->GetComponent<engine::Image>() : nullptr;
    ASSERT_NE(image, nullptr) << part;
    EXPECT_NE(image->GetSprite(), nullptr) << part;
    EXPECT_GT(image->GetColor().a, 0.5f) << part;
  }
  const engine::Vector3 head = Part("objTop/Btn_Head")->transform()->Position();
  EXPECT_FALSE(game->SaveClosePng("home_head", {head.x, head.y}, 160, 3).empty());
}

TEST_F(HomeScreen, ShowsLevelGoldAndTabsAndStartsTheLevel) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  game->Step(5);
  EXPECT_TRUE(game->ShowsText("Level 5"));
  EXPECT_TRUE(game->ShowsText(std::to_string(ItemControl::I()->GoldCount())));
  for (const char* t : {"Shop", "Collection", "Home", "Skins", "Rank"}) EXPECT_TRUE(game->ShowsText(t)) << t;
  EXPECT_EQ(Home()->SelectMenu(), HomeMenu::Home);
  EXPECT_TRUE(Shown("Menu/Btn_Home/Sel"));
  EXPECT_FALSE(Shown("Menu/Btn_Home/DeSel"));
  EXPECT_FALSE(Shown("Menu/Btn_Shop/Sel"));
  EXPECT_FALSE(game->SavePng("home_ui").empty());
  // The banner ad at the foot of the screen leaves the tab bar and the start button clear.
  engine::GameObject* banner = engine::GameObject::Find("SimAd_banner/Panel");
  ASSERT_NE(banner, nullptr) << "no banner over home";
  const float bannerTop = ScreenRows(banner).second;
  EXPECT_GE(ScreenRows(Part("Menu")).first, bannerTop);
  EXPECT_GE(ScreenRows(Part("btn_Start")).first, ScreenRows(Part("Menu")).second);

  // Gold spent or won while home is open shows at once.
  ItemControl::I()->AddItem(1000, 250);
  GameFrame::CommonMsgDispatcher::SendMessage(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(100003), int64_t{250});
  EXPECT_TRUE(game->ShowsText(std::to_string(ItemControl::I()->GoldCount())));

  // The start button starts the level and closes home.
  int starts = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_StartLevelInit", [&](const GameFrame::MsgArgs*) { ++starts; });
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "btn_Start"));
  EXPECT_TRUE(game->StepUntil([&] { return Window("HomeUI") == nullptr; }));
  EXPECT_EQ(starts, 1);
}

class TallHomeScreen : public HomeScreen {
 protected:
  TallHomeScreen() { screenWidth = 1080, screenHeight = 2400; }
};

TEST_F(TallHomeScreen, KeepsItsBarsClearOfTheBannerOnATallPhone) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  game->Step(5);
  engine::GameObject* banner = engine::GameObject::Find("SimAd_banner/Panel");
  ASSERT_NE(banner, nullptr) << "no banner over home";
  EXPECT_GE(ScreenRows(Part("Menu")).first, ScreenRows(banner).second);
  EXPECT_GE(ScreenRows(Part("btn_Start")).first, ScreenRows(Part("Menu")).second);
  EXPECT_LE(ScreenRows(Part("objTop")).second, 2400.5f);
  EXPECT_FALSE(game->SavePng("home_ui_1080x2400").empty());
}

TEST_F(HomeScreen, TabsSwitchPagesAndCloseTheOthers) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  // The selected tab again: its window opens, nothing resizes or closes.
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Menu/Btn_Home"));
  EXPECT_EQ(Home()->SelectMenu(), HomeMenu::Home);

  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Menu/Btn_Shop"));
  EXPECT_EQ(Home()->SelectMenu(), HomeMenu::Shop);
  game->StepSeconds(0.2f);
  auto* shopTab = dynamic_cast<engine::RectTransform*>(Part("Menu/Btn_Shop")->transform());
  EXPECT_NEAR(shopTab->SizeDelta().x, HomeUI::kTabSelectedSize.x, 0.01f);
  EXPECT_TRUE(Shown("Menu/Btn_Shop/Sel"));
  EXPECT_TRUE(Shown("Menu/Btn_Home/DeSel"));
  EXPECT_NE(Window("MainShopUI"), nullptr);

  // The shop tab again: its window opens again; sizes and windows stay.
  UI()->CloseForName("MainShopUI");
  game->Step(2);
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "objTop/Btn_Coin"));
  EXPECT_NE(Window("MainShopUI"), nullptr);
  EXPECT_EQ(Home()->SelectMenu(), HomeMenu::Shop);

  // Another page closes the shop; the others open on their own tab.
  ASSERT_TRUE(game->Tap(std::string(kRoot) + "Menu/Btn_Rank"));
  game->Step(2);
  EXPECT_EQ(Window("MainShopUI"), nullptr);
  EXPECT_NE(Window("RankUI"), nullptr);
  for (const char* w : {"MainShopUI", "CollectionUI", "SkinMallUI"}) UIModuleOpen(w);
  game->Step(2);

  // Home closes all four menu windows.
  Home()->SwitchMenu(HomeMenu::Home);
  game->Step(2);
  for (const char* w : {"MainShopUI", "CollectionUI", "SkinMallUI", "RankUI"}) EXPECT_EQ(Window(w), nullptr) << w;
  game->StepSeconds(0.2f);
  EXPECT_NEAR(shopTab->SizeDelta().x, HomeUI::kTabSize.x, 0.01f);
}

TEST_F(HomeScreen, ArrivalsPlayOnceOverTwoOpenings) {
  ASSERT_TRUE(BootHomeAtLevel(5));
  // The victory screen left five race tokens and one duel token.
  Tips tips;
  auto registration = ScreenServices::Register<IScreenTips>(tips);
  UI()->CloseForName("HomeUI");
  ASSERT_TRUE(game->StepUntil([&] { return Window("HomeUI") == nullptr && UI()->ClosingCount() == 0; }));
  tips.race = 5;
  tips.duel = 1;
  UIModuleOpen("HomeUI");
  ASSERT_TRUE(game->StepUntil([&] { return Opened("HomeUI"); }));
  // Five race tokens show three and the plural clip; one duel token shows one.
  EXPECT_TRUE(Shown("RaceUp"));
  EXPECT_TRUE(Shown("LevelDuelUp"));
  EXPECT_FALSE(Shown("PassLevelUp"));
  game->StepSeconds(0.3f);
  EXPECT_TRUE(Shown("RaceUp/RaceUpShow"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shown("RaceUp/RaceUpShow/Token" + std::to_string(i))) << i;
  EXPECT_TRUE(Shown("LevelDuelUp/LevelDuelUpShow/Token0"));
  EXPECT_FALSE(Shown("LevelDuelUp/LevelDuelUpShow/Token1"));
  EXPECT_EQ(Part("RaceUp/RaceUpShow/Token0/Fly")->GetComponent<engine::Animation>()->CurrentClip(), "zelk_collect_propR1");
  EXPECT_EQ(Part("LevelDuelUp/LevelDuelUpShow/Token0/Fly")->GetComponent<engine::Animation>()->CurrentClip(),
            "zelk_collect_propR_one");
  EXPECT_EQ(Part("RaceUp/txt_RaceUp")->GetComponent<engine::Text>()->GetText(), "+5");
  EXPECT_EQ(Part("LevelDuelUp/txt_LevelDuelUp")->GetComponent<engine::Text>()->GetText(), "+1");

  // A token reaching the race icon pulses it up to 0.54 and back to 0.6.
  engine::Transform* icon = Part("objLeft/Race/Btn_Race/Zelk_icon_gqjs")->transform();
  Home()->ShowResEffect(*Part("RaceUp/RaceUpShow/Token0/Fly")->transform());
  game->StepSeconds(0.06f);
  EXPECT_NEAR(icon->LocalScale().x, 0.54f, 0.02f);
  game->StepSeconds(0.2f);
  EXPECT_NEAR(icon->LocalScale().x, 0.6f, 1e-3f);
  // Another grandparent does nothing.
  Home()->ShowResEffect(*Part("RaceUp/txt_RaceUp")->transform());
  game->StepSeconds(0.1f);
  EXPECT_NEAR(icon->LocalScale().x, 0.6f, 1e-3f);

  game->StepSeconds(3.0f);
  EXPECT_FALSE(Shown("RaceUp"));

  // Home closes (a level) and opens again: the counts were cleared.
  UI()->CloseForName("HomeUI");
  ASSERT_TRUE(game->StepUntil([&] { return Window("HomeUI") == nullptr && UI()->ClosingCount() == 0; }));
  EXPECT_EQ(tips.race, 0);
  UIModuleOpen("HomeUI");
  ASSERT_TRUE(game->StepUntil([&] { return Opened("HomeUI"); }));
  game->StepSeconds(0.5f);
  EXPECT_FALSE(Shown("RaceUp"));
  EXPECT_FALSE(Shown("LevelDuelUp"));
}

}  // namespace
