#pragma once
#include <memory>
#include <vector>

#include "engine/math/Color.h"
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
  bool lit = true;                   // false: drawn in its colour only (particles, lines)
  bool twoSided = false;             // sprites, lines and particles face either way
};

// Draws meshes through a camera as flat-shaded triangles, far ones first
// (a painter's order stands in for a depth buffer), clipped at the near plane,
// back faces culled.
class WorldPainter {
 public:
  WorldPainter(SDL_Renderer* renderer, TextureCache& textures) : renderer_(renderer), textures_(textures) {}

  // The fixed light: the direction it shines from, and its share of ambient.
  static Vector3 LightDirection();
  static constexpr float kAmbient = 0.45f;
  // The shade factor of a face with this world normal.
  static float Shade(Vector3 normal);

  // `targetHeight` flips the camera's bottom-up pixels into SDL's top-down ones.
  void Draw(const Camera& camera, const std::vector<WorldItem>& items, int targetHeight);
  int TrianglesDrawn() const { return trianglesDrawn_; }

 private:
  struct Tri {
    float depth;
    SDL_Texture* texture;
    int a, b, c;  // vertices in verts_
    bool opaque;
  };
  SDL_Renderer* renderer_;
  TextureCache& textures_;
  std::vector<Tri> tris_;
  std::vector<float> verts_;  // x, y, r, g, b, a, u, v per vertex, before sorting
  int trianglesDrawn_ = 0;
};

}  // namespace engine
