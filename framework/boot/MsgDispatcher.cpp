#include "framework/boot/MsgDispatcher.h"

namespace GameFrame {

MessageBus::Token MessageBus::Add(const std::string& name, EventHandler handler, MsgHandlerKey key) {
  if (!handler) return 0;
  auto next = std::make_shared<List>();
  auto it = lists_.find(name);
  if (it != lists_.end()) {
    next->reserve(it->second->size() + 1);
    *next = *it->second;
  }
  Token token = nextToken_++;
  next->push_back(Entry{token, std::move(key), std::move(handler)});
  lists_[name] = std::move(next);
  return token;
}

template <class Pred>
void MessageBus::RemoveLast(const std::string& name, Pred pred) {
  auto it = lists_.find(name);
  if (it == lists_.end()) return;
  const List& current = *it->second;
  for (size_t i = current.size(); i-- > 0;) {
    if (!pred(current[i])) continue;
    if (current.size() == 1) {
      lists_.erase(it);
      return;
    }
    auto next = std::make_shared<List>();
    next->reserve(current.size() - 1);
    for (size_t j = 0; j < current.size(); ++j)
      if (j != i) next->push_back(current[j]);
    it->second = std::move(next);
    return;
  }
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
  Dispatch(it->second, args);
}

void MessageBus::Dispatch(std::shared_ptr<const List> list, const MsgArgs* args) {
  // Holding the list keeps it alive through removals and ClearEvent in handlers.
  for (const Entry& e : *list) e.handler(args);
}

size_t MessageBus::Count(const std::string& name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? 0 : it->second->size();
}

size_t MessageBus::TotalCount() const {
  size_t n = 0;
  for (const auto& [name, list] : lists_) n += list->size();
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
