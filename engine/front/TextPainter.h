#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/front/FontLibrary.h"
#include "engine/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws lines of text into one renderer. Each run of a line is rendered by
// SDL_ttf once and kept as a texture (white, tinted when drawn), so a text
// that stays the same costs one copy per frame.
class TextPainter {
 public:
  TextPainter(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Draws one line with its top left at (x, y) in the renderer's pixels (y down).
  // Returns the width drawn.
  int DrawLine(std::string_view utf8, int size, float x, float y, Color color);
  // Drops textures not used for a while; called once a frame.
  void EndFrame();
  size_t CachedCount() const { return cache_.size(); }
  FontLibrary& Fonts() { return *fonts_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0, ascent = 0;
    uint64_t lastUsed = 0;
  };
  Entry* Get(const TextRun& run, int size);

  SDL_Renderer* renderer_;
  std::shared_ptr<FontLibrary> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
};

}  // namespace engine
