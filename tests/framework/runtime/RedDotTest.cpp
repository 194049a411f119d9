/*
 * Checks how red dot triggers are chosen by type and game, and how badges register with the module
 * and refresh. Triggers are declared at namespace scope but take effect when the framework starts,
 * and the game name set in SetUp decides which of them count. A badge signs up for its types on
 * its own, even before that start, and removes itself when its object is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/RedDotModule.h"
#include "framework/storage/AppSetting.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace reddottest {

// Two triggers of this game for type 7 (the later one answers yes), one of
// another game for the same type, a quiet type 3 and a due type 5.
struct EarlySeven : RedDotTriggerBase {
  bool ShowRedDot(RedDotArgsBase*) override { return false; }
};
struct LateSeven : RedDotTriggerBase {
  bool ShowRedDot(RedDotArgsBase*) override { return true; }
};
struct ForeignSeven : RedDotTriggerBase {
  bool ShowRedDot(RedDotArgsBase*) override { return false; }
};
// Keeps the base class answer, which the tests expect to be no.
struct QuietThree : RedDotTriggerBase {};
struct DueFive : RedDotTriggerBase {
  bool ShowRedDot(RedDotArgsBase*) override { return true; }
};
REDDOT_TRIGGER(reddottest::EarlySeven, 7, "RedDotGame");
// Must stay after EarlySeven: for the same game and type the later trigger gives the answer, and
// the test expects yes for type 7.
REDDOT_TRIGGER(reddottest::LateSeven, 7, "RedDotGame");
REDDOT_TRIGGER(reddottest::ForeignSeven, 7, "SomeOtherGame");
REDDOT_TRIGGER(reddottest::QuietThree, 3, "RedDotGame");
REDDOT_TRIGGER(reddottest::DueFive, 5, "RedDotGame");

// A badge that counts how it was told to show.
class Badge : public RedDotItemBase {
 public:
  // AddComponent passes no constructor arguments, so MakeBadge leaves the types here and the new
  // badge copies them from SaveRedDotTyoes.
  static inline std::vector<int> nextTypes;
  std::vector<bool> refreshes;

 protected:
  void SaveRedDotTyoes() override { redDotTypes = nextTypes; }
  void RefreshRedDot(bool show) override { refreshes.push_back(show); }
};

Badge* MakeBadge(std::vector<int> types) {
  Badge::nextTypes = std::move(types);
  return engine::GameObject::Create("Badge")->AddComponent<Badge>();
}

bool Lists(RedDotModule& m, int type, RedDotItemBase* item) {
  auto items = m.ItemsOf(type);
  return std::find(items.begin(), items.end(), item) != items.end();
}

class RedDotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    GameFrameEntry::ResetForTests();
    AppSetting::ResetForTests();
    // Has to be set before a test calls Start, because triggers of other games are left out by
    // comparing with this name.
    AppSetting::SetMineGameName("RedDotGame");
  }
  void TearDown() override {
    GameFrameEntry::ResetForTests();
    AppSetting::ResetForTests();
  }
  testsupport::EngineHarness h;
};

TEST_F(RedDotTest, ABadgeMadeBeforeTheStartShowsOnceTheTriggersAreRegistered) {
  Badge* badge = MakeBadge({3, 5});
  h.Step();
  ASSERT_EQ(badge->refreshes, std::vector<bool>{false}) << "no trigger is known before the framework starts";
  RedDotModule* module = GameFrameEntry::HaveModule<RedDotModule>();
  // The framework has not started yet, so it was the badge that brought the module into being.
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(Lists(*module, 3, badge));
  EXPECT_TRUE(Lists(*module, 5, badge));

  h.Log().Clear();
  GameFrameEntry::Start();
  EXPECT_TRUE(h.Log().Contains("reddottest::ForeignSeven"));
  // One warning, for the two triggers of this game. The foreign trigger has the same type but does
  // not count as a repeat.
  EXPECT_EQ(h.Log().Count("检测到有红点类型【7】有重复的触发器"), 1u);
  badge->CheckRedDot();
  EXPECT_TRUE(badge->LastShown()) << "type 5 is due though type 3 is not";

  struct Case {
    int type;
    bool shown;
  };
  // 7: the later trigger of this game; the other game's one is ignored. 9: no trigger.
  for (const Case& c : {Case{7, true}, Case{3, false}, Case{5, true}, Case{9, false}})
    EXPECT_EQ(module->IsShown(c.type, nullptr), c.shown) << c.type;
  // Type 9 has no trigger and type 3 answers no, so the combined answer is no as well.
  EXPECT_FALSE(module->IsAnyShown({9, 3}, nullptr));

  engine::Object::DestroyImmediate(badge->gameObject());
  // Destroying the badge must take it off the list of every type it had joined, or the module
  // would keep a pointer to a dead badge.
  EXPECT_TRUE(module->ItemsOf(3).empty());
  EXPECT_TRUE(module->ItemsOf(5).empty());
}

TEST_F(RedDotTest, SettingTheStateRefreshesOnAChangeOrWhenForced) {
  GameFrameEntry::Start();
  Badge* badge = MakeBadge({9});
  h.Step();
  ASSERT_EQ(badge->refreshes, std::vector<bool>{false});
  badge->SetRedDotState(false, false);
  EXPECT_EQ(badge->refreshes.size(), 1u);
  badge->SetRedDotState(false, true);
  badge->SetRedDotState(true, false);
  badge->SetRedDotState(true, false);
  // Starting from the first false, the unforced false adds nothing, the forced one adds a second
  // false, the change adds true, and the repeated true adds nothing.
  EXPECT_EQ(badge->refreshes, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(badge->LastShown());
}

}  // namespace reddottest
