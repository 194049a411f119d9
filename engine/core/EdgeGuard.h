#pragma once
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace engine {

class Object;

// The engine's edges, where it calls game code (lifecycle calls, event-system
// handlers, tween and timer callbacks, scene builders, posted functions): an
// exception thrown there is logged with the call, the component and its
// object, and the engine goes on with the next call. No exception crosses a
// frame.

// Logs the exception being handled; call it from a catch block. `where` is the
// component or object called, or null.
void LogEdgeException(std::string_view call, const Object* where = nullptr);

// A type's name as written in C++ ("engine::Button").
std::string DemangledName(const std::type_info& type);

// Calls `f()`; false (and the line logged) when it threw.
template <typename F>
bool GuardedCall(std::string_view call, F&& f, const Object* where = nullptr) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (...) {
    LogEdgeException(call, where);
    return false;
  }
}

}  // namespace engine
