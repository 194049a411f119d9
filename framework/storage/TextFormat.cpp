/*
 * Turns a composite format text and its arguments into one string, with numbers in the invariant
 * forms. AppendFormat walks the text once, copies literal characters, parses each brace item and
 * hands its argument and spec to AppendArg. AppendArg writes nothing, bools, texts and non-finite
 * numbers itself and packs the other numbers into a Number for FormatNumber, which runs a standard
 * format or passes the spec on to Custom. The digits come from a few helpers: Fixed for a set
 * count of decimals, Shortest for round-trip digits and PrintExponent for significant digits. No
 * state is kept between calls.
 */
#include "framework/storage/TextFormat.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace GameFrame {

namespace {

// Serves both a malformed composite text and a spec the value cannot take, such as D on a double.
// Being noreturn, it lets FormatNumber's default case end without a return value.
[[noreturn]] void Fail() { throw TextFormatError("Input string was not in a correct format."); }

std::string Digits(uint64_t v) { return std::to_string(v); }

// The negation is done in unsigned arithmetic because -INT64_MIN does not fit an int64_t; here it
// gives 2^63.
uint64_t Magnitude(int64_t v) { return v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// "1234567.891" -> "1,234,567.891" (the integer part only is grouped).
std::string Group(const std::string& number) {
  // Expects a number without its sign: a '-' would count as a digit, and "-123" would become
  // "-,123". Callers strip the sign first and put it back afterwards.
  size_t dot = number.find('.');
  std::string intPart = number.substr(0, dot);
  std::string rest = dot == std::string::npos ? std::string() : number.substr(dot);
  std::string out;
  int count = 0;
  for (size_t i = intPart.size(); i-- > 0;) {
    out.insert(out.begin(), intPart[i]);
    // The i > 0 test stops a comma in front of the first digit, so "123456" gives "123,456" and
    // not ",123,456".
    if (++count % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return out + rest;
}

// Rounds half away from zero on the exact decimal value, as the platform's
// number formatting does (printf would round half to even).
std::string Fixed(double v, int decimals) {
  // A finite value can still overflow on its way here ("P" multiplies by 100).
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The cap keeps the print inside buf: at most 309 integer digits, the point and 99 + 40 decimals
  // make 449 characters.
  if (decimals > 99) decimals = 99;
  char buf[512];
  // Printing 40 decimals more than asked exposes the digits that decide the rounding, so printf's
  // own rounding happens far behind them. The sign is left out here and added back at the end.
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 40, std::fabs(v));
  std::string s = buf;
  size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, static_cast<size_t>(decimals));
  // One digit is enough to decide. 0.125 with 2 decimals has '5' next and becomes 0.13, while
  // 2.675 is stored as 2.67499... and so stays 2.67.
  bool up = s[dot + 1 + static_cast<size_t>(decimals)] >= '5';
  if (up) {
    size_t i = digits.size();
    while (i-- > 0) {
      if (digits[i] == '9') {
        digits[i] = '0';
        continue;
      }
      ++digits[i];
      break;
    }
    // The index wraps to -1 only when the carry ran through every digit: 9.5 with 0 decimals turns
    // "9" into "0" and then "10". The integer length is computed after this, so the extra digit
    // lands before the point.
    if (i == static_cast<size_t>(-1)) digits.insert(digits.begin(), '1');
  }
  size_t intLen = digits.size() - static_cast<size_t>(decimals);
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  // A value that rounds to zero loses its sign: "0.00", not "-0.00".
  if (v < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

// printf's "%.*e" of a finite value, in a text as long as it needs: a
// precision reaches 999 digits, past any fixed buffer (a cut text has no
// exponent to find).
std::string PrintExponent(int decimals, double v) {
  // The first call only measures. The second may write size() + 1 bytes because the string's own
  // terminator slot takes printf's '\0'.
  const int n = std::snprintf(nullptr, 0, "%.*e", decimals, v);
  std::string s(static_cast<size_t>(n > 0 ? n : 0), '\0');
  std::snprintf(s.data(), s.size() + 1, "%.*e", decimals, v);
  return s;
}

// Exponent form with at least `expDigits` exponent digits and a sign: 1.5E+003.
std::string Scientific(double v, int decimals, int expDigits, char e, bool plusSign) {
  std::string s = PrintExponent(decimals, v);
  size_t epos = s.find('e');
  std::string mant = s.substr(0, epos);
  // The exponent is read as a number and padded again, since printf writes at least two digits:
  // 1500 with 1 decimal prints "1.5e+03" and leaves here as "1.5E+003".
  int exp = std::atoi(s.c_str() + epos + 1);
  std::string ed = std::to_string(exp < 0 ? -exp : exp);
  while (static_cast<int>(ed.size()) < expDigits) ed.insert(ed.begin(), '0');
  std::string out = mant + e;
  if (exp < 0)
    out += '-';
  else if (plusSign)
    out += '+';
  return out + ed;
}

// Shortest digits of v (no sign) and its decimal exponent: v = 0.d1d2... * 10^exp10.
void Shortest(double v, bool single, std::string& digits, int& exp10) {
  char buf[64];
  // A float must be converted as a float: 0.1f widened to double would need many more digits to
  // round-trip than the "0.1" it stands for.
  auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v), std::chars_format::scientific)
                    : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  if (!s.empty() && s[0] == '-') s.erase(0, 1);
  size_t epos = s.find('e');
  std::string mant = s.substr(0, epos);
  // The + 1 moves the point in front of the first digit: 0.00015 prints as "1.5e-04", giving
  // digits "15" and exp10 -3, that is 0.15 * 10^-3.
  exp10 = std::atoi(s.c_str() + epos + 1) + 1;
  digits.clear();
  for (char c : mant)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// General form from significant digits: fixed unless the exponent is out of range.
std::string GeneralFromDigits(bool negative, const std::string& digits, int exp10, int sciFrom, char e,
                              int expDigits) {
  std::string out = negative ? "-" : "";
  // Back to the exponent of d.ddd form, which the range test uses: 0.0001 has -4 and stays fixed,
  // 0.00001 has -5 and becomes "1E-05".
  int sciExp = exp10 - 1;
  if (digits == "0") return "0";
  if (sciExp >= sciFrom || sciExp < -4) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += e;
    out += sciExp < 0 ? '-' : '+';
    std::string ed = std::to_string(sciExp < 0 ? -sciExp : sciExp);
    while (static_cast<int>(ed.size()) < expDigits) ed.insert(ed.begin(), '0');
    return out + ed;
  }
  // Three placings of the point: "15" with exp10 -3 gives "0.00015", "12" with exp10 4 is filled
  // up to "1200", and "125" with exp10 2 is split into "12.5".
  if (exp10 <= 0) {
    out += "0." + std::string(static_cast<size_t>(-exp10), '0') + digits;
  } else if (static_cast<int>(digits.size()) <= exp10) {
    out += digits + std::string(static_cast<size_t>(exp10) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<size_t>(exp10)) + "." + digits.substr(static_cast<size_t>(exp10));
  }
  return out;
}

// Precision-limited general form ("G4"): round to `precision` significant digits.
std::string GeneralPrecision(double v, int precision, char e) {
  if (v == 0) return "0";
  // One digit stands before the point, hence precision - 1. The exponent is read after rounding,
  // so 9999.6 in G4 prints "1.000e+04" and comes out as "1E+04", not "10000".
  std::string s = PrintExponent(precision - 1, v);
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t epos = s.find('e');
  std::string digits;
  for (char c : s.substr(0, epos))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exp10 = std::atoi(s.c_str() + epos + 1) + 1;
  return GeneralFromDigits(negative, digits, exp10, precision, e, 2);
}

// One numeric argument in the form the formatters share. Plain, D and X output of integers reads
// magnitude and keeps all 64 bits; the real formats read the double, which holds every integer
// only up to 2^53.
struct Number {
  bool isInteger = false;
  bool negative = false;
  uint64_t magnitude = 0;  // integers
  double real = 0;         // every kind, for the real formats
  bool single = false;
};

std::string Custom(const Number& n, std::string_view pattern);

std::string FormatNumber(const Number& n, std::string_view spec) {
  if (spec.empty()) {
    if (n.isInteger) return (n.negative ? "-" : "") + Digits(n.magnitude);
    return TextFormat::GeneralNumber(n.real, n.single);
  }
  char kind = spec[0];
  std::string_view rest = spec.substr(1);
  // A letter alone or with one to three digits is a standard format; whatever else is written,
  // such as "0.00" or "D1234", is a custom pattern. Precision stays -1 when none is given, so each
  // format can apply its own default.
  bool standard = (kind >= 'A' && kind <= 'Z') || (kind >= 'a' && kind <= 'z');
  int precision = -1;
  if (standard && !rest.empty()) {
    if (rest.size() > 3) standard = false;
    for (char c : rest)
      if (c < '0' || c > '9') standard = false;
    if (standard) precision = std::atoi(std::string(rest).c_str());
  }
  if (!standard) return Custom(n, spec);

  switch (kind) {
    case 'D':
    case 'd': {
      if (!n.isInteger) Fail();
      std::string d = Digits(n.magnitude);
      // Precision counts digits, not the sign, so the zeros go in before the '-' is added: -5 in
      // D3 gives "-005".
      if (precision > 0 && static_cast<int>(d.size()) < precision) d.insert(0, static_cast<size_t>(precision) - d.size(), '0');
      return (n.negative ? "-" : "") + d;
    }
    case 'X':
    case 'x': {
      if (!n.isInteger) Fail();
      // Rebuilds the 64-bit two's complement from the magnitude, so -255 in X gives
      // FFFFFFFFFFFFFF01.
      uint64_t bits = n.negative ? uint64_t(0) - n.magnitude : n.magnitude;
      char buf[32];
      std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
      std::string d = buf;
      if (precision > 0 && static_cast<int>(d.size()) < precision) d.insert(0, static_cast<size_t>(precision) - d.size(), '0');
      return d;
    }
    case 'F':
    case 'f':
      return Fixed(n.real, precision < 0 ? 2 : precision);
    case 'N':
    case 'n': {
      std::string s = Fixed(n.real, precision < 0 ? 2 : precision);
      bool neg = !s.empty() && s[0] == '-';
      return (neg ? "-" : "") + Group(neg ? s.substr(1) : s);
    }
    case 'E':
    case 'e':
      return Scientific(n.real, precision < 0 ? 6 : precision, 3, kind, true);
    case 'P':
    case 'p': {
      // Returned before grouping, which would put commas into the word "Infinity" and a percent
      // sign after it.
      if (std::isinf(n.real * 100.0)) return n.real > 0 ? "Infinity" : "-Infinity";
      std::string s = Fixed(n.real * 100.0, precision < 0 ? 2 : precision);
      bool neg = !s.empty() && s[0] == '-';
      return (neg ? "-" : "") + Group(neg ? s.substr(1) : s) + "%";
    }
    case 'G':
    case 'g': {
      char e = kind == 'G' ? 'E' : 'e';
      // "G0" is treated like "G": every digit of an integer, the shortest round-trip digits of a
      // real.
      if (precision <= 0) {
        if (n.isInteger) return (n.negative ? "-" : "") + Digits(n.magnitude);
        std::string g = TextFormat::GeneralNumber(n.real, n.single);
        if (kind == 'g')
          for (auto& c : g)
            if (c == 'E') c = 'e';
        return g;
      }
      return GeneralPrecision(n.real, precision, e);
    }
    case 'R':
    case 'r':
      if (n.isInteger) Fail();
      return TextFormat::GeneralNumber(n.real, n.single);
    default:
      Fail();
  }
}

// Custom numeric pattern: '0' a digit that is always written, '#' a digit
// written when significant, '.' the decimal point, ',' between digit
// placeholders groups by thousands, '%' scales by 100; quoted text and
// backslash-escaped characters are copied. Literals before the first and after
// the last placeholder stay in place; ';' sections pick the negative form.
std::string Custom(const Number& n, std::string_view pattern) {
  // Pick the section: "positive;negative;zero".
  std::vector<std::string_view> sections;
  {
    // A ';' inside quotes or after a backslash does not split. The last piece is pushed without a
    // condition, so sections[0] exists even for a pattern with no ';'.
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
      char c = pattern[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '\\') {
        ++i;
      } else if (c == ';') {
        sections.push_back(pattern.substr(start, i - start));
        start = i + 1;
      }
    }
    sections.push_back(pattern.substr(start));
  }
  bool isZero = n.isInteger ? n.magnitude == 0 : n.real == 0;
  std::string_view section = sections[0];
  bool negativeSection = false;
  if (n.negative || (!n.isInteger && n.real < 0)) {
    // An empty second section falls back to the first, with an automatic minus. A used one
    // supplies its own sign: -5 with "0;(0)" gives "(5)".
    if (sections.size() > 1 && !sections[1].empty()) section = sections[1], negativeSection = true;
  }
  if (isZero && sections.size() > 2 && !sections[2].empty()) section = sections[2];

  std::string prefix, suffix;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
  bool seenPlaceholder = false, inFraction = false, grouping = false, percent = false, pendingComma = false;
  size_t lastPlaceholderEnd = 0;
  std::string literalRun;
  auto addLiteral = [&](const std::string& s) {
    if (!seenPlaceholder)
      prefix += s;
    else
      literalRun += s;
  };
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    if (c == '0' || c == '#') {
      // A comma counts only when another integer placeholder follows it, as in "#,##0".
      if (pendingComma && !inFraction) grouping = true;
      pendingComma = false;
      if (inFraction) {
        (c == '0' ? fracZeros : fracHashes)++;
        // A '0' makes the '#' places before it mandatory too: with "0.#0", 1.5 is written "1.50".
        if (c == '0') fracZeros += fracHashes, fracHashes = 0;
      } else if (c == '0') {
        ++intZeros;
      }
      seenPlaceholder = true;
      // Emptied at each placeholder, so what remains after the loop is the text behind the last
      // one, which becomes the suffix.
      literalRun.clear();
      lastPlaceholderEnd = i + 1;
    } else if (c == '.') {
      inFraction = true;
      seenPlaceholder = true;
      literalRun.clear();
      lastPlaceholderEnd = i + 1;
    } else if (c == ',') {
      if (seenPlaceholder) pendingComma = true;
    } else if (c == '%') {
      percent = true;
      addLiteral("%");
    } else if (c == '\'' || c == '"') {
      size_t end = section.find(c, i + 1);
      // A quote that is never closed runs to the end of the section.
      if (end == std::string_view::npos) end = section.size();
      addLiteral(std::string(section.substr(i + 1, end - i - 1)));
      i = end;
    } else if (c == '\\') {
      if (i + 1 < section.size()) addLiteral(std::string(1, section[++i]));
    } else {
      addLiteral(std::string(1, c));
    }
  }
  (void)lastPlaceholderEnd;
  suffix = literalRun;
  if (!seenPlaceholder) return std::string(section);

  double value = n.isInteger ? static_cast<double>(n.magnitude) * (n.negative ? -1.0 : 1.0) : n.real;
  if (percent) value *= 100.0;
  int maxFrac = fracZeros + fracHashes;
  // Formatted without a sign; the minus is decided below, once the rounded digits are known.
  std::string fixed = Fixed(std::fabs(value), maxFrac);
  std::string intPart = fixed.substr(0, fixed.find('.'));
  std::string fracPart = fixed.find('.') == std::string::npos ? "" : fixed.substr(fixed.find('.') + 1);
  while (static_cast<int>(fracPart.size()) > fracZeros && !fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
  // Without a '0' before the point a lone zero is dropped, so 0.5 with "#.##" gives ".5".
  if (intPart == "0" && intZeros == 0) intPart.clear();
  while (static_cast<int>(intPart.size()) < intZeros) intPart.insert(intPart.begin(), '0');
  // Grouping follows the zero padding, so padded digits are grouped as well: 7 with "0,000" gives
  // "0,007".
  if (grouping && !intPart.empty()) intPart = Group(intPart);
  std::string body = intPart;
  if (!fracPart.empty()) body += "." + fracPart;
  if (body.empty()) body = "";
  // No minus when only zeros are left after rounding: -0.4 with "0" gives "0". Otherwise it goes
  // before the prefix, so -5 with "$0" gives "-$5".
  bool showMinus = !negativeSection && value < 0 && (body.find_first_not_of("0.,") != std::string::npos);
  return (showMinus ? "-" : "") + prefix + body + suffix;
}

void AppendArg(std::string& out, const FormatArg& arg, std::string_view spec) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string>) {
          out += v;  // texts ignore the format part
        } else {
          Number n;
          if constexpr (std::is_same_v<T, int64_t>) {
            n.isInteger = true, n.negative = v < 0, n.magnitude = Magnitude(v), n.real = static_cast<double>(v);
          } else if constexpr (std::is_same_v<T, uint64_t>) {
            n.isInteger = true, n.magnitude = v, n.real = static_cast<double>(v);
          } else {
            n.real = static_cast<double>(v), n.negative = v < 0, n.single = std::is_same_v<T, float>;
            // NaN and infinities are written here whatever the spec, so FormatNumber receives
            // finite values only.
            if (std::isnan(n.real)) {
              out += "NaN";
              return;
            }
            if (std::isinf(n.real)) {
              out += n.real > 0 ? "Infinity" : "-Infinity";
              return;
            }
          }
          out += FormatNumber(n, spec);
        }
      },
      arg.Get());
}

}  // namespace

// Zero is answered before the digits are taken, so -0.0 also gives "0". The threshold is on the
// exponent: 16777216 as a float has 7 and gives "1.6777216E+07", as a double it stays "16777216".
std::string TextFormat::GeneralNumber(double v, bool single) {
  // A double past the float range is an infinite float (the conversion
  // rounds to infinity from half a float step above the largest float).
  if (single && std::fabs(v) >= double(FLT_MAX) + std::ldexp(1.0, 103)) v = v > 0 ? HUGE_VAL : -HUGE_VAL;
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  std::string digits;
  int exp10 = 0;
  Shortest(v, single, digits, exp10);
  return GeneralFromDigits(v < 0, digits, exp10, single ? 7 : 15, 'E', 2);
}

std::string TextFormat::FormatValue(const FormatArg& arg, std::string_view spec) {
  std::string out;
  AppendArg(out, arg, spec);
  return out;
}

// Writes to out as it parses, so when it throws, the text before the bad item has already been
// appended.
void TextFormat::AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  size_t i = 0;
  const size_t n = format.size();
  while (i < n) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Fail();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    ++i;
    size_t index = 0;
    bool any = false;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      index = index * 10 + static_cast<size_t>(format[i] - '0');
      // Tested after each digit, which keeps a long run of digits from overflowing the index; the
      // alignment below is bounded the same way.
      if (index > 1000000) Fail();
      any = true;
      ++i;
    }
    if (!any) Fail();
    while (i < n && format[i] == ' ') ++i;
    int align = 0;
    if (i < n && format[i] == ',') {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool neg = false;
      if (i < n && format[i] == '-') neg = true, ++i;
      bool digits = false;
      while (i < n && format[i] >= '0' && format[i] <= '9') {
        align = align * 10 + (format[i] - '0');
        if (align > 1000000) Fail();
        digits = true;
        ++i;
      }
      if (!digits) Fail();
      if (neg) align = -align;
      while (i < n && format[i] == ' ') ++i;
    }
    std::string spec;
    if (i < n && format[i] == ':') {
      ++i;
      // The first '}' ends the spec, and "}}" is no escape here: "{0:D2}}}" with 5 closes the item
      // and then writes a brace, giving "05}".
      while (i < n && format[i] != '}') {
        if (format[i] == '{') {
          if (i + 1 < n && format[i + 1] == '{') {
            spec += '{';
            i += 2;
            continue;
          }
          Fail();
        }
        spec += format[i++];
      }
    }
    // Catches a text that ends inside an item as well as stray characters, as in "{0 x}".
    if (i >= n || format[i] != '}') Fail();
    ++i;
    if (index >= args.size()) throw TextFormatError("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    // Formatted apart from out, because its width must be known before any left padding is
    // written.
    std::string piece;
    AppendArg(piece, args[index], spec);
    // Width counts characters, not bytes.
    size_t chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte character
    // counts once.
    for (unsigned char b : piece)
      if ((b & 0xC0) != 0x80) ++chars;
    size_t width = static_cast<size_t>(align < 0 ? -align : align);
    // Alignment only pads; a piece longer than the width is written whole. A positive width puts
    // the spaces in front, a negative one behind.
    if (chars < width) {
      if (align > 0)
        out.append(width - chars, ' ');
      out += piece;
      if (align < 0) out.append(width - chars, ' ');
    } else {
      out += piece;
    }
  }
}

std::string TextFormat::Format(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  // Only a first guess of the length, to save reallocations; the string still grows when the
  // arguments are longer.
  out.reserve(format.size() + 16 * args.size());
  AppendFormat(out, format, args);
  return out;
}

}  // namespace GameFrame
