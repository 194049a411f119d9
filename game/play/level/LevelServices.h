#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// What the level flow calls in the parts of the game built beside it: the
// level loader and level owner, the side mode's scene, the windows, the
// pop-up queue, the player's user record, the event controllers and reports,
// and the victory interstitial. Each part registers its implementation at
// start-up; an absent part answers as a switched-off feature.

// The load setting: the dark and light scene-switch transitions.
struct LoadLevelSetting {
  bool darkTransition = true;
  bool lightTransition = true;
  static LoadLevelSetting Default() { return {}; }
};

// Reads a level's layout and builds its board. A load ends with exactly one
// of: onLoadFinish (after onCameraMoveComplete, when given), or onLoadFailed.
class ILevelLoader {
 public:
  using Done = std::function<void()>;
  using Failed = std::function<void(const std::string& reason)>;
  virtual ~ILevelLoader() = default;
  virtual void OnInit() {}
  virtual void OnDispose() {}
  // Tears down the board builder's car ports and forgets them (the level owner's dispose).
  virtual void DisposeCarPorts() {}
  virtual void LoadLevel(int32_t levelId, LoadLevelSetting setting, Done onLoadFinish, Done onCameraMoveComplete,
                         Failed onLoadFailed) = 0;
  virtual void LoadWbjLevel(int32_t levelId, LoadLevelSetting setting, Done onLoadFinish, Done onCameraMoveComplete,
                            Failed onLoadFailed) = 0;
};

// The level owner of the loaded game scene (GameManager) with its road generator.
class ILevelOwner {
 public:
  virtual ~ILevelOwner() = default;
  // `Normal` 0 is the only value.
  virtual int32_t runningGameMode() { return 0; }
  virtual void SetRunningGameMode(int32_t mode) {}
  virtual void ResetGameState() {}
  virtual void ResetWaitPlayers() {}
  virtual void ContinueGame(bool checkWin) {}
  virtual void ShowFirstGuide() {}
  virtual void AutoRunningLevel() {}
  virtual void BackHome(bool flag) {}
  // Frames the home diorama.
  virtual void SetHomeCamera() {}
  // Ends the level at once: won when `win`.
  virtual void GameEnd(bool win) {}
  // RoadMeshGenerate.ShowSceneGo: shows or hides the level's scene root.
  virtual void ShowSceneGo(bool show) {}
  virtual engine::Camera* mainCamera() { return nullptr; }
  virtual void SetMainCameraEnabled(bool on) {}
  // The waiting passengers of the current queue (WaitCarPensonGenerate), in queue order.
  virtual std::vector<engine::Transform*> WaitingPersons() { return {}; }
};

// The side mode's scene control (WbjSceneControl).
class ISideModeScene {
 public:
  virtual ~ISideModeScene() = default;
  // Ends the side-mode level at once.
  virtual void GameEnd() {}
  virtual void ContinueGame(bool checkWin) {}
  // Undoes the failure of a car that hit a pedestrian (the relive item, after ContinueGame(false)).
  virtual void Revive() {}
  virtual void ShowFirstGuide() {}
  virtual engine::Camera* mainCamera() { return nullptr; }
  virtual void SetMainCameraEnabled(bool on) {}
};

// The windows the level flow opens and closes, by class name.
class ILevelWindows {
 public:
  virtual ~ILevelWindows() = default;
  virtual void ShowUI(const std::string& name, const std::vector<std::any>& args) = 0;
  virtual void CloseUI(const std::string& name) = 0;
  virtual bool IsOpen(const std::string& name) = 0;
  // Calls OnShow of an open window again.
  virtual void ReShow(const std::string& name) {}
  // Closes every open window of the window layer except `exceptName` (none when empty).
  virtual void CloseAllWithUIWindow(const std::string& exceptName) {}
};

// The pop-up queue (PopUIManger). Moments as PopUIRegisterType numbers them.
class IPopUIQueue {
 public:
  static constexpr int32_t OnLevelStart = 2;
  static constexpr int32_t OnLevelSuccess = 3;
  static constexpr int32_t OnLevelComplete = 4;
  static constexpr int32_t OnBackHomeBefore = 5;
  virtual ~IPopUIQueue() = default;
  // True when a window was opened: onDone then runs once the last has closed.
  virtual bool CheckEvent(int32_t moment, std::function<void()> onDone) = 0;
  virtual void OnDispose() {}
};

// The player's user record (UserDataManager) as the level flow reads and changes it.
class ILevelUserRecord {
 public:
  virtual ~ILevelUserRecord() = default;
  virtual std::optional<std::vector<int32_t>> ParkingList() = 0;
  virtual void ParkingList(std::vector<int32_t> list) = 0;
  // Feature 0 car port, 1 conveyor, 2 special car: already introduced.
  virtual bool IsUnlocked(int32_t feature) = 0;
  virtual void SetUnlocked(int32_t feature) = 0;
  virtual std::optional<std::string> NickName() = 0;
  virtual void NickName(std::string name) = 0;
  virtual int32_t HeadId() = 0;
  virtual void HeadId(int32_t id) = 0;
  virtual int32_t ExitGame_AddMoney() = 0;
  virtual void ExitGame_AddMoney(int32_t v) = 0;
  virtual bool IsPopInserted() = 0;
  virtual void IsPopInserted(bool v) = 0;
  // The three options save at once.
  virtual int32_t Vibration() = 0;
  virtual void Vibration(int32_t v) = 0;
  virtual int32_t Music() = 0;
  virtual void Music(int32_t v) = 0;
  virtual int32_t Sound() = 0;
  virtual void Sound(int32_t v) = 0;
  virtual void UpadateParkingState(int32_t level) = 0;
  virtual void Save() = 0;
};

// The controllers, reports and statistics that a level's moments notify, in
// the names of their owners. The default forwards to the event controllers
// and the ad pacing; the parts not built yet answer as switched off.
class ILevelNeighbours {
 public:
  virtual ~ILevelNeighbours() = default;
  // Statistics (GameStatisticsExpansion).
  virtual void SetEventCount(int32_t statisticId, int32_t value) {}
  // Reports (ReportManager, ReportMediator).
  virtual void StartGameModel(const std::string& mode) {}
  virtual void ResetExitCarList() {}
  virtual void ReportGameStart(int32_t levelId) {}
  virtual void ReportGameComplete(int32_t levelId) {}
  virtual void ReportGameFail(int32_t levelId, const std::string& a, const std::string& b) {}
  virtual void ReportGameRelive(int32_t levelId) {}
  virtual void ReportCollectionItemGet(int32_t id, int32_t a, int32_t b) {}
  virtual void ReportActivityUnlock(const std::string& name) {}
  virtual void AFReportGameComplete(int32_t levelId) {}
  // The level is over (won, lost or left): a level still running is reported as left.
  virtual void NewReportGameQuit() {}
  // Event controllers.
  virtual void RaceResetContinuesWinningCount() {}
  virtual void RaceResetLadderLevel() {}
  virtual void RaceResetPassLevel() {}
  virtual void RaceResetChallengeCount() {}
  virtual void RaceSettleRace() {}
  virtual void LevelDuelResetChallengeCount() {}
  virtual void LevelDuelSettleEuelExp() {}
  virtual void RankRefreshPlayerRankData() {}
  virtual void ActAddPassLevelsCount() {}
  virtual void ActiveRewardResetCollectCarCount() {}
  virtual void ActiveRewardSettleActiveReward() {}
  virtual void LuckyDrawAddPassLevelCount() {}
  virtual int32_t DailyChallengeLoopLevelID() { return 0; }
  virtual bool DailyChallengeCanGuide() { return false; }
  virtual void DailyChallengePass() {}
  // The side mode's first-play guide counts as done (saved).
  virtual void DailyChallengeFinishedGuide() {}
  // The shell's controllers.
  virtual void TimerSettlePassExp() {}
  virtual void TimerCheckUnlockGVGift() {}
  virtual bool TimerCheckCanSignUp() { return false; }
  virtual void TimerSevenDaySign() {}
  virtual void SkinFinishNormalLevelUnlockSkins() {}
  virtual void SceneConstructionAddToken() {}
  virtual void HomeSetHome(bool home) {}
  virtual void TipShowGameDifficultTip() {}
  virtual void ProcessControlClear() {}
  virtual void LoginControlDispose() {}
  virtual void AddGold(int32_t amount) {}
  virtual void PlayAudio(int32_t audioId) {}
  // The rating prompt after a win (InsertControl.ShowEvalita).
  virtual void ShowEvalita() {}
};

// The parts above the level flow that its moments reach: the timed offers
// (TimerControl) and the home diorama (HomeControl). Each registers itself;
// the default neighbours forward to them while they are registered.
class ILevelOffers {
 public:
  virtual ~ILevelOffers() = default;
  virtual void SettlePassExp() = 0;
  virtual void CheckUnlockGVGift() = 0;
  virtual bool CheckCanSignUp() = 0;
  virtual bool SevenDaySign() = 0;
  // The pass event is running: its fuel spots stand among the passengers.
  virtual bool CheckPassIsActive() { return false; }
};

class ILevelHome {
 public:
  virtual ~ILevelHome() = default;
  virtual void SetHome(bool isHome) = 0;
};

// The victory interstitial: the ad pacing's request and the ad manager's events.
class ILevelInterstitial {
 public:
  using Token = uint64_t;
  virtual ~ILevelInterstitial() = default;
  // InsertControl.ShowInsert(place, n) and then AdsManager.IsCanShowInters().
  virtual bool ShowInsert(const std::string& place, int32_t n) = 0;
  virtual bool IsCanShowInters() = 0;
  // The play event (shown or not) and the close event of the interstitial.
  virtual Token AddPlay(std::function<void(bool shown)> handler) = 0;
  virtual void RemovePlay(Token token) = 0;
  virtual Token AddClose(std::function<void()> handler) = 0;
  virtual void RemoveClose(Token token) = 0;
};

// The scene-switch window (SceneSwitchUI): the screen darkens before a board
// is regenerated and lightens after it.
class ILevelSceneSwitch {
 public:
  virtual ~ILevelSceneSwitch() = default;
  virtual bool IsOpen() = 0;
  // `done` runs once the screen is dark.
  virtual void DoSceneDark(std::function<void()> done) = 0;
  virtual void DoSceneLight() = 0;
};

// The skins (SkinControl) as the board builder reads them.
class ILevelSkins {
 public:
  virtual ~ILevelSkins() = default;
  // SkinControl.GetUsingSkinIdBySkinType; `skinTp` as the skin table's `skin_tp` (2 the environment).
  virtual int32_t GetUsingSkinIdBySkinType(int32_t skinTp) = 0;
};

class LevelServices {
 public:
  static ILevelOwner* Owner() { return GameFrame::ServiceSlotOf<ILevelOwner>().Get(); }
  static ISideModeScene* SideMode() { return GameFrame::ServiceSlotOf<ISideModeScene>().Get(); }
  static ILevelWindows* Windows() { return GameFrame::ServiceSlotOf<ILevelWindows>().Get(); }
  static IPopUIQueue* PopUps() { return GameFrame::ServiceSlotOf<IPopUIQueue>().Get(); }
  static ILevelOffers* Offers() { return GameFrame::ServiceSlotOf<ILevelOffers>().Get(); }
  static ILevelHome* Home() { return GameFrame::ServiceSlotOf<ILevelHome>().Get(); }
  static ILevelSkins* Skins() { return GameFrame::ServiceSlotOf<ILevelSkins>().Get(); }
  // The scene-switch window while it is open; null otherwise.
  static ILevelSceneSwitch* OpenSceneSwitch() {
    ILevelSceneSwitch* s = GameFrame::ServiceSlotOf<ILevelSceneSwitch>().Get();
    return s && s->IsOpen() ? s : nullptr;
  }
  // The registered one, else the shell's user record (UserDataManager); null without either.
  static ILevelUserRecord* UserRecord();
  // The registered one, else the default over the event controllers.
  static ILevelNeighbours& Neighbours();
  // The registered one, else the default over the ad pacing and the ad manager.
  static ILevelInterstitial& Interstitial();

  // What LevelControl.OnInit creates as its loader; with none, loads fail at once.
  using LoaderFactory = std::function<std::unique_ptr<ILevelLoader>()>;
  static void SetLoaderFactory(LoaderFactory factory);
  static std::unique_ptr<ILevelLoader> CreateLoader();

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }

  // Shorthands that do nothing while the part is absent.
  static void ShowUI(const std::string& name, std::vector<std::any> args = {}) {
    if (auto* w = Windows()) w->ShowUI(name, args);
  }
  static void CloseUI(const std::string& name) {
    if (auto* w = Windows()) w->CloseUI(name);
  }
  static bool IsOpen(const std::string& name) { return Windows() && Windows()->IsOpen(name); }
  static void CloseAllWithUIWindow(const std::string& except) {
    if (auto* w = Windows()) w->CloseAllWithUIWindow(except);
  }
  // False (nothing pops) without a queue.
  static bool CheckPopUps(int32_t moment, std::function<void()> onDone) {
    return PopUps() && PopUps()->CheckEvent(moment, std::move(onDone));
  }
};
