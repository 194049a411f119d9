// "ProjectSetting.json".
#include "framework/storage/AppSetting.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses the input once and drops the result, so refusing the text is no failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  (void)GameFrame::AppSetting::ParseProjectSetting(fuzz::Text(data, size));
  return 0;
}
