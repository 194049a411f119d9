/*
 * Makes small content files for tests in memory (text, PNG headers, silent sounds), packs a
 * content folder through GameFrame::PackContent and finds the build's folders. The two lookups at
 * the end both read CARPARK_BINARY_DIR but part ways when it is unset or empty: one returns an
 * empty path, the other falls back to the working folder.
 */
#include "tests/support/ContentPack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace testsupport {

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string PngHeader(uint32_t w, uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // Highest byte first, as PNG wants: 720 becomes 00 00 02 D0.
  auto be = [&](uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  be(13);
  s += "IHDR";
  be(w);
  be(h);
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  s += std::string("\x08\x06\x00\x00\x00", 5);
  be(0);
  return s;
}

std::string Wav(uint32_t samples) {
  std::string b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  b += "RIFF";
  // The 36 bytes between this field and the samples, plus two bytes a sample: 100 samples give
  // 236.
  u32(36 + samples * 2);
  b += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  b += "data";
  u32(samples * 2);
  b.append(samples * 2, '\0');
  return b;
}

GameFrame::PackResult PackTestContent(const std::filesystem::path& contentDir, const std::filesystem::path& streamingDir,
                                      GameFrame::PackOptions options) {
  options.contentDir = contentDir.string();
  options.outDir = streamingDir.string();
  GameFrame::PackResult r = GameFrame::PackContent(options);
  EXPECT_TRUE(r.ok) << r.error;
  return r;
}

std::filesystem::path ShippedStreamingAssets() {
  const char* bin = std::getenv("CARPARK_BINARY_DIR");
  if (!bin || !*bin) return {};
  return std::filesystem::path(bin) / "content" / "streaming";
}

std::filesystem::path ArtefactPath(const std::string& fileName) {
  const char* bin = std::getenv("CARPARK_BINARY_DIR");
  std::filesystem::path dir = std::filesystem::path(bin && *bin ? bin : ".") / "artefacts";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / fileName;
}

}  // namespace testsupport
