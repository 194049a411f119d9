#pragma once
// The running level: its cars, the tap that sends one off, the order cars
// reach their spots, the full cars queuing at the exit, the props, the
// cameras, the guide finger and the level's end.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/level/LevelServices.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class PlayerControl;
class ILevelPlayService;

// The values equal the props' item ids.
enum class ConsumableItemType : int32_t { None = 0, RefreshCar = 1004, RemoveCar = 1005, SortPerson = 1006 };

// A camera's set-up for a screen: orthographic size or field of view, place and angles.
struct CameraSetup {
  bool orthographic = false;
  float size = 0;  // orthographic size, or field of view in degrees
  engine::Vector3 position, euler;
};

class GameManager : public engine::Behaviour, public IBoardOwner, public ILevelOwner, public GameFrame::ILevelCameraService {
 public:
  static constexpr int kTapIntervalFrames = 15;
  static constexpr float kMoveCheckDelay = 0.1f;
  static constexpr int kOrthoSizeBase = 31;
  static constexpr float kFieldOfViewBase = 14.5474f;

  static GameManager* Instance() { return instance_; }

  bool CanInput_ = false;
  bool HasTipOnlyOne = false;
  int32_t RewardMoney = 0;
  bool isRunning_ = false;
  ConsumableItemType curUseItem = ConsumableItemType::None;
  bool IsUsingItem = false;
  // Set on the scene: the exit target, the camera object and the road (scene root).
  engine::Ref<engine::Transform> targetGo;
  engine::Ref<engine::GameObject> CamGo;
  engine::Ref<engine::GameObject> roadMeshGenerate;
  engine::Ref<engine::GameObject> AStar;

  GameManager();
  ~GameManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override { pause_ = true; }
  void OnDestroy() override;

  // Board registration and removal.
  void OnLevelLoadFinish(const std::vector<PlayerControl*>& cars);
  void UnRegisterPlayer(PlayerControl& car) override;
  void Dispose();
  void BackHome(bool flag) override;
  void ShowSceneGo(bool show) override;
  const std::vector<PlayerControl*>& Players() const { return players_; }
  const std::vector<PlayerControl*>& WaitPlayers() const { return waitPlayers_; }
  int TotalCars() const { return int(players_.size()); }
  std::vector<PlayerControl*> GetAllPCList() const;
  std::vector<PlayerControl*> GetHouCheList() const;
  void SetGameMode(int32_t mode) { runningGameMode_ = mode; }

  // Input. A touch at screen pixels: the click effect, the tap gate, then the car under the ray.
  void OnTouchBegin(float x, float y);
  void TapAt(float x, float y);
  // The tap on a car found under the pointer; false when it is refused.
  bool TapCar(PlayerControl* car);
  // The tap gate: a handled tap resets the frame count.
  bool PassTapGate();
  void PauseGame();
  void ContinueGame(bool checkWin) override;

  // Arrival and exit queue.
  int32_t GetArriveParkingOrder() override { return ++arriveOrderCounter_; }
  void AddWaitPlayers(PlayerControl& car) override;
  void RemoveWaitPlayers(PlayerControl& car) override;
  bool NeedWait(PlayerControl& car) override;
  void ResetWaitPlayers() override;
  void ResetGameState() override;
  void OnPlayerMove(bool isUfoRemove) override;

  // End of level.
  void GameEnd(bool win) override;
  void NormalModeVictory();
  void ActivityChallengeVictory();
  void NormalModeFail();
  void AutoRunningLevel() override;
  bool runningLevelComplete() const { return runningLevelComplete_; }
  bool runningLevelFail() const { return runningLevelFail_; }

  // Props (GameManagerProps.cpp).
  void SetUsingItem(bool on, ConsumableItemType item);
  bool CheckUseRefreshCarProp() const;
  void RefreshCarColorProp();

  // Layers and sorts (GameManagerView.cpp).
  void RefreshAllPCLayer();
  static void BubbleSortWithLayer(std::span<PlayerControl*> cars);
  static void BubbleSortWithCarID(std::span<PlayerControl*> cars);
  void SortPlayersByCarId() { BubbleSortWithCarID(players_); }

  // What the board camera shows of the game scene: the road ring round the
  // board, the spot row and the passenger queue (world units).
  static constexpr float kFrameHalfWidth = 17.4f;
  static constexpr float kFrameNear = -42.4f, kFrameFar = 10.4f, kFrameTop = 1.6f;
  // The HUD's rows before it is laid out, in the UI's units of a 720 x 1280 design:
  // the top bar with its second row of counters (where tips show), and the prop bar.
  static constexpr float kHudTopRows = 192, kHudPropBar = 175;
  static ScreenBand DefaultHudBand(int w, int h);

  // Cameras: for a screen of w x h pixels. The level camera frames the board
  // between the band's rows, never showing it larger than the table's look.
  static CameraSetup LevelCameraFor(int w, int h, bool newSkin, ScreenBand band = {});
  static CameraSetup HomeCameraFor(int w, int h);
  void SetLevelCamera();
  void SetHomeCamera() override;

  // Guide finger of the first levels.
  void ShowFirstGuide() override;
  // Where the guide finger points on a car: the middle of its top.
  static engine::Vector3 GuidePoint(PlayerControl& car);
  void TipsGuide();
  void StopGuide();
  int32_t guideCarSize() const { return guideCarSize_; }
  int guideTimerId() const { return guideTimerId_; }

  // Board-owner and level-owner answers.
  bool IsPause() override { return pause_; }
  void SetPause(bool pause) { pause_ = pause; }
  bool isRunning() override { return isRunning_; }
  bool CanInput() override { return CanInput_; }
  engine::Transform* TargetGo() override { return targetGo.Get(); }
  engine::Camera* mainCamera() override;
  engine::Camera* LevelCamera() override { return mainCamera(); }
  // On, it also takes the screens' overlay camera back from the side mode's.
  void SetMainCameraEnabled(bool on) override;
  int32_t runningGameMode() override { return runningGameMode_; }
  void SetRunningGameMode(int32_t mode) override { runningGameMode_ = mode; }
  void ResetWaitPlayersForLevel() { ResetWaitPlayers(); }
  std::vector<engine::Transform*> WaitingPersons() override;

  bool levelLoaded() const { return levelLoaded_; }
  bool firstTapPending() const { return firstTapPending_; }
  PlayerControl* lastTappedCar() const { return lastTappedCar_; }

 private:
  void CheckWin();
  engine::Routine MoveCheck(bool isUfoRemove);
  engine::Routine RefreshRoutine();
  engine::Routine AutoRunRoutine();
  void PropTap(PlayerControl* car);
  void GuideStep();
  void ScheduleGuideRetry();
  void ApplyCamera(const CameraSetup& setup);

  static inline GameManager* instance_ = nullptr;
  std::vector<PlayerControl*> players_, waitPlayers_, hiddenColorCars_, frozenCars_;
  std::unordered_set<const PlayerControl*> registered_;  // the cars in players_
  std::vector<PlayerControl*> stepCars_;                 // the fixed step's copy of players_, kept for its storage
  bool levelLoaded_ = false;
  bool winSkipped_ = false;
  bool firstTapPending_ = true;
  bool pause_ = false;
  bool runningLevelComplete_ = false;
  bool runningLevelFail_ = false;
  int32_t runningGameMode_ = 0;
  int framesSinceTap_ = 0;
  int32_t arriveOrderCounter_ = 0;
  int32_t guideCarSize_ = 1;
  int guideTimerId_ = -1;
  PlayerControl* lastTappedCar_ = nullptr;
  engine::Ref<engine::Camera> cameraCache_;
  std::array<engine::RaycastHit, 3> tapHits_{};
  uint64_t touchToken_ = 0, touchEndToken_ = 0;
  std::unique_ptr<ILevelPlayService> levelPlay_;
  GameFrame::ServiceRegistration ownerReg_, levelReg_, levelPlayReg_, cameraReg_;
};
