/*
 * Decodes an image held in memory by way of two SDL surfaces and hands the result to Texture2D as
 * its decoder.
 */
#include "engine/front/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/Texture.h"

static_assert(sizeof(engine::Color32) == 4, "pixels are copied as RGBA bytes");

namespace engine {

bool DecodeImage(std::span<const uint8_t> bytes, int& width, int& height, std::vector<Color32>& pixels) {
  // SDL takes the size as an int, so longer input is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  // The 1 makes SDL_image close rw, also when loading fails.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return false;
  // RGBA32 means the bytes R, G, B, A in memory on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // SDL's rows run top down; the texture's bottom up.
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by pitch, which may exceed width * 4.
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::memcpy(&pixels[static_cast<size_t>(height - 1 - y) * width], src, static_cast<size_t>(width) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

void InstallImageDecoder() { Texture2D::SetImageDecoder(DecodeImage); }

}  // namespace engine
