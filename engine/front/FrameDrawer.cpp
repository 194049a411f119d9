#include "engine/front/FrameDrawer.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

FrameDrawer::FrameDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::Draw(Engine& engine, int width, int height) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The renderer batches; an offscreen image is read right after this.
  SDL_RenderFlush(renderer_);
}

}  // namespace engine
