#pragma once
#include <cstdint>
#include <memory>

#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/LevelControl.h"

class ISkin;

// The new-skin pop-up: the skin just won (argument 0, or the car skin a
// level unlocked) and its use button, which puts it on. With a second
// argument true (the lucky bag) the skin's item is used too.
class NewSkinUI : public GameFrame::BaseUI {
 public:
  NewSkinUI();
  void Awake() override;
  void Dispose() override;
  void Use();

  std::shared_ptr<const ISkin> skin;
  bool consume = false;
};

// The new-feature pop-up: a board feature (car ports, conveyors, special
// cars; argument 0) that the player's level has just unlocked. Showing it
// marks the feature as announced.
class NewUnlockUI : public GameFrame::BaseUI {
 public:
  NewUnlockUI();
  void Awake() override;
  void Dispose() override;

  struct Look {
    const char* title;
    const char* tip;
    const char* picture;
    float scale;
  };
  // None for a value that names no feature.
  static const Look* LookOf(UnlockNewType type);

  UnlockNewType unlockType = UnlockNewType::None;
};
