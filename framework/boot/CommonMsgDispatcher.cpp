#include "framework/boot/CommonMsgDispatcher.h"

namespace GameFrame {

namespace {
std::unique_ptr<MessageBus>& Current() {
  // Outlives static teardown on purpose: objects that leave the bus in their
  // destructors (saved-record senders held by singletons) may end after it.
  static auto* bus = std::make_unique<std::unique_ptr<MessageBus>>(std::make_unique<MessageBus>()).release();
  return *bus;
}
}  // namespace

MessageBus& CommonMsgDispatcher::Instance() { return *Current(); }

void CommonMsgDispatcher::Reset() { Current() = std::make_unique<MessageBus>(); }

void CommonMsgDispatcher::SendMessageGetKeyArgs(const std::string& key, MsgArgs args) {
  MessageBus& bus = Instance();
  if (!bus.Has(key)) return;
  args.push_back(std::string(key));
  bus.Send(key, &args);
}

}  // namespace GameFrame
