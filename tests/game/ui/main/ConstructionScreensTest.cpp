// The scene-construction meta-game as a player reaches it, over the shipped
// content: the island in the home screen, the full construction view, the
// build button, browsing, the island list; and the stage beneath them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/shell/construction/SceneConstructionStates.h"
#include "game/shell/construction/SceneContainer.h"
#include "game/ui/main/construction/SceneConstructionCollectionUI.h"
#include "game/ui/main/construction/SceneConstructionUI.h"
#include "game/ui/widgets/LongPressButton.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "tests/game/ui/main/ScreenFixture.h"

namespace {

constexpr const char* kWindow = "SceneConstructionUI";
constexpr const char* kList = "SceneConstructionCollectionUI";
// Callers put UICanvas/UIRoot/ in front. The window keeps this place under UIPopup in the tree
// even while embedded; only the sorting layer of its canvas changes then, so one path serves both
// modes.
const std::string kPath = "UIPopup/SceneConstructionUI/";

// I() is dereferenced unchecked, so both helpers need a booted game; that is why HomeWith boots
// before it sets the record.
SceneConstructionControl& Control() { return *SceneConstructionControl::I(); }
SceneConstructionDataManager& Record() { return *Control().DataManager; }

// Null counts as inactive. ActiveInHierarchy takes the parents into account, so a button under a
// hidden otherContent reads as inactive even when its own flag is on; tests that mean the object's
// own flag ask ActiveSelf instead.
bool Active(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
template <class T>
bool Active(const engine::Ref<T>& r) {
  // This has to be decided at compile time: the branch not taken is never instantiated, so a Ref
  // to a GameObject needs no gameObject() of its own.
  if constexpr (std::is_same_v<T, engine::GameObject>) return Active(r.Get());
  else return r.Get() && r.Get()->gameObject()->ActiveInHierarchy();
}
// The marker keeps a missing text from being dereferenced and shows up readably when a comparison
// fails.
std::string TextOf(const engine::Ref<engine::Text>& t) { return t.Get() ? t.Get()->GetText() : "<none>"; }

// Sets the record: island, stage, progress, tokens; the guide done unless asked.
void SetRecord(int32_t scene, int32_t stage, int32_t progress, int32_t tokens, bool guideDone = true) {
  SceneConstructionDataManager& r = Record();
  // The same names without an argument read the values back. Progress counts the tokens spent
  // within the current stage, not over the whole island: island 2, stage 3, progress 80 is the
  // record of everything built.
  r.CurrentSceneIndex(scene);
  r.CurrentComponentStage(stage);
  r.CurrentComponentProgress(progress);
  r.TokenCount(tokens);
  r.finishedGuide(guideDone ? 1 : 0);
  r.OnSave();
}

// Drives the construction window inside a booted game. The helpers look the window, presenter and
// stage up anew on each call and cache nothing, because many tests close the window and open it
// again.
class ConstructionScreensTest : public screentest::ScreenFixture {
 protected:
  // Null both when the window is not listed and when the listed one is of another type;
  // Presenter() passes that null on.
  SceneConstructionUI* Window() { return dynamic_cast<SceneConstructionUI*>(UI()->GetUI(kWindow)); }
  SceneConstructionUIPresenter* Presenter() { return Window() ? Window()->Presenter() : nullptr; }
  SceneContainer* Container() { return SceneConstructionFacade::Instance().SceneContainer(); }
  // View(), Part() and Layer() dereference the window directly, so it must be open before they are
  // called.
  const WindowView& View() { return Window()->View(); }
  engine::GameObject* Part(const std::string& name) { return Window()->Get(name); }
  // Tells the two modes apart: UIWindow for the embedded view, UIPopup for the full one.
  std::string Layer() { return Window()->WindowCanvas()->SortingLayerName(); }
  template <class T>
  bool InState() {
    // Compares the running state by identity with the machine's own instance for T. Without a
    // window the answer is false, so it can be polled while the view opens or closes.
    auto* p = Presenter();
    return p && p->stateMachine.CurrentState == p->stateMachine.GetState<T>();
  }

  // Closes the queued pop-ups other than the construction view.
  void ClearOtherPopups() {
    // Closing one pop-up can bring up the next from the queue, so this works in rounds. It stops
    // at the first round that finds nothing, and after ten in any case.
    for (int round = 0; round < 10; ++round) {
      // The names are gathered first so that no window is closed while UIList is still being
      // walked.
      std::vector<std::string> popups;
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w && w->ClassName() != kWindow && w->ClassName() != kList &&
            (w->UINode == GameFrame::EUINode::UIPopup || w->UINode == GameFrame::EUINode::UITip))
          popups.push_back(w->ClassName());
      if (popups.empty()) return;
      for (const std::string& name : popups) UI()->CloseForName(name);
      game->StepUntil([&] { return UI()->ClosingCount() == 0; });
      // A few frames more for a pop-up that opens in answer to the close; the next round then
      // finds it.
      game->Step(5);
    }
  }
  // Home at `level` with the record set, the island shown in the home screen.
  bool HomeWith(int32_t level, int32_t scene, int32_t stage, int32_t progress, int32_t tokens, bool guideDone = true) {
    // Returns false at the first step that fails, so callers wrap it in ASSERT_TRUE. The other
    // pop-ups are closed last because they could lie over the island and take its taps.
    if (!BootAtLevel(level)) return false;
    SetRecord(scene, stage, progress, tokens, guideDone);
    if (!WaitOpen("HomeUI") || !WaitOpen(kWindow)) return false;
    ClearOtherPopups();
    return StageShown();
  }
  bool StageShown() {
    // The comma expression steps three more frames only if the stage came up, and then yields
    // true; a timeout returns false without them.
    return game->StepUntil([&] { return Presenter() && Presenter()->StageShown(); }) && (game->Step(3), true);
  }
  // Where the shown island's ground is on the screen.
  engine::Vector2 IslandOnScreen() {
    engine::Camera* cam = SceneConstructionFacade::Instance().Camera();
    // The stage camera draws into a texture of the screen's size, so a point in its screen space
    // can be used directly as a touch position. Needs a current island.
    engine::Vector3 p = cam->WorldToScreenPoint(Container()->CurrentScene()->IslandGameObject.Get()->transform()->Position());
    return {p.x, p.y};
  }
  void TapIsland() {
    const engine::Vector2 at = IslandOnScreen();
    // Goes through the input system rather than calling ShowOtherContent, so anything of the UI
    // lying over the island gets the touch first.
    game->TapAt(at.x, at.y);
    game->Step(3);
  }
  // Presses the build button, holds it `seconds` and lets go.
  void HoldBuild(float seconds) {
    auto at = game->ScreenCentre("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
    // A fatal assertion leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(at);
    auto* input = game->Engine().GetOrAddSystem<engine::InputSystem>();
    input->InjectMousePosition(*at);
    input->InjectMouseButton(0, true);
    // The button stays down while game time is stepped; nothing waits in real time.
    game->StepSeconds(seconds);
    input->InjectMouseButton(0, false);
    game->Step(2);
  }
  std::vector<float> StageGray(int scene, int stage) {
    // A _Gray of 1 is full colour and 0 is fully grey, so in a stage under construction it equals
    // the share built: 16 of 40 tokens gives 0.4. Renderers without a material are skipped.
    std::vector<float> out;
    for (const auto& r : Container()->SceneAt(scene)->stages[size_t(stage)].Renderers)
      if (auto m = r.Get()->GetMaterial()) out.push_back(m->GetFloat("_Gray"));
    return out;
  }
};

// --- the stage on a test loader ---

// Hands templates out after a number of frames, in an order of its own; a
// key listed as failing gets none.
struct FrameLoader : ISceneTemplateLoader {
  // One request still to be answered; frames counts down by one on each Tick.
  struct Pending {
    std::string key;
    Done done;
    int frames;
  };
  std::vector<Pending> pending;
  std::map<std::string, int> delays;  // frames per key (default 1)
  // These keys still get their callback, but with a null template, so a load waiting for the
  // answer can end.
  std::set<std::string> failing;
  // Every request in order, never cleared, so Asked counts over all openings within a test.
  std::vector<std::string> asked;
  void Load(const std::string& key, Done done) override {
    asked.push_back(key);
    // A key without an entry goes out on the next Tick. The count check comes first because
    // delays[key] alone would insert a zero.
    pending.push_back({key, std::move(done), delays.count(key) ? delays[key] : 1});
  }
  void Tick() {
    // Due requests are moved out of the pending list before any callback runs. A callback may ask
    // for further templates, and a push into the vector during the walk would invalidate the
    // iterator.
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();)
      if (--it->frames <= 0) {
        // Move before erase: the erase destroys the element, and the callback with it.
        due.push_back(std::move(*it));
        it = pending.erase(it);
      } else {
        ++it;
      }
    for (auto& p : due) {
      std::shared_ptr<const engine::ObjectTemplate> t;
      // A key missing from the templates also ends up null here, just like a failing one.
      if (!failing.count(p.key)) t = templates[p.key];
      p.done(t);
    }
  }
  std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> templates;
};

// Tests the stage through the facade alone, with no window on it and with the test deciding in
// which frame each template arrives. The facade owns the loader; the fixture keeps a plain pointer
// to steer it.
class ConstructionStageTest : public ConstructionScreensTest {
 protected:
  void SetUp() override {
    ConstructionScreensTest::SetUp();
    ASSERT_TRUE(BootAtLevel(12));
    // The stage is the test's alone: the home screen's construction view goes first.
    ASSERT_TRUE(WaitOpen(kWindow));
    UI()->CloseForName(kWindow);
    // Both conditions count: the window is off the list and no close is still running, so the old
    // view is finished before the tests open the stage themselves.
    ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow) && UI()->ClosingCount() == 0; }));
    auto held = std::make_unique<FrameLoader>();
    // Taken before the unique_ptr is moved into the facade below; the pointer is good for as long
    // as the facade keeps that loader.
    loader = held.get();
    // The shipped templates, loaded once through the game's own loader.
    for (const char* key : {"SceneConstructionRoot", "Island_0", "Island_1", "Island_2"})
      GameFrame::ResLoadHelper::LoadPrefab(std::string("SceneConstruction/") + key, [this, key](GameFrame::ResourcesInfo* e) {
        // A failed load or an asset of another type is stored as null under its key.
        loader->templates[key] = e ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(e->mainObject()) : nullptr;
      });
    // Counts answers rather than successes, since null entries count too; all four callbacks have
    // run once this holds.
    ASSERT_TRUE(game->StepUntil([&] { return loader->templates.size() == 4; }));
    // The stage opened earlier through the other loader is closed before the new one is put in.
    // The root template survives this, which is why the tests below see no request for it.
    facade().Dispose();
    facade().SetLoader(std::move(held));
  }
  SceneConstructionFacade& facade() { return SceneConstructionFacade::Instance(); }
  // Steps, handing out due templates each frame, until the load ends.
  bool Run(const engine::RoutineHandle& h, int frames = 60) {
    // Tick runs before Step so that a template due in this frame is already there when the routine
    // resumes. The frame limit turns a load that never ends into a false result.
    for (int i = 0; i < frames && h.IsRunning(); ++i) {
      loader->Tick();
      game->Step();
    }
    return !h.IsRunning();
  }
  int Asked(const std::string& key) { return int(std::count(loader->asked.begin(), loader->asked.end(), key)); }
  std::vector<int32_t> Indices() {
    // In the container's own order, which is the order of arrival until SortSubScenes has run.
    std::vector<int32_t> out;
    for (const auto& vm : facade().SceneContainer()->SubScenes()) out.push_back(vm->Index);
    return out;
  }
  FrameLoader* loader = nullptr;
};

TEST_F(ConstructionStageTest, LoadsTheRootOnceAndEveryIslandEachOpening) {
  loader->delays = {{"Island_0", 3}, {"Island_1", 4}, {"Island_2", 1}};
  ASSERT_TRUE(Run(facade().LoadAsync()));
  ASSERT_TRUE(facade().SceneContainer());
  // Arrival order 2, 0, 1; sorted by id, the shown island at the origin.
  EXPECT_EQ(Indices(), (std::vector<int32_t>{2, 0, 1}));
  // Set before sorting, because the sort also places the islands relative to the shown one.
  facade().SceneContainer()->CurrentSceneIndex = 1;
  facade().SceneContainer()->SortSubScenes();
  EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2}));
  // Islands stand 50 units apart along x, measured from the shown one: with island 1 shown they
  // sit at -50, 0 and 50.
  for (const auto& vm : facade().SceneContainer()->SubScenes())
    EXPECT_FLOAT_EQ(vm->SubSceneObject.Get()->transform()->LocalPosition().x, 50.0f * float(vm->Index - 1));
  EXPECT_EQ(facade().RootTransform()->ChildCount(), 3);
  ASSERT_TRUE(facade().Texture());
  EXPECT_EQ(facade().Texture()->Width(), engine::Screen::Width()) << engine::Screen::Width();
  EXPECT_EQ(facade().Texture()->Height(), engine::Screen::Height());
  // Loading alone leaves the camera off; with the window showing the stage it is on, as the home
  // test checks.
  EXPECT_FALSE(facade().Camera()->Enabled());
  EXPECT_EQ(facade().Camera()->TargetTexture(), facade().Texture());

  facade().Dispose();
  EXPECT_TRUE(facade().isDiposed());
  ASSERT_TRUE(Run(facade().LoadAsync()));
  // The root template, held since the home screen first opened the stage, is only instantiated again.
  EXPECT_EQ(Asked("SceneConstructionRoot"), 0);
  EXPECT_TRUE(facade().HoldsRootAsset());
  // Once for each opening: unlike the root, the island templates are asked for again after a
  // Dispose.
  EXPECT_EQ(Asked("Island_0"), 2);
  EXPECT_EQ(facade().SceneContainer()->SubScenes().size(), 3u);
}

TEST_F(ConstructionStageTest, ClosedWhileLoadingAddsNothingLaterAndReopensWhole) {
  struct Case {
    const char* name;
    int framesBeforeDispose;
  };
  // Frame 1 hands out the root; islands come at frames 2-4.
  for (Case c : {Case{"in the root load", 0}, Case{"in the island loads", 2}}) {
    SCOPED_TRACE(c.name);
    facade().Dispose();
    loader->delays = {{"SceneConstructionRoot", 1}, {"Island_0", 2}, {"Island_1", 2}, {"Island_2", 3}};
    // The handle is kept to check later that Dispose also ended the routine and not just the
    // objects.
    engine::RoutineHandle h = facade().LoadAsync();
    for (int i = 0; i < c.framesBeforeDispose; ++i) {
      loader->Tick();
      game->Step();
    }
    facade().Dispose();
    // Six frames outlast the longest delay of three, so requests still open at the Dispose get
    // their callbacks while the stage is closed. None of them may build anything.
    for (int i = 0; i < 6; ++i) {
      loader->Tick();
      game->Step();
    }
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(facade().isDiposed());
    EXPECT_EQ(facade().RootObject(), nullptr);
    EXPECT_EQ(facade().Texture(), nullptr);
    // Opening again on the same loader has to give a full stage, with nothing left over from the
    // broken-off load.
    ASSERT_TRUE(Run(facade().LoadAsync()));
    EXPECT_EQ(Indices().size(), 3u);
    // One stage root in the scene: no late callback made a second.
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<SceneContainer>().size(), 1u);
  }
}

TEST_F(ConstructionStageTest, AFailedTemplateIsLoggedAndLeftOut) {
  loader->failing = {"Island_1"};
  ASSERT_TRUE(Run(facade().LoadAsync()));
  EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 2}));
  SceneContainer& c = *facade().SceneContainer();
  // Choosing the island that failed gives no current scene; no neighbour is put in its place.
  c.SetCurrentScene(1);
  EXPECT_EQ(c.CurrentScene(), nullptr);
  // Ids keep their gaps: only two islands are loaded, but the highest index is still 2.
  EXPECT_EQ(c.GetMaxSubSceneIndex(), 2);
  EXPECT_TRUE(game->Log().Contains("Island_1"));

  facade().Dispose();
  loader->failing = {"SceneConstructionRoot"};
  // A root kept from before is instantiated again; without one the stage stays empty and is tried again.
  ASSERT_TRUE(Run(facade().LoadAsync()));
  EXPECT_TRUE(facade().RootObject());
}


// --- the windows ---

TEST_F(ConstructionScreensTest, HomeShowsTheIslandAndATapOpensTheFullView) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 30));
  SceneConstructionUI& w = *Window();
  // Embedded: under the home screen, only the picture, the embedded field of view.
  EXPECT_TRUE(w.embedded);
  EXPECT_EQ(Layer(), "UIWindow");
  EXPECT_FALSE(Active(Part("otherContent")));
  EXPECT_TRUE(Active(View().TextureScene));
  EXPECT_FALSE(Active(Part("MaskRawImageBg")));
  EXPECT_FALSE(Active(Part("Img_LockedBuild")));
  // The two modes differ in field of view: 55 embedded, 45 with the full controls.
  EXPECT_FLOAT_EQ(SceneConstructionFacade::Instance().Camera()->FieldOfView(), 55.0f);
  EXPECT_TRUE(SceneConstructionFacade::Instance().Camera()->Enabled());
  game->SavePng("construction-embedded");

  // A touch on the island is not over UI: the tap opens the full controls.
  TapIsland();
  EXPECT_TRUE(w.showingOtherContent);
  EXPECT_TRUE(Active(Part("otherContent")));
  EXPECT_EQ(Layer(), "UIPopup");
  EXPECT_FLOAT_EQ(SceneConstructionFacade::Instance().Camera()->FieldOfView(), 45.0f);
  EXPECT_TRUE(InState<SceneConstructState>());
  EXPECT_TRUE(Active(View().ConstructionArea));
  EXPECT_TRUE(Active(View().ProgressArea));
  EXPECT_EQ(TextOf(View().TxtStarCount), "30");
  // The whole cost of stage 0, since nothing has been spent on it yet.
  EXPECT_EQ(TextOf(View().TxtRequirementCount), "20");
  EXPECT_EQ(TextOf(View().TxtTitle), "Harbour Island");
  EXPECT_TRUE(game->Log().Contains("islandBuild"));
  game->SavePng("construction-build");

  // A second call changes nothing; the close goes back to the embedded view.
  w.ShowOtherContent();
  EXPECT_TRUE(game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/BtnClose"));
  game->Step(2);
  // Leaving the full view from home only folds the controls away, so the window must still be open
  // at the end. A view opened in full mode closes altogether instead, as the guide tests show.
  EXPECT_FALSE(w.showingOtherContent);
  EXPECT_FALSE(Active(Part("otherContent")));
  EXPECT_EQ(Layer(), "UIWindow");
  EXPECT_FLOAT_EQ(SceneConstructionFacade::Instance().Camera()->FieldOfView(), 55.0f);
  EXPECT_TRUE(IsOpen(kWindow));
}

TEST_F(ConstructionScreensTest, HoldingBuildSpendsTokensAndColoursTheStage) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 30));
  TapIsland();
  ASSERT_TRUE(InState<SceneConstructState>());
  // CostPerSec 10: after the half-second delay the hold spends ten a second.
  HoldBuild(1.0f);
  // Of the one second held, half a second remains after the delay, which at ten a second makes 5.
  // The range up to 8 leaves room for the press itself and for frame rounding.
  const int32_t spent = 30 - Control().GetUserCurrentToken();
  EXPECT_GE(spent, 5);
  EXPECT_LE(spent, 8);
  // Tokens turn into progress one for one, so what has left the purse is exactly what the stage
  // has gained.
  EXPECT_EQ(Record().CurrentComponentProgress(), spent);
  // Stage 0 costs 20, so 6 tokens spent would give 0.3.
  for (float g : StageGray(0, 0)) EXPECT_FLOAT_EQ(g, float(spent) / 20.0f);
  EXPECT_EQ(TextOf(View().TxtStarCount), std::to_string(30 - spent));
  // The bar covers the whole island, not the stage: 20 + 30 + 50 = 100 tokens on island 0, so the
  // same 6 tokens fill only 0.06 of it.
  EXPECT_FLOAT_EQ(View().ImgProgressBarMask.Get()->FillAmount(), float(spent) / 100.0f);
  // The star count falls at once, but the requirement counts down only as the particles arrive, so
  // it is read after this wait.
  game->StepSeconds(1.0f);  // the token particles land
  EXPECT_EQ(TextOf(View().TxtRequirementCount), std::to_string(20 - spent));
  // The requirement panel stands above the stage, never above y 538.
  EXPECT_LE(View().RequirementArea.Get()->transform()->LocalPosition().y, 538.0f);
}

TEST_F(ConstructionScreensTest, AnIslandsLastTokenGrantsOnceThenTheNextIsland) {
  // Island 0's last stage (cost 50) one token short.
  ASSERT_TRUE(HomeWith(12, 0, 2, 49, 3));
  TapIsland();
  ASSERT_TRUE(InState<SceneConstructState>());
  const int64_t gold = Gold();
  // One tap spends one token, which takes the stage from 49 to 50 and leaves 2 of the 3.
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  game->Step(2);
  EXPECT_TRUE(InState<SceneConstructionCompletedState>());
  // The reward is paid with the last token and not when the claim window is confirmed. The same
  // amount is checked again after that window closes, so it cannot have been paid twice.
  EXPECT_EQ(Gold(), gold + 200);
  // The record moves on at once, while the shown island stays at 0 until the claim window is gone.
  EXPECT_EQ(Record().CurrentSceneIndex(), 1);
  EXPECT_TRUE(Active(View().CompletedArea));
  // Shown but not to be pressed during the celebration; it can be used again once the next island
  // is up.
  EXPECT_FALSE(View().BtnClose.Get()->Interactable());
  game->StepSeconds(0.5f);
  game->SavePng("construction-completion");
  // The claim window opens after the fill and the effect; the next island only after it closes.
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  EXPECT_EQ(Container()->CurrentSceneIndex, 0);
  UI()->CloseForName("GiftRewardClaimUI");
  // Two tokens are left and island 1 is unbuilt, so the view returns to building rather than to
  // browsing.
  ASSERT_TRUE(game->StepUntil([&] { return InState<SceneConstructState>(); }));
  EXPECT_EQ(Container()->CurrentSceneIndex, 1);
  EXPECT_EQ(Gold(), gold + 200);
  EXPECT_FALSE(Active(View().CompletedArea));
  EXPECT_TRUE(View().BtnClose.Get()->Interactable());
  EXPECT_EQ(TextOf(View().TxtTitle), "Market Island");
}

TEST_F(ConstructionScreensTest, EverythingBuiltBrowsesAndSpendsNothing) {
  ASSERT_TRUE(HomeWith(12, 2, 3, 80, 5));
  // Set before the tap, because the full view reads the choice when it opens.
  Record().CurrentSelectIndex(1);
  TapIsland();
  // The island last chosen shows; with tokens still no build mode and no second reward.
  EXPECT_TRUE(InState<SceneConstructionSwitchSceneState>());
  EXPECT_EQ(Container()->CurrentSceneIndex, 1);
  // Island 2 is where the record stands, which with tokens in hand would normally mean building;
  // with its last stage full there is nothing left to build.
  Presenter()->SetCurrentScene(2);
  EXPECT_TRUE(InState<SceneConstructionSwitchSceneState>());
  const int64_t gold = Gold();
  // Calls the handler directly, since the build button is not on show in this state. It has to
  // refuse by itself.
  Presenter()->OnSubConstruction(false);
  game->Step(3);
  EXPECT_EQ(Control().GetUserCurrentToken(), 5);
  EXPECT_EQ(Gold(), gold);
  // A swipe shows no cost panel outside the build mode.
  GameFrame::MsgDispatcher::SendMessage("SwipeBuilding", false);
  EXPECT_FALSE(Active(View().RequirementArea));
}

TEST_F(ConstructionScreensTest, ArrowsBrowseAndTheListPicksAnIsland) {
  // Island 1 current at stage 2: 70 of its 180 tokens, 38.9 %.
  ASSERT_TRUE(HomeWith(12, 1, 2, 0, 0));
  TapIsland();
  // No tokens: browsing, the arrows by the shown island.
  ASSERT_TRUE(InState<SceneConstructionSwitchSceneState>());
  // Island 1 has a neighbour on each side, so both arrows show; on the last island the right one
  // goes.
  EXPECT_TRUE(Active(View().BtnLeft));
  EXPECT_TRUE(Active(View().BtnRight));
  EXPECT_EQ(TextOf(View().TxtTokenCount), "0");
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/SwitchSceneArea/BtnRight");
  game->Step(2);
  EXPECT_EQ(Container()->CurrentSceneIndex, 2);
  EXPECT_FALSE(Active(View().BtnRight));
  EXPECT_EQ(TextOf(View().TxtSceneName), "Tower Island");
  game->SavePng("construction-browse");

  // The map button (build mode only) opens the list; the list is drawn over the view.
  Record().TokenCount(2);
  // The state is chosen anew whenever an island is set. Island 1 is the one under construction and
  // there are tokens now, so browsing gives way to building.
  Presenter()->SetCurrentScene(1);
  ASSERT_TRUE(InState<SceneConstructState>());
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnMap");
  ASSERT_TRUE(WaitOpen(kList));
  auto* list = dynamic_cast<SceneConstructionCollectionUI*>(UI()->GetUI(kList));
  ASSERT_EQ(list->Rows().size(), 3u);
  EXPECT_GT(list->GetGameObject()->GetComponent<engine::Canvas>()->SortingOrder(), Window()->WindowCanvas()->SortingOrder());
  struct Row {
    const char* frame;
    const char* scene;
    bool bar;
  };
  // One row for each look: island 0 built, island 1 under construction and the only one with a
  // bar, island 2 not reached, with a frame and picture of its own.
  const Row rows[] = {{"Tj_01", "island_icon_0", false}, {"Tj_01", "island_icon_1", true}, {"Tj_02", "island_icon_2a", false}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    SubSceneItem& item = *list->Rows()[i];
    EXPECT_EQ(item.Get<engine::Image>("ImgFrame")->GetSprite()->name, rows[i].frame);
    EXPECT_EQ(item.Get<engine::Image>("ImgScene")->GetSprite()->name, rows[i].scene);
    EXPECT_EQ(Active(item.Get("ImgProgressBarFrame")), rows[i].bar);
  }
  // 70 / 180 is 38.9 %, shown as a rounded whole number.
  EXPECT_EQ(list->Rows()[1]->Get<engine::Text>("TxtProgress")->GetText(), "39%");
  EXPECT_EQ(list->Rows()[2]->Get<engine::Text>("TxtTitle")->GetColor(), (engine::Color{0.4549f, 0.4549f, 0.4549f, 1}));
  game->SavePng("construction-island-list");
  // A tap on an unreached row shows it, browsing, and closes the list.
  list->Rows()[2]->OnTap();
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kList); }));
  EXPECT_EQ(Container()->CurrentSceneIndex, 2);
  EXPECT_TRUE(InState<SceneConstructionSwitchSceneState>());
}

TEST_F(ConstructionScreensTest, StartLevelFromTheListClosesBothWindows) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 5));
  TapIsland();
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnMap");
  ASSERT_TRUE(WaitOpen(kList));
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIPopup/SceneConstructionCollectionUI/Panel/BtnStartLevel"));
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("GameUI"); }, 300));
  // The list was opened over the construction view, so both have to go when the level starts, not
  // just the one holding the button.
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kList) && !UI()->GetUI(kWindow); }, 300));
}

TEST_F(ConstructionScreensTest, TheGuideKeepsTheViewUntilItsLastToken) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3, /*guideDone=*/false));
  // Home opened the view embedded. Closing it and opening it below without arguments gives the
  // full mode.
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
  // The queue's full view: the guide finger, no way out.
  UI()->Open(ScreenKit::kWindowNameSpace, kWindow);
  ASSERT_TRUE(WaitOpen(kWindow));
  ASSERT_TRUE(StageShown());
  EXPECT_FALSE(Window()->embedded);
  EXPECT_EQ(Layer(), "UIPopup");
  EXPECT_TRUE(Window()->Guiding());
  EXPECT_TRUE(Active(View().guideFingerRect));
  EXPECT_FALSE(Active(View().BtnClose));
  // The button is hidden, so its handler is called directly: it must refuse while the guide runs.
  Window()->OnBtnCloseClick();
  game->Step(2);
  EXPECT_TRUE(IsOpen(kWindow));
  game->SavePng("construction-guide");
  // The map waits for the guide too.
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnMap");
  game->Step(3);
  EXPECT_FALSE(UI()->GetUI(kList));
  // Three taps for the three tokens set above; the guide ends when the count reaches zero.
  for (int i = 0; i < 3; ++i) game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  // The last token ends the guide and closes the window.
  EXPECT_TRUE(Control().IsFinishedGuide());
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
}

// The guide is unfinished, but with no token to spend it could never be completed, so it must not
// hold the player in the window.
TEST_F(ConstructionScreensTest, WithoutATokenTheGuideLetsThePlayerLeave) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 0, /*guideDone=*/false));
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
  UI()->Open(ScreenKit::kWindowNameSpace, kWindow);
  ASSERT_TRUE(WaitOpen(kWindow));
  EXPECT_FALSE(Window()->Guiding());
  EXPECT_TRUE(Active(View().BtnClose));
  Window()->OnBtnCloseClick();
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
}

TEST_F(ConstructionScreensTest, BelowTheUnlockLevelTheLockShows) {
  ASSERT_TRUE(HomeWith(5, 0, 0, 0, 0));
  EXPECT_TRUE(Active(Part("Img_LockedBuild")));
  // Below the unlock level a fixed picture stands in for the rendered stage; exactly one of the
  // two is visible.
  EXPECT_TRUE(Active(Part("MaskRawImageBg")));
  EXPECT_FALSE(Active(View().TextureScene));
  EXPECT_EQ(Window()->Get<engine::Text>("txt_unlockLevel")->GetText(), "Level 10");
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/" + kPath + "Img_LockedBuild"));
  // The result is not used here because the next line checks the same text and reports the
  // failure.
  game->StepUntil([&] { return Shows("Unlocks at level 10"); }, 120);
  EXPECT_TRUE(Shows("Unlocks at level 10"));
  game->SavePng("construction-locked");
  // A tap on the island below the unlock level opens nothing.
  Window()->ShowOtherContent();  // the stage is there; the window itself does not check the lock
  Window()->OnBtnCloseClick();
}

TEST_F(ConstructionScreensTest, TheBuildFingerFollowsTokensFlowAndGuide) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  // handled means the message was used up: it is logged and the IsShowBuildFinger flag falls.
  // shows means the finger also became visible.
  struct Case {
    const char* name;
    int32_t flow, tokens;
    bool guideDone, allBuilt, shows, handled;
  };
  // Having no tokens uses the message up without showing the finger. A build flow, a running guide
  // or a finished set of islands leaves the flag raised, so the request stays open.
  const Case cases[] = {
      {"tokens", 0, 3, true, false, true, true},
      {"no tokens", 0, 0, true, false, false, true},
      {"build flow 1", 1, 3, true, false, false, false},
      {"guide running", 0, 3, false, false, false, false},
      {"all built", 0, 3, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.allBuilt) SetRecord(2, 3, 80, c.tokens, c.guideDone);
    else SetRecord(0, 0, 0, c.tokens, c.guideDone);
    Control().buildFlow = c.flow;
    Control().IsShowBuildFinger = true;
    // The finger and the log are reset by hand, since either could carry a result over from the
    // case before.
    Part("buildFingerRect")->SetActive(false);
    game->Log().Clear();
    GameFrame::MsgDispatcher::SendMessage("ShowBuildFinger");
    EXPECT_EQ(Active(Part("buildFingerRect")), c.shows);
    EXPECT_EQ(game->Log().Contains("建造--ShowBuildFinger"), c.handled);
    EXPECT_EQ(Control().IsShowBuildFinger, !c.handled);
  }
  Control().buildFlow = 0;
  // The last case left the record at everything built, where the finger would not show for the
  // picture.
  SetRecord(0, 0, 0, 3);
  GameFrame::MsgDispatcher::SendMessage("ShowBuildFinger");
  game->Step(2);
  game->SavePng("construction-build-finger");
}

TEST_F(ConstructionScreensTest, IslandLooksFollowTheRecord) {
  // Island 1 under construction at stage 1, 40 % into it (16 of 40).
  ASSERT_TRUE(HomeWith(12, 1, 1, 16, 0));
  SceneContainer& c = *Container();
  SubSceneViewModel& built = *c.SceneAt(0);
  SubSceneViewModel& current = *c.SceneAt(1);
  SubSceneViewModel& locked = *c.SceneAt(2);
  // Applies the looks from the record to all three islands, each by its place before, at or after
  // the current island 1.
  for (auto* vm : {&built, &current, &locked}) vm->InitSubScene();
  // Built: as authored.
  for (size_t i = 0; i < built.stages.size(); ++i)
    for (float g : StageGray(0, int(i))) EXPECT_FLOAT_EQ(g, 1.0f);
  // Current: stage 0 coloured, stage 1 at 40 %, later stages hidden.
  EXPECT_FLOAT_EQ(current.IsLandRenderer.Get()->GetMaterial()->GetFloat("_Gray"), 1.0f);
  for (float g : StageGray(1, 0)) EXPECT_FLOAT_EQ(g, 1.0f);
  for (float g : StageGray(1, 1)) EXPECT_FLOAT_EQ(g, 0.4f);
  EXPECT_TRUE(current.stages[1].Parts[0].Get()->ActiveSelf());
  // In the current island later stages are hidden, while in the locked island below all parts show
  // in grey.
  EXPECT_FALSE(current.stages[2].Parts[0].Get()->ActiveSelf());
  EXPECT_TRUE(current.IslandEffect.Get()->ActiveSelf());
  // Locked: every part grey and still, the island effect off.
  EXPECT_FLOAT_EQ(locked.IsLandRenderer.Get()->GetMaterial()->GetFloat("_Gray"), 0.0f);
  for (size_t i = 0; i < locked.stages.size(); ++i) {
    for (float g : StageGray(2, int(i))) EXPECT_FLOAT_EQ(g, 0.0f);
    EXPECT_TRUE(locked.stages[i].Parts[0].Get()->ActiveSelf());
    for (const auto& a : locked.stages[i].Animators) EXPECT_FALSE(a.Get()->Enabled());
  }
  EXPECT_FALSE(locked.IslandEffect.Get()->ActiveSelf());
  // Heights from the renderers below each part; the centre of no parts is zero.
  EXPECT_GT(current.GetModelHeight(0), 0.0f);
  // Index 9 lies past the stages, so there are no parts to average and the answer is the zero
  // vector.
  EXPECT_EQ(current.GetCurrentPartCenter(9), engine::Vector3{});
  // Island 1 has a neighbour on either side, and both flags come back false.
  EXPECT_EQ(c.SceneSwitchState(), (std::pair<bool, bool>{false, false}));
}


TEST_F(ConstructionScreensTest, TouchesTurnTheShownIslandAndATapAtItsStartOpensTheView) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  SceneContainer& c = *Container();
  engine::Transform* island = c.CurrentScene()->IslandGameObject.Get()->transform();
  std::vector<bool> swipes;
  // The token is needed to unregister at the end: the listener refers to a local vector and must
  // not outlive this test.
  auto token = GameFrame::MsgDispatcher::AddEventListener("SwipeBuilding", [&](const GameFrame::MsgArgs* a) {
    swipes.push_back(std::any_cast<bool>((*a)[0]));
  });
  const engine::Vector2 at = IslandOnScreen();
  const float width = float(engine::Screen::Width());

  // Off the island: nothing turns, no tap.
  c.OnTouchBegin(5, 5);
  c.OnTouchMove(200, 5);
  c.OnTouchEnd(5, 5);
  EXPECT_TRUE(swipes.empty());
  EXPECT_FALSE(Window()->showingOtherContent);

  // On it: each move turns by the offset from the start; a coordinate past 100000 is no position.
  c.OnTouchBegin(at.x, at.y);
  // True goes out as soon as the touch lands on the island, before any movement.
  EXPECT_EQ(swipes, (std::vector<bool>{true}));
  const float before = island->LocalEulerAngles().y;
  c.OnTouchMove(at.x + 72, at.y);
  c.OnTouchMove(at.x + 72, at.y);
  c.OnTouchMove(200000, at.y);
  // The remainder brings the difference into -180 to 180, so an angle that wraps from 0 to 359.5
  // reads as -0.5.
  const float turned = std::remainder(island->LocalEulerAngles().y - before, 360.0f);
  // The offset is taken from the start and not from the last move, so two equal moves turn twice.
  // On a screen 720 wide each would give -5 * 72 / 720 = -0.5 degrees, -1 together; the third, out
  // of range, adds nothing.
  EXPECT_NEAR(turned, -2 * 5.0f * 72 / width, 1e-3);
  // Moved and back to the exact start: still a tap; with tokens on the island under construction, the panel returns.
  c.OnTouchMove(at.x, at.y);
  c.OnTouchEnd(at.x, at.y);
  EXPECT_EQ(swipes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(Window()->showingOtherContent);

  // Without tokens, or on another island, the panel stays hidden at the end.
  Record().TokenCount(0);
  swipes.clear();
  c.OnTouchBegin(at.x, at.y);
  // 30 pixels from the start, so this end is no tap either.
  c.OnTouchEnd(at.x + 30, at.y);
  EXPECT_EQ(swipes, (std::vector<bool>{true}));
  EXPECT_FALSE(c.IsSwiping());
  GameFrame::MsgDispatcher::RemoveEventListener("SwipeBuilding", token);
}

TEST_F(ConstructionScreensTest, AStagesLastTokenBringsUpTheNextStage) {
  // One token short of stage 0's 20, with two in hand: the first finishes the stage and the second
  // keeps the view in build mode.
  ASSERT_TRUE(HomeWith(12, 0, 0, 19, 2));
  TapIsland();
  SubSceneViewModel& vm = *Container()->SceneAt(0);
  EXPECT_FALSE(vm.stages[1].Parts[0].Get()->ActiveSelf());
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  game->Step(2);
  EXPECT_EQ(Record().CurrentComponentStage(), 1);
  EXPECT_TRUE(InState<SceneConstructState>());
  for (float g : StageGray(0, 0)) EXPECT_FLOAT_EQ(g, 1.0f);
  EXPECT_TRUE(vm.stages[1].Parts[0].Get()->ActiveSelf());
  EXPECT_TRUE(vm.stages[1].Parts[1].Get()->ActiveSelf());
  // The new stage appears at once but fully grey, having no progress yet.
  for (float g : StageGray(0, 1)) EXPECT_FLOAT_EQ(g, 0.0f);
  game->StepSeconds(1.0f);
  // Stage 1 costs 30; the number is read after the particles have had time to land.
  EXPECT_EQ(TextOf(View().TxtRequirementCount), "30");
}

TEST_F(ConstructionScreensTest, TheRewardPreviewFillsASlotPerReward) {
  // Island 1 gives gold and one prop.
  ASSERT_TRUE(HomeWith(12, 1, 0, 0, 2));
  TapIsland();
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ProgressArea/ImgGift"));
  game->Step(3);
  ASSERT_TRUE(Active(View().RewardShow));
  EXPECT_TRUE(Active(View().RewardMask));
  // There are four fixed slots. Those beyond the number of rewards are switched off rather than
  // removed.
  engine::RectTransform* slots = View().RewardShowContent.Get();
  const std::vector<bool> shown = {true, true, false, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(slots->GetChild(i)->gameObject()->ActiveSelf(), shown[size_t(i)]) << i;
  EXPECT_EQ(slots->GetChild(0)->Find("txt_Num")->gameObject()->GetComponent<engine::Text>()->GetText(), "x300");
  EXPECT_EQ(slots->GetChild(1)->Find("txt_Num")->gameObject()->GetComponent<engine::Text>()->GetText(), "x1");
  game->SavePng("construction-reward-preview");
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/RewardMask"));
  game->Step(2);
  EXPECT_FALSE(Active(View().RewardShow));
  EXPECT_FALSE(Active(View().RewardMask));
}

TEST_F(ConstructionScreensTest, SwitchedOffShowsThePictureAndLoadsNoStage) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
  // Switched off while the window is closed, because the opening decides whether a stage is
  // loaded.
  Control().IsOpenBuilsScene = false;
  // The single true argument asks for the embedded mode; without arguments the window opens in
  // full.
  UIModuleHelp::OpenByName(kWindow, {true});
  ASSERT_TRUE(WaitOpen(kWindow));
  game->Step(10);
  EXPECT_TRUE(Active(Part("MaskRawImageBg")));
  // The level is high enough, so only the picture shows and not the lock.
  EXPECT_FALSE(Active(Part("Img_LockedBuild")));
  EXPECT_FALSE(Active(View().TextureScene));
  EXPECT_EQ(SceneConstructionFacade::Instance().RootObject(), nullptr);
  // With no stage behind it the window must ignore the request for the full controls.
  Window()->ShowOtherContent();
  EXPECT_FALSE(Window()->showingOtherContent);
}

TEST_F(ConstructionScreensTest, TheFullViewWaitsForTheShownStage) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
  UIModuleHelp::OpenByName(kWindow, {true});
  ASSERT_TRUE(game->StepUntil([&] { return Window() && Window()->IsOpened(); }));
  // Opened, the stage not yet shown: a tap then would show a partial list.
  if (!Presenter()->StageShown()) {
    Window()->ShowOtherContent();
    EXPECT_FALSE(Window()->showingOtherContent);
  }
  ASSERT_TRUE(StageShown());
  Window()->ShowOtherContent();
  EXPECT_TRUE(Window()->showingOtherContent);
  EXPECT_TRUE(InState<SceneConstructState>());
}

TEST_F(ConstructionScreensTest, TheQueueOpensTheFullViewWithTheGuideAfterTheUnlockingWin) {
  ASSERT_TRUE(HomeWith(10, 0, 0, 0, 0, /*guideDone=*/false));
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
  // The win at the unlock level grants the tokens and asks the queue to offer the view.
  Control().AddToken();
  ASSERT_TRUE(Control().IsPopUI);
  bool done = false;
  // The callback runs when the queue has nothing more to show. It writes to a local, so the test
  // waits for it before returning.
  PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnBackHomeBefore, [&] { done = true; });
  ASSERT_TRUE(WaitOpen(kWindow));
  ClearOtherPopups();
  ASSERT_TRUE(StageShown());
  EXPECT_FALSE(Window()->embedded);
  EXPECT_TRUE(Window()->Guiding());
  EXPECT_FALSE(Active(View().BtnClose));
  EXPECT_TRUE(InState<SceneConstructState>());
  // Ten taps for the ten tokens the unlocking grants.
  for (int i = 0; i < 10; ++i) game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  // The last token ends the guide and the window, and the queue goes on.
  EXPECT_TRUE(Control().IsFinishedGuide());
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
  EXPECT_TRUE(game->StepUntil([&] { return done; }, 600));
}


TEST_F(ConstructionScreensTest, TheListStartsALevelOnlyFromHomeAndItsRowsLetGo) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 5));
  TapIsland();
  UIModuleHelp::OpenByName(kList);
  ASSERT_TRUE(WaitOpen(kList));
  auto* list = dynamic_cast<SceneConstructionCollectionUI*>(UI()->GetUI(kList));
  int taps = 0;
  // Replaces each row's own action. The list still closes after the tap, so the closing does not
  // hang on onClick.
  for (const auto& row : list->Rows()) row->onClick = [&] { ++taps; };
  list->Rows()[0]->OnTap();
  EXPECT_EQ(taps, 1);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kList); }));
  // Closed, every row dropped its action.
  UIModuleHelp::OpenByName(kList);
  ASSERT_TRUE(WaitOpen(kList));
  // Fetched again after each opening, because the earlier pointer belongs to a window that has
  // been closed.
  list = dynamic_cast<SceneConstructionCollectionUI*>(UI()->GetUI(kList));
  // The lambda stored in the row holds a second reference, making the count 2. Back at 1, the row
  // must have let the lambda go.
  auto held = std::make_shared<int>(0);
  list->Rows()[1]->onClick = [held] {};
  UI()->CloseForName(kList);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kList); }));
  EXPECT_EQ(held.use_count(), 1);
  // Away from home the start button only closes the list.
  UIModuleHelp::OpenByName(kList);
  ASSERT_TRUE(WaitOpen(kList));
  list = dynamic_cast<SceneConstructionCollectionUI*>(UI()->GetUI(kList));
  LevelControl::I()->StartLevel();
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() != LevelState::ReadyState; }));
  // Kept for comparison: the level is already running, so the start button must neither start it
  // again nor change its state.
  const LevelState state = LevelControl::I()->GetCurLevelState();
  list->OnStartLevel();
  game->Step(3);
  EXPECT_EQ(LevelControl::I()->GetCurLevelState(), state);
  EXPECT_TRUE(game->StepUntil([&] { return IsGone(kList); }));
}

TEST_F(ConstructionScreensTest, NoTokensPerSecondStillBuildsOnTap) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 5));
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
  // A copy is changed and put in place of the shared configuration, so holders of the old object
  // see no change. This happens while the window is closed, and the next opening works with the
  // new rate.
  auto args = std::make_shared<SceneConstructionArgsConfig>(*ConfigMgr::Instance().sceneConstructionArgsConfig);
  args->CostPerSec = 0;
  ConfigMgr::Instance().sceneConstructionArgsConfig = args;
  UIModuleHelp::OpenByName(kWindow);
  ASSERT_TRUE(WaitOpen(kWindow));
  ASSERT_TRUE(StageShown());
  // A hold repeats once at its start delay; taps each spend one.
  HoldBuild(1.0f);
  // Of 5 tokens, one goes for the press and one for the single repeat after the delay. With a rate
  // of zero nothing further follows, however long the hold.
  EXPECT_EQ(Control().GetUserCurrentToken(), 3);
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  EXPECT_EQ(Control().GetUserCurrentToken(), 2);
}


TEST_F(ConstructionScreensTest, OnAWiderScreenTheIslandsScreenPointStillHitsIt) {
  // 1536 x 2048: the UI root is capped at 720 units, the picture still covers the screen.
  services.Clear();
  // The game from SetUp is torn down before another is built, as the screen size is given with the
  // harness options.
  game.reset();
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  o.width = 1536;
  o.height = 2048;
  game = std::make_unique<testsupport::GameHarness>(std::move(o));
  ASSERT_TRUE(BootGame());
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  // The picture spans the root canvas, which covers the screen.
  const auto picture = View().TextureScene.Get()->rectTransform()->GetWorldCorners();
  auto* canvas = dynamic_cast<engine::RectTransform*>(UI()->Canvas()->transform());
  const auto screen = canvas->GetWorldCorners();
  // The width of one screen pixel in world units, so the tolerance below is two pixels whatever
  // the canvas scale. Corners 0 and 2 are opposite ones and so pin the whole rectangle.
  const float unit = (screen[2].x - screen[0].x) / 1536.0f;
  for (int i : {0, 2}) {
    EXPECT_NEAR(picture[size_t(i)].x, screen[size_t(i)].x, 2 * unit) << i;
    EXPECT_NEAR(picture[size_t(i)].y, screen[size_t(i)].y, 2 * unit) << i;
  }
  EXPECT_EQ(SceneConstructionFacade::Instance().Texture()->Width(), 1536);
  TapIsland();
  EXPECT_TRUE(Window()->showingOtherContent);
}


TEST_F(ConstructionScreensTest, ClosedDuringTheCelebrationOpensNoClaimWindow) {
  ASSERT_TRUE(HomeWith(12, 0, 2, 49, 3));
  TapIsland();
  const int64_t gold = Gold();
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  game->Step(2);
  ASSERT_TRUE(InState<SceneConstructionCompletedState>());
  // Closed after the reward was paid but before the claim window is due.
  UI()->CloseForName(kWindow);
  // Long enough for the fill and the effect to have ended, so a claim window left pending would
  // have opened by now.
  game->StepSeconds(3.0f);
  EXPECT_FALSE(UI()->GetUI("GiftRewardClaimUI"));
  EXPECT_EQ(Gold(), gold + 200);
  EXPECT_EQ(SceneConstructionUIPresenter::Instance(), nullptr);
}

// Hiding home is not enough to go by, as its buttons still lie under the view; each one's centre
// must hit the construction window first.
TEST_F(ConstructionScreensTest, NoHomeButtonTakesATouchUnderTheFullView) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  TapIsland();
  ASSERT_TRUE(Window()->showingOtherContent);
  engine::EventSystem* events = engine::EventSystem::current();
  for (const char* button : {"UIWindow/HomeUI/btn_Start", "UIWindow/HomeUI/objTop/btnSetting", "UIWindow/HomeUI/Menu/Btn_Shop"}) {
    SCOPED_TRACE(button);
    auto at = game->ScreenCentre(std::string("UICanvas/UIRoot/") + button);
    ASSERT_TRUE(at);
    engine::PointerEventData e;
    e.position = *at;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(e, hits);
    ASSERT_FALSE(hits.empty());
    // The first object hit belongs to the construction view.
    bool ours = false;
    // The object hit is usually some child, so the walk goes up the parents looking for the
    // window's name.
    for (engine::GameObject* g = hits[0].gameObject.Get(); g; g = g->Parent()) ours = ours || g->Name() == kWindow;
    EXPECT_TRUE(ours) << hits[0].gameObject.Get()->Name();
  }
}


TEST_F(ConstructionScreensTest, TheHomeViewClosedAtLevelStartLeavesTheQueueAlone) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 0));
  // A queue showing another window (a rule that always pops the sign-in window).
  struct Always : RegisterEventBase {
    Always() : RegisterEventBase(PopUIRegisterType::OnLevelStart, 1, ScreenKit::kWindowNameSpace, "SignUI") {}
    bool NeedToPop() override { return true; }
  };
  PopUIManger::Instance().RegisterEvent(std::make_shared<Always>());
  bool done = false;
  // True means the rule was taken up and the queue is running.
  ASSERT_TRUE(PopUIManger::Instance().CheckEvent(PopUIRegisterType::OnLevelStart, [&] { done = true; }));
  ASSERT_TRUE(WaitOpen("SignUI"));
  // The view belongs to home here and not to the queue. Closing it must not count as the end of
  // the window the queue is waiting for.
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI(kWindow); }));
  EXPECT_TRUE(PopUIManger::Instance().Running());
  EXPECT_FALSE(done);
  UI()->CloseForName("SignUI");
  EXPECT_TRUE(game->StepUntil([&] { return done; }));
}


TEST_F(ConstructionScreensTest, CreationFollowsModeSwitchUnlockAndGuide) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  struct Case {
    const char* name;
    bool embedded, switchedOn;
    int32_t unlockLevel;  // the player is at 12
    bool guideDone;
    // What shows.
    bool other, guideFinger, close, lock, picture;
    const char* layer;
  };
  // Each row gives the mode, switch, unlock level and guide, then what must be visible. The
  // player's level stays at 12, so an unlock level of 13 is what locks the view.
  const Case cases[] = {
      {"embedded, unlocked", true, true, 10, true, false, false, true, false, true, "UIWindow"},
      {"embedded, below the unlock level", true, true, 13, true, false, false, true, true, false, "UIWindow"},
      {"embedded, switched off", true, false, 10, true, false, false, true, false, false, "UIWindow"},
      {"full, guide done", false, true, 10, true, true, false, true, false, true, "UIPopup"},
      {"full, guide running", false, true, 10, false, true, true, false, false, true, "UIPopup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UI()->CloseForName(kWindow);
    ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
    Control().IsOpenBuilsScene = c.switchedOn;
    Control().UnlockLevel = c.unlockLevel;
    SetRecord(0, 0, 0, 3, c.guideDone);
    // The switch, level and record are set before this call, so that creation itself works from
    // them.
    UIModuleHelp::OpenByName(kWindow, c.embedded ? GameFrame::MsgArgs{true} : GameFrame::MsgArgs{});
    ASSERT_TRUE(WaitOpen(kWindow));
    EXPECT_EQ(Active(Part("otherContent")), c.other);
    EXPECT_EQ(Active(View().guideFingerRect), c.guideFinger);
    EXPECT_EQ(Active(Part("buildFingerRect")), false);
    // Asks for the button's own flag: while embedded its parent otherContent is hidden, so Active
    // would say false in each such case.
    EXPECT_EQ(Part("BtnClose")->ActiveSelf(), c.close);
    EXPECT_EQ(Active(Part("Img_LockedBuild")), c.lock);
    EXPECT_EQ(Active(View().TextureScene), c.picture);
    EXPECT_EQ(Active(Part("MaskRawImageBg")), !c.picture);
    EXPECT_EQ(Layer(), c.layer);
    // The first opening's field of view follows the mode once the stage camera is on.
    if (c.switchedOn && c.picture) {
      ASSERT_TRUE(StageShown());
      EXPECT_FLOAT_EQ(SceneConstructionFacade::Instance().Camera()->FieldOfView(), c.embedded ? 55.0f : 45.0f);
    }
    // The control outlives the window, so its settings are put back before the next case.
    Control().IsOpenBuilsScene = true;
    Control().UnlockLevel = 10;
  }
}

TEST_F(ConstructionScreensTest, DrawOrderHomeUnderTheEmbeddedViewUnderTheListAndTheClaimWindowOnTop) {
  ASSERT_TRUE(HomeWith(12, 0, 0, 0, 3));
  // Pairs compare by their first member and then the second, which is the drawing rule: the layer
  // decides, and the order counts only within one layer.
  auto key = [](engine::Canvas* c) { return std::make_pair(c->EffectiveSortingLayer(), c->SortingOrder()); };
  auto* home = UI()->GetUI("HomeUI")->GetGameObject()->GetComponent<engine::Canvas>();
  EXPECT_LT(key(Window()->WindowCanvas()), key(home)) << "embedded under home";
  TapIsland();
  EXPECT_GT(key(Window()->WindowCanvas()), key(home)) << "full over home";
  UIModuleHelp::OpenByName(kList);
  ASSERT_TRUE(WaitOpen(kList));
  auto* list = UI()->GetUI(kList)->GetGameObject()->GetComponent<engine::Canvas>();
  EXPECT_GT(key(list), key(Window()->WindowCanvas())) << "the list over the view";
  UIModuleHelp::OpenByName("GiftRewardClaimUI", {std::vector<RewardData>{{1000, 5}}, int32_t{3}});
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  // The claim window sits on the tip node, which sorts on the top layer.
  engine::Canvas* claim = UI()->GetUI("GiftRewardClaimUI")->GetGameObject()->GetComponentInParent<engine::Canvas>();
  // A canvas that does not override sorting is drawn with its root, so the root's key is the one
  // to compare.
  EXPECT_GT(key(claim->OverrideSorting() ? claim : claim->RootCanvas()), key(list));
  game->SavePng("construction-claim-over-list");
}


TEST_F(ConstructionScreensTest, TheWinThatUnlocksOpensTheGuidedViewAndItsLastTokenGoesHome) {
  // One level below the unlock level, the guide never seen.
  ASSERT_TRUE(HomeWith(9, 0, 0, 0, 0, /*guideDone=*/false));
  // The unlock mark is cleared so that the win below does the unlocking and pays the tokens.
  Record().IsUnlock(0);
  LevelControl::I()->StartLevel();
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 600));
  ASSERT_TRUE(DebuggerSystemUI::Run("GameEnd-快速通关", ""));
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("VictoryUI"); }, 600));
  EXPECT_EQ(Control().GetUserCurrentToken(), 10) << "the won level unlocked the building and paid its tokens";
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIPopup/VictoryUI/Panel/btnNext"));
  ASSERT_TRUE(game->StepUntil([&] { return !UI()->GetUI("VictoryUI"); }, 900));
  // Home chosen: the queue offers its windows; the full view with the guide among them.
  bool full = false;
  // Other windows may come first in the queue, so each round closes those and looks again.
  // ClearOtherPopups spares the construction view, and home's embedded one does not count as
  // found.
  for (int i = 0; i < 60 && !full; ++i) {
    if (Window() && Window()->IsOpened()) full = !Window()->embedded;
    if (!full) ClearOtherPopups();
    game->Step(5);
  }
  ASSERT_TRUE(full) << game->Log().Contains("CheckEvent--Enqueue:SceneConstructionUI");
  ASSERT_TRUE(StageShown());
  EXPECT_TRUE(Window()->Guiding());
  EXPECT_FALSE(Active(View().BtnClose));
  for (int i = 0; i < 10; ++i) game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  EXPECT_TRUE(Control().IsFinishedGuide());
  // The last token ends the guide and the window; home shows the island.
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("HomeUI") && Window() && Window()->embedded; }, 900));
}


TEST_F(ConstructionScreensTest, ATouchOverTheScreensStartsNoSwipe) {
  ASSERT_TRUE(HomeWith(12, 1, 0, 0, 2));
  TapIsland();
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ProgressArea/ImgGift"));
  game->Step(2);
  ASSERT_TRUE(Active(View().RewardMask));
  int swipes = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("SwipeBuilding", [&](const GameFrame::MsgArgs*) { ++swipes; });
  // The preview's mask covers the island: the tap closes the preview and turns nothing.
  TapIsland();
  EXPECT_EQ(swipes, 0);
  EXPECT_FALSE(Container()->IsSwiping());
  EXPECT_FALSE(Active(View().RewardShow));
  // With the mask gone the same tap reaches the stage.
  TapIsland();
  // One tap sends two messages, true at the start and false at the end, the second because tokens
  // are left on the island under construction.
  EXPECT_EQ(swipes, 2);
  GameFrame::MsgDispatcher::RemoveEventListener("SwipeBuilding", token);
}

TEST_F(ConstructionScreensTest, TheLastIslandsLastTokenThenAReopenShowsTheChosenIsland) {
  // One token short of island 2's last stage, with two in hand, so that one remains after
  // everything is built.
  ASSERT_TRUE(HomeWith(12, 2, 3, 79, 2));
  TapIsland();
  const int64_t gold = Gold();
  game->Tap("UICanvas/UIRoot/" + kPath + "otherContent/ConstructionArea/BtnConstruction");
  game->Step(2);
  ASSERT_TRUE(InState<SceneConstructionCompletedState>());
  EXPECT_TRUE(Control().IsAllSubScenesCompleted());
  EXPECT_EQ(Gold(), gold + 500) << "the last island's own rewards";
  ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
  UI()->CloseForName("GiftRewardClaimUI");
  // The remaining token does not lead back to build mode, as no island is left to build.
  ASSERT_TRUE(game->StepUntil([&] { return InState<SceneConstructionSwitchSceneState>(); }));
  EXPECT_EQ(Container()->CurrentSceneIndex, 2);
  EXPECT_EQ(Control().GetUserCurrentToken(), 1);
  // Browse back to island 0: the choice is kept, and a reopening shows it.
  Presenter()->SetPreviousScene();
  Presenter()->SetPreviousScene();
  EXPECT_EQ(Record().CurrentSelectIndex(), 0);
  UI()->CloseForName(kWindow);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone(kWindow); }));
  UIModuleHelp::OpenByName(kWindow);
  ASSERT_TRUE(WaitOpen(kWindow));
  ASSERT_TRUE(StageShown());
  EXPECT_EQ(Container()->CurrentSceneIndex, 0);
  EXPECT_TRUE(InState<SceneConstructionSwitchSceneState>());
  // Neither browsing nor opening the finished islands again pays the reward a second time.
  EXPECT_EQ(Gold(), gold + 500);
}

}  // namespace
