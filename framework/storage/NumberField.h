#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace GameFrame {

// Numbers from outside (tables, settings files, saved records, server
// answers) reach their fields through here. A value fits an integer field
// when it is whole and in the type's range, a float field when it is finite
// and in range; anything else is refused, never cast (a cast of an
// out-of-range double is undefined, and a wrapped integer reads as another value).
namespace numberfield {

template <class N>
constexpr bool kSupported = std::is_arithmetic_v<N> && !std::is_same_v<N, bool>;

template <class N>
  requires kSupported<N>
std::optional<N> FromDouble(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if constexpr (std::is_integral_v<N>) {
    if (std::trunc(v) != v) return std::nullopt;
    // [min, max + 1) as doubles: both bounds are powers of two, so exact.
    constexpr int digits = std::numeric_limits<N>::digits;
    const double upper = std::ldexp(1.0, digits);
    const double lower = std::is_signed_v<N> ? -upper : 0.0;
    if (v < lower || v >= upper) return std::nullopt;
    return static_cast<N>(v);
  } else {
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<N>::max())) return std::nullopt;
    return static_cast<N>(v);
  }
}

template <class N, class I>
  requires(kSupported<N> && std::is_integral_v<I>)
std::optional<N> FromInteger(I v) {
  if constexpr (std::is_integral_v<N>) {
    if (!std::in_range<N>(v)) return std::nullopt;
    return static_cast<N>(v);
  } else {
    return static_cast<N>(v);
  }
}

// A number text: an integer literal read exactly, else a decimal number
// ("1e3", "2.5"); a leading '+' is accepted. Nothing for other texts.
template <class N>
  requires kSupported<N>
std::optional<N> FromText(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  const char* b = s.data();
  const char* e = b + s.size();
  if constexpr (std::is_integral_v<N>) {
    N v{};
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec == std::errc() && p == e) return v;
    // An integer that overflows N does not fit; a fraction or exponent may.
    if (ec == std::errc::result_out_of_range && p == e) return std::nullopt;
  }
  double d = 0;
  auto [p, ec] = std::from_chars(b, e, d, std::chars_format::general);
  if (ec != std::errc() || p != e) return std::nullopt;
  return FromDouble<N>(d);
}

// A whole number text: an optional sign ('+' or '-') and decimal digits, in
// N's range. Nothing for anything else: spaces, fractions, exponents, a
// second sign, a number that does not fit. The one reading of typed or
// passed-on whole numbers (console commands, online parameters, SDK fields).
template <class N>
  requires(kSupported<N> && std::is_integral_v<N>)
std::optional<N> WholeFromText(std::string_view s) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  N v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// A JSON value of nlohmann-json (either map flavour); nothing for a value
// that is no number or does not fit.
template <class N, class J>
  requires kSupported<N>
std::optional<N> FromJson(const J& j) {
  if (j.is_number_unsigned()) return FromInteger<N>(j.template get<uint64_t>());
  if (j.is_number_integer()) return FromInteger<N>(j.template get<int64_t>());
  if (j.is_number_float()) return FromDouble<N>(j.template get<double>());
  return std::nullopt;
}

// The type's name for log lines.
template <class N>
constexpr const char* TypeName() {
  if constexpr (std::is_floating_point_v<N>) return sizeof(N) == 4 ? "float" : "double";
  else if constexpr (std::is_signed_v<N>) return sizeof(N) == 8 ? "int64" : sizeof(N) == 4 ? "int32" : sizeof(N) == 2 ? "int16" : "int8";
  else return sizeof(N) == 8 ? "uint64" : sizeof(N) == 4 ? "uint32" : sizeof(N) == 2 ? "uint16" : "uint8";
}

// Logs that `value` (as written) does not fit field `field` of type `type`.
void LogMisfit(std::string_view field, std::string_view value, std::string_view type);

}  // namespace numberfield

// A JSON number for field `field`: its value, or nothing and a log line
// naming the field when it is a number that does not fit N. A value that is
// no number gives nothing without a log line (callers keep their defaults).
template <class N, class J>
std::optional<N> ReadNumberField(const J& j, std::string_view field) {
  if (!j.is_number()) return std::nullopt;
  auto v = numberfield::FromJson<N>(j);
  if (!v) numberfield::LogMisfit(field, j.dump(), numberfield::TypeName<N>());
  return v;
}

}  // namespace GameFrame
