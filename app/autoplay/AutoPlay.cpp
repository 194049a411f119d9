#include "app/autoplay/AutoPlay.h"

#include <cinttypes>
#include <set>
#include <string>
#include <string_view>

#include "app/autoplay/LevelPlay.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/shell/ItemControl.h"
#include "game/online/LoginControl.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelLoader.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"

namespace autoplay {
namespace {

constexpr int kLoginFrames = 60 * 60;
// From one level's end to the next one's start: the victory screen, home and its pop-ups.
constexpr int kBetweenLevelsFrames = 60 * 60;
// A screen that does not lead on by its buttons this long gets the level started directly.
constexpr int kStuckFrames = 60 * 10;
constexpr int32_t kFirstVariantRow = 10001;
constexpr int kEndScreenFrames = 60 * 5;

// The app's own frames, with taps through the engine's touch.
class AppDriver : public GameDriver {
 public:
  explicit AppDriver(engine::App& app) : app_(app) {}
  void Step(int frames) override {
    for (int i = 0; i < frames && !stopped_; ++i) stopped_ = !app_.RunFrame();
  }
  void TapAt(float x, float y) override {
    auto* input = app_.GetEngine().GetOrAddSystem<engine::InputSystem>();
    input->InjectMousePosition({x, y});
    input->InjectMouseButton(0, true);
    Step(1);
    input->InjectMouseButton(0, false);
    Step(1);
  }
  // The window closed, a frame limit was reached or the game quit.
  bool Stopped() const { return stopped_; }

 private:
  engine::App& app_;
  bool stopped_ = false;
};

GameFrame::BaseUI* OpenWindow(const std::string& name) {
  auto* ui = GameFrame::GameFrameEntry::GetModule<GameFrame::UIModule>();
  GameFrame::BaseUI* w = ui ? ui->GetUI(name) : nullptr;
  return w && w->IsOpened() ? w : nullptr;
}

// Presses a window's button as a click would; false when it is not there.
bool Press(const std::string& window, std::string_view button) {
  GameFrame::BaseUI* w = OpenWindow(window);
  if (!w) return false;
  // The window's outlet by that name, wherever it stands, else a child of the window's root.
  engine::GameObject* g = nullptr;
  if (auto it = w->objectList.find(std::string(button)); it != w->objectList.end()) g = it->second.Get();
  if (!g && w->transform)
    if (engine::Transform* t = w->transform->Find(button)) g = t->gameObject();
  engine::Button* b = g && g->ActiveInHierarchy() ? g->GetComponent<engine::Button>() : nullptr;
  if (!b) return false;
  b->Press();
  return true;
}

// The pop-ups over the board (offers, tips that wait for a tap) closed, as a player closes them.
void ClosePopUps(AppDriver& game) {
  auto* ui = GameFrame::GameFrameEntry::GetModule<GameFrame::UIModule>();
  if (!ui) return;
  // The pop-up queue opens its next window as the last one closes: each is closed until the queue is done.
  game.StepUntil(
      [] {
        ClosePopUpWindows();
        return !PopUIManger::Instance().Running();
      },
      600);
  ClosePopUpWindows();
  game.StepUntil([ui] { return ui->ClosingCount() == 0; }, 600);
}

}  // namespace

void ClosePopUpWindows() {
  auto* ui = GameFrame::GameFrameEntry::GetModule<GameFrame::UIModule>();
  if (!ui) return;
  // The pop-up queue's windows too: some stand on the window layer (the
  // feature introductions) and the level's start waits for them.
  std::set<std::string> queued;
  for (int32_t moment = 0; moment <= static_cast<int32_t>(PopUIRegisterType::OnLevelFail); ++moment)
    if (const auto* rules = PopUIManger::Instance().Rules(static_cast<PopUIRegisterType>(moment)))
      for (const auto& rule : *rules) queued.insert(rule->RegisterUIName());
  for (GameFrame::BaseUI* w : ui->UIList())
    if (w && w->IsOpened() &&
        (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip ||
         queued.count(w->ClassName())))
      ui->CloseForName(w->ClassName());
}

namespace {

bool LevelStarted() {
  GameManager* gm = GameManager::Instance();
  WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
  return gm && gm->levelLoaded() && q && q->generated() &&
         LevelControl::I()->GetCurLevelState() == LevelState::StartState;
}

bool LoggedIn(AppDriver& game) {
  if (!game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, kLoginFrames))
    return false;
  // The game plays as a player does: a tester's console would lie over the board.
  if (DebuggerSystemUI* console = DebuggerSystemUI::I()) console->SetActiveWindow(false);
  return true;
}

enum class LastEnd { Won, Lost, Unfinished };

// From wherever the last level left the player to the next level's start: the
// victory screen's next button, home's pop-ups closed and its start button;
// after a loss the revive given up and the fail screen's replay; after a play
// that did not end, or where no button leads on, the saved level is started directly.
bool ReachNextLevel(AppDriver& game, LastEnd last) {
  if (last == LastEnd::Unfinished) GameFrame::MsgDispatcher::SendMessage("Selectlevel", LevelControl::I()->GetlevelID());
  const bool lastLost = last == LastEnd::Lost;
  int still = 0;
  return game.StepUntil(
      [&] {
        if (game.Stopped()) return true;
        if (LevelStarted()) return true;
        if (lastLost && (Press("ReliveUI", "btnClose") || Press("ConfirmUI", "Btn_Continue") ||
                         Press("FailUI", "btnRestart")))
          return false;
        if (PopUIManger::Instance().Running()) ClosePopUpWindows();
        if (Press("VictoryUI", "btnNext")) return false;
        if (OpenWindow("HomeUI")) {
          ClosePopUps(game);
          if (Press("HomeUI", "btn_Start")) return false;
        }
        if (++still >= kStuckFrames) {
          still = 0;
          GameFrame::MsgDispatcher::SendMessage("Selectlevel", LevelControl::I()->GetlevelID());
        }
        return false;
      },
      kBetweenLevelsFrames) &&
         !game.Stopped();
}

int64_t ShippedLevelCount() {
  int64_t n = 0;
  for (const auto& [key, row] : ConfigMgr::Instance().dicLevel) n += row->id < kFirstVariantRow ? 1 : 0;
  return n;
}

// Where the player's save stands: the level to play and the gold.
void PrintSave(std::FILE* out, const char* when) {
  std::fprintf(out, "autoplay: %s level %d with %" PRId64 " gold\n", when, LevelControl::I()->GetlevelID(),
               ItemControl::I()->GoldCount());
  std::fflush(out);
}

struct Totals {
  int64_t played = 0, won = 0, lost = 0, failed = 0;
  size_t taps = 0;
  double seconds = 0;
};

}  // namespace

std::string LevelPicturePath(const std::string& screenshot, int64_t n) {
  std::string stem = screenshot;
  if (stem.size() >= 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(n) + ".png";
}

bool StartAtLevel(engine::App& app, int32_t level) {
  AppDriver game(app);
  if (!LoggedIn(game)) return false;
  GameFrame::MsgDispatcher::SendMessage("Selectlevel", level);
  return game.StepUntil(
             [] {
               // The level's start waits for its pop-ups: a player closes them.
               if (PopUIManger::Instance().Running()) ClosePopUpWindows();
               return LevelStarted();
             },
             kBetweenLevelsFrames) &&
         LevelControl::I()->GetlevelID() == level;
}

int RunAutoPlay(engine::App& app, engine::SdlFrontEnd* front, const AutoPlayOptions& options, std::FILE* out) {
  AppDriver game(app);
  if (!LoggedIn(game)) {
    std::fputs("autoplay: the game did not get past its login\n", out);
    return 1;
  }
  const int64_t levels = options.levels > 0 ? options.levels : ShippedLevelCount();
  PrintSave(out, "the save starts at");
  Totals total;
  LastEnd last = LastEnd::Won;
  for (int64_t n = 1; n <= levels; ++n) {
    if (!ReachNextLevel(game, last)) {
      std::fprintf(out, "autoplay: level %" PRId64 " of %" PRId64 " did not start\n", n, levels);
      ++total.failed;
      break;
    }
    LevelControl* lc = LevelControl::I();
    const int32_t level = lc->GetlevelID();
    auto row = lc->GetCurrentLevelConfig();
    auto* loader = dynamic_cast<LevelLoader*>(lc->LevelLoader());
    LevelPlayResult played;
    if (!row || !loader || loader->levelRulesB().empty()) {
      played.failure = "the level's layout is not one the solver reads";
    } else {
      SolverBoard board =
          BuildSolverBoard(loader->levelRulesB(), *row, ConfigMgr::Instance().dicSceneModel, CarBoxesOnBoard());
      UsePortCarIdsOnBoard(board);
      if (!board.error.empty()) {
        played.failure = board.error;
      } else {
        SolverInput in = InputFromGame(board);
        LevelPlayOptions o;
        o.levelRow = row->id;
        o.playOnWithoutPlan = true;
        o.beforeTap = [&game](size_t) {
          ClosePopUps(game);
          return true;
        };
        played = PlayBuiltLevel(game, board, in, o);
      }
    }
    if (game.Stopped()) break;
    ++total.played;
    total.taps += played.taps.size();
    total.seconds += played.gameSeconds;
    const char* result = played.won ? "won" : played.lost ? "lost" : "not finished";
    std::fprintf(out, "level %d (row %d): %s, %zu taps, %.1f s game time", level, row ? row->id : 0, result,
                 played.taps.size(), played.gameSeconds);
    if (!played.won && !played.failure.empty()) std::fprintf(out, " (%s)", played.failure.c_str());
    std::fputc('\n', out);
    std::fflush(out);
    if (played.won) ++total.won;
    else if (played.lost) ++total.lost;
    else ++total.failed;
    // The level's last frame, once its end shows: the victory or the revive screen.
    if (front && !options.screenshot.empty()) {
      game.StepUntil([] { return OpenWindow("VictoryUI") || OpenWindow("ReliveUI"); }, kEndScreenFrames);
      game.Step(kEndScreenFrames / 3);
      front->Draw(app.GetEngine());
      const std::string path = LevelPicturePath(options.screenshot, n);
      if (!front->SavePng(app.GetEngine(), path)) std::fprintf(out, "autoplay: could not save %s\n", path.c_str());
    }
    // A level not won is started again from the save.
    last = played.won ? LastEnd::Won : played.lost ? LastEnd::Lost : LastEnd::Unfinished;
  }
  std::fprintf(out, "autoplay: %" PRId64 " levels played, %" PRId64 " won, %" PRId64 " lost, %" PRId64
               " not finished, %zu taps, %.1f s game time\n",
               total.played, total.won, total.lost, total.failed, total.taps, total.seconds);
  // The last victory screen is taken on as a player takes it: its reward
  // and the next level go into the save.
  bool pressed = false;
  if (total.played > 0 && last == LastEnd::Won && !game.Stopped())
    game.StepUntil(
        [&] {
          if (game.Stopped() || LevelStarted()) return true;
          if (Press("VictoryUI", "btnNext")) pressed = true;
          return pressed && !OpenWindow("VictoryUI");
        },
        kStuckFrames);
  PrintSave(out, "the save ends at");
  return total.won == levels ? 0 : 1;
}

}  // namespace autoplay
