#include "game/ui/main/result/GamePauseUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/data/GlobalData.h"
#include "framework/ui/audio/AudioData.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/RaceControl.h"
#include "game/play/board/BoardServices.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "sdk/SDKToolManager.h"

using GameFrame::GlobalData;

GamePauseUI::GamePauseUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void GamePauseUI::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_cancel"), [this] {
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_Replay"), [this] { OnReplay(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btn_Home"), [this] { OnHome(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>(audio.button), [this] { OnVolume(audio, false); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>(music.button), [this] { OnVolume(music, true); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>(vibration.button), [this] { OnVibration(); });
  gameMode = ScreenKit::Mode();
  if (gameMode == Wbj_MineGameModel::ActChallengeModel || gameMode == Wbj_MineGameModel::WbjChallengeModel)
    if (auto* replay = Get("btn_Replay")) replay->SetActive(false);
}

void GamePauseUI::OpenLater() {
  if (auto* mask = dynamic_cast<engine::RectTransform*>(Get(audio.mask) ? Get(audio.mask)->transform() : nullptr))
    maskFullSize = mask->SizeDelta();
  const float sound = GlobalData::SoundGameVolume();
  const float tune = GlobalData::MusicGameVolume();
  const int32_t shake = GlobalData::Vibration();
  ShowValue(audio, sound);
  ShowValue(music, tune);
  ShowValue(vibration, shake == 1 ? 1.0f : 0.0f);
  SetState(audio, sound == 1.0f ? "on" : "off");
  SetState(music, tune == 1.0f ? "on" : "off");
  SetState(vibration, shake == 1 ? "on" : "off");
}

void GamePauseUI::Dispose() {
  for (Switch* sw : {&audio, &music, &vibration})
    for (auto* t : {&sw->onTween, &sw->offTween}) {
      if (*t) (*t)->Kill();
      t->reset();
    }
  BaseUI::Dispose();
}

void GamePauseUI::ShowValue(const Switch& sw, float value) {
  if (auto* slider = Get<engine::Slider>(sw.slider)) slider->SetValueWithoutNotify(value);
  if (auto* mask = dynamic_cast<engine::RectTransform*>(Get(sw.mask) ? Get(sw.mask)->transform() : nullptr))
    mask->SetSizeDelta({maskFullSize.x * value, maskFullSize.y});
}

void GamePauseUI::SetState(const Switch& sw, const std::string& state) {
  if (auto* states = Get<GameFrame::StateComponent>(sw.button)) states->SetState(state);
}

std::shared_ptr<engine::Tween> GamePauseUI::Slide(const Switch& sw, float from, float to, const std::string& stateAtEnd) {
  auto value = std::make_shared<float>(from);
  auto tween = engine::Tweens::To([value] { return *value; },
                                  [this, value, &sw](const float& v) {
                                    *value = v;
                                    if (!m_isDispose) ShowValue(sw, v);
                                  },
                                  to, kSwitchSeconds);
  tween->SetUpdate(true);
  if (!stateAtEnd.empty())
    tween->OnComplete([this, &sw, stateAtEnd] {
      if (!m_isDispose) SetState(sw, stateAtEnd);
    });
  if (GetGameObject()) tween->SetTarget(GetGameObject(), GetGameObject());
  return tween;
}

void GamePauseUI::OnVolume(Switch& sw, bool isMusic) {
  AudioMediator::PlayClickAudio();
  float volume = isMusic ? GlobalData::MusicGameVolume() : GlobalData::SoundGameVolume();
  auto store = [isMusic](float v) {
    if (isMusic) {
      GlobalData::SetMusicGameVolume(v);
      LevelControl::I()->SetMusic(static_cast<int32_t>(v));
    } else {
      GlobalData::SetSoundGameVolume(v);
      LevelControl::I()->SetSound(static_cast<int32_t>(v));
    }
  };
  if (volume > 0.99f) {
    volume = 0;
    store(volume);
    if (sw.onTween) sw.onTween->Kill();
    sw.offTween = Slide(sw, 1, 0, "off");
  } else if (volume < 0.01f) {
    volume = 1;
    store(volume);
    if (sw.offTween) sw.offTween->Kill();
    sw.onTween = Slide(sw, 0, 1, "");
    SetState(sw, "on");
  }
  GameFrame::MsgDispatcher::SendMessage("GlobalVolumeChange", isMusic ? GameFrame::VoiceType::Music : GameFrame::VoiceType::Sound,
                                        volume);
}

void GamePauseUI::OnVibration() {
  AudioMediator::PlayClickAudio();
  if (GlobalData::Vibration() != 1) {
    GlobalData::SetVibration(1);
    LevelControl::I()->SetVibration(true);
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

void GamePauseUI::OnReplay() {
  AudioMediator::PlayClickAudio();
  if (ScreenKit::CompetitionWouldLose()) UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Restart});
  else ScreenKit::RestartLevel();
  CloseSelf();
}

void GamePauseUI::OnHome() {
  AudioMediator::PlayClickAudio();
  CloseSelf();
  LevelControl* level = LevelControl::I();
  const bool over = BoardServices::Owner().IsPause();
  auto leaveLevel = [level] {
    if (LevelDatamanager* record = level->LevelRecord()) record->SetCurUnlockingCollection(-1);
    level->SetBackToHomeMenu(true, false, false);
  };
  switch (gameMode) {
    case Wbj_MineGameModel::ActChallengeModel:
      if (over) return;
      leaveLevel();
      break;
    case Wbj_MineGameModel::LevelModel:
      if (over) return;
      if (ScreenKit::CompetitionWouldLose()) {
        UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Quit});
        return;
      }
      leaveLevel();
      RaceControl::I()->ResetLadderLevel();
      RaceControl::I()->ResetContinuesWinningCount();
      break;
    default: break;
  }
  UIModuleHelp::CloseAllWithUIWindow("");
  RaceControl::I()->ResetPassLevel();
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}
