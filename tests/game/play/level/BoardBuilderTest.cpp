// The board builder over the packed content in the booted game's scene: a
// level's records become placed objects, spots and a queue; a replay reuses
// them; another mode regenerates; skins are kept in a cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/play/board/ConveyorBeltMono.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/GameSceneBuilder.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/game/play/level/BuilderGame.h"

namespace {

// Two plain cars, a port keeping its template's rotation, a turned port, and
// a record of a model type that is not built.
constexpr const char* kPortsLayout = R"({"Datas":[
{"id":1,"level_id":12,"model_id":101,"pos":"-6;-20","dir":"up","colorID":1,"isShowColor":1,"inverse":0,"rot":"0;0;0","layer":0},
{"id":2,"level_id":12,"model_id":102,"pos":"6;-20","dir":"up","colorID":2,"isShowColor":0,"inverse":0,"rot":"0;0;0","layer":4},
{"id":20,"level_id":12,"model_id":201,"pos":"-10;-30","dir":"up","colorID":0,"isShowColor":1,"inverse":0,"rot":"","layer":1},
{"id":21,"level_id":12,"model_id":201,"pos":"10;-30","dir":"right","colorID":0,"isShowColor":1,"inverse":0,"rot":"0;90;0","layer":5},
{"id":30,"level_id":12,"model_id":901,"pos":"0;0","dir":"up","colorID":0,"isShowColor":1,"inverse":0,"rot":"","layer":0}
]})";

class BoardBuilder : public ::testing::Test, public leveltest::BuilderGame {
 protected:
  void SetUp() override { ASSERT_TRUE(Boot()); }

  std::map<std::string, engine::GameObject*> Placed() const {
    std::map<std::string, engine::GameObject*> out;
    for (const auto& [key, ref] : builder->placedObjects()) out[key] = ref.Get();
    return out;
  }

  static std::vector<int32_t> Ids(const std::vector<PlayerControl*>& cars) {
    std::vector<int32_t> out;
    for (PlayerControl* c : cars) out.push_back(c->carId);
    return out;
  }
  static engine::Camera* BoardCamera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->mainCamera() : nullptr;
  }
  // The level camera of a 9:16 screen, whatever the scene's camera was before the build.
  static void ExpectBoardCamera(const char* when) {
    engine::Camera* cam = BoardCamera();
    ASSERT_NE(cam, nullptr) << when;
    EXPECT_TRUE(cam->Orthographic()) << when;
    // Framed between the HUD's rows when it is up, else between its rows as designed.
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    const ILevelHud* hud = LevelScreens::Hud();
    const CameraSetup want = GameManager::LevelCameraFor(w, h, false, hud ? hud->BoardBand() : GameManager::DefaultHudBand(w, h));
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), want.size) << when;
    EXPECT_TRUE(engine::Vector3::Approximately(cam->transform()->Position(), want.position)) << when;
    EXPECT_NEAR(cam->transform()->EulerAngles().x, 60, 0.01f) << when;
  }
  // The home screen and the pop-ups that follow it stand over the board of a player at home.
  void CloseScreens() {
    for (int round = 0; round < 10; ++round) {
      bool closed = false;
      for (const char* node : {"UIMain", "UIWindow", "UIPopup"}) {
        engine::GameObject* layer = engine::GameObject::Find(std::string("UICanvas/UIRoot/") + node);
        std::vector<std::string> open;
        for (int i = 0; layer && i < layer->transform()->ChildCount(); ++i)
          if (engine::GameObject* w = layer->transform()->GetChild(i)->gameObject(); w->ActiveSelf())
            open.push_back(w->Name());
        for (const std::string& name : open)
          if (LevelServices::IsOpen(name)) {
            LevelServices::CloseUI(name);
            closed = true;
          }
      }
      game.StepSeconds(0.5f);
      if (!closed) return;
    }
  }
  PlayerControl* Car(int32_t id) const {
    for (PlayerControl* c : handed)
      if (c->carId == id) return c;
    return nullptr;
  }

  // Level 12's row given two port stacks (3 and 2 cars) and two conveyors (2 and 1 cars).
  static void GiveRowPortsAndConveyors() {
    auto row = std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 12));
    ASSERT_NE(row, nullptr);
    row->carCount = {3, 2};
    row->carColors = {{{1, 2, 3}}, {{4, 5}}};
    row->carSizes = {{{1, 1, 2}}, {{1, 3}}};
    row->ConveyorBeltCarCount = {2, 1};
    row->ConveyorBelt_carColors = {{{1, 2}}, {{3}}};
    row->ConveyorBelt_carSizes = {{{1, 1}}, {{2}}};
    auto other = std::make_shared<SceneModelConfig>();
    other->model_id = 901;
    other->model_tp = 5;
    other->model_name = "Decor";
    ConfigMgr::Instance().dicSceneModel.try_emplace(GameFrame::ConfigKey{int64_t{901}}, other);
  }
};

TEST_F(BoardBuilder, LevelTwelveIsBuiltHandedOverSortedAndReusedOnAReplay) {
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(calls, (std::vector<std::string>{"owner", "camera", "finish"}));
  ExpectBoardCamera("first build");

  // The owner gets every car, by layer, cars of one layer in record order.
  std::vector<std::pair<int32_t, int32_t>> records;  // layer, id
  for (const auto& r : loader->levelRulesB()) records.emplace_back(r.layer, r.id);
  std::stable_sort(records.begin(), records.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<int32_t> expected;
  for (auto& [layer, id] : records) expected.push_back(id);
  EXPECT_EQ(Ids(handed), expected);
  for (PlayerControl* c : handed) {
    EXPECT_TRUE(c->gameObject()->ActiveSelf()) << c->carId;  // plain cars stand visible
    EXPECT_EQ(c->gameObject()->Name(), std::to_string(c->carId));
  }
  const auto placed = Placed();
  EXPECT_EQ(placed.size(), records.size());
  EXPECT_NE(placed.count("Car0"), 0u);
  EXPECT_EQ(engine::GameObject::Find("GameScene/Level")->transform()->ChildCount(), int(records.size()));

  // The spots of the parking table on a fresh player, and the passengers of the cars' seats.
  ParkingControl* spots = ParkingControl::Instance();
  ASSERT_EQ(spots->GetParkingMonos().size(), 7u);
  EXPECT_EQ(spots->GetFreeParkingCount(), 4);
  EXPECT_TRUE(spots->HasWatchADParking());
  spots->UnlockWatchAdParking();
  EXPECT_EQ(spots->GetFreeParkingCount(), 5);
  EXPECT_FALSE(spots->HasWatchADParking());
  ASSERT_NE(spots->VipParking(), nullptr);
  EXPECT_EQ(spots->VipParking()->VIPParkingTrans(), builder->sceneSkin()->transform()->Find("VipParking"));
  int seats = 0;
  for (PlayerControl* c : handed) seats += c->curFreeSeatCount;
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->totalPersons(), seats);
  EXPECT_TRUE(WaitCarPensonGenerate::Instance()->fuelPositions().empty());  // no pass event: no fuel spots
  CloseScreens();
  EXPECT_FALSE(game.SavePng("board_level12_built").empty());

  // The same level again in the level mode: nothing loaded, every object kept.
  const int loads = builder->templateLoads();
  const std::vector<PlayerControl*> first = handed;
  BoardCamera()->SetOrthographic(false);  // as the home screen leaves it
  BoardCamera()->transform()->SetPosition({0, 29, -25});
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(calls, (std::vector<std::string>{"dispose", "owner", "camera", "finish"}));
  ExpectBoardCamera("replay");
  EXPECT_EQ(builder->templateLoads(), loads);
  EXPECT_EQ(Placed(), placed);
  EXPECT_EQ(handed, first);
  EXPECT_EQ(spots->GetFreeParkingCount(), 4);  // the ad spot is locked again on the next board

  // While the pass event runs, the queue gets its fuel spots.
  passActive = true;
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->fuelPositions().size(),
            size_t(std::max(0, ConfigMgr::Instance().settingConfig->LevelFuelCount)));

  // In another mode the board is regenerated, from the pools: the same objects come back.
  levelMode = false;
  game.Log().Clear();
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(game.Log().Count("PrepareResources"), 1u);
  EXPECT_EQ(builder->pooledCount("Cars/Car_3"), 0u);
  std::set<engine::GameObject*> before, after;
  for (auto& [k, g] : placed) before.insert(g);
  for (auto& [k, g] : Placed()) after.insert(g);
  EXPECT_EQ(after, before);
}

TEST_F(BoardBuilder, PortStacksAndConveyorsTakeTheirIdsLayersAndPlacesAndAReplayRenumbersThePorts) {
  GiveRowPortsAndConveyors();
  layoutText = kPortsLayout;
  ASSERT_TRUE(Load(12)) << failure;
  // Plain cars, the stacks (port layer + place) and the belt cars (layer 100), sorted by layer.
  EXPECT_EQ(Ids(handed), (std::vector<int32_t>{1, -999, -998, -997, 2, -996, -995, -9999, -9998, -9997}));
  const std::vector<std::pair<int32_t, int32_t>> layers{{-999, 1}, {-998, 2}, {-997, 3}, {-996, 5},
                                                        {-995, 6}, {-9999, 100}, {-9997, 100}};
  for (auto [id, layer] : layers) {
    ASSERT_NE(Car(id), nullptr) << id;
    EXPECT_EQ(Car(id)->layer, layer) << id;
    EXPECT_FALSE(Car(id)->gameObject()->ActiveSelf()) << id;  // hidden in its port or on its belt
  }
  EXPECT_EQ(Car(-9999)->conveyor(), builder->placedObject("Conveyor0")->GetComponent<ConveyorBeltMono>());
  EXPECT_EQ(Car(-9997)->conveyor(), builder->placedObject("Conveyor1")->GetComponent<ConveyorBeltMono>());
  EXPECT_EQ(builder->placedObject("Conveyor0")->transform()->LocalPosition(), engine::Vector3(0, 0, -8.67f));
  EXPECT_EQ(builder->placedObject("Conveyor1")->transform()->LocalPosition(), engine::Vector3(0, 0, -1.52f));
  // The belt is raised to the board while its cars ride half a unit lower, as before.
  for (const char* key : {"Conveyor0", "Conveyor1"}) {
    engine::Transform* belt = builder->placedObject(key)->transform();
    EXPECT_FLOAT_EQ(belt->GetComponent<ConveyorBeltMono>()->CarStartPos().y, belt->Parent()->Position().y - 0.5f)
        << key;
  }
  EXPECT_EQ(builder->placedObject("Conveyor0")->GetComponent<ConveyorBeltMono>()->QueueSize(), 2u);

  ASSERT_EQ(builder->GetCarPorts().size(), 2u);
  CarPortMono* keeps = builder->GetCarPorts()[0];
  CarPortMono* turned = builder->GetCarPorts()[1];
  EXPECT_EQ(keeps->gameObject()->Name(), "20");
  EXPECT_NEAR(keeps->transform()->EulerAngles().y, 0, 0.01f);  // an empty rot keeps the template's
  EXPECT_NEAR(turned->transform()->EulerAngles().y, 90, 0.01f);
  EXPECT_EQ(keeps->cars().size(), 3u);
  EXPECT_EQ(turned->cars().size(), 2u);
  EXPECT_EQ(builder->placedObject("CarPort2"), keeps->gameObject());
  EXPECT_EQ(builder->placedObject("Car-995"), Car(-995)->gameObject());
  EXPECT_EQ(builder->placedObject("ConveyorBeltCar-9997"), Car(-9997)->gameObject());
  EXPECT_EQ(builder->placedObject("CarPort4"), nullptr);  // the record of an unbuilt type
  // A port car stands before its port's mouth, turned as its port.
  EXPECT_NEAR(Car(-996)->transform()->EulerAngles().y, 90, 0.01f);
  EXPECT_GT(Car(-996)->transform()->Position().x, turned->transform()->Position().x);

  // A replay renumbers the port cars by port id and place; their objects stay.
  PlayerControl* kept = Car(-998);
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(Ids(handed), (std::vector<int32_t>{1, 10000, 10001, 10002, 2, 11000, 11001, -9999, -9998, -9997}));
  EXPECT_EQ(Car(10001), kept);
  EXPECT_EQ(Car(10002)->layer, 3);

  // Another mode builds them afresh, numbered from -999 again.
  levelMode = false;
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(Ids(handed), (std::vector<int32_t>{1, -999, -998, -997, 2, -996, -995, -9999, -9998, -9997}));
}

TEST_F(BoardBuilder, APortWithoutStacksInTheLevelRowStandsEmpty) {
  auto row = std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 12));
  row->carCount = {};
  layoutText = R"({"Datas":[
{"id":1,"level_id":12,"model_id":101,"pos":"-6;-20","dir":"up","colorID":1,"isShowColor":1,"rot":"0;0;0"},
{"id":20,"level_id":12,"model_id":201,"pos":"6;-20","dir":"up","rot":"0;0;0","layer":1}]})";
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(Ids(handed), std::vector<int32_t>{1});
  ASSERT_EQ(builder->GetCarPorts().size(), 1u);
  EXPECT_TRUE(builder->GetCarPorts()[0]->gameObject()->ActiveSelf());
  EXPECT_TRUE(builder->GetCarPorts()[0]->cars().empty());
}

TEST_F(BoardBuilder, SkinsSwitchThroughTheCacheAndTheDoubleQueueAsksForTheDForm) {
  ASSERT_TRUE(Load(12)) << failure;
  engine::GameObject* first = builder->sceneSkin();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name(), "Env_2001");
  EXPECT_EQ(first->transform()->Position(), engine::Vector3(0, -0.4f, 0));
  EXPECT_EQ(first->transform()->Parent(), engine::GameObject::Find("GameScene/SceneRoot")->transform());

  skinName = "Env_2002";
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(builder->sceneSkin()->Name(), "Env_2002");
  EXPECT_EQ(builder->cachedSkin("Env_2001"), first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(ParkingControl::Instance()->VipParking()->VIPParkingTrans(),
            builder->sceneSkin()->transform()->Find("VipParking"));

  // Back again: the cached skin is shown, nothing is loaded.
  const int loads = builder->templateLoads();
  engine::GameObject* second = builder->sceneSkin();
  skinName = "Env_2001";
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(builder->sceneSkin(), first);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_EQ(builder->templateLoads(), loads);
  EXPECT_EQ(builder->cachedSkin("Env_2002"), second);
  EXPECT_FALSE(second->ActiveSelf());

  doubleQueue = true;
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_EQ(builder->sceneSkin()->Name(), "Env_2001_D");
}

TEST_F(BoardBuilder, ASkinWithoutTheVipMarkerEmptiesTheSpotsWithNoMarker) {
  ASSERT_TRUE(Load(12)) << failure;
  ParkingControl* spots = ParkingControl::Instance();
  spots->GetParkingMonos()[1]->GetParking(*handed.front());
  skinName = "UFO";  // a template with no "VipParking"
  game.Log().Clear();
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_TRUE(game.Log().Contains("vip停车位为空，检查场景皮肤!"));
  EXPECT_EQ(spots->VipParking()->VIPParkingTrans(), nullptr);
  EXPECT_FALSE(spots->GetParkingMonos()[1]->hasCar);  // the last board's car is not kept
}

TEST_F(BoardBuilder, TheAFormPlacesPortsOnItsGridTurnsTheLevelRootAndBuildsNoPlainCars) {
  auto row = std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 12));
  row->carCount = {2};
  row->carColors = {{{1, 2}}};
  row->carSizes = {{{1, 1}}};
  levelType = 0;
  layoutText = R"({"Datas":[
{"id":5,"level_id":12,"model_id":201,"pos":[4,6],"dir":"up","inverse":0,"scene_excel_width":17,"scene_excel_height":23},
{"id":6,"level_id":12,"model_id":101,"pos":[8,8],"dir":"up","inverse":0}]})";
  ASSERT_TRUE(Load(12)) << failure;
  EXPECT_TRUE(game.Log().Contains("垂直关卡生成车辆还未实现!!!"));
  EXPECT_EQ(builder->gridSize(), (std::pair<int32_t, int32_t>{17, 23}));
  ASSERT_EQ(builder->GetCarPorts().size(), 1u);
  const engine::Vector3 at = builder->GetCarPorts()[0]->transform()->LocalPosition();
  EXPECT_NEAR(at.x, 4 + 3 - 8.5f, 1e-4f);
  EXPECT_NEAR(at.z, 11.5f - 6 - 3, 1e-4f);
  EXPECT_EQ(Ids(handed), (std::vector<int32_t>{-999, -998}));  // the port's stack, no plain car
  engine::Transform* level = engine::GameObject::Find("GameScene/Level")->transform();
  EXPECT_EQ(level->Position(), engine::Vector3(0, 0.2f, -23));
  EXPECT_NEAR(level->EulerAngles().y, 45, 0.01f);
  EXPECT_EQ(builder->levelID(), 12);
}

// A newer load while an older one is building: the newer wins, the older
// stops at its next step and builds nothing more.
TEST_F(BoardBuilder, ANewerLoadStopsTheOlderBuildAtItsNextStep) {
  bool olderFinished = false;
  std::string olderFailure;
  loader->LoadLevel(
      12, LoadLevelSetting::Default(), [&] { olderFinished = true; }, nullptr,
      [&](const std::string& why) { olderFailure = why; });
  ASSERT_TRUE(game.StepUntil([&] { return game.Log().Contains("PrepareResources"); }));
  game.Log().Clear();
  ASSERT_TRUE(Load(13)) << failure;
  game.Step(30);
  EXPECT_FALSE(olderFinished);
  EXPECT_EQ(olderFailure, "");
  EXPECT_EQ(game.Log().Count("车辆总数量"), 1u) << "the older load built its board too";
  EXPECT_EQ(builder->levelID(), 13);
  size_t cars = 0;
  for (const auto& r : loader->levelRulesB()) cars += r.level_id == 13 ? 1 : 0;
  EXPECT_EQ(engine::GameObject::Find("GameScene/Level")->transform()->ChildCount(), int(Placed().size()));
  EXPECT_GT(cars, 0u);
}

TEST_F(BoardBuilder, BuildErrorsEndTheLoadInTheFailureCallbackAndForeignObjectsAreDestroyed) {
  auto row = std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 12));
  row->carCount = {1};
  row->carColors = {{{1}}};
  row->carSizes = {{{1}}};
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Datas":[{"id":7,"level_id":12,"model_id":101,"pos":"0;-20","dir":"up","rot":""}]})", "record 7: rot"},
      {R"({"Datas":[{"id":8,"level_id":12,"model_id":777,"pos":"0;-20","dir":"up","rot":"0;0;0"}]})",
       "record 8: no scene model 777"},
      // Two ports where the row's carCount list holds one stack.
      {R"({"Datas":[{"id":9,"level_id":12,"model_id":201,"pos":"-5;-20","dir":"up","rot":"0;0;0"},
                    {"id":10,"level_id":12,"model_id":201,"pos":"5;-20","dir":"up","rot":"0;0;0"}]})",
       "beyond the carCount list"},
  };
  levelMode = false;
  for (const auto& [layout, reason] : cases) {
    layoutText = layout;
    EXPECT_FALSE(Load(12)) << reason;
    EXPECT_NE(failure.find(reason), std::string::npos) << failure;
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "owner"), calls.end()) << reason;
  }

  engine::GameObject* stranger = engine::GameObject::Create("stranger");
  engine::Ref<engine::GameObject> ref(stranger);
  builder->RecycleObj(stranger);
  EXPECT_TRUE(game.Log().Contains("删除不在对象池中的物体stranger"));
  EXPECT_FALSE(ref);
}

}  // namespace
