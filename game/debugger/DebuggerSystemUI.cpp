#include "game/debugger/DebuggerSystemUI.h"

#include <memory>
#include <utility>

#include "framework/boot/CoreRegistration.h"

namespace {

std::unique_ptr<DebuggerSystemUI>& Slot() {
  static std::unique_ptr<DebuggerSystemUI> slot;
  return slot;
}

}  // namespace

DebuggerSystemUI& DebuggerSystemUI::Instance() {
  if (!Slot()) {
    Slot() = std::make_unique<DebuggerSystemUI>();
    GameFrame::AddInstanceReset([] { Slot().reset(); });
  }
  return *Slot();
}

void DebuggerSystemUI::AddFunction(const std::string& label, Handler handler, const Options*) {
  for (Command& c : commands_)
    if (c.label == label) {
      c.handler = std::move(handler);
      return;
    }
  commands_.push_back({label, std::move(handler)});
}

bool DebuggerSystemUI::Run(const std::string& label, const std::string& text) {
  for (const Command& c : commands_)
    if (c.label == label) {
      // A copy: a command may add others while it runs.
      Handler h = c.handler;
      if (h) h(text);
      return true;
    }
  return false;
}

std::vector<std::string> DebuggerSystemUI::Labels() const {
  std::vector<std::string> out;
  for (const Command& c : commands_) out.push_back(c.label);
  return out;
}
