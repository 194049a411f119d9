/*
 * Runs start-up as a chain: Awake initialises the version module, and each On...Ready step
 * initialises the next module with its successor as the completion callback. OnProceduresReady
 * then hands over to the game's hooks, whose answers come back through OnLoadingUIShow, which has
 * the configuration read, and OnInitConfigOver, which starts the game logic. A module may complete
 * on a later frame, so the continuations hold a reference that can be found empty instead of a
 * bare pointer. Update follows the flags these steps leave behind, and "ExitGame" ends the run.
 */
#include "framework/boot/GameStartEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/DataManagerPool.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/GamePath.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/LangModule.h"
#include "framework/data/MineGameLogicModule.h"
#include "framework/Services.h"
#include "framework/storage/UserDataPrefs.h"

namespace GameFrame {

namespace {

// Registered names are namespace-qualified, so "UIModule" is looked up as "GameFrame.UIModule".
GameFrameModule* Module(const char* shortName) { return GameFrameEntry::GetModule(std::string("GameFrame.") + shortName); }

// The step's continuation, dropped when the entry is gone by the time the module completes.
template <class F>
std::function<void()> Continue(GameStartEntry* self, F step) {
  return [ref = engine::Ref<GameStartEntry>(self), step] {
    if (auto* e = ref.Get()) (e->*step)();
  };
}

}  // namespace

void GameStartEntry::InitLog(const std::string& line) const {
  if (isShowInitGameLog) CLog::Log(line);
}

void GameStartEntry::Awake() {
  AppSetting::gameCode = gameCode;

  hooks_ = startHooks.Get();
  if (!hooks_) hooks_ = GetComponent<IGameStart>();
  if (!hooks_) {
    CLog::Error("游戏启动失败，缺少游戏启动入口脚本");
    return;
  }
  // Must precede the module chain: LoadingUIShow() and InitConfigOver() do nothing while the hooks
  // have no entry, and start-up would stop at the loading screen.
  hooks_->SetEntry(this);
  AppSetting::SetCultureBasedOnSetting();
  // GlobalData's values replace the component's own settings here, before the name is passed on
  // below and before OnProceduresReady hands the language pair to LangModule.
  if (AppSetting::IsGameColletion) {
    AppName = GlobalData::MineAppName;
    langLibrary = GlobalData::localELangLibrary;
    appDefaultLangType = GlobalData::appDefaultLangType;
  }
  AppSetting::SetMineGameName(AppName);
  // The continuations and Update both need this object, so it has to outlive the start scene.
  engine::Object::DontDestroyOnLoad(gameObject());
  UserDataPrefs::OnInit();
  GameFrameEntry::Initialize(Module("VersionMondule"), Continue(this, &GameStartEntry::OnVersionReady));
}

void GameStartEntry::OnVersionReady() {
  InitLog("VersionMondule初始化完成");
  // The two resource modes part here and meet again in OnResourcesReady; the old mode's module
  // gets no arguments.
  if (!AppSetting::UseNewRes) {
    GameFrameEntry::Initialize(Module("AssetbundleModule"), Continue(this, &GameStartEntry::OnResourcesReady));
    return;
  }
  TeamType team = hooks_->GetNewResLoadCDNTeamType();
  PackagePlayMode mode;
  std::string prefix;
  // Web mode is forced just when IsXYXEnvironment() is true and IsXYXNativeMode() is false; the
  // hook's play mode is then not asked for. The team comes from the hook either way.
  if (!AppSetting::IsXYXEnvironment() || AppSetting::IsXYXNativeMode()) {
    mode = hooks_->GetNewResLoadAppPlayMode();
    prefix = "cdnTeamType:";
  } else {
    mode = PackagePlayMode::Web;
    prefix = "cdnTeamTypeXYX:";
  }
  CLog::Log(prefix + ToLogString(team) + " appPlayMode:" + ToLogString(mode));
  // Arguments travel by position as std::any, which gives its value back only for the exact type:
  // play mode first, team second.
  GameFrameEntry::Initialize(Module("YOResourcesModule"), Continue(this, &GameStartEntry::OnResourcesReady),
                             {std::any(mode), std::any(team)});
}

void GameStartEntry::OnResourcesReady() {
  InitLog("资源模块初始化完成");
  if (AppSetting::UseNewRes) {
    GameFrameEntry::Initialize(Module("UIModule"), Continue(this, &GameStartEntry::OnUIReady));
    return;
  }
  // The old mode takes one more step, ResourcesModule, before the UI; both modes continue in
  // OnUIReady.
  GameFrameEntry::Initialize(Module("ResourcesModule"), [ref = engine::Ref<GameStartEntry>(this)] {
    if (auto* e = ref.Get()) GameFrameEntry::Initialize(Module("UIModule"), Continue(e, &GameStartEntry::OnUIReady));
  });
}

void GameStartEntry::OnUIReady() {
  InitLog("UI模块初始化完成，开始初始化其他次级模块");
  // No continuation is given, so the chain does not wait for these modules: one that calls
  // FinishInit() on a later frame does not hold up ProcedureManager.
  for (const char* name :
       {"LangModule", "FsmManager", "MineGameLogicModule", "TimeModule", "EffectModule", "ObjectPoolManager"})
    GameFrameEntry::Initialize(Module(name), nullptr);
  GameFrameEntry::Initialize(Module("ProcedureManager"), Continue(this, &GameStartEntry::OnProceduresReady));
}

void GameStartEntry::OnProceduresReady() {
  GameFrameEntry::Start();
  InitLog("核心模块初始化完成");
  GamePath::Instance().FindMineGamePath();
  // From now until OnInitConfigOver, Update drives the resource module alone.
  resourceUpdate_ = true;
  if (auto* lang = GameFrameEntry::GetModule<LangModule>()) lang->SetLocalLangLibrary(langLibrary, appDefaultLangType);
  // Delivery is synchronous, so the listeners have all run before the hooks are asked for the
  // loading screen.
  MsgDispatcher::SendMessage("GF_InitFinish");
  hooks_->InitPatchManager();
}

void GameStartEntry::OnLoadingUIShow() {
  InitLog("LoadingUIOpen");
  if (auto* sdk = Services::SDK()) sdk->EngineGameStart_Override();
  auto* loader = Services::ResourceLoad();
  engine::Ref<GameStartEntry> ref(this);
  if (AppSetting::UseNewRes) {
    // Web play mode hands the loaded assets to ConfigRead before the hook runs. In other play
    // modes, or with no loader, the hook is called at once.
    if (loader && loader->IsWebPlayMode()) {
      CLog::Log("WebPlayMode Laod ALL Config");
      loader->LoadAllAssets("all", [ref](const std::vector<ConfigAsset>& assets) {
        ConfigRead::SetDictForNewResWebgl(assets);
        if (auto* e = ref.Get()) e->hooks_->InitConfig_newRes();
      });
    } else {
      hooks_->InitConfig_newRes();
    }
    return;
  }
  if (!loader) {
    CLog::Error("ConfigLoad: no resource front end to load data/config");
    return;
  }
  loader->LoadAsset("data/config", [ref](ResourcesInfo* configBundle) {
    auto* e = ref.Get();
    if (!e) return;
    e->InitLog("ConfigLoadOver");
    e->hooks_->InitConfig(configBundle);
  });
}

void GameStartEntry::OnInitConfigOver() {
  InitLog("开始初始化进游戏前的逻辑");
  if (AppSetting::IsGameColletion) {
    // The collection's physics settings; the engine has no sleep threshold,
    // quality or shadow settings to apply.
    engine::Physics::SetGravity(engine::Vector3(0, -9.81f, 0));
    // 0.02 s per step gives 50 physics steps per second of game time.
    engine::Time::SetFixedDeltaTime(0.02f);
  }
  hooks_->SetLayerCollisionMatrix();
  hooks_->MnieGameProjectSetting();
  // Procedures and controllers are registered before InitCtrl and StartGame run, so both find them
  // in place.
  hooks_->RegisterProcedure();
  hooks_->RegisterLogicCtr();
  if (auto* audio = Services::Audio()) audio->InitAudioManager();
  if (auto* logic = GameFrameEntry::GetModule<MineGameLogicModule>()) logic->InitCtrl(!m_Fastmode);
  // The flags change together: leaving resourceUpdate_ set would make Update call both
  // ResourcesModuleUpdate and the full update in one frame.
  logicStarted_ = true;
  resourceUpdate_ = false;
  InitLog("开始游戏");
  GameFrameEntry::CommonSettings();
  if (auto* report = Services::Report()) report->StartMineGame();
  // Added before StartGame() so that an "ExitGame" sent from within it is heard. The receiver and
  // member pointer form the key that OnDestroy removes it by.
  MsgDispatcher::AddEventListener("ExitGame", this, &GameStartEntry::OnExitGame);
  hooks_->StartGame();
}

void GameStartEntry::Update() {
  // OnExitGame sets this before it requests destruction, so no module is updated from here
  // whenever that takes effect.
  if (exited_) return;
  const float dt = engine::Time::DeltaTime();
  const float realDt = engine::Time::UnscaledDeltaTime();
  if (resourceUpdate_) GameFrameEntry::ResourcesModuleUpdate(dt, realDt);
  if (logicStarted_) GameFrameEntry::Update(dt, realDt);
}

void GameStartEntry::OnApplicationFocus(bool focused) {
  InitLog(std::string("OnApplicationFocus:") + (focused ? "True" : "False"));
  if (!EnterGame) return;
  // The argument is the pause state: losing focus sends true, regaining it sends false.
  // IsLookVideo holds back the message but not the save below.
  if (!GlobalData::IsLookVideo) MsgDispatcher::SendMessage("GamePause", !focused);
  if (!focused && m_AutoSaveData) {
    SaveAll();
    InitLog("数据存储完成");
  }
}

// Saves whatever m_AutoSaveData and EnterGame say, unlike the focus handler.
void GameStartEntry::OnApplicationQuit() {
  SaveAll();
  // Sent now: the sender's next periodic round never comes once the game ends.
  DataManagerPool::Instance().PushDataToServer();
}

// The removal finds nothing, and does nothing, if start-up never reached OnInitConfigOver or
// OnExitGame has already replaced the bus.
void GameStartEntry::OnDestroy() {
  // Destroyed without "ExitGame" (its scene unloaded): the bus must not keep calling it.
  MsgDispatcher::RemoveEventListener("ExitGame", this, &GameStartEntry::OnExitGame);
}

void GameStartEntry::SaveAll() {
  UserDataPrefs::OnSave();
  DataManagerPool::Instance().SaveData();
}

void GameStartEntry::OnExitGame(const MsgArgs*) {
  InitLog("客户端逻辑退出完成，开始释放资源");
  if (auto* audio = Services::Audio()) audio->DestroyAudioManager();
  exited_ = true;
  if (auto* iap = Services::Iap()) iap->CloseIapProcedure();
  engine::Object::Destroy(gameObject());
  // Found by name: asking UpdateManager for its instance would make one just to destroy it.
  if (auto* updates = engine::GameObject::Find("UpdateManager")) engine::Object::Destroy(updates);
  UserDataPrefs::OnSave();
  // This handler runs inside a send of the very bus being replaced. The walk keeps its entries,
  // and "ExitGame" handlers added after this one are not called.
  MsgDispatcher::ClearEvent();
  EnterGame = false;
}

}  // namespace GameFrame
