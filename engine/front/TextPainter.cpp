/*
 * Splits a line into runs by font, renders each run to a white texture once and copies it tinted
 * to the renderer. DrawLine asks Get for each run's cached entry and moves a pen along by its
 * width. Get stamps entries with the frame number that EndFrame advances, and EndFrame uses the
 * stamps to evict idle ones.
 */
#include "engine/front/TextPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// A soft limit: up to 512 entries nothing is evicted, and beyond that only those idle for more
// than 120 frames go, so the cache can stay larger.
constexpr size_t kCacheSoftLimit = 512;
constexpr uint64_t kUnusedFrames = 120;
}  // namespace

TextPainter::TextPainter(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {}

TextPainter::~TextPainter() {
  for (auto& [key, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

// The key joins face, size and text: face 0 at size 24 with "Hi" gives "024|Hi". The pointer holds
// until EndFrame erases the entry.
TextPainter::Entry* TextPainter::Get(const TextRun& run, int size) {
  std::string key;
  key.reserve(run.text.size() + 8);
  key += static_cast<char>('0' + static_cast<int>(run.face));
  key += std::to_string(size);
  key += '|';
  key += run.text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry e;
    TTF_Font* font = fonts_->Font(run.face, size);
    if (font) {
      e.ascent = TTF_FontAscent(font);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255})) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.width = s->w;
        e.height = s->h;
        SDL_FreeSurface(s);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      }
    }
    // Failures are stored too, with an empty texture, so a run that cannot be rendered is not
    // tried again on each frame.
    it = cache_.emplace(std::move(key), e).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

int TextPainter::DrawLine(std::string_view utf8, int size, float x, float y, Color color) {
  if (utf8.empty() || !fonts_->Ready()) return 0;
  int baseline = fonts_->Ascent(size);
  float pen = x;
  // Clamps before scaling, then rounds: 0.5 becomes 128, and 1.7 becomes 255 instead of wrapping.
  auto to8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (const TextRun& run : fonts_->Runs(utf8)) {
    Entry* e = Get(run, size);
    if (e->texture) {
      SDL_SetTextureColorMod(e->texture, to8(color.r), to8(color.g), to8(color.b));
      SDL_SetTextureAlphaMod(e->texture, to8(color.a));
      // Runs of different fonts share the line's baseline.
      SDL_FRect dst{pen, y + static_cast<float>(baseline - e->ascent), static_cast<float>(e->width),
                    static_cast<float>(e->height)};
      SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    }
    pen += static_cast<float>(e->width);
  }
  return static_cast<int>(pen - x + 0.5f);
}

void TextPainter::EndFrame() {
  ++frame_;
  if (cache_.size() <= kCacheSoftLimit) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A run last drawn in frame 10 becomes removable when frame_ reaches 131.
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
