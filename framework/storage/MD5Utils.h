#pragma once
#include <string>
#include <string_view>

namespace GameFrame {

// The change test of saved texts: MD5 of the UTF-8 bytes as 32 lower-case hex digits.
struct MD5Utils {
  // The empty text when the digest cannot be computed (logged).
  static std::string MD5(std::string_view text);
};

}  // namespace GameFrame
