/*
 * Connects a list's slots to the screen's items: setting an item finds out by casts which optional
 * interfaces it has, and render, hide and selection calls are then passed on to it. A provider
 * that is destroyed tells its list, which keeps a plain pointer to it.
 */
#include "framework/ui/widgets/DynamicListItems.h"

#include "framework/storage/TextFormat.h"
#include "framework/ui/widgets/DynamicList.h"

namespace GameFrame {

std::string DynamicListCell::ToString() const {
  return TextFormat::Format("index:{0},x:{1},y:{2},w:{3},h:{4}", {Index, rect.x, rect.y, rect.width, rect.height});
}

IDynamicListProvider::~IDynamicListProvider() {
  if (DynamicList* list = list_.Get()) list->ProviderGone(this);
}

void IDynamicListProvider::set_dynamicList(DynamicList* list) { list_ = list; }

void DynamicBaseItem::Dispose() { UIObject::Dispose(); }

void DynamicRenderItem::set_baseItem(DynamicBaseItem* item) {
  baseItem_ = item;
  hiddenHandler = dynamic_cast<IDynamicHidden*>(item);
  // Runs last because the override reads baseItem(), which must already be the new item.
  OnBaseItemSet();
}

void DynamicRenderItem::Render() {
  if (cell && baseItem_) baseItem_->OnRenderer(cell->Index);
}

void DynamicRenderItem::OnHidden() {
  if (hiddenHandler) hiddenHandler->OnHidden();
}

void DynamicRenderItemSeletion::OnBaseItemSet() { dynamicRenderSelect = dynamic_cast<IDynamicRenderSelect*>(baseItem()); }

void DynamicRenderItemSeletion::Select(ISelectData& entry) {
  // An unchanged mark ends here, so OnSelect follows a real change and not a repeated call.
  if (entry.Selected()) return;
  entry.SetSelected(true);
  if (dynamicRenderSelect) dynamicRenderSelect->OnSelect();
}

void DynamicRenderItemSeletion::Deselect(ISelectData& entry) {
  if (!entry.Selected()) return;
  entry.SetSelected(false);
  if (dynamicRenderSelect) dynamicRenderSelect->OnDeSelect();
}

engine::Event<>::Token ButtonExtension::AddRemoveListener(engine::Event<>& onClick, std::function<void()> action) {
  onClick.Clear();
  return onClick.Add(std::move(action));
}

}  // namespace GameFrame
