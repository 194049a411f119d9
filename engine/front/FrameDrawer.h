#pragma once

struct SDL_Renderer;

namespace engine {

class Engine;

// Draws one frame of an engine into an SDL renderer: every camera's world,
// then every canvas. Keeps the renderer's copies of textures and glyphs.
class FrameDrawer {
 public:
  explicit FrameDrawer(SDL_Renderer* renderer);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  void Draw(Engine& engine, int width, int height);

 private:
  SDL_Renderer* renderer_;
};

}  // namespace engine
