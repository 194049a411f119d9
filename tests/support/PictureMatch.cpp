/*
 * Draws one frame and either stores it as the reference picture or compares it with the stored
 * one. The comparison takes each pixel's largest channel change and judges two things: how many
 * pixels exceed the per-pixel limit, and the mean over the whole picture. Both must hold, so a few
 * strong changes and a faint change everywhere are each caught.
 */
#include "tests/support/PictureMatch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/front/ImageCodec.h"
#include "engine/front/SdlFrontEnd.h"

namespace testsupport {

namespace {

// Under the build's artefacts folder, where the picture tests leave their PNGs.
std::filesystem::path Drawn(const std::filesystem::path& reference) {
  const char* bin = std::getenv("CARPARK_BINARY_DIR");
  std::filesystem::path dir = std::filesystem::path(bin && *bin ? bin : ".") / "artefacts";
  std::filesystem::create_directories(dir);
  return dir / (reference.stem().string() + "_drawn.png");
}

}  // namespace

::testing::AssertionResult MatchesPicture(engine::SdlFrontEnd& front, engine::Engine& engine,
                                          const std::string& relativePath, PictureTolerance tolerance) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  const std::filesystem::path path = std::filesystem::path(src ? src : ".") / relativePath;
  front.Draw(engine);
  const char* update = std::getenv("CARPARK_UPDATE_PICTURES");
  // Only the exact value "1" writes the reference; nothing is compared in that case, so the run
  // succeeds whenever the file can be written.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    if (!front.SavePng(engine, path.string())) return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess() << "written " << path;
  }
  const std::string drawn = Drawn(path).string();
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<engine::Color32> kept;  // bottom row first
  // A missing file reads as no bytes, so it ends here together with a picture that does not
  // decode.
  if (bytes.empty() || !engine::DecodeImage(bytes, w, h, kept)) {
    front.SavePng(engine, drawn);
    return ::testing::AssertionFailure() << "no reference picture " << path << "; drawn: " << drawn;
  }
  if (w != front.Width() || h != front.Height()) {
    return ::testing::AssertionFailure() << path << " is " << w << "x" << h << ", the frame " << front.Width() << "x"
                                         << front.Height();
  }
  size_t differing = 0;
  double total = 0;
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color32 a = front.PixelAt(x, y);
      // The decoded rows start at the bottom while y counts from the top, so they are flipped:
      // with h = 100, y = 0 reads row 99.
      const engine::Color32 b = kept[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      total += d;
      if (d > tolerance.pixelDelta) ++differing;
      if (d > worst) worst = d, worstX = x, worstY = y;
    }
  const double pixels = static_cast<double>(w) * static_cast<double>(h);
  const double mean = total / pixels;
  // At the default share a 640x360 frame has 230400 pixels, so up to 1152 may differ.
  if (static_cast<double>(differing) <= tolerance.differingShare * pixels && mean <= tolerance.meanDelta)
    return ::testing::AssertionSuccess();
  front.SavePng(engine, drawn);
  return ::testing::AssertionFailure() << path << ": " << differing << " of " << static_cast<size_t>(pixels)
                                       << " pixels differ, mean change " << mean << ", worst " << worst << " at ("
                                       << worstX << ", " << worstY << "); drawn: " << drawn;
}

}  // namespace testsupport
