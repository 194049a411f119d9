/*
 * Loads a level in steps spread over frames: fetch the layout text, read its records, check them
 * against the tables, have the builder place the board, then hand the cars to the level owner.
 * LoadRoutine does this for normal levels and WbjLoadRoutine for the side mode; both take their
 * number from serial_, so starting either ends the other at its next Ended check. The text, dark
 * and build callbacks write only to a shared PendingLoad, whose flags the routines poll.
 * Neighbours are reached mostly through the hooks, which have defaults over the game's singletons.
 */
#include "game/play/level/LevelLoader.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/GameModeController.h"
#include "game/play/level/GameSceneBuilder.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/sidemode/WbjGameSceneBuilder.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/WbjSceneGenerate.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

namespace {

// A missing entry and an entry whose main object is not text both end as none. done is called on
// either path, since the load routines wait until it has been.
void LoadTextAsset(const std::string& path, std::function<void(std::optional<std::string>)> done) {
  GameFrame::ResLoadHelper::LoadAsset(path, [path, done = std::move(done)](GameFrame::ResourcesInfo* entry) {
    std::shared_ptr<engine::TextAsset> text;
    if (entry) text = std::dynamic_pointer_cast<engine::TextAsset>(entry->mainObject());
    if (!text) {
      CLog::Error("配置不存在" + path);
      done(std::nullopt);
      return;
    }
    done(text->Text());
  });
}

// A load's progress, shared with the callbacks, which may outlive its
// routine when it is stopped.
template <typename Cars>
struct PendingLoad {
  // A flag apart from text, because a missing file also finishes the load and leaves text empty.
  bool loaded = false;
  std::optional<std::string> text;
  bool dark = false;
  bool built = false;
  Cars cars;
  std::string buildError;
};

template <typename Cars>
std::shared_ptr<PendingLoad<Cars>> StartLayoutLoad(const LevelLoaderHooks& hooks, const std::string& path) {
  // Created before the hook runs and held by its callback, so the text may arrive during the
  // loadText call or long after the routine has gone.
  auto pending = std::make_shared<PendingLoad<Cars>>();
  hooks.loadText(path, [pending](std::optional<std::string> t) {
    pending->text = std::move(t);
    // Raised after the text is stored, so a routine that sees loaded finds the text in place.
    pending->loaded = true;
  });
  return pending;
}

// Each hook is filled only when empty, so a test can replace one and keep the rest. The defaults
// look up their singletons when called, not here, which lets a loader be made before the scene's
// objects exist.
void FillDefaults(LevelLoaderHooks& h) {
  if (!h.loadText) h.loadText = LoadTextAsset;
  if (!h.createBuilder)
    h.createBuilder = []() -> std::unique_ptr<IGameSceneBuilder> {
      auto builder = std::make_unique<GameSceneBuilder>();
      if (auto* road = engine::GameObject::FindObjectOfType<RoadMeshGenerate>(true)) road->SetGameObjects(*builder);
      return builder;
    };
  if (!h.levelType) h.levelType = [] { return LevelControl::I()->levelType; };
  if (!h.isLevelMode)
    h.isLevelMode = [] { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::LevelModel; };
  if (!h.ownerExists) h.ownerExists = [] { return GameManager::Instance() != nullptr; };
  if (!h.disposeOwner)
    h.disposeOwner = [] {
      if (GameManager* gm = GameManager::Instance()) {
        gm->PauseGame();
        gm->Dispose();
      }
    };
  if (!h.onLevelLoadFinish)
    h.onLevelLoadFinish = [](IGameSceneBuilder::Cars cars) {
      if (GameManager* gm = GameManager::Instance()) gm->OnLevelLoadFinish(cars);
    };
  if (!h.hasLevelRow)
    h.hasLevelRow = [](int32_t id) { return FindRow(ConfigMgr::Instance().dicLevel, id) != nullptr; };
  if (!h.sideSceneExists) h.sideSceneExists = [] { return WbjSceneControl::Instance() != nullptr; };
  if (!h.disposeSideScene)
    h.disposeSideScene = [] {
      if (WbjSceneControl* side = WbjSceneControl::Instance()) {
        side->PauseGame();
        side->Dispose();
      }
    };
  if (!h.createWbjBuilder)
    h.createWbjBuilder = []() -> std::unique_ptr<WbjGameSceneBuilder> {
      auto builder = std::make_unique<WbjGameSceneBuilder>();
      WbjSceneControl* side = WbjSceneControl::Instance();
      if (WbjSceneGenerate* road = side ? side->roadMeshGenerate.Get() : nullptr) road->SetGameObjects(*builder);
      return builder;
    };
  if (!h.isWbjMode)
    h.isWbjMode = [] { return LevelControl::I()->GetCurrentGameMode() == Wbj_MineGameModel::WbjChallengeModel; };
  if (!h.cameraRow) h.cameraRow = [](int32_t id) { return FindRow(ConfigMgr::Instance().dicLevelCamera, id); };
  if (!h.onWbjLoadFinish)
    h.onWbjLoadFinish = [](std::vector<WbjPlayerControl*> cars, engine::Vector3 cameraPos) {
      if (WbjSceneControl* side = WbjSceneControl::Instance()) {
        side->OnLevelLoadFinish(cars);
        side->SetCameraPos(cameraPos);
      }
    };
}

}  // namespace

// After this no hook is empty, so the routines can call them; calling an empty std::function would
// throw.
LevelLoader::LevelLoader(LevelLoaderHooks hooks) : hooks_(std::move(hooks)) { FillDefaults(hooks_); }

// The routines use this object's members, so they are stopped before any member is destroyed.
LevelLoader::~LevelLoader() { host_.StopAllRoutines(); }

void LevelLoader::LoadLevel(int32_t levelId, LoadLevelSetting setting, Done onLoadFinish, Done onCameraMoveComplete,
                            Failed onLoadFailed) {
  // A newer load ends the one still running at its next wait, and the build
  // it may have started: both would work on one builder.
  if (sceneBuilder_) sceneBuilder_->StopBuilding();
  // The serial is raised before the routine starts: if the running load holds 4, this one gets 5,
  // and Ended(4) is true from then on, so the older load stops at its next check without a
  // callback.
  host_.StartRoutine(LoadRoutine(++serial_, levelId, setting, std::move(onLoadFinish),
                                 std::move(onCameraMoveComplete), std::move(onLoadFailed)));
}

// The side-mode load takes the setting but never darkens the screen, and always lightens it.
void LevelLoader::LoadWbjLevel(int32_t levelId, LoadLevelSetting, Done onLoadFinish, Done onCameraMoveComplete,
                               Failed onLoadFailed) {
  host_.StartRoutine(WbjLoadRoutine(++serial_, levelId, std::move(onLoadFinish), std::move(onCameraMoveComplete),
                                    std::move(onLoadFailed)));
}

void LevelLoader::Fail(int32_t levelId, const std::string& why, const Failed& onLoadFailed) {
  CLog::Error("level load stopped:", levelId, why);
  // A stopped load must not leave the screen dark over the home it returns to.
  if (ILevelSceneSwitch* sceneSwitch = LevelServices::OpenSceneSwitch()) sceneSwitch->DoSceneLight();
  if (onLoadFailed) onLoadFailed(why);
}

engine::Routine LevelLoader::WbjLoadRoutine(uint64_t serial, int32_t levelId, Done onLoadFinish,
                                            Done onCameraMoveComplete, Failed onLoadFailed) {
  auto fail = [&](const std::string& why) { Fail(levelId, why, onLoadFailed); };
  // A builder left from an earlier load means a side board may be up, so it is paused and disposed
  // first. If its scene controller is gone, the load ends with no callback at all.
  if (wbjSceneBuilder_) {
    if (!hooks_.sideSceneExists()) co_return;
    hooks_.disposeSideScene();
  }
  // The puzzle's board stays built: only its play stops.
  if (GameManager* owner = GameManager::Instance()) owner->PauseGame();
  const LayoutFileChoice file = ChooseWbjLayoutFile(levelId);
  auto pending = StartLayoutLoad<std::vector<WbjPlayerControl*>>(hooks_, file.path);
  PendingLoad<std::vector<WbjPlayerControl*>>* const state = pending.get();
  co_await engine::WaitUntil{[state] { return state->loaded; }};
  if (Ended(serial)) co_return;
  auto read = ReadLayoutWbj(pending->text);
  if (!read.error.empty()) {
    fail(file.path + ": " + read.error);
    co_return;
  }
  // Stored before the empty check, so a text without records leaves wbjLevelRules_ empty, while an
  // unreadable text keeps the former records.
  wbjLevelRules_ = std::move(read.records);
  // A text without "Datas" is no read error, so it is caught here; front() below also relies on at
  // least one record.
  if (wbjLevelRules_.empty()) {
    fail(file.path + ": no records");
    co_return;
  }
  std::shared_ptr<const LevelCameraConfig> camera = hooks_.cameraRow(levelId);
  if (!camera) {
    fail("no level camera row " + std::to_string(levelId));
    co_return;
  }
  // Unless camera_pos has exactly three numbers, the default-constructed position is passed on.
  engine::Vector3 cameraPos;
  if (camera->camera_pos.size() == 3)
    cameraPos = {float(camera->camera_pos[0]), float(camera->camera_pos[1]), float(camera->camera_pos[2])};
  CLog::Log("camera_pos", cameraPos.x, cameraPos.y, cameraPos.z);

  bool reGenerateScene = true;
  if (wbjSceneBuilder_) {
    // Reuse needs both the same level and the challenge mode: a builder on level 7 given records
    // of level 7 in that mode yields false, and any other mix yields true.
    reGenerateScene = !(wbjSceneBuilder_->levelID() == wbjLevelRules_.front().level_id && hooks_.isWbjMode());
  } else {
    if (hooks_.createWbjBuilder) wbjSceneBuilder_ = hooks_.createWbjBuilder();
    if (!wbjSceneBuilder_) {
      fail("no side-mode builder");
      co_return;
    }
  }
  const ConfigMgr& tables = ConfigMgr::Instance();
  if (std::string e = wbjSceneBuilder_->InitGameSceneBuilder(camera, wbjLevelRules_, tables.dicWbjSceneModel,
                                                             tables.dicSceneModelRandom);
      !e.empty()) {
    fail(e);
    co_return;
  }
  GameFrame::MsgDispatcher::SendMessage("ResetGameEmojiState");
  if (Ended(serial)) co_return;
  host_.StartRoutine(wbjSceneBuilder_->GenerateScene(
      reGenerateScene, [pending](std::vector<WbjPlayerControl*> c, const std::string& e) {
        pending->cars = std::move(c);
        pending->buildError = e;
        pending->built = true;
      }));
  co_await engine::WaitUntil{[state] { return state->built; }};
  if (Ended(serial)) co_return;
  if (!pending->buildError.empty()) {
    fail(pending->buildError);
    co_return;
  }
  if (ILevelSceneSwitch* sceneSwitch = LevelServices::OpenSceneSwitch()) sceneSwitch->DoSceneLight();
  hooks_.onWbjLoadFinish(std::move(pending->cars), cameraPos);
  // No camera move is awaited here: both callbacks run straight after the hand-over, in this
  // order.
  if (onCameraMoveComplete) onCameraMoveComplete();
  if (onLoadFinish) onLoadFinish();
}

// The layout, table and record checks come before this load darkens the screen; only a build
// failure comes after that and relies on Fail to lighten it again.
engine::Routine LevelLoader::LoadRoutine(uint64_t serial, int32_t levelId, LoadLevelSetting setting,
                                         Done onLoadFinish, Done onCameraMoveComplete, Failed onLoadFailed) {
  auto fail = [&](const std::string& why) { Fail(levelId, why, onLoadFailed); };
  if (sceneBuilder_) {
    // A builder without its level owner: the scene is gone, nothing to load into.
    if (!hooks_.ownerExists()) co_return;
    hooks_.disposeOwner();
  }
  const LayoutFileChoice file = ChooseLayoutFile(hooks_.levelType(), levelId);
  auto pending = StartLayoutLoad<IGameSceneBuilder::Cars>(hooks_, file.path);
  // Waits capture a plain pointer: the frame keeps `pending` alive, and the
  // compiler mishandles awaited temporaries with non-trivial destructors.
  PendingLoad<IGameSceneBuilder::Cars>* const state = pending.get();
  co_await engine::WaitUntil{[state] { return state->loaded; }};
  if (Ended(serial)) co_return;
  const std::optional<std::string>& text = pending->text;

  std::string error;
  size_t count = 0;
  // Any form but A is read as B. Only the matching vector is replaced, so the other may still hold
  // records of an earlier load.
  if (file.form == LayoutForm::A) {
    auto read = ReadLayoutA(text);
    error = read.error;
    // Moved before the error check, so unlike in the side mode a failed read also replaces the
    // stored records.
    levelRulesA_ = std::move(read.records);
    count = levelRulesA_.size();
  } else {
    auto read = ReadLayoutB(text);
    error = read.error;
    levelRulesB_ = std::move(read.records);
    count = levelRulesB_.size();
  }
  if (!error.empty()) {
    fail(file.path + ": " + error);
    co_return;
  }
  if (count == 0) {
    fail(file.path + ": no records");
    co_return;
  }
  // The level-init state has made levelId the current level before loading.
  CLog::LogByColor(std::string_view("00FF00"), "path:" + file.path + ",levelID:" + std::to_string(levelId));

  bool reGenerateScene = true;
  if (sceneBuilder_) {
    // The comparison uses the number in the file name, not levelId. With the builder on 12 and
    // loadLevelId 12 in level mode the result is false and the board is reused; in another mode it
    // is rebuilt. It must come before InitGameSceneBuilder, which changes what levelID returns.
    reGenerateScene = !(sceneBuilder_->levelID() == file.loadLevelId && hooks_.isLevelMode());
  } else {
    if (hooks_.createBuilder) sceneBuilder_ = hooks_.createBuilder();
    if (!sceneBuilder_) {
      fail("no board builder");
      co_return;
    }
  }
  if (!hooks_.hasLevelRow(levelId)) {
    fail("no level table row " + std::to_string(levelId));
    co_return;
  }
  error = file.form == LayoutForm::A ? sceneBuilder_->InitGameSceneBuilder(levelRulesA_, levelId)
                                     : sceneBuilder_->InitGameSceneBuilder(levelRulesB_, levelId);
  if (!error.empty()) {
    fail(error);
    co_return;
  }
  if (Ended(serial)) co_return;
  // A reused board has nothing to hide, so the screen is not darkened for it. Without a scene
  // switch the wait is skipped as well, since no callback would ever set dark.
  if (ILevelSceneSwitch* sceneSwitch = LevelServices::OpenSceneSwitch();
      sceneSwitch && setting.darkTransition && reGenerateScene) {
    sceneSwitch->DoSceneDark([pending] { pending->dark = true; });
    co_await engine::WaitUntil{[state] { return state->dark; }};
    if (Ended(serial)) co_return;
  }

  host_.StartRoutine(
      sceneBuilder_->GenerateScene(reGenerateScene, [pending](IGameSceneBuilder::Cars c, const std::string& e) {
        pending->cars = std::move(c);
        pending->buildError = e;
        pending->built = true;
      }));
  co_await engine::WaitUntil{[state] { return state->built; }};
  if (Ended(serial)) co_return;
  if (!pending->buildError.empty()) {
    fail(pending->buildError);
    co_return;
  }
  // Lightening follows its own setting: with darkTransition on and lightTransition off the screen
  // is still dark at the hand-over.
  if (ILevelSceneSwitch* sceneSwitch = LevelServices::OpenSceneSwitch();
      sceneSwitch && setting.lightTransition && reGenerateScene)
    sceneSwitch->DoSceneLight();
  hooks_.onLevelLoadFinish(std::move(pending->cars));
  if (onCameraMoveComplete) onCameraMoveComplete();
  if (onLoadFinish) onLoadFinish();
}
