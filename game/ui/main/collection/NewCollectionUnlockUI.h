#pragma once
#include "framework/ui/windows/BaseUI.h"

// The pop-up after a level that shows the collection car being unlocked,
// with room for an immersive ad.
class NewCollectionUnlockUI : public GameFrame::BaseUI {
 public:
  NewCollectionUnlockUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;
};

// A test window of activity entries: its controls are looked up, none acts.
class ActivityUI : public GameFrame::BaseUI {
 public:
  ActivityUI();
  void Awake() override;
};
