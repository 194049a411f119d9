/*
 * Sizes and places UI rectangles by layout root, in four passes: calculate horizontal inputs from
 * the children up, set horizontal rectangles from the parent down, then the same two for the
 * vertical axis. A change to a component marks its layout root in one shared static list, which
 * RebuildMarked later drains. Groups collect their children and cache their totals while
 * calculating, and the setting passes rely on those caches, so the passes can't be reordered.
 * LayoutUtility is the reading side: groups and fitters ask it for the sizes an object's elements
 * report, with priorities already resolved.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateFields.h"

namespace engine {

namespace {

// Only behaviours have an enabled state. Other kinds count as usable unless they are being
// destroyed, and the kind test must come first because it is what makes the downcast valid.
bool Usable(const Component* c) {
  if (c->IsDestroying()) return false;
  return c->GetKind() != Object::Kind::Behaviour || static_cast<const Behaviour*>(c)->IsActiveAndEnabled();
}

bool HasUsableGroup(const RectTransform* rt) {
  for (Component* c : rt->Roles().groups)
    if (Usable(c)) return true;
  return false;
}

bool HasUsableController(const RectTransform* rt) {
  for (auto& c : rt->Roles().controllers)
    if (Usable(c.component)) return true;
  return false;
}

// kind is 0 for minimum, 1 for preferred and 2 for flexible; axis is 0 for width and 1 for height.
// Preferred height is thus 1 * 2 + 1 = 3.
float Read(const ILayoutElement* e, int kind, int axis) {
  switch (kind * 2 + axis) {
    case 0: return e->MinWidth();
    case 1: return e->MinHeight();
    case 2: return e->PreferredWidth();
    case 3: return e->PreferredHeight();
    case 4: return e->FlexibleWidth();
    default: return e->FlexibleHeight();
  }
}

// The value of the highest-priority elements that have one (the largest among them).
float GetLayoutProperty(const RectTransform* rt, int kind, int axis, float fallback) {
  if (!rt || !rt->gameObject()) return fallback;
  float best = fallback;
  int bestPriority = std::numeric_limits<int>::min();
  for (auto& r : rt->Roles().elements) {
    const ILayoutElement* e = r.role;
    if (!Usable(r.component)) continue;
    float v = Read(e, kind, axis);
    // A negative value is skipped before its priority counts. A priority 1 element reporting -1
    // therefore leaves the decision to a priority 0 element reporting 120.
    if (v < 0) continue;
    int p = e->LayoutPriority();
    // A higher priority wins even with a smaller value: 50 at priority 1 replaces 200 at priority
    // 0. Size only decides between equal priorities.
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}

// The list holds Refs rather than raw pointers because time passes between marking and rebuilding;
// RebuildMarked drops entries whose Get returns null.
std::vector<Ref<RectTransform>>& Marked() {
  static std::vector<Ref<RectTransform>> list;
  return list;
}

// Visits children before the object's own elements, since a group's totals are built from what its
// children report. The null test also ends the recursion at children whose transform is not a
// RectTransform.
void PerformCalculation(RectTransform* rt, bool horizontal) {
  if (!rt || !rt->gameObject() || !rt->gameObject()->ActiveInHierarchy()) return;
  GameObject* g = rt->gameObject();
  std::vector<ILayoutElement*> elements;
  for (auto& r : rt->Roles().elements)
    if (Usable(r.component)) elements.push_back(r.role);
  // Without layout elements or a group here, the subtree is its own layout root.
  if (elements.empty() && !HasUsableGroup(rt)) return;
  for (GameObject* c : g->Children()) PerformCalculation(ComponentCast<RectTransform>(c->transform()), horizontal);
  for (ILayoutElement* e : elements) horizontal ? e->CalculateLayoutInputHorizontal() : e->CalculateLayoutInputVertical();
}

// Runs the object's own controllers before descending, so each child already has its new rectangle
// when it arranges its own children. An object without a usable controller ends the descent.
void PerformControl(RectTransform* rt, bool horizontal) {
  if (!rt || !rt->gameObject() || !rt->gameObject()->ActiveInHierarchy()) return;
  GameObject* g = rt->gameObject();
  // Self controllers come first in the roles: a fitter sizes the rectangle its group then fills.
  std::vector<ILayoutController*> controllers;
  for (auto& r : rt->Roles().controllers)
    if (Usable(r.component)) controllers.push_back(r.role);
  if (controllers.empty()) return;
  for (auto* c : controllers) horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical();
  for (GameObject* c : g->Children()) PerformControl(ComponentCast<RectTransform>(c->transform()), horizontal);
}

}  // namespace

// Applies the same priority rule as GetLayoutProperty, but keeps a separate best priority for each
// kind. One element can supply the minimum while another supplies the preferred size.
LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rt, int axis) {
  Sizes out;
  if (!rt || !rt->gameObject()) return out;
  int best[3] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
  float* values[3] = {&out.min, &out.preferred, &out.flexible};
  for (auto& r : rt->Roles().elements) {
    const ILayoutElement* e = r.role;
    if (!Usable(r.component)) continue;
    int p = e->LayoutPriority();
    for (int kind = 0; kind < 3; ++kind) {
      float v = Read(e, kind, axis);
      if (v < 0) continue;
      if (p > best[kind]) {
        best[kind] = p;
        *values[kind] = v;
      } else if (p == best[kind] && v > *values[kind]) {
        *values[kind] = v;
      }
    }
  }
  // Preferred is never below the minimum: a minimum of 80 with a preferred 50 gives 80. The
  // groups' interpolation from minimum to preferred relies on this.
  out.preferred = std::max(out.min, out.preferred);
  return out;
}

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) { return GetLayoutProperty(rt, 0, axis, 0); }
float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
  return std::max(GetLayoutProperty(rt, 0, axis, 0), GetLayoutProperty(rt, 1, axis, 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) { return GetLayoutProperty(rt, 2, axis, 0); }
// A null rectangle or one without an object counts as ignored. Otherwise one usable LayoutElement
// with the flag set is enough, whatever its priority; a disabled one has no say.
bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
  if (!rt || !rt->gameObject()) return true;
  for (auto& r : rt->Roles().elements)
    if (Usable(r.component) && r.component->GetKind() == Object::Kind::Behaviour)
      if (auto* e = ComponentCast<const LayoutElement>(r.component); e && e->ignoreLayout) return true;
  return false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rt) {
  if (!rt || !rt->gameObject()) return;
  RectTransform* root = rt;
  // Climbs only while each direct parent has a usable group. With groups on B and C in the chain A
  // > B > C > D, marking D stores B; the first ancestor without a group ends the climb.
  for (GameObject* p = rt->gameObject()->Parent(); p; p = p->Parent()) {
    auto* prt = ComponentCast<RectTransform>(p->transform());
    if (!prt || !HasUsableGroup(prt)) break;
    root = prt;
  }
  // With no group above and no controller of its own, nothing would set this rectangle, so there
  // is nothing to rebuild.
  if (root == rt && !HasUsableController(rt)) return;
  for (auto& m : Marked())
    if (m.Get() == root) return;
  Marked().emplace_back(root);
}

// The horizontal axis is finished before the vertical one is calculated because heights can depend
// on widths: a flexible grid reads its final width to count its rows.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  PerformCalculation(root, true);
  PerformControl(root, true);
  PerformCalculation(root, false);
  PerformControl(root, false);
}

void LayoutRebuilder::RebuildMarked() {
  // Rebuilding may mark again (sizes change); a few rounds settle nested fitters.
  for (int round = 0; round < 4 && !Marked().empty(); ++round) {
    // The list is moved out first because rebuilding can call MarkLayoutForRebuild, which appends
    // to the shared list. New marks then wait for the next round instead of changing the vector
    // being walked.
    auto list = std::move(Marked());
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
    Marked().clear();
    // Parents before children, so a nested root sees its parent's final size.
    std::vector<std::pair<int, RectTransform*>> roots;
    for (auto& r : list)
      if (RectTransform* rt = r.Get()) {
        int depth = 0;
        for (GameObject* g = rt->gameObject(); g; g = g->Parent()) ++depth;
        roots.emplace_back(depth, rt);
      }
    // The sort is stable, so roots at equal depth are rebuilt in the order they were marked.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [_, rt] : roots) ForceRebuildLayoutImmediate(rt);
  }
  // Marks still left after the fourth round are dropped, so layouts that keep dirtying each other
  // neither loop without end nor carry over into the next call.
  Marked().clear();
}

size_t LayoutRebuilder::MarkedCount() { return Marked().size(); }

void LayoutElement::SetDirty() {
  if (auto* rt = ComponentCast<RectTransform>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::FromTemplate(const TemplateFields& j) {
  j.Read("ignoreLayout", ignoreLayout);
  j.Read("minWidth", minWidth);
  j.Read("minHeight", minHeight);
  j.Read("preferredWidth", preferredWidth);
  j.Read("preferredHeight", preferredHeight);
  j.Read("flexibleWidth", flexibleWidth);
  j.Read("flexibleHeight", flexibleHeight);
  j.Read("layoutPriority", layoutPriority);
}

// ---- LayoutGroup ----

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // This list also serves the vertical calculation and both setting passes, so a child that is
  // added, hidden or set to ignore layout counts only from the next horizontal calculation.
  rectChildren_.clear();
  if (GameObject* g = gameObject())
    for (GameObject* c : g->Children()) {
      auto* rt = ComponentCast<RectTransform>(c->transform());
      if (rt && c->ActiveInHierarchy() && !LayoutUtility::IgnoresLayout(rt)) rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// Stores the totals that the size getters return, which is how a parent group or a fitter on the
// same object sees this group's result. A flexible value of -1 makes readers skip it.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

// TextAnchor runs row by row with three columns, so the remainder gives the column and the
// quotient the row. MiddleRight is 5: 5 % 3 = 2 gives 1.0 across, 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Places a block of content by sharing out the free space. At width 300 with 10 padding on each
// side and 200 of content, the surplus is 80, so centring starts at 10 + 40 = 50. A negative
// surplus moves the start back, letting centred content overflow both sides equally.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->GetRect().width : rt->GetRect().height) : 0;
  float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// The position is a distance inwards from the left or top edge, so vertical positions grow
// downwards.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
  Vector2 sd = child->SizeDelta();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? sd.x : sd.y);
}

void LayoutGroup::FromTemplate(const TemplateFields& j) {
  // [left, right, top, bottom]
  std::vector<int> p;
  // Only a list of exactly four numbers is taken; with another length the problem is reported and
  // the padding stays as it was.
  if (j.Read("padding", p)) {
    if (p.size() == 4) padding = {p[0], p[1], p[2], p[3]};
    else j.Refuse("padding", "four whole numbers expected");
  }
  j.ReadEnum("childAlignment", childAlignment);
  SetDirty();
}

// ---- horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(size_t index, int axis, bool control, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  RectTransform* child = rectChildren_[index];
  // An uncontrolled child reports its current size as both minimum and preferred, so its slot
  // can't shrink. The index test covers a cache shorter than the child list, for example when
  // child control was switched on after the last calculation left it empty.
  if (!control || index >= childSizes_[axis].size()) {
    min = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
    preferred = min;
    flexible = 0;
  } else {
    const LayoutUtility::Sizes& s = childSizes_[axis][index];
    min = s.min;
    preferred = s.preferred;
    flexible = s.flexible;
  }
  // Applies to uncontrolled children too: their slot grows, while their own size stays.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when the axis runs across the stacking direction: the width of a vertical group or the
  // height of a horizontal one.
  bool alongOther = isVertical ^ (axis == 1);
  childSizes_[axis].clear();
  if (control)
    for (RectTransform* child : rectChildren_) childSizes_[axis].push_back(LayoutUtility::GetSizes(child, axis));
  for (size_t i = 0; i < rectChildren_.size(); ++i) {
    float mn, pr, fl;
    GetChildSizes(i, axis, control, expand, mn, pr, fl);
    // Across the stack the largest child decides; along it the children add up.
    if (alongOther) {
      totalMin = std::max(mn + pad, totalMin);
      totalPreferred = std::max(pr + pad, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing;
      totalPreferred += pr + spacing;
      totalFlexible += fl;
    }
  }
  // The loop added spacing after the last child as well. Children of 50 and 70 with spacing 10 and
  // padding 20 give 20 + 60 + 80 = 160, less 10 = 150.
  if (!alongOther && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float align = GetAlignmentOnAxis(axis);
  bool alongOther = isVertical ^ (axis == 1);
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  if (alongOther) {
    float inner = size - pad;
    for (size_t i = 0; i < rectChildren_.size(); ++i) {
      RectTransform* child = rectChildren_[i];
      float mn, pr, fl;
      GetChildSizes(i, axis, control, expand, mn, pr, fl);
      // Without flexibility a child stops at its preferred size; with it, it can fill the inner
      // space. At size 200 and padding 20, a child with minimum 50 and preferred 100 gets 100, or
      // 180 when flexible.
      float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float sd = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        // The child keeps its size and is aligned inside the slot it would have filled.
        SetChildAlongAxis(child, axis, start + (required - sd) * align);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float flexMul = 0;
  float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
  float totalMin = axis == 0 ? MinWidth() : MinHeight();
  float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // With nothing flexible, the whole block moves by the alignment. GetStartOffset adds the
    // padding itself, so it is taken out of the total here.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - pad);
    else if (totalFlexible > 0) flexMul = surplus / totalFlexible;
  }
  float lerp = 0;
  // Below the preferred total, all children shrink by the same fraction towards their minimum.
  // Totals of 100 and 200 in a size of 150 give 0.5. The inequality test avoids dividing by zero.
  if (totalMin != totalPreferred) lerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (size_t i = 0; i < rectChildren_.size(); ++i) {
    RectTransform* child = rectChildren_[i];
    float mn, pr, fl;
    GetChildSizes(i, axis, control, expand, mn, pr, fl);
    float childSize = Mathf::Lerp(mn, pr, lerp) + fl * flexMul;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float sd = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
      SetChildAlongAxis(child, axis, pos + (childSize - sd) * align);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children stay within
    // their shares.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::FromTemplate(const TemplateFields& j) {
  // The base call marks the layout before the fields below are read. That works because marking
  // only queues the rebuild, which reads the fields later.
  LayoutGroup::FromTemplate(j);
  j.Read("spacing", spacing);
  j.Read("childForceExpandWidth", childForceExpandWidth);
  j.Read("childForceExpandHeight", childForceExpandHeight);
  j.Read("childControlWidth", childControlWidth);
  j.Read("childControlHeight", childControlHeight);
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // The base call must come first, as it refills the child list that CalcAlongAxis walks.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren_.size());
  int minColumns, preferredColumns;
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount;
  } else if (constraint == Constraint::FixedRowCount) {
    // Rounds up so that a partly filled column counts: 7 children in 3 rows need (7 + 2) / 3 = 3
    // columns.
    minColumns = preferredColumns = (n + constraintCount - 1) / std::max(1, constraintCount);
  } else {
    minColumns = 1;
    // Aims at a roughly square grid: 10 children have a root of about 3.16, so 4 columns are
    // preferred.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren_.size());
  int minRows;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = (n + constraintCount - 1) / std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = constraintCount;
  } else {
    float width = rectTransform() ? rectTransform()->GetRect().width : 0;
    // One spacing is added to the width because the last column needs none after it. Width 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3; the small extra term keeps
    // rounding error from flooring an exact fit to 2.
    int cellsX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                         (cellSize.x + spacing.x))));
    minRows = (n + cellsX - 1) / cellsX;
  }
  float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  int n = static_cast<int>(rectChildren_.size());
  // The horizontal pass only fixes anchors and cell size. Positions on both axes wait for the
  // vertical pass, when the grid's final width and height are both known.
  if (axis == 0) {
    for (RectTransform* c : rectChildren_) {
      c->SetAnchors({0, 1}, {0, 1});
      c->SetSizeDelta(cellSize);
    }
    return;
  }
  float width = rt->GetRect().width, height = rt->GetRect().height;
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = constraintCount;
    if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = constraintCount;
    if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = cellSize.x + spacing.x <= 0
                 ? std::numeric_limits<int>::max()
                 : std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                           (cellSize.x + spacing.x))));
    cellsY = cellSize.y + spacing.y <= 0
                 ? std::numeric_limits<int>::max()
                 : std::max(1, static_cast<int>(std::floor((height - padding.vertical() + spacing.y + 0.001f) /
                                                           (cellSize.y + spacing.y))));
  }
  // The corner number packs two choices: the remainder selects the right side, the quotient the
  // bottom. LowerLeft is 2, giving 0 and 1.
  int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
  int perMain, actualX, actualY;
  auto ceilDiv = [](int a, int b) { return b <= 0 ? a : (a + b - 1) / b; };
  if (startAxis == Axis::Horizontal) {
    // perMain stays the full line capacity, while the actual counts are limited to cells in use,
    // so alignment works on the occupied block. With room for 5 columns and 3 children, actualX is
    // 3 and actualY is 1.
    perMain = cellsX;
    actualX = std::clamp(cellsX, 1, std::max(1, n));
    actualY = std::clamp(cellsY, 1, std::max(1, ceilDiv(n, perMain)));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, std::max(1, n));
    actualX = std::clamp(cellsX, 1, std::max(1, ceilDiv(n, perMain)));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    // With 3 cells per line, child 5 lands in column 2, row 1 when filling horizontally, and in
    // column 1, row 2 when filling vertically.
    if (startAxis == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index within the occupied block: with 3 columns, column 0 becomes column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(rectChildren_[static_cast<size_t>(i)], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

void GridLayoutGroup::FromTemplate(const TemplateFields& j) {
  LayoutGroup::FromTemplate(j);
  j.ReadEnum("startCorner", startCorner);
  j.ReadEnum("startAxis", startAxis);
  j.Read("cellSize", cellSize);
  j.Read("spacing", spacing);
  j.ReadEnum("constraint", constraint);
  j.Read("constraintCount", constraintCount);
}

// ---- fitters ----

void ContentSizeFitter::SetDirty() {
  if (auto* rt = ComponentCast<RectTransform>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ContentSizeFitter::Fit(int axis) {
  auto* rt = ComponentCast<RectTransform>(transform());
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || mode == FitMode::Unconstrained) return;
  // Reads the elements on this same object, a layout group included. Their values for this axis
  // come from the calculation pass that ran just before.
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::FromTemplate(const TemplateFields& j) {
  j.ReadEnum("horizontalFit", horizontalFit);
  j.ReadEnum("verticalFit", verticalFit);
  SetDirty();
}

void AspectRatioFitter::SetDirty() {
  if (auto* rt = ComponentCast<RectTransform>(transform())) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void AspectRatioFitter::OnRectTransformDimensionsChange() {
  // UpdateRect changes the very rectangle this listens to. Without the flag, its own resize would
  // mark the layout again in each rebuild round.
  if (!updating_) SetDirty();
}

// The ratio is width divided by height, and zero or a negative ratio leaves the rectangle alone.
// It runs in the vertical pass only, after the horizontal pass has set widths.
void AspectRatioFitter::UpdateRect() {
  auto* rt = ComponentCast<RectTransform>(transform());
  if (!rt || aspectRatio_ <= 0) return;
  updating_ = true;
  Rect r = rt->GetRect();
  switch (aspectMode_) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, r.width / aspectRatio_);
      break;
    case AspectMode::HeightControlsWidth:
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, r.height * aspectRatio_);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      Vector2 parent = rt->ParentSize();
      Vector2 sd;
      // Fitting takes the smaller of the two sizes that keep the ratio, enveloping the larger.
      bool widthLimits = (parent.y * aspectRatio_ < parent.x) ^ (aspectMode_ == AspectMode::FitInParent);
      // With a 400 by 300 parent and ratio 2, fitting gives sd.y = 200 - 300 = -100, so 400 by
      // 200; enveloping gives sd.x = 600 - 400 = 200, so 600 by 300.
      if (widthLimits) sd.y = parent.x / aspectRatio_ - parent.y;
      else sd.x = parent.y * aspectRatio_ - parent.x;
      // Stretching the anchors over the whole parent makes the size delta a difference from the
      // parent's size, which is why the parent's size was subtracted above.
      rt->SetAnchors({0, 0}, {1, 1});
      rt->SetAnchoredPosition({0, 0});
      rt->SetSizeDelta(sd);
      break;
    }
  }
  updating_ = false;
}

void AspectRatioFitter::FromTemplate(const TemplateFields& j) {
  j.ReadEnum("aspectMode", aspectMode_);
  j.Read("aspectRatio", aspectRatio_);
  SetDirty();
}

}  // namespace engine
