/*
 * Pairs a 32-bit surface with a software renderer that draws straight into its memory, so that
 * pixels can be read or saved without a window. Flush must come between drawing and reading, as
 * SDL may hold draw calls back.
 */
#include "engine/front/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(int width, int height) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());  // private constructor
  t->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (t->surface_) t->renderer_ = SDL_CreateSoftwareRenderer(t->surface_);
  // Catches both failures, as without a surface the renderer stays null; the destructor then frees
  // whatever was made.
  if (!t->renderer_) {
    Log::Error(std::string("offscreen image: ") + SDL_GetError());
    return nullptr;
  }
  t->width_ = width;
  t->height_ = height;
  return t;
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer goes first because it draws into the surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Clear(Color32 c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void OffscreenTarget::Flush() { SDL_RenderFlush(renderer_); }

Color32 OffscreenTarget::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color32(0, 0, 0, 0);
  // pitch counts bytes, so the row is found on a byte pointer and x on a pixel pointer.
  Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
  Color32 c;
  SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenTarget::SavePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

}  // namespace engine
