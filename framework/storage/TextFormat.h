#pragma once
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace GameFrame {

// Thrown for a composite format text that does not parse or names a missing argument.
class TextFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument of a composite format: nothing (written as the empty text),
// a bool ("True"/"False"), an integer, a float, a double or a text.
class FormatArg {
 public:
  using Value = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string>;

  FormatArg() = default;
  FormatArg(std::nullptr_t) {}  // NOLINT
  FormatArg(bool v) : value_(v) {}  // NOLINT
  FormatArg(char c) : value_(std::string(1, c)) {}  // NOLINT
  template <std::signed_integral T>
  FormatArg(T v) : value_(static_cast<int64_t>(v)) {}  // NOLINT
  template <std::unsigned_integral T>
    requires(!std::is_same_v<T, bool>)
  FormatArg(T v) : value_(static_cast<uint64_t>(v)) {}  // NOLINT
  FormatArg(float v) : value_(v) {}  // NOLINT
  FormatArg(double v) : value_(v) {}  // NOLINT
  FormatArg(const char* s) { if (s) value_ = std::string(s); }  // NOLINT
  FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}  // NOLINT
  // Other pointers have no text form (and must not pass as bools).
  template <class T>
  FormatArg(T*) = delete;
  FormatArg(std::string_view s) : value_(std::string(s)) {}  // NOLINT
  FormatArg(const std::string& s) : value_(s) {}  // NOLINT
  template <class T>
  FormatArg(const std::optional<T>& v) {  // NOLINT
    if (v) *this = FormatArg(*v);
  }
  template <class E>
    requires std::is_enum_v<E>
  FormatArg(E e) : FormatArg(static_cast<std::underlying_type_t<E>>(e)) {}  // NOLINT

  const Value& Get() const { return value_; }

 private:
  Value value_;
};

// Composite formatting as the game's texts use it: "{0}", "{1,5}",
// "{0,-8}", "{0:D2}", "{2:F1}", "{0:#,##0}", with "{{" and "}}" for braces.
// Numbers use the invariant forms ('.' decimal point, ',' group separator).
// Standard numeric formats: D, X, F, N, E, G, P, R (with an optional
// precision); custom ones with '0', '#', '.', ',', '%' and quoted literals.
class TextFormat {
 public:
  static std::string Format(std::string_view format, std::span<const FormatArg> args);
  static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
  }
  // Appends instead of returning, so a caller can reuse one buffer.
  static void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

  // One value as "{0:<spec>}" would write it.
  static std::string FormatValue(const FormatArg& arg, std::string_view spec = {});

  // The general text form of a number: shortest round-trip digits, exponent
  // form ("1E-05", "1E+15") below 1E-05 and from 1E+15 (1E+07 for floats).
  static std::string GeneralNumber(double v, bool single = false);
};

}  // namespace GameFrame
