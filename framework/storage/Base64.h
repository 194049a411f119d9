#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrame {

// Standard Base64 (RFC 4648 alphabet, '=' padding).
struct Base64 {
  static std::string Encode(std::span<const uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  // Whitespace is skipped; any other character outside the alphabet, a bad
  // length or misplaced padding gives nothing.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace GameFrame
