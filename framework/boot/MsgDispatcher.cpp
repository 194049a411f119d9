#include "framework/boot/MsgDispatcher.h"

#include <atomic>

namespace GameFrame {

MessageBus::Token MessageBus::Add(const std::string& name, EventHandler handler, MsgHandlerKey key) {
  if (!handler) return 0;
  static std::atomic<Token> nextToken{1};
  const Token token = nextToken.fetch_add(1, std::memory_order_relaxed);
  lists_[name].Add(Entry{token, std::move(key), std::move(handler)});
  return token;
}

template <class Pred>
void MessageBus::RemoveLast(const std::string& name, Pred pred) {
  auto it = lists_.find(name);
  if (it == lists_.end()) return;
  // Erasing a list that a send walks is safe: the walk keeps its entries.
  if (it->second.RemoveLast(pred) && it->second.Empty()) lists_.erase(it);
}

void MessageBus::Remove(const std::string& name, const MsgHandlerKey& key) {
  if (key.Empty()) return;
  RemoveLast(name, [&](const Entry& e) { return e.key == key; });
}

void MessageBus::Remove(const std::string& name, Token token) {
  if (token == 0) return;
  RemoveLast(name, [&](const Entry& e) { return e.token == token; });
}

void MessageBus::Send(const std::string& name, const MsgArgs* args) const {
  auto it = lists_.find(name);
  if (it == lists_.end()) return;
  // Touches nothing of the bus afterwards: a handler may replace (destroy) it.
  it->second.ForEach([args](const Entry& e) { e.handler(args); });
}

size_t MessageBus::Count(const std::string& name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? 0 : it->second.Count();
}

size_t MessageBus::TotalCount() const {
  size_t n = 0;
  for (const auto& [name, list] : lists_) n += list.Count();
  return n;
}

namespace {
std::unique_ptr<MessageBus>& Current() {
  // Outlives static teardown on purpose: objects that leave the bus in their
  // destructors (saved-record senders held by singletons) may end after it.
  static auto* bus = std::make_unique<std::unique_ptr<MessageBus>>(std::make_unique<MessageBus>()).release();
  return *bus;
}
}  // namespace

MessageBus& MsgDispatcher::Instance() { return *Current(); }

void MsgDispatcher::ClearEvent() { Current() = std::make_unique<MessageBus>(); }

}  // namespace GameFrame
