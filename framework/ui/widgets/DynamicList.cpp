/*
 * Lays out a provider's items in lines and shows them through a limited set of reusable slots.
 * InitRendererList sizes the slot set from the viewport, UpdateListFor recomputes a cell for each
 * item and resizes the content, and both only mark the list dirty. LateUpdate then does the real
 * work once per frame: it finds the cells in view, frees slots whose cell left, binds free slots
 * to new cells and renders those. A slot is one index shared by renderItems_, baseItems_ and
 * itemObjects_, and it counts as bound while it holds a cell. Scrolling moves the content and
 * marks the list dirty again.
 */
#include "framework/ui/widgets/DynamicList.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/boot/CLog.h"
#include "framework/ui/widgets/SceneObjectPool.h"

namespace GameFrame {

using engine::Rect;
using engine::Vector2;

namespace {
// Null for a null object and for one whose transform is not a RectTransform.
engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}
}  // namespace

// ---- set-up ----

void DynamicList::FromTemplate(const engine::TemplateFields& f) {
  // Only the two paths are stored here; Awake resolves them, and a reference already set takes
  // precedence.
  f.Read("mScrollRect", scrollPath_.path);
  f.Read("prefabItem", prefabPath_.path);
  f.Read("AutoMask", AutoMask);
  f.Read("keepScroll", keepScroll);
  f.Read("Recycle", Recycle);
  f.ReadEnum("m_direction", m_direction, {{"Vertical", Direction::Vertical}, {"Horizontal", Direction::Horizontal}});
  f.ReadEnum("m_ColumnAlignment", m_ColumnAlignment,
             {{"Left", ColumnAlignment::Left}, {"Middle", ColumnAlignment::Middle}, {"Right", ColumnAlignment::Right}});
  f.Read("m_inverse", m_inverse);
  f.Read("SpacingSize", SpacingSize);
  f.Read("AutoAdapt", AutoAdapt);
  f.Read("RowOrColumnCount", RowOrColumnCount);
  f.Read("SpaceList", SpaceList);
  f.Read("IsNormalList", IsNormalList);
}

void DynamicList::Awake() {
  if (!mScrollRect) mScrollRect = scrollPath_.Resolve<engine::ScrollRect>(this);
  if (!prefabItem)
    if (auto* t = prefabPath_.Resolve<engine::Transform>(this)) prefabItem = t->gameObject();
  if (auto* g = prefabItem.Get()) {
    // Children sharing the prefab's name, the prefab itself if it sits here, are samples that must
    // not show beside the spawned copies.
    for (int i = 0; i < transform()->ChildCount(); ++i)
      if (engine::GameObject* child = transform()->GetChild(i)->gameObject(); child->Name() == g->Name())
        child->SetActive(false);
  } else {
    CLog::Error("DynamicList组件prefabItem为空");
  }
  engine::Ref<DynamicList> self(this);
  if (auto* scroll = mScrollRect.Get()) {
    // Only moves with a velocity mark the list here, so code that sets the position itself has to
    // set dirty_ too.
    scrollToken_ = scroll->onValueChanged.Add([self](Vector2) {
      DynamicList* l = self.Get();
      if (l && l->mScrollRect && l->mScrollRect->Velocity() != Vector2{}) l->dirty_ = true;
    });
    auto markDirty = [self](float) {
      if (DynamicList* l = self.Get()) l->dirty_ = true;
    };
    if ((hBar_ = scroll->HorizontalScrollbar())) hBarToken_ = hBar_->onValueChanged.Add(markDirty);
    if ((vBar_ = scroll->VerticalScrollbar())) vBarToken_ = vBar_->onValueChanged.Add(markDirty);
  }
}

void DynamicList::OnDestroy() {
  Dispose();
  if (auto* s = mScrollRect.Get()) s->onValueChanged.Remove(scrollToken_);
  if (auto* b = hBar_.Get()) b->onValueChanged.Remove(hBarToken_);
  if (auto* b = vBar_.Get()) b->onValueChanged.Remove(vBarToken_);
  // The provider may have moved on to another list, whose link must stay.
  if (provider_ && provider_->dynamicList() == this) provider_->list_ = nullptr;
  provider_ = nullptr;
}

void DynamicList::ProviderGone(const IDynamicListProvider* provider) {
  if (provider_ == provider) provider_ = nullptr;
}

int DynamicList::Count() const { return provider_ ? provider_->GetListCount() : 0; }

// ---- layout ----

Vector2 DynamicList::GetItemSize() {
  // The size is cached only once the prefab has been read, so a call made before it is set does
  // not fix a wrong size. Later changes to the prefab's rectangle go unnoticed.
  if (!itemSizeCached_) {
    if (auto* rt = RectOf(prefabItem.Get())) {
      itemSize_ = rt->GetRect().size();
      itemSizeCached_ = true;
    }
  }
  return itemSize_;
}

float DynamicList::SumSpaceList(int line) const {
  if (line < 0) return 0;
  float sum = 0;
  for (int i = 0; i <= line && i < static_cast<int>(SpaceList.size()); ++i) sum += SpaceList[static_cast<size_t>(i)];
  return sum;
}

void DynamicList::RecalculateViewport() {
  auto* content = content_.Get();
  viewportSize_ = content ? content->ParentSize() : Vector2{};
  // The window in content coordinates before any scrolling. y points up and a vertical list runs
  // down from 0, so a 300 by 500 viewport starts at y = -500.
  viewRect_ = m_direction == Direction::Vertical ? Rect(0, -viewportSize_.y, viewportSize_.x, viewportSize_.y)
                                                 : Rect(0, 0, viewportSize_.x, viewportSize_.y);
  if (!AutoAdapt) {
    itemsPerLine_ = RowOrColumnCount;
    return;
  }
  const bool vertical = m_direction == Direction::Vertical;
  const float L = vertical ? viewportSize_.x : viewportSize_.y;
  const float I = vertical ? GetItemSize().x : GetItemSize().y;
  const float S = vertical ? SpacingSize.x : SpacingSize.y;
  // A zero size would be a divisor below; the flag makes InitRendererList give up.
  if (I <= 0) {
    CLog::Error("DynamicList组件prefabItem尺寸为0，无法排列");
    layoutBroken_ = true;
    return;
  }
  const int n = static_cast<int>(std::ceil(L / I));
  int count = 0;
  float sum = 0;
  // The spacing is added after the test, so the last item needs none behind it: items of 100 with
  // spacing 10 in 320 end at 100, 210, 320 and 430, which makes 3.
  for (int r = 0; r < n; ++r) {
    sum += I;
    if (sum <= L) ++count;
    sum += S;
  }
  itemsPerLine_ = std::max(1, count);
}

bool DynamicList::BuildItemRects(int count) {
  // A list shorter than one line counts as a line of its own length, so that Middle centres the
  // items there are.
  if (count < itemsPerLine_) itemsPerLine_ = std::max(1, count);
  const int n = std::max(1, itemsPerLine_);
  const Vector2 size = GetItemSize();
  const float w = size.x, h = size.y, sx = SpacingSize.x, sy = SpacingSize.y;
  float A = 0;
  if (m_direction == Direction::Vertical) {
    const float W = viewportSize_.x;
    switch (m_ColumnAlignment) {
      case ColumnAlignment::Left:
        A = 0;
        break;
      case ColumnAlignment::Right:
        A = W - (w + sx) * static_cast<float>(n) - sx;
        break;
      case ColumnAlignment::Middle:
        // Puts the middle of the row at W / 2. With W = 320, w = 100 and sx = 10, three columns
        // start at 160 - 110 - 50 = 0, and two start at 160 - 110 + 5 = 55, leaving 55 on either
        // side.
        A = W / 2 - (w + sx) * static_cast<float>(n / 2);
        A += n % 2 == 1 ? -w / 2 : sx / 2;
        break;
      default:
        CLog::Error("错误");
        // Returns before cells_ is touched, and UpdateListFor stops on it with the old layout in
        // place.
        return false;
    }
  }
  cells_.assign(static_cast<size_t>(std::max(0, count)), DynamicListCell{});
  for (int i = 0; i < count; ++i) {
    const int line = i / n, column = i % n;
    const float E = SumSpaceList(line);
    float x, y;
    if (m_direction == Direction::Horizontal) {
      // x is the item's right edge, matching the pivot (1, 1) set in EnsureItemObject;
      // RefreshVisibleItems shifts the window by one item width to agree. y grows downwards here
      // and is negated on placement.
      x = E + (w + sx) * static_cast<float>(line) + w;
      y = (h + sy) * static_cast<float>(column);
    } else {
      x = A + (w + sx) * static_cast<float>(column);
      y = m_inverse ? (h + sy) * static_cast<float>(line) + E : -(h + sy) * static_cast<float>(line) - h - E;
    }
    cells_[static_cast<size_t>(i)] = DynamicListCell(Rect(x, y, w, h), i);
  }
  return true;
}

void DynamicList::ResizeContentForCount(int count) {
  auto* content = content_.Get();
  if (!content) return;
  viewportSize_ = content->ParentSize();
  const int n = std::max(1, itemsPerLine_);
  // Rounds up, so a part-filled line gets full room: 7 items at 3 per line take 3 lines.
  const int lines = (count + n - 1) / n;
  const Vector2 size = GetItemSize();
  const bool horizontal = m_direction == Direction::Horizontal;
  float length;
  if (horizontal) {
    length = SumSpaceList(lines) + (size.x + SpacingSize.x) * static_cast<float>(lines);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, length);
  } else {
    length = SumSpaceList(lines) + (size.y + SpacingSize.y) * static_cast<float>(lines);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, length);
  }
  if (auto* scroll = mScrollRect.Get()) {
    // Content that fits the viewport is locked in place unless keepScroll is set; the cross axis
    // stays locked either way.
    const bool along = keepScroll || length > ViewportAlong();
    scroll->horizontal = horizontal && along;
    scroll->vertical = !horizontal && along;
  }
  // Objects are spawned only for slots the count can use, so a short list doesn't fill the whole
  // slot set.
  for (int i = 0; i < std::min(count, renderCount_); ++i) EnsureItemObject(i);
}

void DynamicList::EnsureItemObject(int slot) {
  const auto s = static_cast<size_t>(slot);
  if (itemObjects_[s]) return;
  engine::GameObject* go = SceneObjectPool::I()->Spawn(prefabItem.Get(), transform());
  if (!go) return;
  itemObjects_[s] = go;
  if (auto* rt = RectOf(go)) {
    const bool horizontal = m_direction == Direction::Horizontal;
    // Cells are measured from the content's top left corner, or from its bottom left when a
    // vertical list is inverse. Anchor and pivot must agree with BuildItemRects, or items land off
    // their cells.
    const Vector2 anchor = !horizontal && m_inverse ? Vector2{0, 0} : Vector2{0, 1};
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(horizontal ? Vector2{1, 1} : Vector2{0, 0});
  }
  DynamicRenderItem* item = renderItems_[s].get();
  if (!item->baseItem()) {
    item->set_baseItem(baseItems_[s].get());
    item->baseItem()->InstantiateNoNewItem(go);
  }
  // Stays hidden until RefreshVisibleItems binds the slot, so an unplaced copy never shows.
  go->SetActive(false);
  item->gameObject = go;
}

// The three vectors must grow together, since a slot number indexes them all. It needs the factory
// and the provider to be set, and takes its first cell from cells_.
void DynamicList::AddSlot(int slot) {
  auto item = itemFactory_();
  item->OnCreate(provider_);
  auto render = provider_->CreateRenderItem();
  if (static_cast<size_t>(slot) < cells_.size()) render->cell = cells_[static_cast<size_t>(slot)];
  baseItems_.push_back(std::move(item));
  renderItems_.push_back(std::move(render));
  itemObjects_.emplace_back();
}

void DynamicList::InitRendererList(IDynamicListProvider& provider, ItemFactory factory) {
  provider_ = &provider;
  provider.set_dynamicList(this);
  // Once initialised, a further call only changes the provider; slots, factory and sizes stay
  // until Dispose.
  if (initialized_) return;
  content_ = dynamic_cast<engine::RectTransform*>(transform());
  if (auto* content = content_.Get())
    content->SetPivot(m_direction == Direction::Vertical && m_inverse ? Vector2{0, 0} : Vector2{0, 1});
  layoutBroken_ = false;
  RecalculateViewport();
  const float step = StepAlong();
  if (layoutBroken_ || step <= 0 || !prefabItem) {
    // Without a size no line fits a viewport: nothing can be laid out.
    if (!layoutBroken_ && prefabItem) CLog::Error("DynamicList组件prefabItem尺寸为0，无法排列");
    layoutBroken_ = true;
    // initialized_ remains false, which turns later updates, refreshes and scroll calls into
    // no-ops.
    return;
  }
  itemFactory_ = std::move(factory);
  // Enough lines to fill the viewport plus two spare, as scrolling can cut a line at both ends. A
  // view of 500 with a step of 110 and 3 per line gives 3 * (5 + 2) = 21 slots.
  renderCount_ = itemsPerLine_ * (static_cast<int>(std::ceil(ViewportAlong() / step)) + 2);
  SceneObjectPool::I()->CreatePool(prefabItem.Get(), 0);
  BuildItemRects(renderCount_);
  renderItems_.clear();
  baseItems_.clear();
  itemObjects_.clear();
  renderItems_.reserve(static_cast<size_t>(renderCount_));
  baseItems_.reserve(static_cast<size_t>(renderCount_));
  for (int i = 0; i < renderCount_; ++i) AddSlot(i);
  // A count of 0 sizes the content without spawning anything; objects come with the first real
  // update.
  ResizeContentForCount(0);
  initialized_ = true;
  dirty_ = true;
}

// The order matters: cells depend on the line length from the viewport, and AddSlot reads the new
// cells. With keepBinding, slots still in view keep their cells and are not rendered again;
// otherwise all are unbound and the next refresh renders what is in view.
void DynamicList::UpdateListFor(IDynamicListProvider& provider, bool keepBinding, bool grow) {
  if (!initialized_) return;
  provider_ = &provider;
  if (AutoMask) RecalculateViewport();
  const int count = provider.GetListCount();
  if (!BuildItemRects(count)) return;
  // A normal list treats every cell as visible, so it needs one slot per item. The slot set grows
  // here and doesn't shrink with a smaller count.
  if (grow && IsNormalList && renderCount_ < count) {
    for (int i = renderCount_; i < count; ++i) AddSlot(i);
    renderCount_ = count;
  }
  ResizeContentForCount(count);
  if (!keepBinding) ClearRenderItemData();
  dirty_ = true;
}

void DynamicList::UpdateList() {
  if (IsNormalList) {
    // This path never adds slots, which a normal list may need.
    CLog::Error("普通列表模式只能使用UpdateList<>泛型方法");
    return;
  }
  if (provider_) UpdateListFor(*provider_, false, false);
}

void DynamicList::ForceRefreshDataProvider() {
  // Unlike UpdateList, an empty provider leaves the list as it is.
  if (!provider_ || provider_->GetListCount() == 0) return;
  UpdateListFor(*provider_, false, false);
}

void DynamicList::ClearRenderItemData() {
  // Only the bindings go: the objects remain active until the next refresh hides or reuses them.
  for (auto& item : renderItems_) item->cell.reset();
}

void DynamicList::RefreshSoft() {
  for (auto& item : renderItems_)
    if (item->Bound()) item->Render();
}

void DynamicList::UpdateItemData(int index) {
  // An item out of view has no slot and is skipped; it renders with current data when it scrolls
  // in.
  if (DynamicRenderItem* item = GetItem(index)) item->Render();
}

// ---- refresh ----

void DynamicList::LateUpdate() {
  if (!initialized_ || !dirty_) return;
  // Cleared before the refresh, so a change made by a render callback is kept for the next frame.
  dirty_ = false;
  RefreshVisibleItems();
}

void DynamicList::DeactivateUnbound() {
  for (auto& item : renderItems_)
    if (!item->Bound())
      if (auto* g = item->gameObject.Get(); g && g->ActiveSelf()) g->SetActive(false);
}

void DynamicList::RefreshVisibleItems() {
  const int count = Count();
  if (count == 0) {
    showMinIdx_ = showMaxIdx_ = -1;
    DeactivateUnbound();
    return;
  }
  visibleCells_.clear();
  pendingRender_.clear();
  if (auto* content = content_.Get()) {
    const Vector2 at = content->AnchoredPosition();
    if (m_direction == Direction::Horizontal) viewRect_.x = GetItemSize().x - at.x;
    else viewRect_.y = -viewportSize_.y - at.y;
  }
  // cells_ is in index order, so visibleCells_ comes out sorted; the binary searches here and in
  // GetItem depend on that.
  for (const DynamicListCell& c : cells_)
    if (IsNormalList || c.Overlaps(viewRect_)) visibleCells_.push_back(c.Index);
  // Slots are freed before any is handed out, so those that just left the view can serve the cells
  // coming in.
  for (auto& item : renderItems_)
    if (item->Bound() && !std::binary_search(visibleCells_.begin(), visibleCells_.end(), item->cell->Index))
      item->cell.reset();
  // With nothing in view the range is inverted, INT_MAX to -1, so no index falls inside it.
  showMinIdx_ = visibleCells_.empty() ? INT_MAX : visibleCells_.front();
  showMaxIdx_ = visibleCells_.empty() ? -1 : visibleCells_.back();

  size_t freeFrom = 0;  // slots before it are all bound
  for (int index : visibleCells_) {
    bool shown = false;
    for (auto& item : renderItems_)
      if (item->Bound() && item->cell->Index == index) {
        shown = true;
        break;
      }
    // An item that stays in view keeps its slot and isn't rendered again, which keeps scrolling
    // cheap.
    if (shown) continue;
    while (freeFrom < renderItems_.size() && renderItems_[freeFrom]->Bound()) ++freeFrom;
    if (freeFrom == renderItems_.size()) {
      CLog::Error("Error");
      return;
    }
    DynamicRenderItem* item = renderItems_[freeFrom].get();
    item->cell = cells_[static_cast<size_t>(index)];
    if (index < count) pendingRender_.push_back(item);
  }
  // Slots bound just now are skipped, so an object that changes cells isn't switched off and on
  // again.
  DeactivateUnbound();
  const bool horizontal = m_direction == Direction::Horizontal;
  for (DynamicRenderItem* item : pendingRender_) {
    if (auto* g = item->gameObject.Get()) {
      g->SetActive(true);
      if (auto* rt = RectOf(g)) {
        // The 3D call also clears z, which the 2D one below doesn't take.
        rt->SetAnchoredPosition3D({0, 0, 0});
        rt->SetAnchoredPosition({item->cell->x(), horizontal ? -item->cell->y() : item->cell->y()});
      }
    }
    item->Render();
    if (OnNewItemRender) OnNewItemRender();
  }
}

// ---- scrolling ----

void DynamicList::Centered2Bottom(float duration) { CenteredWithIndex(Count() - 1, duration); }

void DynamicList::CenteredWithIndex(int index, float duration) {
  if (!initialized_) return;
  const int count = Count();
  if (index < 0 || index > count - 1) engine::Log::Warning("Locate Index Error " + std::to_string(index));
  // The index is clamped after the warning, so a bad one scrolls to the nearest end; an empty list
  // gives 0.
  index = std::max(0, std::min(index, count - 1));
  auto* content = content_.Get();
  if (!content) return;
  const int line = index / std::max(1, itemsPerLine_);
  const float C = SumSpaceList(line) + (static_cast<float>(line) + 0.5f) * StepAlong();
  const Vector2 size = content->GetRect().size();
  Vector2 target = content->AnchoredPosition();
  if (m_direction == Direction::Horizontal) {
    // Horizontal content moves left to show later items, so its offsets run from 0 down to a
    // negative limit.
    target.x = std::clamp(-(C - viewportSize_.x / 2), -std::max(0.0f, size.x - viewportSize_.x), 0.0f);
  } else if (!m_inverse) {
    target.y = std::clamp(C - viewportSize_.y / 2, 0.0f, std::max(0.0f, size.y - viewportSize_.y));
  } else {
    // The lower bound first, as the bounds may cross on a short list.
    target.y = std::min(std::max(-(C + viewportSize_.y / 2), -size.y), -viewportSize_.y);
  }
  MoveTo(target, duration);
  dirty_ = true;
}

void DynamicList::CenteredWithTwoIndex(int first, int second, float duration) {
  if (!initialized_) return;
  const int count = Count();
  for (int index : {first, second})
    if (index < 0 || index > count - 1) {
      CLog::Error("Locate Index Error " + std::to_string(index));
      // Unlike CenteredWithIndex, a bad index is refused and nothing moves.
      return;
    }
  auto* content = content_.Get();
  if (!content) return;
  const bool horizontal = m_direction == Direction::Horizontal;
  const float step = StepAlong();
  const float view = ViewportAlong();
  const int n = std::max(1, itemsPerLine_);
  auto centre = [&](int index) { return (static_cast<float>(index / n) + 0.5f) * step - view / 2; };
  // Half the number of lines in view: 500 over a step of 110 gives 2.5. At one item per line,
  // items 1 and 4 lie either side of it, so the list stays at its start; with 20 items, 18 and 19
  // both pass 17.5 and select the end. Items 6 and 8 take the mean of 465 and 685, which is 575.
  const float H = std::ceil(view / step) * 0.5f;
  const float fFirst = static_cast<float>(first), fSecond = static_cast<float>(second);
  float along;
  if (H > fFirst && H < fSecond) {
    along = 0;
  } else {
    along = (centre(first) + centre(second)) / 2;
    const float fCount = static_cast<float>(count);
    if (fCount - H < fFirst && fCount - H < fSecond) {
      const Vector2 size = content->GetRect().size();
      along = (horizontal ? size.x : size.y) - view;
    }
  }
  Vector2 target = content->AnchoredPosition();
  (horizontal ? target.x : target.y) = along;
  MoveTo(target, duration);
  // Without this a jump would show the old rows: nothing else marks it.
  dirty_ = true;
}

void DynamicList::MoveTo(Vector2 target, float duration) {
  // Two scrolls at once would both write the position, so the older one stops first.
  if (scrollRoutine_.IsRunning()) StopRoutine(scrollRoutine_);
  scrollRoutine_ = {};
  if (duration <= 0) {
    if (auto* content = content_.Get()) content->SetAnchoredPosition(target);
    // Otherwise leftover inertia would carry the content away from the target.
    if (auto* scroll = mScrollRect.Get()) scroll->StopMovement();
    return;
  }
  scrollRoutine_ = StartRoutine(ScrollToRoutine(target, duration));
}

engine::Routine DynamicList::ScrollToRoutine(Vector2 target, float duration) {
  float elapsed = 0;
  auto* content = content_.Get();
  if (!content) co_return;
  const Vector2 start = content->AnchoredPosition();
  co_await engine::EndOfFrame{};
  while (true) {
    // Fetched again after each wait, since the content may be destroyed while the routine sleeps.
    content = content_.Get();
    if (!content) co_return;
    elapsed += engine::Time::DeltaTime();
    // The position is set directly, so the list marks itself at each step to bind the rows passing
    // by.
    dirty_ = true;
    if (elapsed >= duration) {
      // Sets the exact target, so an overlong last frame can't overshoot.
      content->SetAnchoredPosition(target);
      scrollRoutine_ = {};
      co_return;
    }
    content->SetAnchoredPosition(start + (target - start) * std::min(elapsed / duration, 1.0f));
    co_await engine::NextFrame{};
  }
}

// ---- queries ----

DynamicRenderItem* DynamicList::GetItem(int index) const {
  if (index < 0 || index >= static_cast<int>(cells_.size())) return nullptr;
  // Answers from the last refresh: after an update that unbinds the slots, the result is null
  // until LateUpdate binds them again.
  if (!std::binary_search(visibleCells_.begin(), visibleCells_.end(), index)) return nullptr;
  for (const auto& item : renderItems_)
    if (item->Bound() && item->cell->Index == index) return item.get();
  return nullptr;
}

// Replaces the contents of result. Items come in slot order, not index order, and remain owned by
// the list.
void DynamicList::GetVisibleItems(std::vector<BaseItem*>& result) const {
  result.clear();
  for (const auto& item : renderItems_)
    if (item->Bound() && item->baseItem()) result.push_back(item->baseItem());
}

engine::GameObject* DynamicList::ItemObject(int slot) const {
  return slot >= 0 && slot < static_cast<int>(itemObjects_.size()) ? itemObjects_[static_cast<size_t>(slot)].Get()
                                                                    : nullptr;
}

DynamicRenderItem* DynamicList::RenderItem(int slot) const {
  return slot >= 0 && slot < static_cast<int>(renderItems_.size()) ? renderItems_[static_cast<size_t>(slot)].get()
                                                                    : nullptr;
}

// ---- end ----

void DynamicList::Dispose() {
  // OnHidden has to come before the bindings are cleared, as they tell which items were showing.
  for (auto& item : renderItems_)
    if (item->Bound()) item->OnHidden();
  // A disposed list shows nothing until it is initialised again.
  initialized_ = false;
  ClearRenderItemData();
  for (auto& item : renderItems_) {
    if (auto* base = item->baseItem()) base->Dispose();
    item->gameObject = nullptr;
  }
  // Without Recycle the copies stay where they are, under the list.
  if (!Recycle) return;
  for (size_t i = itemObjects_.size(); i-- > 0;) {
    // Copies already going with the list's own object are not pooled: they
    // are mid-destruction and cannot change parent.
    if (auto* g = itemObjects_[i].Get(); g && !g->IsDestroying()) SceneObjectPool::I()->Recycle(g);
    itemObjects_[i] = nullptr;
  }
}

}  // namespace GameFrame
