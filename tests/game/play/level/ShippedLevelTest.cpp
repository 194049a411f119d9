// The shipped layout of level 1, read through the resource module of the booted game.
#include <gtest/gtest.h>

#include "game/Startup.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelLoader.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/GameHarness.h"

namespace {

// Keeps what it was given; the board itself is not placed.
class RecordingBuilder final : public IGameSceneBuilder {
 public:
  // Points at the test's own vector, so the records can be read after the load although the loader
  // owns this builder.
  std::vector<LevelGenerateRuleBConfig>* got;
  explicit RecordingBuilder(std::vector<LevelGenerateRuleBConfig>* out) : got(out) {}
  int32_t levelID() const override { return got->empty() ? 0 : got->front().level_id; }
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleBConfig>& rules, int32_t) override {
    *got = rules;
    return {};
  }
  // A non-empty text is a refusal, so a load that read the A form would end in the failure
  // callback.
  std::string InitGameSceneBuilder(const std::vector<LevelGenerateRuleConfig>&, int32_t) override { return "A form"; }
  engine::Routine GenerateScene(bool, Built onBuilt) override {
    onBuilt({}, {});
    // Makes this a coroutine although it waits for nothing; onBuilt has already run by then.
    co_return;
  }
};

TEST(ShippedLevel, LevelOneReadsItsLayoutFromThePackedContent) {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  testsupport::GameHarness game(o);
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return ConfigMgr::Instance().IsInitialize(); }));

  // The game scene's owner, once the start-up has preloaded the scene.
  ASSERT_TRUE(game.StepUntil([] { return GameManager::Instance() != nullptr; }));
  GameManager* owner = GameManager::Instance();
  std::vector<LevelGenerateRuleBConfig> records;
  // loadText and the owner hooks stay unset, so the loader uses its own ways to the booted game's
  // content and owner. That is why the owner can be asked for levelLoaded() afterwards.
  LevelLoaderHooks hooks;
  hooks.levelType = [] { return 1; };
  hooks.isLevelMode = [] { return true; };
  hooks.createBuilder = [&records] { return std::make_unique<RecordingBuilder>(&records); };
  LevelLoader loader(hooks);
  loader.OnInit();
  bool finished = false;
  std::string failure;
  loader.LoadLevel(
      1, LoadLevelSetting::Default(), [&] { finished = true; }, nullptr,
      [&](const std::string& why) { failure = why; });
  // Waits for either outcome, so a failed load ends the wait and the next line shows its reason.
  ASSERT_TRUE(game.StepUntil([&] { return finished || !failure.empty(); }));
  ASSERT_TRUE(finished) << failure;
  EXPECT_TRUE(owner->levelLoaded());
  ASSERT_EQ(records.size(), 4u);
  for (const auto& r : records) {
    EXPECT_EQ(r.level_id, 1);
    // Each record must name a model the shipped tables hold and carry pos and rot texts that
    // parse; the builder here would accept them unchecked.
    EXPECT_TRUE(FindRow(ConfigMgr::Instance().dicSceneModel, r.model_id)) << r.id;
    EXPECT_TRUE(ParseLayoutPos(r.pos)) << r.id;
    EXPECT_TRUE(ParseLayoutRot(r.rot)) << r.id;
  }
}

}  // namespace
