#pragma once
#include <deque>
#include <unordered_map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/front/OutlinedText.h"
#include "engine/front/QuadBatch.h"
#include "engine/math/Geometry.h"
#include "engine/render/Camera.h"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;


namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Material;
struct Matrix4x4;
class Texture;
class TextureCache;
class TextPainter;
class Text;
class UIParticle;

// Draws the canvases over the world: every sorting canvas (roots and those
// that override sorting) in sorting-layer and order, each one's graphics in
// hierarchy order from their vertex streams. Masks clip their children to
// their rectangle's screen box; a graphic whose material's stencil test is
// not-equal draws only outside the boxes of the stencil masks above it.
class CanvasPainter {
 public:
  // `text` draws the lines of scripts whose letters change shape with their
  // neighbours (Arabic, Thai) as whole shaped runs; may be empty.
  CanvasPainter(SDL_Renderer* renderer, TextureCache& textures, TextPainter* text = nullptr);
  ~CanvasPainter();

  // What the masks above an object clip it to: the stencil masks' rectangles
  // and the rectangle masks', each the intersection of its kind.
  struct Clips {
    std::optional<Rect> stencil;
    std::optional<Rect> rect;
    std::optional<Rect> Both() const;
  };

  // Whether a text needs shaping: one glyph per letter would show it wrongly.
  static bool NeedsShaping(std::string_view utf8);

  // The sorting canvases a camera draws: those in camera or world space that
  // name it (world space without a camera: the main camera's). With no camera:
  // the overlay canvases, and camera canvases that name no usable camera.
  void DrawFor(const Camera* camera, int width, int height);
  // Between these the canvases drawn keep their order and cameras (one frame, drawn for several cameras).
  void BeginFrame();
  void EndFrame();
  static const Camera* DrawingCamera(const Canvas& canvas);
  // The same, for a root canvas.
  static const Camera* CameraOf(const Canvas& root);
  void DrawCanvas(Canvas& canvas, int width, int height);

 private:
  // `groupAbove`: the canvas-group alpha of the object's parent; `depth` below the canvas.
  void DrawObject(GameObject* g, const Canvas& root, const Clips& clips, float groupAbove, size_t depth);
  void ApplyClip(const std::optional<Rect>& clip);
  // Whether a canvas draws by itself (so its parent's walk leaves it out).
  bool SortsItself(const Canvas* canvas) const;
  // What the painter reads of a graphic's material, read again only when it changes.
  struct MaterialLook {
    uint64_t revision = 0;
    Color color = Color::white(), face = Color::white();
    bool grey = false, outlined = false;
  };
  const MaterialLook& LookOf(const std::shared_ptr<Material>& material);
  // What the objects from the root down to `g` put on what is below them:
  // their masks' clips and their groups' alpha (within a frame, found once for all canvases below).
  struct Below {
    Clips clips;
    float groupAlpha = 1.0f;
  };
  Below BelowOf(const GameObject* g);
  // A text's laid-out lines drawn as shaped runs (right to left where the line is).
  void DrawShaped(const Text& text, float alpha);
  // A text prepared for the outline shader, drawn as that shader would.
  void DrawOutlined(const VertexHelper& vh, const Material& material, const Matrix4x4& m,
                    const Camera::ScreenMapping* toScreen, SDL_Texture* tex, Color tint, float alpha);
  // A UI particle component's systems at their place in the hierarchy; a system
  // whose material has no texture draws soft round dots, as a default particle does.
  void DrawParticles(const UIParticle& up, const std::optional<Rect>& clip);
  SDL_Texture* SoftDot();

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextPainter* text_;
  int width_ = 0, height_ = 0;
  // The canvas being drawn: whether it is in the world, and then the camera that shows it (empty: none does).
  bool worldSpace_ = false;
  std::optional<Camera::ScreenMapping> toScreen_;
  std::vector<PaintVertex> verts_;
  std::vector<SDL_Vertex> sdlVerts_;
  std::vector<int> indices_;  // the graphic's triangles, reordered for SDL's rectangle path
  std::vector<PaintFill> fills_;
  std::vector<std::optional<Rect>> areas_;  // where the graphic being drawn may draw
  UniformTexels uniform_;
  OutlinedTextLayers outlined_;
  SDL_Texture* softDot_ = nullptr;
  struct Scratch {
    std::vector<Graphic*> graphics;
    std::vector<GameObject*> children;
  };
  std::deque<Scratch> scratch_;  // by depth below the canvas being drawn; growing keeps the shallower ones in place
  std::vector<std::pair<Canvas*, const Camera*>> order_;
  // The canvases in the order they are drawn, with their cameras.
  void FindOrder();
  // Where each enabled canvas sits: the canvases found up its parents,
  // nearest first. Found again when the scene or the canvases changed.
  struct Place {
    Canvas* canvas;
    std::vector<const Canvas*> above;
  };
  void FindPlaces();
  std::vector<Place> places_;
  std::vector<Canvas*> placesFor_;
  uint64_t placesScene_ = 0, placesGeneration_ = 0;
  bool inFrame_ = false, orderKnown_ = false;
  std::unordered_map<const GameObject*, Below> below_;  // this frame's
  std::vector<const Canvas*> sorting_;  // while drawing the sorted canvases: they, in address order
  bool sortingKnown_ = false;
  std::unordered_map<const Material*, MaterialLook> looks_;
};

}  // namespace engine
