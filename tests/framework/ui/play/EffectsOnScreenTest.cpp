// The shipped effects as a player sees them: booted through the program's
// start-up over the repository's content, shown over the UI canvas and drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "engine/render/ParticleSystem.h"
#include "framework/ui/windows/UIModule.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"

using namespace GameFrame;

namespace {

// Boots the game over a temporary copy of the content with two added effect rows, then shows
// effects through the effect module and steps frames until their objects exist or are gone. The
// hooks raise a static flag once the configuration step has run, and the fixture waits for that
// flag and for the UI module before it fetches the effect module. Show hands back a uid at once
// while the object arrives in a later frame, so the tests keep the uid and look the effect up
// again at each check.
class EffectHooks : public IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(ResourcesInfo* bundle) override {
    if (bundle) ConfigRead::SetConfigRes(std::make_shared<BundleTextSource>(bundle->MyAssetBundle()));
    ConfigRead::IsUserJsonUtility = true;  // the shipped tables are in the object form
    // Raised for a null bundle too: the flag says that this step ran, not that a text source was
    // set.
    configured = true;
  }
  void StartGame() override {}
  // Static because the start hook adds the component and the fixture keeps no pointer to it.
  static inline bool configured = false;
};

// These ids join the two added table rows to the Show calls below, so they must stay clear of the
// ids already in the table.
constexpr int kFlyId = 9001, kLineId = 9002;

// The repository's content, with rows for the shipped fly and line templates.
void ComposeContent(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  // Without the variable the path is the working directory, so the test must then run from the
  // repository root.
  const fs::path src = std::getenv("CARPARK_SOURCE_DIR") ? std::getenv("CARPARK_SOURCE_DIR") : ".";
  fs::copy(src / "content", out, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ifstream in(out / "config/EffectConfig.json");
  std::stringstream s;
  s << in.rdbuf();
  auto table = nlohmann::json::parse(s.str());
  table["Datas"].push_back({{"id", kFlyId}, {"type", 1}, {"res", "FlyCoin"}, {"duration", 0}});
  table["Datas"].push_back({{"id", kLineId}, {"type", 2}, {"res", "LineBeam"}, {"duration", 0}});
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the harness packs the folder.
  std::ofstream(out / "config/EffectConfig.json") << table.dump(1);
}

class EffectsOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag outlives a test in the same process; left true, it would let the wait below end
    // before this boot has configured anything.
    EffectHooks::configured = false;
    ComposeContent(content.Path());
    testsupport::GameHarnessOptions o;
    o.content = testsupport::GameHarnessOptions::Content::Packed;
    o.contentDir = content.Path();
    o.pack.releaseAB = true;
    o.startup.firstScene = std::string(kStartSceneName);
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<EffectHooks>(); };
    game = std::make_unique<testsupport::GameHarness>(std::move(o));
    // UI() is null until the module exists, so the order of the conditions matters. A failed
    // ASSERT here also keeps the test body from running.
    ASSERT_TRUE(game->StepUntil([&] { return UI() && UI()->IsInitialized && EffectHooks::configured; }));
    effects = GameFrameEntry::HaveModule<EffectModule>();
    ASSERT_NE(effects, nullptr) << "the boot chain starts the effect module";
    ASSERT_TRUE(effects->IsInitialized);
  }

  UIModule* UI() { return GameFrameEntry::HaveModule<UIModule>(); }
  // Gives null both for an uid the module no longer knows and for an effect that has no object
  // yet.
  engine::GameObject* Instance(int uid) {
    BaseEffect* e = effects->Find(uid);
    return e ? e->gameObject.Get() : nullptr;
  }

  testsupport::TempDir content{"effectcontent"};
  // Declared after the folder and so destroyed before it: the game is gone when its content is
  // removed.
  std::unique_ptr<testsupport::GameHarness> game;
  EffectModule* effects = nullptr;
};

TEST_F(EffectsOnScreen, EveryShippedRowLoadsItsTemplate) {
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  // The ids are written out, so a row added to the table is covered only once its id is added
  // here.
  for (int id : {1, 4, 6, 7, 9, 10, 20, 21, 22, 23, 24, 26, 27, 28}) {
    SCOPED_TRACE(id);
    const int uid = effects->Show(id, anchor->transform());
    ASSERT_GT(uid, 0);
    EXPECT_TRUE(game->StepUntil([&] { return Instance(uid) != nullptr; }, 60));
    effects->Close(uid);
  }
}

TEST_F(EffectsOnScreen, AnEffectShowsOverTheCanvas) {
  // A dark panel on the main node stands for a screen under the effects.
  auto* panel = engine::GameObject::Create("Backdrop", UI()->_GetUINode("UIMain")->gameObject());
  panel->SetLayer(5);
  auto* rt = panel->AddComponent<engine::RectTransform>();
  // Anchors at the parent's two corners with a zero size delta stretch the panel over the whole
  // parent.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>()->SetColor({0.12f, 0.18f, 0.32f, 1});

  const int star = effects->Show(1, engine::Vector3{0, 150, 0});
  engine::GameObject* from = engine::GameObject::Create("BeamStart", UI()->canvas.Get());
  from->transform()->SetPosition({160, 260, 0});
  const int beam = effects->Show(kLineId, {0, 0, 0}, {0, 0, 0}, {560, 900, 0}, 0, from->transform());
  const int coin = effects->Show(kFlyId, {-200, -300, 0}, {0, 0, 0}, {600, 1180, 0}, 1.0f);
  ASSERT_TRUE(star > 0 && beam > 0 && coin > 0);

  // Coins of the particle spawner, on their way to the top right corner.
  auto* coins = engine::GameObject::Create("Coins", UI()->canvas.Get());
  coins->SetLayer(5);
  auto* ui = coins->AddComponent<engine::UIParticle>();
  auto* ps = coins->AddComponent<engine::ParticleSystem>();
  // The system must not start by itself; the coins are to come from the spawner's call below.
  ps->Main().playOnAwake = false;
  ps->Main().startLifetime = 1.2f;
  ps->Main().startSize = 26;
  ps->Main().startColor = {1, 0.78f, 0.1f, 1};
  ps->Main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
  auto* spawner = coins->AddComponent<UI::TargetedParticleSpawner>();
  spawner->SetParticleSystem(ps);
  spawner->SetParticleRenderer(ui);
  spawner->m_AttractionCurve = engine::MinMaxCurve::FromCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  spawner->m_SpeedFactor = 0.6f;
  int landed = 0;
  // Ten particles are asked for and the callback counts each landing, so the count must reach
  // exactly 10.
  spawner->EmitParticleAtPositionToTarget({360, 200, 0}, {640, 1200, 0}, 10, [&] { ++landed; }, nullptr);
  // All three must exist in the same frame, so that the picture holds them together.
  ASSERT_TRUE(game->StepUntil([&] { return Instance(star) && Instance(beam) && Instance(coin); }, 60));
  game->Step(12);  // sparks out, the coin on its way
  EXPECT_FALSE(game->SavePng("effects_over_canvas").empty());
  // Still there after twelve more frames: the wait below then sees a flight end, not an effect
  // that never began.
  EXPECT_NE(effects->Find(coin), nullptr);
  ASSERT_TRUE(game->StepUntil([&] { return effects->Find(coin) == nullptr; }, 120)) << "the coin lands";
  EXPECT_TRUE(game->StepUntil([&] { return landed == 10; }, 120));
  EXPECT_TRUE(game->StepUntil([&] { return effects->Find(star) == nullptr; }, 120)) << "1.5 s and the star is gone";
  // Checked last, after the coin and the star have gone without a Close call: the beam, shown with
  // duration 0, must outlast both.
  EXPECT_NE(effects->Find(beam), nullptr);
}

}  // namespace
