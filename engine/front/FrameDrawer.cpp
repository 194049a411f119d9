#include "engine/front/FrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TextureCache.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A camera's pixel rectangle (bottom-up) as SDL's top-down one, within the target.
SDL_Rect ToSdl(const Rect& r, int width, int height) {
  int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
  int x1 = std::clamp(static_cast<int>(std::lround(r.x + r.width)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::lround(height - (r.y + r.height))), 0, height);
  int y1 = std::clamp(static_cast<int>(std::lround(height - r.y)), 0, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::make_unique<TextPainter>(renderer, std::move(fonts))),
      world_(std::make_unique<WorldPainter>(renderer, *textures_)) {}

FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::Draw(Engine& engine, int width, int height) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (Camera* cam : Camera::AllCameras()) {
    if (cam->TargetTexture()) continue;  // pictures into textures are not drawn to the screen
    DrawCamera(*cam, width, height);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  textures_->EndFrame();
  text_->EndFrame();
  // The renderer batches; an offscreen image is read right after this.
  SDL_RenderFlush(renderer_);
}

void FrameDrawer::DrawCamera(const Camera& cam, int width, int height) {
  SDL_Rect vp = ToSdl(cam.PixelRect(), width, height);
  if (vp.w <= 0 || vp.h <= 0) return;
  SDL_RenderSetClipRect(renderer_, &vp);
  if (cam.ClearFlags() == CameraClearFlags::SolidColor || cam.ClearFlags() == CameraClearFlags::Skybox) {
    Color bg = cam.BackgroundColor();
    SDL_SetRenderDrawColor(renderer_, To8(bg.r), To8(bg.g), To8(bg.b), 255);
    SDL_RenderFillRect(renderer_, &vp);
  }
  world_->Draw(cam, GatherWorld(cam), height);
}

std::vector<WorldItem> FrameDrawer::GatherWorld(const Camera& cam) {
  return {};
}

}  // namespace engine
