// The camera stack: one base camera by sort key, the others its overlays.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "framework/data/MineGameLogicModule.h"
#include "game/Startup.h"
#include "game/shell/start/CameraControl.h"
#include "tests/support/EngineHarness.h"

namespace {

// Puts the camera controller through its announcements: a camera object is built inactive,
// activated so that its PipelineCamera reports a sort key and flags, and the resulting base camera
// and overlay stack are read back. Announcements made before the controller starts just wait;
// OnInit, or the logic module's InitCtrl, stacks them, and later ones join at once. Cameras that
// give way or are destroyed are gone after a harness step, so tests step before checking for them.
// The controller is a singleton and the pipeline switch is static, so both are put back around a
// test.
class CameraControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    RegisterProgramTypes();
  }
  void TearDown() override {
    // One test switches the pipeline off through a static call; switching it on here, whatever the
    // test did, keeps that from reaching the next one.
    engine::RenderPipeline::SetActive(true);
    ResetProgramState();
  }
  CameraControl& Control() { return *CameraControl::I(); }

  // A camera object announced by its PipelineCamera as it becomes active.
  engine::Camera* Announce(int sort, bool base = false, bool dontDestroy = false) {
    engine::GameObject* go = engine::GameObject::Create("Camera" + std::to_string(sort));
    // The object stays inactive until the key and flags are set, because activation is what
    // announces the camera; an active object could announce itself with default values.
    go->SetActive(false);
    auto* cam = go->AddComponent<engine::Camera>();
    auto* pc = go->AddComponent<PipelineCamera>();
    pc->sort = sort;
    pc->isBaseCamera = base;
    pc->isDontDestroy = dontDestroy;
    go->SetActive(true);
    return cam;
  }
  // Copies the stack's references into plain pointers so that it compares directly with a list of
  // expected cameras, order included.
  static std::vector<engine::Camera*> Stack(const engine::Camera* cam) {
    std::vector<engine::Camera*> out;
    for (const auto& r : cam->CameraStack()) out.push_back(r.Get());
    return out;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the engine exists during
  // both resets.
  testsupport::EngineHarness harness;
};

TEST_F(CameraControlTest, TheLowestCameraIsTheBaseAndTheOthersItsOverlaysInOrder) {
  // The keys arrive as 9, 0, 5, so a stack of 5 then 9 must come from sorting and not from arrival
  // order.
  engine::Camera* c9 = Announce(9);
  engine::Camera* c0 = Announce(0);
  engine::Camera* c5 = Announce(5);
  EXPECT_EQ(Control().BaseCameraData(), nullptr);  // waiting for the logic module
  Control().OnInit();
  EXPECT_EQ(Control().BaseCameraData(), c0);
  EXPECT_EQ(c0->RenderType(), engine::CameraRenderType::Base);
  EXPECT_EQ(Stack(c0), (std::vector<engine::Camera*>{c5, c9}));
  EXPECT_EQ(c5->RenderType(), engine::CameraRenderType::Overlay);
  EXPECT_EQ(c9->RenderType(), engine::CameraRenderType::Overlay);
  EXPECT_EQ(c0->RendererIndex(), 0);
  // After the start, an announcement joins at once.
  engine::Camera* c7 = Announce(7);
  // Key 7 goes between 5 and 9 instead of at the end.
  EXPECT_EQ(Stack(c0), (std::vector<engine::Camera*>{c5, c7, c9}));
  harness.Step();
  EXPECT_EQ(engine::RenderPipeline::CamerasInDrawOrder(), (std::vector<engine::Camera*>{c0, c5, c7, c9}));
}

// The first camera of the first scene creates the controller before the start
// hooks register it; the logic module's start then stacks what waited.
TEST_F(CameraControlTest, CamerasAnnouncedBeforeRegistrationJoinAtTheLogicModulesStart) {
  engine::Camera* c0 = Announce(0);
  engine::Camera* c5 = Announce(5);
  GameFrame::MineGameLogicModule logic;
  logic.RegisterLogicCtr(CameraControl::I(), false);
  // Registering the controller with the module does not start it, so there is still no base.
  EXPECT_EQ(Control().BaseCameraData(), nullptr);
  logic.InitCtrl(true);
  EXPECT_EQ(Control().BaseCameraData(), c0);
  EXPECT_EQ(Stack(c0), std::vector<engine::Camera*>{c5});
}

TEST_F(CameraControlTest, ACameraBelowTheWantedBaseIsDestroyedOnceAndNotStacked) {
  engine::Camera* c0 = Announce(0);
  // Key 5 asks to be the base while key 0, which does not ask, lies below it: 0 gives way and is
  // destroyed instead of becoming an overlay.
  engine::Camera* c5 = Announce(5, true);
  Control().OnInit();
  EXPECT_EQ(Control().BaseCameraData(), c5);
  EXPECT_TRUE(Stack(c5).empty());
  engine::Ref<engine::Camera> gone(c0);  // taken while it lives: a Ref reads its object's id
  harness.Step();
  EXPECT_FALSE(gone);
  engine::Camera* c9 = Announce(9);
  EXPECT_EQ(Stack(c5), std::vector<engine::Camera*>{c9});
  // One more frame after the refresh would carry out a destruction wrongly queued for a surviving
  // camera.
  harness.Step();
  ASSERT_NE(c5->gameObject(), nullptr);
  EXPECT_TRUE(engine::Ref<engine::Camera>(c9));
  EXPECT_TRUE(engine::Ref<engine::Camera>(c5));
}

TEST_F(CameraControlTest, AnOverlayBeforeTheFirstBaseWaitsForIt) {
  Announce(0);
  // Keys 0, 3 and 5 with 5 as base: 0 gives way, yet 3 is kept and stacked on 5 although its key
  // is lower too.
  engine::Camera* c3 = Announce(3);
  engine::Camera* c5 = Announce(5, true);
  Control().OnInit();
  EXPECT_EQ(Control().BaseCameraData(), c5);
  EXPECT_EQ(Stack(c5), std::vector<engine::Camera*>{c3});
}

// Once the lowest camera has given way, a later refresh keeps every live camera.
TEST_F(CameraControlTest, ARefreshAfterTheLowestCameraIsGoneDestroysNoLiveOverlay) {
  engine::Camera* c0 = Announce(0);
  engine::Camera* c3 = Announce(3);
  engine::Camera* c5 = Announce(5, true);
  Control().OnInit();
  engine::Ref<engine::Camera> gone(c0);
  harness.Step();
  ASSERT_FALSE(gone);
  // With 0 gone, 3 is now the lowest key below the base, so a refresh that judged afresh by the
  // lowest key would destroy it.
  engine::Camera* c9 = Announce(9);
  harness.Step();
  ASSERT_TRUE(engine::Ref<engine::Camera>(c3)) << "the live overlay was destroyed";
  EXPECT_EQ(Control().BaseCameraData(), c5);
  EXPECT_EQ(Stack(c5), (std::vector<engine::Camera*>{c3, c9}));
  EXPECT_EQ(c3->RenderType(), engine::CameraRenderType::Overlay);
}

// When the only camera that wanted to be the base has gone, the lowest live one takes its place.
TEST_F(CameraControlTest, WithTheBaseGoneTheLowestLiveCameraBecomesTheBase) {
  engine::Camera* c0 = Announce(0, true);
  engine::Camera* c10 = Announce(10);
  Control().OnInit();
  EXPECT_EQ(Stack(c0), std::vector<engine::Camera*>{c10});
  engine::Object::Destroy(c0->gameObject());
  harness.Step();
  // This announcement triggers the refresh in which 10 moves up from overlay to base and 12 joins
  // its stack.
  engine::Camera* c12 = Announce(12);
  EXPECT_EQ(Control().BaseCameraData(), c10);
  EXPECT_EQ(c10->RenderType(), engine::CameraRenderType::Base);
  EXPECT_EQ(Stack(c10), std::vector<engine::Camera*>{c12});
}

TEST_F(CameraControlTest, EachBaseKeepsOnlyItsOwnOverlaysOverRefreshes) {
  engine::Camera* c0 = Announce(0, true);
  engine::Camera* c5 = Announce(5);
  engine::Camera* c7 = Announce(7, true);
  engine::Camera* c9 = Announce(9);
  // Overlays go to the nearest base below them: 5 to 0 and 9 to 7, and the last base, 7, is the
  // one reported. Repeating the refresh would show overlays piling up twice or moving to the other
  // base.
  for (int i = 0; i < 3; ++i) Control().InitPipeline();
  EXPECT_EQ(Control().BaseCameraData(), c7);
  EXPECT_EQ(Stack(c0), std::vector<engine::Camera*>{c5});
  EXPECT_EQ(Stack(c7), std::vector<engine::Camera*>{c9});
}

TEST_F(CameraControlTest, RefusedAndIgnoredAnnouncements) {
  engine::Camera* c0 = Announce(0);
  Control().OnInit();
  // A live camera keeps its key.
  engine::Camera* dup = Announce(0);
  EXPECT_TRUE(harness.Log().Contains("相机排序重复"));
  EXPECT_EQ(Control().Cameras().at(0).camera.Get(), c0);
  // The refused camera is left untouched: it is not turned into an overlay and does not enter the
  // stack of the camera holding the key.
  EXPECT_EQ(dup->RenderType(), engine::CameraRenderType::Base);
  EXPECT_TRUE(Stack(c0).empty());
  // An object without a camera announces nothing.
  engine::GameObject* bare = engine::GameObject::Create("NoCamera");
  bare->SetActive(false);
  bare->AddComponent<PipelineCamera>()->sort = 4;
  bare->SetActive(true);
  EXPECT_EQ(Control().Cameras().count(4), 0u);
}

TEST_F(CameraControlTest, WithThePipelineOffNothingIsStacked) {
  engine::RenderPipeline::SetActive(false);
  engine::Camera* c0 = Announce(0);
  Announce(5);
  Control().OnInit();
  EXPECT_EQ(Control().BaseCameraData(), nullptr);
  EXPECT_TRUE(Stack(c0).empty());
}

TEST_F(CameraControlTest, TheNewSkinSwitchPutsEveryCameraOnRendererOne) {
  // Set before OnInit so that the stacking already sees it; without the switch the first test
  // finds renderer index 0.
  Control().SetNewSkinSwitch([] { return true; });
  engine::Camera* c0 = Announce(0);
  engine::Camera* c5 = Announce(5);
  Control().OnInit();
  EXPECT_EQ(c0->RendererIndex(), 1);
  EXPECT_EQ(c5->RendererIndex(), 1);
}

TEST_F(CameraControlTest, ALoadedSceneCameraTakesTheKeyOfTheOneTheLoadDestroyed) {
  engine::Camera* kept = nullptr;
  engine::Camera* first = nullptr;
  engine::Camera* second = nullptr;
  harness.RegisterScene("A", [&](engine::Scene&) {
    // Marked to survive scene loads, so it is still the base after B is loaded, while the camera
    // with key 5 goes with scene A.
    kept = Announce(0, true, true);
    first = Announce(5);
  });
  harness.RegisterScene("B", [&](engine::Scene&) { second = Announce(5); });
  ASSERT_TRUE(harness.LoadScene("A"));
  harness.Step();
  Control().OnInit();
  EXPECT_EQ(Stack(kept), std::vector<engine::Camera*>{first});
  ASSERT_TRUE(harness.LoadScene("B"));
  harness.Step();
  EXPECT_TRUE(engine::Ref<engine::Camera>(kept));
  EXPECT_EQ(Control().BaseCameraData(), kept);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Stack(kept), std::vector<engine::Camera*>{second});
  // The previous holder of key 5 died with its scene, so taking over the key is not a duplicate.
  // The pointer first is not used after the load.
  EXPECT_FALSE(harness.Log().Contains("相机排序重复"));
}

}  // namespace
