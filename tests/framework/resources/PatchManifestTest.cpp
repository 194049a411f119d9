/*
 * Checks how patch manifest text is read and looked up. The first line is a header split at "|",
 * and each further line describes one element. Parsing happens in the constructor, so tests build
 * a manifest from a string and query it at once; the readers at the end add a folder path and
 * flags to the elements found.
 */
#include <gtest/gtest.h>

#include "framework/resources/PatchManifest.h"
#include "tests/support/LogCapture.h"

using namespace GameFrame;

namespace {

struct HeaderCase {
  const char* text;
  bool valid;
  int version;
  bool encrypted;
  const char* seed;  // nullptr: none
};

class ManifestHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ManifestHeader, ReadsVersionEncryptionAndSeed) {
  const auto c = GetParam();
  PatchManifest m(c.text);
  EXPECT_EQ(m.IsValid(), c.valid) << m.Error();
  // The other fields are compared only for a header that parsed.
  if (!c.valid) return;
  EXPECT_EQ(m.ResourceVersion, c.version);
  EXPECT_EQ(m.IsEncrypAB, c.encrypted);
  EXPECT_EQ(m.RandomSeed().has_value(), c.seed != nullptr);
  if (c.seed) {
    EXPECT_EQ(*m.RandomSeed(), c.seed);
  }
}

// A fourth field turns encryption on even when it is empty: "7|1.0|x|" is encrypted with an empty
// seed, "7|1.0|x" is not. Spaces around the version are ignored, and the seed ends before the line
// break, so no CR gets into it.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestHeader,
                         ::testing::Values(HeaderCase{"7", false, 0, false, nullptr},
                                           HeaderCase{"7|1.0", true, 7, false, nullptr},
                                           HeaderCase{" -3 |1.0|x", true, -3, false, nullptr},
                                           HeaderCase{"7|1.0|x|", true, 7, true, ""},
                                           HeaderCase{"7|1.0|x|key|more", true, 7, true, "key"},
                                           HeaderCase{"7|1.0|x|key\r\nA|f|m|1", true, 7, true, "key"},
                                           HeaderCase{"seven|1.0", false, 0, false, nullptr}));

TEST(PatchManifest, ElementLinesByFieldCount) {
  testsupport::LogCapture log;
  // Only a line with exactly five fields carries its own version: b gets 4, while a with four
  // fields and c with six take the header's 9. Too few fields, a size that is no number, or an
  // unsafe file name drops just that line.
  PatchManifest m(
      "9|v\r\n"
      "a.engine3d|fa|m1|10\r\n"
      "b.engine3d|fb|m2|20|4\r\n"
      "c.engine3d|fc|m3|30|4|extra\r\n"
      "d|fd|m\r\n"
      "e.engine3d|fe|m|not-a-size\r\n"
      "a.engine3d|other|m|1\r\n"
      "f.engine3d|../outside|m|1\n"
      "g.engine3d|/abs|m|1\n"
      "h.engine3d|dir\\x|m|1\n"
      "\n");
  ASSERT_TRUE(m.IsValid());
  PatchElement e;
  ASSERT_TRUE(m.TryGetValue("a.engine3d", e));
  EXPECT_EQ(e.ObfuscatorName, "fa");  // the first of a duplicate name stays
  EXPECT_EQ(e.Size, 10u);
  EXPECT_EQ(e.Version, 9);
  ASSERT_TRUE(m.TryGetValue("b.engine3d", e));
  EXPECT_EQ(e.Version, 4);
  ASSERT_TRUE(m.TryGetValue("c.engine3d", e));
  EXPECT_EQ(e.Version, 9);
  EXPECT_EQ(e.Size, 30u);  // no CR left in the last field
  for (const char* skipped : {"d", "e.engine3d", "f.engine3d", "g.engine3d", "h.engine3d"})
    EXPECT_FALSE(m.TryGetValue(skipped, e)) << skipped;
  EXPECT_FALSE(m.TryGetValue("A.engine3d", e));  // names compare exactly
  // Of the nine element lines a, b and c remain; five are rejected and one is a duplicate.
  EXPECT_EQ(m.Elements().size(), 3u);
  EXPECT_TRUE(log.Contains("重复的资源名"));
}

TEST(PatchManifest, EmptyTextListsNothing) {
  testsupport::LogCapture log;
  PatchManifest m("");
  // Empty text counts as a valid manifest without elements and is only logged, whereas a header
  // with a single field is invalid.
  EXPECT_TRUE(m.IsValid());
  EXPECT_TRUE(m.Elements().empty());
  EXPECT_TRUE(log.Contains("清单文件为空"));
}

// Stored names are joined to a folder path, so each form that could leave that folder is refused,
// as are empty and "." segments.
TEST(PatchManifest, SafeNames) {
  for (const char* ok : {"abc.bin", "dir/abc.bin"}) EXPECT_TRUE(PatchManifest::IsSafeRelativeName(ok)) << ok;
  for (const char* bad : {"", "..", "a/../b", "/etc/passwd", "\\x", "C:x", "a//b", "./a"})
    EXPECT_FALSE(PatchManifest::IsSafeRelativeName(bad)) << bad;
}

TEST(PatchManifest, ReadersGiveFolderPathsAndFlags) {
  testsupport::LogCapture log;
  RemotePatchManifestReader remote("1|v|x|seed\na.engine3d|fa|m|1\n", "/packs/p1", 1);
  auto b = remote.GetAssetBundleInfo("a.engine3d");
  EXPECT_EQ(b.LocalPath, "/packs/p1/fa");
  EXPECT_TRUE(b.IsEncrypAB);
  // The last constructor argument feeds this flag: 1 sets it for a bundle and 2 does not, while a
  // raw asset has it unset even with 1.
  EXPECT_TRUE(b.IsInAPP);
  EXPECT_FALSE(remote.GetRawAssetInfo("a.engine3d").IsInAPP);
  EXPECT_FALSE(log.Contains("seed"));  // the key never reaches the log
  // An unknown name gives an info with an empty path and a log line, so callers must check the
  // path before using it.
  EXPECT_TRUE(remote.GetAssetBundleInfo("missing").LocalPath.empty());
  EXPECT_TRUE(log.Contains("Not found element in patch manifest : missing"));
  RemotePatchManifestReader fastFollow("1|v\na.engine3d|fa|m|1\n", "/packs/p2", 2);
  EXPECT_FALSE(fastFollow.GetAssetBundleInfo("a.engine3d").IsInAPP);
}

}  // namespace
