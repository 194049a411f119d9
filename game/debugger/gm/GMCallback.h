#pragma once
#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/boot/MsgDispatcher.h"

// A GM command with the identity it is removed and renamed by: callables
// have no equality, so a command made from a receiver and its member (or a
// plain function) carries that pair as its key; one made from a lambda has
// no key and is matched by nothing.
template <class T>
struct GMCallback {
  std::function<void(T)> fn;
  GameFrame::MsgHandlerKey key;

  GMCallback() = default;
  template <class F>
    requires(!std::same_as<std::decay_t<F>, GMCallback> && std::is_invocable_v<F&, T>)
  GMCallback(F f, GameFrame::MsgHandlerKey k = {})  // NOLINT
      : fn(std::move(f)), key(std::move(k)) {}

  template <class R>
  static GMCallback Of(R* receiver, void (R::*member)(T)) {
    return GMCallback([receiver, member](T v) { (receiver->*member)(v); }, GameFrame::MsgHandlerKey::Of(receiver, member));
  }
  static GMCallback Of(void (*function)(T)) {
    return GMCallback(function, GameFrame::MsgHandlerKey::Of(nullptr, function));
  }

  explicit operator bool() const { return static_cast<bool>(fn); }
  // Same receiver and member; a command without a key equals nothing.
  bool Equals(const GameFrame::MsgHandlerKey& k) const { return !key.Empty() && key == k; }
};

using GMTextCommand = GMCallback<const std::string&>;
using GMToggleCommand = GMCallback<bool>;
// A command's tags; none (null) differs from an empty list only in the text of the Part's logs.
using GMTags = std::optional<std::vector<std::string>>;
