#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/shell/construction/UiStateMachine.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine
class LongPressButton;
class SpendCurrencyDisplay;
class SceneConstructionDataManager;
class SceneConstructionFacade;
class SubSceneViewModel;

// The scene-construction window's controls, as the presenter drives them.
struct WindowView {
  engine::Ref<engine::RawImage> TextureScene;
  engine::Ref<engine::GameObject> ProgressArea;
  engine::Ref<engine::Text> TxtTitle;
  engine::Ref<engine::Image> ImgProgressBarMask;
  engine::Ref<engine::Image> ImgGift;
  engine::Ref<engine::GameObject> RewardShow;
  engine::Ref<engine::RectTransform> RewardShowContent;
  engine::Ref<engine::Button> BtnClose;
  engine::Ref<engine::Text> TxtSceneName;
  engine::Ref<engine::Button> BtnLeft;
  engine::Ref<engine::Button> BtnRight;
  engine::Ref<engine::GameObject> SwitchSceneArea;
  engine::Ref<engine::GameObject> CompletedArea;
  engine::Ref<engine::GameObject> ConstructionArea;
  engine::Ref<SpendCurrencyDisplay> RequirementArea;
  engine::Ref<SpendCurrencyDisplay> StarDisplay;
  engine::Ref<engine::Text> TxtRequirementCount;
  engine::Ref<engine::Text> TxtStarCount;
  engine::Ref<LongPressButton> BtnConstruction;
  engine::Ref<engine::RectTransform> Img_Star;
  engine::Ref<engine::Text> TxtTokenCount;
  engine::Ref<engine::Button> BtnMap;
  engine::Ref<engine::RectTransform> guideFingerRect;
  engine::Ref<engine::GameObject> RewardMask;
};

// What the presenter needs of its window (SceneConstructionUI implements it).
class ISceneConstructionWindow {
 public:
  virtual ~ISceneConstructionWindow() = default;
  virtual const WindowView& View() const = 0;
  virtual void OnBtnCloseClick() = 0;
  virtual void ShowOtherContent() = 0;
  // The stage camera was just enabled: the window sets its mode's field of view again.
  virtual void OnStageShown() {}
};

// The logic behind the scene-construction window: starts the stage, owns
// the screen's states, spends tokens, moves between islands and waits for
// the reward window after an island is finished.
class SceneConstructionUIPresenter {
 public:
  static constexpr float kEmbeddedFieldOfView = 55.0f;
  static constexpr float kFullFieldOfView = 45.0f;

  explicit SceneConstructionUIPresenter(ISceneConstructionWindow* window);
  ~SceneConstructionUIPresenter();
  SceneConstructionUIPresenter(const SceneConstructionUIPresenter&) = delete;
  SceneConstructionUIPresenter& operator=(const SceneConstructionUIPresenter&) = delete;

  // The live presenter; null once disposed.
  static SceneConstructionUIPresenter* Instance() { return instance_; }
  // Disposes the presenter and frees it at the frame's end, so that a
  // handler of its own that closed the window returns into live objects.
  static void DisposeAndRelease(std::unique_ptr<SceneConstructionUIPresenter> presenter);

  void InitFirstScene();
  // false: one build step; true: the entry check. Runs on the presenter's host.
  engine::RoutineHandle OnSubConstruction(bool isInit);
  void SetCurrentScene(int32_t index);
  void SetNexScene();
  void SetPreviousScene();
  int32_t GetCurrentSceneIndex() const;
  void SetCameraFieldView(bool embedded);
  void CloseGuide();
  template <class T>
  IUiDecoratorState* GetUiDecoratorState() const {
    return dynamic_cast<IUiDecoratorState*>(stateMachine.GetState<T>());
  }
  void Dispose();

  SceneConstructionDataManager* DataManager() const;
  engine::Camera* ModelCamera() const;
  SubSceneViewModel* CurrentSubSceneViewModel() const;
  std::pair<bool, bool> SceneSwitchBtnState() const;
  ISceneConstructionWindow* Window() const { return window; }
  const WindowView* View() const;
  // The start-up has shown the loaded, sorted stage.
  bool StageShown() const { return stageShown_; }
  bool IsDisposed() const { return disposed_; }
  engine::RoutineHandle StartRoutine(engine::Routine routine);

  UiStateMachine<SceneConstructionUIPresenter> stateMachine{this};
  bool IsGiftRewardClaimUIOpen = false;

 private:
  void RegisterStates();
  engine::Routine RunAsync();
  engine::Routine SubConstruction(bool isInit);
  engine::Routine WaitGiftRewardClaimAsync(engine::CancellationToken cancel);
  void Advance();
  template <class T>
  void EnterIfAlive() {
    if (!disposed_) stateMachine.Enter<T>();
  }

  static inline SceneConstructionUIPresenter* instance_ = nullptr;
  ISceneConstructionWindow* window = nullptr;
  SceneConstructionFacade* facade = nullptr;
  std::unique_ptr<engine::RoutineHost> host_ = std::make_unique<engine::RoutineHost>();
  std::unique_ptr<engine::CancellationSource> rewardCancellation;
  bool stageShown_ = false;
  bool disposed_ = false;
};
