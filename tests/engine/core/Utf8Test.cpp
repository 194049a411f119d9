/*
 * Checks that bad UTF-8 bytes decode to U+FFFD and that good text survives decoding and encoding.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using engine::Utf8;

TEST(Utf8, BadBytesReadAsReplacementAndTextRoundTrips) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // Each bad byte gives its own replacement, so the surrogate's three bytes give three. "\xe4" is
  // split from "a" because the escape would otherwise take the a as another hex digit.
  const Case cases[] = {
      {"ascii", "abc", U"abc"},
      {"mixed scripts", "停a€𝄞", U"停a€𝄞"},
      {"stray byte", std::string("a\xff", 2), U"a\uFFFD"},
      {"cut sequence", std::string("\xe4\xb8", 2), U"\uFFFD\uFFFD"},
      {"bad continuation", std::string("\xe4" "a", 2), U"\uFFFDa"},
      {"surrogate", std::string("\xed\xa0\x80", 3), U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
  }
  EXPECT_EQ(Utf8::Encode(U"停a€𝄞"), "停a€𝄞");
}
