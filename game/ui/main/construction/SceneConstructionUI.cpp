/*
 * Hosts the island building stage in two forms, as its own pop-up or embedded in the home screen,
 * and switches the embedded one between a bare picture and the full controls. Awake collects the
 * widgets into view_ and then creates the presenter, which can reach them through View() and does
 * the stage work. Opening and closing the embedded form change the controls, the sorting layer,
 * the camera field and showingOtherContent together, so the two undo each other. The guide state
 * decides whether closing is allowed, and two dispatcher messages drive the cost panel and the
 * build finger.
 */
#include "game/ui/main/construction/SceneConstructionUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/online/ReportMediator.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionStates.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "game/ui/widgets/TipControl.h"

using GameFrame::CLog;

namespace {

SceneConstructionControl& Control() { return *SceneConstructionControl::I(); }

void Show(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

template <class T>
void Show(const engine::Ref<T>& ref, bool on) {
  if (T* c = ref.Get()) c->gameObject()->SetActive(on);
}

// Sent when the full controls appear, from Awake for a separate window and from ShowOtherContent
// for the embedded one; the bare embedded view sends nothing.
void ReportEnter() { ReportMediator::Instance().ReportActivityEnter2(SceneConstructionUI::kFeatureName, Control().GetUserCurrentSceneIndex()); }

}  // namespace

SceneConstructionUI::SceneConstructionUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

// Runs before the stage is fitted and the presenter is made: the fitting reads view_, and the
// presenter is given the window that exposes it.
void SceneConstructionUI::FillView() {
  view_.TextureScene = Get<engine::RawImage>("TextureScene");
  view_.ProgressArea = Get("ProgressArea");
  view_.TxtTitle = Get<engine::Text>("TxtTitle");
  view_.ImgProgressBarMask = Get<engine::Image>("ImgProgressBarMask");
  view_.ImgGift = Get<engine::Image>("ImgGift");
  view_.RewardShow = Get("RewardShow");
  view_.RewardShowContent = Get<engine::RectTransform>("RewardShowContent");
  view_.BtnClose = Get<engine::Button>("BtnClose");
  view_.TxtSceneName = Get<engine::Text>("TxtSceneName");
  view_.BtnLeft = Get<engine::Button>("BtnLeft");
  view_.BtnRight = Get<engine::Button>("BtnRight");
  view_.SwitchSceneArea = Get("SwitchSceneArea");
  view_.CompletedArea = Get("CompletedArea");
  view_.ConstructionArea = Get("ConstructionArea");
  view_.RequirementArea = Get<SpendCurrencyDisplay>("RequirementArea");
  view_.StarDisplay = Get<SpendCurrencyDisplay>("StarDisplay");
  view_.TxtRequirementCount = Get<engine::Text>("TxtRequirementCount");
  view_.TxtStarCount = Get<engine::Text>("TxtStarCount");
  view_.BtnConstruction = Get<LongPressButton>("BtnConstruction");
  view_.Img_Star = Get<engine::RectTransform>("ImgStar");
  view_.TxtTokenCount = Get<engine::Text>("TxtTokenCount");
  view_.BtnMap = Get<engine::Button>("BtnMap");
  view_.guideFingerRect = Get<engine::RectTransform>("guideFingerRect");
  view_.RewardMask = Get("RewardMask");
}

void SceneConstructionUI::Awake() {
  embedded = GetArg<bool>(0);
  FillView();
  FitSceneToScreen();
  presenter = std::make_unique<SceneConstructionUIPresenter>(this);
  if (engine::Button* close = view_.BtnClose.Get()) close->onClick.Add([this] { OnBtnCloseClick(); });
  swipeToken_ = GameFrame::MsgDispatcher::AddEventListener("SwipeBuilding", [this](const GameFrame::MsgArgs* a) { OnSwipeBuilding(a); });
  fingerToken_ = GameFrame::MsgDispatcher::AddEventListener("ShowBuildFinger", [this](const GameFrame::MsgArgs*) { OnShowBuildFinger(); });
  ShowFullControls(!embedded);
  presenter->SetCameraFieldView(embedded);
  if (engine::GameObject* g = GetGameObject()) {
    // The window needs its own sorting canvas before SetSortingLayer is called below, since that
    // sets the layer on this canvas.
    g->GetOrAddComponent<engine::Canvas>()->SetOverrideSorting(true);
    g->GetOrAddComponent<engine::GraphicRaycaster>();
  }
  Show(Get("buildFingerRect"), false);
  Show(view_.guideFingerRect, false);
  Show(Get("MaskRawImageBg"), false);
  Show(Get("Img_LockedBuild"), false);
  if (!embedded) {
    GuideCheck();
    SetSortingLayer(kFullLayer);
    ReportEnter();
    return;
  }
  SetSortingLayer(kEmbeddedLayer);
  SceneConstructionControl& c = Control();
  // Embedded and unlocked: the stage stays visible. While locked, the picture gives way to the
  // mask in either case; the lock button with its level text is added only if IsOpenBuilsScene is
  // set.
  if (c.IsUnlocked()) return;
  if (c.IsOpenBuilsScene) {
    engine::GameObject* lock = Get("Img_LockedBuild");
    Show(lock, true);
    const int32_t level = c.UnlockLevel;
    GameFrame::UIExtension::AddClick(lock, [level] {
      AudioMediator::PlayClickAudio();
      if (GameFrame::LangModule* lang = ModuleHelp::LangModule())
        TipControl::I()->ShowTip(lang->GetFormat("SkinMallUI.UnlockDes", {level}), false);
    });
    if (auto* t = Get<engine::Text>("txt_unlockLevel"))
      if (GameFrame::LangModule* lang = ModuleHelp::LangModule()) t->SetText(lang->GetFormat("GameUI.level", {level}));
  }
  Show(view_.TextureScene, false);
  Show(Get("MaskRawImageBg"), true);
}

// The stage ray works in screen pixels: the picture covers the whole screen,
// also where the UI root is narrower than the screen.
void SceneConstructionUI::FitSceneToScreen() {
  engine::RawImage* scene = view_.TextureScene.Get();
  engine::GameObject* g = GetGameObject();
  engine::Canvas* rootCanvas = g ? g->GetComponentInParent<engine::Canvas>() : nullptr;
  if (rootCanvas) rootCanvas = rootCanvas->RootCanvas();
  if (!scene || !rootCanvas) return;
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(rootCanvas->transform());
  engine::RectTransform* rt = scene->rectTransform();
  const engine::Transform* parent = rt ? rt->Parent() : nullptr;
  if (!canvasRect || !parent) return;
  // Converts canvas units into the parent's units. With canvas scale 1 and parent scale 0.5 the
  // ratio is 2, so a canvas 1080 wide gives a rect 2160 wide, which covers the same width on
  // screen. The lower bound keeps a parent scaled to zero from causing a division by zero.
  const float ratio = canvasRect->LossyScale().x / std::max(1e-6f, parent->LossyScale().x);
  const float ratioY = canvasRect->LossyScale().y / std::max(1e-6f, parent->LossyScale().y);
  // With both anchors on one point the size delta is the full size, not an offset from the
  // parent's size.
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetSizeDelta({canvasRect->GetRect().width * ratio, canvasRect->GetRect().height * ratioY});
  rt->SetPosition(canvasRect->Position());
}

engine::Canvas* SceneConstructionUI::WindowCanvas() const {
  engine::GameObject* g = GetGameObject();
  return g ? g->GetComponent<engine::Canvas>() : nullptr;
}

void SceneConstructionUI::SetSortingLayer(const char* layer) {
  if (engine::Canvas* c = WindowCanvas()) c->SetSortingLayerName(layer);
}

// The guide runs only while a token is owned: a player unlocked without one
// (a restored record, a level set by hand) can leave the view.
void SceneConstructionUI::GuideCheck() {
  SceneConstructionControl& c = Control();
  guiding_ = c.IsUnlocked() && !c.IsFinishedGuide() && c.GetUserCurrentToken() > 0;
  Show(view_.guideFingerRect, guiding_);
  Show(view_.BtnClose, !guiding_);
}

// The full view's backdrop goes under the stage picture, which is clear around the island:
// without it the home screen below showed through.
void SceneConstructionUI::ShowFullControls(bool on) {
  Show(Get("StageBackdrop"), on);
  Show(Get("otherContent"), on);
}

void SceneConstructionUI::OnBtnCloseClick() {
  // guiding_ was fixed at the last GuideCheck, so the control is asked again: once the guide is
  // finished the close goes through although the flag is still set.
  if (guiding_ && !Control().IsFinishedGuide()) return;
  guiding_ = false;
  AudioMediator::PlayClickAudio();
  if (!embedded) {
    CloseSelf();
    return;
  }
  ShowFullControls(false);
  SetSortingLayer(kEmbeddedLayer);
  if (presenter) presenter->SetCameraFieldView(true);
  showingOtherContent = false;
  Show(Get("buildFingerRect"), false);
  Show(view_.guideFingerRect, false);
  if (!presenter) return;
  SceneConstructionControl& c = Control();
  // Back on the home screen the island under construction is shown again, whatever was browsed to;
  // when all are complete the one on view stays.
  presenter->SetCurrentScene(c.IsAllSubScenesCompleted() ? presenter->GetCurrentSceneIndex() : c.GetUserCurrentSceneIndex());
}

// Before the presenter has shown the loaded, sorted stage a tap would show
// a partial list: it counts only from then.
void SceneConstructionUI::ShowOtherContent() {
  if (showingOtherContent || !presenter || !presenter->StageShown()) return;
  // Awake skips this check when embedded, and the token count may have changed since the window
  // opened.
  GuideCheck();
  showingOtherContent = true;
  presenter->SetCameraFieldView(false);
  presenter->InitFirstScene();
  ShowFullControls(true);
  SetSortingLayer(kFullLayer);
  Show(Get("buildFingerRect"), false);
  ReportEnter();
}

void SceneConstructionUI::OnStageShown() {
  if (presenter) presenter->SetCameraFieldView(!FullViewShown());
}

// The cost panel belongs to the build mode: browsing onto the island under
// construction, a swipe leaves no cost without its build button.
void SceneConstructionUI::OnSwipeBuilding(const GameFrame::MsgArgs* args) {
  if (Control().IsAllSubScenesCompleted() || !presenter) return;
  // The pointer form of any_cast gives null for another type, so a message without a bool changes
  // nothing.
  const bool* swiping = args && !args->empty() ? std::any_cast<bool>(&(*args)[0]) : nullptr;
  if (!swiping) return;
  auto* build = presenter->stateMachine.GetState<SceneConstructState>();
  const bool building = build && presenter->stateMachine.CurrentState == build;
  // Shown when a swipe ends in the construct state; while swiping, or in another state, the panel
  // is hidden.
  Show(view_.RequirementArea, !*swiping && building);
}

// When one of the first conditions fails, neither the finger nor its state is touched. Past them
// the state is reset even if no token is owned and the finger stays hidden.
void SceneConstructionUI::OnShowBuildFinger() {
  SceneConstructionControl& c = Control();
  if (!c.IsUnlocked() || c.ForeceToBuild() || !c.IsFinishedGuide() || c.IsAllSubScenesCompleted()) return;
  CLog::Log("建造--ShowBuildFinger");
  Show(Get("buildFingerRect"), c.GetUserCurrentToken() > 0);
  c.ResetBuildFingerState();
}

void SceneConstructionUI::Dispose() {
  GameFrame::MsgDispatcher::RemoveEventListener("SwipeBuilding", swipeToken_);
  GameFrame::MsgDispatcher::RemoveEventListener("ShowBuildFinger", fingerToken_);
  // The presenter was built on this window's pointer, so it is released before the base class
  // disposes the window, and after the messages that use it are cut off.
  SceneConstructionUIPresenter::DisposeAndRelease(std::move(presenter));
  BaseUI::Dispose();
  // Only the full view is the queue's: the home screen's view, closed when a
  // level starts, would otherwise move on a queue showing another window.
  if (!embedded) PopUIManger::Instance().CloseRegisteredUI();
}
