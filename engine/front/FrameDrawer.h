#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/front/WorldPainter.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class LineRenderer;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
class ParticleSystemRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class CanvasPainter;
class Engine;
class FontLibrary;
class TextPainter;
class TextureCache;

// Draws one frame of an engine into an SDL renderer: every camera's world
// in depth order, then every canvas in sorting order. Keeps the renderer's
// copies of textures and texts.
class FrameDrawer {
 public:
  FrameDrawer(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts);
  ~FrameDrawer();
  FrameDrawer(const FrameDrawer&) = delete;
  FrameDrawer& operator=(const FrameDrawer&) = delete;

  void Draw(Engine& engine, int width, int height);

  TextPainter& Text() { return *text_; }
  TextureCache& Textures() { return *textures_; }
  WorldPainter& World() { return *world_; }
  CanvasPainter& Canvases() { return *canvases_; }

 private:
  void DrawCamera(const Camera& camera, int width, int height);
  // A camera with a target texture: drawn into an SDL target, read back into the texture's pixels.
  void DrawIntoTexture(const Camera& camera);
  const std::vector<WorldItem>& GatherWorld(const Camera& camera);
  void FindRenderers();
  // A renderer's colour, texture and tiling from its material and property
  // block, read again only when one of them tells of a change.
  struct KeptLook {
    const Material* material = nullptr;  // the first, the renderer's while its look revision stays
    uint64_t lookRevision = 0, materialRevision = 0;
    bool known = false;
    Color color = Color::white();
    const Texture* texture = nullptr;
    Vector4 textureST{1, 1, 0, 0};
    void Refresh(const Renderer& r);
  };
  // What a mesh renderer draws, worked out again only when something it
  // depends on changed: its transform (by its world stamp), its mesh and the
  // mesh's version, its materials and property block (by their revisions).
  struct Gathered {
    ObjectId id;
    // The filter found on the object, while its component list holds (its length and removals).
    const MeshFilter* filter = nullptr;
    size_t componentCount = 0;
    uint32_t componentRemovals = 0;
    bool filterFound = false;
    const Transform* transform = nullptr;
    uint64_t placedAt = 0;  // Transform::WorldChanges() when the placement was read
    std::shared_ptr<Mesh> mesh;
    uint32_t meshVersion = 0;
    bool placed = false;
    Matrix4x4 localToWorld;
    Bounds bounds;  // in the world
    KeptLook look;
    // Whether its box is in view through the culling matrix of this id (0: not asked since the box changed).
    uint64_t visibleThrough = 0;
    bool visible = false;
    uint64_t checkedAt = 0;  // the draw that last brought it up to date
  };
  // Brings a mesh renderer's kept state up to date.
  void Refresh(Gathered& g, const MeshRenderer& r);
  // What the last draw's look at the renderers rests on: while these counts
  // stay, the renderers, their objects' switches, layers and components, the
  // filters' meshes and the renderers' looks are what that draw found, and a
  // state it brought up to date needs only its transform and mesh asked again.
  struct Counts {
    uint64_t scene = 0, filterMeshes = 0, looks = 0, materials = 0;
    bool known = false;
  };
  Counts counts_;
  bool sceneSame_ = false, filtersSame_ = false, looksSame_ = false;  // this draw's, against the last
  uint64_t draws_ = 0;
  // A sprite renderer's quad, the same mesh (and version) while the sprite, its size, pivot, rect and flips stay.
  struct MadeQuad {
    ObjectId id;
    std::shared_ptr<Sprite> sprite;
    Vector2 size, pivot;
    Rect uv;
    bool flipX = false, flipY = false;
    std::unique_ptr<Mesh> mesh;
    uint64_t lastFrame = 0;
    KeptLook look;
  };
  MadeQuad& SpriteQuad(const SpriteRenderer& r, const std::shared_ptr<Sprite>& sprite);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextPainter> text_;
  std::unique_ptr<WorldPainter> world_;
  std::unique_ptr<CanvasPainter> canvases_;
  std::vector<std::unique_ptr<Mesh>> scratchMeshes_;
  // This frame's renderers by kind, found once for all cameras.
  std::vector<MeshRenderer*> meshes_;
  // Their layers and switches, read once a frame for every camera.
  struct MeshSeen {
    int layer;
    bool enabled;
  };
  std::vector<MeshSeen> meshSeen_;
  std::vector<SkinnedMeshRenderer*> skinned_;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystemRenderer*> particleRenderers_;
  // Kept state of the mesh renderers, in the order of meshes_ (the same from frame to frame while no renderer comes or goes).
  std::vector<Gathered> gathered_;
  std::vector<const MeshRenderer*> gatheredFor_;
  // An id for each culling matrix seen lately, the same while the matrix is.
  uint64_t CullingId(const Matrix4x4& culling);
  std::vector<std::pair<Matrix4x4, uint64_t>> cullings_;
  uint64_t lastCullingId_ = 0;
  std::unordered_map<const Renderer*, MadeQuad> spriteQuads_;
  std::vector<WorldItem> items_;  // a camera's, kept for its storage
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, Target> targets_;
  uint64_t frame_ = 0;  // by render texture id
  std::vector<Color32> readback_;  // sprites' and lines' meshes of this frame
};

}  // namespace engine
