#pragma once
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/math/Color.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class FontLibrary;
class FrameDrawer;
class TtfFontMetrics;
class EventMapper;

enum class FrontMode {
  Window,     // a resizable SDL window, drawn by the GPU where there is one; events come from the user
  Offscreen,  // SDL's software renderer into an image; no window and no display needed
};

struct FrontConfig {
  FrontMode mode = FrontMode::Offscreen;
  // Offscreen: the image's size. Window: the wanted size, shrunk (keeping
  // the aspect) to fit the display.
  int width = 720;
  int height = 1280;
  std::string title = "Car Park";
  // Offscreen only: false leaves Present to do nothing, so frames cost
  // nothing until Draw or SavePng is called.
  bool drawEveryFrame = true;
  // Offscreen only: the dots per inch reported to Screen; 0 leaves it unknown.
  float dpi = 0.0f;
  // Window only: sounds play through SDL2_mixer (when an audio device opens).
  bool sound = true;
  // Side of the texture the UI's glyphs are drawn into, in pixels.
  int glyphAtlasSize = 2048;
};

// The SDL2 front end: shows the engine's cameras and canvases, turns SDL's
// events into the engine's focus, pause, quit and input, and captures PNGs.
// The rest of the engine never sees SDL; this header does not include it.
class SdlFrontEnd : public FrontEnd {
 public:
  // Empty, with the reason logged, when SDL cannot give what the mode needs
  // (no display for a window, for example).
  static std::unique_ptr<SdlFrontEnd> Create(FrontConfig config);
  // Whether a window could be shown: an X11 or Wayland display is named.
  static bool DisplayAvailable();

  ~SdlFrontEnd() override;
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  bool PumpEvents(Engine& engine) override;
  void Present(Engine& engine) override;

  // Draws one picture of the current frame into the window's back buffer or the image.
  void Draw(Engine& engine);
  // Writes the last picture as a PNG. A window's picture is drawn again
  // offscreen at the window's size. False (logged) when writing fails.
  bool SavePng(Engine& engine, const std::string& path);
  // A pixel of the last offscreen picture, (0, 0) at the top left; clear
  // black outside it or in window mode.
  Color32 PixelAt(int x, int y) const;
  // The glyphs of the UI's texts; empty without fonts.
  TtfFontMetrics* GlyphAtlas() const { return metrics_.get(); }
  // Writes a part of the last offscreen picture ((x, y) its top left corner),
  // each pixel grown to zoom x zoom, for a close look. False in window mode.
  bool SavePngOfRegion(const std::string& path, int x, int y, int w, int h, int zoom) const;

  FrontMode Mode() const { return config_.mode; }
  // Whether SDL draws on the GPU (a window where the system has one); offscreen never does.
  bool Accelerated() const;
  // SDL's name for the renderer drawing ("opengl", "software", ...).
  std::string RendererName() const;
  // Pixel size of what is drawn into.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The drawer, for tests and tools that draw parts of a frame themselves.
  FrameDrawer& Drawer() { return *drawer_; }
  // The SDL window in window mode, else empty; for tools and tests.
  SDL_Window* NativeWindow() const { return window_; }
  // Frames drawn so far.
  int64_t DrawCount() const { return drawCount_; }

 private:
  explicit SdlFrontEnd(FrontConfig config);
  bool Open();
  void ReportScreen(Engine* engine);

  FrontConfig config_;
  uint32_t sdlFlags_ = 0;  // subsystems this front end started
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen target
  std::shared_ptr<FontLibrary> fonts_;
  std::shared_ptr<TtfFontMetrics> metrics_;  // installed for the UI's texts while this lives
  std::unique_ptr<FrameDrawer> drawer_;
  std::unique_ptr<EventMapper> events_;
  int width_ = 0;
  int height_ = 0;
  int64_t drawCount_ = 0;
};

}  // namespace engine
