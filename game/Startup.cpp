#include "game/online/AntiAddiction.h"
#include "game/ads/AdsRegistration.h"
#include "game/Startup.h"
#include "framework/ui/windows/ConfirmTips.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/data/GameFrameLang.h"

#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/render/Material.h"
#include "framework/ui/widgets/FontOutline.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/front/SampleScene.h"
#include "engine/core/LayerMask.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/UiComponents.h"
#include "framework/boot/APPInfo.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/runtime/GameFrameLoad.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/net/HttpManager.h"
#include "framework/net/NetRegistration.h"
#include "framework/resources/AtlasLoader.h"
#include "framework/resources/ResourcesRegistration.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/audio/AudioRegistration.h"
#include "game/activity/ActivityRegistration.h"
#include "game/boot/GameStart.h"
#include "game/boot/EvaluateServices.h"
#include "game/boot/OfferScreens.h"
#include "game/debugger/DebuggerRegistration.h"
#include "game/debugger/log/ConsoleLogServicesImpl.h"
#include "game/events/EventsRegistration.h"
#include "game/online/ReportServices.h"
#include "game/play/PlayRegistration.h"
#include "game/play/board/BoardHelpers.h"
#include "game/shell/ShellRegistration.h"
#include "game/shell/home/HomeRegistration.h"
#include "game/shell/offers/OffersRegistration.h"
#include "game/shell/skins/SkinsRegistration.h"
#include "game/shell/start/CameraControl.h"
#include "game/ui/ScreensRegistration.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/sim/SimulatedSdk.h"

// Registration: one scheme for the whole program.
//
// Every type that is created by its name (component, framework module, data
// model, window, SDK class, logic controller) is registered by a plain
// function of the library that holds it: engine::RegisterUiComponents(),
// GameFrame::RegisterCoreTypes(), GameFrame::RegisterResourceTypes(), ...
// RegisterProgramTypes() below calls each of them, and every way the program
// starts (carpark, the game harness) goes through GameProgram::Start, which
// calls it. A library that adds a type adds one line to its own function; a
// new library adds its function here. Static initialisers are not used: the
// linker drops an object file of a static library that nothing names, and
// its registration with it.
//
// Each library that keeps global state has a reset function beside its
// registration function; ResetProgramState() calls them all, so a restart or
// a game switch starts from the same clean state.

void RegisterProgramTypes() {
  engine::RegisterRenderComponents();
  engine::RegisterAudioComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterUiComponents();
  engine::RegisterPathComponents();
  GameFrame::RegisterCoreTypes();
  GameFrame::RegisterResourceTypes();
  GameFrame::RegisterUiTypes();
  RegisterSdkTypes();
  RegisterComplianceTypes();
  RegisterItemAndEventTypes();
  RegisterPlayTypes();
  RegisterShellTypes();
  RegisterActivityTypes();
  RegisterOfferTypes();
  RegisterSkinTypes();
  RegisterHomeTypes();
  RegisterScreenTypes();
  RegisterDebuggerTypes();
}

void ResetProgramState() {
  GameFrame::ResetCoreState();
  GameFrame::ResetResourceState();
  GameFrame::ResetNetState();
  GameFrame::ResetUiState();
  GameFrame::ResetAudioState();
  ResetSdkState();
  ResetComplianceState();
  engine::LayerMask::ResetLayerNames();
  engine::SortingLayer::Reset();
  engine::BuiltinResources::Instance().Clear();
  ResetItemAndEventState();
  ResetShellState();
  ResetAdsState();
  ResetPlayState();
  ResetActivityState();
  ResetScreenState();
  ResetDebuggerState();
}

namespace {

// The project's layers beyond the engine's built-in five (Default,
// TransparentFX, Ignore Raycast, Water, UI); the board's layers join here.
struct ProjectLayer {
  int layer;
  const char* name;
};
const std::vector<ProjectLayer>& ProjectLayers() {
  static const std::vector<ProjectLayer> layers = {};
  return layers;
}

void NameLayers() {
  engine::LayerMask::ResetLayerNames();
  for (const ProjectLayer& l : ProjectLayers()) engine::LayerMask::SetLayerName(l.layer, l.name);
  LayConst::SetProjectLayerNames();
  engine::SortingLayer::SetLayers(GameFrame::UISortingLayers());
}

// The start scene: the UI canvas with its camera announced to the camera
// stack, the testers' console, and one object with the game's hooks and the
// start-up entry and the atlas loader.
void BuildStartScene(const StartupOptions& options) {
  engine::GameObject* canvas = GameFrame::CreateUICanvas();
  if (engine::Transform* ui = canvas->transform()->Find("UICamera"))
    ui->gameObject()->AddComponent<PipelineCamera>(kUICameraSort, false, true);
  // The testers' console, above the game from the first frame (inactive in a release build).
  CreateDebuggerSystem();
  engine::GameObject* go = engine::GameObject::Create(std::string(kStartSceneName));
  go->SetActive(false);
  options.startHooks(*go);
  // Answers sprites whose atlas is not in memory (older resource mode only).
  go->AddComponent<GameFrame::AtlasLoader>();
  auto* entry = go->AddComponent<GameFrame::GameStartEntry>();
  entry->AppName = options.appName;
  entry->m_Fastmode = options.fastMode;
  entry->m_AutoSaveData = options.autoSaveData;
  go->SetActive(true);
}

// The object templates of the game build's own resources, shipped beside the
// streaming assets (builtin/<name>.prefab): the play notice, the rating
// prompt and the framework's confirm and wait panels.
void AddBuiltinTemplates() {
  for (const char* name : {"AntiAddiction", "UI/EvaluateUI", GameFrame::ConfirmTips::kConfirmTemplate,
                           GameFrame::ConfirmTips::kWaitTemplate}) {
    const auto path = std::filesystem::path(engine::Application::StreamingAssetsPath()) / "builtin" / (std::string(name) + ".prefab");
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    if (tree.is_object()) engine::BuiltinResources::Instance().Add(std::make_shared<engine::ObjectTemplate>(name, std::move(tree)));
    else engine::Log::Warning(std::string("a built-in template does not read: ") + path.string());
  }
}

// The materials of the game build's own resources (builtin/Materials/<name>.mat),
// found by templates under <name>: the outline text material, named after its shader.
void AddBuiltinMaterials() {
  for (const char* name : {GameFrame::FontOutline::OutlineShaderName}) {
    const auto path = std::filesystem::path(engine::Application::StreamingAssetsPath()) / "builtin" / "Materials" /
                      (std::string(name) + ".mat");
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    auto m = engine::MaterialFromJson(std::string(name) + ".mat", nlohmann::json::parse(in, nullptr, false));
    if (!m) {
      engine::Log::Warning(std::string("a built-in material does not read: ") + path.string());
      continue;
    }
    engine::BuiltinResources::Instance().Add(std::make_shared<engine::MaterialAsset>(name, std::move(m)));
  }
}

}  // namespace

std::unique_ptr<GameProgram> GameProgram::Start(engine::Engine& engine, StartupOptions options) {
  auto program = std::make_unique<GameProgram>(Key{});
  program->options_ = std::move(options);
  if (!program->options_.startHooks)
    program->options_.startHooks = [](engine::GameObject& go) { go.AddComponent<GameStart>(); };
  const StartupOptions& o = program->options_;

  ResetProgramState();
  RegisterProgramTypes();
  program->services_ = GameFrame::RegisterNetDataServices();
  program->services_.push_back(GameFrame::RegisterUiServices());
  program->services_.push_back(GameFrame::RegisterAudioServices());
  program->services_.push_back(GameFrame::RegisterInputServices());
  GameFrame::InstallTemplateAssetLookup();
  NameLayers();
  if (o.randomSeed) GameFrame::RandomHelper::Seed(*o.randomSeed);

  engine::RegisterSampleScene(engine);
  GameFrame::GameFrameLoad::RegisterSwitchScene();
  engine.RegisterScene(std::string(kStartSceneName), [o](engine::Scene&) { BuildStartScene(o); });
  // The content's scenes (the game scene) are found in the loaded bundles.
  engine::InstallBundleSceneSource();

  // Off Android the simulated SDK answers the Java bridge.
  SimulatedSdk::Install();
  SimulatedSdk::LoadBuiltinSettings();
  if (o.testerBuild) SimulatedSdk::SetAnswer("isDebugVersion", true);
  AddBuiltinTemplates();
  AddBuiltinMaterials();
  // The framework's own texts ship unchanged beside the streaming assets.
  GameFrame::GameFrameLang::SetBuiltinResources(std::make_shared<GameFrame::DirectoryTextSource>(
      std::filesystem::path(engine::Application::StreamingAssetsPath()) / "builtin"));
  program->sdk_ = std::make_unique<SdkServices>();
  for (auto& r : RegisterReportServices()) program->services_.push_back(std::move(r));
  for (auto& r : RegisterOfferScreenServices()) program->services_.push_back(std::move(r));
  for (auto& r : RegisterConsoleLogServices()) program->services_.push_back(std::move(r));
  for (auto& r : RegisterEvaluateServices()) program->services_.push_back(std::move(r));

  GameFrame::APPInfo::InitializeApp();

  if (!o.firstScene.empty()) {
    program->firstSceneLoaded_ = engine.LoadScene(o.firstScene, engine::LoadSceneMode::Single);
  }
  return program;
}

void GameProgram::QuitAsPlayer() {
  GameFrame::UserDataPrefs::OnSave();
  GameFrame::DataManagerPool::Instance().SaveData();
  // Sent now: the sender's next periodic round never comes once the game ends.
  GameFrame::DataManagerPool::Instance().PushDataToServer();
  // The game's own way out, as a switch to another game takes it: its exit
  // procedure saves the options and sends "ExitGame", which ends the entry.
  if (GameFrame::GameStartEntry::EnterGame) GameFrame::MsgDispatcher::SendMessage("ReadyExitGame");
  engine::Application::Quit();
}

GameProgram::GameProgram(Key) {}
GameProgram::~GameProgram() = default;
