#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TemplateFields.h"

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One character as laid out: shown or blank, with its quad.
struct TextCharacter {
  int index = 0;          // in the shown text (tags removed), counting code points
  char32_t ch = 0;
  bool visible = false;   // has a quad in the stream
  Rect quad;              // local space of the text's rectangle
  float baseline = 0;     // y of its line's baseline
  int line = 0;
  int vertexIndex = -1;   // first of its four vertices (top left, top right, bottom right, bottom left)
  int materialReferenceIndex = 0;  // whose vertex array holds them (one per text here)
  Color32 color;
  int size = 0;
  Rect uv;                // in the font's texture
};

struct TextLine {
  int firstCharacter = 0;  // into the character records
  int characterCount = 0;
  float top = 0;           // local y of the line's top
  float height = 0;
  float width = 0;         // without trailing blanks
  float baseline = 0;
};

// What a text produces for its settings and rectangle.
struct TextLayout {
  std::vector<TextCharacter> characters;
  std::vector<TextLine> lines;
  int fontSizeUsed = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines kept
  bool truncated = false;
};

// Text drawn from a font's glyphs. Rich text knows <color=...>, <size=N>,
// <b> and <i>; other tags show as written.
class Text : public MaskableGraphic, public ILayoutElement {
 public:
  Text();
  ~Text() override;

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> f);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int s);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; Touch(); SetAllDirty(); }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; SetVerticesDirty(); }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; Touch(); SetAllDirty(); }
  bool SupportRichText() const { return richText_; }
  void SetSupportRichText(bool r) { richText_ = r; Touch(); SetAllDirty(); }
  HorizontalWrapMode HorizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; Touch(); SetAllDirty(); }
  VerticalWrapMode VerticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vOverflow_ = m; Touch(); SetAllDirty(); }
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool b) { bestFit_ = b; Touch(); SetAllDirty(); }
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int s) { minSize_ = s; Touch(); SetAllDirty(); }
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int s) { maxSize_ = s; Touch(); SetAllDirty(); }

  // The shown text without rich-text tags.
  std::string ShownText() const;
  // The last built layout (the character records of the stream).
  const TextLayout& CachedLayout() const { return layout_; }
  // Lays the text out for a width (infinite: no wrapping) without building a stream.
  TextLayout Generate(float width, float height, bool allowBestFit) const;
  // The same layout's lines and sizes only: the characters carry no glyph
  // boxes, and the font's texture is not asked for room.
  TextLayout Measure(float width, float height, bool allowBestFit) const;

  std::shared_ptr<Texture> MainTexture() const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  void OnEnable() override;
  void OnDisable() override;
  void FromTemplate(const TemplateFields& j);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  struct Run;
  // Bumped by every change that can move a glyph; keys the caches below.
  void Touch() { ++version_; }
  const std::vector<Run>& Parse() const;
  // measureOnly: pen movements alone (a size best fit only tries), no glyph boxes.
  // withCharacters false: lines and sizes only, no character records.
  void LayoutRuns(const std::vector<Run>& runs, float width, float height, int size, TextLayout& out,
                  bool measureOnly = false, bool withCharacters = true) const;
  void GenerateInto(float width, float height, bool allowBestFit, TextLayout& out, bool measureOnly = false) const;
  // Whether the layout at `size` fits the box, as a best fit decides it; `scratch` may be overwritten.
  bool FitsAt(const std::vector<Run>& runs, float width, float height, int size, TextLayout& scratch) const;

  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  TextLayout layout_;
  uint64_t version_ = 1;
  // Layout asks for preferred sizes many times a pass; they change only with the text's settings.
  mutable std::vector<Run> runs_;
  mutable uint64_t runsVersion_ = 0;
  mutable uint64_t prefWidthVersion_ = 0, prefHeightVersion_ = 0;
  mutable float prefWidth_ = 0, prefHeight_ = 0, prefHeightForWidth_ = 0;
  // The last best fit: the size chosen for this version in this box.
  mutable uint64_t fitVersion_ = 0;
  mutable float fitWidth_ = 0, fitHeight_ = 0;
  mutable int fitSize_ = 0;
};

}  // namespace engine
