/*
 * Keeps an SDL copy of each engine texture that is asked for and refreshes it when version or size
 * changes. Get finds or makes the copy, flips the rows and notes whether the pixels are opaque,
 * which IsOpaque reports later. EndFrame advances the frame count that Get stamps on entries and
 * drops the idle ones.
 */
#include "engine/front/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {
// A copy last used in frame 10 is dropped when frame_ reaches 311.
constexpr uint64_t kUnusedFrames = 300;

// The result points into the texture's own pixels, so nothing is copied; null for other kinds of
// texture.
const std::vector<Color32>* PixelsOf(const Texture* t) {
  if (auto* t2 = dynamic_cast<const Texture2D*>(t)) return &t2->GetPixels32();
  if (auto* rt = dynamic_cast<const RenderTexture*>(t)) return &rt->Pixels();
  return nullptr;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const Texture* t) {
  if (!t || t->Width() <= 0 || t->Height() <= 0) return nullptr;
  const std::vector<Color32>* pixels = PixelsOf(t);
  size_t w = static_cast<size_t>(t->Width()), h = static_cast<size_t>(t->Height());
  // The row copies below rely on exactly w * h pixels.
  if (!pixels || pixels->size() != w * h) return nullptr;
  Entry& e = entries_[t->Id()];
  e.lastUsed = frame_;
  if (e.texture && e.version == t->Version() && e.width == t->Width() && e.height == t->Height()) return e.texture;
  // An SDL texture cannot change size, so a resized one is made anew; a new version of the same
  // size reuses it.
  if (e.texture && (e.width != t->Width() || e.height != t->Height())) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->Width(), t->Height());
    // The entry stays with an empty texture, so the next Get tries again.
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    e.width = t->Width();
    e.height = t->Height();
  }
  bool nearest = nearestOnly_ || t->GetFilterMode() == FilterMode::Point;
  SDL_SetTextureScaleMode(e.texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // Engine rows run bottom up, SDL's top down.
  std::vector<Color32> flipped(pixels->size());
  // With three rows, target row 0 takes source row 2, row 1 stays and row 2 takes row 0.
  for (size_t y = 0; y < h; ++y)
    std::copy_n(pixels->begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w), w,
                flipped.begin() + static_cast<std::ptrdiff_t>(y * w));
  SDL_UpdateTexture(e.texture, nullptr, flipped.data(), static_cast<int>(w * 4));
  // Scanned once per upload, so that IsOpaque needs no pass over the pixels.
  e.opaque = std::all_of(pixels->begin(), pixels->end(), [](const Color32& c) { return c.a == 255; });
  e.version = t->Version();
  return e.texture;
}

// Answers from the entry that Get filled; a texture not in the cache counts as not opaque.
bool TextureCache::IsOpaque(const Texture* t) const {
  if (!t) return false;
  auto it = entries_.find(t->Id());
  return it != entries_.end() && it->second.opaque;
}

void TextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
