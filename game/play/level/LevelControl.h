#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "framework/ServiceRegistration.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "game/play/level/GameModeController.h"
#include "game/play/level/LevelServices.h"

namespace engine {
class RectTransform;
}
class LevelDatamanager;

enum class UnlockNewType : int32_t {
  None = -1,
  UnlockCarport = 0,
  UnlockConveyor = 1,
  UnlockSpecialCar = 2,
};

// The level controller: which level, in which mode, in which state; starts,
// replays, jumps to and books levels; the player's set-up after login, the
// thin player options and the feature-unlock checks.
class LevelControl : public GameFrame::ControlBase<LevelControl>, public GameFrame::IControl {
 public:
  LevelControl();
  ~LevelControl() override;

  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override;
  void OnDispose() override;

  // Level flow.
  void StartLevel();
  void ReplayLevel(int32_t);
  void BeginNextlevel();
  void NormalLevelComplete();
  void SetLastPlayLevelID();
  void SetBackToHomeMenu(bool backToHome, bool moveNextStation, bool victoryToBackHome);
  void SetLevelControlCurrentID(int32_t id) { CurrentID = id; }
  void SetLastChallengeModel(Wbj_MineGameModel mode) { LastChallengeModel = mode; }
  void SetMoveNextStation(bool b) { IsMoveNextStation = b; }
  void AddFailCount();
  void SaveUserData();
  void AddWatchADCount() { ++watchADCount; }
  void ResetWatchADCount() { watchADCount = 0; }
  int32_t GetWatchADCount() const { return watchADCount; }

  // Queries.
  int32_t GetlevelID() const;
  int32_t CurLevelPlayCount() const;
  void CurLevelPlayCount(int32_t v);
  void LastPlayLevelID(int32_t v);
  Wbj_MineGameModel GetCurrentGameMode() const;
  LevelState GetCurLevelState() const;
  int32_t GetCurrentLoopLevelId() const;
  std::shared_ptr<const LevelConfig> GetCurrentLevelConfig() const;
  bool GetDesignModeIsOpen() const { return false; }

  // Scene preloads and helpers.
  void PreloadGameScene(std::function<void()> onLoadFinish);
  void PreloadWbjGameScene(std::function<void()> onLoadFinish);
  void AwaitShowUI(const std::string& uiName);
  // The local point in `rect` of a world position seen by the current mode's camera.
  engine::Vector2 WorldToLocalPos(const engine::RectTransform* rect, engine::Vector3 worldPos) const;
  void PlayRandomEmoji();

  // GM commands.
  void GM_SetOnLineParms(int32_t value);
  void GM_SetDesignModeIsOpen(bool open);

  // Set-up after login and player options.
  void SetupAfterLogin();
  void SyncCollections();
  void SyncParkingList();
  void SetNickName(const std::string& name);
  std::string GetNickName() const;
  void SetHeadPhoto(int32_t id);
  int32_t GetUsingHeadPhoto() const;
  std::shared_ptr<const HeadConfig> GetHeadConfig(int32_t id) const;
  void SetVibration(bool on);
  void SetSound(int32_t v);
  void SetMusic(int32_t v);
  bool IsPopInserted() const;
  void IsPopInserted(bool v);
  void SetExitGame_AddMoney(int32_t v);

  // Feature unlocks.
  int32_t GetTotalPassLevelCount(UnlockNewType type) const;
  int32_t GetCurPassLevelCount(UnlockNewType type) const;
  bool CheckNewUnlock(UnlockNewType& type);

  IGameModeControl* GameModeControl() const { return gameModeControl.get(); }
  LevelDatamanager* LevelRecord() const { return mlevelDatamanager; }
  // The loader the init states load through; null before OnInit.
  ILevelLoader* LevelLoader() const { return levelLoader.get(); }

  // Fields.
  int32_t CurrentID = 0;
  bool BackToHomeMenu = false;
  bool IsMoveNextStation = false;
  bool IsVictoryToBackHome = false;
  bool LoginGame = true;
  Wbj_MineGameModel LastChallengeModel = Wbj_MineGameModel::None;
  std::string levelTypeParamKey = "levels_50ABtest2";
  int32_t levelType = 1;
  bool BackToHomeMode = true;
  std::string conveyorParamKey = "conveyer_param";
  float conveyorBeltMoveSpeed = 0;
  float conveyorBeltGenerateSpeed = 0;
  std::string carPortParamKey = "CarPort_param";
  bool useTipColorCarPort = true;
  std::string dualQueueParamKey = "qbmy_DualQueue";
  bool openDoubleQueue = false;
  int32_t watchADCount = 0;
  bool PreloadGameSceneFinished = false;
  bool PreloadWbjGameSceneFinished = false;
  float emojiTimer = 0;
  engine::Vector3 emojiOffset{0, 6, 0};

 private:
  class Adapters;
  void GetOnLineParms();
  void OnSelectlevel(const GameFrame::MsgArgs* args);
  void PreloadScene(const std::string& scene, bool additive, bool& finished, std::function<void()> onLoadFinish);

  std::unique_ptr<IGameModeControl> gameModeControl;
  std::unique_ptr<ILevelLoader> levelLoader;
  LevelDatamanager* mlevelDatamanager = nullptr;
  std::unique_ptr<Adapters> adapters_;
  GameFrame::MsgDispatcher::Token selectToken_ = 0;
  engine::RoutineHost routines_;
};

// Parses the conveyor parameter "move_generate" into the two speeds: each
// part that reads as a finite, positive number (invariant culture) replaces
// its value; other parts leave it. Exposed for its table of cases.
void ParseConveyorParam(const std::string& value, float& moveSpeed, float& generateSpeed);
