#pragma once
#include <cstdint>
#include <memory>

#include "framework/ui/widgets/DynamicListProvider.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/LevelDatamanager.h"

// One row of the car collection: a collected car shows its number, name and
// picture; one not yet collected its number, "???" and a shaded picture.
class CollectionItem : public GameFrame::DynamicBaseItem {
 public:
  using Provider = GameFrame::DynamicListProvider<CollectionData>;
  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void Dispose() override;

  // The collection number the row shows now; 0 before its first render.
  int32_t ShownId() const { return shownId_; }

 private:
  Provider* provider_ = nullptr;
  int32_t shownId_ = 0;
  // Counts the renders: a material that arrives for an earlier one is dropped,
  // so a recycled row never takes the look of the entry it showed before.
  std::shared_ptr<uint64_t> renders_ = std::make_shared<uint64_t>(0);
};

// The page of collected cars that home's collection tab opens.
class CollectionUI : public GameFrame::BaseUI {
 public:
  CollectionUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  CollectionItem::Provider provider;
  bool showClose = true;
};
