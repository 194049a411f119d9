/*
 * Drives a real DynamicList inside a canvas built from JSON and checks where its cells lie, which
 * items it binds while scrolling, and what it does with bad input. Each fixture test builds the
 * canvas, fills a provider, binds an item class to it and steps the engine, because item rendering
 * is mostly due on the next step rather than at the call. The items report the hooks they receive
 * to one shared list of strings, so a test can compare exact sequences, provided that list is
 * cleared before the action under test. The last tests cover the list on a full game screen, a
 * button helper and the cell type.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/widgets/SceneObjectPool.h"
#include "framework/ui/widgets/DynamicListProvider.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"

using namespace GameFrame;
using engine::Vector2;

namespace {

// The test's row data. Selection is stored in the row itself, so a row that has no item on screen
// can still be marked and checked later.
struct Row : ISelectData {
  explicit Row(int v) : value(v) {}
  int value = 0;
  bool selected = false;
  bool Selected() const override { return selected; }
  void SetSelected(bool s) override { selected = s; }
  bool operator==(const Row& o) const { return value == o.value; }  // equal rows are still two rows
};

// What the list items heard, in order.
std::vector<std::string>& Heard() {
  // A function-local static, because the list creates the items itself and they have no way to
  // reach the fixture. It outlives each test, so SetUp and Settle have to clear it.
  static std::vector<std::string> h;
  return h;
}

// Shows its row's value and hears every list hook.
class RowItem : public DynamicBaseItem, public IDynamicHidden, public IDynamicRenderSelect {
 public:
  // The downcast is unchecked: binding this item to a provider of another row type would be
  // undefined behaviour. The pointer is kept, so the provider must outlive the item's renders.
  void OnCreate(IDynamicListProvider* p) override { provider = static_cast<DynamicListProvider<Row>*>(p); }
  void OnRenderer(int index) override {
    Heard().push_back("render " + std::to_string(index));
    // Kept because the hidden, select and deselect hooks carry no index. They report the index of
    // the last render instead.
    shown = index;
    if (auto* text = GetGameObject()->GetComponentInChildren<engine::Text>(true)) {
      const Row* row = provider->GetData(index);
      // A missing row shows as "Row -1", and a selected one gets a trailing " *". The text is made
      // only here, so a changed row stays stale on screen until its item renders again.
      text->SetText("Row " + std::to_string(row ? row->value : -1) + (row && row->selected ? " *" : ""));
    }
  }
  void OnHidden() override { Heard().push_back("hidden " + std::to_string(shown)); }
  void OnSelect() override { Heard().push_back("select " + std::to_string(shown)); }
  void OnDeSelect() override { Heard().push_back("deselect " + std::to_string(shown)); }
  DynamicListProvider<Row>* provider = nullptr;
  int shown = -1;
};

// An item that only renders.
class PlainItem : public DynamicBaseItem {
 public:
  // Nothing is kept from the provider, since this item reports only the index it is given.
  void OnCreate(IDynamicListProvider*) override {}
  void OnRenderer(int index) override { Heard().push_back("plain " + std::to_string(index)); }
};

// With the defaults three items fit a row (3 x 100 in 330) and two and a half rows fit the height
// (250 / 100). Most index arithmetic in the tests below rests on these numbers.
struct ListSpec {
  Vector2 viewport{330, 250};
  Vector2 item{100, 100};
  std::string fields;  // extra DynamicList fields, JSON members with a leading comma
};

// Builds the template node. The label's anchors span the whole item with a zero sizeDelta, so it
// takes the item's size whatever size is passed in.
nlohmann::json ItemNode(Vector2 size) {
  return nlohmann::json::parse(R"({"name":"Item","layer":5,"components":[
      {"type":"RectTransform","sizeDelta":[)" + std::to_string(size.x) + "," + std::to_string(size.y) + R"(]},
      {"type":"Image","color":[0.95,0.85,0.55,1]}],
    "children":[{"name":"Label","layer":5,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
      {"type":"Text","text":"","fontSize":28,"color":[0.1,0.1,0.2,1],"alignment":4}]}]})");
}

// A canvas with a scroll view whose content is the list; the item template
// is a child of the content, as screens place it.
engine::GameObject* BuildListCanvas(const ListSpec& s, const nlohmann::json& itemNode) {
  // Content is anchored and pivoted at the top left of the viewport, so scrolling a vertical list
  // down raises its anchored y from 0. The extra fields are pasted straight after the prefabItem
  // member, which is why they must start with a comma or be empty.
  auto node = nlohmann::json::parse(R"({"name":"ListCanvas","layer":5,"components":[
      {"type":"RectTransform"},{"type":"Canvas","sortingOrder":50}],
    "children":[{"name":"Scroll","layer":5,"components":[
      {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],"anchoredPosition":[40,-100],
       "sizeDelta":[)" + std::to_string(s.viewport.x) + "," + std::to_string(s.viewport.y) + R"(]},
      {"type":"Image","color":[0.2,0.3,0.45,1]},{"type":"RectMask2D"},
      {"type":"ScrollRect","content":"Content","movementType":2,"inertia":true}],
      "children":[{"name":"Content","layer":5,"components":[
        {"type":"RectTransform","anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0,1],"sizeDelta":[0,0]},
        {"type":"DynamicList","mScrollRect":"Scroll","prefabItem":"Item")" + s.fields + R"(}]}]}]})");
  // The list refers to its template by the name "Item", so the node has to be in the tree before
  // the canvas is instantiated. The path walks from the canvas to Scroll and then to Content.
  node["children"][0]["children"][0]["children"] = nlohmann::json::array({itemNode});
  return engine::ObjectTemplate("ListCanvas", std::move(node)).Instantiate(nullptr);
}

// The harness is declared first, so it is constructed before the provider and destroyed after it.
struct ListFixture : ::testing::Test {
  testsupport::EngineHarness h;
  DynamicListProviderSelection<Row> provider;
  DynamicList* list = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  nlohmann::json itemNode;

  void SetUp() override {
    // Both registrations come before any Build, whose JSON names the component types by string.
    engine::RegisterUiComponents();
    RegisterUiTypes();
    SceneObjectPool::I()->OnInit();  // the game's start hooks will do this
    Heard().clear();
  }

  // Looks the objects up by path and overwrites the fixture's pointers. A test that builds more
  // than once destroys the old canvas first, or two canvases of the same name would exist and the
  // lookup could find the wrong one.
  void Build(const ListSpec& s = {}) {
    itemNode = ItemNode(s.item);
    canvas = BuildListCanvas(s, itemNode);
    content = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("ListCanvas/Scroll/Content")->transform());
    list = content->GetComponent<DynamicList>();
    scroll = engine::GameObject::Find("ListCanvas/Scroll")->GetComponent<engine::ScrollRect>();
  }

  // Leaves the list bound, rendered and settled. The Item parameter selects the class that gets
  // the hooks. What was heard during this first render stays in Heard(), so tests that read it
  // directly clear it first.
  template <class Item = RowItem>
  void Show(int count, const ListSpec& s = {}) {
    Build(s);
    Fill(count);
    // Ties the list to the provider, so it has to come before provider.UpdateList(), which reaches
    // the list through that tie.
    list->InitRendererList<Item, Row>(provider);
    provider.UpdateList();
    Settle();
  }
  // Gives each row its own index as value, so the text "Row 50" identifies index 50. The list is
  // not told; the caller has to update it afterwards.
  void Fill(int count) {
    provider.datas.clear();
    for (int i = 0; i < count; ++i) provider.datas.emplace_back(i);
  }
  // Clears first, so the result holds only what this one step caused. It is returned by value and
  // stays intact when Heard() is cleared again.
  std::vector<std::string> Settle() {
    Heard().clear();
    h.Step();
    return Heard();
  }
  // The item objects the list made (the template is a child of the content too).
  int Copies() const {
    int n = 0;
    for (int i = 0; i < content->ChildCount(); ++i)
      if (content->GetChild(i)->gameObject() != list->prefabItem.Get()) ++n;
    return n;
  }
  Vector2 PlacedAt(int index) const {
    // An index with no bound item gives (-1, -1), a position that none of the expected cells has,
    // so a missing item fails the comparison instead of crashing.
    auto* item = list->GetItem(index);
    return item ? dynamic_cast<engine::RectTransform*>(item->gameObject->transform())->AnchoredPosition() : Vector2{-1, -1};
  }
  using V = std::vector<std::string>;
};

// Checks the computed cells and the placed objects separately. In the first case a line is 3 x 100
// + 2 x 10 = 320 wide, and a fourth item would need 430 of the 330. Ten items make 4 lines of 50 +
// 5, so the content is 220 long and cell 9 sits at -(3 x 55 + 50) = -215.
TEST_F(ListFixture, CellsFollowDirectionAlignmentAndLineSpace) {
  struct Case {
    const char* name;
    ListSpec spec;
    int count;
    // Items across the scroll direction: a row in a vertical list, a column in a horizontal one.
    // There 3 x 50 + 2 x 5 = 160 fills the viewport height exactly and still counts as fitting.
    int perLine;
    std::map<int, Vector2> cells;  // index -> (x, y)
    float length;                  // content height (width for horizontal lists)
  };
  // In the line space case each SpaceList entry is added before its line: cell 0 lies at -(10 +
  // 50) = -60, cell 3 at -(10 + 55 + 20 + 50) = -135, and the length is 10 + 55 + 20 + 55 = 140.
  const Case cases[] = {
      {"vertical, 10 items, 3 a row: 4 lines", {{330, 250}, {100, 50}, R"(,"SpacingSize":[10,5])"}, 10, 3,
       {{0, {0, -50}}, {2, {220, -50}}, {9, {0, -215}}}, 220},
      {"inverse", {{330, 250}, {100, 50}, R"(,"SpacingSize":[10,5],"m_inverse":true)"}, 10, 3,
       {{0, {0, 0}}, {9, {0, 165}}}, 220},
      {"horizontal", {{330, 160}, {100, 50}, R"(,"SpacingSize":[10,5],"m_direction":1)"}, 5, 3,
       {{0, {100, 0}}, {4, {210, 55}}}, 220},
      {"middle: 3 x 100 + 10 in 400", {{400, 250}, {100, 100}, R"(,"SpacingSize":[10,0],"m_ColumnAlignment":1)"}, 3, 3,
       {{0, {40, -100}}, {1, {150, -100}}, {2, {260, -100}}}, 100},
      {"right: 2 items end at 380", {{400, 250}, {100, 100}, R"(,"SpacingSize":[10,0],"m_ColumnAlignment":2)"}, 2, 2,
       {{0, {170, -100}}, {1, {280, -100}}}, 100},
      {"line space", {{330, 250}, {100, 50}, R"(,"SpacingSize":[10,5],"SpaceList":[10,20])"}, 4, 3,
       {{0, {0, -60}}, {3, {0, -135}}}, 140},
  };
  for (const auto& c : cases) {
    Show(c.count, c.spec);
    list->Centered2Top(0);  // an inverse list rests with its bottom line in view
    Settle();
    EXPECT_EQ(list->ItemsPerLine(), c.perLine) << c.name;
    // Stops the test on a wrong count, since the loop below indexes into the cells.
    ASSERT_EQ(list->Cells().size(), static_cast<size_t>(c.count)) << c.name;
    for (const auto& [index, at] : c.cells) {
      EXPECT_EQ(list->Cells()[static_cast<size_t>(index)].rect.position(), at) << c.name << " cell " << index;
      const bool horizontal = list->m_direction == DynamicList::Direction::Horizontal;
      // Horizontal cells keep y growing downwards while the objects hang below the content's top,
      // so the sign flips: cell 4 at (210, 55) is placed at (210, -55).
      EXPECT_EQ(PlacedAt(index), (Vector2{at.x, horizontal ? -at.y : at.y})) << c.name << " placed " << index;
    }
    const auto size = content->GetRect().size();
    EXPECT_EQ(list->m_direction == DynamicList::Direction::Horizontal ? size.x : size.y, c.length) << c.name;
    // Removes this case's canvas so that the next Build finds its own by the same path.
    engine::Object::DestroyImmediate(canvas);
  }
}

// Shows that scrolling reuses objects. The 15 objects are five rows, two more than the three that
// the viewport touches, and items 3 to 8, which stay in view, are not rendered again.
TEST_F(ListFixture, ARowDownRebindsOnlyTheEnteringRow) {
  Show(100);  // 3 a row, 100 px rows, a 250 px viewport
  EXPECT_EQ(list->RenderCount(), 15);
  EXPECT_EQ(Copies(), 15);
  EXPECT_EQ(list->ShowMinIdx(), 0);
  EXPECT_EQ(list->ShowMaxIdx(), 8);
  // The middle of row 2 is at 250, so the content moves to 250 - 125 = 125 and the view covers 125
  // to 375. That leaves row 0 out and lets row 3 in.
  list->CenteredWithIndex(6, 0);  // row 2 in the middle: rows 1 to 3 show
  EXPECT_EQ(Settle(), (V{"render 9", "render 10", "render 11"}));
  EXPECT_EQ(list->ShowMinIdx(), 3);
  EXPECT_EQ(list->ShowMaxIdx(), 11);
  // Index 9 opens row 3, whose lower edge is at 4 x 100.
  EXPECT_EQ(PlacedAt(9), (Vector2{0, -400}));
  EXPECT_EQ(Copies(), 15) << "no object is made while scrolling";
  EXPECT_EQ(Settle(), V{}) << "nothing is due without a change";
}

// Moves the content through the ScrollRect alone, without calling the list, so the list has to
// pick up the motion by itself. Beyond y = 100 the first row has left the view.
TEST_F(ListFixture, TheScrollViewsMotionRefreshesTheList) {
  Show(100);
  scroll->SetVelocity({0, 3000});
  h.Step(5);
  EXPECT_GT(list->ShowMinIdx(), 0);
  EXPECT_GT(content->AnchoredPosition().y, 100);
}

// Index 50 is in row 16, so y = 1650 - 125 = 1525. Index 99 would need 3350 - 125 = 3225 but stops
// at the end of the range, 34 x 100 - 250 = 3150. An index outside the data warns and still moves
// to the nearer end.
TEST_F(ListFixture, CenteringOnAnIndexClampsAndWarns) {
  struct Case {
    int count;
    int index;
    float y;
    const char* warning;
  };
  const Case cases[] = {{100, 50, 1525, nullptr},
                        {100, 99, 3150, nullptr},
                        {100, -1, 0, "Locate Index Error -1"},
                        {100, 100, 3150, "Locate Index Error 100"},
                        {0, 0, 0, "Locate Index Error 0"}};
  for (const auto& c : cases) {
    Show(c.count);
    h.Log().Clear();
    // A duration of 0 moves the content within the call, so its position can be read without a
    // step.
    list->CenteredWithIndex(c.index, 0);
    EXPECT_EQ(content->AnchoredPosition().y, c.y) << c.index;
    if (c.warning) EXPECT_EQ(h.Log().Count(c.warning), 1u) << c.index;
    else EXPECT_EQ(h.Log().Count("Locate Index Error"), 0u) << c.index;
    engine::Object::DestroyImmediate(canvas);
  }
}

TEST_F(ListFixture, CenteringMovesTheContentTheWayEachDirectionScrolls) {
  struct Case {
    const char* name;
    ListSpec spec;
    Vector2 at;
    int min, max;
  };
  const Case cases[] = {
      {"vertical", {}, {0, 1525}, 45, 53},
      {"inverse", {{330, 250}, {100, 100}, R"(,"m_inverse":true)"}, {0, -1775}, 45, 53},
      {"horizontal", {{330, 160}, {100, 50}, R"(,"SpacingSize":[10,5],"m_direction":1)"}, {-1650, 0}, 45, 53},
  };
  for (const auto& c : cases) {
    Show(100, c.spec);
    list->CenteredWithIndex(50, 0);
    Settle();
    EXPECT_EQ(content->AnchoredPosition(), c.at) << c.name;
    EXPECT_EQ(list->ShowMinIdx(), c.min) << c.name;
    EXPECT_EQ(list->ShowMaxIdx(), c.max) << c.name;
    EXPECT_NE(list->GetItem(50), nullptr) << c.name;
    engine::Object::DestroyImmediate(canvas);
  }
}

// The same target as the instant jump, reached over half a second. The content has to be strictly
// between start and end after three steps.
TEST_F(ListFixture, AnAnimatedScrollArrivesAndRefreshesOnTheWay) {
  Show(100);
  list->CenteredWithIndex(50, 0.5f);
  h.Step(3);
  const float midway = content->AnchoredPosition().y;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1525);
  // Longer than the 0.5 seconds of the animation, so it has ended. The exact comparison then
  // requires it to land on the target itself, not close to it.
  h.StepSeconds(0.6f);
  EXPECT_EQ(content->AnchoredPosition().y, 1525);
  EXPECT_EQ(list->ShowMinIdx(), 45);
}

TEST_F(ListFixture, CenteringOnTwoIndicesJumpsRefreshesAndRefusesTheCount) {
  Show(100);
  // Centres on the midpoint of the two rows: 30 and 36 are in rows 10 and 12, the midpoint is
  // 1150, and 1150 - 125 = 1025. Rows 10 to 12 then fill the view, which gives 30 to 38.
  list->CenteredWithTwoIndex(30, 36, 0);
  EXPECT_EQ(content->AnchoredPosition().y, 1025);
  EXPECT_TRUE(list->Dirty()) << "a jump marks the list";
  Settle();
  EXPECT_EQ(list->ShowMinIdx(), 30);
  EXPECT_EQ(list->ShowMaxIdx(), 38);

  // Rows 0 and 1 meet at 100, and 100 - 125 would be negative, so the position is held at 0.
  list->CenteredWithTwoIndex(0, 5, 0);  // both near the top
  EXPECT_EQ(content->AnchoredPosition().y, 0);
  list->CenteredWithTwoIndex(99, 99, 0);  // both near the end
  EXPECT_EQ(content->AnchoredPosition().y, 3400 - 250);

  h.Log().Clear();
  // An index equal to the count is already outside the data. Unlike centring on one index, this
  // call does not move after its warning; 3150 is where the previous call left the content.
  list->CenteredWithTwoIndex(10, 100, 0);
  EXPECT_EQ(h.Log().Count("Locate Index Error 100"), 1u);
  EXPECT_EQ(content->AnchoredPosition().y, 3150) << "refused: no move";
}

TEST_F(ListFixture, KeptBindingsRenderAgainOnlyThroughRefreshSoft) {
  Show(20);
  provider.datas[0].value = 100;
  // The true argument keeps the current bindings, so the changed row 0 causes no render and its
  // old text stays.
  list->UpdateList(provider, true);
  EXPECT_EQ(Settle(), V{});
  // Renders the bound visible items during the call, which is why Heard() is read without a step.
  // Three rows of three give 9.
  list->RefreshSoft();
  EXPECT_EQ(Heard().size(), 9u);
  EXPECT_EQ(Heard().front(), "render 0");
  EXPECT_EQ(list->GetItem(0)->gameObject->GetComponentInChildren<engine::Text>(true)->GetText(), "Row 100");
  Heard().clear();
  // Renders the single item bound to index 4, also at once.
  list->UpdateItemData(4);
  EXPECT_EQ(Heard(), V{"render 4"});
  provider.UpdateList();
  EXPECT_EQ(Settle().size(), 9u) << "an update without kept bindings renders every visible item";
}

// With no rows the visible range becomes -1 to -1. The item objects are kept for reuse but
// switched off, and a slot without an object is skipped by the check.
TEST_F(ListFixture, AnEmptyProviderShowsNothing) {
  Show(20);
  provider.datas.clear();
  provider.UpdateList();
  Settle();
  EXPECT_EQ(list->ShowMinIdx(), -1);
  EXPECT_EQ(list->ShowMaxIdx(), -1);
  for (int slot = 0; slot < list->RenderCount(); ++slot)
    if (auto* g = list->ItemObject(slot)) {
      EXPECT_FALSE(g->ActiveSelf()) << slot;
    }
  EXPECT_EQ(list->GetItem(0), nullptr);
}

// Four items of 100 fit in 440, yet two rows of data narrow the line to 2. Later growth keeps that
// 2 until AutoMask makes the update measure the viewport again.
TEST_F(ListFixture, FewerItemsThanALineNarrowTheLineUntilTheViewportIsReadAgain) {
  Show(2, {{440, 250}, {100, 100}, ""});  // four fit a row
  EXPECT_EQ(list->ItemsPerLine(), 2);
  Fill(10);
  provider.UpdateList();
  EXPECT_EQ(list->ItemsPerLine(), 2) << "without AutoMask";
  list->AutoMask = true;
  provider.UpdateList();
  EXPECT_EQ(list->ItemsPerLine(), 4);
}

// The mark in the data and the hook on the item are separate effects: the mark is set for any
// valid index, the hook is heard only where an item is bound. Selecting another row clears the old
// mark and tells the old item if it is visible.
TEST_F(ListFixture, SelectionMarksEntriesAndTellsOnlyItemsOnScreen) {
  Show(100);
  Heard().clear();
  provider.SetSelect(1, false, 0);
  EXPECT_EQ(Heard(), V{"select 1"});
  Heard().clear();
  provider.SetSelect(1, false, 0);
  EXPECT_EQ(Heard(), V{}) << "already selected";
  provider.SetSelect(50, false, 0);
  EXPECT_EQ(Heard(), V{"deselect 1"}) << "off screen: only the mark";
  EXPECT_TRUE(provider.datas[50].selected);
  EXPECT_FALSE(provider.datas[1].selected);
  // Row 50 is already selected, but with the second argument true the call still scrolls to it.
  // Its item is rendered on arrival and picks up the mark from the data.
  provider.SetSelect(50, true, 0);
  Settle();
  EXPECT_EQ(list->GetItem(50)->gameObject->GetComponentInChildren<engine::Text>(true)->GetText(), "Row 50 *");

  // Equal entries are still two rows: selecting one clears the other.
  provider.datas[60].value = 50;
  provider.SetSelect(60, false, 0);
  EXPECT_TRUE(provider.datas[60].selected);
  EXPECT_FALSE(provider.datas[50].selected);

  h.Log().Clear();
  // Neither index exists, so the earlier selection of row 60 has to survive both calls. Together
  // they log a single entry.
  provider.SetSelect(100, false, 0);
  provider.SetSelect(-1, false, 0);
  EXPECT_TRUE(provider.datas[60].selected) << "out of range selects nothing";
  EXPECT_EQ(h.Log().Count("SetSelect"), 1u);
}

// The hidden and select hooks are optional interfaces. Without them the selection still marks the
// data, and disposing the list reports nothing.
TEST_F(ListFixture, AnItemWithoutTheInterfacesIsOnlyRendered) {
  Show<PlainItem>(20);
  provider.SetSelect(2, false, 0);
  EXPECT_TRUE(provider.datas[2].selected);
  Heard().clear();
  list->Dispose();
  EXPECT_EQ(Heard(), V{});
}

TEST_F(ListFixture, DisposeHidesBoundItemsAndPoolsTheirObjects) {
  Show(20);
  // Fetched before Dispose, because the slot answers null afterwards. The object itself still
  // exists, switched off, so its state can be read.
  engine::GameObject* first = list->ItemObject(0);
  Heard().clear();
  list->Dispose();
  EXPECT_EQ(Heard().size(), 9u);
  EXPECT_EQ(Heard().front(), "hidden 0");
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(list->ItemObject(0), nullptr);
  EXPECT_EQ(Settle(), V{}) << "a disposed list renders nothing";
}

// In this mode the object count follows the data (30) and not the viewport, which would need only
// 15 here.
TEST_F(ListFixture, NormalListsGiveEveryEntryItsOwnItem) {
  Show(4, {{330, 250}, {100, 100}, R"(,"IsNormalList":true)"});
  Fill(30);
  list->UpdateList(provider, false);
  EXPECT_EQ(list->RenderCount(), 30);
  Settle();
  EXPECT_EQ(list->ShowMaxIdx(), 29) << "every cell counts as visible";
  h.Log().Clear();
  // The update without a provider is refused in this mode: it logs an error and leaves the list
  // unmarked, so no later step acts on it.
  list->UpdateList();
  EXPECT_EQ(h.Log().Count("普通列表模式只能使用UpdateList<>泛型方法"), 1u);
  EXPECT_FALSE(list->Dirty());
}

// A zero-size item gives no pitch to divide the viewport by, so no cells or objects are made and
// centring leaves the content at its origin. The log is not cleared on the way, so the single
// entry covers building, binding and updating together.
TEST_F(ListFixture, AZeroSizeTemplateIsLoggedAndLaysNothingOut) {
  Build({{330, 250}, {0, 0}, ""});
  Fill(10);
  list->InitRendererList<RowItem, Row>(provider);
  provider.UpdateList();
  Settle();
  EXPECT_EQ(list->RenderCount(), 0);
  EXPECT_EQ(Copies(), 0);
  EXPECT_EQ(h.Log().Count("DynamicList组件prefabItem尺寸为0"), 1u);
  list->CenteredWithTwoIndex(1, 2, 0);
  list->CenteredWithIndex(1, 0);
  EXPECT_EQ(content->AnchoredPosition(), Vector2{});
}

TEST_F(ListFixture, AMissingTemplateIsLogged) {
  auto* go = engine::GameObject::Create("Content");
  // Inactive while the components are added, so the list starts up only once both are in place,
  // and the missing template is logged once.
  go->SetActive(false);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<DynamicList>();
  go->SetActive(true);
  EXPECT_EQ(h.Log().Count("DynamicList组件prefabItem为空"), 1u);
}

// What a player sees: a scrolled list of readable rows inside its viewport.
TEST(DynamicListOnScreen, AScrolledListShowsItsRows) {
  testsupport::GameHarness game;
  SceneObjectPool::I()->OnInit();
  Heard().clear();
  ListSpec spec{{640, 900}, {200, 120}, R"(,"SpacingSize":[10,10],"m_ColumnAlignment":1)"};
  BuildListCanvas(spec, ItemNode(spec.item));
  auto* list = engine::GameObject::Find("ListCanvas/Scroll/Content")->GetComponent<DynamicList>();
  // The items keep a pointer to this provider, so it has to live through the steps below.
  DynamicListProvider<Row> provider;
  for (int i = 0; i < 300; ++i) provider.datas.emplace_back(i);
  list->InitRendererList<RowItem, Row>(provider);
  provider.UpdateList();
  game.Step();
  // Three items fit a row (3 x 200 + 2 x 10 = 620 in 640) with a pitch of 130. Index 100 is in row
  // 33, so the view starts at 33 x 130 + 65 - 450 = 3905, inside row 30, whose first index is 90.
  list->CenteredWithIndex(100, 0);
  game.Step(2);
  EXPECT_EQ(list->ShowMinIdx(), 90);
  EXPECT_TRUE(game.ShowsText("Row 100"));
  EXPECT_FALSE(game.ShowsText("Row 0"));
  EXPECT_FALSE(game.SavePng("dynamic_list_scrolled").empty());
}

// AddRemoveListener clears what is there before adding, including a listener that was put on with
// plain Add. Calling it repeatedly on a reused button therefore cannot pile up callbacks.
TEST(ButtonExtension, AddRemoveListenerLeavesOneListener) {
  testsupport::EngineHarness h;
  auto* button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
  std::string calls;
  button->onClick.Add([&] { calls += "old"; });
  ButtonExtension::AddRemoveListener(button->onClick, [&] { calls += "a"; });
  ButtonExtension::AddRemoveListener(button->onClick, [&] { calls += "b"; });
  button->onClick.Invoke();
  EXPECT_EQ(calls, "b");
  EXPECT_EQ(button->onClick.Count(), 1u);
}

// The cell's right edge is 1.5 + 100 = 101.5. A rectangle starting exactly there does not overlap,
// while one starting at 101 shares half a unit and does.
TEST(DynamicListCell, TextForm) {
  DynamicListCell c({1.5f, -2, 100, 50}, 7);
  EXPECT_EQ(c.ToString(), "index:7,x:1.5,y:-2,w:100,h:50");
  EXPECT_FALSE(c.Overlaps({101.5f, -2, 10, 10})) << "touching edges";
  EXPECT_TRUE(c.Overlaps({101, -2, 10, 10}));
}

}  // namespace
