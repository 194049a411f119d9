#pragma once
// The level flow's fixture with a small level scene built in code, the real
// level owner, spot list, queue and passengers, and doubles for the board's
// sounds, tips and the level's windows.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "tests/game/play/LevelFixture.h"
#include "tests/game/play/LevelOwnerScene.h"
#include "app/autoplay/LevelTapPoint.h"

namespace leveltest {

struct QuietFeedback : IBoardFeedback {
  std::vector<int> sounds, effects;
  int PlaySound(int32_t id) override {
    sounds.push_back(id);
    return 0;
  }
  void StopSound(int) override {}
  void Vibrate(int32_t) override {}
  void ShowEffect(int32_t id, engine::Transform*) override { effects.push_back(id); }
  void ShowEffectAt(int32_t id, float, float, float) override { effects.push_back(id); }
};

struct QuietNeighbours : IBoardNeighbours {
  std::vector<std::string> tips;
  std::vector<std::pair<int, int>> movedOut;
  int hides = 0;
  void ShowTip(const std::string& key) override { tips.push_back(key); }
  void HideTip() override { ++hides; }
  void ExitCarToParking(int32_t) override {}
  void OnCarMoveOut(int32_t size, int32_t count) override { movedOut.push_back({size, count}); }
  void AddEventCount(int32_t, int32_t) override {}
  void OpenItemBuy(int32_t, int32_t) override {}
};

struct HudDouble : ILevelHud {
  std::vector<std::pair<int, int>> progress;
  void UpdateCollectionProgress(int32_t n, int32_t total) override { progress.push_back({n, total}); }
};

struct ClickDouble : IClickEffect {
  int clicks = 0;
  void PlayClickEffect(float, float) override { ++clicks; }
};

struct GuideDouble : IGuideFinger {
  std::vector<std::string> shown;
  std::function<void()> done;
  int hides = 0, stops = 0;
  void ShowGuide(engine::Vector3, const std::string& key, std::function<void()> d) override {
    shown.push_back(key);
    done = std::move(d);
  }
  void HideFinger() override { ++hides; }
  void StopGuide() override { ++stops; }
};

class LevelOwnerFixture : public LevelFixture {
 public:
  QuietFeedback feedback;
  QuietNeighbours boardNeighbours;
  HudDouble hud;
  ClickDouble click;
  GuideDouble guide;
  LevelOwnerScene scene;
  GameManager*& gm = scene.gm;
  ParkingControl*& spots = scene.spots;
  WaitCarPensonGenerate*& queue = scene.queue;
  std::vector<PlayerControl*>& cars = scene.cars;
  void BuildScene() { scene.BuildScene(); }
  PlayerControl* Car(int id, engine::Vector3 at, int colour) { return scene.Car(id, at, colour); }

  void SetUp() override {
    LevelFixture::SetUp();
    LayConst::SetProjectLayerNames();
    services.Use<IBoardFeedback>(&feedback);
    services.Use<IBoardNeighbours>(&boardNeighbours);
    services.Use<ILevelHud>(&hud);
    services.Use<IClickEffect>(&click);
    services.Use<IGuideFinger>(&guide);
    std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, 1))->reward = 25;
  }
  void TearDown() override {
    LevelFixture::TearDown();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }

  // The next case on a fresh engine (no objects of the last board left) and fresh doubles.
  void NextBoard() {
    TearDown();
    harness.Restart();
    feedback = {};
    boardNeighbours = {};
    hud = {};
    click = {};
    guide = {};
    scene = {};
    NextCase();
  }

  LevelConfig& Row(int id = 1) { return *std::const_pointer_cast<LevelConfig>(FindRow(ConfigMgr::Instance().dicLevel, id)); }

  // Booted to the start state of level 1, the scene built.
  void StartLevel() {
    Boot();
    Lc().SetupAfterLogin();
    StepReal(0.3f);
    BuildScene();
  }
  // The board handed to the queue and the owner, as the builder and loader do.
  void LoadBoard() {
    queue->GenerateWaitPerson(cars);
    gm->OnLevelLoadFinish(cars);
    gm->ContinueGame(false);
  }

  // Per colour, passengers still without a seat equal the seats nobody was promised.
  void ExpectSeatsBalance() {
    std::map<int, int> seatless, unpromised;
    for (int c : queue->pendingColors()) ++seatless[c];
    for (WaitCarPerson* p : queue->WaitingPersons()) ++seatless[p->colorId];
    for (WaitCarPerson* p : queue->vipBound())
      if (!p->playerControl()) ++seatless[p->colorId];
    for (PlayerControl* c : gm->Players()) unpromised[c->carColorId] += c->curFreeSeatCount;
    std::erase_if(unpromised, [](const auto& e) { return e.second == 0; });
    EXPECT_EQ(seatless, unpromised);
  }

  void Frame() { scene.Frame(harness); }
  void Frames(float seconds, bool balance = true) {
    for (int i = 0, n = int(seconds * 60); i < n; ++i) {
      Frame();
      if (balance) ExpectSeatsBalance();
    }
  }
  void OpenGate() {
    for (int i = 0; i < GameManager::kTapIntervalFrames; ++i) Frame();
  }
  engine::Vector3 ScreenPoint(PlayerControl* car) {
    return autoplay::CarTapPoint(*car, *gm->mainCamera());
  }
  // A touch at the car's screen point, once the tap gate has opened.
  void Tap(PlayerControl* car) {
    OpenGate();
    engine::Vector3 at = ScreenPoint(car);
    gm->OnTouchBegin(at.x, at.y);
  }
};

}  // namespace leveltest
