#pragma once
// What the screen benchmarks share: the shipped content check, window
// lookups and the game booted at home for a player at some level.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InstantLevelLoader.h"

namespace screenbench {

inline GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }

inline bool IsOpen(const char* name) {
  GameFrame::BaseUI* w = UI() ? UI()->GetUI(name) : nullptr;
  return w && w->IsOpened();
}
inline bool IsGone(const char* name) { return UI() && !UI()->GetUI(name) && UI()->ClosingCount() == 0; }

// The engine log's echo to the terminal off for the life of the holder.
class QuietLog {
 public:
  QuietLog() : echo_(engine::Log::StderrEcho()) { engine::Log::SetStderrEcho(false); }
  ~QuietLog() { engine::Log::SetStderrEcho(echo_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  bool echo_;
};

inline bool HavePackedContent(benchmark::State& state) {
  if (!testsupport::ShippedStreamingAssets().empty()) return true;
  state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
  return false;
}

// The game at home with a player who has reached `level`, the pop-ups closed.
inline std::unique_ptr<testsupport::GameHarness> BootAt(int32_t level) {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  auto game = std::make_unique<testsupport::GameHarness>(o);
  testsupport::InstantLevelLoader::Use();
  auto booted = [&] { return game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); }); };
  // A first boot makes the level record that the relaunch saves at `level`.
  if (!game->LoadScene(kStartSceneName) || !booted()) return nullptr;
  game->Log().Clear();
  if (!game->RestartAtLevel(level)) return nullptr;
  testsupport::InstantLevelLoader::Use();
  if (!game->LoadScene(kStartSceneName) || !booted()) return nullptr;
  for (int i = 0; i < 8; ++i) {
    for (GameFrame::BaseUI* w : UI()->UIList())
      if (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip) UI()->CloseForName(w->ClassName());
    game->Step(4);
  }
  return game;
}

}  // namespace screenbench
