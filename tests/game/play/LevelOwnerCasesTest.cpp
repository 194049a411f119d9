// The level owner's rules case by case: which taps send a car off, the end
// of a level by game mode, the cameras by screen size, the guide finger, the
// auto run and the sorts.
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/path/AIPath.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/game/play/LevelOwnerFixture.h"

namespace leveltest {
namespace {

using engine::Vector3;

class LevelOwnerCases : public LevelOwnerFixture {
 public:
  PlayerControl* red = nullptr;
  PlayerControl* blue = nullptr;
  void TwoCars() {
    StartLevel();
    red = Car(11, {0, 0, 0}, 1);
    blue = Car(12, {-4, 0, 0}, 2);
    LoadBoard();
    Frames(1.0f);
  }
  // Started off: driving out, or already on its route.
  static bool Left(PlayerControl* c) { return c->IsSwipe() || (c->AIMove() && c->AIMove()->Enabled()); }

  // A screen-wide image that takes pointer events.
  static void CoverScreenWithUi() {
    engine::GameObject* g = engine::GameObject::Create("Canvas");
    g->AddComponent<engine::RectTransform>();
    g->AddComponent<engine::Canvas>();
    g->AddComponent<engine::CanvasScaler>();
    g->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* img = engine::GameObject::Create("Cover");
    auto* rt = img->AddComponent<engine::RectTransform>();
    rt->SetParent(g->transform(), false);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    img->AddComponent<engine::Image>();
    engine::UISystem::Update();
  }
};

TEST_F(LevelOwnerCases, TapTable) {
  struct Case {
    const char* name;
    std::function<void(LevelOwnerCases&)> arrange;
    bool leaves;          // the tapped car starts off
    bool firstTapCounted;  // the first tap of the level was counted
  };
  const Case table[] = {
      {"clear", [](LevelOwnerCases&) {}, true, true},
      {"paused", [](LevelOwnerCases& t) { t.gm->PauseGame(), t.gm->CanInput_ = true; }, false, false},
      {"input closed", [](LevelOwnerCases& t) { t.gm->CanInput_ = false; }, false, false},
      {"over UI",
       [](LevelOwnerCases& t) {
         CoverScreenWithUi();
         Vector3 at = t.ScreenPoint(t.red);
         engine::Input::InjectTouch(0, engine::TouchPhase::Began, {at.x, at.y});
       },
       false, false},
      {"no event system",
       [](LevelOwnerCases&) { engine::Object::DestroyImmediate(engine::EventSystem::current()->gameObject()); },
       false, false},
      {"a car that has left", [](LevelOwnerCases& t) { t.red->StayInParkingArea = false; }, false, false},
      {"a disabled car", [](LevelOwnerCases& t) { t.red->SetEnabled(false); }, false, false},
      {"remove-car prop", [](LevelOwnerCases& t) { t.gm->SetUsingItem(true, ConsumableItemType::RemoveCar); }, false,
       true},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    TwoCars();
    OpenGate();
    c.arrange(*this);
    Frame();
    Vector3 at = ScreenPoint(red);
    gm->OnTouchBegin(at.x, at.y);
    EXPECT_EQ(Left(red), c.leaves);
    EXPECT_EQ(gm->firstTapPending(), !c.firstTapCounted);
    EXPECT_FALSE(Left(blue));
    NextBoard();
  }
}

TEST_F(LevelOwnerCases, TapsWithinFifteenFramesOnlyShowTheClickAndAWallTapDoesNothing) {
  TwoCars();
  engine::GameObject* wall = engine::GameObject::Create("wall");
  wall->SetLayer(LayConst::wallLay());
  wall->transform()->SetPosition({6, 0, 0});
  wall->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
  Frame();

  OpenGate();
  Vector3 w = gm->mainCamera()->WorldToScreenPoint({6, 0, 0});
  gm->OnTouchBegin(w.x, w.y);
  EXPECT_TRUE(gm->firstTapPending());  // a wall is no car
  EXPECT_EQ(click.clicks, 1);

  Tap(blue);
  EXPECT_TRUE(Left(blue));
  for (int i = 0; i < 5; ++i) Frame();
  Vector3 at = ScreenPoint(red);
  gm->OnTouchBegin(at.x, at.y);
  EXPECT_FALSE(Left(red));  // too soon after the last handled tap
  EXPECT_EQ(click.clicks, 3);  // every touch shows the click
  gm->OnTouchBegin(200000, 10);  // off any screen: not even the click
  EXPECT_EQ(click.clicks, 3);
}

TEST_F(LevelOwnerCases, AMoveRevealsHiddenCarsWithAClearWayAndThawsFrozenOnes) {
  StartLevel();
  PlayerControl* front = Car(11, {0, 0, 4}, 1);
  PlayerControl* hidden = Car(12, {0, 0, 0}, 2);  // behind the front car
  PlayerControl* stillBlocked = Car(13, {0, 0, -4}, 2);
  PlayerControl* frozen = Car(14, {6, 0, 0}, 1);
  hidden->showColor = stillBlocked->showColor = false;
  frozen->freezeUnlockCount = 2;
  LoadBoard();
  Frames(0.5f);
  Tap(front);
  Frames(0.3f);
  EXPECT_TRUE(Left(front));
  EXPECT_TRUE(hidden->showColor);         // its way out cleared
  EXPECT_FALSE(stillBlocked->showColor);  // still behind the hidden car
  EXPECT_EQ(frozen->freezeUnlockCount, 1);
}

TEST_F(LevelOwnerCases, GameEndByMode) {
  struct Case {
    Wbj_MineGameModel mode;
    bool win;
    const char* message;  // sent, or null for none
    int reward;
  };
  const Case table[] = {
      {Wbj_MineGameModel::LevelModel, true, "Level_LevelSuccess", 25},
      {Wbj_MineGameModel::LevelModel, false, "Level_LevelFail", 0},
      {Wbj_MineGameModel::ActChallengeModel, true, "Level_LevelSuccess", 0},
      {Wbj_MineGameModel::ActChallengeModel, false, "Level_LevelFail", 0},
      {Wbj_MineGameModel::RunningLevelModel, true, nullptr, 0},
      {Wbj_MineGameModel::WbjChallengeModel, true, nullptr, 0},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(int(c.mode) * 10 + c.win);
    StartLevel();
    if (c.mode != Wbj_MineGameModel::LevelModel) GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", c.mode);
    std::vector<std::string> sent;
    for (const char* m : {"Level_LevelSuccess", "Level_LevelFail"})
      GameFrame::MsgDispatcher::AddEventListener(m, [&sent, m](const GameFrame::MsgArgs*) { sent.push_back(m); });
    gm->SetUsingItem(true, ConsumableItemType::SortPerson);
    gm->GameEnd(c.win);
    EXPECT_TRUE(gm->IsPause());
    EXPECT_FALSE(gm->IsUsingItem);
    EXPECT_EQ(boardNeighbours.hides, 1);
    EXPECT_EQ(sent, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(gm->RewardMoney, c.reward);
    NextBoard();
  }
  // With the scene's camera object gone only the pause and the prop reset remain.
  StartLevel();
  engine::Object::DestroyImmediate(gm->CamGo.Get());
  bool any = false;
  GameFrame::MsgDispatcher::AddEventListener("Level_LevelSuccess", [&any](const GameFrame::MsgArgs*) { any = true; });
  gm->GameEnd(true);
  EXPECT_TRUE(gm->IsPause());
  EXPECT_FALSE(any);
}

TEST_F(LevelOwnerCases, CamerasByScreenSize) {
  struct Case {
    int w, h;
    float tableSize, homeFov;
  };
  const Case table[] = {
      {1080, 1920, 31, 45},
      {1080, 2400, (1.25f - 0.18f) * 31, (1.25f - 0.1f) * 45},
      {720, 1280, 31, 40.5f},  // not taller than the reference: the home scale drops by 0.1
      {1920, 1080, 31, (1 - 0.51f) * 45},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const ScreenBand band = GameManager::DefaultHudBand(c.w, c.h);
    CameraSetup level = GameManager::LevelCameraFor(c.w, c.h, false, band);
    EXPECT_TRUE(level.orthographic);
    EXPECT_TRUE(Vector3::Approximately(level.euler, {60, 0, 0}));
    // Never larger than the table's look; the whole frame between the HUD's rows and across the width.
    EXPECT_GE(level.size, c.tableSize - 1e-4f);
    engine::Screen::SetSize(c.w, c.h);
    engine::GameObject* go = engine::GameObject::Create("camera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(level.size);
    cam->SetAspect(float(c.w) / float(c.h));
    go->transform()->SetPosition(level.position);
    go->transform()->SetEulerAngles(level.euler);
    float lowest = 1e9f, highest = -1e9f;
    for (float x : {-GameManager::kFrameHalfWidth, GameManager::kFrameHalfWidth})
      for (float z : {GameManager::kFrameNear, GameManager::kFrameFar}) {
        const Vector3 at = cam->WorldToScreenPoint({x, 0, z});
        EXPECT_GE(at.x, -0.5f);
        EXPECT_LE(at.x, float(c.w) + 0.5f);
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, cam->WorldToScreenPoint({x, GameManager::kFrameTop, z}).y);
      }
    const float clamp = std::min(1.0f, 0.7f * float(c.h) / (band.top + band.bottom));
    EXPECT_GE(lowest, band.bottom * clamp - 0.5f);
    EXPECT_LE(highest, float(c.h) - band.top * clamp + 0.5f);
    engine::Object::DestroyImmediate(go);
    CameraSetup home = GameManager::HomeCameraFor(c.w, c.h);
    EXPECT_FALSE(home.orthographic);
    EXPECT_NEAR(home.size, c.homeFov, 1e-4f);
  }
  // The new skin's perspective camera keeps a floor on its field of view.
  EXPECT_NEAR(GameManager::LevelCameraFor(1080, 1920, true).size, 14.5474f * 1920 / 1080, 1e-3f);
  EXPECT_NEAR(GameManager::LevelCameraFor(1080, 1080, true).size, 25.86f, 1e-4f);

  StartLevel();
  engine::Screen::SetSize(1080, 2400);
  gm->SetLevelCamera();
  EXPECT_NEAR(gm->mainCamera()->OrthographicSize(), GameManager::LevelCameraFor(1080, 2400, false).size, 1e-3f);
  gm->SetHomeCamera();
  EXPECT_FALSE(gm->mainCamera()->Orthographic());
  EXPECT_NEAR(gm->mainCamera()->FieldOfView(), 51.75f, 1e-3f);
}

TEST_F(LevelOwnerCases, GuideFingerLooksForAClearCarOfAWaitedColourBySize) {
  StartLevel();
  Car(11, {0, 0, 4}, 1);
  Car(12, {0, 0, 0}, 1);  // blocked by the front car
  LoadBoard();
  Frames(1.0f);
  gm->ShowFirstGuide();
  EXPECT_TRUE(guide.shown.empty());  // no car of size 1
  EXPECT_EQ(guide.hides, 1);
  EXPECT_EQ(gm->guideCarSize(), 2);  // the queue's first fill is done: the next size
  EXPECT_GT(gm->guideTimerId(), 0);  // a retry in a second

  gm->ShowFirstGuide();  // size 1 again, then 2 after the miss
  gm->TipsGuide();       // size 2 misses too
  EXPECT_TRUE(guide.shown.empty());
  gm->TipsGuide();  // size 3: the front car, whose way is clear
  ASSERT_EQ(guide.shown, std::vector<std::string>{"GameUI.guideTip2"});
  guide.done();  // the player tapped it: size 4, which no car has, then 5
  EXPECT_EQ(gm->guideCarSize(), 5);
  gm->StopGuide();
  EXPECT_EQ(gm->guideTimerId(), 0);
  EXPECT_GE(guide.stops, 1);
}

TEST_F(LevelOwnerCases, AutoRunDrivesClearCarsOffAndReportsCarsThatCannotLeave) {
  StartLevel();
  Car(11, {0, 0, 0}, 1);
  PlayerControl* blocked = Car(12, {-4, 0, 0}, 2);
  engine::GameObject* wall = engine::GameObject::Create("wall");
  wall->SetLayer(LayConst::wallLay());
  wall->transform()->SetPosition({-4, 0, 4});
  wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 1});
  LoadBoard();
  gm->isRunning_ = true;
  gm->AutoRunningLevel();
  Frames(6.0f, false);
  EXPECT_TRUE(gm->runningLevelComplete());
  EXPECT_TRUE(gm->runningLevelFail());  // the walled car never found a way out
  EXPECT_FALSE(blocked->IsSwipe());

  NextBoard();
  StartLevel();
  LoadBoard();  // no cars at all
  int completes = 0;
  GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [&](const GameFrame::MsgArgs*) { ++completes; });
  gm->isRunning_ = true;
  gm->AutoRunningLevel();
  Frames(0.1f, false);
  EXPECT_TRUE(gm->runningLevelComplete());
  EXPECT_FALSE(gm->runningLevelFail());
  EXPECT_EQ(completes, 1);
}

TEST_F(LevelOwnerCases, SortsAreStableBubbleSortsAndLayersComeFromTheRays) {
  StartLevel();
  PlayerControl* a = Car(3, {0, 0, 0}, 1);
  PlayerControl* b = Car(1, {4, 0, 0}, 1);
  PlayerControl* c = Car(2, {8, 0, 0}, 1);
  a->layer = 2, b->layer = 1, c->layer = 1;
  std::vector<PlayerControl*> list{a, b, c};
  GameManager::BubbleSortWithLayer(list);
  EXPECT_EQ(list, (std::vector<PlayerControl*>{b, c, a}));  // equal layers keep their order
  GameManager::BubbleSortWithCarID(list);
  EXPECT_EQ(list, (std::vector<PlayerControl*>{b, c, a}));
  std::array<PlayerControl*, 3> array{a, c, b};
  GameManager::BubbleSortWithCarID(array);
  EXPECT_EQ(array[0], b);

  // A car behind another is one layer above it.
  PlayerControl* front = Car(4, {-6, 0, 4}, 1);
  PlayerControl* back = Car(5, {-6, 0, 0}, 1);
  front->layer = back->layer = 0;
  gm->OnLevelLoadFinish({front, back});
  Frame();
  gm->RefreshAllPCLayer();
  EXPECT_EQ(front->layer + 1, back->layer);
}

}  // namespace
}  // namespace leveltest
