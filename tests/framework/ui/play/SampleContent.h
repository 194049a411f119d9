#pragma once
// The repository's content with the sample windows, their atlas and their
// texts added: what the on-screen tests of the framework's UI boot over.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace uisample {

inline std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void ComposeContent(const std::filesystem::path& out) {
  namespace fs = std::filesystem;
  const fs::path src = std::getenv("CARPARK_SOURCE_DIR") ? std::getenv("CARPARK_SOURCE_DIR") : ".";
  fs::copy(src / "content", out, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const fs::path sample = src / "tests/framework/ui/content";
  fs::copy(sample / "UI", out / "UI", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::copy(sample / "UIAtlas", out / "UIAtlas", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  auto shipped = nlohmann::json::parse(Read(out / "lang/LanguageConfig.json"));
  const auto mine = nlohmann::json::parse(Read(sample / "lang/LanguageConfig.json"));
  for (const auto& row : mine["Datas"]) shipped["Datas"].push_back(row);
  // As a plain list: the start-up's table reader reads from the first "[" to its end.
  std::ofstream(out / "lang/LanguageConfig.json") << shipped["Datas"].dump(1);
}

}  // namespace uisample
