// Stands in front of SDL's rendering functions: each call is recorded (while
// recording) and handed to the real function found behind this one.
#include "engine/front/replay/SdlReplay.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <vector>

namespace engine {

bool g_recording = false;

template <typename F>
F RealOf(const char* name) {
  // RTLD_NEXT searches the libraries after this one; an ordinary lookup could return the wrapper
  // itself, which would then call itself without end.
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

namespace {

// State changes and draws share this one ordered list, so a replayed draw runs under the colour,
// target and blend settings recorded before it.
std::vector<std::function<void()>> g_calls;

// The real function of the name, found once.
#define REAL(name) static const auto real = engine::RealOf<decltype(&::name)>(#name)

}  // namespace

// Takes the pixels of replayed read-backs, because the buffer the caller passed while recording
// may be gone by then.
std::vector<uint8_t> g_readback;

// The closure owns what it captured by value, but renderers and textures are captured as bare
// pointers and must still exist when Replay runs.
template <typename F>
void Keep(F&& f) {
  if (g_recording) g_calls.emplace_back(std::forward<F>(f));
}

// Drops any earlier recording. State set before this call is not in the list, so a replay begins
// with whatever the renderer and textures hold at that time.
void SdlReplay::Start() {
  g_calls.clear();
  g_recording = true;
}
void SdlReplay::Stop() { g_recording = false; }
size_t SdlReplay::Calls() { return g_calls.size(); }
// The closures call the real functions and not the wrappers, so replaying adds nothing to g_calls
// while this loop walks it. The list is kept and can be run again.
void SdlReplay::Replay() {
  for (auto& call : g_calls) call();
}

}  // namespace engine

using engine::Keep;

extern "C" {

int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  REAL(SDL_RenderSetClipRect);
  // Null turns clipping off, which an empty rectangle would not express, so the flag travels
  // beside the copy. The closure holds the copy because the caller's rectangle need not outlive
  // this call.
  bool has = rect != nullptr;
  SDL_Rect copy = has ? *rect : SDL_Rect{};
  Keep([=] { real(r, has ? &copy : nullptr); });
  return real(r, rect);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode m) {
  REAL(SDL_SetRenderDrawBlendMode);
  Keep([=] { real(r, m); });
  return real(r, m);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode m) {
  REAL(SDL_SetTextureBlendMode);
  Keep([=] { real(t, m); });
  return real(t, m);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
  REAL(SDL_SetTextureColorMod);
  Keep([=] { real(t, r, g, b); });
  return real(t, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
  REAL(SDL_SetTextureAlphaMod);
  Keep([=] { real(t, a); });
  return real(t, a);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode m) {
  REAL(SDL_SetTextureScaleMode);
  Keep([=] { real(t, m); });
  return real(t, m);
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca) {
  REAL(SDL_SetRenderDrawColor);
  Keep([=] { real(r, cr, cg, cb, ca); });
  return real(r, cr, cg, cb, ca);
}

int SDL_RenderClear(SDL_Renderer* r) {
  REAL(SDL_RenderClear);
  Keep([=] { real(r); });
  return real(r);
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
  REAL(SDL_SetRenderTarget);
  Keep([=] { real(r, t); });
  return real(r, t);
}

int SDL_RenderFlush(SDL_Renderer* r) {
  REAL(SDL_RenderFlush);
  Keep([=] { real(r); });
  return real(r);
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
  REAL(SDL_UpdateTexture);
  if (engine::g_recording) {
    int w = 0, h = 0;
    // A null rect means the whole texture, so its size is needed to know how many rows to copy.
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    SDL_Rect area = rect ? *rect : SDL_Rect{0, 0, w, h};
    // The rows the call reads, packed at the same pitch.
    std::vector<uint8_t> copy(static_cast<size_t>(pitch) * static_cast<size_t>(area.h));
    // The last row is copied only as far as its pixels, at 4 bytes each, since the caller's buffer
    // may end there. With pitch 256, 3 rows and width 10 that is 768 - 256 + 40 = 552 bytes.
    std::memcpy(copy.data(), pixels, copy.size() - static_cast<size_t>(pitch) + static_cast<size_t>(area.w) * 4);
    bool has = rect != nullptr;
    Keep([=] { real(t, has ? &area : nullptr, copy.data(), pitch); });
  }
  return real(t, rect, pixels, pitch);
}

int SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
  REAL(SDL_RenderReadPixels);
  if (engine::g_recording) {
    bool has = rect != nullptr;
    SDL_Rect area = has ? *rect : SDL_Rect{};
    int rows = 0;
    if (has) rows = area.h;
    else SDL_GetRendererOutputSize(r, nullptr, &rows);
    size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(rows);
    Keep([=] {
      // The size was fixed while recording: pitch 400 and 50 rows give 20000 bytes. Read-backs
      // that are no larger reuse the allocation.
      engine::g_readback.resize(bytes);
      real(r, has ? &area : nullptr, format, engine::g_readback.data(), pitch);
    });
  }
  return real(r, rect, format, pixels, pitch);
}

int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* idx, int ni) {
  REAL(SDL_RenderGeometry);
  if (engine::g_recording) {
    std::vector<SDL_Vertex> vs(v, v + nv);
    std::vector<int> is;
    if (idx) is.assign(idx, idx + ni);
    // Kept as a flag because an empty vector's data() need not be null, and null is what tells SDL
    // to take the vertices in order.
    bool hasIdx = idx != nullptr;
    Keep([=] { real(r, t, vs.data(), nv, hasIdx ? is.data() : nullptr, ni); });
  }
  return real(r, t, v, nv, idx, ni);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  REAL(SDL_RenderFillRect);
  bool has = rect != nullptr;
  SDL_Rect copy = has ? *rect : SDL_Rect{};
  Keep([=] { real(r, has ? &copy : nullptr); });
  return real(r, rect);
}

int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
  REAL(SDL_RenderFillRectF);
  bool has = rect != nullptr;
  SDL_FRect copy = has ? *rect : SDL_FRect{};
  Keep([=] { real(r, has ? &copy : nullptr); });
  return real(r, rect);
}

int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
  REAL(SDL_RenderCopy);
  bool hs = src != nullptr, hd = dst != nullptr;
  SDL_Rect s = hs ? *src : SDL_Rect{}, d = hd ? *dst : SDL_Rect{};
  Keep([=] { real(r, t, hs ? &s : nullptr, hd ? &d : nullptr); });
  return real(r, t, src, dst);
}

int SDL_RenderCopyF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
  REAL(SDL_RenderCopyF);
  bool hs = src != nullptr, hd = dst != nullptr;
  SDL_Rect s = hs ? *src : SDL_Rect{};
  SDL_FRect d = hd ? *dst : SDL_FRect{};
  Keep([=] { real(r, t, hs ? &s : nullptr, hd ? &d : nullptr); });
  return real(r, t, src, dst);
}

}  // extern "C"
