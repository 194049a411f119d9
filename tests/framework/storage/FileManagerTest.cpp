#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/DurableFile.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/XXTEAHelper.h"
#include "tests/framework/ReportSpy.h"
#include "tests/support/EngineHarness.h"

namespace fs = std::filesystem;
using GameFrame::FileManager;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class FileManagerTest : public ::testing::Test {
 protected:
  FileManagerTest() { files.ResetForTests(); }
  std::string P(const std::string& leaf) const { return (dir.Path() / leaf).string(); }
  std::span<const uint8_t> B(std::string_view s) { return GameFrame::XXTEAHelper::AsBytes(s); }

  testsupport::EngineHarness harness;
  testsupport::TempDir dir;
  testsupport::ReportSpy report;
  testsupport::SdkSpy sdk;
  FileManager& files = FileManager::Instance();
};

TEST_F(FileManagerTest, SaveViaTempReplacesOrCreatesTheFile) {
  EXPECT_TRUE(files.SaveBytesViaTemp(P("a/b/rec.txt"), B("first")));
  EXPECT_EQ(ReadAll(P("a/b/rec.txt")), "first");
  EXPECT_TRUE(files.SaveBytesViaTemp(P("a/b/rec.txt"), B("second, longer")));
  EXPECT_EQ(ReadAll(P("a/b/rec.txt")), "second, longer");
  EXPECT_TRUE(files.SaveBytesViaTemp(P("a/b/rec.txt"), B("")));
  EXPECT_EQ(ReadAll(P("a/b/rec.txt")), "");
  for (const auto& e : fs::directory_iterator(P("a/b"))) EXPECT_EQ(e.path().filename(), "rec.txt");
  EXPECT_TRUE(report.errors.empty());
}

TEST_F(FileManagerTest, AFailedSaveViaTempLeavesTheOldFile) {
  WriteAll(P("rec.txt"), "old content");
  std::string temp;
  struct Case {
    const char* name;
    std::function<void()> obstruct;
    std::function<void()> clear;
  } cases[] = {
      {"temporary path is a folder", [&] { fs::create_directories(temp); }, [] {}},
      {"temporary path is a folder with content",
       [&] { WriteAll(temp + "/x", "x"); }, [&] { fs::remove_all(temp); }},
  };
  for (const auto& c : cases) {
    report.errors.clear();
    temp = engine::NextTempPath(P("rec.txt"));
    c.obstruct();
    testsupport::LogCapture log;
    EXPECT_FALSE(files.SaveBytesViaTemp(P("rec.txt"), B("new content"))) << c.name;
    EXPECT_EQ(ReadAll(P("rec.txt")), "old content") << c.name;
    ASSERT_EQ(report.errors.size(), 1u) << c.name;
    EXPECT_EQ(report.errors[0].first, 1005) << c.name;
    EXPECT_EQ(report.errors[0].second.rfind("path=" + P("rec.txt") + "  tempFilePath=" + temp +
                                                " exceptionName=",
                                            0),
              0u)
        << c.name;
    EXPECT_TRUE(log.Contains("存储数据发生异常：")) << c.name;
    c.clear();
    EXPECT_FALSE(fs::exists(temp)) << c.name;
  }
}

TEST_F(FileManagerTest, SaveErrorToastAtMostEveryThreeSeconds) {
  files.ShowSaveErrorToast();
  harness.StepSeconds(1.0f);
  files.ShowSaveErrorToast();
  EXPECT_EQ(sdk.toasts.size(), 1u);
  harness.StepSeconds(2.5f);
  files.ShowSaveErrorToast();
  EXPECT_EQ(sdk.toasts.size(), 2u);
  EXPECT_EQ(sdk.toasts[0], "GF.SaveDataError");  // the key, until a text lookup is registered
  FileManager::SetTextLookup([](const std::string& key) { return "保存失败"; });
  harness.StepSeconds(3.5f);
  files.ShowSaveErrorToast();
  FileManager::SetTextLookup({});
  EXPECT_EQ(sdk.toasts.back(), "保存失败");
}

TEST_F(FileManagerTest, InPlaceWriteFailureShowsTheToast) {
  fs::create_directories(P("blocked.txt"));  // a folder where the file should go
  EXPECT_FALSE(files.SaveFile(P("blocked.txt"), "x"));
  EXPECT_EQ(sdk.toasts.size(), 1u);
  EXPECT_TRUE(files.SaveFile(P("ok/t.txt"), "文本"));
  EXPECT_EQ(ReadAll(P("ok/t.txt")), "文本");  // UTF-8, no byte-order mark
}

TEST_F(FileManagerTest, ReadingHonoursByteOrderMarks) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain UTF-8", "abc", "abc"},
      {"UTF-8 mark", "\xEF\xBB\xBF" "abc", "abc"},
      {"UTF-16LE mark", std::string("\xFF\xFE" "a\0\x2D\x4E", 6), "a中"},
      {"UTF-16BE mark", std::string("\xFE\xFF\0a\x4E\x2D", 6), "a中"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    WriteAll(P("r.txt"), c.bytes);
    EXPECT_EQ(files.ReadFileText(P("r.txt")), c.text) << c.name;
  }
  EXPECT_EQ(files.ReadFileText(P("missing.txt")), "");
  EXPECT_FALSE(files.ReadFileBytes(P("missing.txt")).has_value());
}

TEST_F(FileManagerTest, EncryptedTextsUseTheStoredTextKey) {
  std::string plain = "key|value\nother|x";
  auto enc = GameFrame::XXTEAHelper::Encrypt(B(plain), std::string_view(GameFrame::CipherKeys::StoredTextKey()));
  WriteAll(P("kw"), std::string(enc.begin(), enc.end()));
  EXPECT_EQ(files.ReadFilByEncrypt(P("kw")), plain);
  EXPECT_EQ(files.DecryptString(enc), plain);
  EXPECT_EQ(files.ReadFilByEncrypt(P("missing")), "");
  EXPECT_EQ(files.DecryptString(std::vector<uint8_t>{1, 2, 3}), "");  // one word: not a cipher text
}

TEST_F(FileManagerTest, CopyDeleteAndEmptyFolders) {
  // A file standing where the destination's folder must go is removed.
  WriteAll(P("src.txt"), "data");
  WriteAll(P("dest"), "in the way");
  files.CopyFile(P("src.txt"), P("dest/copy.txt"));
  EXPECT_TRUE(fs::is_directory(P("dest")));
  EXPECT_EQ(ReadAll(P("dest/copy.txt")), "data");
  files.CopyFile(P("nothing.txt"), P("dest/none.txt"));
  EXPECT_FALSE(fs::exists(P("dest/none.txt")));

  WriteAll(P("tree/a.txt"), "a");
  WriteAll(P("tree/sub/b.txt"), "b");
  WriteAll(P("tree/sub/deeper/c.txt"), "c");
  files.DeletDir(P("tree"));
  EXPECT_TRUE(fs::is_directory(P("tree")));
  EXPECT_TRUE(fs::is_empty(P("tree")));
  files.DeletDir(P("no-such-folder"));  // nothing happens
  EXPECT_FALSE(fs::exists(P("no-such-folder")));

  files.DelFile(P("src.txt"));
  EXPECT_FALSE(fs::exists(P("src.txt")));
  files.DelFile(P("src.txt"));
}

}  // namespace
