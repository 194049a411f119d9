#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/front/ImageCodec.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// PNG bytes of a 2 x 3 image whose top row is red and the rest blue, half transparent at the bottom right.
std::vector<uint8_t> Png() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 3, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x)
      px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, y == 0 ? 255 : 0, 0, y == 0 ? 0 : 255,
                                               (x == 1 && y == 2) ? 128 : 255);
  std::vector<uint8_t> out(4096);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  IMG_SavePNG_RW(s, rw, 0);
  out.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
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
  EXPECT_EQ(tex.GetPixel32(1, 0), Color32(0, 0, 255, 128));
}

TEST(ImageCodec, BytesThatAreNoImageLeaveTheTextureAsItWas) {
  InstallImageDecoder();
  Texture2D tex(4, 4);
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(tex.LoadImage(junk));
  EXPECT_FALSE(tex.LoadImage({}));
  auto png = Png();
  png.resize(png.size() / 2);  // cut short
  EXPECT_FALSE(tex.LoadImage(png));
  EXPECT_EQ(tex.Width(), 4);
}

}  // namespace
