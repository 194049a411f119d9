// The pop-ups a player meets from home: settings with the switches the
// pause screen also shows, and the player head with the avatar grid and the
// nickname.
#include "tests/game/ui/main/ScreenFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/GlobalData.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/widgets/StateComponent.h"
#include "game/ads/InsertControl.h"
#include "game/items/ItemManager.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/LoginOutUI.h"
#include "game/ui/main/settings/PlayerHeadUI.h"
#include "game/ui/main/settings/SettingUI.h"
#include "sdk/IapManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;
using GameFrame::GlobalData;

namespace {

// Prefix for Tap, which in this fixture takes paths from the UI root's layers down, unlike Get on
// a window, which takes a bare name.
const std::string kSetting = "UIPopup/SettingUI/Panel/";
const std::string kHead = "UIPopup/PlayerHeadUI/Panel/";

// Every test starts with a booted player at level 5 and home open. The windows are reached by
// tapping home's own buttons, so each test also covers the way in.
class HomePopups : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(5));
    ASSERT_TRUE(WaitOpen("HomeUI"));
  }
  SettingUI* OpenSettings() {
    // Queued pop-ups are dropped first, since one opening over home would take the tap. A null
    // result means the tap or the opening failed.
    ClearQueuedPopups();
    if (!Tap("UIWindow/HomeUI/objTop/btnSetting") || !WaitOpen("SettingUI")) return nullptr;
    return dynamic_cast<SettingUI*>(UI()->GetUI("SettingUI"));
  }
  PlayerHeadUI* OpenHead() {
    ClearQueuedPopups();
    if (!Tap("UIWindow/HomeUI/objTop/Btn_Head")) return nullptr;
    if (!WaitOpen("PlayerHeadUI")) return nullptr;
    return dynamic_cast<PlayerHeadUI*>(UI()->GetUI("PlayerHeadUI"));
  }
  static std::string State(GameFrame::BaseUI& w, const std::string& button) {
    return w.Get<GameFrame::StateComponent>(button)->GetState();
  }
  // The width of the mask is how far the switch has slid: the full size when on, 0 when off and in
  // between for a partial volume.
  static float MaskWidth(GameFrame::BaseUI& w, const std::string& mask) {
    return dynamic_cast<engine::RectTransform*>(w.Get(mask)->transform())->SizeDelta().x;
  }
  static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
  // Takes the loudest looping source that is playing as the music. -1 means none is playing, which
  // differs from 0, music that runs but is silent.
  static float MusicVolume() {
    float loudest = -1;
    for (engine::AudioSource* s : engine::GameObject::FindObjectsOfType<engine::AudioSource>())
      if (s->Loop() && s->IsPlaying()) loudest = std::max(loudest, s->Volume());
    return loudest;
  }
};

// The pause screen's switch cases, on the settings screen.
TEST_F(HomePopups, SettingsSwitchesActAsThePauseScreensDo) {
  struct Case {
    const char* name;
    // The first group is the state before the press and the one with After the state expected from
    // it. Only exactly 1 counts as on, so a sound of 0.5 shows "off"; pressing it keeps 0.5 and
    // still announces 0.5.
    float sound, music;
    int vibration;
    const char* press;
    float soundAfter, musicAfter;
    int vibrationAfter;
    std::vector<float> sent;  // "GlobalVolumeChange" volumes
    size_t pulses;
  } cases[] = {
      {"half sound stays", 0.5f, 1, 0, "btn_audio", 0.5f, 1, 0, {0.5f}, 0},
      {"sound off", 1, 1, 0, "btn_audio", 0, 1, 0, {0.0f}, 0},
      {"music on", 1, 0, 0, "btn_music", 1, 1, 0, {1.0f}, 0},
      {"vibration on pulses", 1, 1, 0, "btn_vibration", 1, 1, 1, {}, 1},
      {"vibration off is still", 1, 1, 1, "btn_vibration", 1, 1, 0, {}, 0},
  };
  for (const Case& c : cases) {
    // Set before the window opens, because the first checks are on what it shows on opening.
    GlobalData::SetSoundGameVolume(c.sound);
    GlobalData::SetMusicGameVolume(c.music);
    GlobalData::SetVibration(c.vibration);
    SettingUI* s = OpenSettings();
    ASSERT_NE(s, nullptr) << c.name;
    // Read from the window's own switches, so the widths expected below follow the layout instead
    // of a fixed number.
    const float full = s->switches.maskFullSize.x;
    ASSERT_GT(full, 0);
    EXPECT_EQ(State(*s, "btn_audio"), c.sound == 1 ? "on" : "off") << c.name;
    EXPECT_FLOAT_EQ(MaskWidth(*s, "mask_audioRect"), full * c.sound) << c.name;
    EXPECT_FLOAT_EQ(MaskWidth(*s, "mask_vibrationRect"), full * static_cast<float>(c.vibration)) << c.name;
    std::vector<float> sent;
    auto token = GameFrame::MsgDispatcher::AddEventListener("GlobalVolumeChange", [&](const GameFrame::MsgArgs* a) {
      // The volume is the second argument of the message. The listener lives only around the tap,
      // so `sent` holds what this one press announced.
      sent.push_back(std::any_cast<float>((*a)[1]));
    });
    // Cleared right before the press, so the pulse count below belongs to it alone.
    SimulatedSdk::ClearCalls();
    ASSERT_TRUE(Tap(kSetting + c.press)) << c.name;
    GameFrame::MsgDispatcher::RemoveEventListener("GlobalVolumeChange", token);
    EXPECT_EQ(sent, c.sent) << c.name;
    EXPECT_EQ(SimulatedSdk::CallCount("vibrateStatic"), c.pulses) << c.name;
    // The stored values are checked before any time passes: they change with the press, while the
    // mask slides afterwards.
    EXPECT_FLOAT_EQ(GlobalData::SoundGameVolume(), c.soundAfter) << c.name;
    EXPECT_FLOAT_EQ(GlobalData::MusicGameVolume(), c.musicAfter) << c.name;
    EXPECT_EQ(GlobalData::Vibration(), c.vibrationAfter) << c.name;
    // Gives the slide time to finish before the mask is measured.
    game->StepSeconds(0.4f);
    // Cuts off "btn_", so "btn_audio" becomes "audio" and the mask looked up is "mask_audioRect".
    const std::string pressed = std::string(c.press).substr(4);
    const float now = pressed == "audio" ? c.soundAfter : pressed == "music" ? c.musicAfter : static_cast<float>(c.vibrationAfter);
    EXPECT_FLOAT_EQ(MaskWidth(*s, "mask_" + pressed + "Rect"), full * now) << c.name;
    EXPECT_EQ(State(*s, c.press), now == 1 ? "on" : "off") << c.name;
    ASSERT_TRUE(Tap(kSetting + "btn_cancel"));
    // The window must be gone before the next case, which needs a newly opened one to show its own
    // starting values.
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("SettingUI"); })) << c.name;
  }
}

TEST_F(HomePopups, SettingsShowsItsOptionsAndMusicOffQuietsTheMusic) {
  GlobalData::SetMusicGameVolume(1);
  GlobalData::SetSoundGameVolume(1);
  SettingUI* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  for (const char* t : {"Settings", "Sound", "Music", "Vibration", "Restore"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("home_settings").empty());
  // Measured before the switch is pressed; without music playing at this point, the silence
  // checked next would prove nothing.
  const float before = MusicVolume();
  ASSERT_GT(before, 0) << "home plays its music";
  ASSERT_TRUE(Tap(kSetting + "btn_music"));
  game->Step(2);
  // 0 and not -1: the source is expected to keep playing without sound, not to stop.
  EXPECT_FLOAT_EQ(MusicVolume(), 0);
  // With the game paused the slide still ends.
  engine::Time::SetTimeScale(0);
  ASSERT_TRUE(Tap(kSetting + "btn_music"));
  game->StepSeconds(0.4f);
  // The time scale is global, so it is put back before the remaining checks and the tests that
  // follow.
  engine::Time::SetTimeScale(1);
  EXPECT_FLOAT_EQ(MaskWidth(*s, "mask_musicRect"), s->switches.maskFullSize.x);
  EXPECT_GT(MusicVolume(), 0);
}

TEST_F(HomePopups, PlatformButtonsFollowTheirSwitchesAndRestoreNeedsNoPurchaseImplementation) {
  NUVSDKManager* sdk = NUVSDKManager::Existing();
  ASSERT_NE(sdk, nullptr);
  // All the switches are set before the window opens, so the buttons are judged by the look they
  // get on opening. Share and GDPR are the two turned off.
  sdk->SetSDKFunctionState(SDKOpenFunction::ShowShare, false);
  sdk->SetSDKFunctionState(SDKOpenFunction::ShowFeedback, true);
  sdk->SetSDKFunctionState(SDKOpenFunction::ShowPolicy, true);
  sdk->SetSDKFunctionState(SDKOpenFunction::GDPRUser, false);
  sdk->SetSDKFunctionState(SDKOpenFunction::ShowUserProtocol, true);
  SettingUI* s = OpenSettings();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(Active(s->Get("btn_share")));
  EXPECT_TRUE(Active(s->Get("btn_feedBack")));
  EXPECT_TRUE(Active(s->Get("btn_privacy")));
  EXPECT_FALSE(Active(s->Get("btn_GDPR")));
  EXPECT_TRUE(Active(s->Get("btn_userAgreement")));
  EXPECT_TRUE(Active(s->Get("btn_ResumeBuy")));

  IapManager* iap = IapManager::Instance();
  ASSERT_NE(iap, nullptr);
  IapNewProcedureBase* imp = iap->IapImp;
  // Taken away to reach the branch without a purchase implementation; the pointer is kept in `imp`
  // and put back before the second tap.
  iap->IapImp = nullptr;
  ItemManager::Instance()->isRecoverPurchase = false;
  ASSERT_TRUE(Tap(kSetting + "Functions/btn_ResumeBuy"));
  // The recovery flag is set even when there is nothing to carry out the restore; the only other
  // trace is the log line saying so.
  EXPECT_TRUE(ItemManager::Instance()->isRecoverPurchase);
  EXPECT_TRUE(game->Log().Contains("没有购买实现"));
  iap->IapImp = imp;
  // The restore call itself can be counted only where the build has an implementation.
  if (imp) {
    SimulatedSdk::ClearCalls();
    ASSERT_TRUE(Tap(kSetting + "Functions/btn_ResumeBuy"));
    EXPECT_EQ(SimulatedSdk::CallCount("startRestoreStatic"), 1u);
  }
}

TEST_F(HomePopups, TheDeregistrationEntryShowsTheAgreementWithItsCountdown) {
  ASSERT_NE(OpenSettings(), nullptr);
  ASSERT_TRUE(Tap(kSetting + "Functions/btn_LoginOut"));
  ASSERT_TRUE(WaitOpen("LoginOutUI"));
  game->Step(2);
  auto* window = dynamic_cast<LoginOutUI*>(UI()->GetUI("LoginOutUI"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->CountdownRunning()) << "the agreement is up, counting down";
  EXPECT_TRUE(window->Get("LogoutProtocolPanel")->ActiveInHierarchy());
}

TEST_F(HomePopups, HomeShowsThePlayersHeadInItsFrame) {
  auto* home = dynamic_cast<HomeUI*>(UI()->GetUI("HomeUI"));
  ASSERT_NE(home, nullptr);
  engine::GameObject* button = engine::GameObject::Find("UICanvas/UIRoot/UIWindow/HomeUI/objTop/Btn_Head");
  ASSERT_NE(button, nullptr);
  auto* frame = button->GetComponent<engine::Image>();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->GetSprite(), nullptr) << "a frame, not a white square";
  auto* head = button->transform()->Find("headIcon")->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(head->GetSprite(), nullptr);
  // Compared by resource name with the head config, so the test does not depend on which head a
  // new player gets.
  EXPECT_EQ(head->GetSprite()->Name(), LevelControl::I()->GetHeadConfig(-1)->ResName);
}

TEST_F(HomePopups, HeadGridSelectsSavesAtOnceAndHomeRedraws) {
  // Chosen before the window opens, so that it has a known cell to show as selected.
  LevelControl::I()->SetHeadPhoto(2);
  PlayerHeadUI* w = OpenHead();
  ASSERT_NE(w, nullptr);
  const size_t rows = ConfigMgr::Instance().dicHead.size();
  // One cell for each row of the head table, so adding a head to the config needs no change here.
  ASSERT_EQ(w->cells.size(), rows);
  // Collects every selected id, so no selection or two at once fails the comparison just as a
  // wrong one does.
  auto selected = [&] {
    std::vector<int32_t> ids;
    for (auto& c : w->cells)
      if (c->selected) ids.push_back(c->head->id);
    return ids;
  };
  EXPECT_EQ(selected(), std::vector<int32_t>{2});
  // The cells used here follow the ids, starting at 1: index 1 holds head 2.
  EXPECT_TRUE(Active(w->cells[1]->Get("select")));
  EXPECT_FALSE(Active(w->cells[0]->Get("select")));
  for (const char* t : {"Profile", "Name", "Save"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("home_player_head").empty());

  int redraws = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("UpdateHead", [&](const GameFrame::MsgArgs*) { ++redraws; });
  // The selected cell again: nothing changes.
  w->cells[1]->GetGameObject()->SetActive(true);
  ASSERT_TRUE(Tap(kHead + "Content/HeadItem2"));
  EXPECT_EQ(selected(), std::vector<int32_t>{2});
  // Another: saved at once, the previous one unselected, the large picture follows.
  ASSERT_TRUE(Tap(kHead + "Content/HeadItem5"));
  EXPECT_EQ(selected(), std::vector<int32_t>{5});
  // The choice is stored by the tap on the cell, before Save is pressed.
  EXPECT_EQ(LevelControl::I()->GetUsingHeadPhoto(), 5);
  EXPECT_EQ(w->shownHead->id, 5);
  // Saving the head does not yet tell home. The "UpdateHead" message goes out with the Save
  // button, exactly once.
  EXPECT_EQ(redraws, 0);
  ASSERT_TRUE(Tap(kHead + "btn_Save"));
  EXPECT_EQ(redraws, 1);
  GameFrame::MsgDispatcher::RemoveEventListener("UpdateHead", token);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("PlayerHeadUI"); }));
  game->Step(3);
  auto* home = engine::GameObject::Find("UICanvas/UIRoot/UIWindow/HomeUI/objTop/Btn_Head/headIcon");
  ASSERT_NE(home, nullptr);
  // Home is looked at again after the window has gone and a few frames have passed, to see the
  // redraw that the message caused.
  EXPECT_EQ(home->GetComponent<engine::Image>()->GetSprite()->Name(), "head_5");
}

TEST_F(HomePopups, NicknameEmptiedIsKeptAndCrossSavesAsSaveDoes) {
  LevelControl::I()->SetNickName("Parker");
  // The cases build on each other, as each starts from the name the one before left: "Parker"
  // survives both empty entries, then becomes "Mia" through the cross and "Zed" through Save.
  struct Case {
    const char* button;
    const char* typed;
    const char* kept;
  } cases[] = {{"btn_close", "", "Parker"}, {"btn_Save", "", "Parker"}, {"btn_close", "Mia", "Mia"}, {"btn_Save", "Zed", "Zed"}};
  for (const Case& c : cases) {
    PlayerHeadUI* w = OpenHead();
    ASSERT_NE(w, nullptr) << c.button;
    auto* input = w->Get<engine::InputField>("InputFieldName");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->GetText(), LevelControl::I()->GetNickName());
    ASSERT_TRUE(Tap(kHead + "btn_nickName"));
    EXPECT_TRUE(input->IsFocused());
    input->SetText(c.typed);
    if (std::string(c.typed).empty()) {
      // Leaving the emptied entry refills it.
      input->DeactivateInputField();
      EXPECT_EQ(input->GetText(), LevelControl::I()->GetNickName());
      // Emptied once more after the refill, so that the button itself meets an empty entry.
      input->SetText("");
    }
    ASSERT_TRUE(Tap(kHead + c.button));
    EXPECT_EQ(LevelControl::I()->GetNickName(), c.kept) << c.button << " " << c.typed;
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("PlayerHeadUI"); }));
  }
}

TEST_F(HomePopups, WithoutImmersiveAdsTheHeadWindowHasNoAdArea) {
  SimulatedSdk::SetOnlineParam("ImmersiveSwitch", "0");
  // The changed parameter is read in before the window opens, as its layout is decided from it.
  InsertControl::I()->RefreshOnlineParams();
  PlayerHeadUI* w = OpenHead();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("ImmersiveAD")));
  auto* parent = dynamic_cast<engine::RectTransform*>(w->Get("ImmersiveAD")->transform()->Parent());
  ASSERT_NE(parent, nullptr);
  // Hiding the ad area also moves its parent, so the position is checked along with the
  // visibility.
  EXPECT_FLOAT_EQ(parent->AnchoredPosition().y, PlayerHeadUI::kNoAdParentY);
}

}  // namespace
