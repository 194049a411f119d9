// The real game booted as a new player builds level 1's board in the game
// scene, and the player wins it by tapping the cars on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/ui/widgets/TipControl.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"
#include "app/autoplay/LevelTapPoint.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

// Searches the manager's list anew on each call. No manager and no car with that id both give
// nullptr, so a caller must check the result before using it.
PlayerControl* CarWithId(int id) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return nullptr;
  for (PlayerControl* c : gm->Players())
    if (c->carId == id) return c;
  return nullptr;
}

// What the board camera must show: the road ring's corners, every spot, and the queue's points.
std::vector<std::pair<std::string, engine::Vector3>> FramedPoints() {
  std::vector<std::pair<std::string, engine::Vector3>> out;
  // The corners are whole-number pairs in the road object's own space: the pair's second number
  // becomes z, the height is 0, and TransformPoint takes the point to the world. Without a road
  // object this group is left out.
  if (auto* road = engine::GameObject::FindObjectOfType<RoadMeshGenerate>())
    for (const engine::Vector2Int& c : road->godpoints)
      out.emplace_back("road corner (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")",
                       road->transform()->TransformPoint({float(c.x), 0, float(c.y)}));
  // Needs a live ParkingControl, so call this once a level has started; both tests that use it
  // wait for StartState first.
  for (ParkingMono* spot : ParkingControl::Instance()->GetParkingMonos())
    out.emplace_back("spot " + std::to_string(spot->id), spot->transform()->Position());
  // A name that finds no object is skipped, so the list also serves a queue that has just some of
  // these points.
  for (const char* point : {"SpawnPoint", "PathPoint", "SpawnPoint_Odd", "SpawnPoint_Even", "PathPoint_Odd", "PathPoint_Even"})
    if (engine::GameObject* g = engine::GameObject::Find(std::string("GameScene/Queue/") + point))
      out.emplace_back(point, g->transform()->Position());
  return out;
}

// The screen rectangles of the HUD's shown pictures and texts (its overlay canvas is in pixels).
std::vector<engine::Rect> HudRects() {
  std::vector<engine::Rect> out;
  engine::GameObject* hud = engine::GameObject::Find("UICanvas/UIRoot/UIWindow/GameUI");
  // An empty list can mean that the HUD was not found. The caller has to assert on it, as a loop
  // over no rectangles would pass without testing anything.
  if (!hud) return out;
  for (engine::Graphic* g : hud->GetComponentsInChildren<engine::Graphic>())
    if (g->IsActiveAndEnabled())
      if (auto* rt = dynamic_cast<engine::RectTransform*>(g->transform())) {
        // Corners 0 and 2 lie opposite each other; taking the min and max of both keeps the
        // rectangle valid even when a negative scale swaps them.
        const auto c = rt->GetWorldCorners();
        out.push_back(engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y),
                                           std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)));
      }
  return out;
}

// The outer corners of the road ring round the board (the skin's roads are 1.2 wide).
std::vector<std::pair<std::string, engine::Vector3>> RoadRingCorners() {
  std::vector<std::pair<std::string, engine::Vector3>> out;
  // These are world positions written by hand, not read from the road object as in FramedPoints,
  // so a skin with another ring needs new numbers here.
  for (float x : {-17.1f, 17.1f})
    for (float z : {-42.1f, -1.9f}) out.emplace_back("road ring edge (" + std::to_string(x) + ", " + std::to_string(z) + ")", engine::Vector3{x, 0.4f, z});
  return out;
}

// Where a shown HUD part's rectangle ends: its lowest and highest screen row.
std::optional<std::pair<float, float>> Rows(const char* path) {
  engine::GameObject* g = engine::GameObject::Find(std::string("UICanvas/UIRoot/UIWindow/GameUI/") + path);
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  // Covers a path that finds nothing as well as an object without a RectTransform. The top bar
  // loop passes over such a part, while a lacking prop bar ends the test.
  if (!rt) return std::nullopt;
  const auto c = rt->GetWorldCorners();
  // Screen rows count upward from the bottom, so first is the part's lower edge and second its
  // upper edge.
  return std::pair{std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y)};
}

// The object must have a RectTransform, because the cast's result is used unchecked. The world
// corners serve as pixels since the canvas is an overlay.
engine::Rect ScreenRect(engine::GameObject* g) {
  auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
  const auto c = rt->GetWorldCorners();
  return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                              std::max(c[0].y, c[2].y));
}

// The tips on the tip window, the template apart.
std::vector<engine::GameObject*> TipRows() {
  std::vector<engine::GameObject*> out;
  engine::GameObject* tips = engine::GameObject::Find("UICanvas/UIRoot/UIAlert/TipUI");
  if (!tips) return out;
  for (int i = 0; i < tips->transform()->ChildCount(); ++i) {
    engine::GameObject* g = tips->transform()->GetChild(i)->gameObject();
    // The banner has this name and the framing test fetches it by its path. Taking it here too
    // would count it twice, and the check for two rectangles could then pass with no tip on the
    // screen.
    if (g->ActiveInHierarchy() && g->Name() != "objDiffcultTip") out.push_back(g);
  }
  return out;
}

// The parameter is the screen's width and height in pixels.
class BoardFraming : public ::testing::TestWithParam<std::pair<int, int>> {};

// Boots the whole game at the given screen size, reads the rows where the HUD's bars end, and
// projects the board's points through the board camera to see that they fall between those rows.
// The same points are then held against the tips.
TEST_P(BoardFraming, TheWholeBoardLiesBetweenTheHudsTopBarAndItsPropBar) {
  const auto [w, h] = GetParam();
  GameHarnessOptions o = GameHarnessOptions::Shipped();
  o.width = w;
  o.height = h;
  GameHarness game(o);
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  // The login has to be handled before the level's state is worth waiting for; the second wait is
  // given up after 900 steps.
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900));
  // The HUD rows and the board points are read just once below, so whatever still moves at the
  // level's start gets this time to settle.
  game.StepSeconds(1.5f);
  engine::Camera* camera = GameManager::Instance()->mainCamera();
  ASSERT_NE(camera, nullptr);
  // The top bar with the counters under it, and the prop bar.
  float topRow = float(h);
  // Keeps the lowest lower edge of the parts found. On a 1280 high screen, parts ending at rows
  // 1180 and 1120 would make 1120 the limit; with no part found the limit stays at the screen's
  // top.
  for (const char* part : {"objTop", "objTop/Btn_NoAD", "objTop/Btn_NoAD/ADCountDownTxt", "HatRect", "CollectionProgressGo"})
    if (auto rows = Rows(part)) topRow = std::min(topRow, rows->first);
  const auto propBar = Rows("BottomArea/objBottom");
  ASSERT_TRUE(propBar);
  const float propBarTop = propBar->second;
  auto points = FramedPoints();
  for (auto& p : RoadRingCorners()) points.push_back(p);
  for (PlayerControl* car : GameManager::Instance()->Players())
    points.emplace_back("car " + std::to_string(car->carId), autoplay::CarTopCentre(*car));
  for (const auto& [what, world] : points) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    // A point behind the camera can still project to a believable x and y, hence the test on z.
    // The rows need no check against the screen's top, since topRow is at most h.
    EXPECT_TRUE(at.z > 0 && at.x >= 0 && at.x <= float(w)) << what << " is off the screen at x " << at.x;
    EXPECT_LT(at.y, topRow) << what << " lies under the top bar";
    EXPECT_GT(at.y, propBarTop) << what << " lies under the prop bar";
  }
  EXPECT_FALSE(game.SavePng("board_hud_" + std::to_string(w) + "x" + std::to_string(h)).empty());

  // A tip and the hard-level banner stand clear of the spot row and the queue.
  TipControl::I()->ShowTip("tip", false);
  // Asked for before any further step, so that the tip and the banner are up together when their
  // rectangles are read.
  TipControl::I()->ShowGameDifficultTip();
  game.StepSeconds(1.0f);
  std::vector<engine::Rect> shown;
  for (const char* part : {"UICanvas/UIRoot/UIAlert/TipUI/objDiffcultTip"})
    if (engine::GameObject* g = engine::GameObject::Find(part)) shown.push_back(ScreenRect(g));
  for (engine::GameObject* tip : TipRows()) shown.push_back(ScreenRect(tip));
  // One rectangle is the banner's, the others are tips. Without this the loop below could pass
  // with nothing to compare.
  ASSERT_GE(shown.size(), 2u) << "the tip and the banner";
  // Only the corners, spots and queue points are tested here; the cars and the ring's outer edge
  // may lie under a tip.
  for (const auto& [what, world] : FramedPoints()) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    for (const engine::Rect& r : shown) EXPECT_FALSE(r.Contains({at.x, at.y})) << what << " lies under a tip or the banner";
  }
  EXPECT_FALSE(game.SavePng("board_tips_" + std::to_string(w) + "x" + std::to_string(h)).empty());
}

// The sizes are a 9:16 and a 9:20 screen. The generator names the cases 720x1280 and 1080x2400, as
// a test name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(PhoneScreens, BoardFraming,
                         ::testing::Values(std::pair{720, 1280}, std::pair{1080, 2400}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

// The screen rectangle round the top of a car's box.
engine::Rect CarTopOnScreen(PlayerControl& car, const engine::Camera& camera) {
  engine::BoxCollider* box = car.boxCollider();
  // The bounds start inside out, so the first corner projected sets all four of them.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (float dx : {-0.5f, 0.5f})
    for (float dy : {0.5f})
      for (float dz : {-0.5f, 0.5f}) {
        // Size is the box's full extent, so half of it to each side of the centre gives a corner.
        // A box of size (2, 1, 4) centred at (0, 0.5, 0) has its top corners at (±1, 1, ±2). For a
        // turned car the upright rectangle is larger than the top itself.
        const engine::Vector3 local = box->Center() + engine::Vector3(dx * box->Size().x, dy * box->Size().y, dz * box->Size().z);
        const engine::Vector3 at = camera.WorldToScreenPoint(car.transform()->TransformPoint(local));
        x0 = std::min(x0, at.x), y0 = std::min(y0, at.y), x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
      }
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

TEST(BoardInGame, TheFirstLevelsGuideFingerPointsAtTheCarItMeans) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900));
  engine::GameObject* finger = nullptr;
  // The finger is looked up again at each step because the guide may not exist yet; the last
  // lookup stays in the outer variable for the checks below.
  ASSERT_TRUE(game.StepUntil([&] {
    finger = engine::GameObject::Find("UICanvas/UIRoot/UIMain/GuideUI/guideFingerRect");
    return finger && finger->ActiveInHierarchy();
  }, 600)) << "no guide finger on level 1";
  game.StepSeconds(0.5f);
  // The fingertip is the finger's pivot; the overlay canvas is in screen pixels.
  const engine::Vector3 tip = finger->transform()->Position();
  engine::Camera* camera = GameManager::Instance()->mainCamera();
  PlayerControl* pointed = nullptr;
  // Goes through all the cars without stopping, so where two rectangles overlap at the fingertip
  // the later car in the list is taken.
  for (PlayerControl* car : GameManager::Instance()->Players())
    if (CarTopOnScreen(*car, *camera).Contains({tip.x, tip.y})) pointed = car;
  ASSERT_NE(pointed, nullptr) << "the finger points at no car, at (" << tip.x << ", " << tip.y << ")";
  EXPECT_EQ(pointed->carSize(), 1) << "the first guide means a small car";
  // CheckWhetherMoveToRoad needs somewhere to put its results; the test uses only the answer.
  engine::Vector3 pos, dir;
  EXPECT_TRUE(pointed->CheckWhetherMoveToRoad(pos, dir)) << "a car that can leave";
  const engine::Vector3 at = camera->WorldToScreenPoint(pointed->transform()->Position());
  EXPECT_FALSE(game.SaveClosePng("guide_finger_level1", {at.x, at.y}, 240, 2).empty());
}

// Whether a spot's part is shown, by its path under the spot.
bool Shown(ParkingMono& spot, const char* path) {
  // A missing part reads the same as a hidden one. A part under a hidden parent also counts as
  // hidden, so finding the button's icon shown proves the button shown as well.
  engine::Transform* t = spot.transform()->Find(path);
  return t && t->gameObject()->ActiveInHierarchy();
}

TEST(BoardInGame, EachSpotShowsWhetherItIsOpenAndHowALockedOneOpens) {
  // The spot checks live in the hook below and would silently not run if it were never called;
  // this flag turns that into a failure.
  bool looked = false;
  testsupport::CheckCase c;
  c.levelRow = 2;  // a level without the first level's guide over the board
  c.beforeTap = [&](GameHarness& game, size_t) {
    looked = true;
    // Keyed by id, so two spots sharing an id would leave fewer than seven entries.
    std::map<int, ParkingMono*> spots;
    for (ParkingMono* spot : ParkingControl::Instance()->GetParkingMonos()) spots[spot->id] = spot;
    EXPECT_EQ(spots.size(), 7u);
    // An ASSERT cannot be used in a lambda that returns a value, so the early return is written
    // out. It keeps the lookups below from reaching for spots that are not there.
    if (spots.size() != 7u) return false;
    // The VIP spot is the saucer's: marked so, it never looks like a free spot a car passes by.
    EXPECT_TRUE(Shown(*spots[1], "VipSign"));
    // Spots 2 to 5 are the open ones, showing neither a button nor a lock text.
    for (int id = 2; id <= 5; ++id) {
      EXPECT_FALSE(Shown(*spots[id], "parkingCanvas/btn_Unlock")) << id;
      EXPECT_FALSE(Shown(*spots[id], "parkingCanvas/des")) << id;
    }
    // The level-pass spot: locked, with its padlock and the level that opens it.
    EXPECT_TRUE(Shown(*spots[6], "parkingCanvas/des/lock"));
    EXPECT_FALSE(Shown(*spots[6], "parkingCanvas/btn_Unlock"));
    // The ad spot: its button with the video mark.
    EXPECT_TRUE(Shown(*spots[7], "parkingCanvas/btn_Unlock/icon"));
    EXPECT_FALSE(Shown(*spots[7], "parkingCanvas/des"));
    for (const char* text : {"Level 5", "VIP"}) EXPECT_TRUE(game.ShowsText(text)) << text;
    engine::Camera* camera = GameManager::Instance()->mainCamera();
    const engine::Vector3 row = camera->WorldToScreenPoint(spots[6]->transform()->Position());
    EXPECT_FALSE(game.SaveClosePng("board_spot_row_locked", {row.x - 40, row.y}, 220, 3).empty());
    const engine::Vector3 vip = camera->WorldToScreenPoint(spots[1]->transform()->Position());
    EXPECT_FALSE(game.SaveClosePng("board_spot_row_vip", {vip.x + 40, vip.y}, 220, 3).empty());

    // Tapping the ad spot's button offers it.
    const engine::Vector3 ad = camera->WorldToScreenPoint(spots[7]->transform()->Position());
    // Aimed at the spot's own position on the screen, so the button has to be drawn over that
    // point to get the tap.
    game.TapAt(ad.x, ad.y);
    // The module or the window may still be null while the offer opens; that only means polling
    // on.
    EXPECT_TRUE(game.StepUntil([] {
      auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
      GameFrame::BaseUI* w = ui ? ui->GetUI("ItemBuyUI") : nullptr;
      return w && w->IsOpened();
    })) << "the ad spot's button opened no offer";
    return false;
  };
  testsupport::CheckLevelInGame(c);
  EXPECT_TRUE(looked) << "the level never waited for a tap";
}

TEST(BoardInGame, ANewPlayerGetsLevelOneBuiltAndWinsItByTappingTheCars) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 900))
      << "the level did not start";
  // Reaching StartState does not prove a clean load, so the log is searched too. The first text is
  // Chinese for "level loading failed".
  EXPECT_FALSE(game.Log().Contains("关卡加载失败"));
  EXPECT_FALSE(game.Log().Contains("is not listed in the patch manifest"));
  EXPECT_FALSE(game.Log().Contains("LoadScenePrefab is null"));

  // The board: four cars under the level root, the spots of the parking table, the queue filled.
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_EQ(gm->TotalCars(), 4);
  ParkingControl* spots = ParkingControl::Instance();
  ASSERT_NE(spots, nullptr);
  EXPECT_EQ(spots->GetParkingMonos().size(), 7u);
  // Four of the seven: the VIP spot, the level-pass spot and the ad spot do not count as free.
  EXPECT_EQ(spots->GetFreeParkingCount(), 4);
  ASSERT_NE(spots->VipParking(), nullptr);
  EXPECT_NE(spots->VipParking()->VIPParkingTrans(), nullptr);  // the skin's marker
  engine::GameObject* level = engine::GameObject::Find("GameScene/Level");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->transform()->ChildCount(), 4);
  ASSERT_NE(WaitCarPensonGenerate::Instance(), nullptr);
  int seats = 0;
  // Summed before the first tap. The same total must match the queue now and the number of
  // passengers gone after the win.
  for (PlayerControl* c : gm->Players()) seats += c->curFreeSeatCount;
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->totalPersons(), seats);  // a passenger for every seat
  game.StepSeconds(1.5f);
  EXPECT_FALSE(game.SavePng("level1_board_built").empty());

  // The board camera shows the road ring, every spot and the queue on the screen, clear of the HUD.
  engine::Camera* camera = gm->mainCamera();
  ASSERT_NE(camera, nullptr);
  const std::vector<engine::Rect> hud = HudRects();
  ASSERT_FALSE(hud.empty()) << "no HUD over the level";
  for (const auto& [what, world] : FramedPoints()) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    EXPECT_TRUE(at.z > 0 && at.x >= 0 && at.x <= float(engine::Screen::Width()) && at.y >= 0 &&
                at.y <= float(engine::Screen::Height()))
        << what << " is off the screen at (" << at.x << ", " << at.y << ")";
    for (const engine::Rect& r : hud)
      EXPECT_FALSE(r.Contains({at.x, at.y})) << what << " lies under the HUD at (" << at.x << ", " << at.y << ")";
  }

  // Every car of level 1 has its way out; taps go to each car's screen point.
  for (int id : {3, 4, 1, 2}) {
    // Looked up just before its own tap, as the cars tapped earlier may have changed the list.
    PlayerControl* car = CarWithId(id);
    ASSERT_NE(car, nullptr) << id;
    const engine::Vector3 at = autoplay::CarTapPoint(*car, *camera);
    // Stepping the manager's own tap interval first keeps two taps from coming closer together
    // than that.
    game.Step(GameManager::kTapIntervalFrames);
    game.TapAt(at.x, at.y);
    // A car may still be swiping or already be out of the parking area when this is read; either
    // shows that the tap took effect.
    EXPECT_TRUE(car->IsSwipe() || !car->StayInParkingArea) << "car " << id << " did not move";
    game.StepSeconds(1.0f);
  }
  // Gives the cars and passengers up to 2400 steps to finish after the last tap.
  ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::SuccessState; },
                             60 * 40))
      << "the level was not won; cars left: " << gm->TotalCars();
  // The win must come with each passenger taken, not merely with the board emptied.
  EXPECT_EQ(WaitCarPensonGenerate::Instance()->leaveCount(), seats);
  game.StepSeconds(1.5f);
  // The player's record must have moved on from level 1 to level 2.
  EXPECT_EQ(LevelControl::I()->LevelRecord()->levelData.currentid, 2);
}

}  // namespace
