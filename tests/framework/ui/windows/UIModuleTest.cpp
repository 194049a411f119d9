/*
 * Drives the window module through whole lifecycles on a booted root: opening, loading, animating,
 * closing and shutting down. Opening puts a window in the table at once, while its template
 * arrives over later frames, so tests wait for the bound state before touching the object and for
 * the opened state before relying on the end of the animation. Sample windows write their hooks to
 * a shared journal, which also receives the open, close and visibility messages; comparing it
 * checks order as well as occurrence. Load and release counts show whether templates are given
 * back. The last tests cover argument lookup and path building on their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/windows/UIService.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;
using uitest::Journal;

namespace Sample {
class WinA : public uitest::JournalUI {};
class WinB : public uitest::JournalUI {
 public:
  // Keeps the arguments of repeated openings apart from those of the first, which stay readable
  // through GetArg.
  void OnOpenAgain(MsgArgs args) override { again.push_back(std::move(args)); }
  std::vector<MsgArgs> again;
};
class WinC : public uitest::JournalUI {};
class WinD : public uitest::JournalUI {};
class PopA : public uitest::JournalUI {
 public:
  PopA() { UINode = EUINode::UIPopup; }
};
// Opens with a half-second scale and closes with a fade.
class SlowA : public uitest::JournalUI {
 public:
  SlowA() {
    OpenAnim = EUIAnim::ScaleIn;
    CloseAnim = EUIAnim::FadeOut;
  }
};
// Fails before a window exists, to show that Open turns a throwing constructor into a null result.
class Thrower : public uitest::JournalUI {
 public:
  Thrower() { throw std::runtime_error("constructor failed"); }
};
}  // namespace Sample

namespace {

using namespace Sample;

class UIModuleTest : public uitest::UIFixture {
 protected:
  // Registers the classes and writes one template per class before a test boots the module. Names
  // must agree in both places, since the class name is also the last part of the template path.
  void SetUp() override {
    UIFixture::SetUp();
    GF_REGISTER_UI("Game.Sample", WinA);
    GF_REGISTER_UI("Game.Sample", WinB);
    GF_REGISTER_UI("Game.Sample", WinC);
    GF_REGISTER_UI("Game.Sample", WinD);
    GF_REGISTER_UI("Game.Sample", PopA);
    GF_REGISTER_UI("Game.Sample", SlowA);
    GF_REGISTER_UI("Game.Sample", Thrower);
    for (const char* n : {"WinA", "WinB", "WinC", "WinD", "PopA", "SlowA", "Thrower"})
      AddTemplate(std::string("UI/Sample/") + n + ".prefab", uitest::WindowTemplate(n));
  }
  // Returns once the template is bound, which may be before the opening animation ends. The wait
  // is an EXPECT because a function with a return value cannot use ASSERT.
  BaseUI* OpenBound(const std::string& cls, MsgArgs args = {}) {
    BaseUI* w = UI()->Open("Game.Sample", cls, std::move(args));
    EXPECT_TRUE(WaitBound(w)) << cls;
    return w;
  }
  // Opened comes later than bound: SlowA is bound while its half-second scale is still running.
  bool WaitOpened(BaseUI* w) { return StepUntil([&] { return w->IsOpened(); }); }
};

TEST_F(UIModuleTest, RootIsPlacedWithItsLayerNodesAndLoading) {
  ASSERT_TRUE(BootUI());
  EXPECT_TRUE(h.Log().Contains("开始加载UIModule"));
  ASSERT_TRUE(UI()->UIRoot);
  EXPECT_EQ(UI()->UIRoot->Parent(), canvasObject->transform());
  for (const char* n : {"UIMain", "UIWindow", "UIPopup", "UITip", "UIAlert", "UIStory", "UIMessage", "Loading"})
    EXPECT_NE(UI()->UIRoot->Find(n), nullptr) << n;
  EXPECT_NE(UI()->UICamera.Get(), nullptr);
  EXPECT_NE(UI()->Canvas(), nullptr);
  EXPECT_EQ(UI()->Loading()->Name(), "Loading");
  // A second Init only calls back.
  bool again = false;
  GameFrameEntry::Initialize(UI(), [&] { again = true; });
  EXPECT_TRUE(again);
  EXPECT_EQ(h.Log().Count("开始加载UIModule"), 1u);
}

TEST_F(UIModuleTest, NoCanvasLogsBothAndNeverInitialises) {
  // The root's template is in place, so the missing canvas is what keeps the module from
  // initialising.
  restest::WriteText(Content() / "UI/UIRoot.prefab", uitest::ReadFile(uitest::RepoContent() + "/UI/UIRoot.prefab"));
  EXPECT_FALSE(BootUI(/*withCanvas=*/false));
  EXPECT_TRUE(h.Log().Contains("UIcanvas未找到"));
  EXPECT_TRUE(h.Log().Contains("UI相机未找到"));
  EXPECT_FALSE(UI()->IsInitialized);
}

TEST_F(UIModuleTest, LifecycleOfThreeWindowsAndAPopup) {
  ASSERT_TRUE(BootUI());
  BaseUI* a = OpenBound("WinA");
  auto* b = UI()->Show<Sample::WinB>();
  ASSERT_TRUE(WaitBound(b));
  BaseUI* c = OpenBound("WinC");
  BaseUI* pop = OpenBound("PopA");
  for (BaseUI* w : {a, static_cast<BaseUI*>(b), c, pop}) ASSERT_TRUE(WaitOpened(w)) << w->ClassName();

  // Visibility is announced before the skin is set up and before Awake and Refresh. OpenLater and
  // the OpenUI message come last, when the opening is complete.
  EXPECT_EQ(JournalOf("WinA"),
            (std::vector<std::string>{"WinA.InitializeComponent", "WinA.Initialize", "WinA.VisibleBefore(true)",
                                      "GF_VisibleUI:WinA(true)", "WinA.InitializeSkin", "WinA.Awake", "WinA.Refresh",
                                      "WinA.OpenLater", "OpenUI:WinA"}));
  struct Case {
    BaseUI* w;
    int order, sorting;
  };
  // Window orders count from 1 and the sorting order is 10 + 3 * (order - 1): 10, 13, 16. The step
  // leaves two free values between neighbouring windows.
  for (auto [w, order, sorting] : {Case{a, 1, 10}, Case{b, 2, 13}, Case{c, 3, 16}}) {
    EXPECT_EQ(w->windowOrder, order) << w->ClassName();
    auto* canvas = w->GetGameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), sorting) << w->ClassName();
    EXPECT_EQ(canvas->SortingLayerName(), "UIWindow");
    EXPECT_NE(w->GetGameObject()->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(w->GetGameObject()->transform()->Parent()->gameObject()->Name(), "UIWindow");
  }
  // A popup gets no canvas of its own and takes no window order, so four open UIs still count as
  // three windows below.
  EXPECT_EQ(pop->GetGameObject()->GetComponent<engine::Canvas>(), nullptr);
  EXPECT_EQ(pop->windowOrder, 0);
  EXPECT_EQ(pop->GetGameObject()->transform()->Parent()->gameObject()->Name(), "UIPopup");
  EXPECT_EQ(UI()->GetWindowNum(), 3);

  // Outlets: an object and a component reference.
  EXPECT_EQ(a->Get("Title")->Name(), "Title");
  EXPECT_EQ(a->Get<engine::Text>("Title")->GetText(), "WinA");
  // Both Icon and Nope give null, but only Nope is logged as absent from the outlets; a null for
  // Icon is not reported.
  EXPECT_EQ(a->Get("Icon"), nullptr);
  EXPECT_FALSE(h.Log().Contains("请在UIOutlet中设置:Icon"));
  EXPECT_EQ(a->Get("Nope"), nullptr);
  EXPECT_TRUE(h.Log().Contains("未找到GameObject对象,请在UIOutlet中设置:Nope"));

  Journal().clear();
  // Records the release count at the moment CloseUI is raised. A value of 1 shows that the
  // template was given back before listeners hear of the close.
  MsgDispatcher::AddEventListener("CloseUI", [this](const MsgArgs*) {
    Journal().push_back("releases=" + std::to_string(Releases("ui/sample/wina.prefab.engine3d")));
  });
  UI()->Close<WinA>();
  // The name is free as soon as Close returns, while the instance may still be finishing among the
  // closing ones.
  EXPECT_EQ(UI()->GetUI("WinA"), nullptr);
  ASSERT_TRUE(StepUntil([&] { return UI()->ClosingCount() == 0; }));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"WinA.CloseBefore", "WinA.VisibleBefore(false)",
                                                  "GF_VisibleUI:WinA(false)", "WinA.Dispose", "CloseUI:WinA",
                                                  "releases=1"}));
}

TEST_F(UIModuleTest, SortingOrdersWithTheWideStep) {
  ASSERT_TRUE(BootUI());
  // Has to be set before the windows open, as each gets its sorting order while opening: 100, then
  // 200 more for each further window.
  UI()->UIWindowCanvasSortingOrderBy300 = true;
  std::vector<int> orders;
  for (const char* n : {"WinA", "WinB", "WinC"})
    orders.push_back(OpenBound(n)->GetGameObject()->GetComponent<engine::Canvas>()->SortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{100, 300, 500}));
}

TEST_F(UIModuleTest, OpeningTwiceGivesOneInstanceOneLoadAndKeepsTheFirstArguments) {
  ASSERT_TRUE(BootUI());
  // The second Open comes while the first is still loading and must join it: one instance, one
  // load. The arguments 9 and 11 are dropped and 7 stays.
  BaseUI* first = UI()->Open("Game.Sample", "WinA", {std::any(7)});
  BaseUI* second = UI()->Open("Game.Sample", "WinA", {std::any(9)});
  EXPECT_EQ(first, second);
  // In the table before its template arrives.
  EXPECT_EQ(UI()->GetUI("WinA"), first);
  EXPECT_EQ(UI()->GetUI<WinA>(), first);
  EXPECT_EQ(first->GetGameObject(), nullptr);
  ASSERT_TRUE(WaitBound(first));
  EXPECT_EQ(UI()->Show<WinA>({std::any(11)}), first);
  EXPECT_EQ(first->GetArg<int>(0), 7);
  EXPECT_EQ(Loads("UI/Sample/WinA"), 1u);
  EXPECT_EQ(UI()->UIList().size(), 1u);
}

// Repeated openings reach OnOpenAgain both during loading and after binding, in the order they
// were made. GetArg keeps answering with the first opening's 1.
TEST_F(UIModuleTest, AWindowThatWantsThemHearsTheArgumentsOfRepeatedOpenings) {
  ASSERT_TRUE(BootUI());
  auto* b = dynamic_cast<WinB*>(UI()->Open("Game.Sample", "WinB", {std::any(1)}));
  ASSERT_NE(b, nullptr);
  UI()->Open("Game.Sample", "WinB", {std::any(2)});  // still loading
  ASSERT_TRUE(WaitBound(b));
  UI()->Show<WinB>({std::any(3), std::any(true)});
  ASSERT_EQ(b->again.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(b->again[0][0]), 2);
  EXPECT_EQ(std::any_cast<int>(b->again[1][0]), 3);
  EXPECT_EQ(b->again[1].size(), 2u);
  EXPECT_EQ(b->GetArg<int>(0), 1);
}

TEST_F(UIModuleTest, UnknownOrFailingClassesGiveNoWindow) {
  ASSERT_TRUE(BootUI());
  EXPECT_EQ(UI()->Open("Game.Sample", "Missing"), nullptr);
  EXPECT_TRUE(h.Log().Contains("Game.Sample.Missing"));
  EXPECT_EQ(UI()->Open("Other", "WinA"), nullptr);  // the namespace is part of the name
  EXPECT_EQ(UI()->Open("Game.Sample", "Thrower"), nullptr);
  EXPECT_TRUE(h.Log().Contains("constructor failed"));
  // A failed opening must leave no entry behind, or a later Open of that name would find a window
  // that does not exist.
  EXPECT_TRUE(UI()->UIList().empty());
}

TEST_F(UIModuleTest, ClosedWhileLoadingTheLateCopyIsDestroyedAndItsHoldGivenBack) {
  ASSERT_TRUE(BootUI());
  BaseUI* w = UI()->Open("Game.Sample", "WinA");
  // The close runs in full without waiting for the template, so the journal holds closing entries
  // but none of InitializeComponent, Awake or OpenLater.
  UI()->CloseForName("WinA");
  EXPECT_EQ(UI()->GetUI("WinA"), nullptr);
  // Enough frames for the pending load to arrive after its window is gone. The late copy must not
  // stay under UIWindow, and its hold must be released exactly once, leaving no bundle entry.
  Step(120);
  EXPECT_EQ(Loads("UI/Sample/WinA"), 1u);
  EXPECT_EQ(JournalOf("WinA"), (std::vector<std::string>{"WinA.CloseBefore", "WinA.VisibleBefore(false)",
                                                          "GF_VisibleUI:WinA(false)", "WinA.Dispose", "CloseUI:WinA"}));
  (void)w;
  EXPECT_EQ(UI()->UIRoot->Find("UIWindow/WinA"), nullptr);
  EXPECT_EQ(Releases("ui/sample/wina.prefab.engine3d"), 1u);
  EXPECT_EQ(Res()->GetBundleInfo("ui/sample/wina.prefab.engine3d"), nullptr);
  EXPECT_FALSE(h.Log().Contains("卸载资源失败"));
}

TEST_F(UIModuleTest, ClosedDuringTheOpenAnimationIsNeverAnnouncedOpen) {
  ASSERT_TRUE(BootUI());
  BaseUI* w = OpenBound("SlowA");
  Step(5);  // inside the half-second scale
  UI()->CloseForName("SlowA");
  ASSERT_TRUE(StepUntil([&] { return UI()->ClosingCount() == 0; }));
  // Keeps stepping after the close so that an opening routine still running would have time to
  // announce the window.
  Step(60);
  auto j = JournalOf("SlowA");
  EXPECT_EQ(std::count(j.begin(), j.end(), "SlowA.OpenLater"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "OpenUI:SlowA"), 0);
  EXPECT_EQ(j.back(), "CloseUI:SlowA");
  (void)w;  // destroyed by its close: the journal is what is left to read
}

TEST_F(UIModuleTest, ReopenedWhileClosingTheNewInstanceKeepsTheTemplate) {
  ASSERT_TRUE(BootUI());
  BaseUI* old = OpenBound("SlowA");
  ASSERT_TRUE(WaitOpened(old));
  UI()->CloseForName("SlowA");
  // Opened while the old instance is still fading out, so both exist at once and the addresses
  // must differ.
  BaseUI* fresh = UI()->Open("Game.Sample", "SlowA");
  EXPECT_NE(fresh, old);
  ASSERT_TRUE(WaitBound(fresh));
  ASSERT_TRUE(StepUntil([&] { return UI()->ClosingCount() == 0; }));
  ASSERT_TRUE(WaitOpened(fresh));
  EXPECT_TRUE(fresh->GetGameObject()->ActiveInHierarchy());
  ResourcesInfo* entry = Res()->GetBundleInfo("ui/sample/slowa.prefab.engine3d");
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->IsReleased());
  // Both instances used the same template. The old one's close gives back only its own hold, so
  // the one left belongs to the fresh window and the bundle must not be released.
  EXPECT_EQ(entry->Holders(), 1);
}

TEST_F(UIModuleTest, CloseAllNowWalksTheTableFromItsLastSlot) {
  ASSERT_TRUE(BootUI());
  for (const char* n : {"WinA", "WinB", "WinC"}) OpenBound(n);
  // Closing WinB frees the middle slot and WinD takes it, so the table reads WinA, WinD, WinC.
  // Walking from the last slot gives WinC, WinD, WinA, which differs from the reverse order of
  // opening.
  UI()->CloseForName("WinB");
  OpenBound("WinD");
  ASSERT_TRUE(StepUntil([&] { return UI()->ClosingCount() == 0; }));
  Journal().clear();
  UI()->CloseAllNow();
  EXPECT_EQ(JournalOf(".CloseBefore"), (std::vector<std::string>{"WinC.CloseBefore", "WinD.CloseBefore", "WinA.CloseBefore"}));
  // The immediate close still calls CloseBefore but raises neither the visibility nor the close
  // message, and WinA's template is not released by the time it returns.
  EXPECT_TRUE(JournalOf("GF_VisibleUI").empty());
  EXPECT_TRUE(JournalOf("CloseUI").empty());
  EXPECT_TRUE(UI()->UIList().empty());
  EXPECT_EQ(Releases("ui/sample/wina.prefab.engine3d"), 0u);
}

TEST_F(UIModuleTest, MissingLayerNodeFallsBackToTheCanvasLoggedOnce) {
  ASSERT_TRUE(BootUI());
  engine::Transform* node = UI()->_GetUINode("NoSuchNode");
  EXPECT_EQ(node, canvasObject->transform());
  // The second request for the same missing name must not log again.
  UI()->_GetUINode("NoSuchNode");
  EXPECT_EQ(h.Log().Count("未找到UI节点:NoSuchNode"), 1u);
  // A trailing slash is tolerated and leads to the same node.
  EXPECT_EQ(UI()->_GetUINode("UIWindow/"), UI()->UIRoot->Find("UIWindow"));
}

TEST_F(UIModuleTest, NodeAskedBeforeTheRootIsPlacedIsNotCachedAsTheCanvas) {
  ASSERT_TRUE(BootUI());
  UIModule early;
  // With a canvas but no root the lookup can only answer with the canvas. If that answer were
  // cached, UIWindow would still resolve to the canvas after the root is set.
  early.canvas = canvasObject;
  EXPECT_EQ(early._GetUINode("UIWindow"), canvasObject->transform());
  early.UIRoot = UI()->UIRoot;
  EXPECT_EQ(early._GetUINode("UIWindow"), UI()->UIRoot->Find("UIWindow"));
}

TEST_F(UIModuleTest, AnimationDurations) {
  ASSERT_TRUE(BootUI());
  struct Case {
    const char* name;
    EUIAnim anim;
    float time, seconds;
  };
  // A time of 0 selects the animation's own default, and a positive time replaces it. None ends at
  // once whatever time is given.
  const Case cases[] = {{"FadeIn default", EUIAnim::FadeIn, 0, 0.5f},   {"FadeOut default", EUIAnim::FadeOut, 0, 0.3f},
                        {"ScaleOut default", EUIAnim::ScaleOut, 0, 0.2f}, {"ScaleIn default", EUIAnim::ScaleIn, 0, 0.5f},
                        {"FadeIn 0.8", EUIAnim::FadeIn, 0.8f, 0.8f},      {"ScaleOut 0.8", EUIAnim::ScaleOut, 0.8f, 0.8f},
                        {"None", EUIAnim::None, 0.8f, 0.0f}};
  for (const auto& c : cases) {
    auto* target = engine::GameObject::Create("AnimTarget", canvasObject);
    target->AddComponent<engine::RectTransform>();
    target->AddComponent<engine::Image>();
    auto handle = UpdateManager::Instance()->StartRoutine(UIModule::UIAnim(target, c.anim, c.time));
    int frames = 0;
    // The frame limit ends the loop, and lets the duration check fail, if a routine never
    // finishes.
    while (handle.IsRunning() && frames < 200) {
      h.Step();
      ++frames;
    }
    EXPECT_NEAR(frames * restest::ResourcesFixture::kFrame, c.seconds, 0.034f) << c.name;
    engine::Object::Destroy(target);
  }
}

TEST_F(UIModuleTest, FadesUseTheCanvasGroupWhenThereIsOneElseEveryGraphic) {
  ASSERT_TRUE(BootUI());
  auto* grouped = engine::GameObject::Create("Grouped", canvasObject);
  auto* group = grouped->AddComponent<engine::CanvasGroup>();
  auto* bare = engine::GameObject::Create("Bare", canvasObject);
  auto* image = bare->AddComponent<engine::Image>();
  // The two graphics start at different alphas, 0.8 here and 1 on the child, so the test can tell
  // whether each returns to its own value.
  image->SetColor({1, 1, 1, 0.8f});
  auto* childImage = engine::GameObject::Create("Child", bare)->AddComponent<engine::Image>();
  UpdateManager::Instance()->StartRoutine(UIModule::UIAnim(grouped, EUIAnim::FadeIn, 0.5f));
  UpdateManager::Instance()->StartRoutine(UIModule::UIAnim(bare, EUIAnim::FadeIn, 0.5f));
  h.Step();
  // After one frame the fade-in has already pulled alpha down near zero, so the target does not
  // flash at full strength first. Only alpha changes; the red channel stays at 1.
  EXPECT_LT(group->Alpha(), 0.2f);
  EXPECT_LT(image->GetColor().a, 0.2f);
  EXPECT_EQ(image->GetColor().r, 1.0f);
  h.StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_NEAR(image->GetColor().a, 0.8f, 1e-4f);
  EXPECT_NEAR(childImage->GetColor().a, 1.0f, 1e-4f);
  EXPECT_TRUE(h.Log().Contains("target[Grouped]找到了CanvasGroup，优先使用CanvasGroup控制UI渐隐"));
  EXPECT_FALSE(h.Log().Contains("target[Bare]"));

  // Fading out takes every graphic to 0, whatever alpha it had.
  UpdateManager::Instance()->StartRoutine(UIModule::UIAnim(bare, EUIAnim::FadeOut, 0.3f));
  h.StepSeconds(0.4f);
  EXPECT_NEAR(image->GetColor().a, 0.0f, 1e-4f);
  EXPECT_NEAR(childImage->GetColor().a, 0.0f, 1e-4f);
}

TEST_F(UIModuleTest, WidthLimitOfTallPortraitCanvases) {
  ASSERT_TRUE(BootUI());
  auto* scaler = canvasObject->GetComponent<engine::CanvasScaler>();
  struct Case {
    const char* name;
    int width, height;
    bool portrait;
    float match, offset;
  };
  // The root is held to 720 canvas units and the excess is split over both sides. At 1620x1920 the
  // canvas is 1080 wide, so (1080 - 720) / 2 = 180 per side; at 1080x1920 it is exactly 720 and
  // needs none. Landscape, or a match below 1, switches the limit off.
  const Case cases[] = {{"canvas 1080 wide", 1620, 1920, true, 1, 180}, {"canvas 720 wide", 1080, 1920, true, 1, 0},
                        {"landscape", 1620, 1920, false, 1, 0},       {"match below 1", 1620, 1920, true, 0.5f, 0}};
  for (const auto& c : cases) {
    engine::Screen::SetSize(c.width, c.height);
    AppSetting::IsPortrait = c.portrait;
    scaler->matchWidthOrHeight = c.match;
    h.Step();
    UI()->ApplyWidthLimit();
    EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMin().x, c.offset) << c.name;
    EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMax().x, -c.offset) << c.name;
  }
}

TEST_F(UIModuleTest, WidthLimitFollowsAResize) {
  ASSERT_TRUE(BootUI());
  EXPECT_TRUE(AppSetting::IsPortrait);  // published by the canvas adaptation
  EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMin().x, 0);
  // Wider than the reference aspect, so the canvas adaptation turns the match to 1, which the
  // limit needs; the root then follows without a call to ApplyWidthLimit here.
  engine::Screen::SetSize(1620, 1920);
  Step(3);
  EXPECT_FLOAT_EQ(canvasObject->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, 1.0f);
  EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMin().x, 180);
  EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMax().x, -180);
  engine::Screen::SetSize(720, 1280);
  Step(3);
  // Back at the reference size the inset must be taken off again, not merely left unapplied.
  EXPECT_FLOAT_EQ(UI()->UIRoot->OffsetMin().x, 0);
}

TEST_F(UIModuleTest, TheWindowServiceClosesRefreshesAndNeverDropsAGameSwitch) {
  ASSERT_TRUE(BootUI());
  testsupport::ServiceUse services;
  services.Use<IUIService>(&UIService::Instance());
  OpenBound("WinA");
  Services::UI()->CloseAllNow();
  EXPECT_TRUE(UI()->UIList().empty());
  EXPECT_EQ(JournalOf(".CloseBefore"), (std::vector<std::string>{"WinA.CloseBefore"}));
  // The hide fades the screen to black first; once black, a second hide (the game switch) goes on at once.
  bool hidden = false;
  Services::UI()->TransitionHide([&] { hidden = true; });
  // The callback must wait for the fade instead of running inside the call.
  EXPECT_FALSE(hidden);
  EXPECT_TRUE(StepUntil([&] { return hidden; }));
  bool exiting = false;
  MsgDispatcher::AddEventListener("ReadyExitGame", [&](const MsgArgs*) { exiting = true; });
  // The screen is already black, so the exit message has to be raised before StartGame returns; no
  // frame is stepped in between.
  GameFrameEntry::StartGame("OtherGame", "");
  EXPECT_TRUE(exiting);
}

TEST_F(UIModuleTest, LoadingOverlayShownWhileLoadingAndHiddenAfter) {
  ASSERT_TRUE(BootUI());
  struct LoadingUI : uitest::JournalUI {
    LoadingUI() { EnableLoading = true; }
  };
  // Replaces the class behind the name WinB while the path, and so the existing template, stays
  // the same.
  UIWindowRegistry::Register<LoadingUI>("Game.Sample", "WinB");
  engine::GameObject* loading = UI()->Loading();
  BaseUI* w = UI()->Open("Game.Sample", "WinB");
  // The overlay is shown and hidden by scale, one and zero. Its object stays active throughout, so
  // ActiveSelf says nothing about whether it is visible.
  EXPECT_EQ(loading->transform()->LocalScale(), engine::Vector3::one());
  ASSERT_TRUE(WaitBound(w));
  EXPECT_EQ(loading->transform()->LocalScale(), engine::Vector3::zero());
  EXPECT_TRUE(loading->ActiveSelf());
  // Gives the name its usual class back, as LoadingUI belongs to this test alone.
  GF_REGISTER_UI("Game.Sample", WinB);
}

TEST_F(UIModuleTest, ShutdownDisposesEveryWindowAndDestroysTheCanvas) {
  ASSERT_TRUE(BootUI());
  OpenBound("WinA");
  OpenBound("PopA");
  Journal().clear();
  UI()->Shutdown();
  // Shutdown disposes in table order, first window first, unlike CloseAllNow, which starts from
  // the last slot.
  EXPECT_EQ(JournalOf(".Dispose"), (std::vector<std::string>{"WinA.Dispose", "PopA.Dispose"}));
  EXPECT_FALSE(UI()->IsInitialized);
  // The canvas is gone only after a frame, so the search by tag has to come after this step.
  h.Step();
  EXPECT_EQ(engine::GameObject::FindWithTag("GFUICanvas"), nullptr);
}

// ---- without an engine ----

struct PlainUI : BaseUI {};

TEST(BaseUIArgs, ArgumentsByTypeAndIndex) {
  PlainUI w;
  w._args = {std::any(true)};
  // An index past the end or below zero gives the type's default instead of failing.
  EXPECT_EQ(w.GetArg<int>(1), 0);
  EXPECT_EQ(w.GetArg<int>(-1), 0);
  EXPECT_TRUE(w.GetArg<bool>(0));
  w._args = {std::any(5), std::any(true)};
  // Without an index the first argument of the requested type is taken: for {5, true} bool finds
  // the second entry and int the first. When no argument has the type, the default comes back, as
  // with the empty string below.
  EXPECT_TRUE(w.GetArg<bool>());
  EXPECT_EQ(w.GetArg<int>(), 5);
  enum class Kind { A, B };
  w._args = {std::any(Kind::B)};
  EXPECT_EQ(w.GetArg<int>(0), 0);  // an enumeration is no int
  EXPECT_EQ(w.GetArg<Kind>(0), Kind::B);
  EXPECT_EQ(w.GetArg<std::string>(), "");
}

TEST(BaseUIPath, LastNamespaceSegmentAndClassName) {
  struct Case {
    const char* nameSpace;
    const char* className;
    const char* path;
  };
  // Only the part after the last dot is used, so Game.UI.MainMenu and MainMenu give the same path.
  // An empty namespace leaves the leading slash in place.
  for (auto [ns, cls, path] : {Case{"Game.UI.MainMenu", "HomeUI", "MainMenu/HomeUI"}, Case{"MainMenu", "HomeUI", "MainMenu/HomeUI"},
                               Case{"", "HomeUI", "/HomeUI"}})
    EXPECT_EQ(BaseUI::PathFor(ns, cls), path) << ns;
}

}  // namespace
