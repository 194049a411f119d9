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
  // What draws it, the same from frame to frame; empty for meshes made for one frame.
  const void* source = nullptr;
};

// A corner of a triangle being clipped, in clip space.
struct ClipCorner {
  Vector4 clip;
  Vector2 uv;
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
// A camera that clears keeps the items that stood still for a while painted
// in pictures of their own (their opaque faces; and those with their
// see-through faces blended in, as a frame shows them): each frame puts the
// latter back where the last one drew, and only what moves is projected and
// filled, over the opaque picture, where its triangles reach.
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
  // The camera's view of this draw.
  struct ViewSetup {
    Matrix4x4 view, proj, viewProj;
    Vector3 camPos, camFwd;
    bool ortho = false;
    float toX = 0, offX = 0, toY = 0, offY = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the corners' reach, in the picture
  };
  // What decides how an item looks.
  struct ItemKey {
    const Mesh* mesh = nullptr;
    uint32_t meshVersion = 0;
    const Texture* texture = nullptr;
    uint32_t textureVersion = 0;
    Matrix4x4 localToWorld;
    Color color;
    Vector4 textureST;
    bool lit = true, twoSided = false, backFacesOnly = false;
    bool operator==(const ItemKey& o) const;
  };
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
  // A mesh vertex seen through the camera: clip-space place, depth along the
  // view, the sides it lies beyond, and (when inside) its place in the picture.
  struct Projected {
    Vector4 clip;
    float viewZ = 0;
    uint8_t code = 0;
    RasterVertex raster;
  };
  // A camera's picture of the items that stood still, and the frame drawn over it.
  struct Layer {
    struct Seen {
      ItemKey key;
      uint64_t lastDraw = 0;  // of the camera; 0: never drawn
      int stableDraws = 0;
      bool baked = false;    // painted into the still picture
      bool changed = false;  // baked, and has changed since
    };
    // The opaque still part, that with its see-through faces blended in (as a
    // frame without movers shows it), and the frame being drawn.
    Rasterizer base, shown, work;
    // The last draw's items in their order, with their states side by side
    // (an item made for one frame has an empty source and a state never used).
    std::vector<const void*> lastSources;
    std::vector<Seen> states;
    std::vector<Tri> seeThrough;             // of the baked items, blended each frame
    std::vector<const Texture*> textures;   // theirs, by the slots their triangles name
    size_t bakedCount = 0;
    int bakedOpaque = 0;
    bool valid = false;
    int width = 0, height = 0;
    Color background;
    Matrix4x4 view, viewProj;
    Vector3 camPos, camFwd;
    float toX = 0, offX = 0, toY = 0, offY = 0;
    uint64_t lastUsed = 0;
    uint64_t draws = 0;  // of this camera
  };
  // Draws after which an unchanged item joins the still picture.
  static constexpr int kSettleDraws = 8;

  static ItemKey KeyOf(const WorldItem& item);
  void Project(const WorldItem& item, std::vector<Tri>& out, bool bounds);
  void DrawLayered(const Camera& camera, const std::vector<WorldItem>& items, const TargetBox& box, Color background);
  void FillTri(Rasterizer& into, const Tri& tri) const;
  int AddTexture(const Texture* texture, bool& opaque);
  void Present(const TargetBox& box, PixelSpan area, const Rasterizer& raster, bool replace);
  void Forget();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  Rasterizer raster_;
  std::vector<Tri> tris_;
  std::vector<const Tri*> seeThrough_;
  // Working lists of a draw, kept for their storage.
  std::vector<Vector3> world_;
  std::vector<Projected> verts_;
  std::vector<ClipCorner> poly_, scratch_;
  std::vector<RasterVertex> corners_;
  ViewSetup view_;
  std::unordered_map<const Camera*, Layer> layers_;
  std::vector<Layer::Seen*> itemState_;
  std::vector<Layer::Seen> movedStates_;
  std::unordered_map<const void*, size_t> lastPlaces_;
  std::vector<Tri> baking_, bakedRefs_;
  std::vector<const Tri*> sorted_;
  std::vector<int> regionLo_, regionHi_;  // by row: where this frame's own triangles may reach
  std::vector<RasterTexture> textureList_;
  std::unordered_map<uint64_t, TextureLook> looks_;  // by texture id
  std::vector<Upload> uploads_;                      // one streaming texture per picture size
  uint64_t draws_ = 0;
  int trianglesDrawn_ = 0;
};

}  // namespace engine
