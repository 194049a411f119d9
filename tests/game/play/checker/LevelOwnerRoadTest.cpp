// The level owner's main road on shipped levels through the booted game:
// won by the solver's taps (with a picture mid-level), and lost by parking
// cars nobody at the head wants, then revived into the sort.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/items/ItemConst.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/board/ParkingMono.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/ItemControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LevelChecker.h"
#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/LevelTapPoint.h"
#include "game/play/level/LevelLoader.h"

using namespace testsupport;

namespace {

// Per colour, passengers still without a seat equal the seats nobody was promised.
void ExpectSeatsBalance() {
  // A failed ASSERT here returns from this helper only; the calling test goes on with the failure
  // recorded.
  GameManager* gm = GameManager::Instance();
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  ASSERT_TRUE(gm && q);
  std::map<int, int> seatless, unpromised;
  // Passengers without a seat are gathered from three places: the pending colours, the waiting
  // persons, and the VIP-bound ones with no car yet. Two pending and one waiting of colour 1 give
  // seatless[1] = 3, so the cars of colour 1 must have 3 free seats between them.
  for (int c : q->pendingColors()) ++seatless[c];
  for (WaitCarPerson* p : q->WaitingPersons()) ++seatless[p->colorId];
  for (WaitCarPerson* p : q->vipBound())
    if (!p->playerControl()) ++seatless[p->colorId];
  for (PlayerControl* c : gm->Players()) unpromised[c->carColorId] += c->curFreeSeatCount;
  // The sum above makes an entry even for a colour whose cars are all full, while seatless never
  // holds a zero. Without dropping the zeros the maps would differ on such colours.
  std::erase_if(unpromised, [](const auto& e) { return e.second == 0; });
  EXPECT_EQ(seatless, unpromised);
}

// The end values are copied out in atEnd and checked once the run has returned. The seats are
// balanced before each tap, so a mismatch shows up near the tap that caused it.
TEST(LevelOwnerRoad, AShippedLevelIsWonByTapsWithTheRewardAndTheNextLevelRecorded) {
  CheckCase c;
  c.levelRow = 3;
  bool pictured = false;
  c.beforeTap = [&](GameHarness& game, size_t taps) {
    ExpectSeatsBalance();
    // The flag keeps the picture to one, even if the callback comes again at the same tap count.
    if (taps == 3 && !pictured) {
      pictured = true;
      EXPECT_FALSE(game.SavePng("level_owner_mid_level").empty());
    }
    return true;
  };
  // Starting at -1 makes the reward and next-level checks fail if atEnd never runs.
  int32_t reward = -1, state = -1, nextLevel = -1;
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    game.StepSeconds(3);
    reward = GameManager::Instance()->RewardMoney;
    state = int32_t(LevelControl::I()->GetCurLevelState());
    nextLevel = LevelControl::I()->LevelRecord()->levelData.currentid;
  };
  CheckOutcome out = CheckLevelInGame(c);
  ASSERT_TRUE(out.won) << out.failure;
  EXPECT_TRUE(pictured);
  auto row = FindRow(ConfigMgr::Instance().dicLevel, 3);
  // Falls back to 20 when the config has no row for the level.
  EXPECT_EQ(reward, row ? row->reward : 20);
  EXPECT_NE(state, int32_t(LevelState::FailuerState));
  EXPECT_EQ(nextLevel, 4);
}

TEST(LevelOwnerRoad, CarsNobodyAtTheHeadWantsLoseTheLevelAndAReliveSortsTheQueue) {
  CheckCase c;
  c.levelRow = 8;
  bool lost = false, revived = false;
  std::string reason;
  c.beforeTap = [&](GameHarness& game, size_t taps) {
    // The forced loss is played before the solver's first tap; later calls let the play go on
    // untouched.
    if (taps != 0 || lost) return true;
    GameManager* gm = GameManager::Instance();
    WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
    // Park cars of colours the head passenger does not have until no spot is left.
    for (int guard = 0; guard < 40 && LevelControl::I()->GetCurLevelState() != LevelState::FailuerState; ++guard) {
      // Checked before front() is used, which is undefined on an empty container. ADD_FAILURE does
      // not leave the callback, hence the explicit return.
      if (q->WaitingPersons().empty()) {
        ADD_FAILURE() << "no passenger waits";
        return false;
      }
      const int head = q->WaitingPersons().front()->colorId;
      PlayerControl* pick = nullptr;
      for (PlayerControl* car : gm->Players()) {
        engine::Vector3 pos, dir;
        // The car must differ in colour from the head passenger and be free to go: still in the
        // parking area, not already swiped, not frozen, not on a conveyor and with a clear way to
        // the road. The way is tested last, so it is worked out only for cars that pass the rest;
        // pos and dir are filled but not used here.
        if (car->carColorId != head && car->StayInParkingArea && !car->IsSwipe() && car->freezeUnlockCount == 0 &&
            !car->conveyor() && car->CheckWhetherMoveToRoad(pos, dir)) {
          pick = car;
          break;
        }
      }
      // With no such car left the loop ends early, and the state read below decides whether the
      // level was lost.
      if (!pick) break;
      // Keeps the game's tap interval between this touch and the one before.
      game.Step(GameManager::kTapIntervalFrames);
      engine::Vector3 at = autoplay::CarTapPoint(*pick, *gm->mainCamera());
      gm->OnTouchBegin(at.x, at.y);
      // Gives the car time to drive off and park before the seats are balanced and the loop looks
      // at the state again.
      game.StepSeconds(4);
      ExpectSeatsBalance();
    }
    lost = LevelControl::I()->GetCurLevelState() == LevelState::FailuerState;
    // Read while the loss still stands, before the relive changes the game.
    reason = q->GetGameFailReason();
    if (!lost) return true;
    EXPECT_TRUE(gm->IsPause());
    // The relive: play goes on, the ad spot opens where there is one, and the queue is sorted.
    ItemControl::I()->AddItem(ItemConst::ItemId_Relive, 1);
    // Read at once, with no frame stepped in between, because the sort is expected to be over
    // after the two seconds below.
    revived = !gm->IsPause() && q->isSorting();
    game.StepSeconds(2);
    EXPECT_FALSE(gm->IsUsingItem);  // the sort's flicker ended
    ExpectSeatsBalance();
    return true;
  };
  CheckLevelInGame(c);
  // Stops here without a loss, since the reason and the relive mean nothing then.
  ASSERT_TRUE(lost);
  EXPECT_EQ(reason, "点击错误");  // nobody boarded since the last spot filled
  EXPECT_TRUE(revived);
}

TEST(LevelOwnerRoad, AfterALossTheFailScreenGoesHomeWithNoPieceOfTheBoardInSight) {
  CheckCase c;
  c.levelRow = 8;
  c.toLose = true;
  bool home = false;
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    // An ASSERT inside this lambda leaves only the lambda. The flag home then stays false, and the
    // check after the run fails too.
    ASSERT_EQ(LevelControl::I()->GetCurLevelState(), LevelState::FailuerState);
    // The player gives up: no relive, then home from the fail screen.
    for (const char* button : {"UIWindow/ReliveUI/Panel/btnClose", "UIPopup/FailUI/Panel/btn_Home"}) {
      const std::string path = std::string("UICanvas/UIRoot/") + button;
      // The fail screen's button appears only after the relive window is closed, so each button is
      // waited for before it is tapped.
      ASSERT_TRUE(game.StepUntil([&] { return game.ScreenCentre(path).has_value(); }, 300)) << button;
      game.Tap(path);
    }
    ASSERT_TRUE(game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::ReadyState; }, 600));
    game.StepSeconds(0.5f);
    EXPECT_TRUE(game.ShowsText("Interstitial ad · 2 s left")) << "the loss's interstitial plays over home";
    EXPECT_FALSE(game.SavePng("level_lost_interstitial_over_home").empty());
    // Outlasts the ad, which had 2 s left, so the second picture shows home without it.
    game.StepSeconds(3);
    home = true;
    EXPECT_FALSE(game.SavePng("level_lost_back_home").empty());
    // A lost board keeps its cars where they stood, and every board its ports and barriers.
    const engine::Camera* cam = GameManager::Instance()->mainCamera();
    ASSERT_NE(cam, nullptr);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    int cars = 0;
    for (engine::GameObject* root : scene->GetRootGameObjects())
      for (PlayerControl* car : root->GetComponentsInChildren<PlayerControl>(true)) {
        // Counted before the active check: the search includes inactive objects, so cars put away
        // still count as kept.
        ++cars;
        if (!car->gameObject()->ActiveInHierarchy()) continue;
        // Viewport x and y run from 0 to 1 across the view, and z is the distance in front of the
        // camera. A car at (0.5, 0.5) with z = 20 fails the check; one at x = 1.3, or with a
        // negative z, is out of sight. Only the car's own position is tested, not its outline.
        const engine::Vector3 v = cam->WorldToViewportPoint(car->transform()->Position());
        EXPECT_FALSE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)
            << "car " << car->gameObject()->Name() << " still stands in the home view";
      }
    EXPECT_GT(cars, 0) << "the lost board's cars are kept for the next build";
  };
  CheckLevelInGame(c);
  EXPECT_TRUE(home);
}


// The first play is lost on purpose by the checker, and the second is driven from atEnd on the
// same running game. The solver's board is built anew from the level rules and the cars standing
// there.
TEST(LevelOwnerRoad, ALostLevelReplayedFromTheFailScreenIsPlayedToAWinWithItsPortCarsUnderTheirNewIds) {
  CheckCase c;
  c.levelRow = 8;
  c.toLose = true;
  autoplay::LevelPlayResult replay;
  std::vector<int32_t> portCars;
  c.atEnd = [&](GameHarness& game, const CheckOutcome&) {
    ASSERT_EQ(LevelControl::I()->GetCurLevelState(), LevelState::FailuerState);
    // The player gives up the relive and plays the level again from the fail screen.
    const std::string root = "UICanvas/UIRoot/";
    ASSERT_TRUE(game.StepUntil([&] { return game.ScreenCentre(root + "UIWindow/ReliveUI/Panel/btnClose").has_value(); }, 300));
    game.Tap(root + "UIWindow/ReliveUI/Panel/btnClose");
    ASSERT_TRUE(game.StepUntil(
        [&] {
          // Competition progress at stake asks first; the player goes on to the fail screen.
          if (game.ScreenCentre(root + "UIPopup/ConfirmUI/Panel/Btn_Continue")) game.Tap(root + "UIPopup/ConfirmUI/Panel/Btn_Continue");
          return game.ScreenCentre(root + "UIPopup/FailUI/Panel/btnRestart").has_value();
        },
        300));
    game.Tap(root + "UIPopup/FailUI/Panel/btnRestart");
    // The model below is read from the live board, so the level must be loaded, its queue
    // generated and its state at the start. The null test covers frames in which no queue exists.
    ASSERT_TRUE(game.StepUntil(
        [] {
          WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
          return GameManager::Instance()->levelLoaded() && q && q->generated() &&
                 LevelControl::I()->GetCurLevelState() == LevelState::StartState;
        },
        900));
    // The cast gives null for any other kind of loader; the assertion below stops before the rules
    // are read from it.
    auto* loader = dynamic_cast<LevelLoader*>(LevelControl::I()->LevelLoader());
    auto row = LevelControl::I()->GetCurrentLevelConfig();
    ASSERT_TRUE(loader && row);
    autoplay::SolverBoard board = autoplay::BuildSolverBoard(loader->levelRulesB(), *row,
                                                             ConfigMgr::Instance().dicSceneModel, autoplay::CarBoxesOnBoard());
    ASSERT_TRUE(board.error.empty()) << board.error;
    // Must come before the comparison and before the solver's input is taken, so that the model
    // and the board name port cars alike.
    autoplay::UsePortCarIdsOnBoard(board);
    const auto onBoard = autoplay::CarsOnBoard();
    for (const autoplay::SolverCar& car : board.cars) {
      EXPECT_TRUE(onBoard.count(car.id)) << "car " << car.id << " of the model is not on the replayed board";
      // A negative port marks a car that does not come out of a port.
      if (car.port >= 0) portCars.push_back(car.id);
    }
    autoplay::SolverInput in = autoplay::InputFromGame(board);
    HarnessDriver driver(game);
    replay = autoplay::PlayBuiltLevel(driver, board, in);
  };
  const CheckOutcome lost = CheckLevelInGame(c);
  ASSERT_TRUE(lost.lost) << lost.failure;
  EXPECT_TRUE(replay.won) << replay.failure << "; last difference: " << replay.lastDifference;
  // With an empty list the loops below would pass without checking anything.
  ASSERT_FALSE(portCars.empty());
  // A replayed board's port cars take ids by port and place.
  for (int32_t id : portCars) EXPECT_GE(id, 1000 * 1000 - 10000) << id;
  // Each port car must also have been tapped, so the win did not go round them.
  for (int32_t id : portCars) EXPECT_NE(std::find(replay.taps.begin(), replay.taps.end(), id), replay.taps.end()) << id;
}


TEST(LevelOwnerRoad, ABoardBuiltAfterOthersWithCarPortsIsPlannedFromItsOwnPorts) {
  // Levels 6 and 7 leave their car ports in the pool when level 8 is built:
  // inactive, under ids level 8's port has too.
  CheckCase c;
  c.levelRow = 8;
  // Plays both earlier levels to a win in the same game, so their leftovers are there when level 8
  // is built. A failed ASSERT leaves this callback, and the remaining levels are not played.
  c.beforeLevel = [](GameHarness& game) {
    for (int32_t level : {6, 7}) {
      GameFrame::MsgDispatcher::SendMessage("Selectlevel", level);
      ASSERT_TRUE(game.StepUntil(
          [level] {
            WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
            // Asking for the level's id as well keeps the wait from ending on the board that stood
            // before the message.
            return LevelControl::I()->GetlevelID() == level && GameManager::Instance()->levelLoaded() && q &&
                   q->generated() && LevelControl::I()->GetCurLevelState() == LevelState::StartState;
          },
          900));
      // Played to its win, as the self-play plays it.
      auto* loader = dynamic_cast<LevelLoader*>(LevelControl::I()->LevelLoader());
      auto row = LevelControl::I()->GetCurrentLevelConfig();
      ASSERT_TRUE(loader && row);
      const autoplay::SolverBoard board = autoplay::BuildSolverBoard(
          loader->levelRulesB(), *row, ConfigMgr::Instance().dicSceneModel, autoplay::CarBoxesOnBoard());
      autoplay::SolverInput in = autoplay::InputFromGame(board);
      HarnessDriver driver(game);
      const autoplay::LevelPlayResult played = autoplay::PlayBuiltLevel(driver, board, in);
      ASSERT_TRUE(played.won) << "level " << level << ": " << played.failure;
      // The victory screen would lie over the next board.
      game.StepSeconds(3);
      // Closed by name once it has had time to open, followed by another second before the next
      // level is selected.
      GameFrame::GameFrameEntry::GetModule<GameFrame::UIModule>()->CloseForName("VictoryUI");
      game.StepSeconds(1);
    }
  };
  // Level 8 is then planned and played by the checker itself; a plan mixing in the pooled ports
  // would not match the board.
  const CheckOutcome out = CheckLevelInGame(c);
  EXPECT_TRUE(out.won) << out.failure;
}

}  // namespace
