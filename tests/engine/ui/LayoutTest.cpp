/*
 * Puts layout groups and fitters on containers, lets UISystem::Update arrange them, and compares
 * the resulting rectangles with figures worked out by hand. Children carry their preferred sizes
 * in a LayoutElement, which the groups read when they share out the space. Components are
 * configured before the update, and rectangles are read after it. Containers sit at the canvas
 * origin, so a child's world rectangle reads directly as its place inside the container, with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {
 protected:
  void SetUp() override { canvas = MakeCanvas("Canvas"); }
  // A container whose bottom-left corner sits at the canvas origin.
  GameObject* Container(Vector2 size) { return MakeRect("Container", canvas, {0, 0}, {0, 0}, {0, 0}, size, {0, 0}); }
  // Starts as a centred 10 x 10 rectangle that matches none of the expected results, so a child
  // the group failed to place stands out. A preferred size of 0 leaves that axis to the group.
  GameObject* Child(GameObject* parent, const std::string& name, float prefW, float prefH) {
    GameObject* g = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* le = g->AddComponent<LayoutElement>();
    le->preferredWidth = prefW;
    le->preferredHeight = prefH;
    return g;
  }
  GameObject* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroup) {
  struct Case {
    const char* name;
    // Inside the padding 280 units remain. Packed children take 3 * 50 + 2 * 5 = 160, and centring
    // adds half of the free 120 to the left padding: 10 + 60 = 70. Expanded, each child gets (280
    // - 10) / 3 = 90.
    bool expandWidth;
    TextAnchor align;
    std::vector<Rect> rects;  // world rectangles of the three children
  } cases[] = {
      {"packed from the left", false, TextAnchor::UpperLeft, {{10, 10, 50, 80}, {65, 10, 50, 80}, {120, 10, 50, 80}}},
      {"packed in the middle", false, TextAnchor::MiddleCenter, {{70, 10, 50, 80}, {125, 10, 50, 80}, {180, 10, 50, 80}}},
      {"expanded to fill", true, TextAnchor::UpperLeft, {{10, 10, 90, 80}, {105, 10, 90, 80}, {200, 10, 90, 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = Container({300, 100});
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 10, 10};
    group->spacing = 5;
    group->childForceExpandWidth = c.expandWidth;
    group->childAlignment = c.align;
    std::vector<GameObject*> kids{Child(box, "a", 50, 20), Child(box, "b", 50, 20), Child(box, "c", 50, 20)};
    UISystem::Update();
    // The height is 80 in all three cases, the box less its padding, although the children prefer
    // 20.
    for (size_t i = 0; i < kids.size(); ++i) EXPECT_TRUE(RectNear(WorldRect(kids[i]), c.rects[i])) << i;
    // Padding, children and gaps add up to 180 whether or not the children are expanded, since the
    // preferred width does not depend on the space given.
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 20 + 150 + 10);
    // Removes the container with its children, so the next case starts on an empty canvas.
    Object::DestroyImmediate(box);
  }
}

TEST_F(LayoutTest, VerticalGroupSkipsInactiveAndIgnoredChildren) {
  GameObject* box = Container({200, 300});
  auto* group = box->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  GameObject* a = Child(box, "a", 0, 40);
  // Both skipped children stand between a and b. Counting either would push b down by its 40 units
  // plus a gap of 10.
  GameObject* hidden = Child(box, "hidden", 0, 40);
  GameObject* ignored = Child(box, "ignored", 0, 40);
  ignored->GetComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* b = Child(box, "b", 0, 60);
  hidden->SetActive(false);
  UISystem::Update();
  // Children stack from the top edge at 300: a starts at 300 - 40 = 260, and b at 260 - 10 - 60 =
  // 190. They take the full width of 200 although they prefer 0.
  EXPECT_TRUE(RectNear(WorldRect(a), {0, 260, 200, 40}));
  EXPECT_TRUE(RectNear(WorldRect(b), {0, 190, 200, 60}));
  // Showing a child lays the group out again on the next pass.
  hidden->SetActive(true);
  // The mark goes on the container, whose group places b, and the rectangles change in the update
  // that follows.
  LayoutRebuilder::MarkLayoutForRebuild(RT(box));
  UISystem::Update();
  // The shown child takes 40 units and one more gap, so b drops from 190 to 140. The ignored child
  // still takes no space.
  EXPECT_TRUE(RectNear(WorldRect(b), {0, 140, 200, 60}));
}

TEST_F(LayoutTest, GridPlacesCellsByConstraintAndCorner) {
  struct Case {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Two columns put the fourth cell in the second column and row: x is 100 + 10, y is 300 - 50 -
    // 10 - 50 = 190. Three columns of 100 with two gaps take 320 of 330, so the flexible grid
    // wraps the fourth cell to x = 0. Counting from the lower right, it ends at the top left, (0,
    // 250).
    Vector2 fourth;  // bottom-left corner of the fourth cell
  } cases[] = {
      {"two columns from upper left", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal, {110, 190}},
      {"flexible: as many columns as fit", GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal, {0, 190}},
      {"two columns from lower right", GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::Corner::LowerRight,
       GridLayoutGroup::Axis::Horizontal, {0, 250}},
      {"vertical start axis, two rows", GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Vertical, {110, 190}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* box = Container({330, 300});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = c.constraint;
    // Set in the flexible case too, where it has no say: three columns are placed, not two.
    grid->constraintCount = 2;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    std::vector<GameObject*> kids;
    // The cells prefer no size at all, so the 100 x 50 checked below comes from the grid's cell
    // size.
    for (int i = 0; i < 4; ++i) kids.push_back(Child(box, "cell" + std::to_string(i), 0, 0));
    UISystem::Update();
    Rect r = WorldRect(kids[3]);
    EXPECT_TRUE(RectNear(r, {c.fourth.x, c.fourth.y, 100, 50}));
    Object::DestroyImmediate(box);
  }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsATextAndAGroup) {
  // A label that sizes itself to its text.
  GameObject* label = MakeRect("Label", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(20);
  // Keeps the text on one line. The label starts only 10 units wide, and a wrapped text would
  // break at that width.
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  text->SetText("abcd");
  auto* fit = label->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  UISystem::Update();
  EXPECT_EQ(RT(label)->GetRect().size(), (Vector2{40, 20}));
  // Nothing marks the layout here; changing the text has to be enough for the fitter to run again.
  text->SetText("abcdefgh");
  UISystem::Update();
  EXPECT_EQ(RT(label)->GetRect().size(), (Vector2{80, 20})) << "a changed text lays out again";

  // A list whose height is its rows.
  GameObject* list = Container({200, 10});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // The last two figures are the vertical padding, which the expected height counts once at the
  // top and once at the bottom.
  group->padding = {0, 0, 5, 5};
  group->spacing = 2;
  // Rows keep their preferred 30 units, so the group's preferred height is plain addition.
  group->childForceExpandHeight = false;
  auto* listFit = list->AddComponent<ContentSizeFitter>();
  listFit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Child(list, "row" + std::to_string(i), 0, 30);
  UISystem::Update();
  // The sum is 104, well above the starting height of 10, so the fitter has to grow the list.
  EXPECT_FLOAT_EQ(RT(list)->GetRect().height, 5 + 30 * 3 + 2 * 2 + 5);
}

TEST_F(LayoutTest, AspectRatioFitterModes) {
  struct Case {
    const char* name;
    AspectRatioFitter::AspectMode mode;
    // The rectangle starts at 300 x 100 with a ratio of 2. Keeping the width gives 300 / 2 = 150
    // and keeping the height gives 100 * 2 = 200. In the parent, fitting is limited by the height
    // of 100, while enveloping has to cover the width of 400 and so becomes 200 high.
    Vector2 size;
  } cases[] = {
      {"width controls height", AspectRatioFitter::AspectMode::WidthControlsHeight, {300, 150}},
      {"height controls width", AspectRatioFitter::AspectMode::HeightControlsWidth, {200, 100}},
      {"fit in a 400 x 100 parent", AspectRatioFitter::AspectMode::FitInParent, {200, 100}},
      {"envelope a 400 x 100 parent", AspectRatioFitter::AspectMode::EnvelopeParent, {400, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = Container({400, 100});
    GameObject* g = MakeRect("Fitted", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100});
    auto* f = g->AddComponent<AspectRatioFitter>();
    f->SetAspectRatio(2.0f);
    f->SetAspectMode(c.mode);
    UISystem::Update();
    EXPECT_EQ(RT(g)->GetRect().size(), c.size);
    Object::DestroyImmediate(parent);
  }
}

}  // namespace
}  // namespace uitest
