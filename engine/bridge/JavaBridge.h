#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;

// The types a static Java method takes and gives back.
enum class JavaType : uint8_t { Void, String, Bool, Int, Long, Float, IntArray, StringArray };
const char* ToString(JavaType t);

// One argument or result. A null Java string is the empty alternative.
using JavaValue = std::variant<std::monostate, std::string, bool, int32_t, int64_t, float, std::vector<int32_t>,
                               std::vector<std::string>>;
JavaType TypeOf(const JavaValue& v);

namespace detail {
template <class T>
constexpr JavaType JavaTypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, void>) return JavaType::Void;
  else if constexpr (std::is_same_v<U, bool>) return JavaType::Bool;
  else if constexpr (std::is_same_v<U, int32_t>) return JavaType::Int;
  else if constexpr (std::is_same_v<U, int64_t>) return JavaType::Long;
  else if constexpr (std::is_same_v<U, float>) return JavaType::Float;
  else if constexpr (std::is_same_v<U, std::vector<int32_t>>) return JavaType::IntArray;
  else if constexpr (std::is_same_v<U, std::vector<std::string>>) return JavaType::StringArray;
  else if constexpr (std::is_same_v<U, std::optional<std::string>> || std::is_convertible_v<const U&, std::string_view>)
    return JavaType::String;
  else static_assert(sizeof(U) == 0, "no Java type for this C++ type");
}
template <class T>
JavaValue ToJava(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, std::optional<std::string>>) {
    if (v) return JavaValue(*v);
    return JavaValue();
  } else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_same_v<U, bool>) {
    return JavaValue(std::string(std::string_view(v)));
  } else {
    return JavaValue(v);
  }
}
// The typed result of a call; a value of another type (or none) gives the default.
template <class R>
R FromJava(JavaValue&& v) {
  if constexpr (std::is_same_v<R, void>) {
    return;
  } else if constexpr (std::is_same_v<R, std::optional<std::string>>) {
    if (auto* s = std::get_if<std::string>(&v)) return std::move(*s);
    return std::nullopt;
  } else {
    if (auto* x = std::get_if<R>(&v)) return std::move(*x);
    return R{};
  }
}
}  // namespace detail

// The stand-in for the engine's Java bridge. Java classes and their static
// methods are registered by whatever stands in for the Java side (the
// simulated SDK); a call is keyed by class, method, argument types and
// result type, so Java overloads by arity or by type are distinct methods.
// Messages from the Java side to a named scene object are delivered on the
// main thread on a later frame, never inside the call that caused them.
class JavaBridge {
 public:
  using Handler = std::function<JavaValue(std::span<const JavaValue> args)>;
  using MessageHandler = std::function<void(const std::optional<std::string>& text)>;

  // Java side.
  static void RegisterClass(std::string className);
  static bool HasClass(std::string_view className);
  // A later registration of the same signature replaces the handler.
  static void RegisterStatic(std::string className, std::string method, std::vector<JavaType> args, JavaType result,
                             Handler handler);
  static bool HasStatic(std::string_view className, std::string_view method, std::span<const JavaType> args,
                        JavaType result);
  // Forgets every class, method, receiver and queued message (test seam and shutdown).
  static void Reset();

  // A call with no method of that signature (or no such class) is an error
  // of the bridge: logged, the default result, and the hook called (tests
  // make it a failure).
  static JavaValue Invoke(std::string_view className, std::string_view method, std::span<const JavaValue> args,
                          JavaType result);
  static void SetUnknownCallHook(std::function<void(const std::string& what)> hook);
  static uint64_t UnknownCallCount();

  // Java side to the game: `method` with at most one text to the scene object
  // named `objectName`, delivered to every component of that object that
  // registered the method name, on the main thread, `afterFrames` (at least
  // one) frames from now, through the engine's main-thread queue. Safe from any thread.
  static void SendMessage(std::string objectName, std::string method, std::optional<std::string> text,
                          int afterFrames = 1);
  // A component takes messages of this name sent to its object. The name must
  // be unique on the object: a second registration there throws std::logic_error.
  static void RegisterReceiver(Component* receiver, std::string method, MessageHandler handler);
  // Drops every registration of the component (its destruction does too).
  static void UnregisterReceiver(Component* receiver);
  // Messages waiting for their frame.
  static size_t PendingMessages();
};

// A handle on one Java class, made once and kept (the engine's AndroidJavaClass).
class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(std::string className);
  const std::string& ClassName() const { return className_; }

  template <class R = void, class... A>
  R CallStatic(std::string_view method, const A&... args) const {
    constexpr JavaType result = detail::JavaTypeOf<R>();
    if constexpr (sizeof...(A) == 0) {
      return detail::FromJava<R>(JavaBridge::Invoke(className_, method, {}, result));
    } else {
      const JavaValue values[] = {detail::ToJava(args)...};
      return detail::FromJava<R>(JavaBridge::Invoke(className_, method, values, result));
    }
  }

 private:
  std::string className_;
};

}  // namespace engine
