// The recycling list under the log window: few row views for many rows,
// following the end, jumps, data changes, a zero viewport; and the two-level
// dictionary the store collapses with.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "game/debugger/log/MultiKeyDictionary.h"
#include "tests/support/GameHarness.h"

namespace {

using LogPtr = ConsoleLogHandler::LogPtr;
using View = ConsoleWindowUI::ListView;

// Fills in nothing but the condition text. Row text and data index carry the same number, so
// Line(7) reads "row 7" and a test can tell from a view's text which data it was given.
LogPtr Line(int i) {
  auto l = std::make_shared<ConsoleLogRecords::Log>();
  l->conditionText = std::make_shared<const std::string>("row " + std::to_string(i));
  return l;
}

engine::RectTransform* Rect(engine::GameObject* g) { return g->AddComponent<engine::RectTransform>(); }

// Builds the chain canvas, Area, Viewport, Content with real layout and puts a View over it. Tests
// feed rows through AddData, run Frame, then read the children of Content, so they check what
// would be on screen and not just the view's own counters.
class ScrollView : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::GameObject::Create("ListCanvas");
    Rect(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* area = engine::GameObject::Create("Area", canvas);
    auto* rt = Rect(area);
    rt->SetSizeDelta({300, 400});
    scroll = area->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", area);
    viewportRect = Rect(viewport);
    // Anchors on opposite corners with a zero size delta make the viewport take exactly the size
    // of Area, here 300 x 400. The zero viewport test relies on this: it resizes Area and the
    // viewport follows.
    viewportRect->SetAnchors({0, 0}, {1, 1});
    viewportRect->SetSizeDelta({0, 0});
    engine::GameObject* content = engine::GameObject::Create("Content", viewport);
    contentRect = Rect(content);
    // Content hangs from the viewport's top edge with its pivot at the top left. So y = 0 shows
    // the first row and a larger y moves toward the end; the drag test's offsets from the end
    // depend on that direction.
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0, 1});
    contentRect->SetSizeDelta({0, 0});
    engine::GameObject* bar = engine::GameObject::Create("Bar", area);
    Rect(bar);
    scrollbar = bar->AddComponent<engine::Scrollbar>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(viewportRect);
    scroll->SetVerticalScrollbar(scrollbar);
    // Rows are copied from a template-made row, as the window's are.
    const auto rowTemplate = std::make_shared<engine::ObjectTemplate>("Row", nlohmann::json::parse(R"({
      "name": "Row", "layer": 5, "active": false,
      "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [100, 20]}, {"type": "ConsoleItemUI"}],
      "children": [{"name": "Text", "layer": 5, "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]})"));
    // The template row is inactive and sits under the canvas, not under Content, so Shown and
    // TextOfRow never meet it. Its height of 20 is the number behind the row counts and content
    // sizes in these tests.
    row = rowTemplate->Instantiate(canvas->transform());
    game.Step();
    view = std::make_unique<View>(scroll, viewportRect, contentRect, row, &setting);
  }
  // The view was built on pointers to scene objects and to the setting, so it is destroyed while
  // the harness and those objects still exist.
  void TearDown() override { view.reset(); }
  // The view updates before the engine steps, so rows it has just placed go through an engine
  // frame before a test reads them. Tests that must look in between call OnUpdate on its own.
  void Frame() {
    view->OnUpdate();
    game.Step();
  }
  // The data index each shown row shows, in sibling order.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < contentRect->ChildCount(); ++i) {
      engine::Transform* t = contentRect->GetChild(i);
      // An inactive child is no row on screen, and the index it holds may be left from earlier
      // use, so it is passed over.
      if (!t->gameObject()->ActiveSelf()) continue;
      out.push_back(t->gameObject()->GetComponent<ConsoleItemUI>()->Index());
    }
    return out;
  }
  // Searches by data index, not by child position, because a recycled view can stand for different
  // rows over time. A row out of view gives a marker text, so a failed comparison says why instead
  // of crashing.
  std::string TextOfRow(int index) const {
    for (int i = 0; i < contentRect->ChildCount(); ++i) {
      engine::GameObject* g = contentRect->GetChild(i)->gameObject();
      if (g->ActiveSelf() && g->GetComponent<ConsoleItemUI>()->Index() == index)
        return g->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->GetText();
    }
    return "(not shown)";
  }

  // Declared first and therefore destroyed last, after the view and the setting.
  testsupport::GameHarness game;
  LogItemViewSetting setting;
  engine::ScrollRect* scroll = nullptr;
  engine::Scrollbar* scrollbar = nullptr;
  engine::RectTransform *viewportRect = nullptr, *contentRect = nullptr;
  engine::GameObject* row = nullptr;
  std::unique_ptr<View> view;
};

TEST_F(ScrollView, TenThousandRowsInATwentyRowViewUseAFewViewsAndFollowTheEnd) {
  ASSERT_EQ(viewportRect->GetRect().size(), (engine::Vector2{300, 400}));
  for (int i = 0; i < 10000; ++i) view->AddData(Line(i));
  Frame();
  ASSERT_FALSE(Shown().empty()) << view->ViewCount() << " dirty " << view->Dirty();
  // 400 / 20 = 20 rows fill the viewport. The bound of 22 leaves room for a partly visible row and
  // one spare, and it does not grow with the 10000 rows of data.
  EXPECT_LE(view->ViewCount(), 22u);
  EXPECT_TRUE(view->FollowEnd());
  EXPECT_EQ(Shown().back(), 9999) << "the newest row is in view";
  // 10000 rows x 20 = 200000: the content has its full height although few rows have a view, which
  // keeps the scroll range right.
  EXPECT_FLOAT_EQ(view->ContentSize().y, 200000);
  // More lines while following: still the last one in view, no more views.
  for (int i = 10000; i < 10050; ++i) {
    view->AddData(Line(i));
    Frame();
  }
  EXPECT_EQ(Shown().back(), 10049);
  EXPECT_LE(view->ViewCount(), 22u);
}

TEST_F(ScrollView, DraggingUpStopsFollowingAndTheBarAtTheEndResumesIt) {
  for (int i = 0; i < 200; ++i) view->AddData(Line(i));
  Frame();
  const float end = contentRect->AnchoredPosition().y;
  // A move toward the start counts as the user's while the button is held. The step after the
  // injection lets the input state take effect before the content is moved.
  engine::Input::InjectMouseButton(0, true);
  game.Step();
  // 300 up from the end is 15 rows of 20, well clear of the last row.
  contentRect->SetAnchoredPosition({0, end - 300});
  view->OnUpdate();
  EXPECT_FALSE(view->FollowEnd()) << "moved toward the start while held";
  engine::Input::InjectMouseButton(0, false);
  game.Step();
  view->AddData(Line(200));
  Frame();
  EXPECT_LT(Shown().back(), 200) << "not following: the new row stays out of view";
  // Moving toward the end with the bar not yet at the end keeps it off.
  scrollbar->SetValueWithoutNotify(0.2f);
  // This moves 200 back toward the end, from end - 300 to end - 100. Direction alone must not
  // resume following; the bar's value of 0.2 is still too far from the end.
  contentRect->SetAnchoredPosition({0, end - 100});
  Frame();
  EXPECT_FALSE(view->FollowEnd());
  scrollbar->SetValueWithoutNotify(0.005f);
  contentRect->SetAnchoredPosition({0, end - 50});
  Frame();
  EXPECT_TRUE(view->FollowEnd()) << "bar at 0.005: the end again";
}

// Five rows are 5 x 20 = 100 high in a viewport of 400. Following the end must not push such a
// list down or give it an offset. First and End form a half-open range, so 0 and 5 mean rows 0 to
// 4.
TEST_F(ScrollView, AShortListShowsEveryRowFromTheTop) {
  for (int i = 0; i < 5; ++i) view->AddData(Line(i));
  Frame();
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(contentRect->AnchoredPosition().y, 0);
  EXPECT_EQ(view->First(), 0);
  EXPECT_EQ(view->End(), 5);
}

TEST_F(ScrollView, AZeroViewportPostponesTheRefreshWithoutLosingIt) {
  scroll->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
  game.Step();
  for (int i = 0; i < 50; ++i) view->AddData(Line(i));
  Frame();
  // With no height there is no telling which rows are visible, so the change stays pending as the
  // dirty flag. Once Area has a size again, a single Frame shows the rows, and row 49 proves that
  // following survived the wait.
  EXPECT_TRUE(view->Dirty());
  EXPECT_TRUE(Shown().empty());
  scroll->gameObject()->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 400});
  game.Step();
  Frame();
  EXPECT_FALSE(view->Dirty());
  EXPECT_EQ(Shown().back(), 49);
}

TEST_F(ScrollView, JumpsKeepFollowingOnlyToTheLastRow) {
  for (int i = 0; i < 500; ++i) view->AddData(Line(i));
  Frame();
  view->MoveToIndex(499);
  Frame();
  EXPECT_TRUE(view->FollowEnd()) << "the last row: still following";
  EXPECT_EQ(Shown().back(), 499);
  view->MoveToIndex(100);
  Frame();
  EXPECT_FALSE(view->FollowEnd());
  const std::vector<int> shown = Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 100), shown.end()) << "row 100 in view";
  // A jump does not put its target at the very top edge: row 98 has to be visible together with
  // row 100.
  EXPECT_NE(std::find(shown.begin(), shown.end(), 98), shown.end()) << "with rows above it";
}

TEST_F(ScrollView, ChangedDataRefreshesTheRowsInViewOnly) {
  for (int i = 0; i < 500; ++i) view->AddData(Line(i));
  // Leaves the end first, so the range lies around row 100 and row 400 is certain to be outside
  // it.
  view->MoveToIndex(100);
  Frame();
  const int first = view->First(), end = view->End();
  // In view, at the range's end too: the row shows the new text next frame.
  auto changed = Line(7777);
  view->ChangeData(first, changed);
  Frame();
  EXPECT_EQ(TextOfRow(first), "row 7777");
  const std::vector<int> before = Shown();
  // End is exclusive, so end - 1 is the last row of the range. An off-by-one in the range check
  // would show here as an old text.
  view->ChangeData(end - 1, Line(8888));
  Frame();
  EXPECT_EQ(TextOfRow(end - 1), "row 8888");
  // Out of view: no rebuild, and the row shows its new data once scrolled there.
  view->ChangeData(400, Line(9999));
  Frame();
  EXPECT_EQ(Shown(), before);
  view->MoveToIndex(400);
  Frame();
  EXPECT_EQ(TextOfRow(400), "row 9999");
  // Off the list: an error line, nothing changes.
  game.Log().Clear();
  view->ChangeData(500, Line(1));
  view->ChangeData(-1, Line(1));
  EXPECT_EQ(game.Log().Count("索引异常,index=500"), 1u);
  EXPECT_EQ(game.Log().Count("索引异常,index=-1"), 1u);
  EXPECT_EQ(view->Count(), 500);
}

TEST(ScrollViewRules, BothAxesAreRefused) {
  testsupport::GameHarness game;
  engine::GameObject* area = engine::GameObject::Create("Area");
  area->AddComponent<engine::RectTransform>();
  auto* s = area->AddComponent<engine::ScrollRect>();
  s->horizontal = s->vertical = true;
  LogItemViewSetting setting;
  try {
    // Null viewport, content and row are enough here, because the constructor refuses the two axes
    // before it needs them.
    View v(s, nullptr, nullptr, nullptr, &setting);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "目前不支持同时垂直跟水平滚动");
  }
}

// Count counts outer keys. Reading d["a"] creates that key with an empty inner dictionary, so code
// that merely wants to look must use ContainsKey; otherwise each lookup of an unknown key would
// leave an entry behind.
TEST(MultiKey, TheIndexerStoresAnEmptyInnerDictionaryAndContainsKeyAddsNothing) {
  MultiKeyDictionary<std::string, std::string, int> d;
  EXPECT_FALSE(d.ContainsKey("a", "x"));
  EXPECT_EQ(d.Count(), 0u) << "looking adds no key";
  EXPECT_TRUE(d["a"].empty());
  EXPECT_EQ(d.Count(), 1u);
  d["a"]["x"] = 3;
  EXPECT_TRUE(d.ContainsKey("a", "x"));
  EXPECT_FALSE(d.ContainsKey("a", "y"));
  EXPECT_EQ(*d.Find("a", "x"), 3);
}

}  // namespace
