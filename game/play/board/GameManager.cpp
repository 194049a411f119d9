/*
 * Runs a level from the moment its cars are handed over until it is won, lost or left.
 * OnLevelLoadFinish fills the car lists, FixedUpdate drives the registered cars, and a touch
 * passes the click effect, the tap gate and a ray before TapCar acts on a car. Cars leave through
 * UnRegisterPlayer, which checks for the win once none remain. The pause flag stops stepping,
 * tapping and the win itself, so a win reached during a pause is remembered and settled by
 * ContinueGame. The manager also registers itself as the board, level and camera service in Awake,
 * which has to happen before other code asks for them.
 */
#include "game/play/board/GameManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/input/InputManager.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/play/board/BoardHelpers.h"
#include "game/items/ItemServices.h"
#include "game/play/board/LevelPlayBridge.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/board/UFOMono.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/start/CameraControl.h"

namespace {
constexpr int32_t kVictorySound = 1004;

Wbj_MineGameModel CurrentMode() {
  // Without a LevelControl the mode is None, for which MoveCheck and GameEnd do nothing specific.
  LevelControl* lc = LevelControl::I();
  return lc ? lc->GetCurrentGameMode() : Wbj_MineGameModel::None;
}
}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
  instance_ = this;
  ownerReg_ = BoardServices::Register<IBoardOwner>(*this);
  levelReg_ = LevelServices::Register<ILevelOwner>(*this);
  cameraReg_ = GameFrame::Services::Register<GameFrame::ILevelCameraService>(*this);
  // Created before the registration below, which refers to the object; levelPlay_ keeps it alive.
  levelPlay_ = MakeLevelPlayService(*this);
  levelPlayReg_ = ItemServices::Register<ILevelPlayService>(*levelPlay_);
}

void GameManager::Start() {
  pause_ = false;
  touchToken_ = GameFrame::InputManager::AddTouchBeginListener([this](float x, float y) { OnTouchBegin(x, y); });
  touchEndToken_ = GameFrame::InputManager::AddTouchEndListener([](float, float) {});
}

void GameManager::OnDestroy() {
  // Another manager may have taken over the instance in its own Awake; only the current holder
  // clears it.
  if (instance_ == this) instance_ = nullptr;
  StopGuide();
  ownerReg_ = {};
  levelReg_ = {};
  cameraReg_ = {};
  levelPlayReg_ = {};
  // A token of 0 means Start never added the listener, so there is nothing to remove.
  if (touchToken_) GameFrame::InputManager::RemoveTouchBeginListener(touchToken_);
  if (touchEndToken_) GameFrame::InputManager::RemoveTouchEndListener(touchEndToken_);
}

void GameManager::Update() {
  // Counts unpaused frames for PassTapGate, so time spent in a pause does not help a tap through.
  if (!pause_) ++framesSinceTap_;
}

void GameManager::FixedUpdate() {
  if (pause_) return;
  // A car unregisters itself (and may take others along) from inside its
  // update: the step walks the cars registered when it began, each only
  // while it is still registered.
  stepCars_.assign(players_.begin(), players_.end());
  // The lookup compares the pointer without reading the car, so an entry dropped earlier in this
  // step is skipped untouched.
  for (PlayerControl* c : stepCars_)
    if (registered_.contains(c)) c->OnUpdate();
}

void GameManager::OnLevelLoadFinish(const std::vector<PlayerControl*>& cars) {
  players_.clear();
  registered_.clear();
  hiddenColorCars_.clear();
  frozenCars_.clear();
  levelLoaded_ = true;
  winSkipped_ = false;
  // Until the first accepted tap, AddWaitPlayers refuses cars and the attempt is not yet counted.
  firstTapPending_ = true;
  players_.reserve(cars.size());
  for (PlayerControl* car : cars) {
    if (!car) continue;
    // A car listed twice is registered once. TotalCars, and with it the win, depends on players_
    // and registered_ holding the same cars.
    if (registered_.insert(car).second) players_.push_back(car);
    if (!car->showColor) hiddenColorCars_.push_back(car);
    if (car->freezeUnlockCount > 0) frozenCars_.push_back(car);
  }
  GameFrame::MsgDispatcher::SendMessage("HideMaskView");
  CanInput_ = true;
}

void GameManager::UnRegisterPlayer(PlayerControl& car) {
  if (registered_.contains(&car)) {
    car.OnUnRegister();
    // OnUnRegister may have reached the lists already.
    if (registered_.erase(&car)) std::erase(players_, &car);
  }
  // Runs even for a car that was not registered; CheckWin itself decides whether the board is
  // empty.
  CheckWin();
}

void GameManager::Dispose() {
  pause_ = true;
  for (PlayerControl* c : players_) c->OnUnRegister();
  if (ILevelLoader* loader = LevelControl::I() ? LevelControl::I()->LevelLoader() : nullptr) loader->DisposeCarPorts();
  players_.clear();
  registered_.clear();
  waitPlayers_.clear();
  hiddenColorCars_.clear();
  frozenCars_.clear();
  // A level left for home must not be won or restarted by a later resume.
  levelLoaded_ = false;
  winSkipped_ = false;
  // A saucer still carrying or holding a car would land it on the next board.
  if (UFOMono* ufo = UFOMono::Instance()) ufo->ResetFlight();
}

void GameManager::BackHome(bool) {
  StopGuide();
  Dispose();
  if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance()) q->Dispose();
  ShowSceneGo(false);
  // The board's pieces stay where they stood (a lost board keeps its cars, every board its
  // barriers and ports); at home they would stand in the diorama. The next build shows them.
  if (engine::GameObject* g = roadMeshGenerate.Get())
    if (auto* road = g->GetComponent<RoadMeshGenerate>())
      if (engine::GameObject* level = road->GetLevelTransform()) level->SetActive(false);
}

void GameManager::ShowSceneGo(bool show) {
  // The scene names no road for the owner: it is the scene's road generator.
  if (!roadMeshGenerate)
    if (auto* road = engine::GameObject::FindObjectOfType<RoadMeshGenerate>(true)) roadMeshGenerate = road->gameObject();
  if (engine::GameObject* g = roadMeshGenerate.Get())
    if (auto* road = g->GetComponent<RoadMeshGenerate>()) road->ShowSceneGo(show);
  if (ParkingControl* spots = ParkingControl::Instance()) spots->ShowSpotLooks(show);
}

std::vector<PlayerControl*> GameManager::GetAllPCList() const {
  std::vector<PlayerControl*> out;
  for (PlayerControl* c : players_)
    if (c->curFreeSeatCount != 0) out.push_back(c);
  return out;
}

// Lists the cars standing in spots, in spot order; unset and empty spots are passed over.
std::vector<PlayerControl*> GameManager::GetHouCheList() const {
  std::vector<PlayerControl*> out;
  if (ParkingControl* pc = ParkingControl::Instance())
    for (ParkingMono* s : pc->parkingMonos)
      if (s && s->Player()) out.push_back(s->Player());
  return out;
}

void GameManager::OnTouchBegin(float x, float y) {
  if (x > 100000 || y > 100000 || CurrentMode() == Wbj_MineGameModel::WbjChallengeModel) return;
  // Plays before the gate is asked, so a tap refused for coming too soon still shows its effect.
  if (IClickEffect* effect = LevelScreens::ClickEffect()) effect->PlayClickEffect(x, y);
  if (PassTapGate()) TapAt(x, y);
}

void GameManager::TapAt(float x, float y) {
  if (pause_) return;
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  // Walls are in the mask so that they can take a tap: a wall nearer than a car wins the search
  // below, and the car behind it is not tapped.
  const int32_t mask = engine::LayerMask::Bit(LayConst::playerLay()) | engine::LayerMask::Bit(LayConst::wallLay());
  const int n = engine::Physics::RaycastNonAlloc(cam->ScreenPointToRay({x, y, 0}), tapHits_, 1000, mask);
  engine::Collider* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  // The hits are not taken to be sorted, so the nearest is searched for: distances 12.5, 9 and 20
  // pick the second. tapHits_ has room for three.
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = tapHits_[size_t(i)].collider.Get();
    if (c && tapHits_[size_t(i)].distance < best) {
      best = tapHits_[size_t(i)].distance;
      nearest = c;
    }
  }
  if (!nearest) return;
  // A touch on the screens above the board is theirs.
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  // The screen test applies only while a real touch exists, since it needs that touch's finger id.
  if (engine::Input::TouchCount() > 0 && events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)) return;
  TapCar(nearest->GetComponent<PlayerControl>());
}

bool GameManager::PassTapGate() {
  // A refused tap leaves the count running, so rapid tapping does not push the next chance back.
  // With an interval of 15, a tap 10 frames after the last is refused and one at 15 passes, even
  // if it then hits no car.
  if (!CanInput_ || framesSinceTap_ < kTapIntervalFrames) return false;
  framesSinceTap_ = 0;
  return true;
}

bool GameManager::TapCar(PlayerControl* car) {
  if (pause_) return false;
  // Recorded before the checks, so it can be null or a car whose tap was refused.
  lastTappedCar_ = car;
  if (!car || !car->Enabled() || !car->StayInParkingArea) return false;
  // With a prop in hand the tap goes to the prop and the car is not sent off.
  if (IsUsingItem && curUseItem != ConsumableItemType::None) {
    PropTap(car);
  } else {
    car->On_SwipeStart();
    car->On_Swipe();
    GameFrame::MsgDispatcher::SendMessage("UpdateGuide");
    GameFrame::MsgDispatcher::SendMessage("SetInitState", false);
  }
  // The first accepted tap of a level, on a car or with a prop, counts one attempt for both
  // events; later taps skip this.
  if (firstTapPending_) {
    RaceControl::I()->AddCurChallengeCount();
    LevelDuelControl::I()->AddCurChallengeCount();
    firstTapPending_ = false;
    ResetWaitPlayers();
  }
  return true;
}

void GameManager::PauseGame() {
  pause_ = true;
  CanInput_ = false;
}

void GameManager::ContinueGame(bool checkWin) {
  // A screen closing after the level was left has nothing to resume.
  if (!levelLoaded_) return;
  pause_ = false;
  CanInput_ = true;
  // A win held back by the pause is checked even if the caller did not ask. pause_ has to be false
  // by now, or CheckWin would only put it off again.
  if (checkWin || winSkipped_) CheckWin();
}

void GameManager::AddWaitPlayers(PlayerControl& car) {
  // Refuses a car already queued, so each car has one place and the order of joining is the order
  // of leaving.
  if (firstTapPending_ || std::find(waitPlayers_.begin(), waitPlayers_.end(), &car) != waitPlayers_.end()) return;
  waitPlayers_.push_back(&car);
}

void GameManager::RemoveWaitPlayers(PlayerControl& car) {
  auto it = std::find(waitPlayers_.begin(), waitPlayers_.end(), &car);
  if (it != waitPlayers_.end()) waitPlayers_.erase(it);
}

bool GameManager::NeedWait(PlayerControl& car) {
  GameFrame::CLog::Log(BoardLine("NeedWait------，carId:", car.carId, "Count:", waitPlayers_.size()));
  // Only the car at the front may go. An empty queue also answers true, so a car must be added
  // before it asks.
  return !(!waitPlayers_.empty() && waitPlayers_.front() == &car);
}

void GameManager::ResetWaitPlayers() {
  if (waitPlayers_.empty()) return;
  GameFrame::CLog::Log(BoardLine("ResetWaitPlayers------", waitPlayers_.size()));
  waitPlayers_.clear();
}

void GameManager::ResetGameState() {
  StopGuide();
  // GetArriveParkingOrder increments before returning, so the first car to arrive after this gets
  // 1.
  arriveOrderCounter_ = 0;
  HasTipOnlyOne = false;
}

void GameManager::OnPlayerMove(bool isUfoRemove) { StartRoutine(MoveCheck(isUfoRemove)); }

engine::Routine GameManager::MoveCheck(bool isUfoRemove) {
  co_await engine::WaitSeconds{kMoveCheckDelay};
  // The mode is read after the delay, so a mode changed during the wait is the one that counts.
  Wbj_MineGameModel mode = CurrentMode();
  if (mode != Wbj_MineGameModel::LevelModel && mode != Wbj_MineGameModel::ActChallengeModel) co_return;
  for (PlayerControl* c : hiddenColorCars_) {
    engine::Vector3 pos, dir;
    // A hidden car shows its colour once it has a way to the road. It stays in the list
    // afterwards, and showColor keeps it from being tested again.
    if (!c->showColor && c->CheckWhetherMoveToRoad(pos, dir)) c->ShowCarColor();
  }
  // A removal by the saucer can reveal colours but does not count towards thawing frozen cars.
  if (isUfoRemove) co_return;
  for (PlayerControl* c : frozenCars_)
    if (c->freezeUnlockCount > 0) c->ReduceFreezeUnlockCount(1);
}

void GameManager::CheckWin() {
  // levelLoaded_ tells a cleared board from one not yet loaded or already left, which has no cars
  // either.
  if (!levelLoaded_ || TotalCars() != 0) return;
  // The last car can leave while a screen has paused play; the resume ends the level then.
  winSkipped_ = pause_;
  if (!pause_) GameEnd(true);
}

void GameManager::GameEnd(bool win) {
  // Stops stepping and taps before any result screen opens.
  pause_ = true;
  ResetWaitPlayers();
  SetUsingItem(false, ConsumableItemType::None);
  BoardServices::Neighbours().HideTip();
  // Without a camera object no result is announced, though the pause and the resets above have
  // already taken effect.
  if (!CamGo.Get()) return;
  switch (CurrentMode()) {
    case Wbj_MineGameModel::LevelModel:
      win ? NormalModeVictory() : NormalModeFail();
      break;
    case Wbj_MineGameModel::ActChallengeModel:
      // A lost activity level ends like a normal one; only the victories differ.
      win ? ActivityChallengeVictory() : NormalModeFail();
      break;
    default:
      break;
  }
}

void GameManager::NormalModeVictory() {
  LevelControl* lc = LevelControl::I();
  std::shared_ptr<const LevelConfig> row = lc ? lc->GetCurrentLevelConfig() : nullptr;
  // Set before the success message goes out, so its listeners can read it. A missing config row
  // gives 0.
  RewardMoney = row ? row->reward : 0;
  ActivityChallengeVictory();
}

void GameManager::ActivityChallengeVictory() {
  LevelServices::CloseAllWithUIWindow("");
  GameFrame::MsgDispatcher::SendMessage("Level_LevelSuccess");
  BoardServices::Feedback().PlaySound(kVictorySound);
}

void GameManager::NormalModeFail() {
  LevelServices::CloseAllWithUIWindow("GameUI");
  GameFrame::MsgDispatcher::SendMessage("HideMaskView");
  GameFrame::MsgDispatcher::SendMessage("Level_LevelFail");
}

void GameManager::SetMainCameraEnabled(bool on) {
  engine::Camera* cam = mainCamera();
  if (!cam) return;
  cam->SetEnabled(on);
  if (on) CameraControl::I()->StackOverlaysOn(cam);
}

engine::Camera* GameManager::mainCamera() {
  // The camera is looked up again whenever the cached Ref is empty, so a replaced camera object is
  // picked up. The result is null while CamGo is unset, and callers check for that.
  if (!cameraCache_.Get())
    if (engine::GameObject* cam = CamGo.Get()) cameraCache_ = cam->GetComponentInChildren<engine::Camera>(true);
  return cameraCache_.Get();
}

std::vector<engine::Transform*> GameManager::WaitingPersons() {
  std::vector<engine::Transform*> out;
  if (WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance())
    for (WaitCarPerson* p : q->WaitingPersons()) out.push_back(p->transform());
  return out;
}
