#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/storage/CipherKeys.h"

using GameFrame::CipherKeys;

namespace {

TEST(CipherKeysTest, BuiltInValuesConfigurationAndSetters) {
  CipherKeys::Reset();
  EXPECT_EQ(CipherKeys::RecordKey(), "Kemvar");
  EXPECT_EQ(CipherKeys::StoredTextKey(), "FalRiqun");
  EXPECT_EQ(CipherKeys::DefaultFileKey(), "PomeKaTrul");
  EXPECT_EQ(CipherKeys::DefaultMessageKey(), "qertplonvikashumbrode");

  struct Case {
    const char* variable;
    const std::string& (*read)();
  } cases[] = {{"CARPARK_RECORD_KEY", &CipherKeys::RecordKey},
               {"CARPARK_STORED_TEXT_KEY", &CipherKeys::StoredTextKey},
               {"CARPARK_DEFAULT_FILE_KEY", &CipherKeys::DefaultFileKey},
               {"CARPARK_MESSAGE_KEY", &CipherKeys::DefaultMessageKey}};
  for (const auto& c : cases) {
    std::string before = c.read();
    ::setenv(c.variable, "configured", 1);
    CipherKeys::Reset();
    EXPECT_EQ(c.read(), "configured") << c.variable;
    ::setenv(c.variable, "", 1);  // an empty value keeps the built-in one
    CipherKeys::Reset();
    EXPECT_EQ(c.read(), before) << c.variable;
    ::unsetenv(c.variable);
  }

  CipherKeys::SetRecordKey("r");
  CipherKeys::SetStoredTextKey("s");
  CipherKeys::SetDefaultFileKey("d");
  CipherKeys::SetDefaultMessageKey("m");
  EXPECT_EQ(CipherKeys::RecordKey() + CipherKeys::StoredTextKey() + CipherKeys::DefaultFileKey() +
                CipherKeys::DefaultMessageKey(),
            "rsdm");
  CipherKeys::Reset();
  EXPECT_EQ(CipherKeys::RecordKey(), "Kemvar");
}

}  // namespace
