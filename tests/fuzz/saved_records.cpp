// Every saved record type of the game: the first byte chooses the type, the
// rest is the record's text as a file or a cloud save gives it. A text that
// is read must write back to a text that reads as the same record.
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/SavedRecordKinds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  const auto& kinds = testsupport::SavedRecordKinds();
  const auto& kind = kinds[data[0] % kinds.size()];
  const std::string text(fuzz::Text(data + 1, size - 1));
  if (auto written = kind.read(text)) {
    auto again = kind.read(*written);
    fuzz::Require(again && *again == *written);
  }
  return 0;
}
