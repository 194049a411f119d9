#pragma once
#include <optional>
#include <vector>

#include "engine/math/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Canvas;
class GameObject;
class TextureCache;
class UIParticle;

// Draws the canvases over the world: every sorting canvas (roots and those
// that override sorting) in sorting-layer and order, each one's graphics in
// hierarchy order from their vertex streams. Masks clip their children to
// their rectangle's screen box.
class CanvasPainter {
 public:
  CanvasPainter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

  // The canvases in the order they are drawn.
  static std::vector<Canvas*> DrawingOrder();
  // SDL's software renderer draws two triangles as one rectangle copy or
  // fill, several times faster, when they are an upright rectangle written
  // as (top left, bottom left, bottom right), (top left, bottom right, top
  // right); UI quads of one colour are rewritten into that order. `verts`
  // are in SDL's pixels.
  static void OrderQuadsForSdl(const std::vector<SDL_Vertex>& verts, std::vector<int>& idx);

  void DrawAll(int width, int height);
  void DrawCanvas(Canvas& canvas, int width, int height);
  int GraphicsDrawn() const { return graphicsDrawn_; }

 private:
  void DrawObject(GameObject* g, const Canvas& root, std::optional<Rect> clip);
  void ApplyClip(const std::optional<Rect>& clip);
  // A UI particle component's systems, as small squares at their place in the hierarchy.
  void DrawParticles(const UIParticle& up, const std::optional<Rect>& clip);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  int width_ = 0, height_ = 0;
  int graphicsDrawn_ = 0;
  std::vector<int> indices_;  // the graphic's triangles, reordered for SDL's rectangle path
};

}  // namespace engine
