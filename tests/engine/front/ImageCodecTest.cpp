/*
 * Builds a small PNG by hand and loads it through the texture class to check size, row order and
 * alpha, then checks that broken input is refused. Put32 and Chunk supply the container format and
 * zlib the packed pixels, so only the decoding side is code under test. Each test installs the
 * decoder before its first load.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "engine/front/ImageCodec.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Most significant byte first, as PNG requires: 258 is written as 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, while the checksum covers type and data together, hence the
// joined body. The type must have at least four characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// PNG bytes of a 2 x 3 image whose top row is red and the rest blue, half
// transparent at the bottom right; written here so that the decoder is
// checked against bytes it did not make.
std::vector<uint8_t> Png() {
  // Each row is one filter byte and two four-byte pixels, so three rows make 27 bytes.
  std::vector<uint8_t> raw;
  for (int y = 0; y < 3; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < 2; ++x)
      raw.insert(raw.end(), {uint8_t(y == 0 ? 255 : 0), 0, uint8_t(y == 0 ? 0 : 255),
                             uint8_t((x == 1 && y == 2) ? 128 : 255)});
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  // The buffer starts at zlib's worst-case size; compress then stores the real length in
  // packedSize, and without the resize below unused bytes would end up in the chunk.
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, 2);
  Put32(header, 3);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

TEST(ImageCodec, TexturesLoadFromPngBytesBottomRowFirst) {
  InstallImageDecoder();
  ASSERT_TRUE(Texture2D::HasImageDecoder());
  Texture2D tex(1, 1);
  auto bytes = Png();
  ASSERT_TRUE(tex.LoadImage(bytes));
  EXPECT_EQ(tex.Width(), 2);
  EXPECT_EQ(tex.Height(), 3);
  EXPECT_EQ(tex.GetPixel32(0, 2), Color32(255, 0, 0, 255));  // the image's top row
  EXPECT_EQ(tex.GetPixel32(0, 0), Color32(0, 0, 255, 255));
  // Image row y lands at texture row 2 - y, so the half-transparent pixel in the last image row is
  // read at y = 0.
  EXPECT_EQ(tex.GetPixel32(1, 0), Color32(0, 0, 255, 128));
}

TEST(ImageCodec, BytesThatAreNoImageLeaveTheTextureAsItWas) {
  InstallImageDecoder();
  Texture2D tex(4, 4);
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(tex.LoadImage(junk));
  EXPECT_FALSE(tex.LoadImage({}));
  auto png = Png();
  // The signature and header chunk fill the first 33 bytes and survive the cut, so the refusal has
  // to come from the incomplete data after them.
  png.resize(png.size() / 2);  // cut short
  EXPECT_FALSE(tex.LoadImage(png));
  EXPECT_EQ(tex.Width(), 4);
}

}  // namespace
