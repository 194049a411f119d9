// The pass event's hats in the booted game: the chosen passengers of the
// queue wear one, it walks with them to their car and flies to the hat
// counter when they sit; without the pass nobody wears one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/WallClock.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/offers/TimerControl.h"
#include "tests/support/GameHarness.h"
#include "app/autoplay/LevelTapPoint.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempDir.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

// The shipped content with the pass open from level 1 since 1 March 2026.
std::filesystem::path ContentWithPassFromLevelOne(const testsupport::TempDir& dir) {
  // The change is made in a copy inside the temporary folder, so the shipped content stays as it
  // is for other tests.
  const std::filesystem::path content = dir / "content";
  std::filesystem::copy(testsupport::ShippedContentDir(), content, std::filesystem::copy_options::recursive);
  const std::filesystem::path table = content / "config/ActivityConfig.json";
  nlohmann::json j = nlohmann::json::parse(std::ifstream(table));
  for (auto& row : j["Datas"])
    if (row["id"] == TimerControl::kPassConfigId) row["launchParams"] = {"20260301000000", "1"};
  // The temporary stream is closed at the end of this statement, so the table is complete on disk
  // before the caller packs the folder.
  std::ofstream(table) << j.dump(1);
  return content;
}

bool LevelStarted() { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }

// A failed ASSERT leaves just this helper and not the test that called it, so callers check
// HasFatalFailure right after.
void BootToLevelOne(GameHarness& game) {
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800));
  ASSERT_TRUE(game.StepUntil(LevelStarted, 1800));
  // The pass window pops the first time the pass is open: closed, so the taps reach the board.
  if (auto* ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>()) {
    // Gives the window some frames to appear; the wait after the close lasts until it is gone and
    // no window is still closing.
    game.Step(10);
    ui->CloseForName("PassUI");
    game.StepUntil([&] { return !ui->GetUI("PassUI") && ui->ClosingCount() == 0; });
  }
  ASSERT_NE(WaitCarPensonGenerate::Instance(), nullptr);
  // The queue has to be complete before a test reads the waiting passengers and matches them with
  // hat positions.
  ASSERT_TRUE(game.StepUntil([] { return WaitCarPensonGenerate::Instance()->GeneratePersonFinish(); }, 600));
  game.StepSeconds(1.5f);  // everyone walks to a stand place
}

// Spawn numbers (1 = first spawned) that the positions give a hat, before anyone left.
std::set<size_t> HattedSpawns(const std::vector<int32_t>& positions, size_t spawned) {
  std::set<size_t> out;
  size_t cursor = 0;
  for (size_t c = 1; c <= spawned; ++c)
    if (cursor < positions.size() && int32_t(c) >= positions[cursor]) {
      out.insert(c);
      ++cursor;
    }
  return out;
}

// Compares the squared distance, so points count as equal when less than 0.01 apart.
bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 1e-4f; }

TEST(PassHats, WithThePassTheChosenPassengersWearAHatThatRidesToTheCarAndFliesToTheCounter) {
  // Fixes the date one day after the pass opens, so the result does not depend on the day of the
  // run. The clock and the folder are declared before the game and so outlive it.
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 3, 2, 10), 480);
  GameFrame::ScopedWallClock useClock(clock);
  testsupport::TempDir dir;
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Packed;
  o.contentDir = ContentWithPassFromLevelOne(dir);
  GameHarness game(o);
  BootToLevelOne(game);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(TimerControl::I()->CheckPassIsActive());

  WaitCarPensonGenerate& queue = *WaitCarPensonGenerate::Instance();
  ASSERT_EQ(queue.fuelPositions().size(), 10u) << "LevelFuelCount";
  const std::vector<WaitCarPerson*> waiting = queue.WaitingPersons();
  ASSERT_FALSE(waiting.empty());
  // While nobody has left, the passenger at index i is spawn number i + 1, which the comparison
  // with the hat positions below relies on.
  ASSERT_EQ(queue.leaveCount(), 0);
  const std::set<size_t> hatted = HattedSpawns(queue.fuelPositions(), waiting.size());
  ASSERT_FALSE(hatted.empty());
  // Without both kinds of passenger, one branch of the loop below would check nothing.
  ASSERT_LT(hatted.size(), waiting.size()) << "the level must show passengers with and without hats";
  EXPECT_EQ(queue.HatCount(), int32_t(hatted.size()));
  for (size_t i = 0; i < waiting.size(); ++i) {
    engine::GameObject* hat = waiting[i]->fuelGo.Get();
    SCOPED_TRACE("spawn " + std::to_string(i + 1));
    if (!hatted.count(i + 1)) {
      EXPECT_EQ(hat, nullptr);
      continue;
    }
    ASSERT_NE(hat, nullptr);
    EXPECT_TRUE(hat->ActiveInHierarchy());
    EXPECT_EQ(hat->transform()->Parent(), waiting[i]->transform());
    EXPECT_TRUE(Near(hat->transform()->LocalPosition(), {0.04f, 3, -0.03f}));
    EXPECT_TRUE(Near(hat->transform()->LocalScale(), {0.8f, 0.8f, 0.8f}));
    engine::Transform* crown = hat->transform()->Find("Model/Crown");
    ASSERT_NE(crown, nullptr) << "the shipped hat's model";
    EXPECT_NE(crown->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
  }
  EXPECT_FALSE(game.SavePng("pass_hats_board").empty());
  GameManager* gm = GameManager::Instance();
  engine::Camera* camera = gm->mainCamera();
  ASSERT_NE(camera, nullptr);
  {
    // A close look at the head of the queue from the player's angle, then the player's view again.
    engine::Transform* eye = camera->transform();
    const engine::Vector3 was = eye->Position();
    const bool ortho = camera->Orthographic();
    const float size = camera->OrthographicSize();
    // Looks at up to the first seven passengers. The queue was checked not to be empty, so the
    // subtraction cannot wrap around.
    const size_t last = std::min<size_t>(6, waiting.size() - 1);
    const engine::Vector3 head =
        (waiting[0]->transform()->Position() + waiting[last]->transform()->Position()) * 0.5f + engine::Vector3{0, 1, 0};
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // Lower on the screen than the guide's banner across its middle.
    eye->SetPosition(head - eye->Forward() * 30 + eye->Rotation() * engine::Vector3{0, 1.2f, 0});
    EXPECT_FALSE(game.SavePng("pass_hats_queue").empty());
    // The view must be put back before the taps, because their screen points are worked out from
    // this camera.
    eye->SetPosition(was);
    camera->SetOrthographic(ortho);
    camera->SetOrthographicSize(size);
  }

  // The head passengers board as the cars park; follow the first hat to its car.
  WaitCarPerson* wearer = nullptr;
  for (size_t i = 0; i < waiting.size() && !wearer; ++i)
    if (hatted.count(i + 1)) wearer = waiting[i];
  // Taken before boarding, because the wearer's own reference is empty once it sits; this one
  // still leads to the hat afterwards.
  engine::Ref<engine::GameObject> hat(wearer->fuelGo.Get());
  bool rodeAlong = false;
  // Each round taps at most one car and then allows up to 90 frames for passengers to walk. The
  // limit of 8 rounds ends the loop if the wearer never boards.
  for (int round = 0; round < 8 && wearer->personState != PersonState::Seat; ++round) {
    for (PlayerControl* car : gm->Players()) {
      // Passes over cars that are not waiting in the parking area or have already been sent off.
      if (!car->StayInParkingArea || car->IsSwipe()) continue;
      const engine::Vector3 at = autoplay::CarTapPoint(*car, *camera);
      game.Step(GameManager::kTapIntervalFrames);
      game.TapAt(at.x, at.y);
      break;
    }
    for (int f = 0; f < 90 && wearer->personState != PersonState::Seat; ++f) {
      game.Step();
      // The walk is a passing state, so it is checked after each frame and remembered once seen.
      if (wearer->personState == PersonState::MoveToCar && hat && hat->transform()->Parent() == wearer->transform())
        rodeAlong = true;
    }
  }
  ASSERT_EQ(wearer->personState, PersonState::Seat) << "the hat's wearer never boarded";
  EXPECT_TRUE(rodeAlong) << "the hat stays on its wearer on the way to the car";
  ASSERT_TRUE(hat);
  EXPECT_EQ(wearer->fuelGo.Get(), nullptr);
  // The hat is not destroyed but switched off and put under the queue, so the reference above
  // stays valid.
  EXPECT_FALSE(hat->ActiveSelf()) << "back in the queue's spare hats";
  EXPECT_EQ(hat->transform()->Parent(), queue.transform());
  // The counter takes the count when a flight lands; a later seat restarts the flight.
  EXPECT_TRUE(game.StepUntil([&] { return game.ShowsText("X" + std::to_string(queue.HatCount())); }, 300));
  EXPECT_FALSE(game.SavePng("pass_hats_after_boarding").empty());
}

TEST(PassHats, WithoutThePassNobodyWearsAHat) {
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  GameHarness game(o);
  BootToLevelOne(game);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(TimerControl::I()->CheckPassIsActive());
  WaitCarPensonGenerate& queue = *WaitCarPensonGenerate::Instance();
  EXPECT_TRUE(queue.fuelPositions().empty());
  EXPECT_EQ(queue.HatCount(), 0);
  // An empty queue would let the loop below pass without checking anyone.
  ASSERT_FALSE(queue.WaitingPersons().empty());
  for (WaitCarPerson* p : queue.WaitingPersons()) {
    EXPECT_EQ(p->fuelGo.Get(), nullptr);
    // Looks for the child object as well, so a hat attached without being recorded in fuelGo would
    // be noticed.
    EXPECT_EQ(p->transform()->Find("Hat"), nullptr);
  }
}

}  // namespace
