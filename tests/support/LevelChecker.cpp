/*
 * Boots the game for one CheckCase, brings it to the requested level and has the autoplay solver
 * play that level to its end. CheckLevelInGame builds the harness and CheckIn does the work:
 * login, settings, level choice, solver board, then PlayBuiltLevel, which steps and taps the game
 * through HarnessDriver. The CheckOutcome is filled by reference along the way, so an early stop
 * still leaves a failure text for ToJson and the atEnd hook. The order matters: the first level
 * must be running before the console commands are sent, and the switches must be set before the
 * level is chosen.
 */
#include "tests/support/LevelChecker.h"

#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/autoplay/AutoPlay.h"
#include "app/autoplay/LevelPlay.h"
#include "app/autoplay/LevelTapPoint.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/Startup.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelLayout.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "tests/support/DrawnColour.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ShippedLevels.h"

namespace testsupport {

void HarnessDriver::Step(int frames) { game_.Step(frames); }
void HarnessDriver::TapAt(float x, float y) { game_.TapAt(x, y); }

namespace {

bool Run(const std::string& label, const std::string& text) { return DebuggerSystemUI::Run(label, text); }

}  // namespace

// A failed check leaves won and lost false, so its result reads "fail". Wrong colours don't change
// the result: a level can read "win" and still list cars under wrongColours.
std::string CheckOutcome::ToJson() const {
  nlohmann::json j{{"level", c.levelRow}, {"queue", c.doubleQueue ? "double" : "single"}, {"seed", c.seed},
                   {"result", won ? "win" : lost ? "lost" : "fail"}, {"taps", taps}, {"replans", replans},
                   {"gameSeconds", gameSeconds}};
  if (!failure.empty()) j["failure"] = failure;
  if (!wrongColours.empty()) j["wrongColours"] = wrongColours;
  return j.dump();
}

namespace {

// The check on a booted game; `out` holds what happened, its failure included.
void CheckIn(GameHarness& game, const CheckCase& c, CheckOutcome& out) {
  // The lambda holds this and out.taps by reference, so a failure during play shows the taps and
  // the last difference, while one before it reads like "level 12 seed 1 (single queue) after taps
  // [ ]: no start scene". It returns nothing, which lets CheckIn stop with "return fail(...)".
  std::string lastDifference;
  auto fail = [&](const std::string& why) {
    std::ostringstream text;
    text << "level " << c.levelRow << " seed " << c.seed << " (" << (c.doubleQueue ? "double" : "single")
         << " queue) after taps [";
    for (int32_t t : out.taps) text << " " << t;
    text << " ]: " << why;
    if (!lastDifference.empty()) text << "; last difference: " << lastDifference;
    out.failure = text.str();
  };

  if (!game.LoadScene(kStartSceneName)) return fail("no start scene");
  if (!game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800))
    return fail("the login did not end");
  // The boot brings up a level of its own first. The commands below wait for it, as they act on a
  // running level flow.
  if (!game.StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 1800))
    return fail("the first level did not start");
  // The checker taps as a player does: the tester's console would lie over the board.
  if (DebuggerSystemUI* console = DebuggerSystemUI::I()) console->SetActiveWindow(false);

  // A player at that level: the spots its completed levels opened, the features already introduced.
  const int32_t playerLevel = c.levelRow > 10000 ? c.levelRow - 10000 : c.levelRow;
  // A variant row stands for its base level here: row 10011 gives the parking state of level 11.
  if (ILevelUserRecord* user = LevelServices::UserRecord()) {
    user->UpadateParkingState(playerLevel);
    for (int32_t feature = 0; feature < 3; ++feature) user->SetUnlocked(feature);
  }
  const int32_t variant = VariantOfRow(c.levelRow);
  // Both switches take effect from the next level, so they have to run before SetLevel.
  Run("SetOnLineParm_Level-切换关卡在线参数(a包:0,b包:1),下一关生效", variant == 2 ? "1" : "0");
  Run("SetOnLineParm_DoubleQueue-切换双队列在线参数(关闭:0,打开:1),下一关生效", c.doubleQueue ? "1" : "0");
  const LayoutFileChoice file = ChooseLayoutFile(variant, c.levelRow);
  // Cleared before the level is chosen, so that a path logged by the first level can't satisfy the
  // wait below.
  game.Log().Clear();
  if (c.beforeLevel) c.beforeLevel(game);
  Run("SetLevel-设置关卡ID", std::to_string(c.levelRow));
  // The level state alone would not do: the first level was already in StartState. The logged path
  // ties the wait to the expected layout file, and the other conditions hold it until cars and
  // queue exist for the solver to read.
  if (!game.StepUntil(
          [&] {
            // The level's start waits for its pop-ups (the events' invitations): a player closes them.
            if (PopUIManger::Instance().Running()) autoplay::ClosePopUpWindows();
            GameManager* gm = GameManager::Instance();
            WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
            return game.Log().Contains("path:" + file.path) && gm && gm->levelLoaded() && q && q->generated() &&
                   LevelControl::I()->GetCurLevelState() == LevelState::StartState;
          },
          1800))
    return fail("the level was not built from " + file.path);

  const ConfigMgr& t = ConfigMgr::Instance();
  auto row = FindRow(t.dicLevel, c.levelRow);
  if (!row) return fail("no level row");
  // The solver's board comes from the same layout text and level row as the game's, with the text
  // loaded through the game so that packed content is read as it is played.
  const autoplay::SolverBoard board =
      autoplay::BuildSolverBoard(ReadLayoutB(LoadTextThroughGame(game, file.path)).records, *row, t.dicSceneModel,
                                 autoplay::CarBoxesFromTemplates(ShippedContentDir(), t.dicSceneModel));
  if (!board.error.empty()) return fail(board.error);
  autoplay::SolverInput in = autoplay::InputFromGame(board);

  autoplay::LevelPlayOptions options;
  options.levelRow = c.levelRow;
  options.variant = variant;
  options.seed = c.seed;
  options.toLose = c.toLose;
  // Each car's drawn colour against the level's, the first time it stands on
  // the board and again when its colour is revealed.
  const CarPalette palette = GameCarPalette();
  // Car id with whether its colour shows. A hidden car 7 is read once as {7, false} and, when
  // revealed, once more as {7, true}.
  std::set<std::pair<int32_t, bool>> coloursRead;
  std::set<std::string> closeLooks;
  auto readColours = [&] {
    if (!c.checkColours) return;
    engine::Camera* camera = GameManager::Instance() ? GameManager::Instance()->mainCamera() : nullptr;
    if (!camera) return;
    const auto cars = autoplay::CarsOnBoard();
    bool drawn = false;
    // The insert into coloursRead stands last in the condition on purpose: a car skipped for being
    // inactive, moving, frozen or away from the parking area is not marked, and gets its reading
    // after a later settle.
    for (const autoplay::SolverCar& want : board.cars) {
      auto it = cars.find(want.id);
      PlayerControl* car = it == cars.end() ? nullptr : it->second;
      if (!car || !car->gameObject()->ActiveInHierarchy() || !car->StayInParkingArea || car->IsSwipe() ||
          car->freezeUnlockCount > 0 || !coloursRead.insert({want.id, car->showColor}).second)
        continue;
      // One drawing serves all cars read in this settle, and none is made when no car is due.
      if (!drawn) game.Draw(), drawn = true;
      const DrawnColour seen = ReadDrawnColour(game, *camera, *car, palette);
      // A close look at the first car out of a port and off a belt.
      const char* kind = want.port >= 0 ? "port-car" : want.conveyor >= 0 ? "belt-car" : nullptr;
      if (kind && closeLooks.insert(kind).second) {
        const engine::Vector3 at = autoplay::CarTapPoint(*car, *camera);
        game.SaveClosePng("level-check-" + std::to_string(c.levelRow) + "-" + kind, {at.x, at.y}, 160);
      }
      // While the colour is hidden, the car is expected in the palette's grey and not in the
      // level's colour.
      const int32_t colour = car->showColor ? want.colour : CarPalette::kHiddenGrey;
      if (seen.colour != colour)
        out.wrongColours.push_back("car " + std::to_string(want.id) + autoplay::PlaceOf(car->transform()) +
                                   " is drawn in " + seen.Describe() + ", the level gives it " +
                                   (car->showColor ? "colour " + std::to_string(want.colour) : "a hidden colour"));
    }
  };
  options.onSettled = [&](size_t taps) {
    if (taps == 0 && c.savePicture) game.SavePng("level-check-" + std::to_string(c.levelRow) + "-board");
    readColours();
  };
  // Left empty when the case has no hook, so the wrapper never calls an empty function.
  if (c.beforeTap) options.beforeTap = [&](size_t taps) { return c.beforeTap(game, taps); };
  HarnessDriver driver(game);
  const autoplay::LevelPlayResult played = autoplay::PlayBuiltLevel(driver, board, in, options);
  // Copied before the failure is looked at, since the failure text is made from these taps and the
  // last difference.
  out.taps = played.taps;
  out.replans = played.replans;
  out.gameSeconds = played.gameSeconds;
  lastDifference = played.lastDifference;
  if (!played.failure.empty()) return fail(played.failure);
  out.won = played.won;
  out.lost = played.lost;
}

}  // namespace

CheckOutcome CheckLevelInGame(const CheckCase& c) {
  CheckOutcome out;
  out.c = c;
  GameHarnessOptions o;
  o.content = GameHarnessOptions::Content::Shipped;
  if (!c.contentDir.empty()) {
    o.content = GameHarnessOptions::Content::Packed;
    o.contentDir = c.contentDir;
  }
  o.startup.randomSeed = c.seed;
  o.width = c.width;
  o.height = c.height;
  o.window = c.window;
  GameHarness game(o);
  CheckIn(game, c, out);
  // Runs after a failed check too, as CheckIn reports through `out` and returns normally. The game
  // is a local here, so the hook must not keep its reference.
  if (c.atEnd) c.atEnd(game, out);
  return out;
}

}  // namespace testsupport
