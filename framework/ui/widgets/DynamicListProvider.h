#pragma once
#include <concepts>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/boot/CLog.h"
#include "framework/ui/widgets/DynamicList.h"

namespace GameFrame {

// The data of one dynamic list: the screen fills `datas`, binds it with
// DynamicList::InitRendererList<TItem, T>(provider) and calls UpdateList()
// after each change; list items read their entry with GetData(index).
template <class T>
class DynamicListProvider : public IDynamicListProvider {
 public:
  std::vector<T> datas;

  int GetListCount() const override { return static_cast<int>(datas.size()); }
  // The entry, or null for an index outside the data.
  T* GetData(int index) {
    return index >= 0 && index < GetListCount() ? &datas[static_cast<size_t>(index)] : nullptr;
  }
  // The entry's position, -1 when absent; entries without equality are found by address.
  int IndexOf(const T& entry) const {
    for (size_t i = 0; i < datas.size(); ++i) {
      if constexpr (std::equality_comparable<T>) {
        if (datas[i] == entry) return static_cast<int>(i);
      } else if (&datas[i] == &entry) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  void UpdateList() {
    if (DynamicList* list = dynamicList()) list->UpdateList(*this, false);
  }
  void CenteredWithIndex(int index, float duration) {
    if (DynamicList* list = dynamicList()) list->CenteredWithIndex(index, duration);
  }

 protected:
  std::unique_ptr<DynamicRenderItem> CreateRenderItem() override { return std::make_unique<DynamicRenderItem>(this); }
};

// The selected mark of an entry: the entry itself, or what it points to.
template <class T>
ISelectData* SelectDataOf(T& entry) {
  if constexpr (std::is_base_of_v<ISelectData, T>) return &entry;
  else return entry ? &*entry : nullptr;
}

// A provider whose entries carry a selected mark, one selected at a time.
template <class T>
class DynamicListProviderSelection : public DynamicListProvider<T> {
 public:
  using DynamicRenderItemSeletion = GameFrame::DynamicRenderItemSeletion;

  // Selects the entry at `index` and clears every other mark; list items on
  // screen hear OnSelect / OnDeSelect, others read the mark when they render.
  void SetSelect(int index, bool center, float duration) {
    if (index < 0) return;
    // Beyond the data there is no entry to select.
    if (index >= this->GetListCount()) {
      CLog::Warning("SetSelect索引超出数据范围：", index);
      return;
    }
    DynamicList* list = this->dynamicList();
    auto selectOn = [&](int i) -> DynamicRenderItemSeletion* {
      return list ? dynamic_cast<DynamicRenderItemSeletion*>(list->GetItem(i)) : nullptr;
    };
    if (ISelectData* chosen = SelectDataOf(this->datas[static_cast<size_t>(index)])) {
      if (auto* item = selectOn(index)) item->Select(*chosen);
      else chosen->SetSelected(true);
    }
    // Others are told apart by position: equal entries are still distinct rows.
    for (int j = 0; j < this->GetListCount(); ++j) {
      if (j == index) continue;
      ISelectData* other = SelectDataOf(this->datas[static_cast<size_t>(j)]);
      if (!other || !other->Selected()) continue;
      if (auto* item = selectOn(j)) item->Deselect(*other);
      else other->SetSelected(false);
    }
    if (center && list) list->CenteredWithIndex(index, duration);
  }

 protected:
  std::unique_ptr<DynamicRenderItem> CreateRenderItem() override {
    return std::make_unique<DynamicRenderItemSeletion>(this);
  }
};

}  // namespace GameFrame
