/*
 * Runs a side-mode level from the hand-over of its cars to the win, or through failure and revive,
 * and turns touches into flicks. The list cars_ ties it together: loading fills it, each unpaused
 * frame drives its cars, and a car that leaves is erased, which wins the level once the list is
 * empty. CanInput gates the touches, while isPause_ stops both driving and the win check. A
 * failure goes through BeginHitFlight, HitNPCFail and Revive in that order, each using what the
 * one before left behind; Revive leaves the level paused until ContinueGame. The guide search asks
 * the same cars for a way out.
 */
#include "game/play/sidemode/WbjSceneControl.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/TimeModule.h"
#include "framework/ui/input/InputManager.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "game/shell/start/CameraControl.h"

using engine::Vector3;

namespace {

// Compares resolved pointers, so a null car would match a reference whose car is gone; the caller
// tests for null first.
bool Holds(const std::vector<engine::Ref<WbjPlayerControl>>& list, const WbjPlayerControl* car) {
  return std::any_of(list.begin(), list.end(), [car](const engine::Ref<WbjPlayerControl>& r) { return r.Get() == car; });
}

}  // namespace

// ---- lifecycle ----

void WbjSceneControl::Awake() {
  instance_ = this;
  sideReg_ = LevelServices::Register<ISideModeScene>(*this);
  // A reference already set in the scene wins; the path is resolved only for an empty one.
  if (!CamGo)
    if (auto* t = camPath.Resolve<engine::Transform>(this)) CamGo = t->gameObject();
  if (!TargetGo)
    if (auto* t = targetPath.Resolve<engine::Transform>(this)) TargetGo = t->gameObject();
  if (!roadMeshGenerate) roadMeshGenerate = roadPath.Resolve<WbjSceneGenerate>(this);
}

void WbjSceneControl::Start() {
  isPause_ = false;
  // Clears any earlier registration first, since the assignments below would overwrite its tokens
  // and leave those handlers with no way to be removed.
  RemoveTouchHandlers();
  touchBeginToken_ = GameFrame::InputManager::AddTouchBeginListener([this](float x, float y) { OnTouchBegin(x, y); });
  touchMoveToken_ = GameFrame::InputManager::AddTouchMoveListener([this](float x, float y) { OnTouchMove(x, y); });
  touchEndToken_ = GameFrame::InputManager::AddTouchEndListener([](float, float) {});
}

// The handlers go with the scene: a touch after it must not reach this object.
void WbjSceneControl::RemoveTouchHandlers() {
  if (touchBeginToken_) GameFrame::InputManager::RemoveTouchBeginListener(touchBeginToken_);
  if (touchMoveToken_) GameFrame::InputManager::RemoveTouchMoveListener(touchMoveToken_);
  if (touchEndToken_) GameFrame::InputManager::RemoveTouchEndListener(touchEndToken_);
  // Zero means not registered, so a second call removes nothing.
  touchBeginToken_ = touchMoveToken_ = touchEndToken_ = 0;
}

void WbjSceneControl::OnDestroy() {
  // Another controller may have taken the slot in its own Awake; only the current holder clears
  // it.
  if (instance_.Get() == this) instance_ = nullptr;
  RemoveTouchHandlers();
  StopGuide();
  sideReg_ = {};
}

engine::Camera* WbjSceneControl::mainCamera() {
  if (!cachedCamera_)
    if (engine::GameObject* cam = CamGo.Get()) cachedCamera_ = cam->GetComponent<engine::Camera>();
  return cachedCamera_.Get();
}

void WbjSceneControl::SetMainCameraEnabled(bool on) {
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  cam->SetEnabled(on);
  // The screens draw over whichever board camera is on.
  if (on) CameraControl::I()->StackOverlaysOn(cam);
}

void WbjSceneControl::SetCameraPos(Vector3 position) {
  if (engine::GameObject* cam = CamGo.Get()) cam->transform()->SetPosition(position);
}

// ---- the level ----

void WbjSceneControl::OnLevelLoadFinish(std::span<WbjPlayerControl* const> cars) {
  cars_.clear();
  // CheckWin needs this flag, so the empty list before the first load does not count as a win. The
  // pause state is left as it is.
  levelLoaded_ = true;
  for (WbjPlayerControl* car : cars)
    if (car && !Holds(cars_, car)) cars_.emplace_back(car);
  CanInput = true;
}

void WbjSceneControl::PauseGame() {
  isPause_ = true;
  CanInput = false;
}

void WbjSceneControl::ContinueGame(bool checkWin) {
  // The pause must be lifted before CheckWin, which refuses to win a paused level.
  isPause_ = false;
  CanInput = true;
  if (checkWin) CheckWin();
}

// Unregisters the cars directly and not through UnRegisterPlayer, whose win check is not wanted
// when a level is torn down. The pause stays on afterwards.
void WbjSceneControl::Dispose() {
  isPause_ = true;
  for (auto& r : cars_)
    if (WbjPlayerControl* car = r.Get()) car->OnUnRegister();
  cars_.clear();
}

void WbjSceneControl::UnRegisterPlayer(WbjPlayerControl* car, bool hitNpcFlag, NPCControl* npc) {
  // The car that hit stays in cars_, so the level cannot count as empty and the car is still there
  // after a revive.
  if (hitNpcFlag) {
    hitCar_ = car;
    hitNpc_ = npc;
    return;
  }
  auto it = std::find_if(cars_.begin(), cars_.end(), [car](const engine::Ref<WbjPlayerControl>& r) { return r.Get() == car; });
  if (car && it != cars_.end()) {
    car->OnUnRegister();
    cars_.erase(it);
  }
  // Also reached when the car was not in the list. A repeated call cannot win twice, because
  // GameEnd has set the pause.
  CheckWin();
}

void WbjSceneControl::Update() {
  if (isPause_) return;
  // Driving can make a car leave the level, and erasing it from cars_ would break a loop over that
  // list. The pause is tested once, so a pause set by one car takes effect from the next frame.
  updating_.assign(cars_.begin(), cars_.end());
  for (auto& r : updating_)
    if (WbjPlayerControl* car = r.Get()) car->OnUpdate();
}

void WbjSceneControl::CheckWin() {
  if (levelLoaded_ && !isPause_ && cars_.empty()) GameEnd();
}

void WbjSceneControl::GameEnd() {
  // Set before anything else, so later win checks fail and Update stops driving.
  isPause_ = true;
  if (!CamGo) return;
  BoardServices::Feedback().PlaySound(kWinSound);
  BoardServices::Feedback().Vibrate(kWinHaptic);
  StartRoutine(SecondWinHaptic());
  LevelServices::CloseAllWithUIWindow("");
  GameFrame::MsgDispatcher::SendMessage("Level_LevelSuccess");
}

engine::Routine WbjSceneControl::SecondWinHaptic() {
  co_await engine::WaitSeconds{kWinDelay};
  BoardServices::Feedback().Vibrate(kWinHaptic);
}

// ---- failure and revive ----

void WbjSceneControl::BeginHitFlight(WbjPlayerControl* car, NPCControl* npc) {
  CanInput = false;
  isPause_ = true;
  UnRegisterPlayer(car, true, npc);
}

void WbjSceneControl::HitNPCFail() {
  isPause_ = true;
  GameFrame::MsgDispatcher::SendMessage("Level_LevelFail");
  // Only the road's cars follow a path again; a car driving on the board goes on straight.
  resumeCars_.clear();
  // A disabled component marks a car already handed to the path follower. The car that hit is left
  // out, as Revive restores it separately.
  for (auto& r : cars_)
    if (WbjPlayerControl* car = r.Get(); car && car != hitCar_.Get() && !car->Enabled()) resumeCars_.push_back(r);
  for (auto& r : cars_)
    if (WbjPlayerControl* car = r.Get())
      if (engine::AIPath* ai = car->AIMove()) ai->SetEnabled(false);
}

void WbjSceneControl::Revive() {
  // Puts the car back at the position OnHitNPC stored. That position is zeroed below, so each
  // failure needs its own OnHitNPC call before the next revive.
  if (WbjPlayerControl* car = hitCar_.Get()) {
    if (engine::BoxCollider* box = car->boxCollider()) box->SetEnabled(true);
    car->SetEnabled(true);
    car->transform()->SetPosition(revivePos_);
  }
  if (NPCControl* npc = hitNpc_.Get()) npc->StartUp();
  hitCar_ = nullptr;
  hitNpc_ = nullptr;
  revivePos_ = Vector3::zero();
  for (auto& r : resumeCars_)
    if (WbjPlayerControl* car = r.Get())
      if (engine::AIPath* ai = car->AIMove()) ai->SetEnabled(true);
  resumeCars_.clear();
}

// ---- touches ----

bool WbjSceneControl::InSideMode() const {
  // The touch listeners are not tied to a mode, so both handlers ask here first; no LevelControl
  // counts as another mode.
  LevelControl* lc = LevelControl::I();
  return lc && lc->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel;
}

void WbjSceneControl::OnTouchBegin(float x, float y) {
  if (!InSideMode() || !CanInput) return;
  moveEventCount_ = 0;
  touchStartX_ = x;
  touchStartY_ = y;
  if (isPause_ || x > kOffScreen || y > kOffScreen) return;
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  const int n = engine::Physics::RaycastNonAlloc(cam->ScreenPointToRay({x, y, 0}), touchHits_, kPickLength,
                                                 engine::LayerMask::Bit(WbjLayConst::playerLay()));
  if (n == 0) return;
  engine::Collider* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  // The hits are not assumed to be sorted: with distances 12, 9 and 15 the second one is picked.
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = touchHits_[size_t(i)].collider.Get();
    if (c && touchHits_[size_t(i)].distance < best) {
      best = touchHits_[size_t(i)].distance;
      nearest = c;
    }
  }
  // A touch on the screens above the board is theirs.
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  // Only the first finger is tested against the screens; with no touch reported, as with a mouse,
  // the test is skipped.
  if (engine::Input::TouchCount() > 0 && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)) return;
  if (!nearest) return;
  WbjPlayerControl* car = nearest->GetComponent<WbjPlayerControl>();
  selectedCar_ = car;
  // A car on the road is selected but no longer flicked.
  if (!car || !car->Enabled()) return;
  car->On_SwipeStart();
  GameFrame::MsgDispatcher::SendMessage("SetInitState", false);
}

void WbjSceneControl::OnTouchMove(float x, float y) {
  if (!InSideMode() || !CanInput) return;
  ++moveEventCount_;
  // The drag is measured from the touch's start, not from the previous move event.
  const float dx = x - touchStartX_, dy = y - touchStartY_;
  // Drops a drag of practically zero length during the early events. With minMoveEvents at 5, a
  // zero drag is ignored on events 1 to 4 and passed on from the fifth, while a drag of 3 by 4
  // pixels passes at once.
  if (moveEventCount_ < minMoveEvents && dx * dx + dy * dy < 1e-10f) return;
  if (isPause_) return;
  WbjPlayerControl* car = selectedCar_.Get();
  if (!car) return;
  // Read before the flick, so that a car already driving is not mistaken for one just set going.
  const bool wasMoving = car->IsSwipe();
  car->On_Swipe(dx, dy);
  // The guide's finger stays until the first flick that sets a car going.
  if (guideShown_ && !wasMoving && car->IsSwipe()) StopGuide();
}

// ---- the guide ----

void WbjSceneControl::ShowFirstGuide() {
  StopGuide();
  GuideSearch();
}

void WbjSceneControl::TipsGuide() {
  StopGuide();
  GuideSearch();
}

void WbjSceneControl::StopGuide() {
  // Both the initial -1 and the 0 set below mean that no timer is pending.
  if (guideTimerId_ > 0)
    if (auto* time = GameFrame::GameFrameEntry::HaveModule<GameFrame::TimeModule>()) time->RemoveEngineTimer(guideTimerId_);
  guideTimerId_ = 0;
  if (guideShown_)
    if (IGuideFinger* finger = LevelScreens::Guide()) finger->HideFinger();
  guideShown_ = false;
}

void WbjSceneControl::GuideSearch() {
  // Each failed search that arms a timer uses up one try. Starting from 3, three searches may fail
  // a second apart, and the fourth gives up here. StopGuide does not refill the tries.
  if (cars_.empty() || guideTries_ <= 0) {
    StopGuide();
    LevelServices::Neighbours().DailyChallengeFinishedGuide();
    return;
  }
  WbjPlayerControl* found = nullptr;
  Vector3 position, direction;
  for (auto& r : cars_) {
    WbjPlayerControl* car = r.Get();
    if (car && car->Enabled() && !car->IsSwipe() && car->CheckWhetherMoveToRoad(position, direction)) {
      found = car;
      break;
    }
  }
  // Only when no car can leave as things stand is a blocker looked for; the guide then points at
  // the blocker, which has to move first.
  if (!found)
    for (auto& r : cars_) {
      WbjPlayerControl* car = r.Get();
      WbjPlayerControl* blocker = nullptr;
      if (car && car->Enabled() && !car->IsSwipe() &&
          car->CheckWhetherMoveToRoadWhenMoveOtherCar(blocker, position, direction)) {
        found = blocker;
        break;
      }
    }
  if (found) {
    ShowGuideAt(found, position, direction);
    return;
  }
  auto* time = GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
  if (!time) return;
  if (guideTimerId_ > 0) time->RemoveEngineTimer(guideTimerId_);
  // The timer belongs to the time module, so the callback goes through a reference that can turn
  // out empty instead of holding this object's address.
  engine::Ref<WbjSceneControl> self(this);
  guideTimerId_ = time->AddEngineTimer(kGuideRetry, true, [self] {
    if (WbjSceneControl* s = self.Get()) s->GuideSearch();
  });
  --guideTries_;
}

void WbjSceneControl::ShowGuideAt(WbjPlayerControl* car, Vector3 position, Vector3 direction) {
  // The result is recorded even without a finger screen, but guideShown_ is set only if the finger
  // was really shown, so StopGuide hides nothing it did not show.
  guideCar_ = car;
  guidePos_ = position;
  guideDir_ = direction;
  if (IGuideFinger* finger = LevelScreens::Guide()) {
    finger->ShowGuide(position, kGuideTip, nullptr);
    guideShown_ = true;
  }
}

// A template fills only the path fields, under the names of the references; Awake turns them into
// objects later.
void RegisterSceneControlTypes() {
  engine::ComponentFactory::Register<WbjSceneControl>("WbjSceneControl", [](WbjSceneControl& c, const engine::TemplateFields& f) {
    f.Read("CamGo", c.camPath.path);
    f.Read("TargetGo", c.targetPath.path);
    f.Read("roadMeshGenerate", c.roadPath.path);
  });
}
