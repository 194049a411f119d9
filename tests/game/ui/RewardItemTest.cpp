// One reward row over the shipped item table: an item with its count, a
// skin that is still locked, a skin already owned, and a click.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemServices.h"
#include "game/ui/widgets/RewardItem.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// One flag answers for every skin id, so a test switches ownership by setting the field between
// SetData calls.
class Skins : public ISkinService {
 public:
  bool owned = false;
  bool IsSkinOwned(int32_t) override { return owned; }
  void UnlockSkin(int32_t) override {}
};

// Builds the row by hand under UIRoot, with the children img_Icon and txt_count in place before
// the item is bound to it.
class RewardRow : public screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    ASSERT_TRUE(BootToLogin());
    row = engine::GameObject::Create("Row", UI()->UIRoot.Get()->gameObject());
    row->AddComponent<engine::RectTransform>();
    engine::GameObject::Create("img_Icon", row)->AddComponent<engine::RectTransform>();
    row->transform()->Find("img_Icon")->gameObject()->AddComponent<engine::Image>();
    engine::GameObject::Create("txt_count", row)->AddComponent<engine::RectTransform>();
    row->transform()->Find("txt_count")->gameObject()->AddComponent<engine::Text>();
    item.InstantiateNoNewItem(row);
  }
  // Reads the child's own active flag, not its parents'. The lookup is not null-checked, so the
  // name must be one created in SetUp.
  bool Shown(const char* child) { return row->transform()->Find(child)->gameObject()->ActiveSelf(); }
  std::string Count() { return row->transform()->Find("txt_count")->gameObject()->GetComponent<engine::Text>()->GetText(); }

  engine::GameObject* row = nullptr;
  RewardItem item;
  Skins skins;
};

TEST_F(RewardRow, ItemsShowTheirCountAndOwnedSkinsNothing) {
  auto registration = ItemServices::Register<ISkinService>(skins);
  struct Case {
    const char* name;
    int32_t itemId;
    bool owned;
    bool icon, count;
    const char* text;
  };
  // The two skin cases share id 3001 and differ only in the owned flag: locked shows the icon
  // alone, owned shows nothing.
  for (const Case& c : {Case{"gold", 1000, false, true, true, "x100"},
                        Case{"a no-ads day is no skin", 1301, false, true, true, "x100"},
                        Case{"a locked skin", 3001, false, true, false, ""},
                        Case{"an owned skin", 3001, true, false, false, ""}}) {
    skins.owned = c.owned;
    // The row is reused for every case. Without this reset, the x100 left by an item case would
    // fail the skin cases, which expect an empty text.
    ScreenParts::SetText(row->transform()->Find("txt_count")->gameObject()->GetComponent<engine::Text>(), "");
    item.SetData(RewardData(c.itemId, 100), false);
    EXPECT_EQ(Shown("img_Icon"), c.icon) << c.name;
    EXPECT_EQ(Shown("txt_count"), c.count) << c.name;
    EXPECT_EQ(Count(), c.text) << c.name;
  }
}

TEST_F(RewardRow, ClickingTheRowHandsItOver) {
  RewardItem* clicked = nullptr;
  item.onClick = [&](RewardItem& r) { clicked = &r; };
  item.SetData(RewardData(1000, 5), false);
  game->Step(2);
  // The tap goes by hierarchy path, so it depends on the row's name and parent from SetUp.
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/Row"));
  EXPECT_EQ(clicked, &item);
  // The handler captures a local by reference while the item is a fixture member that outlives the
  // test body, so Dispose has to drop it.
  item.Dispose();
  EXPECT_FALSE(item.onClick);
}

}  // namespace
