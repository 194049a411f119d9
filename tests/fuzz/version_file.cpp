// The data-version file of the saved records.
#include "framework/net/GameDataVersionMgr.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  (void)GameFrame::GameDataVersionMgr::ParseVersionFile(fuzz::Text(data, size));
  return 0;
}
