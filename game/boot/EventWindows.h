#pragma once
#include <any>
#include <string>
#include <vector>

#include "game/boot/ShellWindows.h"
#include "game/events/EventServices.h"

// The windows the event controllers open, over the level flow's window
// access. A tip by language key ("TipUI" with the key and its values) shows
// as a tip of the formatted text.
class EventWindows : public IEventWindowService {
 public:
  explicit EventWindows(ShellWindows& windows) : windows_(windows) {}
  void OpenUI(const std::string& name, const std::vector<std::any>& args) override;
  bool IsOpen(const std::string& name) override { return windows_.IsOpen(name); }
  // Every window of the window layer.
  void CloseAll() override { windows_.CloseAllWithUIWindow(""); }

 private:
  ShellWindows& windows_;
};
