/*
 * Converts between UTF-8 bytes, code points and UTF-16 units, keeping no state between calls.
 * ToCodePoints is the decoder, and ToUtf16 builds on its output, so neither of them can report bad
 * input. FromCodePoints runs the other way and fails instead of substituting.
 */
#include "framework/storage/Utf8.h"

#include <cstdint>

namespace GameFrame {

std::u32string Utf8::ToCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this many bytes. It catches overlong forms: C0 80 decodes to 0,
    // which is below 0x80, so it becomes U+FFFD.
    char32_t min = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1, cp = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, cp = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, cp = b & 0x07, min = 0x10000;
    } else {
      // A stray continuation byte or a lead of F8 and above costs one byte, so decoding picks up
      // again at the very next one.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      // In E2 82 41 the third byte fails here with j on it, giving U+FFFD and then a normal 'A'.
      if (j >= n || (static_cast<uint8_t>(text[j]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(text[j]) & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      i = j;  // resume at the first byte that did not fit
      continue;
    }
    out.push_back(cp);
    i = j;
  }
  return out;
}

bool Utf8::FromCodePoints(std::u32string_view points, std::string& out) {
  out.clear();
  out.reserve(points.size());
  for (char32_t cp : points) {
    // On refusal `out` keeps the points encoded so far, so callers must check the result before
    // using it.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return true;
}

std::u16string Utf8::ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t cp : ToCodePoints(text)) {
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // U+1F600 leaves 0xF600: the top ten bits give D83D, the low ten DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
  }
  return out;
}

// The result points into the caller's text and lives only as long as it does.
std::string_view Utf8::StripBom(std::string_view text) {
  if (text.size() >= 3 && static_cast<uint8_t>(text[0]) == 0xEF && static_cast<uint8_t>(text[1]) == 0xBB &&
      static_cast<uint8_t>(text[2]) == 0xBF)
    text.remove_prefix(3);
  return text;
}

}  // namespace GameFrame
