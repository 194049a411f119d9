/*
 * Gives static access to one shared MessageBus: each call fetches it through Instance() and
 * forwards to it. The variadic senders box their arguments into a MsgArgs list that lives on the
 * stack and lend the bus a pointer to it. A listener leaves either by the Token it got on joining
 * or by its MsgHandlerKey.
 */
#pragma once
#include "framework/boot/MsgDispatcher.h"

namespace GameFrame {

// The common game module's own message bus, of the same form as MsgDispatcher.
class CommonMsgDispatcher {
 public:
  using EventHandler = MessageBus::EventHandler;
  using Token = MessageBus::Token;

  static MessageBus& Instance();

  static Token AddEventListener(const std::string& key, EventHandler handler, MsgHandlerKey id = {}) {
    return Instance().Add(key, std::move(handler), std::move(id));
  }
  // The handler keeps a raw pointer to the receiver and no ownership, so the receiver must be
  // removed before it is destroyed. The key made from receiver and method lets the matching
  // RemoveEventListener work without a stored token.
  template <class R>
  static Token AddEventListener(const std::string& key, R* receiver, void (R::*op)(const MsgArgs*)) {
    return Instance().Add(key, [receiver, op](const MsgArgs* a) { (receiver->*op)(a); },
                          MsgHandlerKey::Of(receiver, op));
  }
  static void RemoveEventListener(const std::string& key, Token token) { Instance().Remove(key, token); }
  static void RemoveEventListener(const std::string& key, const MsgHandlerKey& id) { Instance().Remove(key, id); }
  template <class R>
  static void RemoveEventListener(const std::string& key, R* receiver, void (R::*op)(const MsgArgs*)) {
    Instance().Remove(key, MsgHandlerKey::Of(receiver, op));
  }

  // Passes a null list, not an empty one.
  static void SendMessage(const std::string& key) { Instance().Send(key, nullptr); }
  template <class A0, class... A>
  static void SendMessage(const std::string& key, A0&& a0, A&&... args) {
    MessageBus& bus = Instance();
    // Tested before boxing, so a key without listeners costs no allocation and leaves the
    // arguments unmoved.
    if (!bus.Has(key)) return;
    MsgArgs boxed;
    boxed.reserve(1 + sizeof...(A));
    boxed.push_back(msgargs::Box(std::forward<A0>(a0)));
    (boxed.push_back(msgargs::Box(std::forward<A>(args))), ...);
    bus.Send(key, &boxed);
  }
  static void SendMessageArgs(const std::string& key, const MsgArgs& args) { Instance().Send(key, &args); }

  // Sends the arguments followed by the key itself (as std::string) as the last element.
  template <class... A>
  static void SendMessageGetKey(const std::string& key, A&&... args) {
    MessageBus& bus = Instance();
    if (!bus.Has(key)) return;
    MsgArgs boxed;
    boxed.reserve(sizeof...(A) + 1);
    (boxed.push_back(msgargs::Box(std::forward<A>(args))), ...);
    // With arguments 7 and 8 the list has three elements and the key sits at index 2.
    boxed.push_back(std::string(key));
    bus.Send(key, &boxed);
  }
  // Takes the list by value because the key is appended to it; the caller's own list stays as it
  // was.
  static void SendMessageGetKeyArgs(const std::string& key, MsgArgs args);

  // Replaces the bus by an empty one.
  static void Reset();

  static bool HasEventListener(const std::string& key) { return Instance().Has(key); }
  static size_t ListenerCount() { return Instance().TotalCount(); }
};

}  // namespace GameFrame
