#pragma once
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ServiceRegistration.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/LevelServices.h"

namespace engine {
class Image;
}

// Darkens and lightens the whole screen around scene changes: one fade of
// 0.5 s at a time. Open for as long as the game runs. The level flow reaches
// it from the moment it is opened; a fade asked for before its template has
// loaded is held and runs once it has, so an early lightening is not lost.
class SceneSwitchUI : public GameFrame::BaseUI {
 public:
  static constexpr float kFadeTime = 0.5f;

  SceneSwitchUI();
  void Awake() override;
  void Dispose() override;

  void SetDark();
  engine::TweenPtr DoSceneDark();
  engine::TweenPtr DoSceneLight();
  // `onDone` runs when this fade ends, by its end or cut short.
  void DoSceneDark(std::function<void()> onDone);
  void DoSceneLight(std::function<void()> onDone);

  engine::Image* switchBg() const;
  const engine::TweenPtr& RunningFade() const { return fade_; }

 private:
  engine::TweenPtr Fade(const char* log, float alpha);
  void EndFade();

  // Asked for before the template has loaded: the alpha of the last fade,
  // or a dark set at once.
  std::optional<float> heldFade_;
  bool heldDark_ = false;
  bool loaded_ = false;

  // The window as the level loader and the home diorama reach it while it is open.
  struct ForLevel : ILevelSceneSwitch {
    SceneSwitchUI* window = nullptr;
    bool IsOpen() override { return true; }
    void DoSceneDark(std::function<void()> done) override { window->DoSceneDark(std::move(done)); }
    void DoSceneLight() override { window->DoSceneLight(); }
  };

  engine::TweenPtr fade_;
  ForLevel forLevel_;
  GameFrame::ServiceRegistration levelRegistration_;
};
