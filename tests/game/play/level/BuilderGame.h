#pragma once
// The booted game of a player at home, with a level loader of its own over
// the game scene: the owner, camera and finish calls are recorded, and the
// mode, the skin and the layout text are the caller's.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/level/GameSceneBuilder.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "tests/support/GameHarness.h"

namespace leveltest {

inline testsupport::GameHarnessOptions ShippedContent() {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  return o;
}

struct BuilderGame {
  testsupport::GameHarness game{ShippedContent()};
  std::vector<std::string> calls;
  std::vector<PlayerControl*> handed;
  std::string failure;
  bool levelMode = true;
  int32_t levelType = 1;
  std::string skinName = "Env_2001";
  bool doubleQueue = false;
  bool passActive = false;
  std::optional<std::string> layoutText;
  GameSceneBuilder* builder = nullptr;
  std::unique_ptr<LevelLoader> loader;

  bool BootToLogin() {
    if (!game.LoadScene(kStartSceneName)) return false;
    return game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); });
  }

  // A player past level 1 is shown home: the game scene waits with no board.
  bool Boot() {
    if (!BootToLogin()) return false;
    LevelControl::I()->LevelRecord()->Jump(5);
    LevelControl::I()->LevelRecord()->Save();
    game.Restart();
    if (!BootToLogin()) return false;
    if (!game.StepUntil([] { return engine::GameObject::FindObjectOfType<RoadMeshGenerate>() != nullptr; }))
      return false;
    // Home hid the board's scene; a level's opening shows it again.
    engine::GameObject::FindObjectOfType<RoadMeshGenerate>()->ShowSceneGo(true);
    if (!ParkingControl::Instance() || !ParkingControl::Instance()->GetParkingMonos().empty()) return false;

    LevelLoaderHooks hooks;
    hooks.levelType = [this] { return levelType; };
    hooks.isLevelMode = [this] { return levelMode; };
    hooks.ownerExists = [] { return true; };
    hooks.disposeOwner = [this] { calls.push_back("dispose"); };
    hooks.onLevelLoadFinish = [this](IGameSceneBuilder::Cars cars) {
      calls.push_back("owner");
      handed = std::move(cars);
    };
    hooks.createBuilder = [this]() -> std::unique_ptr<IGameSceneBuilder> {
      SceneBuilderHooks h;
      h.envSkinName = [this] { return skinName; };
      h.doubleQueue = [this] { return doubleQueue; };
      h.passActive = [this] { return passActive; };
      auto b = std::make_unique<GameSceneBuilder>(h);
      engine::GameObject::FindObjectOfType<RoadMeshGenerate>()->SetGameObjects(*b);
      builder = b.get();
      return b;
    };
    hooks.loadText = [this](const std::string& path, std::function<void(std::optional<std::string>)> done) {
      if (layoutText) return done(layoutText);
      GameFrame::ResLoadHelper::LoadAsset(path, [done](GameFrame::ResourcesInfo* e) {
        auto t = e ? std::dynamic_pointer_cast<engine::TextAsset>(e->mainObject()) : nullptr;
        done(t ? std::optional<std::string>(t->Text()) : std::nullopt);
      });
    };
    loader = std::make_unique<LevelLoader>(hooks);
    loader->OnInit();
    return true;
  }

  // Starts a load; `frame` runs after each frame until it ends. Whether it finished.
  bool Load(int32_t level, const std::function<void()>& frame = nullptr) {
    calls.clear();
    failure.clear();
    bool finished = false;
    loader->LoadLevel(
        level, LoadLevelSetting::Default(),
        [&] {
          calls.push_back("finish");
          finished = true;
        },
        [&] { calls.push_back("camera"); }, [&](const std::string& why) { failure = why; });
    for (int i = 0; i < 600 && !finished && failure.empty(); ++i) {
      game.Step();
      if (frame) frame();
    }
    return finished;
  }
};

}  // namespace leveltest
