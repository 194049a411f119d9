/*
 * Opens SDL for either a window or an offscreen image, feeds its events to the engine and draws
 * the engine's frames through a FrameDrawer. Create builds the object and Open acquires the
 * resources; after a failure the destructor releases whatever was reached. In use, PumpEvents
 * takes in the input and the current size, then Present draws. Draw brings the UI graphics and the
 * glyph atlas up to date before the drawer runs, and SavePng follows the same order on a renderer
 * of its own when there is a window.
 */
#include "engine/front/SdlFrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/front/EventMapper.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/FrameDrawer.h"
#include "engine/audio/AudioSource.h"
#include "engine/front/ImageCodec.h"
#include "engine/front/MixerAudioBackend.h"
#include "engine/input/Haptics.h"
#include "engine/front/TtfFontMetrics.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The caller owns the surface and frees it; null when SDL cannot make it. PixelAt relies on the
// four bytes per pixel chosen here.
SDL_Surface* NewImage(int width, int height) {
  return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

bool WritePng(SDL_Surface* surface, const std::string& path) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::Error("front: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace

// A variable that is set but empty counts as no display.
bool SdlFrontEnd::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(FrontConfig config) {
  if (config.width <= 0 || config.height <= 0) {
    Log::Error("front: the picture needs a positive size");
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. When Open fails, the unique_ptr
  // runs the destructor, which copes with a half-opened object.
  std::unique_ptr<SdlFrontEnd> front(new SdlFrontEnd(std::move(config)));
  if (!front->Open()) return nullptr;
  return front;
}

SdlFrontEnd::SdlFrontEnd(FrontConfig config) : config_(std::move(config)) {}

bool SdlFrontEnd::Open() {
  // Offscreen needs no video driver at all: the software renderer draws into
  // a plain surface, and the event queue works on its own.
  // Fingers come as finger events; SDL's mouse copies of them would be a second touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The reverse is off too: a mouse click must not arrive a second time as a finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  sdlFlags_ = SDL_INIT_EVENTS | (config_.mode == FrontMode::Window ? SDL_INIT_VIDEO : 0u);
  if (SDL_InitSubSystem(sdlFlags_) != 0) {
    Log::Error(std::string("front: SDL did not start: ") + SDL_GetError());
    // Zero tells the destructor that there is no subsystem to quit.
    sdlFlags_ = 0;
    return false;
  }
  if (config_.mode == FrontMode::Window) {
    int w = config_.width, h = config_.height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // A phone's portrait shape rarely fits a desktop: shrink, keeping the aspect.
      float fit = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.95f / h});
      // Asked for 720x1280 with 1920x1040 usable, fit is 1040 * 0.95 / 1280, about 0.77, giving a
      // window of roughly 555x988. The 1.0 in the minimum keeps a small picture from being
      // enlarged, and the max keeps a side from rounding down to zero.
      w = std::max(1, static_cast<int>(w * fit));
      h = std::max(1, static_cast<int>(h * fit));
    }
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) {
      Log::Error(std::string("front: no window: ") + SDL_GetError());
      return false;
    }
    // The GPU's renderer where the system has one; SDL's software renderer on the window otherwise.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
      Log::Info(std::string("front: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
      Log::Error(std::string("front: no renderer: ") + SDL_GetError());
      return false;
    }
    SDL_StartTextInput();
    // The back ends go to the engine that is current at this moment; with none, this step and the
    // sound are skipped, so the engine has to exist before Create.
    if (Engine::Current()) Engine::Current()->GetOrAddSystem<HapticsSystem>()->SetBackend(std::make_unique<NullHapticsBackend>());
    if (config_.sound && Engine::Current()) {
      // Without a device the engine keeps its silent back end.
      if (auto mixer = MixerAudioBackend::Create()) Engine::Current()->GetOrAddSystem<AudioSystem>()->SetBackend(std::move(mixer));
    }
  } else {
    surface_ = NewImage(config_.width, config_.height);
    if (!surface_) {
      Log::Error(std::string("front: no image: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      Log::Error(std::string("front: no software renderer: ") + SDL_GetError());
      return false;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  fonts_ = FontLibrary::Shared();
  // Without fonts metrics_ stays empty and the UI keeps the metrics it had, which is why Draw and
  // SavePng test the pointer.
  if (fonts_->Ready()) {
    metrics_ = std::make_shared<TtfFontMetrics>(fonts_, config_.glyphAtlasSize);
    TtfFontMetrics::Install(metrics_);
  }
  InstallImageDecoder();
  drawer_ = std::make_unique<FrameDrawer>(renderer_, fonts_);
  events_ = std::make_unique<EventMapper>();
  // Sets width_ and height_ even without an engine, so the first Draw already has a size.
  ReportScreen(Engine::Current());
  return true;
}

// Takes things down in reverse order of use: the drawer while its renderer still exists, the
// renderer before the window or surface it draws into, and the subsystems last. The tests let it
// run after an Open that stopped halfway.
SdlFrontEnd::~SdlFrontEnd() {
  drawer_.reset();
  // The installed provider holds its own reference to the metrics, so resetting metrics_ alone
  // would not release them.
  if (metrics_) TtfFontMetrics::Uninstall();
  metrics_.reset();
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) {
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
  }
  if (surface_) SDL_FreeSurface(surface_);
  if (sdlFlags_) SDL_QuitSubSystem(sdlFlags_);
}

bool SdlFrontEnd::Accelerated() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

std::string SdlFrontEnd::RendererName() const {
  SDL_RendererInfo info;
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

// Takes the size from the renderer, since a window's output can differ from the size asked for,
// and passes it to the engine. The configured size stands in when there is no renderer or the
// query fails.
void SdlFrontEnd::ReportScreen(Engine* engine) {
  int w = config_.width, h = config_.height;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
    w = config_.width;
    h = config_.height;
  }
  width_ = w;
  height_ = h;
  if (!engine) return;
  engine->app.screenWidth = w;
  engine->app.screenHeight = h;
  float dpi = config_.dpi;
  if (window_) {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_);
    // The display's own value replaces the configured one. If the window's display is unknown the
    // first display is asked, and a result of 0 leaves the engine's dpi as it was.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0) dpi = ddpi;
  }
  if (dpi > 0) engine->app.dpi = dpi;
}

// Empties the queue even after an event has asked to close, so later events still reach the
// engine. False means that at least one of them asked.
bool SdlFrontEnd::PumpEvents(Engine& engine) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!events_->Handle(engine, event, width_, height_)) open = false;
  // A resize shows up here, once the queue is empty; the events of this round were mapped with the
  // previous size.
  if (window_) ReportScreen(&engine);
  return open;
}

// A window is drawn on each call, whatever drawEveryFrame says.
void SdlFrontEnd::Present(Engine& engine) {
  if (window_) {
    Draw(engine);
    SDL_RenderPresent(renderer_);
  } else if (config_.drawEveryFrame) {
    Draw(engine);
  }
}

void SdlFrontEnd::Draw(Engine& engine) {
  // Rebuilding can add glyphs to the atlas, so a flush placed before it would leave new characters
  // out of this picture.
  UISystem::RebuildGraphics();  // their glyphs reach the atlas before it is handed over
  if (metrics_) metrics_->Flush();
  drawer_->Draw(engine, width_, height_);
  ++drawCount_;
}

bool SdlFrontEnd::SavePng(Engine& engine, const std::string& path) {
  if (surface_) {
    // An image that already holds a picture is written as it is. With drawEveryFrame off, call
    // Draw first to capture a newer frame.
    if (drawCount_ == 0) Draw(engine);
    return WritePng(surface_, path);
  }
  // Draw the same frame once more offscreen instead of reading the window
  // back, which some drivers do not allow.
  SDL_Surface* image = NewImage(width_, height_);
  if (!image) {
    Log::Error(std::string("front: no image: ") + SDL_GetError());
    return false;
  }
  bool ok = false;
  if (SDL_Renderer* soft = SDL_CreateSoftwareRenderer(image)) {
    SDL_SetRenderDrawBlendMode(soft, SDL_BLENDMODE_BLEND);
    {
      // The inner block ends the drawer's life before its renderer is destroyed. A second drawer
      // is needed because SDL textures belong to the renderer that made them, so those of drawer_
      // cannot be used here.
      UISystem::RebuildGraphics();
      if (metrics_) metrics_->Flush();
      FrameDrawer drawer(soft, fonts_);
      drawer.Draw(engine, width_, height_);
    }
    SDL_DestroyRenderer(soft);
    ok = WritePng(image, path);
  } else {
    Log::Error(std::string("front: no software renderer: ") + SDL_GetError());
  }
  SDL_FreeSurface(image);
  return ok;
}

Color32 SdlFrontEnd::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color32(0, 0, 0, 0);
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before x
  // steps in whole pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(p, surface_->format, &r, &g, &b, &a);
  return Color32(r, g, b, a);
}

// A 40x20 region at zoom 4 becomes a 160x80 image. Empty regions and a zoom below 1 are refused
// before anything is allocated.
bool SdlFrontEnd::SavePngOfRegion(const std::string& path, int x, int y, int w, int h, int zoom) const {
  if (!surface_ || w <= 0 || h <= 0 || zoom <= 0) return false;
  SDL_Surface* image = NewImage(w * zoom, h * zoom);
  if (!image) return false;
  // Nearest pixels, so that a close look shows what the player's screen has, not a smoothed copy.
  SDL_Rect src{x, y, w, h}, dst{0, 0, w * zoom, h * zoom};
  // With blending on, translucent pixels would mix with the empty target; this copies colour and
  // alpha unchanged.
  SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
  const bool ok = SDL_BlitScaled(surface_, &src, image, &dst) == 0 && WritePng(image, path);
  SDL_FreeSurface(image);
  return ok;
}

}  // namespace engine
