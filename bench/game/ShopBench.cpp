// The shop over a booted game: opening it from its template (four gold rows
// and four packs of three lines, as the shipped store holds them) to its
// first laid-out frame, and one delivery's refresh of the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/Startup.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "game/online/LoginControl.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "tests/support/ContentPack.h"
#include "tests/support/GameHarness.h"

namespace {

struct BootedGame {
  std::unique_ptr<testsupport::GameHarness> game;
  GameFrame::UIModule* ui = nullptr;
  bool ok = false;
  BootedGame() {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(o);
    ok = game->LoadScene(kStartSceneName) &&
         game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); });
    ui = GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>();
    // A new player is taken into level 1, whose start closes the window layer: the shop opens over its HUD.
    ok = ok && ui && game->StepUntil([&] { return ui->GetUI("GameUI") && ui->GetUI("GameUI")->IsOpened(); });
  }
  MainShopUI* Shop() const { return ui->GetUI<MainShopUI>(); }
  bool OpenShop() {
    UIModuleHelp::OpenByName("MainShopUI");
    return game->StepUntil([&] { return Shop() && Shop()->IsOpened(); });
  }
  void CloseShop() {
    ui->CloseForName("MainShopUI");
    game->StepUntil([&] { return !Shop() && ui->ClosingCount() == 0; });
  }
};

bool HaveContent(benchmark::State& state) {
  if (!testsupport::ShippedStreamingAssets().empty()) return true;
  state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
  return false;
}

void BM_OpenShopFromItsTemplate(benchmark::State& state) {
  if (!HaveContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedGame g;
  if (!g.ok || !g.OpenShop() || g.Shop()->coinItems.size() != 4 || g.Shop()->packItems.size() != 4) {
    state.SkipWithError("the shop did not open with four gold rows and four packs");
  } else {
    for (auto _ : state) {
      state.PauseTiming();
      g.CloseShop();
      state.ResumeTiming();
      if (!g.OpenShop()) {
        state.SkipWithError("the shop did not open again");
        break;
      }
    }
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_OpenShopFromItsTemplate)->Unit(benchmark::kMillisecond);

void BM_ShopDeliveryRefresh(benchmark::State& state) {
  if (!HaveContent(state)) return;
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  BootedGame g;
  if (!g.ok || !g.OpenShop()) {
    state.SkipWithError("the shop did not open");
  } else {
    // A gold product's delivery: every gold row is drawn again.
    const int32_t uid = ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(40101));
    for (auto _ : state) GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid);
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_ShopDeliveryRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
