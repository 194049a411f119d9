#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back, for text layout, input and font drawing.
struct Utf8 {
  // A malformed or cut sequence, a surrogate or a value past U+10FFFF gives
  // U+FFFD, and decoding goes on at the next byte.
  static std::u32string Decode(std::string_view s);
  static void Append(std::string& out, char32_t cp);
  static std::string Encode(std::u32string_view s);
};

}  // namespace engine
