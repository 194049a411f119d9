/*
 * Tests the keyword table from two sides: lines handed straight to AddKeywords, and an
 * XXTEA-encrypted file that LoadKeywords reads while the harness steps frames. The table is
 * static, so the fixture clears it before and after each test. GetValue looks a name up and gives
 * the name itself back when no entry matches, which is why a missing or unreadable file leaves
 * names plain.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/KeywordEncryption.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

class KeywordTableTest : public ::testing::Test {
 protected:
  void SetUp() override { KeywordEncryption::ResetForTests(); }
  void TearDown() override { KeywordEncryption::ResetForTests(); }

  // The folder is made first because an ofstream creates only the file itself.
  void WriteKeywordFile(const std::string& text) {
    std::filesystem::path p(KeywordEncryption::FilePath());
    std::filesystem::create_directories(p.parent_path());
    auto bytes = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), CipherKeys::StoredTextKey());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Runs the loading routine to its end on the harness's frames.
  void Load() {
    engine::RoutineHost host;
    bool done = false;
    // The flag goes in as a parameter because a coroutine keeps its parameters in its own frame; a
    // capture would die with this temporary lambda before the routine resumes.
    host.StartRoutine([](bool* flag) -> engine::Routine {
      co_await KeywordEncryption::LoadKeywords();
      *flag = true;
    }(&done));
    // The bound of 300 frames turns a routine that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 300 && !done; ++i) harness.Step();
    ASSERT_TRUE(done);
  }

  testsupport::EngineHarness harness;
};

TEST_F(KeywordTableTest, LinesOfTheKeywordText) {
  KeywordEncryption::AddKeywords(
      "CarPark|cp01\r\n"
      " padded |  spaced value \t\n"
      "CarPark|later\n"
      "a|b|c\n"
      "no bar here\n"
      "\n"
      "last|end");
  struct Case {
    const char* name;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"carriage return dropped from the value", "CarPark", "cp01"},
      {"blanks around the key kept", " padded ", "spaced value"},
      {"trimmed key is another key", "padded", "padded"},
      {"two bars ignored", "a", "a"},
      {"last line without line feed", "last", "end"},
      {"unknown name maps to itself", "OtherGame", "OtherGame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeywordEncryption::GetValue(c.key), c.expected);
  }
  // Seven lines leave three entries: CarPark, " padded " and last. The second CarPark does not
  // replace the first.
  EXPECT_EQ(KeywordEncryption::Count(), 3u);
}

TEST_F(KeywordTableTest, LoadsTheEncryptedBuildFile) {
  EXPECT_EQ(KeywordEncryption::FilePath(),
            engine::Application::StreamingAssetsPath() + "/" + AppSetting::PlatformName() + "/buildpackege");
  WriteKeywordFile("KwGame|k9x\nother|y\n");
  Load();
  EXPECT_EQ(KeywordEncryption::GetValue("KwGame"), "k9x");
  AppSetting::SetMineGameName("KwGame");
  // The game's streaming folder goes by its stored name.
  EXPECT_NE(AppSetting::StreamingAssetsPath().find("/k9x/"), std::string::npos);
}

TEST_F(KeywordTableTest, MissingOrForeignFileLeavesNamesPlain) {
  Load();
  EXPECT_TRUE(harness.Log().Contains("关键字："));
  EXPECT_EQ(KeywordEncryption::Count(), 0u);
  EXPECT_EQ(KeywordEncryption::GetValue("KwGame"), "KwGame");

  std::filesystem::path p(KeywordEncryption::FilePath());
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << "plain text, not encrypted";
  Load();
  EXPECT_EQ(KeywordEncryption::Count(), 0u);
}

}  // namespace
