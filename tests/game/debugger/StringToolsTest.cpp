// The console's path splitting and text limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/debugger/StringTools.h"

namespace {

using Paths = std::vector<std::string>;

TEST(StringTools, PathsSplitOnSlashesElseBackslashesAndKeepEmptySegments) {
  struct Case {
    const char* path;
    Paths segments;
  };
  const Case cases[] = {
      {"a/b", {"a", "b"}},
      {"a\\b", {"a", "b"}},
      {"a//b", {"a", "", "b"}},
      {"", {""}},
      {"GM", {"GM"}},
      {"a/b\\c", {"a", "b\\c"}},  // a slash wins: the backslash stays in its segment
      {"/a", {"", "a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringTools::GetPaths(c.path), c.segments) << c.path;
  }
  EXPECT_EQ(StringTools::GetPath({"Other", "Information", "System"}), "Other/Information/System");
  EXPECT_EQ(StringTools::GetPath({}), "");
}

TEST(StringTools, TextsBeyondSixteenThousandCharactersAreCut) {
  EXPECT_EQ(StringTools::GetTextInLimit(std::string(16000, 'x')), std::string(16000, 'x'));
  const std::string cut = StringTools::GetTextInLimit(std::string(16001, 'x'));
  EXPECT_EQ(cut.size(), 16006u);
  EXPECT_EQ(cut.substr(15999), "x......");
  // Characters, not bytes: 16000 three-byte characters stay whole, one more is cut after a whole one.
  std::string wide;
  for (int i = 0; i < 16000; ++i) wide += "停";
  EXPECT_EQ(StringTools::GetTextInLimit(wide), wide);
  EXPECT_EQ(StringTools::GetTextInLimit(wide + "车"), wide + "......");
}

}  // namespace
