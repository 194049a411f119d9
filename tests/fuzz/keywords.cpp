// The keyword table.
#include "framework/storage/KeywordEncryption.h"
#include "tests/fuzz/FuzzSupport.h"

// Loads the input through static calls, looks up one key, then calls the reset so that one input's
// keywords don't carry over into the next run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using GameFrame::KeywordEncryption;
  KeywordEncryption::AddKeywords(fuzz::Text(data, size));
  (void)KeywordEncryption::GetValue("a");
  KeywordEncryption::ResetForTests();
  return 0;
}
