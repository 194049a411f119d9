#pragma once
#include <string>
#include <string_view>

namespace GameFrame {

// UTF-8 conversions shared by the ciphers and the text tools. Malformed
// input decodes to U+FFFD per bad sequence, as the platform's decoder does.
struct Utf8 {
  static std::u32string ToCodePoints(std::string_view text);
  // Code points outside Unicode or in the surrogate range are refused (false).
  static bool FromCodePoints(std::u32string_view points, std::string& out);
  static std::u16string ToUtf16(std::string_view text);
  // Drops a leading byte-order mark (EF BB BF).
  static std::string_view StripBom(std::string_view text);
};

}  // namespace GameFrame
