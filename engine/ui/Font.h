#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct GlyphMetrics {
  float advance = 0;   // pen movement, canvas units
  Rect bounds;         // the glyph's quad relative to the pen on the baseline
  Rect uv;             // in the font's texture
  bool visible = true; // false for blanks: no quad
};

// Measures glyphs. Headless runs use the fixed-width provider; the front end
// installs one over the real font.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual GlyphMetrics Glyph(char32_t ch, int size, FontStyle style) const = 0;
  // The pen movement alone, for a size a text only tries (best fit): a font
  // that draws glyphs into a texture need not spend room on it.
  virtual GlyphMetrics Measure(char32_t ch, int size, FontStyle style) const { return Glyph(ch, size, style); }
  virtual float Ascent(int size) const = 0;   // above the baseline
  virtual float Descent(int size) const = 0;  // below the baseline, positive
  virtual float LineHeight(int size) const { return Ascent(size) + Descent(size); }
  // The texture the glyph UVs refer to; may be empty.
  virtual std::shared_ptr<Texture> GetTexture() const { return nullptr; }

  // How many times any font has cleared its texture; the UI pass builds again
  // what a clear during its builds queued.
  static uint64_t TextureClears();

 protected:
  // For metrics that cleared their texture: every enabled text that uses them
  // is queued to lay out again, so its glyphs are drawn into the new texture.
  void TextureCleared() const;
};

// Every glyph half the size wide (a full size for wide East Asian
// characters), ascent 0.8 and descent 0.2 of the size: exact numbers for tests.
class FixedWidthFontMetrics : public FontMetrics {
 public:
  GlyphMetrics Glyph(char32_t ch, int size, FontStyle style) const override;
  float Ascent(int size) const override { return 0.8f * static_cast<float>(size); }
  float Descent(int size) const override { return 0.2f * static_cast<float>(size); }
  static bool IsWide(char32_t ch);
};

// A font asset: a name and its metrics.
class Font {
 public:
  explicit Font(std::string name, std::shared_ptr<FontMetrics> metrics = nullptr);
  const std::string& Name() const { return name_; }
  const FontMetrics& Metrics() const { return *metrics_; }
  std::shared_ptr<Texture> GetTexture() const { return metrics_->GetTexture(); }
  // The names of the fonts asked for in its place, first to last.
  const std::vector<std::string>& FontNames() const { return fontNames_; }
  void SetFontNames(std::vector<std::string> names) { fontNames_ = std::move(names); }

  // Makes metrics for a named font; the front end installs one, the default gives fixed-width metrics.
  using MetricsProvider = std::function<std::shared_ptr<FontMetrics>(const std::string& name)>;
  static void SetMetricsProvider(MetricsProvider provider);
  // A font of that name from the provider (cached by name).
  static std::shared_ptr<Font> Get(const std::string& name);
  // The font texts use when they name none.
  static std::shared_ptr<Font> Default();

 private:
  std::string name_;
  std::shared_ptr<FontMetrics> metrics_;
  std::vector<std::string> fontNames_;
};

}  // namespace engine
