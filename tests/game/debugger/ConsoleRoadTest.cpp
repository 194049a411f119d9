// The console on the booted game: a player's build where five taps in the
// screen's top or bottom band and the platform's GM gate open it, and a
// tester's build in a real window driven by a user's clicks and typing.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/front/FrontEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIModule.h"
#include "game/debugger/gm/GMWindowUI.h"
#include "game/online/LoginControl.h"
#include "game/shell/ItemControl.h"
#include "tests/game/debugger/ConsoleFixture.h"

namespace console {
namespace {

using Names = std::vector<std::string>;

// Serves as the end condition for StepUntil in both boots, ReleaseRoad::Boot and
// ConsoleWindow::BootHome, so it takes no arguments and just reads the login state.
bool LoggedIn() { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }

class ReleaseRoad : public ConsoleTest {
 protected:
  // The build type is set before the scene loads, so that the whole boot runs as a player's. A
  // failed ASSERT returns from this helper alone; the test body then goes on to its own checks.
  void Boot() {
    SetBuild(false);
    ASSERT_TRUE(game->LoadScene(kStartSceneName));
    ASSERT_TRUE(game->StepUntil(LoggedIn, 1800));
    game->Step(30);
  }
  // The test-mode gesture: five taps in the bottom band within a second.
  void Gesture() {
    // Height 40 counts from the bottom edge, as TapAt takes screen pixels with y upwards, unlike
    // the window points that Point() makes. No step is asked for between the taps, which keeps the
    // five close together.
    for (int i = 0; i < 5; ++i) game->TapAt(360, 40);
    game->Step(2);
  }
};

TEST_F(ReleaseRoad, FiveTapsAndAYesFromTheGateOpenTheConsoleWithTheGamesCommands) {
  int shows = 0;
  // Counting starts before the boot, so the zero checked after the refused gesture also covers the
  // start of the game.
  auto token = GameFrame::MsgDispatcher::AddEventListener("GF_GMWindowShow", [&](const GameFrame::MsgArgs*) { ++shows; });
  SimulatedSdk::SetAnswer("isSupportLogStatic", false);
  Boot();
  ASSERT_NE(Root(), nullptr) << "the console is there in a player's build, switched off";
  EXPECT_FALSE(Root()->ActiveWindow());
  EXPECT_FALSE(game->ShowsText("<b>DebugSystem</b>"));
  EXPECT_EQ(DebuggerSystemUI::Labels().size(), 21u) << "the game's commands wait; none runs";

  // The gate says no: the lines only.
  game->Log().Clear();
  // Toasts() reads the recorded platform calls, so the calls of the boot must go before the check
  // that a refused gesture shows no toast.
  SimulatedSdk::ClearCalls();
  Gesture();
  // In English the two lines say that the test mode was triggered and that a message changing the
  // app's test mode to 1 arrived. They show that the gesture was recognised, so a closed console
  // below is the gate's doing.
  EXPECT_TRUE(game->Log().Contains("触发测试模式："));
  EXPECT_TRUE(game->Log().Contains("收到消息改变APP测试模式:1"));
  EXPECT_FALSE(Root()->ActiveWindow());
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(shows, 0);

  // The next gesture asks again; now the device is an in-house one.
  SimulatedSdk::SetAnswer("isSupportLogStatic", true);
  // The pause is longer than the one second in which five taps count as a gesture, so the taps of
  // the refused try cannot mix with the new ones.
  game->StepSeconds(1.2f);
  Gesture();
  ASSERT_TRUE(Root()->ActiveWindow());
  // Toasts() builds a new vector at each call. One copy is kept so that begin and end in the
  // search below belong to the same vector.
  const Names toasts = Toasts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "警告！，正式包开了非正式模式"), toasts.end());
  EXPECT_NE(Analytics().find("gmtool_open"), std::string::npos);
  EXPECT_EQ(shows, 1);
  game->Step(2);
  EXPECT_TRUE(game->ShowsText("<b>DebugSystem</b>"));
  ASSERT_TRUE(TapObject(Icon()->transform()->Find("Btn")->gameObject()));
  game->Step(2);
  ASSERT_TRUE(Root()->ShowFullWindow());
  // The 21 waiting commands plus the two built-ins. Here the game's commands take places 0 to 20
  // and the built-ins follow at 21 and 22; in the tester's build below the built-ins come first.
  EXPECT_EQ(GMWindowUI::ItemList().size(), 23u);
  Names names;
  for (const auto& i : GMWindowUI::ItemList()) names.push_back(i->Name());
  EXPECT_EQ(names.front(), "GameEnd-快速通关") << "the game's commands waited since the game started";
  EXPECT_EQ(names[20], "AddSceneConstructionToken-解锁所有建筑场景");
  EXPECT_EQ(names[21], "debug remove AD") << "the built-ins come with the window";
  EXPECT_TRUE(game->ShowsText("AddGold-添加金币"));
  game->SavePng("console-release-opened");
  GameFrame::MsgDispatcher::RemoveEventListener("GF_GMWindowShow", token);
}

// ---- the tester's build in a real window ----

class ConsoleWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display is checked before the harness is made, because the harness is asked for a real
    // window. A skip in SetUp keeps the test body from running.
    if (!engine::SdlFrontEnd::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY or WAYLAND_DISPLAY): the windowed console test needs Xvfb";
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Shipped;
    o.window = true;
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
    if (!game->WindowOpen()) GTEST_SKIP() << "no window could be opened on this display";
  }
  // This runs after a skipped SetUp too, when there may be no harness yet; resetting an empty
  // pointer does nothing.
  void TearDown() override { game.reset(); }

  // A returning player (level 2) boots to home in a tester's build.
  void BootHome() {
    SetConsoleBuild(true);
    ASSERT_TRUE(game->LoadScene(kStartSceneName));
    ASSERT_TRUE(game->StepUntil(LoggedIn, 1800));
    // The first call logs in, restarts at level 2 and calls itself once more. The flag is set
    // before that inner call, which would otherwise restart again without end. It stays set, so
    // the later BootHome after the test's own restart keeps the saved state and does not go
    // through RestartAtLevel.
    if (!homeReached_) {
      ASSERT_TRUE(game->RestartAtLevel(2));
      homeReached_ = true;
      BootHome();
      return;
    }
    ASSERT_TRUE(game->StepUntil([] { return Home() != nullptr && Home()->IsOpened(); }, 1800));
    // Four rounds of three frames give popups that open a little late, within 12 frames, a chance
    // to be closed as well. The wait for ClosingCount below then lets the closing windows finish
    // before anything is clicked.
    for (int round = 0; round < 4; ++round) {
      game->Step(3);
      for (const char* name : {"NewComerPackUI", "NoADGiftUI", "SignUI"}) UI()->CloseForName(name);
    }
    game->StepUntil([] { return UI()->ClosingCount() == 0; });
    game->Step(30);
  }
  // The module is looked up at each call, so no pointer to it is held across a restart. Home()
  // passes a missing module on as null, which the wait in BootHome relies on.
  static GameFrame::UIModule* UI() { return GameFrame::GameFrameEntry::HaveModule<GameFrame::UIModule>(); }
  static GameFrame::BaseUI* Home() { return UI() ? UI()->GetUI("HomeUI") : nullptr; }

  // A window point (top-down) at the centre of an object's rectangle.
  std::pair<int, int> Point(const engine::GameObject* g) {
    // The object must have a RectTransform, since the cast is not checked. Corners 0 and 2 are
    // opposite ones, so half their sum is the centre.
    auto* rt = dynamic_cast<engine::RectTransform*>(g->transform());
    auto c = rt->GetWorldCorners();
    engine::Vector3 mid = (c[0] + c[2]) * 0.5f;
    // On an overlay canvas the corners are already screen pixels; on others they are world
    // positions and must go through the canvas's camera first.
    const auto* canvas = engine::Canvas::Find(g);
    if (canvas && canvas->RootCanvas()->GetRenderMode() != engine::RenderMode::ScreenSpaceOverlay)
      if (const engine::Camera* cam = canvas->RootCanvas()->WorldCamera()) mid = cam->WorldToScreenPoint(mid);
    // Screen y grows upwards and window y downwards. With a height of 1280, a centre at y 40
    // becomes 1280 - 1 - 40 = 1239.
    return {static_cast<int>(mid.x), engine::Screen::Height() - 1 - static_cast<int>(mid.y)};
  }
  void Push(const engine::FrontEvent& e) { ASSERT_TRUE(engine::PushFrontEvent(e)); }
  void Click(const engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    // The point is taken once, so the release lands where the press did even if the object moves
    // in between. Press and release fall in different frames.
    const auto [x, y] = Point(g);
    Push(engine::FrontEvent::Mouse(engine::FrontEvent::Kind::MouseDown, x, y));
    game->Step(1);
    Push(engine::FrontEvent::Mouse(engine::FrontEvent::Kind::MouseUp, x, y));
    game->Step(3);
  }
  void Drag(const engine::GameObject* g, int dx, int dy) {
    const auto [x, y] = Point(g);
    Push(engine::FrontEvent::Mouse(engine::FrontEvent::Kind::MouseDown, x, y));
    game->Step(1);
    for (int i = 1; i <= 5; ++i) {
      // Multiplying before dividing makes the last move reach the full offset: a dx of 7 gives 1,
      // 2, 4, 5, 7, while 7 / 5 * i would end at 5. Positive dy moves down the window.
      Push(engine::FrontEvent::Mouse(engine::FrontEvent::Kind::MouseMove, x + dx * i / 5, y + dy * i / 5));
      game->Step(1);
    }
    Push(engine::FrontEvent::Mouse(engine::FrontEvent::Kind::MouseUp, x + dx, y + dy));
    game->Step(3);
  }
  engine::GameObject* Item(const std::string& name) {
    for (const auto& i : GMWindowUI::ItemList())
      if (i->Name() == name) return i->DisplayObject();
    return nullptr;
  }
  // The row must exist, as the index is not checked. An unknown name gives null, which Click turns
  // into a failure.
  engine::GameObject* Nav(size_t row, const std::string& name) {
    for (const auto& b : DebuggerSystemUI::I()->WindowFull()->NavigationBar()->Rows()[row]->ListBtn)
      if (b->Name() == name) return b->GetButton()->gameObject();
    return nullptr;
  }
  engine::GameObject* HomePart(const char* path) {
    engine::Transform* t = Home()->GetGameObject()->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }

  std::unique_ptr<testsupport::GameHarness> game;
  bool homeReached_ = false;
};

TEST_F(ConsoleWindow, ATesterOpensTheConsoleRunsACommandAndFindsItAllAgainAfterARestart) {
  BootHome();
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->ActiveWindow());
  EXPECT_TRUE(game->ShowsText("<b>DebugSystem</b>"));
  EXPECT_TRUE(game->ShowsText(root->AppBuildTestApkVer()));
  EXPECT_EQ(root->WindowIcon()->Content()->GetText().rfind("FPS: ", 0), 0u);
  game->SavePng("console-window-home-icon");

  // A tap on the icon opens "GM": the built-ins, then the game's 21 commands in their order.
  Click(root->WindowIcon()->transform()->Find("Btn")->gameObject());
  ASSERT_TRUE(root->ShowFullWindow());
  Names names;
  for (const auto& i : GMWindowUI::ItemList()) names.push_back(i->Name());
  // This is an ASSERT because the checks below index up to 22.
  ASSERT_EQ(names.size(), 23u);
  EXPECT_EQ(names[0], "debug remove AD");
  EXPECT_EQ(names[1], "SetAppDebugStatic");
  EXPECT_EQ(names[2], "GameEnd-快速通关");
  EXPECT_EQ(names[4], "AddGold-添加金币");
  EXPECT_EQ(names[22], "AddSceneConstructionToken-解锁所有建筑场景");

  // "100" typed into the field, then "AddGold": the home counter gains 100.
  const int64_t gold = ItemControl::I()->GoldCount();
  // The click gives the field the focus, so that the typed text goes to it.
  Click(root->GMWindow()->InputField()->gameObject());
  Push(engine::FrontEvent::Typed("100"));
  game->Step(2);
  EXPECT_EQ(root->GMWindow()->InputField()->GetText(), "100");
  Click(Item("AddGold-添加金币"));
  EXPECT_EQ(ItemControl::I()->GoldCount(), gold + 100);
  game->SavePng("console-window-gm");

  // "Other" opens its first entry, the settings; "GM" goes back.
  Click(Nav(0, "Other"));
  EXPECT_EQ(root->WindowFull()->SelectedPath(), (Names{"Other", "Setting"}));
  EXPECT_TRUE(game->ShowsText("Console settings"));
  Click(Nav(0, "GM"));
  EXPECT_EQ(root->WindowFull()->SelectedPath(), Names{"GM"});

  // The wheel scales the console by a tenth a step.
  Push(engine::FrontEvent::Scroll(1));
  game->Step(2);
  EXPECT_NEAR(root->UIScale(), 0.6f, 1e-4f);

  // Click-through on "GM": a tap on the content reaches home below (its shop button).
  Click(root->WindowFull()->transform()->Find("ButtonBar/ClickThroughBtn")->gameObject());
  ASSERT_EQ(root->WindowFull()->GetClickThroughState(), ClickThroughState::EnableClickThrough);
  // The button lies under the console's content, so the click can reach it only while
  // click-through is enabled, as asserted just before.
  Click(HomePart("Menu/Btn_Shop"));
  EXPECT_TRUE(game->StepUntil([] { return UI()->GetUI("MainShopUI") != nullptr; }, 120)) << "the tap reached home";
  UI()->CloseForName("MainShopUI");
  game->Step(30);

  // The exit button closes the frame; the icon is dropped elsewhere.
  Click(root->WindowFull()->transform()->Find("ButtonBar/ExitBtn")->gameObject());
  EXPECT_FALSE(root->ShowFullWindow());
  EXPECT_TRUE(game->StepUntil([&] { return game->ShowsText(std::to_string(gold + 100)); }, 120))
      << "the home counter shows the added gold; it shows " << [&] {
           // Operands streamed into a failed check are evaluated only on failure, so the visible
           // texts are gathered just for the message.
           std::string all;
           for (const std::string& t : game->VisibleTexts()) all += "[" + t + "]";
           return all;
         }();
  const engine::Vector3 before = root->WindowIcon()->transform()->LocalPosition();
  Drag(root->WindowIcon()->transform()->Find("Btn")->gameObject(), 120, 200);
  const engine::Vector3 dropped = root->WindowIcon()->transform()->LocalPosition();
  // The pointer travels 120 + 200 pixels; the check asks for a clear move in local units and not
  // for an exact place.
  EXPECT_GT(std::abs(dropped.x - before.x) + std::abs(dropped.y - before.y), 50);
  EXPECT_FALSE(root->ShowFullWindow()) << "a drag opens nothing";

  // A restart brings the scale and the icon's place back.
  game->Restart();
  BootHome();
  // The root is fetched again, since the pointer from before the restart must not be used. The
  // scale and position compared below were kept as plain values.
  root = DebuggerSystemUI::I();
  ASSERT_NE(root, nullptr);
  EXPECT_NEAR(root->UIScale(), 0.6f, 1e-4f);
  EXPECT_NEAR(root->WindowIcon()->transform()->LocalPosition().x, dropped.x, 0.01f);
  EXPECT_NEAR(root->WindowIcon()->transform()->LocalPosition().y, dropped.y, 0.01f);
  game->SavePng("console-window-restarted");
}

}  // namespace
}  // namespace console
