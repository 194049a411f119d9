#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "engine/ui/Font.h"

namespace engine {

class FontLibrary;
class Texture2D;

// Glyph metrics from SDL_ttf for the UI's text layout, with every glyph
// drawn once into one atlas texture that the texts' vertex streams sample.
// Glyphs are added as texts ask for them; Flush hands the new ones to the
// texture once a frame, before drawing. When the atlas is full it is cleared
// and the enabled texts lay out again, drawing only the glyphs still shown;
// it is cleared at most once between two flushes, so a frame that alone
// asks for more than the atlas holds cannot clear it over and over.
class TtfFontMetrics : public FontMetrics {
 public:
  explicit TtfFontMetrics(std::shared_ptr<FontLibrary> fonts, int atlasSize = 2048);
  ~TtfFontMetrics() override;

  GlyphMetrics Glyph(char32_t ch, int size, FontStyle style) const override;
  GlyphMetrics Measure(char32_t ch, int size, FontStyle style) const override;
  float Ascent(int size) const override;
  float Descent(int size) const override;
  float LineHeight(int size) const override;
  std::shared_ptr<Texture> GetTexture() const override;

  void Flush();
  // Drops every glyph and queues the enabled texts to lay out again (done by
  // itself when the atlas is full).
  void Clear() const;
  size_t GlyphCount() const { return glyphs_.size(); }
  // Whether a glyph went undrawn since the last flush (the atlas was full again after a clear);
  // the flush queues the texts again.
  bool AtlasFull() const { return full_; }
  // How many times the atlas was cleared.
  int Clears() const { return clears_; }

  // Makes every UI font use these metrics (one set serves every font name:
  // the system fonts are chosen per script, not per name).
  static void Install(std::shared_ptr<TtfFontMetrics> metrics);
  // Back to the UI's built-in metrics.
  static void Uninstall();

 private:
  bool Place(int w, int h, int& x, int& y) const;
  // Line metrics of one size, read from the font library once: every line of every text asks.
  struct LineMetrics {
    float ascent, descent, lineHeight;
  };
  const LineMetrics& LineOf(int size) const;

  std::shared_ptr<FontLibrary> fonts_;
  std::shared_ptr<Texture2D> atlas_;
  int atlasSize_;
  // Glyphs are made on demand from the const interface.
  // Keyed by character, size and style packed in one number (see KeyOf):
  // every character of every text laid out is looked up here.
  mutable std::unordered_map<uint64_t, GlyphMetrics> glyphs_;
  mutable std::unordered_map<uint64_t, float> advances_;  // measured, not drawn
  mutable std::unordered_map<int, LineMetrics> lines_;
  mutable int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // packing, top-down rows
  mutable bool dirty_ = false;
  mutable bool full_ = false;
  mutable bool clearedSinceFlush_ = false;
  mutable int clears_ = 0;
};

}  // namespace engine
