#pragma once
// The controller of a side-mode level: touches pick a car and flick it, every
// car drives once a frame, no car left wins, a car hitting a pedestrian fails
// the level and the revive undoes it; it gates input and pause for the level
// flow and searches the first-play guide.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "framework/ServiceRegistration.h"
#include "game/play/level/LevelServices.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class NPCControl;
class WbjPlayerControl;
class WbjSceneGenerate;

class WbjSceneControl : public engine::Behaviour, public ISideModeScene {
 public:
  static constexpr float kPickLength = 1000;
  static constexpr float kOffScreen = 100000;  // a pointer beyond this picks nothing
  static constexpr int32_t kWinSound = 1004;
  static constexpr int32_t kWinHaptic = 5;
  static constexpr float kWinDelay = 0.1f;    // seconds between the two win haptics
  static constexpr float kGuideRetry = 1;     // seconds between guide searches
  static constexpr const char* kGuideTip = "GameUI.WbjGuideTip";

  // The one live controller; null when none.
  static WbjSceneControl* Instance() { return instance_.Get(); }

  bool CanInput = false;
  // Move events during which a zero drag is ignored.
  int minMoveEvents = 5;
  // The camera object and the exit every car's destination setter aims at
  // (set in the scene; or by path from a template).
  engine::Ref<engine::GameObject> CamGo;
  engine::Ref<engine::GameObject> TargetGo;
  engine::ObjectPath camPath, targetPath;
  // The road generator the loader hands the builder (set in the scene; or by path).
  engine::Ref<WbjSceneGenerate> roadMeshGenerate;
  engine::ObjectPath roadPath;

  // The camera component of CamGo, looked up once.
  engine::Camera* mainCamera() override;
  bool IsPause() const { return isPause_; }
  int TotalCars() const { return int(cars_.size()); }
  const std::vector<engine::Ref<WbjPlayerControl>>& Cars() const { return cars_; }

  // The level's cars are handed over (each once); input opens.
  void OnLevelLoadFinish(std::span<WbjPlayerControl* const> cars);
  void SetCameraPos(engine::Vector3 position);
  void PauseGame();
  // Unpauses and opens input; with `checkWin` an empty level is won now.
  void ContinueGame(bool checkWin) override;
  void Dispose();
  // Without `hitNpcFlag` the car leaves the level (then the win check); with
  // it the car and the pedestrian it hit are kept for the failure and revive.
  void UnRegisterPlayer(WbjPlayerControl* car, bool hitNpcFlag, NPCControl* npc);
  void OnPlayerLeaveGate(WbjPlayerControl* car) { UnRegisterPlayer(car, false, nullptr); }
  void OnHitNPC(engine::Vector3 position) { revivePos_ = position; }
  // The failing car's flight has ended: the level is lost.
  void HitNPCFail();
  // Undoes the failure: the car back where it hit, the pedestrian walking again.
  void Revive() override;
  // The win.
  void GameEnd() override;
  void ShowFirstGuide() override;
  void TipsGuide();
  void StopGuide();
  void SetMainCameraEnabled(bool on) override;

  // The fail flight's start: input off, paused, the car and the pedestrian kept.
  void BeginHitFlight(WbjPlayerControl* car, NPCControl* npc);

  // The touch input manager's begin and move handlers (screen pixels).
  void OnTouchBegin(float x, float y);
  void OnTouchMove(float x, float y);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isPause_ = true; }

  // For the tests and the level flow's views.
  WbjPlayerControl* selectedCar() const { return selectedCar_.Get(); }
  WbjPlayerControl* hitCar() const { return hitCar_.Get(); }
  NPCControl* hitNpc() const { return hitNpc_.Get(); }
  engine::Vector3 revivePos() const { return revivePos_; }
  const std::vector<engine::Ref<WbjPlayerControl>>& resumeCars() const { return resumeCars_; }
  bool levelLoaded() const { return levelLoaded_; }
  int guideTries() const { return guideTries_; }
  int guideTimerId() const { return guideTimerId_; }
  // The car the last guide search found (the blocker when it found one), its position and direction.
  WbjPlayerControl* guideCar() const { return guideCar_.Get(); }
  engine::Vector3 guidePos() const { return guidePos_; }
  engine::Vector3 guideDir() const { return guideDir_; }
  bool HasTouchHandlers() const { return touchBeginToken_ != 0; }

 private:
  bool InSideMode() const;
  void CheckWin();
  void GuideSearch();
  void ShowGuideAt(WbjPlayerControl* car, engine::Vector3 position, engine::Vector3 direction);
  void RemoveTouchHandlers();
  engine::Routine SecondWinHaptic();

  static inline engine::Ref<WbjSceneControl> instance_;

  std::vector<engine::Ref<WbjPlayerControl>> cars_;
  std::vector<engine::Ref<WbjPlayerControl>> resumeCars_;
  std::vector<engine::Ref<WbjPlayerControl>> updating_;  // the frame's copy of cars_, kept for its storage
  bool levelLoaded_ = false;
  engine::Ref<engine::Camera> cachedCamera_;
  bool isPause_ = false;
  int moveEventCount_ = 0;
  float touchStartX_ = 0, touchStartY_ = 0;
  std::array<engine::RaycastHit, 3> touchHits_{};
  engine::Ref<WbjPlayerControl> selectedCar_;
  engine::Ref<WbjPlayerControl> hitCar_;
  engine::Vector3 revivePos_;
  engine::Ref<NPCControl> hitNpc_;
  int guideTries_ = 3;
  int guideTimerId_ = -1;
  bool guideShown_ = false;
  engine::Ref<WbjPlayerControl> guideCar_;
  engine::Vector3 guidePos_, guideDir_;
  uint64_t touchBeginToken_ = 0, touchMoveToken_ = 0, touchEndToken_ = 0;
  GameFrame::ServiceRegistration sideReg_;
};

void RegisterSceneControlTypes();
