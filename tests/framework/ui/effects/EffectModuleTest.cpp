/*
 * Drives the effect module through its public calls and checks table reading, placement, sorting,
 * timing, fly and line movement, and the return of package handles. The fixture writes one
 * template per kind and an effect table, boots the UI, and only then points the configuration
 * reader at that folder and initializes the module. Show() answers with an identity at once while
 * the instance loads over later frames, so tests step until the instance exists before looking at
 * it. Destroyed objects are likewise checked after a further step. Two tests at the end replace
 * template loading with a package, first one delivered by hand and then a real one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/ConfigRead.h"
#include "framework/ui/effects/EffectModule.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/PackageStart.h"

using namespace GameFrame;

namespace {

// One template per kind. "Spark" carries a renderer of its own sorting
// (Default, 7) and a child canvas of order 3.
const char* kSpark = R"({"name":"Spark","layer":5,"components":[
    {"type":"RectTransform","sizeDelta":[80,80]},{"type":"Image","color":[1,0.8,0.1,1]}],
  "children":[
    {"name":"Glow","layer":5,"components":[{"type":"ParticleSystem","playOnAwake":false},
                                           {"type":"ParticleSystemRenderer","sortingOrder":7}]},
    {"name":"Badge","layer":5,"components":[{"type":"RectTransform"},{"type":"Canvas","overrideSorting":true,"sortingOrder":3}]}]})";
const char* kCoin = R"({"name":"Coin","layer":5,"components":[{"type":"RectTransform","sizeDelta":[40,40]},{"type":"Image"}]})";
// The height of 256 is the base length for the line test: a line of 512 units needs a vertical
// scale of 2.
const char* kBeam = R"({"name":"Beam","layer":5,"components":[{"type":"RectTransform","sizeDelta":[16,256]},{"type":"Image"}]})";
const char* kSmoke = R"({"name":"Smoke","components":[{"type":"ParticleSystemRenderer"}]})";

// Ids: 1 Normal 2 s, 4 Normal until closed, 6 Fly, 7 Line, 9 Scene, 10 a
// template that is not there, and a second row 1 that must lose.
const char* kTable = R"({"Datas":[
  {"id":1,"type":0,"res":"Spark","duration":2},
  {"id":4,"type":0,"res":"Spark","duration":0},
  {"id":6,"type":1,"res":"Coin","duration":0},
  {"id":7,"type":2,"res":"Beam","duration":0},
  {"id":9,"type":3,"res":"Smoke","duration":0},
  {"id":10,"type":0,"res":"Missing","duration":0},
  {"id":1,"type":3,"res":"Smoke","duration":9}]})";

class EffectTest : public uitest::UIFixture {
 protected:
  // Each template lies in the folder of its kind: type 0 under UI, 1 under Fly, 2 under Line and 3
  // under Scene. The table is written beside them, where the text source set below reads it.
  void SetUp() override {
    UIFixture::SetUp();
    engine::RegisterRenderComponents();
    AddTemplate("Effect/UI/Spark.prefab", kSpark);
    AddTemplate("Effect/Fly/Coin.prefab", kCoin);
    AddTemplate("Effect/Line/Beam.prefab", kBeam);
    AddTemplate("Effect/Scene/Smoke.prefab", kSmoke);
    AddTemplate("config/EffectConfig.json", kTable);
    ASSERT_TRUE(BootUI());
    ConfigRead::IsUserJsonUtility = true;
    ConfigRead::SetConfigRes(std::make_shared<DirectoryTextSource>(Content() / "config"));
    effects = GameFrameEntry::GetModule<EffectModule>();
    GameFrameEntry::Initialize(effects, nullptr);
    ASSERT_TRUE(effects->IsInitialized);
  }
  void TearDown() override {
    ConfigRead::Reset();
    UIFixture::TearDown();
  }

  // Null means either that no such effect is live or that its instance has not been placed yet;
  // callers that need to tell the two apart use Find().
  engine::GameObject* Instance(int uid) {
    BaseEffect* e = effects->Find(uid);
    return e ? e->gameObject.Get() : nullptr;
  }
  // Steps until the effect's instance is placed.
  engine::GameObject* Loaded(int uid) {
    // The wait is bounded and its result is not checked here. If the instance never comes the
    // return value is null, so callers assert on it.
    StepUntil([&] { return Instance(uid) != nullptr; }, 120);
    return Instance(uid);
  }

  EffectModule* effects = nullptr;
};

TEST_F(EffectTest, TheTableIsReadOnceAndItsFirstRowWins) {
  // Two calls but one log line below: a table that has been read is not read again.
  effects->ReadEffectData();
  effects->ReadEffectData();
  EXPECT_EQ(h.Log().Count("Effect:设置特效数据"), 1u);
  EXPECT_TRUE(h.Log().Contains("表[EffectConfig]中有相同键(1)"));
  const EffectData* row = effects->GetEffectDataById(1);
  ASSERT_NE(row, nullptr);
  // Row 1 appears twice in the table, first with type 0 and duration 2, then with type 3 and
  // duration 9. These values show that the first one was kept.
  EXPECT_EQ(row->type, 0);
  EXPECT_EQ(row->duration, 2);

  // An id not in the table shows nothing and answers 0.
  EXPECT_EQ(effects->Show(999), 0);
  EXPECT_TRUE(h.Log().Contains("未找到ID[999]为的特效"));
  EXPECT_EQ(effects->LiveCount(), 0u);
}

TEST_F(EffectTest, WithoutTheConfigurationBundleTheTableIsTriedAgainLater) {
  // Without a source Show() answers 0 and the table stays marked as unread, so the next Show()
  // tries again once a source is there.
  ConfigRead::SetConfigRes(nullptr);
  EXPECT_EQ(effects->Show(1), 0);
  EXPECT_TRUE(h.Log().Contains("Effect:配置文件AB资源为null"));
  EXPECT_FALSE(effects->TableRead());
  ConfigRead::SetConfigRes(std::make_shared<DirectoryTextSource>(Content() / "config"));
  EXPECT_GT(effects->Show(1), 0);
}

TEST_F(EffectTest, IdentitiesFollowOneAnother) {
  // Identities count up across kinds: the third effect comes from another row and another root,
  // yet gets first + 2.
  const int first = effects->Show(4);
  EXPECT_EQ(effects->Show(4), first + 1);
  EXPECT_EQ(effects->Show(9), first + 2);
  EXPECT_EQ(effects->LiveCount(), 3u);
}

TEST_F(EffectTest, ADurationEndsTheEffectInGameTimeAndALaterCloseDoesNothing) {
  const int uid = effects->Show(1);
  engine::GameObject* go = Loaded(uid);
  ASSERT_NE(go, nullptr);
  // A Ref turns false once its object is destroyed, so the check after the effect's end does not
  // touch a dangling pointer.
  engine::Ref<engine::GameObject> instance(go);
  const double shown = engine::Time::ScaledTime();
  ASSERT_TRUE(StepUntil([&] { return effects->Find(uid) == nullptr; }, 400));
  // Measured in scaled time from the moment the instance was seen. The three frames of tolerance
  // cover the whole steps at either end of the wait.
  EXPECT_NEAR(engine::Time::ScaledTime() - shown, 2.0, 3 * kFrame);
  Step();
  EXPECT_FALSE(instance) << "the instance goes with the effect";
  // A new effect is live when the old identity is closed again. It must survive, so a finished
  // identity is not handed to a later effect.
  const int other = effects->Show(4);
  effects->Close(uid);
  EXPECT_NE(effects->Find(other), nullptr);
}

TEST_F(EffectTest, ADurationOfZeroStaysUntilClosed) {
  const int uid = effects->Show(4);
  engine::Ref<engine::GameObject> instance(Loaded(uid));
  ASSERT_TRUE(instance);
  // Steps five seconds' worth of frames, to show that a duration of 0 means no timer rather than
  // an immediate end.
  Step(static_cast<int>(5 / kFrame));
  ASSERT_NE(effects->Find(uid), nullptr);
  EXPECT_TRUE(instance->ActiveSelf());
  effects->Close(uid);
  Step();
  EXPECT_EQ(effects->Find(uid), nullptr);
  EXPECT_FALSE(instance);
}

TEST_F(EffectTest, EachKindGoesUnderItsRoot) {
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  struct Case {
    int id;
    engine::Transform* parent;
    std::string root;
  };
  // Id 9 is listed twice: without a parent it goes under the world root, with one directly under
  // that parent. The line (id 7) also gets a parent, but uses it only as its starting point and
  // still lands under the line root.
  for (const Case& c : {Case{9, nullptr, "__WorldEffectRoot"}, Case{4, nullptr, "_UIEffectRoot"},
                        Case{6, nullptr, "_UIEffectRoot"}, Case{7, anchor->transform(), "_LineEffectRoot"},
                        Case{9, anchor->transform(), "Anchor"}}) {
    SCOPED_TRACE(c.id);
    engine::GameObject* go = Loaded(effects->Show(c.id, c.parent));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->Parent()->gameObject()->Name(), c.root);
  }
  EXPECT_EQ(effects->GetUIEffectRoot()->Parent(), UI()->canvas->transform());
  engine::Transform* line = effects->GetLineEffectRoot();
  EXPECT_EQ(line->Parent(), UI()->UIRoot.Get());
  // The line root carries a canvas of its own with a fixed layer and order, so lines are sorted
  // independently of the canvas around them.
  auto* lineCanvas = line->gameObject()->GetComponent<engine::Canvas>();
  ASSERT_NE(lineCanvas, nullptr);
  EXPECT_TRUE(lineCanvas->OverrideSorting());
  EXPECT_EQ(lineCanvas->SortingOrder(), 100);
  EXPECT_EQ(lineCanvas->SortingLayerName(), "Top");
}

TEST_F(EffectTest, SortingFollowsTheOrderAsked) {
  engine::GameObject* bare = engine::GameObject::Create("NoCanvas");
  const int uiWindow = engine::SortingLayer::NameToID("UIWindow");
  struct Case {
    const char* name;
    engine::Transform* parent;
    int layer, order;
    std::string rendererLayer;
    int rendererOrder, badgeOrder;
  };
  // The template starts with renderer order 7 and badge order 3. An asked order replaces the
  // renderer's and is added to the nested canvas's: 5 gives 5 and 3 + 5 = 8. Under the UI canvas
  // -1 is resolved to 1, giving 1 and 3 + 1 = 4; without a canvas it is used as it stands, giving
  // -1 and 3 - 1 = 2. A layer of -1 beside a real order means "Top".
  for (const Case& c : {Case{"untouched", nullptr, -1, EffectModule::kUntouchedSorting, "Default", 7, 3},
                        Case{"enclosing canvas", nullptr, -1, -1, "Default", 1, 4},
                        Case{"no canvas", bare->transform(), -1, -1, "Default", -1, 2},
                        Case{"on Top", nullptr, -1, 5, "Top", 5, 8},
                        Case{"a layer id", nullptr, uiWindow, 5, "UIWindow", 5, 8}}) {
    SCOPED_TRACE(c.name);
    // Id 4 has no duration, so instances from earlier cases stay live; each case looks only at the
    // one its own Show() returned.
    engine::GameObject* go = Loaded(effects->Show(4, engine::Vector3::zero(), c.parent, c.layer, c.order));
    ASSERT_NE(go, nullptr);
    auto* renderer = go->transform()->Find("Glow")->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
    auto* badge = go->transform()->Find("Badge")->gameObject()->GetComponent<engine::Canvas>();
    EXPECT_EQ(renderer->SortingLayerName(), c.rendererLayer);
    EXPECT_EQ(renderer->SortingOrder(), c.rendererOrder);
    EXPECT_EQ(badge->SortingOrder(), c.badgeOrder);
  }
}

TEST_F(EffectTest, AFlyEffectCompletesOnceAtItsTarget) {
  const engine::Vector3 target{600, 1100, 0};
  auto fly = effects->CreateEffect<FlyEffect>(6, {0, 0, 0}, {0, 0, 0}, target, 0.5f, nullptr, -1, -1);
  ASSERT_NE(fly, nullptr);
  int completions = 0;
  engine::Vector3 at;
  engine::Ref<engine::GameObject> instance;
  // The effect is already marked as disposed when the callback runs, so a callback must not treat
  // it as a live effect.
  fly->onComplete = [&](BaseEffect& e) {
    ++completions;
    EXPECT_TRUE(e.m_isDispose);
    // Destroyed at the end of this frame; still readable now.
    if (auto* go = instance.Get()) at = go->transform()->Position();
  };
  // The callback reads the position through this Ref, so it is filled as soon as the instance
  // exists and before the flight can finish.
  ASSERT_TRUE(StepUntil([&] { return fly->gameObject.Get() != nullptr; }, 120));
  instance = fly->gameObject.Get();
  StepUntil([&] { return completions > 0; }, 120);
  // Further frames after the first completion, in which a second call would raise the count above
  // one.
  Step(30);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(engine::Vector3::Approximately(at, target, 0.5f)) << at.x << "," << at.y;
  EXPECT_FALSE(instance);
}

// Completion means arrival: stopping in flight destroys the instance but must leave onComplete
// uncalled.
TEST_F(EffectTest, AFlyEffectClosedInFlightStopsWithoutCompleting) {
  const engine::Vector3 target{600, 1100, 0};
  auto fly = effects->CreateEffect<FlyEffect>(6, {0, 0, 0}, {0, 0, 0}, target, 0.5f, nullptr, -1, -1);
  int completions = 0;
  fly->onComplete = [&](BaseEffect&) { ++completions; };
  ASSERT_TRUE(StepUntil([&] { return fly->gameObject.Get() != nullptr; }, 120));
  engine::Ref<engine::GameObject> instance(fly->gameObject.Get());
  // A few frames into the half-second flight, so Stop() meets a movement under way. The longer
  // wait after it gives a movement that was not cancelled time to arrive.
  Step(5);
  fly->Stop();
  Step(60);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(instance);
}

TEST_F(EffectTest, ALineIsStretchedFromItsParentToTheTarget) {
  // 512 line-root units along (0.6, 0.8): the canvas is at scale 1 on this screen.
  engine::GameObject* from = engine::GameObject::Create("From");
  from->transform()->SetPosition({100, 200, 0});
  // (0.6, 0.8) has length 1, so the target lies exactly 512 units from the start at (100, 200).
  const engine::Vector3 target{100 + 512 * 0.6f, 200 + 512 * 0.8f, 0};
  const int uid = effects->Show(7, {0, 0, 0}, {0, 0, 0}, target, 0, from->transform());
  ASSERT_NE(Loaded(uid), nullptr);
  Step(2);
  engine::Transform* t = Instance(uid)->transform();
  // 512 / 256 = 2 along the beam's height, while its width keeps a scale of 1. The instance stays
  // at the parent's position, and its up axis points at the target.
  EXPECT_NEAR(t->LocalScale().y, 2.0f, 1e-3f);
  EXPECT_NEAR(t->LocalScale().x, 1.0f, 1e-6f);
  EXPECT_TRUE(engine::Vector3::Approximately(t->Position(), {100, 200, 0}, 1e-2f));
  EXPECT_TRUE(engine::Vector3::Approximately(t->Up(), {0.6f, 0.8f, 0}, 1e-3f));

  // Without a parent there is nothing to start from.
  EXPECT_EQ(effects->Show(7, {0, 0, 0}, {0, 0, 0}, target), 0);
}

TEST_F(EffectTest, ATemplateWithNoInstanceEndsAtOnce) {
  // The template is found missing only after Show() has returned, so a valid identity comes back
  // first. The effect must then remove itself, or it would stay live with nothing on screen.
  const int uid = effects->Show(10);
  ASSERT_GT(uid, 0);
  EXPECT_TRUE(StepUntil([&] { return effects->Find(uid) == nullptr; }, 120));
}

TEST_F(EffectTest, AnEffectClosedWhileLoadingNeverShows) {
  const int uid = effects->Show(4);
  // Closed in the same frame it was asked for, before the load can deliver. The frames that follow
  // let the load come in, and it must leave no object under the root or anywhere in the scene.
  effects->Close(uid);
  Step(30);
  EXPECT_EQ(effects->GetUIEffectRoot()->ChildCount(), 0);
  EXPECT_EQ(engine::GameObject::Find("Spark"), nullptr);
}

TEST_F(EffectTest, ShutdownEndsEveryEffectAndItsRoots) {
  // One effect under the UI root and one under the world root, so that shutdown is checked on both
  // sides.
  engine::Ref<engine::GameObject> a(Loaded(effects->Show(4)));
  engine::Ref<engine::GameObject> b(Loaded(effects->Show(9)));
  ASSERT_TRUE(a && b);
  engine::Ref<engine::Transform> world(effects->GetWorldEffectRoot());
  effects->Shutdown();
  // Destruction completes with the frame, so the three references are tested only after a step.
  Step();
  EXPECT_EQ(effects->LiveCount(), 0u);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(world);
}

// The package mode: the handle is kept while the effect lives and given
// back when it ends, also when the effect was closed before the load came.
class ManualPackage : public IPackageResources {
 public:
  // The flag stays readable after release because the package keeps its own shared pointer to the
  // handle in `pending`.
  struct Handle : IPackageLoadHandle {
    bool released = false;
    std::shared_ptr<engine::Asset> MainObject() const override { return nullptr; }
    // Makes an object with a name no template uses, so finding "PackageSpark" shows that it came
    // through a package handle.
    engine::GameObject* Instantiate(bool) override { return engine::GameObject::Create("PackageSpark"); }
    void Release() override { released = true; }
    bool IsReleased() const override { return released; }
  };
  PackageHandle LoadPrefab(const std::string& path, std::function<void(PackageHandle)> onLoaded, ModuleArgs) override {
    paths.push_back(path);
    auto h = std::make_shared<Handle>();
    // The callback is stored and not run, which lets a test close the effect between request and
    // arrival.
    pending.emplace_back(h, std::move(onLoaded));
    return h;
  }
  void LoadAsset(const std::string&, std::function<void(PackageHandle)>, ModuleArgs) override {}
  void GetSpriteByTexture(const std::string&, std::function<void(PackageHandle)>) override {}
  void UnloadUnusedAssets() override {}
  // Delivers the load with index i in order of request. The entry is kept so its handle can be
  // inspected later; calling this again for the same index would run the callback a second time.
  void Arrive(size_t i) { pending[i].second(pending[i].first); }

  std::vector<std::string> paths;
  std::vector<std::pair<std::shared_ptr<Handle>, std::function<void(PackageHandle)>>> pending;
};

TEST_F(EffectTest, ThePackageModeGivesItsHandleBack) {
  // The table is read before package mode is switched on, so the Show() calls below find their
  // rows already loaded.
  effects->ReadEffectData();
  ManualPackage package;
  PackageResources::Set(&package);
  AppSetting::UseNewRes = true;
  const int kept = effects->Show(4);
  const int closedEarly = effects->Show(4);
  // Closed before either load arrives, so load 1 comes in for an effect that is gone and load 0
  // for one that is live.
  effects->Close(closedEarly);
  package.Arrive(0);
  package.Arrive(1);
  Step(2);
  // The package is asked for the path without its ".prefab" extension, once per effect even though
  // both want the same one.
  EXPECT_EQ(package.paths, (std::vector<std::string>{"Effect/UI/Spark", "Effect/UI/Spark"}));
  EXPECT_TRUE(package.pending[1].first->released);
  ASSERT_NE(Instance(kept), nullptr);
  EXPECT_FALSE(package.pending[0].first->released);
  effects->Close(kept);
  // The handle is back as soon as Close() returns; only the removal of the object needs the step
  // after it.
  EXPECT_TRUE(package.pending[0].first->released);
  Step();
  EXPECT_EQ(engine::GameObject::Find("PackageSpark"), nullptr);
  AppSetting::UseNewRes = false;
  // The package is a local of this test, registered by address, so it is unregistered before it
  // goes out of scope.
  PackageResources::Set(nullptr);
}

TEST_F(EffectTest, ThePackageModeShowsAnEffectOfTheRealPackage) {
  effects->ReadEffectData();
  auto* package = testsupport::StartOfflinePackage(h, Content());
  ASSERT_NE(package, nullptr);
  const int id = effects->Show(4);
  engine::GameObject* spark = Loaded(id);
  ASSERT_NE(spark, nullptr);
  // The child from the template shows that the real prefab content was built, not just an empty
  // object.
  EXPECT_NE(spark->transform()->Find("Glow"), nullptr);
  EXPECT_EQ(package->Package()->LoadedBundleCount(), 1u);
  // While the effect lives its handle keeps one bundle loaded. After the close, the unload brings
  // the count from 1 to 0, which could not happen if the handle were still held.
  effects->Close(id);
  package->UnloadUnusedAssets();
  EXPECT_EQ(package->Package()->LoadedBundleCount(), 0u);  // the effect gave its handle back
  AppSetting::UseNewRes = false;
}

}  // namespace
