// UTF-8 texts from outside.
#include "framework/storage/Utf8.h"
#include "tests/fuzz/FuzzSupport.h"

// Decodes the input to code points and encodes those again, then runs the UTF-16 and BOM functions
// on the original text. The round trip isn't compared.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using GameFrame::Utf8;
  const std::string_view text = fuzz::Text(data, size);
  auto points = Utf8::ToCodePoints(text);
  std::string back;
  (void)Utf8::FromCodePoints(points, back);
  (void)Utf8::ToUtf16(text);
  (void)Utf8::StripBom(text);
  return 0;
}
