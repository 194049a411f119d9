/*
 * Hands out fonts by name from a shared cache and supplies the fixed-width metrics used when the
 * provider gives none. Get asks the installed provider once per name and keeps the result until
 * another provider is set.
 */
#include "engine/ui/Font.h"

#include <map>

namespace engine {

bool FixedWidthFontMetrics::IsWide(char32_t ch) {
  return (ch >= 0x1100 && ch <= 0x115F) || (ch >= 0x2E80 && ch <= 0xA4CF) || (ch >= 0xAC00 && ch <= 0xD7A3) ||
         (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFF60) ||
         (ch >= 0xFFE0 && ch <= 0xFFE6) || (ch >= 0x20000 && ch <= 0x3FFFD);
}

GlyphMetrics FixedWidthFontMetrics::Glyph(char32_t ch, int size, FontStyle) const {
  GlyphMetrics g;
  float s = static_cast<float>(size);
  // At size 20 a narrow character advances 10 and a wide one 20; the quad starts 4 below the
  // baseline, the descent.
  g.advance = IsWide(ch) ? s : 0.5f * s;
  g.bounds = {0, -Descent(size), g.advance, s};
  g.uv = {0, 0, 1, 1};
  g.visible = !(ch == U' ' || ch == U'\t' || ch == 0x3000 || ch == U'\n' || ch == U'\r');
  return g;
}

namespace {
Font::MetricsProvider& Provider() {
  static Font::MetricsProvider p;
  return p;
}
std::map<std::string, std::shared_ptr<Font>>& Cache() {
  static std::map<std::string, std::shared_ptr<Font>> c;
  return c;
}
}  // namespace

Font::Font(std::string name, std::shared_ptr<FontMetrics> metrics)
    : name_(std::move(name)), metrics_(metrics ? std::move(metrics) : std::make_shared<FixedWidthFontMetrics>()) {}

void Font::SetMetricsProvider(MetricsProvider provider) {
  Provider() = std::move(provider);
  // Later calls to Get use the new provider, while fonts already handed out keep their old
  // metrics.
  Cache().clear();
}

std::shared_ptr<Font> Font::Get(const std::string& name) {
  auto it = Cache().find(name);
  if (it != Cache().end()) return it->second;
  // Null here makes the constructor choose fixed-width metrics.
  std::shared_ptr<FontMetrics> m = Provider() ? Provider()(name) : nullptr;
  auto f = std::make_shared<Font>(name, std::move(m));
  Cache()[name] = f;
  return f;
}

std::shared_ptr<Font> Font::Default() { return Get("Arial"); }

}  // namespace engine
