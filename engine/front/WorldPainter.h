#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/front/Rasterizer.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Mesh;
class TextureCache;
class Texture;

// One mesh to draw: its world placement, colour and texture.
struct WorldItem {
  const Mesh* mesh = nullptr;
  Matrix4x4 localToWorld;
  Color color = Color::white();
  const Texture* texture = nullptr;  // may be empty
  Vector4 textureST{1, 1, 0, 0};      // the texture's tiling (x, y) and offset (z, w)
  bool lit = true;                   // false: drawn in its colour only (particles, lines)
  bool twoSided = false;             // sprites, lines and particles face either way
  bool backFacesOnly = false;        // a grown silhouette drawn behind its object (outlines)
};

// Where a camera's pixel rect lands on its target, in the target's pixels
// from the top left, cut to the target.
struct TargetBox {
  int x = 0, y = 0, width = 0, height = 0;
};

// Draws meshes through a camera as flat-shaded triangles into a picture of
// the camera's pixel rect with a depth buffer, clipped at the near plane,
// back faces culled, then puts the picture on the target. Opaque triangles
// go first in any order; see-through ones after them, far ones first, tested
// against the depth of the opaque ones without hiding one another.
class WorldPainter {
 public:
  WorldPainter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}
  ~WorldPainter();
  WorldPainter(const WorldPainter&) = delete;
  WorldPainter& operator=(const WorldPainter&) = delete;

  // The fixed light: the direction it shines from, and its share of ambient.
  static Vector3 LightDirection();
  static constexpr float kAmbient = 0.45f;
  // The shade factor of a face with this world normal.
  static float Shade(Vector3 normal);

  // `pixelRect` is bottom up, as cameras give it.
  static TargetBox BoxOn(const Rect& pixelRect, int targetWidth, int targetHeight);

  // With a background the camera's rect is filled with it first; without,
  // what the target showed stays wherever no triangle covers it.
  void Draw(const Camera& camera, const std::vector<WorldItem>& items, int targetWidth, int targetHeight,
            std::optional<Color> background = std::nullopt);
  int TrianglesDrawn() const { return trianglesDrawn_; }

 private:
  struct Tri {
    RasterVertex v[3];
    float depth;  // of the unclipped triangle's centre, in front of the camera
    Color32 color;
    int texture;  // in textureList_, or -1
    bool opaque;
  };
  // Whether a texture's pixels are all opaque, worked out once a version.
  struct TextureLook {
    uint32_t version = 0;
    bool opaque = false;
    uint64_t lastUsed = 0;
  };
  struct Upload {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  int AddTexture(const Texture* texture, bool& opaque);
  void Present(const TargetBox& box, PixelSpan area, bool replace);
  void Forget();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Rasterizer raster_;
  std::vector<Tri> tris_;
  std::vector<const Tri*> seeThrough_;
  std::vector<RasterTexture> textureList_;
  std::unordered_map<uint64_t, TextureLook> looks_;  // by texture id
  std::vector<Upload> uploads_;                      // one streaming texture per picture size
  uint64_t draws_ = 0;
  int trianglesDrawn_ = 0;
};

}  // namespace engine
