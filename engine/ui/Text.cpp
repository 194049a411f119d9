#include "engine/ui/Text.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/TemplateFields.h"

namespace engine {

struct Text::Run {
  char32_t ch;
  int size;  // 0: the text's size
  std::optional<Color> color;
  FontStyle style;
};

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Marks that East Asian text never starts a line with: closing punctuation, the long vowel
// mark, the iteration mark and small kana. A line break before one carries the character
// before it down too.
bool NoLineStart(char32_t c) {
  switch (c) {
    case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF09: case 0x300D:
    case 0x300F: case 0x3011: case 0x3015: case 0xFF3D: case 0xFF5D: case 0x30FC: case 0x30FB: case 0xFF1A:
    case 0xFF1B: case 0x3005: case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063:
    case 0x3083: case 0x3085: case 0x3087: case 0x308E: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
      return true;
    default:
      return false;
  }
}

FontStyle WithBold(FontStyle s, bool on) {
  bool italic = s == FontStyle::Italic || s == FontStyle::BoldAndItalic;
  return on ? (italic ? FontStyle::BoldAndItalic : FontStyle::Bold) : (italic ? FontStyle::Italic : FontStyle::Normal);
}
FontStyle WithItalic(FontStyle s, bool on) {
  bool bold = s == FontStyle::Bold || s == FontStyle::BoldAndItalic;
  return on ? (bold ? FontStyle::BoldAndItalic : FontStyle::Italic) : (bold ? FontStyle::Bold : FontStyle::Normal);
}

// The enabled texts: those a font's cleared texture must reach. A disabled
// text lays itself out again when it is enabled.
std::unordered_set<Text*>& EnabledTexts() {
  static std::unordered_set<Text*> texts;
  return texts;
}

uint64_t& ClearCount() {
  static uint64_t n = 0;
  return n;
}

// What a fit or a layout is made of besides the text and its font: the box and its wrapping, the
// style, the size or sizes tried and, for a layout, the colour and the font textures' clear count
// (a clear moves every glyph in the texture).
struct TextSettings {
  float width = 0, height = 0, lineSpacing = 0;
  FontStyle style = FontStyle::Normal;
  HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical = VerticalWrapMode::Truncate;
  bool richText = false;
  int minSize = 0, maxSize = 0;
  Color color;
  uint64_t clears = 0;
  bool operator==(const TextSettings& o) const {
    return width == o.width && height == o.height && lineSpacing == o.lineSpacing && style == o.style &&
           wrap == o.wrap && vertical == o.vertical && richText == o.richText && minSize == o.minSize &&
           maxSize == o.maxSize && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
           color.a == o.color.a && clears == o.clears;
  }
};

// A fit or a layout as a text asks for it.
struct TextKey {
  std::string_view text;
  const std::shared_ptr<Font>& font;
  TextSettings settings;

  size_t Hash() const {
    const TextSettings& s = settings;
    size_t h = std::hash<std::string_view>{}(text);
    for (float f : {s.width, s.height, s.lineSpacing, s.color.r, s.color.g, s.color.b, s.color.a})
      h = h * 31 + std::hash<float>{}(f);
    for (int n : {s.minSize, s.maxSize, static_cast<int>(s.style), static_cast<int>(s.wrap), static_cast<int>(s.vertical),
                  static_cast<int>(s.richText)})
      h = h * 31 + static_cast<size_t>(n);
    return (h * 31 + std::hash<const Font*>{}(font.get())) * 31 + static_cast<size_t>(s.clears);
  }
};

// A key kept with what it made. The font is matched by its owner, so a new font that takes a
// freed one's address is not mistaken for it.
struct KeptKey {
  std::string text;
  std::weak_ptr<Font> font;
  TextSettings settings;
  bool used = false;

  bool Matches(const TextKey& k) const {
    return used && settings == k.settings && text == k.text && !font.owner_before(k.font) && !k.font.owner_before(font);
  }
  void Keep(const TextKey& k) {
    text = k.text;
    font = k.font;
    settings = k.settings;
    used = true;
  }
};

// Shared by every text: the rows of a list copied from one template show the same texts in the
// same boxes, and each would otherwise try every size and lay its glyphs out again. One entry a
// slot, the newest kept.
template <typename T, size_t kSlots>
T& SharedSlot(size_t hash) {
  static std::vector<T> slots(kSlots);
  return slots[hash % kSlots];
}

// The size a best fit chose.
struct SharedFit {
  KeptKey key;
  int size = 0;
};

// A layout before its placement in the rectangle. It is kept at its second sighting only, so a
// text seen once costs no copy.
struct SharedLayout {
  size_t seen = 0;  // the hash of the last key laid out here and not kept
  KeptKey key;
  TextLayout layout;
};

}  // namespace

uint64_t FontMetrics::TextureClears() { return ClearCount(); }

void FontMetrics::TextureCleared() const {
  ++ClearCount();
  for (Text* t : EnabledTexts())
    if (t->GetFont() && &t->GetFont()->Metrics() == this) t->SetVerticesDirty();
}

Text::Text() { font_ = Font::Default(); }
Text::~Text() { EnabledTexts().erase(this); }

void Text::OnEnable() {
  EnabledTexts().insert(this);
  MaskableGraphic::OnEnable();
}

void Text::OnDisable() {
  EnabledTexts().erase(this);
  MaskableGraphic::OnDisable();
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = std::string(text);
  Touch();
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetFont(std::shared_ptr<Font> f) {
  font_ = f ? std::move(f) : Font::Default();
  Touch();
  SetAllDirty();
}

void Text::SetFontSize(int s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  Touch();
  SetAllDirty();
}

std::shared_ptr<Texture> Text::MainTexture() const { return font_ ? font_->GetTexture() : nullptr; }

const std::vector<Text::Run>& Text::Parse() const {
  if (runsVersion_ == version_) return runs_;
  runsVersion_ = version_;
  std::u32string cps = Utf8::Decode(text_);
  std::vector<Run>& runs = runs_;
  runs.clear();
  runs.reserve(cps.size());
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  auto style = [&] { return WithItalic(WithBold(fontStyle_, bold > 0 || fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic), italic > 0 || fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic); };
  for (size_t i = 0; i < cps.size(); ++i) {
    if (richText_ && cps[i] == U'<') {
      size_t close = i + 1;
      while (close < cps.size() && cps[close] != U'>' && cps[close] != U'<') ++close;
      if (close < cps.size() && cps[close] == U'>') {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) Utf8::Append(tag, cps[k]);
        bool known = true;
        if (tag.rfind("color=", 0) == 0) {
          std::string v = tag.substr(6);
          if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() - 2);
          if (auto c = Color::FromHtml(v)) colors.push_back(*c);
          else known = false;
        } else if (tag == "/color" && !colors.empty()) {
          colors.pop_back();
        } else if (tag.rfind("size=", 0) == 0) {
          char* end = nullptr;
          long v = std::strtol(tag.c_str() + 5, &end, 10);
          if (end && *end == 0 && v > 0 && v < 1000) sizes.push_back(static_cast<int>(v));
          else known = false;
        } else if (tag == "/size" && !sizes.empty()) {
          sizes.pop_back();
        } else if (tag == "b") {
          ++bold;
        } else if (tag == "/b" && bold > 0) {
          --bold;
        } else if (tag == "i") {
          ++italic;
        } else if (tag == "/i" && italic > 0) {
          --italic;
        } else {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    Run r{cps[i], sizes.empty() ? 0 : sizes.back(), std::nullopt, style()};
    if (!colors.empty()) r.color = colors.back();
    runs.push_back(r);
  }
  return runs;
}

std::string Text::ShownText() const {
  std::string out;
  for (const Run& r : Parse()) Utf8::Append(out, r.ch);
  return out;
}

void Text::LayoutRuns(const std::vector<Run>& runs, float width, float height, int size, TextLayout& out,
                      bool measureOnly, bool withCharacters) const {
  out.characters.clear();
  out.lines.clear();
  out.width = out.height = 0;
  out.truncated = false;
  out.fontSizeUsed = size;
  const FontMetrics& m = font_->Metrics();
  bool wrap = hOverflow_ == HorizontalWrapMode::Wrap && std::isfinite(width);
  auto runSize = [&](const Run& r) { return r.size > 0 ? r.size : size; };

  // Pen positions per character along unwrapped lines, then breaks.
  struct Placed {
    size_t run;
    float x;  // pen x in its line
    GlyphMetrics g;
    int line;
  };
  thread_local std::vector<Placed> placed;  // scratch, reused across calls
  placed.clear();
  placed.reserve(runs.size());
  int line = 0;
  float pen = 0;
  size_t lineStart = 0;         // index into placed
  size_t lastBreak = SIZE_MAX;  // index into placed after which the line may break
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& r = runs[i];
    if (r.ch == U'\n') {
      placed.push_back({i, pen, GlyphMetrics{0, {}, {}, false}, line});
      ++line;
      pen = 0;
      lineStart = placed.size();
      lastBreak = SIZE_MAX;
      continue;
    }
    if (r.ch == U'\r') continue;
    GlyphMetrics g = measureOnly ? m.Measure(r.ch, runSize(r), r.style) : m.Glyph(r.ch, runSize(r), r.style);
    bool wide = FixedWidthFontMetrics::IsWide(r.ch);
    if (wrap && !IsBlank(r.ch) && pen + g.advance > width + 1e-3f && placed.size() > lineStart) {
      // Break after the last blank when there is one in this line, else before this character.
      size_t from = (lastBreak != SIZE_MAX && lastBreak >= lineStart) ? lastBreak + 1 : placed.size();
      if (wide || from >= placed.size()) from = placed.size();
      auto startsLine = [&](size_t k) { return k < placed.size() ? runs[placed[k].run].ch : r.ch; };
      while (from > lineStart + 1 && NoLineStart(startsLine(from))) --from;
      ++line;
      float shift = from < placed.size() ? placed[from].x : pen;
      for (size_t k = from; k < placed.size(); ++k) {
        placed[k].x -= shift;
        placed[k].line = line;
      }
      pen -= shift;
      lineStart = from;
      lastBreak = SIZE_MAX;
    }
    placed.push_back({i, pen, g, line});
    pen += g.advance;
    if (IsBlank(r.ch) || wide) lastBreak = placed.size() - 1;
  }
  int lineCount = line + 1;
  if (runs.empty()) lineCount = 1;

  // Line metrics.
  out.lines.resize(static_cast<size_t>(lineCount));
  thread_local std::vector<int> maxSize;  // scratch, reused across calls
  maxSize.assign(static_cast<size_t>(lineCount), 0);
  for (auto& p : placed) maxSize[static_cast<size_t>(p.line)] = std::max(maxSize[static_cast<size_t>(p.line)], runSize(runs[p.run]));
  float y = 0;
  int kept = 0;
  for (int l = 0; l < lineCount; ++l) {
    int s = maxSize[static_cast<size_t>(l)] > 0 ? maxSize[static_cast<size_t>(l)] : size;
    TextLine& tl = out.lines[static_cast<size_t>(l)];
    tl.height = m.LineHeight(s) * lineSpacing_;
    tl.top = -y;
    tl.baseline = -y - m.Ascent(s);
    float bottom = y + m.LineHeight(s);
    if (vOverflow_ == VerticalWrapMode::Truncate && std::isfinite(height) && bottom > height + 1e-3f) {
      out.truncated = true;
      break;
    }
    y += tl.height;
    ++kept;
  }
  out.lines.resize(static_cast<size_t>(kept));
  // The last line ends at its glyphs, not at the extra line spacing.
  if (kept > 0) {
    int s = maxSize[static_cast<size_t>(kept - 1)] > 0 ? maxSize[static_cast<size_t>(kept - 1)] : size;
    out.height = y - out.lines.back().height + m.LineHeight(s);
  }
  for (auto& p : placed) {
    if (p.line >= kept) break;
    TextLine& tl = out.lines[static_cast<size_t>(p.line)];
    if (!IsBlank(runs[p.run].ch) && runs[p.run].ch != U'\n') tl.width = std::max(tl.width, p.x + p.g.advance);
  }
  for (auto& tl : out.lines) out.width = std::max(out.width, tl.width);
  if (!withCharacters) return;

  // Characters relative to the top left of the text block.
  const Color32 plain = Color32::From(color_);
  out.characters.reserve(placed.size());
  int shownIndex = 0;
  for (auto& p : placed) {
    if (p.line >= kept) break;
    const Run& r = runs[p.run];
    TextCharacter c;
    c.index = shownIndex++;
    c.ch = r.ch;
    c.line = p.line;
    c.size = runSize(r);
    c.visible = p.g.visible && r.ch != U'\n';
    float base = out.lines[static_cast<size_t>(p.line)].baseline;
    c.baseline = base;
    c.quad = {p.x + p.g.bounds.x, base + p.g.bounds.y, p.g.bounds.width, p.g.bounds.height};
    c.uv = p.g.uv;
    c.color = r.color ? Color32::From(Color{r.color->r, r.color->g, r.color->b, r.color->a * color_.a}) : plain;
    TextLine& tl = out.lines[static_cast<size_t>(p.line)];
    if (tl.characterCount == 0) tl.firstCharacter = static_cast<int>(out.characters.size());
    ++tl.characterCount;
    out.characters.push_back(c);
  }
}

bool Text::FitsAt(const std::vector<Run>& runs, float width, float height, int size, TextLayout& scratch) const {
  const bool finiteWidth = std::isfinite(width);
  if (hOverflow_ == HorizontalWrapMode::Wrap && finiteWidth) {
    // Where lines break depends on every pen position: the full measure decides.
    LayoutRuns(runs, width, height, size, scratch, true, false);
    return !scratch.truncated && scratch.height <= height + 1e-3f && scratch.width <= width + 1e-3f;
  }
  // Unwrapped, lines end only at line feeds: the same sums as the layout's, in the same order, with
  // the heights checked before any glyph is measured and the widths left at the first line too wide.
  const FontMetrics& m = font_->Metrics();
  auto runSize = [&](const Run& r) { return r.size > 0 ? r.size : size; };
  const bool truncate = vOverflow_ == VerticalWrapMode::Truncate && std::isfinite(height);
  float y = 0, lastHeight = 0, lastLineHeight = 0;
  size_t i = 0;
  do {
    int maxSize = 0;
    for (; i < runs.size() && runs[i].ch != U'\n'; ++i)
      if (runs[i].ch != U'\r') maxSize = std::max(maxSize, runSize(runs[i]));
    if (i < runs.size()) maxSize = std::max(maxSize, runSize(runs[i]));  // the line feed counts in its line
    const int s = maxSize > 0 ? maxSize : size;
    lastLineHeight = m.LineHeight(s);
    lastHeight = lastLineHeight * lineSpacing_;
    if (truncate && y + lastLineHeight > height + 1e-3f) return false;
    y += lastHeight;
  } while (i++ < runs.size());
  if (y - lastHeight + lastLineHeight > height + 1e-3f) return false;
  if (!finiteWidth) return true;
  float pen = 0;
  for (const Run& r : runs) {
    if (r.ch == U'\n') {
      pen = 0;
      continue;
    }
    if (r.ch == U'\r') continue;
    pen += m.Measure(r.ch, runSize(r), r.style).advance;
    if (!IsBlank(r.ch) && pen > width + 1e-3f) return false;
  }
  return true;
}

TextLayout Text::Generate(float width, float height, bool allowBestFit) const {
  TextLayout out;
  GenerateInto(width, height, allowBestFit, out);
  return out;
}

TextLayout Text::Measure(float width, float height, bool allowBestFit) const {
  TextLayout out;
  GenerateInto(width, height, allowBestFit, out, true);
  return out;
}

void Text::GenerateInto(float width, float height, bool allowBestFit, TextLayout& out, bool measureOnly) const {
  if (!font_) {
    out = {};
    return;
  }
  const std::vector<Run>& runs = Parse();
  int size = fontSize_;
  if (allowBestFit && bestFit_) {
    // The largest size from max down to min whose layout fits without truncation or overflow;
    // the sizes passed over are only measured, so their glyphs take no room in the font's texture.
    // A text laid out again in the same box with the same settings picks the same size.
    if (fitVersion_ != version_ || !(fitWidth_ == width) || !(fitHeight_ == height)) {
      const int lo = std::min(minSize_, maxSize_), hi = std::max(minSize_, maxSize_);
      const TextKey key{text_, font_,
                        {width, height, lineSpacing_, fontStyle_, hOverflow_, vOverflow_, richText_, lo, hi, Color(), 0}};
      SharedFit& shared = SharedSlot<SharedFit, 256>(key.Hash());
      if (shared.key.Matches(key)) {
        fitSize_ = shared.size;
      } else {
        fitSize_ = lo;
        for (int s = hi; s >= lo; --s) {
          if (FitsAt(runs, width, height, s, out)) {
            fitSize_ = s;
            break;
          }
        }
        shared.key.Keep(key);
        shared.size = fitSize_;
      }
      fitVersion_ = version_;
      fitWidth_ = width;
      fitHeight_ = height;
    }
    size = fitSize_;
  }
  if (measureOnly || &out != &layout_) {
    LayoutRuns(runs, width, height, size, out, measureOnly);
    return;
  }
  // The layout the stream is built from.
  const TextKey key{text_, font_,
                    {width, height, lineSpacing_, fontStyle_, hOverflow_, vOverflow_, richText_, size, size, color_,
                     FontMetrics::TextureClears()}};
  const size_t hash = key.Hash();
  SharedLayout& shared = SharedSlot<SharedLayout, 128>(hash);
  if (shared.key.Matches(key)) {
    out = shared.layout;
    return;
  }
  LayoutRuns(runs, width, height, size, out, measureOnly);
  if (shared.seen == hash) {
    shared.key.Keep(key);
    shared.layout = out;
  } else {
    shared.seen = hash;
  }
}

float Text::PreferredWidth() const {
  if (prefWidthVersion_ != version_) {
    prefWidth_ = Measure(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), false).width;
    prefWidthVersion_ = version_;
  }
  return prefWidth_;
}

float Text::PreferredHeight() const {
  RectTransform* rt = rectTransform();
  float w = rt && hOverflow_ == HorizontalWrapMode::Wrap ? rt->GetRect().width : std::numeric_limits<float>::infinity();
  if (prefHeightVersion_ != version_ || !(prefHeightForWidth_ == w)) {
    prefHeight_ = Measure(w, std::numeric_limits<float>::infinity(), false).height;
    prefHeightVersion_ = version_;
    prefHeightForWidth_ = w;
  }
  return prefHeight_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  RectTransform* rt = rectTransform();
  if (!rt || !font_) return;
  Rect r = rt->GetRect();
  float height = vOverflow_ == VerticalWrapMode::Truncate ? r.height : std::numeric_limits<float>::infinity();
  GenerateInto(r.width, height, true, layout_);
  int a = static_cast<int>(alignment_);
  float ax = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  float ay = (a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
  float top = r.yMax() - (r.height - layout_.height) * ay;
  for (auto& line : layout_.lines) {
    float dx = r.xMin() + (r.width - line.width) * ax;
    line.top += top;
    line.baseline += top;
    for (int k = 0; k < line.characterCount; ++k) {
      TextCharacter& c = layout_.characters[static_cast<size_t>(line.firstCharacter + k)];
      c.quad.x += dx;
      c.quad.y += top;
      c.baseline += top;
    }
  }
  vh.Reserve(layout_.characters.size() * 4, layout_.characters.size() * 6);
  for (auto& c : layout_.characters) {
    if (!c.visible) continue;
    c.vertexIndex = vh.CurrentVertCount();
    Rect q = c.quad;
    Rect uv = c.uv;
    vh.AddVert({q.xMin(), q.yMax(), 0}, c.color, {uv.xMin(), uv.yMax()});
    vh.AddVert({q.xMax(), q.yMax(), 0}, c.color, {uv.xMax(), uv.yMax()});
    vh.AddVert({q.xMax(), q.yMin(), 0}, c.color, {uv.xMax(), uv.yMin()});
    vh.AddVert({q.xMin(), q.yMin(), 0}, c.color, {uv.xMin(), uv.yMin()});
    int s = c.vertexIndex;
    vh.AddTriangle(s, s + 1, s + 2);
    vh.AddTriangle(s + 2, s + 3, s);
  }
}

void Text::FromTemplate(const TemplateFields& j) {
  Graphic::FromTemplate(j);
  j.Read("text", text_);
  if (j.Has("font"))
    if (auto font = j.ReadFont("font")) font_ = std::move(font);
  j.Read("fontSize", fontSize_);
  j.ReadEnum("fontStyle", fontStyle_);
  j.ReadEnum("alignment", alignment_);
  j.Read("lineSpacing", lineSpacing_);
  j.Read("supportRichText", richText_);
  j.ReadEnum("horizontalOverflow", hOverflow_);
  j.ReadEnum("verticalOverflow", vOverflow_);
  j.Read("resizeTextForBestFit", bestFit_);
  j.Read("resizeTextMinSize", minSize_);
  j.Read("resizeTextMaxSize", maxSize_);
  j.Read("maskable", maskable);
  Touch();  // the graphic's fields above marked the stream, material and layout
}

}  // namespace engine
