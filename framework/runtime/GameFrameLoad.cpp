/*
 * Carries the program from one game to the next. Start shuts down the old modules, then goes to a
 * menu, waits for the platform or calls StartEngineGame, which the platform's callback can also
 * call. That queues the modules, and from there Update and the completion callback take turns
 * through InitializeNextGameFrameModule until the queue is empty and MineGameMain is loaded.
 */
#include "framework/runtime/GameFrameLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/Services.h"
#include "framework/boot/TeamType.h"

namespace GameFrame {

namespace {
constexpr const char* kPackageResources = "GameFrame.YOResourcesModule";

// The next game's start-up modules. A module type this build does not have
// is logged and skipped, so the switch still reaches the next game.
void CreateModule(const char* qualifiedName) {
  try {
    GameFrameEntry::GetModule(qualifiedName);
  } catch (const GameFrameException& e) {
    CLog::Error(e.what());
  }
}
}  // namespace

void GameFrameLoad::RegisterSwitchScene() {
  engine::SceneManager::RegisterScene("GameFrameLoad", [](engine::Scene&) {
    engine::GameObject::Create("GameFrameLoad")->AddComponent<GameFrameLoad>();
  });
}

void GameFrameLoad::Awake() {
  if (GameFrameEntry::HaveModule("GameFrame.UIModule"))
    if (IUIService* ui = Services::UI()) ui->CloseAllNow();
}

void GameFrameLoad::Start() {
  if (IPlatformSDKService* sdk = Services::SDK()) {
    // The name is stored even when the component is already gone; the Ref then only stops the
    // start.
    sdk->AdddStartGameAction([self = engine::Ref<GameFrameLoad>(this)](const std::string& gameName) {
      GlobalData::MineAppName = gameName;
      if (GameFrameLoad* load = self.Get()) load->StartEngineGame();
    });
  }
  CLog::Log("进入到GameFrameLoad场景");
  // The game switch blacked the screen out before it came here: nothing else uncovers it.
  if (IUIService* ui = Services::UI()) ui->TransitionShow(nullptr);
  GameFrameEntry::Shutdown();

  // The name "-1" means that no game is chosen: with a menu that leads to the platform's home,
  // without one to a wait on the first entry and to the platform's game view on later ones.
  const bool chosen = GlobalData::MineAppName != "-1";
  if (GameFrameEntry::IsGoGameMenu()) {
    if (!chosen) {
      if (IPlatformSDKService* sdk = Services::SDK()) sdk->GoUnionGameHomeStatic();
    } else if (!GameFrameEntry::GameMenuSceneName().empty()) {
      engine::SceneManager::LoadScene(GameFrameEntry::GameMenuSceneName());
    } else {
      CLog::Error("游戏菜单场景是空的");
    }
  } else if (chosen) {
    StartEngineGame();
  } else if (IsFirstEnterLoadScene) {
    // Wait for the platform to name a game.
    IsFirstEnterLoadScene = false;
  } else if (IPlatformSDKService* sdk = Services::SDK()) {
    sdk->ShowUnionGameStatic(GlobalData::EngineType, GlobalData::GameName);
  }
}

void GameFrameLoad::StartEngineGame() {
  IsStartInitialize = false;
  AppSetting::SetMineGameName(GlobalData::MineAppName);
  CreateModule("GameFrame.VersionMondule");
  if (AppSetting::UseNewRes) {
    CreateModule(kPackageResources);
  } else {
    CreateModule("GameFrame.AssetbundleModule");
    CreateModule("GameFrame.ResourcesModule");
  }
  queue_ = GameFrameEntry::GetAllModule();
  IsStartInitialize = true;
  // Cleared before InitializeModule, whose callback may run before it returns; clearing afterwards
  // would wipe that signal and stall the queue.
  InitializeNextGameFrameModule = false;
  if (queue_.empty()) {
    // Nothing to initialise: the next frame finishes the switch.
    InitializeNextGameFrameModule = true;
    return;
  }
  GameFrameModule* first = queue_.front();
  queue_.pop();
  InitializeModule(first);
}

void GameFrameLoad::InitializeModule(GameFrameModule* module) {
  // Noted before the call, so a module that completes at once in frame 100 still holds the next
  // one back until frame 101.
  lastInitFrame_ = engine::Time::FrameCount();
  ModuleArgs args;
  if (module->ModuleTypeName() == kPackageResources) args = {PackagePlayMode::Host, TeamType::Team3};
  GameFrameEntry::Initialize(
      module,
      [self = engine::Ref<GameFrameLoad>(this)] {
        if (GameFrameLoad* load = self.Get()) load->OneGameFrameModuleInitializeOver();
      },
      args);
}

void GameFrameLoad::Update() {
  // One module per frame, and the next only in a later frame than the last.
  if (!IsStartInitialize || !InitializeNextGameFrameModule) return;
  if (engine::Time::FrameCount() <= lastInitFrame_) return;
  InitializeNextGameFrameModule = false;
  // An empty queue here means that the last module, if there was one, has reported completion. A
  // module that never reports keeps the flag down, and the main scene is not loaded.
  if (queue_.empty()) {
    IsStartInitialize = false;
    GameFrameInitOver();
    return;
  }
  GameFrameModule* next = queue_.front();
  queue_.pop();
  InitializeModule(next);
}

void GameFrameLoad::GameFrameInitOver() {
  CLog::Log("模块Initialize完成");
  StartMineGame();
}

void GameFrameLoad::StartMineGame() {
  GameFrameEntry::Start();
  IResourceLoadService* resources = Services::ResourceLoad();
  // The engine loads the scene itself when there is no resource service or the service answers
  // false.
  if (!resources || !resources->LoadScene("MineGameMain")) engine::SceneManager::LoadScene("MineGameMain");
  if (!AppSetting::UseNewRes && GameFrameEntry::HasModuleType("GameFrame.ResourcesModule"))
    GameFrameEntry::ResourcesModuleUpdate(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

}  // namespace GameFrame
