#pragma once
#include <memory>
#include <string>

#include "framework/boot/MsgDispatcher.h"
#include "game/debugger/gm/GMCallback.h"

namespace engine {
class GameObject;
}

// One entry of the GM window's list.
class IGMWindowItem {
 public:
  virtual ~IGMWindowItem() = default;
  // The object placed in the list; shown, hidden and destroyed by the window.
  virtual engine::GameObject* DisplayObject() const = 0;
  virtual bool IsDirty() const = 0;
  virtual void SetIsDirty(bool dirty) = 0;
  // Label, and the key for duplicates and unregistering.
  virtual const std::string& Name() const = 0;
  virtual void SetName(std::string name) = 0;
  virtual const GMTags& Tags() const = 0;
  virtual void SetTags(GMTags tags) = 0;
  // Writes the name into the label and clears the dirty mark.
  virtual void RefreshView() = 0;
  // The item's command has that identity.
  virtual bool EqualsCallback(const GameFrame::MsgHandlerKey& key) const = 0;
  virtual void SetFontSize(int size) = 0;
};

// One accepted registration, waiting until a GM window shows it. The kind is
// a button when `btnCallback` is set, else a toggle when `toggleCallback`
// is, else the custom `item`.
struct GMRegisterInfo {
  std::string name;
  GMTags tags;
  GMTextCommand btnCallback;
  bool defaulutIsOn = false;  // the toggle's start state
  GMToggleCommand toggleCallback;
  std::shared_ptr<IGMWindowItem> item;

  bool Matches(const GameFrame::MsgHandlerKey& key) const {
    return btnCallback.Equals(key) || toggleCallback.Equals(key) || (item && item->EqualsCallback(key));
  }
};
