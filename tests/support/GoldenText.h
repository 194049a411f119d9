#pragma once
// Golden text dumps: what a screen shows (texts, counts, states) compared
// with a file kept beside the tests. CARPARK_UPDATE_GOLDEN=1 writes the file
// instead, for a change someone has looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// `relativePath` is below the source tree (tests/.../golden/name.txt).
inline ::testing::AssertionResult MatchesGolden(const std::string& relativePath, const std::string& text) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  const std::filesystem::path path = std::filesystem::path(src ? src : ".") / relativePath;
  const char* update = std::getenv("CARPARK_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return ::testing::AssertionSuccess() << "written " << path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no golden file " << path << "; the text is:\n" << text;
  std::stringstream kept;
  kept << in.rdbuf();
  if (kept.str() == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " differs; the text is now:\n" << text << "\nkept:\n" << kept.str();
}

}  // namespace testsupport
