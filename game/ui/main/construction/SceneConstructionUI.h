#pragma once
#include <memory>

#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/shell/construction/SceneConstructionUIPresenter.h"

namespace engine {
class Canvas;
}

// The construction view: the stage drawn into "TextureScene", its controls
// handed to the presenter. Embedded (argument true) it is part of the home
// screen, under it; a tap on the island opens the full controls over every
// window. Before the feature unlocks it shows the lock.
class SceneConstructionUI : public GameFrame::BaseUI, public ISceneConstructionWindow {
 public:
  static constexpr const char* kFeatureName = "islandBuild";
  static constexpr const char* kEmbeddedLayer = "UIWindow";
  static constexpr const char* kFullLayer = "UIPopup";

  SceneConstructionUI();
  void Awake() override;
  void Dispose() override;

  const WindowView& View() const override { return view_; }
  void OnBtnCloseClick() override;
  void ShowOtherContent() override;
  void OnStageShown() override;

  bool embedded = false;
  bool showingOtherContent = false;
  SceneConstructionUIPresenter* Presenter() const { return presenter.get(); }
  engine::Canvas* WindowCanvas() const;
  // The first-visit guide runs (close hidden and ignored).
  bool Guiding() const { return guiding_; }

 private:
  void FillView();
  void GuideCheck();
  void ShowFullControls(bool on);
  void SetSortingLayer(const char* layer);
  void FitSceneToScreen();
  void OnSwipeBuilding(const GameFrame::MsgArgs* args);
  void OnShowBuildFinger();
  bool FullViewShown() const { return !embedded || showingOtherContent; }

  std::unique_ptr<SceneConstructionUIPresenter> presenter;
  WindowView view_;
  GameFrame::MsgDispatcher::Token swipeToken_ = 0, fingerToken_ = 0;
  bool guiding_ = false;
};
