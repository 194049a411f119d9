/*
 * Pins the exact text TextFormat gives for placeholders of the form {index,alignment:format}, for
 * very long precisions and for bare numbers, and checks that malformed formats throw. The tables
 * pair each input with its output, so a change in rounding, padding or exponent style fails under
 * a recognisable case.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "framework/storage/TextFormat.h"

using GameFrame::FormatArg;
using GameFrame::TextFormat;
using GameFrame::TextFormatError;

namespace {

struct Case {
  const char* name;
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(TextFormatTest, CompositeFormatting) {
  // A positive alignment pads on the left, a negative one on the right, and a width too small cuts
  // nothing. Width counts characters, not bytes: the two Chinese characters take six bytes in
  // UTF-8 and still get two spaces at width 4. D counts digits without the sign, so D3 of -7 is
  // -007.
  const Case cases[] = {
      {"plain placeholders", "{0} of {1}", {3, 10}, "3 of 10"},
      {"repeated and out of order", "{1}{0}{1}", {"a", "b"}, "bab"},
      {"right alignment", "[{0,5}]", {42}, "[   42]"},
      {"left alignment", "[{0,-5}]", {42}, "[42   ]"},
      {"alignment narrower than the value", "[{0,2}]", {12345}, "[12345]"},
      {"alignment counts characters", "[{0,4}]", {"金币"}, "[  金币]"},
      {"D2 pads", "{0:D2}:{1:D2}", {5, 12}, "05:12"},
      {"D3 of a negative", "{0:D3}", {-7}, "-007"},
      {"X and x", "{0:X}/{0:x4}", {255}, "FF/00ff"},
      {"F1 rounds half away from zero", "{0:F1}|{1:F1}|{2:F0}", {2.25f, -2.25, 0.5}, "2.3|-2.3|1"},
      {"F2 of a value just below half", "{0:F2}", {1.005}, "1.00" /* 1.005 is 1.00499999... */},
      {"rounding carries", "{0:F1}|{1:N0}", {9.96, 999.5}, "10.0|1,000"},
      {"negative rounding to zero", "{0:F1}", {-0.04}, "0.0"},
      {"F of an integer", "{0:F2}", {3}, "3.00"},
      {"N groups", "{0:N0} {1:N}", {1234567, 1234.5}, "1,234,567 1,234.50"},
      {"P", "{0:P0}", {0.25}, "25%"},
      {"E", "{0:E2}", {12345.0}, "1.23E+004"},
      {"custom zero padding", "{0:00}", {7}, "07"},
      {"custom decimals", "{0:0.00}|{1:0.##}|{2:#.#}", {1.5, 2.0, 0.25}, "1.50|2|.3"},
      {"custom grouping", "{0:#,##0}", {9876543}, "9,876,543"},
      {"custom percent", "{0:0%}", {0.5}, "50%"},
      {"custom literal", "{0:0'x'}", {3}, "3x"},
      {"alignment with format", "[{0,6:F2}]", {3.14159}, "[  3.14]"},
      {"escaped braces", "{{{0}}}", {1}, "{1}"},
      {"bool", "{0} {1}", {true, false}, "True False"},
      {"null argument", "<{0}>", {nullptr}, "<>"},
      {"float general form", "{0} {1} {2}", {0.5f, 1e-05, 100.0}, "0.5 1E-05 100"},
      {"double shortest digits", "{0}", {0.1}, "0.1"},
      {"large double", "{0}", {1e15}, "1E+15"},
      {"text ignores the format part", "{0:D5}", {"abc"}, "abc"},
      {"no placeholders", "just text", {}, "just text"},
      {"space before the closing brace", "{0 }", {1}, "1"},
  };
  for (const auto& c : cases) {
    // A throwing case becomes a failure with its name, and the remaining cases still run.
    try {
      EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected) << c.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

// Precisions reach 999 digits: the exponent forms wrote them into a fixed
// buffer, cut them short and then read before the text for the exponent.
TEST(TextFormatTest, LongPrecisionsAndOverflowingPercents) {
  const std::string e = TextFormat::Format("{0:E999}", {1.5});
  // 1006 is "1." with 2 characters, 999 decimals and the 5 characters of "E+000".
  EXPECT_EQ(e.size(), 1006u);
  EXPECT_EQ(e.substr(0, 6), "1.5000");
  EXPECT_EQ(e.substr(e.size() - 5), "E+000");
  // G drops trailing zeros, so the long precision adds nothing to 0.5.
  EXPECT_EQ(TextFormat::Format("{0:G999}", {0.5}), "0.5");
  EXPECT_EQ(TextFormat::Format("{0:E999}", {int64_t{-42}}).substr(0, 5), "-4.20");
  // P multiplies by 100 first, which takes 1e308 past the largest double, about 1.8e308. The
  // infinity is then written without a percent sign.
  EXPECT_EQ(TextFormat::Format("{0:P2}|{1:P0}", {1e308, -1e308}), "Infinity|-Infinity");
}

TEST(TextFormatTest, MalformedFormatsThrow) {
  const char* bad[] = {"{", "}", "{x}", "{0", "{0,}", "{1}", "{0:D2", "a}b", "{-1}"};
  // Only one argument is passed, so "{1}" fails for its index although its syntax is fine.
  for (const char* f : bad) EXPECT_THROW(TextFormat::Format(f, {FormatArg(1)}), TextFormatError) << f;
  // D is only for integers
  EXPECT_THROW(TextFormat::Format("{0:D2}", {1.5}), TextFormatError);
}

TEST(TextFormatTest, GeneralNumberForm) {
  // The flag chooses float or double limits. A float turns to exponent form at 1e7, while a double
  // still writes 123456789012345 in full. Small values switch between 0.0001, kept plain, and
  // 0.00001, written 1E-05.
  struct N {
    double v;
    bool single;
    const char* text;
  } cases[] = {{3, false, "3"},          {0.5, false, "0.5"},        {1e-05, false, "1E-05"},
               {0.0001, false, "0.0001"}, {-2.5, false, "-2.5"},      {123456789012345.0, false, "123456789012345"},
               {1e16, false, "1E+16"},   {0.1f, true, "0.1"},        {1e7f, true, "1E+07"},
               {1234567.0f, true, "1234567"}, {1.0 / 3.0, false, "0.3333333333333333"},
               // Past the float range a float is infinite, written as the other paths write it.
               {1e300, true, "Infinity"},  {-1e39, true, "-Infinity"}, {double(FLT_MAX), true, "3.4028235E+38"},
               {HUGE_VAL, true, "Infinity"}, {std::nan(""), true, "NaN"}, {-HUGE_VAL, false, "-Infinity"}};
  for (const auto& c : cases) EXPECT_EQ(TextFormat::GeneralNumber(c.v, c.single), c.text) << c.text;
}

}  // namespace
