#pragma once
#include <cstdint>
#include <string>

#include "framework/ServiceRegistration.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "game/shell/ShellServices.h"
#include "game/ui/widgets/ScreenServices.h"

namespace engine {
class GameObject;
}

enum class TipAnima : int32_t { TipAnima_None = 1, TipAnima_Scale = 2, TipAnima_ScaleX = 3, TipAnima_ScaleY = 4, TipAnima_Alpha = 5 };
enum class ShowUIType : int32_t { ShowIn = 1, ShowOut = 2 };

// The floating tips: opens the tip window once and pushes texts into it.
// Registered among the logic controllers; while initialised it answers the
// tip service that the board, the level flow and the items reach.
class TipControl : public GameFrame::ControlBase<TipControl>,
                   public GameFrame::IControl,
                   public ITipService,
                   public IScreenTips {
 public:
  static constexpr int tipMaxCount = 3;
  static constexpr int kTipAudioId = 1008;

  void OnInit() override;
  void Updata(float, float) override {}
  void OnDispose() override;

  // Every caller passes the alpha animation; the window always uses it.
  void ShowTip(const std::string& text, bool showWhilePaused, TipAnima inAnim, TipAnima outAnim);
  void ShowTip(const std::string& text, bool showWhilePaused) override {
    ShowTip(text, showWhilePaused, TipAnima::TipAnima_Alpha, TipAnima::TipAnima_Alpha);
  }
  void HideTip() override;
  int32_t RaceRewardShowNum() override { return raceRewardShowNum; }
  int32_t LevelDuelRewardShowNum() override { return levelDuelRewardShowNum; }
  void ClearRewardShowNums() override { raceRewardShowNum = levelDuelRewardShowNum = 0; }
  void ClearCheckShowRewardTip() override { checkShowRewardTip = false; }
  void ShowGameDifficultTip() override;

  // The settings table's times; 0 while it is missing.
  static float animaInTime();
  static float stayTime();
  static void PlayTipAnima(engine::GameObject* target, TipAnima kind, ShowUIType way, float duration);

  bool isTipUIOpened = false;
  bool isDisposed = false;
  // Race points and duel experience won in levels that returned home; the
  // home screen plays them and sets them back to 0.
  int32_t raceRewardShowNum = 0;
  int32_t levelDuelRewardShowNum = 0;
  bool checkShowRewardTip = false;

 private:
  GameFrame::ServiceRegistration registration_, screenRegistration_;
};
