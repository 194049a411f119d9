#pragma once
// The real game booted headless over the shipped content, with a level that
// loads at once, for the shop and level-end windows as a player sees them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/UIModule.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemServices.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelLoader.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenServices.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ServiceUse.h"
#include "tests/support/InstantLevelLoader.h"

namespace screentest {

// The running level as the revive items reach it.
struct LevelPlay : ILevelPlayService {
  bool daily = false;
  std::vector<std::string> calls;
  bool IsInDailyChallenge() override { return daily; }
  bool HasFreeParking() override { return true; }
  bool CheckUseRefreshCarProp() override { return true; }
  bool CheckUseSortPersonColorProp() override { return true; }
  void ContinueGame(bool) override { calls.push_back("ContinueGame"); }
  void ShowLevelHud() override { calls.push_back("ShowLevelHud"); }
  void ContinueDailyChallenge() override { calls.push_back("ContinueDailyChallenge"); }
  void UnlockAdParking() override { calls.push_back("UnlockAdParking"); }
};

// The timed offers' answers.
struct Offers : IScreenTimerControl {
  bool banner = false, bought = false, forever = false;
  bool ShowNewComerPackBanner() override { return banner; }
  bool HasBuyNewComerPack() override { return bought; }
  bool GetForeverNoADActive() override { return forever; }
};

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
    ASSERT_TRUE(BootGame());
    completes = 0;
    completeToken = GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [this](const GameFrame::MsgArgs*) { ++completes; });
  }
  void TearDown() override {
    GameFrame::MsgDispatcher::RemoveEventListener("Level_Complete", completeToken);
    services.Clear();
    game.reset();
  }

  // Boots the start scene to the home screen's pop-up check, with the
  // stand-ins in place and the texts in English.
  bool BootGame() {
    if (realLevels) LevelServices::SetLoaderFactory([] { return std::make_unique<LevelLoader>(); });
    else testsupport::InstantLevelLoader::Use();
    if (!game->LoadScene(kStartSceneName)) return false;
    if (!game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); })) return false;
    if (!game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); })) return false;
    services.Use<ILevelPlayService>(&play);
    services.Use<IScreenTimerControl>(&offers);
    auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
    lang->SetLocalLangLibrary(GameFrame::LocalELangLibrary::ZH_CN | GameFrame::LocalELangLibrary::EN,
                              GameFrame::ELangType::ZH_CN);
    lang->SetLangType(GameFrame::ELangType::EN);
    return true;
  }
  // A player who has reached `level` comes back.
  bool BootAtLevel(int32_t level) {
    services.Clear();
    game->Log().Clear();
    return game->RestartAtLevel(level) && BootGame();
  }

  GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
  bool IsOpen(const std::string& cls) { return UI() && UI()->GetUI(cls) && UI()->GetUI(cls)->IsOpened(); }
  // Closed, and no closing window is still on the screen.
  bool IsGone(const std::string& cls) { return UI() && !UI()->GetUI(cls) && UI()->ClosingCount() == 0; }
  // Opens the window and steps until it has opened.
  template <class T>
  T* Open(GameFrame::MsgArgs args = {}) {
    T* w = UI()->Show<T>(std::move(args));
    if (!w || !game->StepUntil([&] { return w->IsOpened(); })) return nullptr;
    game->Step(3);  // sprites arrive
    return w;
  }
  // Closes the pop-ups the queue showed (home's offers and events), so taps reach what lies below.
  void ClearQueuedPopups() {
    for (int round = 0; round < 10; ++round) {
      std::vector<std::string> popups;
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w && (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip)) popups.push_back(w->ClassName());
      if (popups.empty()) return;
      for (const std::string& name : popups) UI()->CloseForName(name);
      game->StepUntil([&] { return UI()->ClosingCount() == 0; });
      game->Step(5);
    }
  }
  bool Tap(const std::string& path) {
    const bool ok = game->Tap("UICanvas/UIRoot/" + path);
    game->Step(2);
    return ok;
  }
  bool Shows(const std::string& text) { return game->ShowsText(text); }
  // Steps until the window has opened and its texts and sprites have arrived.
  bool WaitOpen(const std::string& cls) {
    if (!game->StepUntil([&] { return IsOpen(cls); })) return false;
    game->Step(3);
    return true;
  }
  // Starts level 1 and loses it; true once the relive window is up.
  bool LoseALevel() {
    if (!game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; })) return false;
    GameFrame::MsgDispatcher::SendMessage("Level_LevelFail");
    if (!game->StepUntil([&] { return IsOpen("ReliveUI") && IsOpen("GameCompleteBeforeUI"); }, 200)) return false;
    game->Step(3);  // texts and sprites arrive
    return true;
  }
  static int64_t Gold() { return GlobalItemManager::Instance().GetItemCount(ItemConst::ItemId_Gold); }
  static void SetGold(int64_t gold) {
    const int64_t now = Gold();
    if (gold > now) ItemControl::I()->AddItem(ItemConst::ItemId_Gold, gold - now);
    else if (gold < now) ItemControl::I()->UseItem(ItemConst::ItemId_Gold, now - gold);
  }

  std::unique_ptr<testsupport::GameHarness> game;
  // Levels are built from the shipped layouts (a side-mode level's scene among them) in place of loading at once.
  bool realLevels = false;
  testsupport::ServiceUse services;
  LevelPlay play;
  Offers offers;
  int completes = 0;
  GameFrame::MsgDispatcher::Token completeToken = 0;
};

}  // namespace screentest
