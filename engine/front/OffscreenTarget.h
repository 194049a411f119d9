#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// An image in memory with a software renderer on it: what a painter of the
// front end draws into when a test or tool wants its pixels, without the
// caller seeing SDL. (0, 0) is the top left.
class OffscreenTarget {
 public:
  // Empty (logged) when SDL cannot make the image.
  static std::unique_ptr<OffscreenTarget> Create(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // For the painters' constructors; opaque to the caller.
  SDL_Renderer* Renderer() const { return renderer_; }
  void Clear(Color32 colour = Color32(0, 0, 0, 255));
  // Ends the drawing so far: pixels read after it show it.
  void Flush();
  // Clear black outside the image.
  Color32 PixelAt(int x, int y) const;
  bool SavePng(const std::string& path) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  OffscreenTarget() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
