#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

struct HeadConfig;

// One avatar cell of the head grid, bound to a cell the template made.
class HeadItem : public GameFrame::BaseItem {
 public:
  void Awake() override;
  void Dispose() override;
  void SetData(std::shared_ptr<const HeadConfig> head, bool selected);
  void SetSelected(bool selected);

  std::shared_ptr<const HeadConfig> head;
  bool selected = false;
  std::function<void(HeadItem&)> onClick;  // may be empty

 private:
  void OnClick();
  ScreenListeners listeners_;
};

// The profile pop-up: a grid of avatars, one cell per head row, and the
// nickname. Closing saves the nickname and tells home to redraw the avatar.
class PlayerHeadUI : public GameFrame::BaseUI {
 public:
  // The immersive ad's parent stands here when immersive ads are off.
  static constexpr float kNoAdParentY = 40;

  PlayerHeadUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  std::vector<std::unique_ptr<HeadItem>> cells;
  std::shared_ptr<const HeadConfig> shownHead;  // the row in the large picture

 private:
  void FillGrid();
  void ShowHead();
  void OnClose();
  ScreenListeners listeners_;
  engine::Event<const std::string&>::Token endEditToken_ = 0;
};
