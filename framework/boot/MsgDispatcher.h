#pragma once
#include <any>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ListenerList.h"

namespace GameFrame {

// A message's arguments in the order the sender gave them.
using MsgArgs = std::vector<std::any>;

// Identity of a handler for removal: the receiver and the operation. C++
// callables have no equality, so a handler added with a key is removed by
// that key; one added without a key is removed by the token Add returned.
struct MsgHandlerKey {
  const void* receiver = nullptr;
  std::string operation;  // bytes of the member or function pointer; empty = no key
  bool operator==(const MsgHandlerKey&) const = default;
  bool Empty() const { return receiver == nullptr && operation.empty(); }

  template <class F>
  static MsgHandlerKey Of(const void* receiver, F op) {
    static_assert(std::is_trivially_copyable_v<F>);
    MsgHandlerKey k;
    k.receiver = receiver;
    k.operation.resize(sizeof(F));
    std::memcpy(k.operation.data(), &op, sizeof(F));
    return k;
  }
};

namespace msgargs {
// String literals travel as std::string so that handlers read one type.
template <class T>
std::any Box(T&& v) {
  using U = std::decay_t<T>;
  if constexpr (std::is_array_v<std::remove_reference_t<T>>)
    return std::string(v);
  else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
    return std::string(v ? v : "");
  else if constexpr (std::is_same_v<U, std::string_view>)
    return std::string(v);
  else
    return std::any(std::forward<T>(v));
}
}  // namespace msgargs

// One bus: message name (exact, case-sensitive) -> handlers in the order added.
// During a send a handler removed (by itself, an earlier handler or a clear)
// is not called any more, and one added is called from the next send on,
// nested sends included: a closed window or a finished state is never called.
class MessageBus {
 public:
  // `args` is null when the message was sent without an argument array.
  using EventHandler = std::function<void(const MsgArgs* args)>;
  using Token = uint64_t;

  // Returns the handler's token, or 0 (nothing added) for an empty handler.
  // Tokens are unique across buses, so one kept past a clear (which replaces
  // the bus) removes nothing of the new one.
  Token Add(const std::string& name, EventHandler handler, MsgHandlerKey key = {});
  // Removes the last occurrence with that key.
  void Remove(const std::string& name, const MsgHandlerKey& key);
  void Remove(const std::string& name, Token token);
  // A handler's exception ends the send and reaches the sender.
  void Send(const std::string& name, const MsgArgs* args) const;

  bool Has(const std::string& name) const { return lists_.count(name) != 0; }
  size_t Count(const std::string& name) const;
  size_t TotalCount() const;

 private:
  struct Entry {
    Token token;
    MsgHandlerKey key;
    EventHandler handler;
  };
  using List = engine::ListenerList<Entry>;
  template <class Pred>
  void RemoveLast(const std::string& name, Pred pred);

  // A name is present only while its list has a live handler. The map's
  // nodes stay put, so a send survives names added or erased by handlers.
  std::unordered_map<std::string, List> lists_;
};

// The framework's global message bus. Delivery is synchronous, on the caller's
// thread, in the order handlers were added. Main thread only.
class MsgDispatcher {
 public:
  using EventHandler = MessageBus::EventHandler;
  using Token = MessageBus::Token;

  static MessageBus& Instance();

  static Token AddEventListener(const std::string& name, EventHandler handler, MsgHandlerKey key = {}) {
    return Instance().Add(name, std::move(handler), std::move(key));
  }
  // A member handler, removable by (receiver, operation).
  template <class R>
  static Token AddEventListener(const std::string& name, R* receiver, void (R::*op)(const MsgArgs*)) {
    return Instance().Add(name, [receiver, op](const MsgArgs* a) { (receiver->*op)(a); },
                          MsgHandlerKey::Of(receiver, op));
  }

  static void RemoveEventListener(const std::string& name, Token token) { Instance().Remove(name, token); }
  static void RemoveEventListener(const std::string& name, const MsgHandlerKey& key) { Instance().Remove(name, key); }
  template <class R>
  static void RemoveEventListener(const std::string& name, R* receiver, void (R::*op)(const MsgArgs*)) {
    Instance().Remove(name, MsgHandlerKey::Of(receiver, op));
  }

  // Handlers receive a null argument array.
  static void SendMessage(const std::string& name) { Instance().Send(name, nullptr); }
  // Handlers receive an array holding the arguments.
  template <class A0, class... A>
  static void SendMessage(const std::string& name, A0&& a0, A&&... args) {
    MessageBus& bus = Instance();
    if (!bus.Has(name)) return;
    MsgArgs boxed;
    boxed.reserve(1 + sizeof...(A));
    boxed.push_back(msgargs::Box(std::forward<A0>(a0)));
    (boxed.push_back(msgargs::Box(std::forward<A>(args))), ...);
    bus.Send(name, &boxed);
  }
  // Sends an argument array as it is.
  static void SendMessageArgs(const std::string& name, const MsgArgs& args) { Instance().Send(name, &args); }

  // Replaces the bus by an empty one: every handler is dropped, also for a
  // send in progress.
  static void ClearEvent();

  static bool HasEventListener(const std::string& name) { return Instance().Has(name); }
  static size_t ListenerCount() { return Instance().TotalCount(); }
};

}  // namespace GameFrame
