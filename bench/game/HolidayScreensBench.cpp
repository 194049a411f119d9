// The collection and holiday screens over the booted game: the collection
// page of 200 rows and the holiday activity window opened to their first
// laid-out frames, and a one-screen scroll of the collection.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/ScreenBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/activity/CActivityUI.h"

namespace {

using screenbench::BootAt;
using screenbench::HavePackedContent;
using screenbench::IsGone;
using screenbench::UI;

// A player whose collection holds 200 entries, every other one collected.
std::unique_ptr<testsupport::GameHarness> BootWithCollectionOf200() {
  auto game = BootAt(10);
  LevelDatamanager* record = game ? LevelControl::I()->LevelRecord() : nullptr;
  const size_t rows = ConfigMgr::Instance().dicCollection.size();
  if (!record || rows == 0) return nullptr;
  auto& entries = const_cast<std::vector<CollectionData>&>(record->CollectionDatas());
  entries.clear();
  for (int32_t i = 0; i < 200; ++i) entries.push_back(CollectionData{static_cast<int32_t>(i % rows) + 1, i % 2});
  return game;
}

GameFrame::DynamicList* LaidOutList(const char* window, const char* list) {
  GameFrame::BaseUI* w = UI()->GetUI(window);
  auto* l = w && w->IsOpened() ? w->Get<GameFrame::DynamicList>(list) : nullptr;
  return l && !l->Dirty() ? l : nullptr;
}

// Target: under 3 ms from the opening to the first frame with the rows laid out.
void BM_CollectionOf200OpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  auto game = BootWithCollectionOf200();
  if (!game) {
    state.SkipWithError("the game did not boot");
  } else {
    for (auto _ : state) {
      UIModuleHelp::OpenByName("CollectionUI");
      game->StepUntil([] { return LaidOutList("CollectionUI", "CollectionDynamicList") != nullptr; });
      state.PauseTiming();
      UI()->CloseForName("CollectionUI");
      game->StepUntil([] { return IsGone("CollectionUI"); });
      state.ResumeTiming();
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_CollectionOf200OpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Target: under 0.5 ms for a scroll of one screen and the frame that redraws the rows.
void BM_CollectionScrollOfOneScreen(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  auto game = BootWithCollectionOf200();
  GameFrame::DynamicList* list = nullptr;
  if (game && UIModuleHelp::OpenByName("CollectionUI"))
    game->StepUntil([&] { return (list = LaidOutList("CollectionUI", "CollectionDynamicList")) != nullptr; });
  auto* scroll = list ? UI()->GetUI("CollectionUI")->Get<engine::ScrollRect>("ScrollView") : nullptr;
  auto* content = scroll ? scroll->Content() : nullptr;
  auto* viewport = scroll ? scroll->Viewport() : nullptr;
  if (!content || !viewport) {
    state.SkipWithError("the collection page did not open");
  } else {
    const float screen = viewport->GetRect().height;
    float y = content->AnchoredPosition().y;
    bool down = true;
    for (auto _ : state) {
      // Down the page a screen at a time, then back up, never past its ends.
      if (down && y + 2 * screen > content->GetRect().height) down = false;
      if (!down && y - screen < 0) down = true;
      y += down ? screen : -screen;
      content->SetAnchoredPosition({content->AnchoredPosition().x, y});
      game->Step(1);
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_CollectionScrollOfOneScreen)->Unit(benchmark::kMicrosecond);

// Target: under 3 ms from the opening to the first frame with the track and the challenges.
void BM_HolidayActivityOpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  auto game = BootAt(10);
  if (!game) {
    state.SkipWithError("the game did not boot");
  } else {
    for (auto _ : state) {
      UIModuleHelp::OpenByName("CActivityUI");
      game->StepUntil([] {
        auto* w = dynamic_cast<CActivityUI*>(UI()->GetUI("CActivityUI"));
        return w && w->IsOpened() && !w->boxes.empty();
      });
      game->Step(1);
      state.PauseTiming();
      UI()->CloseForName("CActivityUI");
      game->StepUntil([] { return IsGone("CActivityUI"); });
      state.ResumeTiming();
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_HolidayActivityOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
