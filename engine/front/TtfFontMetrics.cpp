/*
 * Supplies the UI's text layout with glyph sizes and draws the glyphs into one shared atlas
 * texture. Measure gives an advance without using atlas room, while Glyph also renders the
 * character, has Place find a spot and caches the result. New pixels mark the atlas dirty and
 * Flush uploads them. When no room is left, Glyph clears the atlas once per flush; if that is not
 * enough, Flush makes the texts ask again.
 */
#include "engine/front/TtfFontMetrics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/front/FontLibrary.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

int TtfStyle(FontStyle s) {
  switch (s) {
    case FontStyle::Bold: return TTF_STYLE_BOLD;
    case FontStyle::Italic: return TTF_STYLE_ITALIC;
    case FontStyle::BoldAndItalic: return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    default: return TTF_STYLE_NORMAL;
  }
}

// Character (21 bits), size and style in one key; sizes far past any text's fit.
uint64_t KeyOf(char32_t ch, int size, FontStyle style) {
  // The style takes bits 0 to 7, the size bits 8 to 39 and the character the bits from 40 up, so
  // the fields cannot overlap.
  return (static_cast<uint64_t>(ch) << 40) | (static_cast<uint64_t>(static_cast<uint32_t>(size)) << 8) |
         static_cast<uint64_t>(static_cast<uint8_t>(style));
}

// Blank characters keep their advance but take no atlas room.
bool IsBlank(char32_t ch) {
  return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == 0x3000 || ch == 0xA0 || ch == 0x200B;
}

}  // namespace

TtfFontMetrics::TtfFontMetrics(std::shared_ptr<FontLibrary> fonts, int atlasSize)
    : fonts_(std::move(fonts)), atlasSize_(std::max(64, atlasSize)) {
  atlas_ = std::make_shared<Texture2D>(atlasSize_, atlasSize_, "Font Atlas");
  atlas_->Fill(Color::clear());
  atlas_->Apply();
}

TtfFontMetrics::~TtfFontMetrics() = default;

void TtfFontMetrics::Install(std::shared_ptr<TtfFontMetrics> metrics) {
  // The lambda shares ownership, so the metrics live at least as long as this provider does.
  Font::SetMetricsProvider([metrics](const std::string&) -> std::shared_ptr<FontMetrics> { return metrics; });
}

void TtfFontMetrics::Uninstall() { Font::SetMetricsProvider({}); }

std::shared_ptr<Texture> TtfFontMetrics::GetTexture() const { return atlas_; }

// The reference stays valid as more sizes are added, since unordered_map does not move its
// elements.
const TtfFontMetrics::LineMetrics& TtfFontMetrics::LineOf(int size) const {
  auto it = lines_.find(size);
  if (it == lines_.end())
    it = lines_
             .emplace(size, LineMetrics{static_cast<float>(fonts_->Ascent(size)), static_cast<float>(fonts_->Descent(size)),
                                        static_cast<float>(fonts_->LineHeight(size))})
             .first;
  return it->second;
}

float TtfFontMetrics::Ascent(int size) const { return LineOf(size).ascent; }
float TtfFontMetrics::Descent(int size) const { return LineOf(size).descent; }
float TtfFontMetrics::LineHeight(int size) const { return LineOf(size).lineHeight; }

// Packs boxes left to right on shelves, with a one-pixel gap so that filtering does not pick up a
// neighbour. In a 64-pixel atlas, boxes 20 wide land at x = 1, 22 and 43; the fourth opens a new
// shelf below the tallest box of the last one. False means the box is too big or no height is
// left.
bool TtfFontMetrics::Place(int w, int h, int& x, int& y) const {
  if (w + 2 > atlasSize_ || h + 2 > atlasSize_) return false;
  if (shelfX_ + w + 1 > atlasSize_) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > atlasSize_) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

// For callers that need only the width. A glyph already drawn is returned whole; otherwise the
// result is invisible and its advance is kept in advances_, which Clear leaves alone because it
// does not depend on the atlas.
GlyphMetrics TtfFontMetrics::Measure(char32_t ch, int size, FontStyle style) const {
  const uint64_t key = KeyOf(ch, size, style);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphMetrics g;
  g.visible = false;
  g.uv = {0, 0, 0, 0};
  if (auto it = advances_.find(key); it != advances_.end()) {
    g.advance = it->second;
    return g;
  }
  bool neutral;
  FontFace face = fonts_->Resolve(ch, FontLibrary::FaceOf(ch, neutral));
  TTF_Font* font = fonts_->Font(face, size, TtfStyle(style));
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // Half the size stands in when no font can give an advance, so the character still takes up
  // space.
  g.advance = 0.5f * static_cast<float>(size);
  if (font && TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
  advances_[key] = g.advance;
  return g;
}

GlyphMetrics TtfFontMetrics::Glyph(char32_t ch, int size, FontStyle style) const {
  const uint64_t key = KeyOf(ch, size, style);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  GlyphMetrics g;
  g.visible = false;
  g.uv = {0, 0, 0, 0};
  bool neutral;
  FontFace face = fonts_->Resolve(ch, FontLibrary::FaceOf(ch, neutral));
  TTF_Font* font = fonts_->Font(face, size, TtfStyle(style));
  if (!font) {
    g.advance = 0.5f * static_cast<float>(size);
    glyphs_[key] = g;
    return g;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
  if (!IsBlank(ch)) {
    if (SDL_Surface* s = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{255, 255, 255, 255})) {
      // Fixes the layout so that alpha is the top byte read below.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      int x = 0, y = 0;
      bool placed = argb && Place(argb->w, argb->h, x, y);
      // Clears at most once between flushes. An empty glyph cache means that clearing could free
      // nothing.
      if (argb && !placed && !clearedSinceFlush_ && !glyphs_.empty()) {
        Clear();
        placed = Place(argb->w, argb->h, x, y);
      }
      if (placed) {
        // The rendered box's top is the font's ascent line; atlas rows are stored bottom up.
        for (int row = 0; row < argb->h; ++row) {
          const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + row * argb->pitch);
          // With a 64-pixel atlas, y = 1 and a box 10 high, the rows go to texture rows 62 down to
          // 53.
          int ty = atlasSize_ - 1 - (y + row);
          for (int col = 0; col < argb->w; ++col) {
            Uint32 p = src[col];
            float a = static_cast<float>((p >> 24) & 0xFF) / 255.0f;
            // Transparent pixels can be skipped because Clear and the constructor leave the atlas
            // transparent.
            if (a > 0) atlas_->SetPixel(x + col, ty, Color(1, 1, 1, a));
          }
        }
        float fa = static_cast<float>(TTF_FontAscent(font));
        // A glyph reaching left of the pen has a negative minx, so its box starts there; otherwise
        // the box starts at the pen.
        float left = static_cast<float>(std::min(0, minx));
        // The box's bottom is measured from the baseline: ascent 30 and height 38 put it at -8.
        g.bounds = {left, fa - static_cast<float>(argb->h), static_cast<float>(argb->w), static_cast<float>(argb->h)};
        float inv = 1.0f / static_cast<float>(atlasSize_);
        // The lower edge in bottom-up coordinates; the same box gives (64 - 11) / 64, matching row
        // 53.
        g.uv = {x * inv, static_cast<float>(atlasSize_ - (y + argb->h)) * inv, argb->w * inv, argb->h * inv};
        g.visible = true;
        dirty_ = true;
      } else if (argb) {
        // full_ also limits the warning to one per flush.
        if (!full_) Log::Warning("front: the glyph atlas is full in this frame; some characters wait for the next");
        full_ = true;
        SDL_FreeSurface(argb);
        return g;  // not kept: asked again after the next clear
      }
      if (argb) SDL_FreeSurface(argb);
    }
  }
  // Blanks and characters that could not be rendered are kept as invisible, so they are not tried
  // again until a clear.
  glyphs_[key] = g;
  return g;
}

// Const because Glyph calls it while laying out text. The cached glyphs go together with the
// pixels, as their uv would otherwise point at whatever is drawn there next.
void TtfFontMetrics::Clear() const {
  atlas_->Fill(Color::clear());
  glyphs_.clear();
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  dirty_ = true;
  clearedSinceFlush_ = true;
  ++clears_;
  TextureCleared();
}

void TtfFontMetrics::Flush() {
  // Allows Glyph one more clear before the next flush.
  clearedSinceFlush_ = false;
  if (full_) {
    // The texts that went without a glyph ask again next frame, when the atlas may be cleared again.
    full_ = false;
    TextureCleared();
  }
  // With no new glyphs and no clear, the upload is skipped.
  if (!dirty_) return;
  dirty_ = false;
  atlas_->Apply();
}

}  // namespace engine
