#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "framework/ui/windows/BaseUI.h"

namespace engine {
class GameObject;
}

namespace GameFrame {

class DynamicList;
class DynamicRenderItem;

// The rectangle of one data index in the list's cell coordinates.
class DynamicListCell {
 public:
  DynamicListCell() = default;
  DynamicListCell(engine::Rect r, int index) : rect(r), Index(index) {}

  // Edges that only touch do not overlap.
  bool Overlaps(const engine::Rect& other) const { return rect.Overlaps(other); }
  float x() const { return rect.x; }
  float y() const { return rect.y; }
  // "index:{0},x:{1},y:{2},w:{3},h:{4}"
  std::string ToString() const;

  engine::Rect rect;
  int Index = 0;
};

// What a list asks of its data: how many entries there are, and its render items.
class IDynamicListProvider {
 public:
  virtual ~IDynamicListProvider();
  IDynamicListProvider() = default;
  IDynamicListProvider(const IDynamicListProvider&) = delete;
  IDynamicListProvider& operator=(const IDynamicListProvider&) = delete;

  virtual void set_dynamicList(DynamicList* list);
  virtual int GetListCount() const = 0;
  virtual DynamicList* dynamicList() const { return list_.Get(); }

 protected:
  friend class DynamicList;
  virtual std::unique_ptr<DynamicRenderItem> CreateRenderItem() = 0;

 private:
  engine::Ref<DynamicList> list_;
};

// A list item told that its object leaves the list for good (the list is disposed).
class IDynamicHidden {
 public:
  virtual ~IDynamicHidden() = default;
  virtual void OnHidden() = 0;
};

// A list item that shows whether its entry is selected.
class IDynamicRenderSelect {
 public:
  virtual ~IDynamicRenderSelect() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeSelect() = 0;
};

// Data that carry a selected mark.
class ISelectData {
 public:
  virtual ~ISelectData() = default;
  virtual bool Selected() const = 0;
  virtual void SetSelected(bool selected) = 0;
};

// The screen's class that fills one item object for a data index. The list
// makes one per render slot and calls OnCreate once; OnRenderer each time
// its slot is bound to a new index.
class DynamicBaseItem : public BaseItem {
 public:
  virtual void OnCreate(IDynamicListProvider* provider) = 0;
  virtual void OnRenderer(int index) = 0;
  // Drops the references without destroying the object: the list pools it.
  void Dispose() override;
};

// One recycled slot of a list: the cell it shows (none when unbound), its
// item object and its list item.
class DynamicRenderItem {
 public:
  explicit DynamicRenderItem(IDynamicListProvider* provider) : dynamicListProvider(provider) {}
  virtual ~DynamicRenderItem() = default;

  DynamicBaseItem* baseItem() const { return baseItem_; }
  // Also finds whether the item wants OnHidden, then OnBaseItemSet.
  void set_baseItem(DynamicBaseItem* item);

  // When bound: the list item renders the cell's index.
  virtual void Render();
  void OnHidden();
  bool Bound() const { return cell.has_value(); }

  IDynamicListProvider* dynamicListProvider;  // the provider that made it
  engine::Ref<engine::GameObject> gameObject;  // the item object; empty until spawned
  IDynamicHidden* hiddenHandler = nullptr;     // the list item, when it wants OnHidden
  std::optional<DynamicListCell> cell;         // a copy of the cell it is bound to

 protected:
  virtual void OnBaseItemSet() {}

 private:
  DynamicBaseItem* baseItem_ = nullptr;  // owned by the list
};

// The render item of a provider with selection: it tells its list item
// about its entry's selection changes.
class DynamicRenderItemSeletion : public DynamicRenderItem {
 public:
  using DynamicRenderItem::DynamicRenderItem;
  void Select(ISelectData& entry);
  void Deselect(ISelectData& entry);

  IDynamicRenderSelect* dynamicRenderSelect = nullptr;  // the list item, when it shows selection

 protected:
  void OnBaseItemSet() override;
};

struct ButtonExtension {
  // Replaces every listener of the click event with the one action.
  static engine::Event<>::Token AddRemoveListener(engine::Event<>& onClick, std::function<void()> action);
};

}  // namespace GameFrame
