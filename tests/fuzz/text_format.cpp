// Composite format strings ("{0,-8}", "{1:F2}", "{0:#,##0}") from language tables.
#include <limits>

#include "framework/storage/TextFormat.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using GameFrame::FormatArg;
  using GameFrame::TextFormat;
  const std::string_view text = fuzz::Text(data, size);
  const FormatArg args[] = {int64_t{-42},
                            std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<uint64_t>::max(),
                            1234.5678,
                            -0.0f,
                            std::numeric_limits<double>::infinity(),
                            std::string("text"),
                            true,
                            FormatArg()};
  // A malformed format is refused with TextFormatError, as its callers expect.
  try {
    (void)TextFormat::Format(text, std::span<const FormatArg>(args));
  } catch (const GameFrame::TextFormatError&) {
  }
  // The input's start as the format part of one argument ("{0:<input>}").
  for (const FormatArg& a : args) {
    try {
      (void)TextFormat::FormatValue(a, text.substr(0, 64));
    } catch (const GameFrame::TextFormatError&) {
    }
  }
  return 0;
}
