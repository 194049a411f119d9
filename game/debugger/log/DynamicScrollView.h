#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameException.h"
#include "framework/storage/TextFormat.h"

// One row view of a DynamicScrollView: T2 is a row's data, T3 the view
// setting handed to every refresh unchanged.
template <class T2, class T3>
class DynamicScrollItemBase {
 public:
  virtual ~DynamicScrollItemBase() = default;
  // The data index the row shows now.
  virtual int Index() const = 0;
  // Once, when the row view is made.
  virtual void Init(engine::RectTransform* parent) = 0;
  virtual void Refresh(const T2& data, int index, const T3& setting) = 0;
  virtual void SetActive(bool active) = 0;
};

// Places the active children of a content rectangle one after the other from
// its top-left corner.
struct MyLayout {
  struct Padding {
    int top = 0, bottom = 0, left = 0, right = 0;
  };
  bool isVertical = true;
  Padding padding;
  float spacing = 0;
  engine::Vector2 itemSize;
  bool setRootSize = false;
  engine::Ref<engine::RectTransform> root;

  void Refresh() const {
    engine::RectTransform* content = root.Get();
    if (!content) return;
    const engine::Vector2 corner{0, 1};
    if (content->Pivot() != corner) content->SetPivot(corner);
    float x = static_cast<float>(padding.left), y = -static_cast<float>(padding.top);
    const engine::Vector2 size = content->GetRect().size();
    for (int i = 0; i < content->ChildCount(); ++i) {
      auto* child = dynamic_cast<engine::RectTransform*>(content->GetChild(i));
      if (!child || !child->gameObject()->ActiveSelf()) continue;
      if (child->Pivot() != corner) child->SetPivot(corner);
      if (child->AnchorMin() != corner) child->SetAnchorMin(corner);
      if (child->AnchorMax() != corner) child->SetAnchorMax(corner);
      const engine::Vector2 own = child->GetRect().size();
      if (isVertical && own.x != size.x) child->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
      if (!isVertical && own.y != size.y) child->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
      child->SetAnchoredPosition3D({x, y, 0});
      if (isVertical) y -= itemSize.y + spacing;
      else x += itemSize.x + spacing;
    }
  }
};

// A long list of equally sized rows in a scroll area that makes only as many
// row views as fit on screen: rows leaving the view are recycled for rows
// coming in. While following the end, appended data keeps the last row in
// view, until the tester scrolls back. T1 is the row component (a
// DynamicScrollItemBase<T2, T3>).
template <class T1, class T2, class T3>
class DynamicScrollView {
 public:
  DynamicScrollView(engine::ScrollRect* scroll, engine::RectTransform* viewport, engine::RectTransform* content,
                    engine::GameObject* rowTemplate, T3 viewSetting)
      : scroll_(scroll), viewport_(viewport), content_(content), template_(rowTemplate), m_ViewSetting(std::move(viewSetting)) {
    if (scroll && scroll->horizontal && scroll->vertical)
      throw GameFrame::GameFrameException("目前不支持同时垂直跟水平滚动");
    isVertical_ = !scroll || scroll->vertical;
    if (scroll) {
      scroll->ResolvePaths();
      if (engine::Scrollbar* v = scroll->VerticalScrollbar()) {
        vBar_ = v;
        vToken_ = v->onValueChanged.Add([this](float) { SetDirty(false); });
      }
      if (engine::Scrollbar* h = scroll->HorizontalScrollbar()) {
        hBar_ = h;
        hToken_ = h->onValueChanged.Add([this](float) { SetDirty(false); });
      }
      scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    }
    if (content) {
      group_ = content->gameObject()->template GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
      if (!group_) {
        auto* g = content->gameObject()->template AddComponent<engine::VerticalLayoutGroup>();
        g->childForceExpandWidth = g->childControlWidth = isVertical_;
        g->childForceExpandHeight = g->childControlHeight = !isVertical_;
        group_ = g;
      }
    }
    if (engine::HorizontalOrVerticalLayoutGroup* g = group_.Get()) {
      spacing_ = g->spacing;
      layout_.padding = {g->padding.top, g->padding.bottom, g->padding.left, g->padding.right};
    }
    if (rowTemplate)
      if (auto* rt = dynamic_cast<engine::RectTransform*>(rowTemplate->transform())) itemSize_ = rt->GetRect().size();
    layout_.root = content;
    layout_.isVertical = isVertical_;
    layout_.itemSize = itemSize_;
    layout_.spacing = spacing_;
    layout_.setRootSize = false;
    if (content) lastContentPosition_ = content->AnchoredPosition();
    followEnd_ = true;
    SetDirty(false);
  }
  ~DynamicScrollView() {
    if (engine::Scrollbar* v = vBar_.Get()) v->onValueChanged.Remove(vToken_);
    if (engine::Scrollbar* h = hBar_.Get()) h->onValueChanged.Remove(hToken_);
  }
  DynamicScrollView(const DynamicScrollView&) = delete;
  DynamicScrollView& operator=(const DynamicScrollView&) = delete;

  // ---- data ----
  void AddData(T2 data) {
    datas_.push_back(std::move(data));
    SetDirty(false);
  }
  void SetDatas(std::vector<T2> list) {
    datas_ = std::move(list);
    SetDirty(false);
  }
  void ChangeData(int index, T2 data) {
    if (index < 0 || index >= Count()) {
      GameFrame::CLog::Error(GameFrame::TextFormat::Format("索引异常,index={0}", {std::to_string(index)}));
      return;
    }
    datas_[static_cast<size_t>(index)] = std::move(data);
    SetDirty(index >= first_ && index <= end_);
  }
  void ClearData() {
    datas_.clear();
    SetDirty(true);
  }
  int Count() const { return static_cast<int>(datas_.size()); }
  const std::vector<T2>& Datas() const { return datas_; }

  void SetDirty(bool force) {
    dirty_ = true;
    if (force) forceRefresh_ = true;
  }
  bool Dirty() const { return dirty_; }
  engine::Vector2 ItemSize() const { return itemSize_; }
  void SetItemSize(engine::Vector2 size) {
    itemSize_ = size;
    layout_.itemSize = size;
    SetDirty(true);
  }
  bool FollowEnd() const { return followEnd_; }
  // First and end index of the last refresh.
  int First() const { return first_; }
  int End() const { return end_; }
  engine::Vector2 ContentSize() const { return contentSize_; }
  // Every row view made so far: shown and pooled.
  size_t ViewCount() const { return active_.size() + pooled_.size(); }
  const std::vector<engine::Ref<T1>>& ActiveRows() const { return active_; }
  const T3& ViewSetting() const { return m_ViewSetting; }
  void SetViewSetting(T3 setting) { m_ViewSetting = std::move(setting); }

  // Once a frame, while the owning window shows.
  void OnUpdate() {
    engine::RectTransform* content = content_.Get();
    if (!content) return;
    const engine::Vector2 pos = content->AnchoredPosition();
    if (followEnd_ && PointerHeld()) {
      if (isVertical_ ? pos.y < lastContentPosition_.y : pos.x > lastContentPosition_.x) followEnd_ = false;
    } else if (!followEnd_) {
      if (isVertical_) {
        engine::Scrollbar* bar = vBar_.Get();
        if (pos.y > lastContentPosition_.y && bar && bar->Value() <= 0.005f) followEnd_ = true;
      } else {
        engine::Scrollbar* bar = hBar_.Get();
        if (pos.x < lastContentPosition_.x && bar && bar->Value() >= 0.005f) followEnd_ = true;
      }
    }
    if (dirty_) Refresh();
    lastContentPosition_ = content->AnchoredPosition();
  }

  // A jump that leaves row `index` in view with some rows around it.
  void MoveToIndex(int index) {
    engine::RectTransform* content = content_.Get();
    engine::RectTransform* viewport = viewport_.Get();
    if (!content || !viewport) return;
    const engine::Vector2 view = viewport->GetRect().size();
    engine::Vector2 pos = content->AnchoredPosition();
    const float i = static_cast<float>(index);
    if (isVertical_) {
      const float target = (itemSize_.y + spacing_) * i - 2 * itemSize_.y;
      const float alternative = target - view.y + 5 * itemSize_.y;
      if (pos.y > target || pos.y < alternative)
        pos.y = std::fabs(pos.y - target) < std::fabs(pos.y - alternative) ? target : alternative;
    } else {
      const float target = -(itemSize_.x + spacing_) * i + 2 * itemSize_.x;
      const float alternative = target + view.x - 5 * itemSize_.x;
      if (pos.x != target) pos.x = std::fabs(pos.x - target) < std::fabs(pos.x - alternative) ? target : alternative;
    }
    content->SetAnchoredPosition(pos);
    if (index != Count() - 1) followEnd_ = false;
    if (engine::ScrollRect* s = scroll_.Get()) s->StopMovement();
    SetDirty(true);
  }

  void Refresh() {
    engine::RectTransform* content = content_.Get();
    engine::RectTransform* viewport = viewport_.Get();
    if (!content || !viewport) return;
    const int n = Count();
    if (n == 0) {
      while (!active_.empty()) Recycle(active_.front());
      dirty_ = false;
      return;
    }
    UpdateContentSize(n);
    const engine::Vector2 view = viewport->GetRect().size();
    // Hidden during layout: the refresh waits for a real size.
    if (view.x * view.x + view.y * view.y < 1e-10f) return;
    const bool fits = isVertical_ ? view.y >= contentSize_.y : view.x >= contentSize_.x;
    if (fits) {
      engine::Vector2 pos = content->AnchoredPosition();
      (isVertical_ ? pos.y : pos.x) = 0;
      content->SetAnchoredPosition(pos);
      SetLeadingPadding(0);
      if (first_ != 0 || end_ != n || forceRefresh_) {
        first_ = 0;
        end_ = n;
        forceRefresh_ = false;
        while (!active_.empty()) Recycle(active_.front());
        for (int i = 0; i < n; ++i) RefreshRow(TakeRow(), i);
      }
    } else {
      const float rowLength = isVertical_ ? itemSize_.y : itemSize_.x;
      const float step = rowLength + spacing_;
      const engine::Vector2 pos = content->AnchoredPosition();
      const float scrolled = isVertical_ ? pos.y : -pos.x;
      int first = 0, leading = 0;
      if (scrolled > 0 && step > 0) {
        first = static_cast<int>(std::floor(scrolled / step));
        leading = static_cast<int>(std::nearbyint(static_cast<float>(first) * step));
      }
      SetLeadingPadding(leading);
      const float viewLength = isVertical_ ? view.y : view.x;
      const int count = rowLength > 0 ? static_cast<int>(std::ceil((viewLength + scrolled - static_cast<float>(leading)) / rowLength)) : 0;
      const int end = first + count;
      if (first != first_ || end != end_ || forceRefresh_) {
        first_ = first;
        end_ = end;
        forceRefresh_ = false;
        recycle_.clear();
        // Every row outside [first, end) goes: the one at `end` too, or it would stay unrefreshed.
        for (const auto& r : active_)
          if (T1* row = r.Get(); row && (row->Index() < first || row->Index() >= end)) recycle_.push_back(r);
        for (int i = 0; i < count; ++i) {
          const int index = first + i;
          if (index >= n) break;
          T1* row = nullptr;
          for (const auto& r : active_)
            if (T1* a = r.Get(); a && a->Index() == index && !InRecycle(a)) {
              row = a;
              break;
            }
          if (!row && !recycle_.empty()) {
            row = recycle_.front().Get();
            recycle_.erase(recycle_.begin());
          }
          if (!row) row = TakeRow();
          if (!row) continue;
          RefreshRow(row, index);
          row->transform()->SetSiblingIndex(i);
        }
        for (const auto& r : recycle_) Recycle(r);
        recycle_.clear();
      }
    }
    layout_.Refresh();
    dirty_ = false;
  }

 private:
  static bool PointerHeld() { return engine::Input::GetMouseButton(0) || engine::Input::TouchCount() > 0; }

  bool InRecycle(const T1* row) const {
    return std::any_of(recycle_.begin(), recycle_.end(), [row](const engine::Ref<T1>& r) { return r.Get() == row; });
  }

  void UpdateContentSize(int n) {
    const float count = static_cast<float>(n);
    contentSize_ = {itemSize_.x * count + spacing_ * (count - 1), itemSize_.y * count + spacing_ * (count - 1)};
    engine::RectTransform* content = content_.Get();
    engine::RectTransform* viewport = viewport_.Get();
    using Axis = engine::RectTransform::Axis;
    content->SetSizeWithCurrentAnchors(isVertical_ ? Axis::Vertical : Axis::Horizontal,
                                       isVertical_ ? contentSize_.y : contentSize_.x);
    if (!followEnd_ || !viewport) return;
    const engine::Vector2 view = viewport->GetRect().size();
    engine::Vector2 pos = content->AnchoredPosition();
    if (isVertical_) pos.y = contentSize_.y - view.y;
    else pos.x = -(contentSize_.x - view.x);
    content->SetAnchoredPosition(pos);
  }

  void SetLeadingPadding(int value) {
    if (isVertical_) layout_.padding.top = value;
    else layout_.padding.left = value;
    if (engine::HorizontalOrVerticalLayoutGroup* g = group_.Get()) {
      int& p = isVertical_ ? g->padding.top : g->padding.left;
      if (p != value) {
        p = value;
        g->SetDirty();
      }
    }
  }

  void RefreshRow(T1* row, int index) {
    if (row) row->Refresh(datas_[static_cast<size_t>(index)], index, m_ViewSetting);
  }

  T1* TakeRow() {
    T1* row = nullptr;
    while (!row && !pooled_.empty()) {
      row = pooled_.front().Get();
      pooled_.erase(pooled_.begin());
    }
    if (!row) {
      engine::GameObject* t = template_.Get();
      engine::GameObject* copy = t ? engine::ObjectTemplate::Copy(*t, content_.Get()) : nullptr;
      row = copy ? copy->template GetComponent<T1>() : nullptr;
      if (!row) return nullptr;
      row->Init(content_.Get());
    }
    row->SetActive(true);
    row->transform()->SetAsLastSibling();
    active_.push_back(row);
    return row;
  }

  void Recycle(engine::Ref<T1> ref) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const engine::Ref<T1>& r) { return r.Get() == ref.Get(); });
    if (it == active_.end()) return;
    active_.erase(it);
    T1* row = ref.Get();
    if (!row) return;
    row->SetActive(false);
    if (std::none_of(pooled_.begin(), pooled_.end(), [row](const engine::Ref<T1>& r) { return r.Get() == row; }))
      pooled_.push_back(row);
  }

  engine::Ref<engine::ScrollRect> scroll_;
  engine::Ref<engine::RectTransform> viewport_, content_;
  engine::Ref<engine::GameObject> template_;
  engine::Ref<engine::Scrollbar> vBar_, hBar_;
  uint64_t vToken_ = 0, hToken_ = 0;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> group_;
  MyLayout layout_;
  T3 m_ViewSetting;
  std::vector<T2> datas_;
  std::vector<engine::Ref<T1>> active_, pooled_, recycle_;
  engine::Vector2 itemSize_;
  float spacing_ = 0;
  bool isVertical_ = true;
  bool followEnd_ = true;
  int first_ = 0, end_ = 0;
  engine::Vector2 contentSize_;
  engine::Vector2 lastContentPosition_;
  bool dirty_ = false, forceRefresh_ = false;
};
