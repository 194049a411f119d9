#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One graphic to draw, in order.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // the canvas that sorts it
  Matrix4x4 localToWorld;        // screen pixels for screen-space canvases
  Color tint;                    // the graphic's tint times the canvas groups' alpha
  std::optional<Rect> clip;      // world-space clip rectangle of the RectMask2D above
  int stencilDepth = 0;          // masks above it
  bool isMask = false;           // writes the stencil for its children
  bool drawsColor = true;        // false for a mask that hides its own graphic
  std::shared_ptr<Material> material;  // as modified for its stencil depth; empty: the default UI material
};

// The UI's frame work: places the screen-space root canvases, runs the
// layout pass, rebuilds the vertex streams that changed. Added to the engine
// by the first canvas; runs before drawing.
class UISystem : public EngineSystem {
 public:
  int Order() const override { return 100; }
  void OnPreRender() override { Update(); }

  // Places canvases, lays out and rebuilds now.
  static void Update();
  // Rebuilds the vertex streams marked dirty; the front end calls it before
  // it hands new glyphs to the font textures, for what changed after the pass.
  static void RebuildGraphics();
  // Sizes and scales a screen-space root canvas for the current screen.
  static void PlaceRootCanvas(Canvas& canvas);
  // Everything to draw, canvases in sorting order, graphics in hierarchy order;
  // also sets each graphic's depth.
  static std::vector<UIDrawItem> BuildDrawList();
};

// Converts between screen points and rectangles.
struct RectTransformUtility {
  // The screen point on the rectangle's plane in its local space; false when
  // a world-space canvas has no camera or the ray misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, Vector2& local);
  // The same through a given camera: on a world-space canvas the screen
  // point's ray meets the rectangle's plane; without a camera, or on a screen
  // canvas (laid out in screen pixels), the point is read as an overlay's.
  // False when the ray misses the plane.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen, const Camera* camera,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen);
  // The screen point of a world point for the canvas of the rectangle.
  static Vector2 WorldToScreenPoint(const RectTransform* rt, Vector3 world);
};

// A text picture of a UI tree for tests and the debug console: one line per
// object with its world rectangle, its text or sprite and its active state.
std::string DumpCanvas(const GameObject* root);

}  // namespace engine
