/*
 * Runs the sound, music and vibration switches for the window that owns them. Show draws the
 * stored settings at once; a click stores the new setting first and then slides the switch to
 * match, so the slide is only for show. Bind comes first, Show must run before any click because
 * it measures the mask, and Kill has to run before the owner goes away.
 */
#include "game/ui/main/settings/OptionSwitches.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "sdk/SDKToolManager.h"

using GameFrame::GlobalData;

namespace {
engine::RectTransform* RectOf(GameFrame::BaseUI& w, const std::string& name) {
  engine::GameObject* g = w.Get(name);
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}
}  // namespace

void OptionSwitches::Bind() {
  GameFrame::UIExtension::AddClick(window_.Get<engine::Button>(audio.button), [this] { OnVolume(audio, false); });
  GameFrame::UIExtension::AddClick(window_.Get<engine::Button>(music.button), [this] { OnVolume(music, true); });
  GameFrame::UIExtension::AddClick(window_.Get<engine::Button>(vibration.button), [this] { OnVibration(); });
}

void OptionSwitches::Show() {
  // The full size is measured on the audio mask before ShowValue shrinks it, and the same size
  // serves all three switches.
  if (auto* mask = RectOf(window_, audio.mask)) maskFullSize = mask->SizeDelta();
  const float sound = GlobalData::SoundGameVolume();
  const float tune = GlobalData::MusicGameVolume();
  const int32_t shake = GlobalData::Vibration();
  ShowValue(audio, sound);
  ShowValue(music, tune);
  ShowValue(vibration, shake == 1 ? 1.0f : 0.0f);
  // Only a volume of exactly 1 shows as on; anything lower shows as off, though the slider still
  // stands at the real value.
  SetState(audio, sound == 1.0f ? "on" : "off");
  SetState(music, tune == 1.0f ? "on" : "off");
  SetState(vibration, shake == 1 ? "on" : "off");
}

void OptionSwitches::Kill() {
  for (Switch* sw : {&audio, &music, &vibration})
    for (auto* t : {&sw->onTween, &sw->offTween}) {
      if (*t) (*t)->Kill();
      // Dropping the pointer after the kill makes a second call harmless.
      t->reset();
    }
}

void OptionSwitches::ShowValue(const Switch& sw, float value) {
  if (auto* slider = window_.Get<engine::Slider>(sw.slider)) slider->SetValueWithoutNotify(value);
  // The mask's width follows the value and its height stays: with a full width of 200, a value of
  // 0.25 gives 50.
  if (auto* mask = RectOf(window_, sw.mask)) mask->SetSizeDelta({maskFullSize.x * value, maskFullSize.y});
}

void OptionSwitches::SetState(const Switch& sw, const std::string& state) {
  if (auto* states = window_.Get<GameFrame::StateComponent>(sw.button)) states->SetState(state);
}

std::shared_ptr<engine::Tween> OptionSwitches::Slide(const Switch& sw, float from, float to, const std::string& stateAtEnd) {
  // The getter and setter share this number, and the shared pointer keeps it alive for as long as
  // the tween holds them.
  auto value = std::make_shared<float>(from);
  // The callbacks keep a reference to sw, so it has to be a member switch and not a temporary.
  auto tween = engine::Tweens::To([value] { return *value; },
                                  [this, value, &sw](const float& v) {
                                    *value = v;
                                    if (!window_.m_isDispose) ShowValue(sw, v);
                                  },
                                  to, kSwitchSeconds);
  // The switches slide while the game is paused (time scale 0).
  tween->SetUpdate(true);
  // An empty state means the caller sets the state itself. Switching off passes "off", so the look
  // changes when the slide ends, while switching on changes it at once.
  if (!stateAtEnd.empty())
    tween->OnComplete([this, &sw, stateAtEnd] {
      if (!window_.m_isDispose) SetState(sw, stateAtEnd);
    });
  if (engine::GameObject* root = window_.GetGameObject()) tween->SetTarget(root, root);
  return tween;
}

void OptionSwitches::OnVolume(Switch& sw, bool isMusic) {
  AudioMediator::PlayClickAudio();
  float volume = isMusic ? GlobalData::MusicGameVolume() : GlobalData::SoundGameVolume();
  auto store = [isMusic](float v) {
    if (isMusic) {
      GlobalData::SetMusicGameVolume(v);
      // The volume is 0 or 1 whenever store is called, so the cast to an integer loses nothing.
      LevelControl::I()->SetMusic(static_cast<int32_t>(v));
    } else {
      GlobalData::SetSoundGameVolume(v);
      LevelControl::I()->SetSound(static_cast<int32_t>(v));
    }
  };
  // The small margins spare the float an exact comparison: above 0.99 counts as on, below 0.01 as
  // off.
  if (volume > 0.99f) {
    volume = 0;
    store(volume);
    if (sw.onTween) sw.onTween->Kill();
    sw.offTween = Slide(sw, 1, 0, "off");
  } else if (volume < 0.01f) {
    volume = 1;
    store(volume);
    // A slide to off that is still running would fight over the same slider, and its end would set
    // "off" over the new "on".
    if (sw.offTween) sw.offTween->Kill();
    sw.onTween = Slide(sw, 0, 1, "");
    SetState(sw, "on");
  }
  // Sent after the change, so listeners get the new volume.
  GameFrame::MsgDispatcher::SendMessage("GlobalVolumeChange", isMusic ? GameFrame::VoiceType::Music : GameFrame::VoiceType::Sound,
                                        volume);
}

void OptionSwitches::OnVibration() {
  AudioMediator::PlayClickAudio();
  // Any stored value other than 1 counts as off, as it does in Show.
  if (GlobalData::Vibration() != 1) {
    GlobalData::SetVibration(1);
    LevelControl::I()->SetVibration(true);
    // Switching on gives a short buzz at once so the player feels the setting; switching off gives
    // none.
    if (SDKToolManager* tools = SDKToolManager::Instance()) tools->VibrateStatic_Override(100, 1);
    if (vibration.offTween) vibration.offTween->Kill();
    vibration.onTween = Slide(vibration, 0, 1, "");
    SetState(vibration, "on");
  } else {
    GlobalData::SetVibration(0);
    LevelControl::I()->SetVibration(false);
    if (vibration.onTween) vibration.onTween->Kill();
    vibration.offTween = Slide(vibration, 1, 0, "off");
  }
}
