#pragma once
#include <map>
#include <optional>
#include <tuple>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"


namespace engine {

class Camera;
class Canvas;
class GameObject;
class Texture;
class TextureCache;
class TextPainter;
class Text;
class UIParticle;

// Draws the canvases over the world: every sorting canvas (roots and those
// that override sorting) in sorting-layer and order, each one's graphics in
// hierarchy order from their vertex streams. Masks clip their children to
// their rectangle's screen box.
class CanvasPainter {
 public:
  // `text` draws the lines of scripts whose letters change shape with their
  // neighbours (Arabic, Thai) as whole shaped runs; may be empty.
  CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, TextPainter* text = nullptr)
      : renderer_(renderer), textures_(textures), text_(text) {}

  // Whether a text needs shaping: one glyph per letter would show it wrongly.
  static bool NeedsShaping(std::string_view utf8);

  // The canvases in the order they are drawn.
  static std::vector<Canvas*> DrawingOrder();
  // SDL's software renderer draws two triangles as one rectangle copy or
  // fill, several times faster, when they are an upright rectangle written
  // as (top left, bottom left, bottom right), (top left, bottom right, top
  // right); UI quads of one colour are rewritten into that order. `verts`
  // are in SDL's pixels.
  static void OrderQuadsForSdl(const std::vector<SDL_Vertex>& verts, std::vector<int>& idx);

  // A rectangle filled with one colour instead of a copy of identical texels.
  struct Fill {
    SDL_FRect rect;
    SDL_Color color;
  };
  // Takes out of `idx` the upright quads (in the order above, one colour)
  // whose part of the texture is a single colour, as fills: a filled
  // rectangle costs a small part of a textured one.
  void SplitUniformQuads(const Texture& tex, const std::vector<SDL_Vertex>& verts, std::vector<int>& idx,
                         std::vector<Fill>& fills);

  // The sorting canvases a camera draws: those in camera or world space that
  // name it (world space without a camera: the main camera's). With no camera:
  // the overlay canvases, and camera canvases that name no usable camera.
  void DrawFor(const Camera* camera, int width, int height);
  static const Camera* DrawingCamera(const Canvas& canvas);
  void DrawCanvas(Canvas& canvas, int width, int height);

 private:
  void DrawObject(GameObject* g, const Canvas& root, std::optional<Rect> clip);
  void ApplyClip(const std::optional<Rect>& clip);
  // A text's laid-out lines drawn as shaped runs (right to left where the line is).
  void DrawShaped(const Text& text, float alpha);
  // A UI particle component's systems, as small squares at their place in the hierarchy.
  void DrawParticles(const UIParticle& up, const std::optional<Rect>& clip);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextPainter* text_;
  int width_ = 0, height_ = 0;
  std::vector<int> indices_;  // the graphic's triangles, reordered for SDL's rectangle path
  std::vector<Fill> fills_;
  // The one colour of a texture's texels under a UV rectangle (SDL's v, top down), if they are one.
  std::optional<Color32> UniformTexels(const Texture& tex, SDL_FPoint uv0, SDL_FPoint uv1);
  std::map<std::tuple<uint64_t, uint32_t, int, int>, std::optional<Color32>> uniformCache_;
};

}  // namespace engine
