// The diorama as a player sees it behind the home screen: after winning
// level 1 as a new player, and on a returning player's first arrival.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/home/HomeControl.h"
#include "game/ui/main/SceneSwitchUI.h"
#include "tests/game/shell/home/HomeFixture.h"

using testsupport::GameHarness;

namespace {

// Gives null when the UI module is missing, the window does not exist or it exists but is not
// open, so callers can use the result as a plain yes or no.
GameFrame::BaseUI* Window(const std::string& name) {
  auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
  GameFrame::BaseUI* w = ui ? ui->GetUI(name) : nullptr;
  return w && w->IsOpened() ? w : nullptr;
}

bool State(LevelState s) { return LevelControl::I()->GetCurLevelState() == s; }

// Frames are stepped only if the scene loaded. The returning player's test calls this twice, since
// a restart has to go through the login again.
bool BootToLogin(GameHarness& game) {
  return game.LoadScene(kStartSceneName) &&
         game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); });
}

// The diorama's shown parts: the road, the car and the townspeople.
std::vector<engine::GameObject*> DioramaParts(HomeControl& home) {
  std::vector<engine::GameObject*> parts{home.road()->gameObject(), home.car()->gameObject()};
  // The townspeople are found by name: rfind with position 0 is a prefix test, so any direct child
  // whose name starts with Person counts.
  for (int i = 0; i < home.transform()->ChildCount(); ++i)
    if (engine::GameObject* g = home.transform()->GetChild(i)->gameObject(); g->Name().rfind("Person", 0) == 0)
      parts.push_back(g);
  return parts;
}

// A car that can drive out now; its top face is what a player sees and taps.
PlayerControl* FreeCar() {
  // The position and direction are outputs of the road check that nobody needs here. Null means
  // that no car can leave at the moment, for instance while others still drive, and the caller
  // tries again later.
  for (PlayerControl* car : GameManager::Instance()->Players()) {
    engine::Vector3 pos, dir;
    if (car->gameObject()->ActiveInHierarchy() && car->StayInParkingArea && !car->IsSwipe() &&
        car->CheckWhetherMoveToRoad(pos, dir))
      return car;
  }
  return nullptr;
}

engine::Vector3 TopFace(PlayerControl& car) {
  engine::BoxCollider* box = car.boxCollider();
  if (!box) return car.transform()->Position();
  // The offset is added in the car's own space and then transformed, so it follows the car's
  // rotation and scale. A box with its centre at height 1 and a size of 2 gives the local height
  // 2.
  return car.transform()->TransformPoint(box->Center() + engine::Vector3(0, box->Size().y / 2, 0));
}

// Where a player sees the diorama: home's camera at its placement, and each
// part between the top bar and the start button (screen y from the bottom).
void ExpectHomeView(HomeControl& home, engine::Camera& camera) {
  // The helper's size is compared with the field of view because home's camera is a perspective
  // one. It depends on the screen, while the position and angles below are fixed.
  const auto expected = GameManager::HomeCameraFor(engine::Screen::Width(), engine::Screen::Height());
  EXPECT_FALSE(camera.Orthographic());
  EXPECT_FLOAT_EQ(camera.FieldOfView(), expected.size);
  EXPECT_LT(engine::Vector3::Distance(camera.transform()->Position(), {0, 29, -25}), 1e-3f);
  EXPECT_LT(engine::Vector3::Distance(camera.transform()->EulerAngles(), {45, 0, 0}), 1e-3f);

  // At home the board camera culls by its own frustum, whose shipped values keep all the camera shows.
  EXPECT_TRUE(camera.HasCustomCullingMatrix());
  // Visibility has to be noted before the culling matrix is reset, as the same query answers by
  // the camera's normal frustum afterwards.
  std::vector<std::pair<engine::Renderer*, bool>> seen;
  for (auto* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
    if (camera.SeesLayer(r->gameObject()->Layer())) seen.emplace_back(r, camera.IsVisible(r->GetBounds()));
  camera.ResetCullingMatrix();  // the next frame's notice sets it again
  int shown = 0;
  for (auto [r, byOwnFrustum] : seen)
    if (camera.IsVisible(r->GetBounds())) {
      ++shown;
      // Works in one direction only: what the normal frustum shows must survive the custom one,
      // while the custom one may keep more than is seen.
      EXPECT_TRUE(byOwnFrustum) << r->gameObject()->Name();
    }
  // Without a single visible renderer the loop above would pass without having checked anything.
  EXPECT_GT(shown, 0);

  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  auto inView = [&](engine::Transform* t) {
    const engine::Vector3 p = camera.WorldToScreenPoint(t->Position());
    // On a screen 1000 pixels high the part must lie between 220 and 930. The test on z rejects
    // points behind the camera, which could otherwise project onto the screen.
    return p.z > 0 && p.x > 0 && p.x < w && p.y > 0.22f * h && p.y < 0.93f * h;
  };
  for (engine::GameObject* part : DioramaParts(home)) {
    EXPECT_TRUE(part->ActiveInHierarchy()) << part->Name();
    // The road reaches from the car into the distance, so its own position says little about what
    // is seen; it only has to be active.
    if (part != home.road()->gameObject()) {
      EXPECT_TRUE(inView(part->transform())) << part->Name();
    }
  }
  // The signs of the two nearest stations, readable above the start button.
  for (size_t i = 0; i < 2; ++i) {
    TableMono* station = home.station(i);
    // A fatal assertion leaves this helper but not the test that called it.
    ASSERT_NE(station, nullptr);
    for (engine::Text* text : {station->levelText1(), station->levelText2()}) {
      engine::Transform* sign = text->transform()->Parent();
      // Signs of levels already passed are switched off, so there is nothing to read on them.
      if (!sign->gameObject()->ActiveInHierarchy()) continue;
      EXPECT_TRUE(inView(sign)) << "station " << i << " sign " << text->GetText();
    }
  }
}

// The offers home shows on arrival, closed as a player closes them.
void CloseOffers(GameHarness& game) {
  // Closing one offer may bring up the next, so both windows are looked for again in every round
  // after a short wait.
  for (int round = 0; round < 4; ++round) {
    game.StepSeconds(0.3f);
    for (const char* close : {"NewComerPackUI/MainArea/btnClose", "NoADGiftUI/Panel/Btn_Close"}) {
      // The window's name is the part before the first slash, so NewComerPackUI/MainArea/btnClose
      // gives NewComerPackUI.
      const std::string window = std::string(close).substr(0, std::string(close).find('/'));
      if (Window(window)) {
        EXPECT_TRUE(game.Tap("UICanvas/UIRoot/UIPopup/" + std::string(close))) << close;
      }
    }
  }
}

// Returns -1 when the window or its background is missing, so a comparison with 0 fails instead of
// taking a missing fade for a clear one.
float FadeAlpha() {
  auto* fade = static_cast<SceneSwitchUI*>(Window("SceneSwitchUI"));
  return fade && fade->switchBg() ? fade->switchBg()->GetColor().a : -1.0f;
}

}  // namespace

TEST(HomeSeen, ANewPlayerWinsLevelOneAndSeesTheDioramaBehindHomeButNeverDuringTheLevel) {
  GameHarness game(hometest::Shipped());
  ASSERT_TRUE(BootToLogin(game));
  ASSERT_TRUE(game.StepUntil([] { return State(LevelState::StartState); }, 1800)) << "level 1 did not start";
  HomeControl* home = HomeControl::Instance();
  ASSERT_NE(home, nullptr);
  for (engine::GameObject* part : DioramaParts(*home)) EXPECT_FALSE(part->ActiveInHierarchy()) << part->Name();
  engine::GameObject* boardScene = engine::GameObject::Find("GameScene/SceneRoot");
  ASSERT_NE(boardScene, nullptr);
  EXPECT_TRUE(boardScene->ActiveInHierarchy());

  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // In a level the board camera culls by its own frustum again.
  EXPECT_FALSE(gm->mainCamera()->HasCustomCullingMatrix());
  int taps = 0;
  // Plays the level by tapping any car that can leave, until the victory window opens. The guard
  // ends the loop if the level gets stuck, and the wait after the loop then reports the failure.
  for (int guard = 0; guard < 3000 && !Window("VictoryUI"); ++guard) {
    game.Step(GameManager::kTapIntervalFrames);
    // Asked again because the window may have opened during the step just made, and a tap would
    // then hit the window instead of the board.
    PlayerControl* car = Window("VictoryUI") ? nullptr : FreeCar();
    if (!car) continue;
    // The tap goes to the screen point of the car's top face, so it passes through the input and
    // the camera as a finger's would.
    const engine::Vector3 at = gm->mainCamera()->WorldToScreenPoint(TopFace(*car));
    game.TapAt(at.x, at.y);
    ++taps;
    for (engine::GameObject* part : DioramaParts(*home)) ASSERT_FALSE(part->ActiveInHierarchy()) << part->Name();
  }
  ASSERT_TRUE(game.StepUntil([] { return Window("VictoryUI") != nullptr; }, 600)) << "not won after " << taps << " taps";

  ASSERT_TRUE(game.Tap("UICanvas/UIRoot/UIPopup/VictoryUI/Panel/btnNext"));
  ASSERT_TRUE(game.StepUntil([] { return Window("HomeUI") && State(LevelState::ReadyState); }, 1800));
  // Waits out the whole fade and half a second more, so the camera and the alpha are read after
  // things have settled.
  game.StepSeconds(SceneSwitchUI::kFadeTime + 0.5f);
  ExpectHomeView(*home, *gm->mainCamera());
  EXPECT_FALSE(boardScene->ActiveInHierarchy()) << "the board's scene stays behind at home";
  EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-3f);
  EXPECT_TRUE(game.ShowsText("Level 2"));
  EXPECT_FALSE(game.SavePng("home_diorama_after_level1").empty());
}

TEST(HomeSeen, AReturningPlayersFirstArrivalHomeIsLight) {
  GameHarness game(hometest::Shipped());
  ASSERT_TRUE(BootToLogin(game));
  // The first boot only gives the harness a running game to restart; what is tested is the second
  // boot, at level 5.
  ASSERT_TRUE(game.RestartAtLevel(5));
  ASSERT_TRUE(BootToLogin(game));
  // Both windows must be open at the same moment, because the fade's alpha is read through the
  // open SceneSwitchUI.
  ASSERT_TRUE(game.StepUntil([] { return Window("HomeUI") && Window("SceneSwitchUI"); }, 600));
  game.StepSeconds(SceneSwitchUI::kFadeTime + 0.5f);
  EXPECT_NEAR(FadeAlpha(), 0.0f, 1e-3f) << "the fade stays dark behind home";
  HomeControl* home = HomeControl::Instance();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(GameManager::Instance(), nullptr);
  ExpectHomeView(*home, *GameManager::Instance()->mainCamera());
  CloseOffers(game);
  EXPECT_FALSE(Window("NewComerPackUI"));
  EXPECT_FALSE(game.SavePng("home_diorama_returning_player").empty());
}
