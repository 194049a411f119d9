/*
 * Checks that GZipCompressString and GZipDecompressString undo each other by way of Base64 text,
 * and that text which cannot be unpacked comes back as it was, with a warning logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/storage/Base64.h"
#include "framework/storage/StatistUtils.h"
#include "tests/support/LogCapture.h"

using GameFrame::Base64;
using GameFrame::StatistUtils;

namespace {

TEST(StatistUtilsTest, CompressedTextIsBase64OfAGzipMemberAndReadsBack) {
  const std::string big(20000, 'x');
  for (const std::string& text : {std::string("{\"a\":1}"), std::string("活动数据 ✓"), big}) {
    const std::string packed = StatistUtils::GZipCompressString(text);
    auto bytes = Base64::Decode(packed);
    // A GZip member spends 10 bytes on its header and 8 on its trailer, so one with content is
    // longer than 18.
    ASSERT_TRUE(bytes && bytes->size() > 18) << text.substr(0, 20);
    EXPECT_EQ((*bytes)[0], 0x1f);
    EXPECT_EQ((*bytes)[1], 0x8b);
    EXPECT_EQ(StatistUtils::GZipDecompressString(packed), text);
  }
  EXPECT_LT(StatistUtils::GZipCompressString(big).size(), 1000u);
  EXPECT_EQ(StatistUtils::GZipCompressString(""), "");
  EXPECT_EQ(StatistUtils::GZipDecompressString(""), "");
}

TEST(StatistUtilsTest, UnreadableInputIsReturnedUnchangedWithAWarning) {
  std::string truncated = StatistUtils::GZipCompressString(std::string(500, 'y'));
  auto bytes = *Base64::Decode(truncated);
  // Cutting the bytes and encoding them again keeps the Base64 valid, so the fault lies in the
  // GZip data alone.
  bytes.resize(bytes.size() / 2);
  truncated = Base64::Encode(bytes);
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain JSON", "{\"datas\":[]}"},
      {"Base64 of no GZip", Base64::Encode(std::string_view("hello world"))},
      {"truncated member", truncated},
  };
  for (const auto& c : cases) {
    testsupport::LogCapture log;
    EXPECT_EQ(StatistUtils::GZipDecompressString(c.text), c.text) << c.name;
    EXPECT_TRUE(log.Contains("解压缩出错: ")) << c.name;
  }
  // The byte-level call signals failure with an empty result instead of returning its input.
  EXPECT_FALSE(StatistUtils::Decompress(*Base64::Decode(truncated)));
}

}  // namespace
