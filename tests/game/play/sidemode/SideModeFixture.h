#pragma once
// A side-mode board built in code: the scene controller with its camera and
// exit, cars, pedestrians, walls, the road's triggers, the exit barrier and a
// road graph, on the real level flow (side-mode states) with doubles for the
// windows, the loader, the sounds and haptics, and the guide's finger.
// Touches go through the engine's input at 1/60 s frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/TimeModule.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/Obstacle.h"
#include "game/play/sidemode/WbjGateMono.h"
#include "game/play/sidemode/WbjLayConst.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/play/sidemode/Wbj_AIDestinationSetter.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "tests/game/play/BoardPieces.h"
#include "tests/game/play/LevelFixture.h"
#include "tests/game/play/sidemode/SidePieces.h"
#include "tests/support/ShippedLevels.h"

namespace sidetest {

using engine::Vector3;
using leveltest::Calls;

// Sounds and haptics in the order they came, into the flow's call list.
struct FeedbackLog : IBoardFeedback {
  Calls* calls = nullptr;
  std::vector<int> sounds, haptics;
  int PlaySound(int32_t id) override {
    sounds.push_back(id);
    calls->push_back("sound " + std::to_string(id));
    return int(sounds.size());
  }
  void StopSound(int) override {}
  void Vibrate(int32_t kind) override {
    haptics.push_back(kind);
    calls->push_back("haptic " + std::to_string(kind));
  }
};

// The windows, with "close all" in the call list.
struct Windows : leveltest::FakeWindows {
  void CloseAllWithUIWindow(const std::string& except) override {
    calls->push_back("ui:close all but '" + except + "'");
    FakeWindows::CloseAllWithUIWindow(except);
  }
};

struct GuideFinger : IGuideFinger {
  std::vector<Vector3> shown;
  std::string tip;
  bool showing = false;
  void ShowGuide(Vector3 at, const std::string& key, std::function<void()>) override {
    shown.push_back(at);
    tip = key;
    showing = true;
  }
  void HideFinger() override { showing = false; }
  void StopGuide() override { showing = false; }
};

struct Neighbours : leveltest::FakeNeighbours {
  int guidesFinished = 0;
  bool canGuide = false;
  void DailyChallengeFinishedGuide() override { ++guidesFinished; }
  bool DailyChallengeCanGuide() override { return canGuide; }
};

// Counts the trigger entries it sees.
class TriggerCount : public engine::Behaviour {
 public:
  int entries = 0;
  void OnTriggerEnter(engine::Collider*) override { ++entries; }
};

// Runs the framework's modules (the timers) every frame, as the start-up entry does.
class FrameDriver : public engine::Behaviour {
 public:
  void Update() override {
    GameFrame::GameFrameEntry::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
  }
};

class SideMode : public leveltest::LevelFixture {
 protected:
  static constexpr int kWidth = 720, kHeight = 1280;

  void SetUp() override {
    LevelFixture::SetUp();
    sideWindows.calls = &calls;
    services.Use<ILevelWindows>(&sideWindows);
    sideNeighbours.calls = &calls;
    services.Use<ILevelNeighbours>(&sideNeighbours);
    feedback.calls = &calls;
    regs.push_back(BoardServices::Register<IBoardFeedback>(feedback));
    regs.push_back(LevelScreens::Register<IGuideFinger>(guide));
    LayConst::SetProjectLayerNames();
    WbjPlayerControl::sensitive = 2.5f;
    auto s = std::make_shared<SettingConfig>(*ConfigMgr::Instance().settingConfig);
    s->WbjCarSpeed = 10;
    s->WbjCarSensitive = 5;
    s->WbjRotationSpeed = 360;
    ConfigMgr::Instance().settingConfig = s;
    // The shipped car materials, at once; a missing one never arrives.
    SkinLoadHelper::SetAssetLoader([this](const std::string& path, std::function<void(std::shared_ptr<engine::Asset>)> done) {
      materialRequests.push_back(path);
      if (std::filesystem::exists(std::filesystem::path(testsupport::ShippedContentDir()) / path))
        done(std::make_shared<engine::MaterialAsset>(path, std::make_shared<engine::Material>()));
      else
        done(nullptr);
    });
    engine::Screen::SetSize(kWidth, kHeight);
    GameFrame::GameFrameEntry::GetModule<GameFrame::TimeModule>();
    GameFrame::GameFrameEntry::Start();
    engine::GameObject::Create("FrameDriver")->AddComponent<FrameDriver>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    MakeScene();
  }
  void TearDown() override {
    SkinLoadHelper::SetAssetLoader(nullptr);
    WbjPlayerControl::sensitive = 2.5f;
    regs.clear();
    LevelFixture::TearDown();
    LayConst::Reset();
  }

  // The camera looks straight down on the board: world +x is screen right, +z screen up.
  void MakeScene() {
    camGo = engine::GameObject::Create("CamGo");
    camGo->transform()->SetPosition({0, 30, 0});
    camGo->transform()->SetEulerAngles({90, 0, 0});
    camGo->AddComponent<engine::Camera>()->SetFieldOfView(60);
    exit = engine::GameObject::Create("TargetGo");
    exit->transform()->SetPosition({-14, 0, 10});
    scene = MakeController();
    auto* astar = engine::GameObject::Create("AStar")->AddComponent<engine::AstarPath>();
    auto* grid = astar->AddGraph<engine::GridGraph>();
    grid->SetDimensions(44, 44, 1);
    grid->SetObstacleLayers(engine::LayerMask::Bit(WbjLayConst::wallLay()));
  }

  // A scene controller with the scene's camera and exit, as a side-mode scene load makes it.
  WbjSceneControl* MakeController() {
    engine::GameObject* root = engine::GameObject::Create("SceneControl");
    root->SetActive(false);
    auto* control = root->AddComponent<WbjSceneControl>();
    control->CamGo = camGo;
    control->TargetGo = exit;
    root->SetActive(true);
    return control;
  }

  // Into the daily challenge through the level flow, with the cars built so far.
  void EnterSideMode() {
    Boot();
    std::vector<WbjPlayerControl*> list(cars.begin(), cars.end());
    scene->OnLevelLoadFinish(list);
    Lc().PreloadWbjGameSceneFinished = true;
    GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::WbjChallengeModel);
    StepReal(0.3f);
    ASSERT_EQ(State(), LevelState::StartState);
  }

  // A car 1.5 wide and 4 long of model 1 (colour 1), facing +z, +x (horizontal), -z or -x (reversed).
  // A car of model 1 (colour 1): see sidepieces::MakeCar.
  WbjPlayerControl* Car(const char* name, Vector3 at, bool horizontal = false, bool reverse = false,
                        int32_t modelId = 1) {
    WbjPlayerControl* car = sidepieces::MakeCar(name, at, horizontal, reverse, modelId);
    cars.push_back(car);
    return car;
  }
  NPCControl* Pedestrian(std::vector<engine::Vector2> route) { return sidepieces::MakePedestrian(std::move(route)); }

  // A wall piece with its wobbling model.
  Obstacle* Wall(Vector3 at, Vector3 size = {1, 1, 1}) {
    engine::GameObject* g = engine::GameObject::Create("Wall");
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize(size);
    engine::GameObject* model = engine::GameObject::Create("model");
    model->transform()->SetParent(g->transform(), false);
    auto controller = std::make_shared<engine::AnimatorController>("Wobble");
    controller->AddState({"Idle"});
    for (const char* s : {"WBJ_ZAW_right", "WBJ_ZAW_left", "WBJ_ZAW_upper", "WBJ_ZAW_lower"}) controller->AddState({s});
    model->AddComponent<engine::Animator>()->SetController(controller);
    auto* wall = g->AddComponent<Obstacle>();
    g->SetLayer(WbjLayConst::wallLay());
    wall->Init();
    return wall;
  }

  template <class T>
  T* Trigger(const char* name, Vector3 at, Vector3 size) {
    return boardpieces::MakeTrigger<T>(name, at, size);
  }

  // A car across the way of `car`'s lane ahead that can drive out of it (walls
  // far to both its sides), with a wall behind `car`: the car is blocked both
  // ways but free once the blocker has moved.
  WbjPlayerControl* LeavingBlockerOf(WbjPlayerControl* car) {
    const Vector3 at = car->transform()->Position();
    Wall(at + Vector3(0, 0, -6), {4, 1, 1});
    WbjPlayerControl* blocker = Car("blocker", at + Vector3(0, 0, 5), true);
    Wall(at + Vector3(9, 0, 5), {1, 1, 2});
    Wall(at + Vector3(-9, 0, 5), {1, 1, 2});
    return blocker;
  }

  // The road along z 10 north of the board and along x 10 east of it; the
  // exit barrier at x -8 and the exit at x -11 on the way to the target.
  void Road() {
    Trigger<PlayerEnterRoad>("RoadEdgeNorth", {0, 0, 8}, {40, 2, 0.5f});
    Trigger<PlayerSwitchAStarCollider>("RoadNorth", {0, 0, 9.5f}, {40, 2, 0.5f});
    Trigger<PlayerEnterRoad>("RoadEdgeEast", {8.5f, 0, -10}, {0.5f, 2, 30});
    Trigger<PlayerSwitchAStarCollider>("RoadEast", {10, 0, -10}, {0.5f, 2, 30});
    gate = Trigger<WbjGateMono>("Gate", {-8, 0, 0}, {0.5f, 2, 60});
    engine::GameObject* arm = engine::GameObject::Create("Arm");
    arm->transform()->SetParent(gate->transform(), false);
    arm->transform()->SetLocalEulerAngles({0, 0, -90});
    gate->TransitionGameobject = arm;
    Trigger<GateEndPoint>("GateEnd", {-11, 0, 0}, {0.5f, 2, 60});
  }

  engine::Camera* Cam() { return camGo->GetComponent<engine::Camera>(); }
  engine::Vector2 ScreenOf(Vector3 world) {
    const Vector3 s = Cam()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // A touch on the car, then five move events along its axis on screen
  // (backward when `sign` is -1), `pixels` in all, then the lift.
  void Flick(WbjPlayerControl* car, float sign = 1, float pixels = 60) {
    const Vector3 pos = car->transform()->Position();
    const engine::Vector2 at = ScreenOf(pos);
    const engine::Vector2 dir = (ScreenOf(pos + car->transform()->Forward()) - at).Normalized() * sign;
    Touch(at, {dir.x * pixels, dir.y * pixels});
  }
  // A touch at `at` dragged by `drag` over five move events.
  void Touch(engine::Vector2 at, engine::Vector2 drag, int moves = 5) {
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
    harness.Step(1);
    for (int i = 1; i <= moves; ++i) {
      const float f = float(i) / float(moves);
      engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {at.x + drag.x * f, at.y + drag.y * f});
      harness.Step(1);
    }
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {at.x + drag.x, at.y + drag.y});
    harness.Step(1);
  }

  void Frames(int n) { harness.Step(n); }
  void Seconds(float s) { harness.StepSeconds(s); }
  bool FramesUntil(const std::function<bool()>& done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      harness.Step(1);
    }
    return done();
  }
  // Every message of that name from now on, with its first argument when it is a car.
  std::vector<WbjPlayerControl*>& Record(const std::string& message) {
    auto& list = received[message];
    GameFrame::MsgDispatcher::AddEventListener(message, [&list](const GameFrame::MsgArgs* a) {
      WbjPlayerControl* car = nullptr;
      if (a && !a->empty())
        if (auto* c = std::any_cast<WbjPlayerControl*>(&a->front())) car = *c;
      list.push_back(car);
    });
    return list;
  }

  FeedbackLog feedback;
  Windows sideWindows;
  Neighbours sideNeighbours;
  GuideFinger guide;
  std::vector<GameFrame::ServiceRegistration> regs;
  std::vector<std::string> materialRequests;
  std::map<std::string, std::vector<WbjPlayerControl*>> received;
  WbjSceneControl* scene = nullptr;
  engine::GameObject* camGo = nullptr;
  engine::GameObject* exit = nullptr;
  WbjGateMono* gate = nullptr;
  std::vector<WbjPlayerControl*> cars;
};

// Out of line: GCC 12 inlines the script's copy and warns of an overflow that cannot happen.
[[gnu::noinline]] inline std::unique_ptr<GameFrame::ScriptedRandomSource> Script(const std::vector<int64_t>& draws) {
  return std::make_unique<GameFrame::ScriptedRandomSource>(draws);
}

inline int Count(const std::vector<int>& v, int x) { return int(std::count(v.begin(), v.end(), x)); }

}  // namespace sidetest
