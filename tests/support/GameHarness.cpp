/*
 * Runs the whole game on an EngineHarness under a fixed locale and, unless the test brought its
 * own, a fixed clock. Boot starts the program and End stops it; a relaunch is End, a new engine,
 * then Boot, in that order. Input and readings use screen positions with the origin at the bottom
 * left, which the picture functions turn into rows counted from the top. Clock, locale and the
 * simulated kill are process-wide, so the destructor puts them back.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/DurableFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/storage/AppSetting.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "sdk/sim/SimLocale.h"
#include "tests/support/ContentPack.h"

namespace testsupport {

namespace {

bool IsSortingCanvas(const engine::Canvas* c) { return c->IsRootCanvas() || c->OverrideSorting(); }

// The canvases that sort themselves, in the order the front end draws them.
std::vector<engine::Canvas*> CanvasesInDrawingOrder() {
  std::vector<engine::Canvas*> out;
  for (engine::Canvas* c : engine::Canvas::AllCanvases())
    if (c->IsActiveAndEnabled() && IsSortingCanvas(c)) out.push_back(c);
  // Stable, so canvases equal in layer and order keep the sequence AllCanvases gave them.
  std::stable_sort(out.begin(), out.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    if (a->EffectiveSortingLayer() != b->EffectiveSortingLayer())
      return a->EffectiveSortingLayer() < b->EffectiveSortingLayer();
    return a->SortingOrder() < b->SortingOrder();
  });
  return out;
}

void CollectTexts(engine::GameObject* g, const engine::Canvas& canvas, std::vector<std::string>& out) {
  if (!g->ActiveInHierarchy()) return;
  // A nested canvas that sorts itself has its own entry in CanvasesInDrawingOrder; walking into it
  // here would list its texts twice. The canvas being walked is exempt, or the walk would end at
  // its first object.
  if (g != canvas.gameObject())
    if (auto* c = g->GetComponent<engine::Canvas>(); c && c->IsActiveAndEnabled() && IsSortingCanvas(c)) return;
  // A text counts as seen only with some opacity, both in its own colour and through the canvas
  // groups around it.
  for (engine::Text* t : g->GetComponents<engine::Text>())
    if (t->IsActiveAndEnabled() && !t->GetText().empty() && t->GetColor().a > 0 && engine::CanvasGroup::GroupAlpha(g) > 0)
      out.push_back(t->GetText());
  engine::Transform* tr = g->transform();
  for (int i = 0; i < tr->ChildCount(); ++i) CollectTexts(tr->GetChild(i)->gameObject(), canvas, out);
}

}  // namespace

// One for the process: a test's own scoped clock may restore it after the
// harness that installed it has gone.
GameFrame::ManualWallClock& GameHarness::PinnedClock() {
  static GameFrame::ManualWallClock clock;
  return clock;
}

GameHarness::GameHarness(GameHarnessOptions options) : options_(std::move(options)) {
  SimLocale::SetLocaleOverride(options_.locale);
  // Install hands back the clock that was in place. One that belongs to the test is put back at
  // once and ownsClock_ stays false; with none, or with the pinned clock still there, the harness
  // takes over and sets the date afresh.
  if (const GameFrame::WallClock* own = GameFrame::WallClock::Install(&PinnedClock()); own != nullptr && own != &PinnedClock()) {
    GameFrame::WallClock::Install(own);
  } else {
    PinnedClock().SetUtcOffsetMinutes(0);
    PinnedClock().Set(options_.date);
    ownsClock_ = true;
  }
  // The order matters: the streaming folder belongs to the engine harness, so that comes before
  // packing, and the packed files must be there before Boot starts the program.
  engine_ = std::make_unique<EngineHarness>(Config());
  if (options_.content == GameHarnessOptions::Content::Packed)
    PackTestContent(options_.contentDir, engine_->Streaming(), options_.pack);
  engine::FrontConfig fc;
  fc.mode = options_.window ? engine::FrontMode::Window : engine::FrontMode::Offscreen;
  fc.width = options_.width;
  fc.height = options_.height;
  fc.drawEveryFrame = false;  // drawn only for a picture
  fc.sound = false;
  front_ = engine::SdlFrontEnd::Create(fc);
  // Without a display a window may fail to open: the test asks WindowOpen().
  if (!options_.window) {
    EXPECT_TRUE(front_) << "the offscreen front end did not start";
  }
  Boot();
}

GameHarness::~GameHarness() {
  // The program ends while its engine is still alive, and the engine before the front end. The
  // simulated kill is lifted only after both, so a killed game writes nothing on its way down and
  // the next test can write again.
  End();
  engine_.reset();
  front_.reset();
  engine::SimulateKillAfterDurableSteps(std::nullopt);
  SimLocale::SetLocaleOverride(std::nullopt);
  // Removed only if it is still the current clock; one that a test has installed since then stays.
  if (ownsClock_ && &GameFrame::WallClock::Current() == &PinnedClock()) GameFrame::WallClock::Install(nullptr);
}

engine::EngineConfig GameHarness::Config() const {
  engine::EngineConfig c;
  c.screenWidth = options_.width;
  c.screenHeight = options_.height;
  if (options_.content == GameHarnessOptions::Content::Shipped) {
    c.streamingAssetsPath = ShippedStreamingAssets().string();
    EXPECT_FALSE(c.streamingAssetsPath.empty()) << "the shipped content is found through CTest's CARPARK_BINARY_DIR";
  }
  return c;
}

std::filesystem::path GameHarness::Streaming() const {
  if (options_.content == GameHarnessOptions::Content::Shipped) return ShippedStreamingAssets();
  return engine_->Streaming();
}

void GameHarness::Boot() {
  program_ = GameProgram::Start(Engine(), options_.startup);
  // The load-time entry says release bundles; the content's file list says what it was packed as.
  if (options_.content == GameHarnessOptions::Content::Shipped) GameFrame::AppSetting::IsReleaseAB = false;
  // Set after Start, because the start-up would overwrite an earlier value. With no content the
  // flag stays as the start-up left it.
  if (options_.content == GameHarnessOptions::Content::Packed) GameFrame::AppSetting::IsReleaseAB = options_.pack.releaseAB;
}

// Forgets the framework's state while the engine is still there for the
// destructors that reach it, then ends the program's services.
void GameHarness::End() {
  // Nothing to end when the program has already been stopped, so a second call does no harm.
  if (!program_) return;
  ResetProgramState();
  program_.reset();
}

void GameHarness::Restart() {
  End();
  engine_->Restart();
  // A killed process wrote nothing on its way down; the new one writes again.
  engine::SimulateKillAfterDurableSteps(std::nullopt);
  Boot();
}

void GameHarness::KillAfterDurableSteps(uint64_t steps) { engine::SimulateKillAfterDurableSteps(steps); }

bool GameHarness::RestartAtLevel(int32_t level) {
  LevelControl* control = LevelControl::I();
  LevelDatamanager* record = control ? control->LevelRecord() : nullptr;
  if (!record) return false;
  // The record has to be saved before Restart, since only files outlive the relaunch.
  record->Jump(level);
  record->Save();
  Restart();
  return true;
}

void GameHarness::Reset() {
  End();
  std::error_code ec;
  // The streaming folder is not in the list, so packed content survives and need not be packed
  // again. Errors go to ec and are not reported.
  for (const char* dir : {"persistent", "cache", "data"}) std::filesystem::remove_all(Root() / dir, ec);
  engine_->Restart();
  Boot();
}

bool GameHarness::LoadScene(std::string_view name) { return Engine().LoadScene(name, engine::LoadSceneMode::Single); }

void GameHarness::Focus(bool focused) { engine_->InjectFocus(focused); }
void GameHarness::Pause(bool paused) { engine_->InjectPause(paused); }
void GameHarness::Quit() { engine_->InjectQuit(); }

void GameHarness::Step(int frames) {
  // Also the path for a window that failed to open: the game then steps without one.
  if (!WindowOpen()) {
    engine_->Step(frames);
    return;
  }
  for (int i = 0; i < frames; ++i) {
    front_->PumpEvents(Engine());
    engine_->Step();
    front_->Present(Engine());
  }
}

void GameHarness::StepSeconds(float seconds) {
  if (!WindowOpen()) {
    engine_->StepSeconds(seconds);
    return;
  }
  // Rounds as EngineHarness::StepSeconds does, but goes through this class's Step so that the
  // window gets its events and pictures on every frame.
  Step(std::max(1, static_cast<int>(seconds / kFrame + 0.5f)));
}

bool GameHarness::StepUntil(const std::function<bool()>& done, int frameLimit) {
  // The condition is asked before each step, so one that already holds costs no frame. It is asked
  // once more for the result, so it should answer the same twice in a row.
  for (int i = 0; i < frameLimit && !done(); ++i) Step();
  return done();
}

void GameHarness::TapAt(float x, float y) {
  auto* input = Engine().GetOrAddSystem<engine::InputSystem>();
  input->InjectMousePosition({x, y});
  input->InjectMouseButton(0, true);
  // Press and release each get a frame of their own; set within one frame, the press would be gone
  // before the engine stepped.
  Step();
  input->InjectMouseButton(0, false);
  Step();
}

std::optional<engine::Vector2> GameHarness::ScreenCentre(std::string_view path) const {
  engine::GameObject* g = engine::GameObject::Find(path);
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  if (!rt) return std::nullopt;
  auto c = rt->GetWorldCorners();
  // The midpoint of a diagonal, which is the centre even when the rectangle is rotated: corners at
  // (100, 200) and (300, 260) give (200, 230).
  engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
  // An overlay canvas is laid out in screen pixels; the others are seen through a camera.
  const engine::Canvas* canvas = engine::Canvas::Find(g);
  const engine::Canvas* root = canvas ? canvas->RootCanvas() : nullptr;
  if (root && root->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay) {
    const engine::Camera* cam = root->WorldCamera();
    // Only a world-space canvas falls back to the main camera. If no camera is found, the point is
    // used as it stands.
    if (!cam && root->GetRenderMode() == engine::RenderMode::WorldSpace) cam = engine::Camera::Main();
    if (cam) mid = cam->WorldToScreenPoint(mid);
  }
  return engine::Vector2(mid.x, mid.y);
}

bool GameHarness::Tap(std::string_view path) {
  auto at = ScreenCentre(path);
  if (!at) return false;
  // The tap goes to a position, not to the object, so something lying over the target may receive
  // it instead.
  TapAt(at->x, at->y);
  return true;
}

std::vector<std::string> GameHarness::VisibleTexts() const {
  std::vector<std::string> out;
  for (engine::Canvas* c : CanvasesInDrawingOrder()) CollectTexts(c->gameObject(), *c, out);
  return out;
}

std::vector<std::string> GameHarness::VisibleTextsOf(const engine::GameObject* root) const {
  std::vector<std::string> out;
  if (!root) return out;
  auto* g = const_cast<engine::GameObject*>(root);
  // Climbs from the object itself to the nearest active canvas that sorts itself, which
  // CollectTexts needs to tell the canvas being read from nested ones. With none above, the result
  // is empty.
  for (const engine::GameObject* p = g; p; p = p->Parent())
    if (const auto* c = p->GetComponent<engine::Canvas>(); c && c->IsActiveAndEnabled() && IsSortingCanvas(c)) {
      CollectTexts(g, *c, out);
      return out;
    }
  return out;
}

bool GameHarness::ShowsText(std::string_view text) const {
  auto texts = VisibleTexts();
  // The whole text must match: "Play" is not found in "Play now".
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::filesystem::path GameHarness::SavePng(const std::string& name) {
  if (!front_) return {};
  std::filesystem::path path = ArtefactPath(name + ".png");
  front_->Draw(Engine());
  if (!front_->SavePng(Engine(), path.string())) return {};
  return path;
}

void GameHarness::Draw() {
  if (front_) front_->Draw(Engine());
}

std::filesystem::path GameHarness::SaveClosePng(const std::string& name, engine::Vector2 centre, int size, int zoom) {
  if (!front_) return {};
  front_->Draw(Engine());
  // Cut down to the picture first, so that the upper limits below cannot fall under zero. The area
  // is then moved inside the picture rather than cropped: at 720 by 1280, size 200 around (700,
  // 100) starts at x 520 instead of 600, and at row 1079.
  size = std::min({size, options_.width, options_.height});
  const int x = std::clamp(int(centre.x) - size / 2, 0, options_.width - size);
  const int y = std::clamp(options_.height - 1 - int(centre.y) - size / 2, 0, options_.height - size);
  std::filesystem::path path = ArtefactPath(name + ".png");
  if (!front_->SavePngOfRegion(path.string(), x, y, size, size, zoom)) return {};
  return path;
}

engine::Color32 GameHarness::PixelAt(float x, float y) const {
  if (!front_) return {};
  // Reads the picture as last drawn and draws nothing itself, so call Draw first. The row is
  // flipped: at height 1280, y 0 is row 1279.
  return front_->PixelAt(int(x), options_.height - 1 - int(y));
}

}  // namespace testsupport
