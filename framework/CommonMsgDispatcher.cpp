/*
 * Owns the one shared message bus, created on first use and replaced whole by Reset, which
 * invalidates references taken earlier.
 */
#include "framework/CommonMsgDispatcher.h"

namespace GameFrame {

namespace {
std::unique_ptr<MessageBus>& Current() {
  static std::unique_ptr<MessageBus> bus = std::make_unique<MessageBus>();
  return bus;
}
}  // namespace

MessageBus& CommonMsgDispatcher::Instance() { return *Current(); }

void CommonMsgDispatcher::Reset() { Current() = std::make_unique<MessageBus>(); }

void CommonMsgDispatcher::SendMessageGetKeyArgs(const std::string& key, MsgArgs args) {
  MessageBus& bus = Instance();
  if (!bus.Has(key)) return;
  // The key goes last, so existing argument positions do not shift.
  args.push_back(std::string(key));
  bus.Send(key, &args);
}

}  // namespace GameFrame
