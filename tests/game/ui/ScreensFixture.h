#pragma once
// The real game booted over the repository's content, with stand-in windows
// for the screens that the ones under test open, so that opening and closing
// them can be watched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Geometry.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/LangModule.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/UIHelpers.h"
#include "tests/support/GameHarness.h"
#include "tests/support/InstantLevelLoader.h"
#include "tests/support/TempDir.h"

namespace screens {

// A window that only records its arguments.
class StandInUI : public GameFrame::BaseUI {
 public:
  void Awake() override { opened.push_back(ClassName()); }
  static inline std::vector<std::string> opened;
};
class MainShopUI : public StandInUI {};
class CollectionUI : public StandInUI {};
class SkinMallUI : public StandInUI {};
class SettingUI : public StandInUI {};
class PlayerHeadUI : public StandInUI {};
class GamePauseUI : public StandInUI {};
class ItemBuyUI : public StandInUI {
 public:
  void Awake() override {
    StandInUI::Awake();
    item = GetArg<int32_t>(0);
  }
  // Holds the first argument of the latest ItemBuyUI; an earlier one is overwritten.
  static inline int32_t item = 0;
};

inline const std::vector<std::string>& StandInNames() {
  static const std::vector<std::string> names{"MainShopUI", "CollectionUI", "SkinMallUI",
                                              "SettingUI",  "PlayerHeadUI", "GamePauseUI", "ItemBuyUI"};
  return names;
}

inline void RegisterStandIns() {
  GF_REGISTER_UI("Game.StandIn", MainShopUI);
  GF_REGISTER_UI("Game.StandIn", CollectionUI);
  GF_REGISTER_UI("Game.StandIn", SkinMallUI);
  GF_REGISTER_UI("Game.StandIn", SettingUI);
  GF_REGISTER_UI("Game.StandIn", PlayerHeadUI);
  GF_REGISTER_UI("Game.StandIn", GamePauseUI);
  GF_REGISTER_UI("Game.StandIn", ItemBuyUI);
}

inline void ComposeContent(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  // Without the variable, the content is looked up relative to the working directory.
  const fs::path src = std::getenv("CARPARK_SOURCE_DIR") ? std::getenv("CARPARK_SOURCE_DIR") : ".";
  // Merges into a directory that may already exist. This overload throws on failure, so a missing
  // source stops the test here.
  fs::copy(src / "content", out, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // An ofstream does not create directories; without this step the prefab writes would fail
  // silently.
  fs::create_directories(out / "UI/StandIn");
  for (const std::string& name : StandInNames())
    std::ofstream(out / "UI/StandIn" / (name + ".prefab"))
        << R"({"name": ")" << name << R"(", "layer": 5, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]})";
}

// A UI object's rectangle on the screen (pixels, origin bottom left); empty without one.
inline engine::Rect ScreenRect(engine::GameObject* g) {
  auto* rt = g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
  if (!rt) return {};
  const auto c = rt->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites. Taking min and max keeps the edges in order even if a
  // negative scale flips the object.
  return engine::Rect::MinMax(std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::max(c[0].x, c[2].x),
                              std::max(c[0].y, c[2].y));
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStandIns();
    StandInUI::opened.clear();
    ItemBuyUI::item = 0;
    ComposeContent(content.Path());
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Packed;
    o.contentDir = content.Path();
    o.pack.releaseAB = true;
    o.width = screenWidth;
    o.height = screenHeight;
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
    testsupport::InstantLevelLoader::Use();
  }
  void TearDown() override { game.reset(); }
  // The screen the game runs on; a test may set another before SetUp.
  int screenWidth = 720, screenHeight = 1280;

  // Waits first for the handled login, then for a line in the game's log. The second wait matches
  // the log text literally, so rewording that message makes every boot here fail.
  bool BootToLogin() {
    if (!game->LoadScene(kStartSceneName)) return false;
    return game->StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }) &&
           game->StepUntil([&] { return game->Log().Contains("活动----CheckPopReadyUI"); });
  }
  // A player who has reached `level` boots and is shown home.
  bool BootHomeAtLevel(int32_t level) {
    if (!BootToLogin()) return false;
    if (!game->RestartAtLevel(level)) return false;
    // Repeats for the restarted game what SetUp did for the first boot, before the start scene is
    // loaded again.
    RegisterStandIns();
    testsupport::InstantLevelLoader::Use();
    if (!BootToLogin()) return false;
    if (!game->StepUntil([&] { return Opened("HomeUI"); })) return false;
    CloseOfferPopUps();
    // Home writes its texts when it is made: again in English.
    English();
    return Reopen("HomeUI");
  }
  // The offers the pop-up queue shows on arriving home, closed one after another.
  void CloseOfferPopUps() {
    // Each round lets 3 frames pass for the next offer to appear, then closes all three by name,
    // so their order does not matter.
    for (int round = 0; round < 4; ++round) {
      game->Step(3);
      for (const char* name : {"NewComerPackUI", "NoADGiftUI", "SignUI"}) UI()->CloseForName(name);
    }
    game->StepUntil([&] { return UI()->ClosingCount() == 0; });
  }
  void English() {
    auto* lang = GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>();
    // (1 << 25) - 1 is 33554431, the lowest 25 bits all set.
    lang->SetLocalLangLibrary(static_cast<GameFrame::LocalELangLibrary>((1 << 25) - 1), GameFrame::ELangType::ZH_CN);
    lang->SetLangType(GameFrame::ELangType::EN);
  }
  bool Reopen(const std::string& name) {
    UI()->CloseForName(name);
    // The old window must be gone before the new one is requested, or the last wait could be
    // satisfied by the window being closed.
    if (!game->StepUntil([&] { return Window(name) == nullptr && UI()->ClosingCount() == 0; })) return false;
    UIModuleOpen(name);
    return game->StepUntil([&] { return Opened(name); });
  }
  static void UIModuleOpen(const std::string& name) { UIModuleHelp::OpenByName(name); }
  GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
  GameFrame::BaseUI* Window(const std::string& name) { return UI() ? UI()->GetUI(name) : nullptr; }
  // A window can exist before it has finished opening, so this asks for more than Window does.
  bool Opened(const std::string& name) {
    GameFrame::BaseUI* w = Window(name);
    return w && w->IsOpened();
  }
  // Null when no such window exists or when it is of another type.
  template <class T>
  T* Get(const std::string& name) {
    return dynamic_cast<T*>(Window(name));
  }

  // Declared before game and so destroyed after it: the harness never outlives its content
  // directory.
  testsupport::TempDir content{"screens"};
  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace screens
