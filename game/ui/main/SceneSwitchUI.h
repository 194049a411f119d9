#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ServiceRegistration.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/shell/ShellServices.h"
#include "game/shell/home/HomeServices.h"

namespace engine {
class Image;
}

// Darkens and lightens the whole screen around scene changes: one fade of
// 0.5 s at a time. Open for as long as the game runs.
class SceneSwitchUI : public GameFrame::BaseUI, public ISceneSwitchService {
 public:
  static constexpr float kFadeTime = 0.5f;

  SceneSwitchUI();
  void Awake() override;
  void Dispose() override;

  void SetDark() override;
  engine::TweenPtr DoSceneDark();
  engine::TweenPtr DoSceneLight();
  void DoSceneDark(std::function<void()> onDone) override;
  void DoSceneLight(std::function<void()> onDone) override;

  engine::Image* switchBg() const;
  const engine::TweenPtr& RunningFade() const { return fade_; }

 private:
  engine::TweenPtr Fade(const char* log, float alpha);
  void EndFade();

  // The home diorama's narrower view of the same window.
  struct ForHome : IHomeSceneSwitch {
    SceneSwitchUI* window = nullptr;
    bool IsOpen() override { return true; }
    void DoSceneLight() override { window->DoSceneLight(); }
  };

  engine::TweenPtr fade_;
  ForHome forHome_;
  GameFrame::ServiceRegistration registration_, homeRegistration_;
};
