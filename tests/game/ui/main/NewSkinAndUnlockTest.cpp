// The new-skin and new-feature pop-ups as a player sees them: the skin won
// and its use button, the feature's title, picture and tip, and the pop-up
// queue told when each goes.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "game/ads/InsertControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/skins/NewSkinUI.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;

namespace {

// Opens the new-skin and new-feature windows by name, with the arguments a caller would pass, and
// checks what they show and what closing them leaves behind. SetUp boots to the home screen at
// level 12. The tests write the skin and user data first, open a window, tap its button and wait
// until it is gone before reading the result. Several tests run their cases in one game, so a case
// starts from the state that the one before it left.
class NewSkinAndUnlock : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootHome(12));
  }
  template <class T>
  T* OpenByName(const std::string& cls, GameFrame::MsgArgs args) {
    // Null covers both a refused opening and a window that never appeared, so callers assert on
    // the pointer before using it.
    if (!UIModuleHelp::OpenByName(cls, std::move(args)) || !WaitOpen(cls)) return nullptr;
    return UI()->GetUI<T>();
  }
  static std::string SpriteOf(GameFrame::UIObject& o, const char* name) {
    auto* img = o.Get<engine::Image>(name);
    // An image without a sprite gives an empty name, which is what the case with nothing to show
    // expects.
    return img && img->GetSprite() ? img->GetSprite()->Name() : std::string();
  }
  static std::string TextOf(GameFrame::UIObject& o, const char* name) {
    return o.Get(name)->GetComponent<engine::Text>()->GetText();
  }
  static SkinControl& Skins() { return *SkinControl::I(); }
};

TEST_F(NewSkinAndUnlock, TheNewSkinComesFromItsArgumentOrTheLevelAndIsPutOn) {
  struct Case {
    const char* name;
    GameFrame::MsgArgs args;
    bool pending;
    const char* icon;
    int32_t car, scene;  // in use after the button
  };
  Skins().UnlockSkin(2007);
  Skins().UnlockSkin(1006);
  // Read before any window opens; the first two cases expect this scene to stay in use.
  const int32_t scene = Skins().GetUsingSkinIdBySkinType(SkinTP::Env);
  // The cases are in a fixed order, since the car and scene in use carry over: the second still
  // expects car 1006 from the first, and the last expects car 1003 and scene 2007 from the two
  // before it.
  for (const Case& c : {Case{"one argument: put on, never consumed", {1006}, false, "skin_1006", 1006, scene},
                        Case{"one scene argument: nothing consumed, the scene stays", {2007}, false, "skin_2007", 1006, scene},
                        Case{"two arguments: the skin's item is used", {2007, true}, false, "skin_2007", 1006, 2007},
                        Case{"none, a level skin pending", {}, true, "skin_1003", 1003, 2007},
                        Case{"none, nothing pending: the button only closes", {}, false, "", 1003, 2007}}) {
    SCOPED_TRACE(c.name);
    // This stands for a skin won in a level: it is owned, and the pending record is what the
    // window falls back on when it gets no arguments.
    if (c.pending) {
      Skins().UnlockSkin(1003);
      Skins().FinishNormalLevelUnlockSkin = GameSkinData{1003, 1};
    }
    // The arguments are passed by value, so the case keeps its own and their count can still be
    // compared below.
    NewSkinUI* w = OpenByName<NewSkinUI>("NewSkinUI", c.args);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SpriteOf(*w, "SkinIcon"), c.icon);
    // The second argument is what turns consuming on; a skin id alone leaves it off.
    EXPECT_EQ(w->consume, c.args.size() == 2);
    if (c.pending) {
      EXPECT_FALSE(game->SavePng("popups_new_skin").empty());
    }
    ASSERT_TRUE(TapIn(*w, "Panel/Btn_Use"));
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("NewSkinUI"); }));
    EXPECT_EQ(Skins().GetUsingSkinIdBySkinType(SkinTP::Car), c.car);
    EXPECT_EQ(Skins().GetUsingSkinIdBySkinType(SkinTP::Env), c.scene);
    // The pending skin is cleared by the time the window is gone. If it stayed, the last case
    // would show skin 1003 again instead of an empty picture.
    EXPECT_FALSE(Skins().FinishNormalLevelUnlockSkin.has_value());
  }
}

TEST_F(NewSkinAndUnlock, TheQueuesNewSkinTellsTheQueueWhenItGoes) {
  Skins().UnlockSkin(1003);
  Skins().FinishNormalLevelUnlockSkin = GameSkinData{1003, 1};
  int done = 0;
  // The callback is the queue's signal that it has finished, so it must not run while the new-skin
  // window is still up.
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnBackHomeBefore, [&] { ++done; }));
  ASSERT_TRUE(WaitOpen("NewSkinUI"));
  EXPECT_EQ(done, 0);
  ASSERT_TRUE(TapIn(*UI()->GetUI("NewSkinUI"), "Panel/Btn_Use"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("NewSkinUI"); }));
  // Anything the queue opens after the skin is closed too, so the queue can come to its end before
  // the count is read.
  CloseThePopUps();
  // An exact count catches both a queue left hanging and one told twice.
  EXPECT_EQ(done, 1) << "the queue went on once";
}

TEST_F(NewSkinAndUnlock, EachFeatureHasItsTextsPictureAndScaleAndIsMarkedAnnounced) {
  auto* user = GameFrame::DataManagerPool::Instance().GetModel<UserDataManager>();
  ASSERT_NE(user, nullptr);
  struct Case {
    int32_t feature;
    const char* title;
    const char* tip;
    const char* picture;
    engine::Vector3 scale;
  };
  const Case cases[] = {
      {0, "Car Ports", "A car port lets out its next car once the way is free", "assets/textures/ui/js_ys_img02.png",
       engine::Vector3::one()},
      {1, "Conveyors", "Cars on a conveyor take turns at its exit", "assets/textures/ui/js_ys_img03.png", {1.8f, 1.8f, 0}},
      {2, "Special Cars", "A special car can leave only once its condition is met", "assets/textures/ui/js_ys_img01.png",
       engine::Vector3::one()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.feature);
    // With an argument these methods write the flag, without one they read it. All three are
    // cleared each round, so a 1 afterwards can only come from the window just opened.
    user->IsUnlockCarPort(0);
    user->IsUnlockConveyor(0);
    user->IsUnlockSpecialCar(0);
    NewUnlockUI* w = OpenByName<NewUnlockUI>("NewUnlockUI", {c.feature});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(TextOf(*w, "txt_des"), c.title);
    EXPECT_EQ(TextOf(*w, "txt_tip"), c.tip);
    // The picture is checked a few frames after opening, and a failed load would show up in the
    // log text attached to the check.
    game->Step(3);
    EXPECT_EQ(SpriteOf(*w, "UnlockIcon"), c.picture) << game->Log().Contains("图片加载失败");
    EXPECT_TRUE(Active(w->Get("UnlockIcon")));
    EXPECT_EQ(w->Get("UnlockIcon")->transform()->LocalScale(), c.scale);
    // Exactly one flag is set per window: feature 1 leaves 0, 1, 0 across the three.
    EXPECT_EQ(user->IsUnlockCarPort(), c.feature == 0 ? 1 : 0);
    EXPECT_EQ(user->IsUnlockConveyor(), c.feature == 1 ? 1 : 0);
    EXPECT_EQ(user->IsUnlockSpecialCar(), c.feature == 2 ? 1 : 0);
    if (c.feature == 1) {
      EXPECT_FALSE(game->SavePng("popups_new_feature_conveyor").empty());
    }
    // Both ways out are exercised: the close button for feature 0, the continue button for the
    // others.
    ASSERT_TRUE(TapIn(*w, c.feature == 0 ? "Panel/btn_Close" : "Panel/btnContinue"));
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("NewUnlockUI"); }));
  }
  // A value that names no feature: logged, nothing set.
  user->IsUnlockCarPort(0);
  // Emptied so that the message found below was written by this opening.
  game->Log().Clear();
  NewUnlockUI* w = OpenByName<NewUnlockUI>("NewUnlockUI", {7});
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(game->Log().Contains("没有该新功能的解锁介绍"));
  // The window still opens for an unknown feature, but its picture stays hidden and no flag is
  // touched.
  EXPECT_FALSE(Active(w->Get("UnlockIcon")));
  EXPECT_EQ(user->IsUnlockCarPort(), 0);
}

TEST_F(NewSkinAndUnlock, WithImmersiveAdsOffTheAdAreaIsHidden) {
  for (const char* on : {"1", "0"}) {
    SimulatedSdk::SetOnlineParam("ImmersiveSwitch", on);
    // The control has to reread the parameters after they change, and before the window opens, or
    // the window would be built on the earlier switch.
    InsertControl::I()->RefreshOnlineParams();
    NewUnlockUI* w = OpenByName<NewUnlockUI>("NewUnlockUI", {0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Active(w->Get("ImmersiveAD")), std::string(on) == "1") << on;
    // Closed in every round, so the second value is tested on a window opened after the switch
    // changed.
    UI()->CloseForName("NewUnlockUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("NewUnlockUI"); }));
  }
}

}  // namespace
