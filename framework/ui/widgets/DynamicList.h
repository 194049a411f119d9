#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TemplateFields.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector.h"
#include "framework/ui/widgets/DynamicListItems.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Scrollbar;
}  // namespace engine

namespace GameFrame {

template <class T>
class DynamicListProvider;

// A recycling scroll list on the content rectangle of a scroll view. It
// gives every data index a cell, makes only as many item objects as cover
// the viewport plus two lines (taken from and returned to the scene-object
// pool), binds each visible cell to a free one and rebinds them as the view
// scrolls; items that stay visible are not rendered again. The refresh runs
// in the late pass of a frame in which something marked the list dirty.
//
// Cell coordinates: vertical lists have their first row at the top (y 0 and
// below) or, inverse, at the bottom (y 0 and above); horizontal lists keep x
// as the item's right edge and y as its top edge's distance below the top.
class DynamicList : public engine::Behaviour {
 public:
  enum class Direction { Vertical = 0, Horizontal = 1 };
  enum class ColumnAlignment { Left = 0, Middle = 1, Right = 2 };

  // Settings.
  engine::Ref<engine::ScrollRect> mScrollRect;  // the scroll view whose content this is
  bool AutoMask = false;    // recompute viewport and items per line on every update
  bool keepScroll = false;  // scroll along the list even when the content is shorter
  bool Recycle = true;      // return the item objects to the pool when disposed
  Direction m_direction = Direction::Vertical;
  ColumnAlignment m_ColumnAlignment = ColumnAlignment::Left;  // rows of vertical lists
  bool m_inverse = false;                                     // vertical only: line 0 at the bottom
  engine::Ref<engine::GameObject> prefabItem;                 // its rectangle's size is the item size
  engine::Vector2 SpacingSize;  // x between columns, y between rows
  bool AutoAdapt = true;        // items per line from the viewport, else RowOrColumnCount
  int RowOrColumnCount = 1;
  bool IsNormalList = false;  // every index its own item object, every cell visible
  std::function<void()> OnNewItemRender;  // after each newly bound item rendered

  template <class TItem, class TData>
  void InitRendererList(DynamicListProvider<TData>& provider) {
    InitRendererList(provider, [] { return std::unique_ptr<DynamicBaseItem>(std::make_unique<TItem>()); });
  }
  template <class TData>
  void UpdateList(DynamicListProvider<TData>& provider, bool keepBinding) {
    UpdateListFor(provider, keepBinding, true);
  }
  // The bound provider, all items rendered again; refused in normal-list mode.
  void UpdateList();
  // UpdateList() without the mode check; nothing without data.
  void ForceRefreshDataProvider();
  void RefreshSoft();
  void UpdateItemData(int index);

  // Scrolls so that the index (or the two) sit in the middle of the viewport;
  // a duration of 0 or less jumps.
  void CenteredWithIndex(int index, float duration);
  void Centered2Top(float duration) { CenteredWithIndex(0, duration); }
  void Centered2Bottom(float duration);
  void CenteredWithTwoIndex(int first, int second, float duration);

  // The render item bound to the index, or null.
  DynamicRenderItem* GetItem(int index) const;
  void GetVisibleItems(std::vector<BaseItem*>& result) const;

  int ShowMinIdx() const { return showMinIdx_; }
  int ShowMaxIdx() const { return showMaxIdx_; }
  void SetSpaceList(std::vector<float> spaces) { SpaceList = std::move(spaces); }
  int GetSpaceListLength() const { return static_cast<int>(SpaceList.size()); }

  void Dispose();

  // What the layout made, for the screens and their tests.
  int RenderCount() const { return renderCount_; }
  int ItemsPerLine() const { return itemsPerLine_; }
  const std::vector<DynamicListCell>& Cells() const { return cells_; }
  engine::GameObject* ItemObject(int slot) const;
  DynamicRenderItem* RenderItem(int slot) const;
  bool Dirty() const { return dirty_; }

  // Fields: mScrollRect and prefabItem (object paths), AutoMask, keepScroll,
  // Recycle, m_direction, m_ColumnAlignment, m_inverse, SpacingSize,
  // AutoAdapt, RowOrColumnCount, SpaceList, IsNormalList.
  void FromTemplate(const engine::TemplateFields& f);

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  std::vector<float> SpaceList;  // extra space per line (see SumSpaceList)

 private:
  friend class IDynamicListProvider;
  using ItemFactory = std::function<std::unique_ptr<DynamicBaseItem>()>;

  void InitRendererList(IDynamicListProvider& provider, ItemFactory factory);
  void UpdateListFor(IDynamicListProvider& provider, bool keepBinding, bool grow);
  void ProviderGone(const IDynamicListProvider* provider);

  engine::Vector2 GetItemSize();
  float GetItemStepX() { return GetItemSize().x + SpacingSize.x; }
  float GetItemStepY() { return GetItemSize().y + SpacingSize.y; }
  float StepAlong() { return m_direction == Direction::Horizontal ? GetItemStepX() : GetItemStepY(); }
  float ViewportAlong() const { return m_direction == Direction::Horizontal ? viewportSize_.x : viewportSize_.y; }
  float SumSpaceList(int line) const;
  void RecalculateViewport();
  bool BuildItemRects(int count);
  void ResizeContentForCount(int count);
  void EnsureItemObject(int slot);
  void AddSlot(int slot);
  void ClearRenderItemData();
  void RefreshVisibleItems();
  void DeactivateUnbound();
  int Count() const;
  void MoveTo(engine::Vector2 target, float duration);
  engine::Routine ScrollToRoutine(engine::Vector2 target, float duration);

  engine::ObjectPath scrollPath_, prefabPath_;
  engine::Vector2 itemSize_;
  bool itemSizeCached_ = false;
  int itemsPerLine_ = 1;
  engine::Vector2 viewportSize_;
  engine::Rect viewRect_;
  engine::Ref<engine::RectTransform> content_;
  int renderCount_ = 0;
  std::vector<std::unique_ptr<DynamicRenderItem>> renderItems_;
  std::vector<std::unique_ptr<DynamicBaseItem>> baseItems_;
  std::vector<engine::Ref<engine::GameObject>> itemObjects_;
  std::vector<DynamicListCell> cells_;
  IDynamicListProvider* provider_ = nullptr;  // the screen's; it tells the list when it goes
  ItemFactory itemFactory_;                   // the list item type, for slots added later
  bool initialized_ = false;
  bool dirty_ = false;
  bool layoutBroken_ = false;        // the last layout was refused; nothing is placed
  std::vector<int> visibleCells_;    // indices visible at the last refresh, ascending
  std::vector<DynamicRenderItem*> pendingRender_;
  int showMinIdx_ = -1, showMaxIdx_ = -1;
  engine::RoutineHandle scrollRoutine_;
  engine::Ref<engine::Scrollbar> hBar_, vBar_;
  engine::Event<engine::Vector2>::Token scrollToken_ = 0;
  engine::Event<float>::Token hBarToken_ = 0, vBarToken_ = 0;
};

}  // namespace GameFrame
