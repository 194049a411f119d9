#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A listener list. C++ callables have no identity, so Add hands back a token
// that Remove takes. Invoke walks a snapshot: a listener removed during the
// call is still called this time, one added is not.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Token Add(Handler h) {
    Token t = ++lastToken_;
    entries_.push_back({t, std::move(h)});
    return t;
  }
  bool Remove(Token t) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->token == t) {
        entries_.erase(it);
        return true;
      }
    return false;
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  void Invoke(Args... args) const {
    if (entries_.empty()) return;
    auto snapshot = entries_;
    for (auto& e : snapshot) e.handler(args...);
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};

}  // namespace engine
