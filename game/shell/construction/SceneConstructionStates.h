/*
 * Declares the window's modes and the view structs they work on. The presenter copies widget refs
 * from its WindowView into a view, moves the view into a state's Payload, and hands the state to
 * its state machine. Building, browsing and celebrating are single states; the progress panel is a
 * decorator that the build state names through Decorators. States act on the record and the stage
 * through Owner, and their widget callbacks are guarded by life_.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Cancellation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/items/RewardData.h"
#include "game/shell/construction/SceneConstructionUIPresenter.h"
#include "game/shell/construction/UiStateMachine.h"

// The four modes of the scene-construction window, each working on a view
// bag of the window's widgets: building with its progress panel, browsing,
// and the celebration of a finished island.

struct SceneConstructView : IUiStateView {
  // Image that shows the stage; its rectangle is also the frame in which the label's position is
  // worked out.
  engine::Ref<engine::RawImage> TextureScene;
  // Moves with the part under construction and also receives the star particles.
  engine::Ref<SpendCurrencyDisplay> RequirementArea;
  engine::Ref<SpendCurrencyDisplay> StarDisplay;
  engine::Ref<engine::Text> TxtRequirementCount;
  engine::Ref<engine::GameObject> ConstructionArea;
  engine::Ref<engine::Text> TxtStarCount;
  engine::Ref<LongPressButton> BtnConstruction;
  // Start point of the star flight; TxtRequirementCount is its end.
  engine::Ref<engine::RectTransform> Img_Star;
  engine::Ref<engine::Button> BtnMap;
  engine::Ref<engine::RectTransform> guideFingerRect;  // write only
  engine::Ref<engine::Button> BtnClose;                // write only
};

struct SceneConstructionProgressView : IUiStateView {
  engine::Ref<SpendCurrencyDisplay> RequirementArea;  // write only
  engine::Ref<engine::Text> TxtRequirementCount;      // write only
  engine::Ref<engine::GameObject> ProgressArea;
  engine::Ref<engine::Image> ImgGift;
  engine::Ref<engine::Image> ImgProgressBarMask;
  engine::Ref<engine::Text> TxtTitle;
  engine::Ref<engine::GameObject> RewardShow;
  // Its children are the reward slots, looked up by position, and the code searches each for
  // children named "img_Icon" and "txt_Num". Renaming those in the layout leaves the slot's icon
  // or amount unset.
  engine::Ref<engine::RectTransform> RewardShowContent;
  engine::Ref<engine::GameObject> RewardMask;
};

struct SceneConstructionCompletedView : IUiStateView {
  engine::Ref<engine::Button> BtnClose;
  // Carries the Image whose fill is animated and the Mask that is switched off for the effect;
  // either may be absent.
  engine::Ref<engine::GameObject> CompletedArea;
};

struct SwitchSceneView : IUiStateView {
  engine::Ref<engine::GameObject> SwitchSceneArea;
  engine::Ref<engine::Button> BtnLeft;
  engine::Ref<engine::Button> BtnRight;
  engine::Ref<engine::Text> TxtSceneName;
  engine::Ref<engine::Text> TxtTokenCount;
};

template <class TView>
class SceneConstructionSingleStateBase : public IUiSingleState, public IUiOwnedState<SceneConstructionUIPresenter> {
 public:
  explicit SceneConstructionSingleStateBase(TView view) : Payload(std::move(view)) {}
  void SetOwner(SceneConstructionUIPresenter* owner) override { Owner = owner; }
  // Derived states bind their widgets here and call the base.
  virtual void InitView() { IsInit = true; }

  // Not owned. Null until SetOwner is called, so the states test it before use.
  SceneConstructionUIPresenter* Owner = nullptr;
  // Guards the one-time binding of handlers. An InitView override that skips the base call would
  // leave it false and bind again on the next Enter.
  bool IsInit = false;
  TView Payload;

 protected:
  // Widget handlers hold this and do nothing once the state has gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

template <class TView>
class SceneConstructionDecoratorStateBase : public IUiDecoratorState, public IUiOwnedState<SceneConstructionUIPresenter> {
 public:
  explicit SceneConstructionDecoratorStateBase(TView view) : Payload(std::move(view)) {}
  void SetOwner(SceneConstructionUIPresenter* owner) override { Owner = owner; }

  SceneConstructionUIPresenter* Owner = nullptr;
  TView Payload;

 protected:
  // Captured weakly by click handlers. It dies with the state, so a late click finds the lock
  // empty and does not touch `this`.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SceneConstructState : public SceneConstructionSingleStateBase<SceneConstructView> {
 public:
  static constexpr float kRequirementOffsetY = 80.0f;
  static constexpr float kRequirementMaxY = 538.0f;
  static constexpr int kBuildSound = 1009;

  using SceneConstructionSingleStateBase::SceneConstructionSingleStateBase;
  ~SceneConstructState() override;
  void InitView() override;
  void Enter() override;
  void Update() override {}
  void Exit() override;
  void Dispose() override;
  const std::vector<IUiDecoratorState*>* Decorators() override;

  void OnBuildClick();
  void OnMapClick();
  void RefreshBuildState();
  void RefreshRequirementCount();
  void PlaceRequirementArea();

  // Starts at the constants but belongs to the instance, so one window's label can be shifted
  // without affecting another.
  engine::Vector2 requirementOffset{0, kRequirementOffsetY};
  float requirementMaxY = kRequirementMaxY;

 private:
  void StopListening();
  // Borrowed pointers; the presenter's state machine owns the decorator.
  std::vector<IUiDecoratorState*> decorators;
  bool decoratorsRead_ = false;
  // 0 stands for no subscription.
  GameFrame::MsgDispatcher::Token swipeToken_ = 0;
};

class SceneConstructionProgressState : public SceneConstructionDecoratorStateBase<SceneConstructionProgressView> {
 public:
  // Upper limit for the preview alone; the celebration grants every valid reward of the island,
  // even beyond this number.
  static constexpr int kRewardSlots = 4;

  using SceneConstructionDecoratorStateBase::SceneConstructionDecoratorStateBase;
  void Enter() override;
  // Refreshes just the bar. The title is set on Enter, since it changes with the island and not
  // with a build step.
  void Update() override;
  void Exit() override;
  bool IsAutoEnter() const override { return true; }
  bool IsAutoExit() const override { return true; }

  void ShowRewardPreview();
  void HideRewardPreview();
};

class SceneConstructionSwitchSceneState : public SceneConstructionSingleStateBase<SwitchSceneView> {
 public:
  using SceneConstructionSingleStateBase::SceneConstructionSingleStateBase;
  void InitView() override;
  void Enter() override;
  void Update() override {}
  void Exit() override;
  // Null instead of an empty list: browsing has no decorators.
  const std::vector<IUiDecoratorState*>* Decorators() override { return nullptr; }

  void RefreshSwitchButtons();
  void OnLeftClick();
  void OnRightClick();
};

class SceneConstructionCompletedState : public SceneConstructionSingleStateBase<SceneConstructionCompletedView> {
 public:
  static constexpr int kEffectId = 1;
  // Together with kEffectSeconds this sets the delay before the claim window opens: 1.0 + 0.6 =
  // about 1.6 seconds after Enter.
  static constexpr float kFillSeconds = 1.0f;
  static constexpr float kEffectSeconds = 0.6f;
  static constexpr int32_t kClaimLook = 3;  // the purple gift box

  using SceneConstructionSingleStateBase::SceneConstructionSingleStateBase;
  void Enter() override;
  void Update() override {}
  void Exit() override;
  // The celebration stops and its effect closes, so nothing opens after the screen has gone.
  void Dispose() override;
  const std::vector<IUiDecoratorState*>* Decorators() override { return nullptr; }

  // Rebuilt on each Enter; the same list is granted and then passed to the claim window.
  std::vector<RewardData> rewards;
  // 0 when no effect is open; StopCelebration closes any other value.
  int effectHandle = 0;

 private:
  // Takes the token by value, so it can still be read after cancellation_ has been reset.
  engine::Routine Celebrate(engine::CancellationToken cancel);
  void StopCelebration();
  // Held from Enter until Exit or Dispose, one source per celebration.
  std::unique_ptr<engine::CancellationSource> cancellation_;
};

// The language text of a row's name.
std::string SceneConstructionName(int32_t sceneId);
