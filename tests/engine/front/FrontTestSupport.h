#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fronttest {

// Where tests keep pictures for a person to look at: the build folder's
// artefacts/ when CTest runs them, else the working folder's.
inline std::filesystem::path ArtefactPath(const std::string& name) {
  const char* bin = std::getenv("CARPARK_BINARY_DIR");
  std::filesystem::path dir = std::filesystem::path(bin && *bin ? bin : ".") / "artefacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / name;
}

}  // namespace fronttest
