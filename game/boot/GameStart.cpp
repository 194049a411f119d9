/*
 * Prepares the game for the start-up entry: shows the loading screen, loads the tables, sets
 * project and physics options, and registers the procedures, window services and controllers.
 * Several hooks run the framework's own version first and then add the game's part. StartGame
 * passes control to ProcedurePreLoad, so RegisterProcedure must have run before it. The object
 * owns the windows it registers and keeps their registrations beside them.
 */
#include "game/boot/GameStart.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/physics/Physics.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/MineGameLogicModule.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/runtime/ProcedureManager.h"
#include "framework/ui/widgets/SceneObjectPool.h"
#include "game/ads/InsertControl.h"
#include "game/boot/StartProcedures.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventServices.h"
#include "game/items/ItemConfigMgr.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/skins/SkinControl.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "game/shell/start/CameraControl.h"
#include "game/ui/main/LoadingScreen.h"
#include "game/ui/widgets/TipControl.h"
#include "sdk/ImmersiveAdManager.h"
#include "sdk/ReportManager.h"

using GameFrame::CLog;

namespace {

// Takes the Ref by value so that the coroutine keeps its own copy, and checks Get() in case the
// hooks object is gone when the body runs.
engine::Routine LoadingUIRoutine(engine::Ref<GameStart> hooks) {
  CLog::Log("OpenLoadingUI");
  if (GameStart* h = hooks.Get()) h->LoadingUIShow();
  co_await engine::NextFrame{};
}

}  // namespace

void GameStart::Awake() {
  // The start scene wakes the hooks in its first frame: something to see from then on while the game loads.
  LoadingScreen::Open();
}

void GameStart::InitPatchManager() {
  ModuleHelp::Init();
  // Up since the start scene woke, unless the game was started again since.
  LoadingScreen::Open();
  StartRoutine(LoadingUIRoutine(engine::Ref<GameStart>(this)));
}

// The bundle must be set as the text source before ConfigMgr initialises. Without a bundle the
// source stays as it was and the tables are initialised all the same. InitConfigOver comes last
// because it announces that the tables are done.
void GameStart::InitConfig(GameFrame::ResourcesInfo* configBundle) {
  if (configBundle && configBundle->MyAssetBundle())
    ConfigMgr::SetConfigABRes(std::make_shared<GameFrame::BundleTextSource>(configBundle->MyAssetBundle()));
  ConfigMgr::Instance().Initialize();
  // The item and event tables come from the same configuration bundle.
  ItemConfigMgr::Instance().Initialize();
  EventConfigs::Instance().Initialize();
  InitConfigOver();
}

// The puzzle's board and the side mode's share one world: side-mode cars,
// pedestrians, walls and triggers (the layers from 13 on) meet only each other.
void GameStart::SetLayerCollisionMatrix() {
  IGameStart::SetLayerCollisionMatrix();
  // Five side-mode layers against layer 0 and five puzzle layers make 30 ignored pairs. Pairs
  // within 13 to 17 are left as the base call set them, so side-mode objects can still meet each
  // other.
  for (int side = 13; side <= 17; ++side) {
    engine::Physics::IgnoreLayerCollision(side, 0);
    for (int puzzle = 8; puzzle <= 12; ++puzzle) engine::Physics::IgnoreLayerCollision(side, puzzle);
  }
}

void GameStart::MnieGameProjectSetting() {
  // The base settings go first so that the report type and frame rate below have the last word.
  IGameStart::MnieGameProjectSetting();
  ReportManager::useReportType = UseReportType::ALL;
  engine::Application::SetTargetFrameRate(60);
}

void GameStart::RegisterProcedure() {
  IGameStart::RegisterProcedure();
  auto* procedures = GameFrame::GameFrameEntry::GetModule<GameFrame::ProcedureManager>();
  if (!procedures) {
    CLog::Error("GameStart: no procedure manager");
    return;
  }
  // Filled with push_back because a unique_ptr cannot be copied out of an initializer list. The
  // move below hands ownership of the procedures to the manager.
  std::vector<std::unique_ptr<GameFrame::ProcedureBase>> list;
  list.push_back(std::make_unique<ProcedurePreLoad>());
  list.push_back(std::make_unique<ProcedureStarGame>());
  list.push_back(std::make_unique<ProcedureExitGame>());
  procedures->Register(std::move(list));
}

// A row's place decides when its controller is initialised and updated. InsertControl reads the
// level and the ad-free time in its OnInit and stands after LevelControl and TimerControl, so
// check such dependencies before moving or adding a row.
std::vector<GameStart::Controller> GameStart::LogicControllers() {
  return {
      {"CameraControl", CameraControl::I()},
      {"SceneObjectPool", GameFrame::SceneObjectPool::I()},
      {"LevelControl", LevelControl::I()},
      {"ItemControl", ItemControl::I()},
      {"TimerControl", TimerControl::I()},
      {"SkinControl", SkinControl::I()},
      {"SkinLoadHelper", SkinLoadHelper::I()},
      {"InsertControl", InsertControl::I()},
      {"TipControl", TipControl::I()},
      {"RankControl", RankControl::I()},
      {"RaceControl", RaceControl::I()},
      {"ActiveRewardControl", ActiveRewardControl::I()},
      {"LuckyDrawControl", LuckyDrawControl::I()},
      {"LevelDuelControl", LevelDuelControl::I()},
      {"ActControl", ActControl::I()},
      {"DailyChallengeControl", DailyChallengeControl::I()},
      {"SceneConstructionControl", SceneConstructionControl::I()},
  };
}

void GameStart::RegisterLogicCtr() {
  IGameStart::RegisterLogicCtr();
  ProcessControl::I().InitProcess();
  // The window services are registered before the controllers, so a controller that looks one up
  // during its own set-up finds it. The handles are members declared after the windows, so they
  // are destroyed first and none outlives the object it registered.
  windowsRegistration_ = GameFrame::ServiceSlotOf<ILevelWindows>().Register(windows_);
  popUpWindowsRegistration_ = PopUIManger::RegisterWindows(windows_);
  popUpsRegistration_ = GameFrame::ServiceSlotOf<IPopUIQueue>().Register(popUps_);
  eventWindowsRegistration_ = EventServices::Register<IEventWindowService>(eventWindows_);
  NUVImmersiveAdHandle::Initialization("adloadconfigcollection.asset");
  auto* logic = GameFrame::GameFrameEntry::GetModule<GameFrame::MineGameLogicModule>();
  // Without the logic module the window services above stay registered, but no controller from the
  // list is.
  if (!logic) {
    CLog::Error("GameStart: no logic module");
    return;
  }
  // A null row is skipped with a warning, and the rows after it keep their order.
  for (const Controller& c : LogicControllers()) {
    if (c.control) logic->RegisterLogicCtr(c.control, false);
    else CLog::Warning("GameStart: 控制器未实现,未注册:", c.name);
  }
}

void GameStart::StartGame() {
  // Without a procedure manager nothing starts; RegisterProcedure logs that case.
  if (auto* procedures = GameFrame::GameFrameEntry::GetModule<GameFrame::ProcedureManager>())
    procedures->StartProcedure<ProcedurePreLoad>();
}
