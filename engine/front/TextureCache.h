#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// The renderer's copies of engine textures, keyed on the texture's id and
// uploaded again when its version changes. Textures that were not used for
// a while are dropped, so a destroyed texture's copy does not live on.
class TextureCache {
 public:
  // `nearestOnly`: sample every texture without filtering (the software
  // renderer filters at several times the cost of a plain copy).
  explicit TextureCache(SDL_Renderer* renderer, bool nearestOnly = false)
      : renderer_(renderer), nearestOnly_(nearestOnly) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The copy of a texture with pixels in memory (Texture2D, RenderTexture);
  // empty for an empty pointer or a texture without pixels.
  SDL_Texture* Get(const Texture* texture);
  // Whether every pixel of the texture's last upload was fully opaque.
  bool IsOpaque(const Texture* texture) const;
  void EndFrame();
  size_t Count() const { return entries_.size(); }
  bool NearestOnly() const { return nearestOnly_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
    bool opaque = false;
  };
  SDL_Renderer* renderer_;
  bool nearestOnly_;
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace engine
