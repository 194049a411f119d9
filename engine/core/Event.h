#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/ListenerList.h"

namespace engine {

// A listener list. C++ callables have no identity, so Add hands back a token
// that Remove takes. During an Invoke a listener removed (by itself or by an
// earlier one) is not called any more, and one added is called from the next
// Invoke on, nested ones included.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Handler h) {
    Token t = ++lastToken_;
    entries_.Add(Entry{t, std::move(h)});
    return t;
  }
  bool Remove(Token t) {
    return entries_.RemoveFirst([t](const Entry& e) { return e.token == t; });
  }
  void Clear() { entries_.Clear(); }
  size_t Count() const { return entries_.Count(); }
  bool Empty() const { return entries_.Empty(); }

  void Invoke(Args... args) const {
    entries_.ForEach([&](const Entry& e) { e.handler(args...); });
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  ListenerList<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
