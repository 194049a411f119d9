/*
 * Connects the construction window, the 3D stage and the building record. Construction registers
 * the states and may start RunAsync, which waits for the facade's stage, shows its texture and
 * then lets SubConstruction choose the first mode. Later build clicks come back to
 * SubConstruction, which spends a token, advances the record and switches modes, waiting for the
 * claim window after a finished island. Routines run on the presenter's own host, so Dispose can
 * stop them together before the states and the stage are torn down.
 */
#include "game/shell/construction/SceneConstructionUIPresenter.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/shell/construction/SceneConstructionStates.h"
#include "game/shell/construction/SceneContainer.h"

namespace {

constexpr const char* kClaimWindow = "GiftRewardClaimUI";

SceneConstructionControl& Control() { return *SceneConstructionControl::I(); }

// With no UI module the window counts as closed, so a reward wait can still end.
bool ClaimWindowOpen() {
  GameFrame::UIModule* ui = ModuleHelp::UIModule();
  return ui && ui->GetUI(kClaimWindow) != nullptr;
}

// Keeps a disposed presenter until the frame's end.
engine::RoutineHost& Graveyard() {
  // Separate from any presenter's host, because Dispose stops that one and would take the pending
  // release with it.
  static engine::RoutineHost host;
  return host;
}

// The parameter lives in the coroutine's frame, so the presenter is destroyed when the routine
// finishes after the frame's end.
engine::Routine FreeAtFrameEnd(std::unique_ptr<SceneConstructionUIPresenter> presenter) {
  co_await engine::EndOfFrame{};
}

}  // namespace

// Needs a non-null window, as RegisterStates reads its view at once. States are registered before
// RunAsync starts, because that routine enters them.
SceneConstructionUIPresenter::SceneConstructionUIPresenter(ISceneConstructionWindow* w) : window(w) {
  facade = &SceneConstructionFacade::Instance();
  RegisterStates();
  // Without this flag no stage is loaded and the constructor leads to no mode.
  if (Control().IsOpenBuilsScene) StartRoutine(RunAsync());
  instance_ = this;
}

SceneConstructionUIPresenter::~SceneConstructionUIPresenter() {
  if (!disposed_) Dispose();
}

// Stops everything now but delays deletion, so code still on the stack, such as a state's click
// handler that led to the close, returns into a living object.
void SceneConstructionUIPresenter::DisposeAndRelease(std::unique_ptr<SceneConstructionUIPresenter> presenter) {
  if (!presenter) return;
  presenter->Dispose();
  Graveyard().StartRoutine(FreeAtFrameEnd(std::move(presenter)));
}

// A widget reaches a state only through these copies. One added to a view struct but not copied
// here stays an empty ref, which the states quietly skip.
void SceneConstructionUIPresenter::RegisterStates() {
  const WindowView& v = window->View();
  SwitchSceneView sw;
  sw.SwitchSceneArea = v.SwitchSceneArea;
  sw.BtnLeft = v.BtnLeft;
  sw.BtnRight = v.BtnRight;
  sw.TxtSceneName = v.TxtSceneName;
  sw.TxtTokenCount = v.TxtTokenCount;
  SceneConstructView build;
  build.TextureScene = v.TextureScene;
  build.RequirementArea = v.RequirementArea;
  build.StarDisplay = v.StarDisplay;
  build.TxtRequirementCount = v.TxtRequirementCount;
  build.ConstructionArea = v.ConstructionArea;
  build.TxtStarCount = v.TxtStarCount;
  build.BtnConstruction = v.BtnConstruction;
  build.Img_Star = v.Img_Star;
  build.BtnMap = v.BtnMap;
  build.guideFingerRect = v.guideFingerRect;
  build.BtnClose = v.BtnClose;
  SceneConstructionProgressView progress;
  progress.RequirementArea = v.RequirementArea;
  progress.TxtRequirementCount = v.TxtRequirementCount;
  progress.ProgressArea = v.ProgressArea;
  progress.ImgGift = v.ImgGift;
  progress.RewardMask = v.RewardMask;
  progress.ImgProgressBarMask = v.ImgProgressBarMask;
  progress.RewardShow = v.RewardShow;
  progress.RewardShowContent = v.RewardShowContent;
  progress.TxtTitle = v.TxtTitle;
  SceneConstructionCompletedView completed;
  completed.BtnClose = v.BtnClose;
  completed.CompletedArea = v.CompletedArea;
  stateMachine.AddSingleState(std::make_unique<SceneConstructionSwitchSceneState>(std::move(sw)));
  stateMachine.AddSingleState(std::make_unique<SceneConstructState>(std::move(build)));
  stateMachine.AddDecoratorState(std::make_unique<SceneConstructionProgressState>(std::move(progress)));
  stateMachine.AddSingleState(std::make_unique<SceneConstructionCompletedState>(std::move(completed)));
}

// After disposal it gives back an empty handle, so a late callback from a state cannot put new
// work on the stopped host.
engine::RoutineHandle SceneConstructionUIPresenter::StartRoutine(engine::Routine routine) {
  if (disposed_) return {};
  return host_->StartRoutine(std::move(routine));
}

engine::Routine SceneConstructionUIPresenter::RunAsync() {
  engine::RoutineHandle load = facade->LoadAsync();
  co_await load;
  // The wait can end without a stage, so both the presenter and the facade are checked before
  // anything is used.
  if (disposed_ || facade->isDiposed()) co_return;
  SceneContainer* container = facade->SceneContainer();
  // Sorted before InitFirstScene, which selects an island by index.
  if (container) container->SortSubScenes();
  if (window) {
    if (engine::RawImage* scene = window->View().TextureScene.Get()) {
      scene->SetColor({1, 1, 1, 1});
      scene->SetTexture(facade->Texture());
    }
    if (engine::Camera* cam = facade->Camera()) {
      cam->SetEnabled(true);
      window->OnStageShown();
    }
  }
  // Depends on the container alone; a missing window or camera does not make it false.
  stageShown_ = container != nullptr;
  if (container) InitFirstScene();
}

// With everything built it shows the island last selected. Otherwise it moves the stage to the
// island under construction and leaves the choice of mode to the OnSubConstruction(true) call,
// which spends nothing.
void SceneConstructionUIPresenter::InitFirstScene() {
  SceneConstructionControl& c = Control();
  if (c.IsAllSubScenesCompleted()) {
    SetCurrentScene(c.GetCurrentSelectSceneIndex());
  } else if (SceneContainer* container = facade->SceneContainer()) {
    container->SetCurrentScene(c.GetUserCurrentSceneIndex());
  }
  OnSubConstruction(true);
}

engine::RoutineHandle SceneConstructionUIPresenter::OnSubConstruction(bool isInit) {
  return StartRoutine(SubConstruction(isInit));
}

// With isInit true this settles the mode for the record as it stands; with false it is one build
// step. For a component that needs 5 tokens and has 4, with 3 in hand, a step leaves 2 tokens and
// progress 5, so the stage is completed and the next component begins. If that also fills the
// island, the celebration and the reward wait follow.
engine::Routine SceneConstructionUIPresenter::SubConstruction(bool isInit) {
  SceneConstructionControl& c = Control();
  SceneConstructionDataManager* data = c.DataManager;
  if (!data) co_return;
  // With everything built the record is final: the entry check only browses,
  // and a build step (no token, or nothing left to build) changes nothing.
  if (c.IsAllSubScenesCompleted()) {
    if (isInit) EnterIfAlive<SceneConstructionSwitchSceneState>();
    co_return;
  }
  if (!isInit && data->TokenCount() <= 0) co_return;
  // Stage steps touch only the island under construction.
  SceneContainer* container = facade->SceneContainer();
  SubSceneViewModel* vm = container ? container->SceneAt(c.GetUserCurrentSceneIndex()) : nullptr;
  if (!isInit) {
    // Token and progress change together and are saved before any view work, so a token is not
    // saved as spent without its progress.
    data->TokenCount(data->TokenCount() - 1);
    data->CurrentComponentProgress(data->CurrentComponentProgress() + 1);
    data->OnSave();
    if (vm) vm->OnProgress(c.GetUserCurrentComponentStage(), c.GetUserCurrentComponentPercentage(), false);
  }
  // StartNextComponent moves the current stage on. OnStageComplete therefore has to come before it
  // to get the finished stage, and UpdateGrayStageState after it to get the new one.
  if (c.IsComponentConstructionComplete()) {
    if (vm) vm->OnStageComplete(c.GetUserCurrentComponentStage());
    c.StartNextComponent();
    if (vm) vm->UpdateGrayStageState(c.GetUserCurrentComponentStage());
  }
  // The island is not finished yet. With no tokens left the window goes to browsing; on the entry
  // check with tokens it goes to building. A build step with tokens left changes no mode, since
  // building is already active.
  if (c.GetUserCurrentSubSceneProgress() < c.CurrentSceneTotalRequiredCount()) {
    if (data->TokenCount() <= 0) EnterIfAlive<SceneConstructionSwitchSceneState>();
    else if (isInit) EnterIfAlive<SceneConstructState>();
    data->OnSave();
    co_return;
  }
  // Must run before the completed state is entered, as that state works out the finished island
  // from the index that results. The entry check moves straight on without a celebration.
  const bool allBuilt = c.StartNextSubScene();
  if (isInit) {
    if (allBuilt) EnterIfAlive<SceneConstructionSwitchSceneState>();
    else Advance();
    co_return;
  }
  EnterIfAlive<SceneConstructionCompletedState>();
  // A new wait ends the old one, and with it the build step that awaited it.
  if (rewardCancellation) rewardCancellation->Cancel();
  rewardCancellation = std::make_unique<engine::CancellationSource>();
  // A local copy, because a later step may replace rewardCancellation; this step has to test its
  // own token.
  const engine::CancellationToken cancel = rewardCancellation->Token();
  engine::RoutineHandle wait = StartRoutine(WaitGiftRewardClaimAsync(cancel));
  co_await wait;
  // The wait also ends on cancellation, so its end alone does not mean the reward was claimed.
  if (cancel.IsCancellationRequested() || disposed_) co_return;
  if (allBuilt) EnterIfAlive<SceneConstructionSwitchSceneState>();
  else Advance();
}

// The container moves first: entering the build state places the requirement label by the
// container's current island, which would otherwise still be the finished one.
void SceneConstructionUIPresenter::Advance() {
  if (SceneContainer* container = facade->SceneContainer()) container->SetCurrentScene(Control().GetUserCurrentSceneIndex());
  if (Control().GetUserCurrentToken() <= 0) EnterIfAlive<SceneConstructionSwitchSceneState>();
  else EnterIfAlive<SceneConstructState>();
}

// Waits in two parts, for the opening and then for the closing. The claim window opens only after
// the celebration's animation, so a single test for "not open" would succeed at once and skip the
// celebration.
engine::Routine SceneConstructionUIPresenter::WaitGiftRewardClaimAsync(engine::CancellationToken cancel) {
  engine::WaitUntil opened{[this, cancel] { return cancel.IsCancellationRequested() || IsGiftRewardClaimUIOpen; }};
  co_await opened;
  if (cancel.IsCancellationRequested()) co_return;
  engine::WaitUntil closed{[cancel] { return cancel.IsCancellationRequested() || !ClaimWindowOpen(); }};
  co_await closed;
  if (cancel.IsCancellationRequested()) co_return;
  // Cleared so that the next island's wait starts again from "not opened yet".
  IsGiftRewardClaimUIOpen = false;
}

// Building is offered only on the island under construction, with at least one token and something
// left to build. If island 2 is under construction and 1 token is left, index 2 enters building
// and index 1 enters browsing.
void SceneConstructionUIPresenter::SetCurrentScene(int32_t index) {
  SceneConstructionControl& c = Control();
  if (SceneContainer* container = facade->SceneContainer()) container->SetCurrentScene(index);
  if (index == c.GetUserCurrentSceneIndex() && c.GetUserCurrentToken() >= 1 && !c.IsAllSubScenesCompleted())
    EnterIfAlive<SceneConstructState>();
  else
    EnterIfAlive<SceneConstructionSwitchSceneState>();
}

void SceneConstructionUIPresenter::SetNexScene() {
  if (SceneContainer* container = facade->SceneContainer()) container->SetNextScene();
}

void SceneConstructionUIPresenter::SetPreviousScene() {
  if (SceneContainer* container = facade->SceneContainer()) container->SetPreviousScene();
}

int32_t SceneConstructionUIPresenter::GetCurrentSceneIndex() const {
  SceneContainer* container = facade->SceneContainer();
  return container ? container->CurrentSceneIndex : 0;
}

// Takes effect only while the stage camera exists; a call before the load is not remembered for
// the camera created later.
void SceneConstructionUIPresenter::SetCameraFieldView(bool embedded) {
  if (engine::Camera* cam = facade->Camera()) cam->SetFieldOfView(embedded ? kEmbeddedFieldOfView : kFullFieldOfView);
}

void SceneConstructionUIPresenter::CloseGuide() {
  if (window) window->OnBtnCloseClick();
}

// The order matters. disposed_ goes first so nothing new can start, then the routines stop, as
// they use the states and the stage. The states go before the facade because they reach the camera
// and the islands through it. A second call does nothing.
void SceneConstructionUIPresenter::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (rewardCancellation) rewardCancellation->Cancel();
  host_->StopAllRoutines();
  stateMachine.Dispose();
  facade->Dispose();
  // A newer presenter may have registered itself already, and its pointer must stay.
  if (instance_ == this) instance_ = nullptr;
}

SceneConstructionDataManager* SceneConstructionUIPresenter::DataManager() const { return Control().DataManager; }

engine::Camera* SceneConstructionUIPresenter::ModelCamera() const { return facade->Camera(); }

// The island on show, which while browsing need not be the one under construction; SubConstruction
// therefore looks up its island by the record's index instead.
SubSceneViewModel* SceneConstructionUIPresenter::CurrentSubSceneViewModel() const {
  SceneContainer* container = facade->SceneContainer();
  return container ? container->CurrentScene() : nullptr;
}

// First is the lower end, second the upper. Without a stage both are true, so neither arrow is
// offered.
std::pair<bool, bool> SceneConstructionUIPresenter::SceneSwitchBtnState() const {
  SceneContainer* container = facade->SceneContainer();
  return container ? container->SceneSwitchState() : std::pair<bool, bool>{true, true};
}

const WindowView* SceneConstructionUIPresenter::View() const { return window ? &window->View() : nullptr; }
