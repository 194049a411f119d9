/*
 * Builds images and texts on a fresh canvas for each test, runs UISystem::Update, then reads back
 * the mesh, the cached layout or the dirty flag. Setters come before the update, and meshes and
 * layouts are read after it, since the update rebuilds them. Rectangles are centred on their
 * pivot, so expected coordinates run from minus half the size to plus half. Text results are held
 * against figures worked out from fixed-width metrics, or against a slower reference: a search
 * through the sizes or a layout generated anew. Texts of earlier table cases stay on the canvas
 * while later cases run.
 */
#include <limits>
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class GraphicTest : public UiTest {
 protected:
  void SetUp() override { canvas = MakeCanvas("Canvas"); }
  // Anchors and pivot are centred with no offset, so a 100 x 50 image has mesh corners at (-50,
  // -25) and (50, 25).
  Image* MakeImage(Vector2 size) {
    GameObject* g = MakeRect("Image", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    return g->AddComponent<Image>();
  }
  Text* MakeText(Vector2 size, const std::string& s, int fontSize = 20) {
    GameObject* g = MakeRect("Text", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  GameObject* canvas = nullptr;
};

// Drops z and keeps the stream's order, so comparing the result also checks the order of the
// vertices.
std::vector<Vector2> Positions(const VertexHelper& vh) {
  std::vector<Vector2> out;
  for (auto& v : vh.Vertices()) out.push_back({v.position.x, v.position.y});
  return out;
}

TEST_F(GraphicTest, SimpleImageIsOneQuadOverItsRectangle) {
  Image* im = MakeImage({100, 50});
  im->SetColor({1, 0, 0, 1});
  UISystem::Update();
  const VertexHelper& m = im->Mesh();
  ASSERT_EQ(m.CurrentVertCount(), 4);
  // The corners run bottom left, top left, top right, bottom right, and the two triangles share
  // the diagonal from 0 to 2.
  EXPECT_EQ(m.Indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
  EXPECT_EQ(Positions(m), (std::vector<Vector2>{{-50, -25}, {-50, 25}, {50, 25}, {50, -25}}));
  EXPECT_EQ(m.Vertices()[0].color, (Color32{255, 0, 0, 255}));
}

// One image goes through the whole table, so each case sets method, origin and amount again. A
// horizontal fill of 0.5 on 100 units cuts at -50 + 50 = 0.
TEST_F(GraphicTest, FilledImageStreams) {
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    float amount;
    // In stream order. The radial 360 shapes are fans that start at the centre: five vertices give
    // three triangles, and a full turn repeats (0, -50) to close, seven vertices for five
    // triangles.
    std::vector<Vector2> positions;
    int triangles;
  } cases[] = {
      {"horizontal 0", Image::FillMethod::Horizontal, 0, 0.0f, {}, 0},
      {"horizontal 0.5 from left", Image::FillMethod::Horizontal, 0, 0.5f, {{-50, -50}, {-50, 50}, {0, 50}, {0, -50}}, 2},
      {"horizontal 0.5 from right", Image::FillMethod::Horizontal, 1, 0.5f, {{0, -50}, {0, 50}, {50, 50}, {50, -50}}, 2},
      {"vertical 1", Image::FillMethod::Vertical, 0, 1.0f, {{-50, -50}, {-50, 50}, {50, 50}, {50, -50}}, 2},
      {"radial 360 0", Image::FillMethod::Radial360, 0, 0.0f, {}, 0},
      // From the bottom, clockwise: the left half.
      {"radial 360 0.5", Image::FillMethod::Radial360, 0, 0.5f, {{0, 0}, {0, -50}, {-50, -50}, {-50, 50}, {0, 50}}, 3},
      {"radial 360 1", Image::FillMethod::Radial360, 0, 1.0f,
       {{0, 0}, {0, -50}, {-50, -50}, {-50, 50}, {50, 50}, {50, -50}, {0, -50}}, 5},
      // From the bottom left corner, clockwise from the left edge: half the square.
      {"radial 90 0.5", Image::FillMethod::Radial90, 0, 0.5f, {{-50, -50}, {-50, 50}, {50, 50}}, 1},
  };
  Image* im = MakeImage({100, 100});
  im->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    im->SetFillMethod(c.method);
    im->SetFillOrigin(c.origin);
    im->SetFillAmount(c.amount);
    UISystem::Update();
    const VertexHelper& m = im->Mesh();
    std::vector<Vector2> got = Positions(m);
    // Stops the test on a count mismatch, because the loop below indexes the expected positions by
    // the size of the actual ones.
    ASSERT_EQ(got.size(), c.positions.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Vector2::Approximately(got[i], c.positions[i], 1e-3f)) << i << ": " << got[i].ToString();
    EXPECT_EQ(m.CurrentIndexCount(), c.triangles * 3);
  }
  // UVs follow the cut.
  im->SetFillMethod(Image::FillMethod::Horizontal);
  // The last case left the image on a radial 90 fill, so method, origin and amount are all set
  // again here.
  im->SetFillOrigin(0);
  im->SetFillAmount(0.5f);
  UISystem::Update();
  // Vertex 2 is the top right corner. The cut puts it halfway across the rectangle, so its u is
  // 0.5: the picture is cropped, not squeezed into the filled half.
  EXPECT_FLOAT_EQ(im->Mesh().Vertices()[2].uv0.x, 0.5f);
}

TEST_F(GraphicTest, SlicedImageKeepsItsBorders) {
  auto tex = std::make_shared<Texture2D>(30, 30, "frame");
  // The last argument gives borders of 10 pixels on a 30 x 30 texture, which leaves a centre of 10
  // x 10 to stretch.
  auto sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, {10, 10, 10, 10});
  Image* im = MakeImage({100, 60});
  im->SetSprite(sprite);
  im->SetType(Image::Type::Sliced);
  UISystem::Update();
  // Nine quads of four vertices, with none shared between neighbours.
  ASSERT_EQ(im->Mesh().CurrentVertCount(), 36);
  const UIVertex& corner = im->Mesh().Vertices()[2];  // top right of the bottom-left quad
  // The border keeps its 10 units whatever the image's size: -50 + 10 = -40 and -30 + 10 = -20. In
  // the texture the same corner lies at 10 / 30.
  EXPECT_EQ((Vector2{corner.position.x, corner.position.y}), (Vector2{-40, -20}));
  EXPECT_NEAR(corner.uv0.x, 1.0f / 3, 1e-5f);
  im->SetFillCenter(false);
  UISystem::Update();
  // Without the centre quad, eight quads of four vertices remain.
  EXPECT_EQ(im->Mesh().CurrentVertCount(), 32);
  // Native size comes from the sprite's pixels.
  im->SetNativeSize();
  EXPECT_EQ(im->rectTransform()->GetRect().size(), (Vector2{30, 30}));
}

// The flags are read straight after the setters with no update in between, so they show what the
// setter itself marked.
TEST_F(GraphicTest, OnlyChangedGraphicsAreRebuilt) {
  Image* a = MakeImage({10, 10});
  Image* b = MakeImage({10, 10});
  UISystem::Update();
  EXPECT_FALSE(a->VerticesDirty());
  b->SetColor({0, 1, 0, 1});
  EXPECT_TRUE(b->VerticesDirty());
  EXPECT_FALSE(a->VerticesDirty());
  b->rectTransform()->SetAnchoredPosition({30, 0});
  // A cross fade leaves the stream valid, unlike SetColor above, which changes the vertex colours
  // and so marks the image at once.
  a->CrossFadeColor({0.5f, 0.5f, 0.5f, 1});
  EXPECT_FALSE(a->VerticesDirty()) << "moving and tinting need no new stream";
  // A new size moves the corners, so the stream has to be built again.
  a->rectTransform()->SetSizeDelta({20, 10});
  EXPECT_TRUE(a->VerticesDirty());
}

TEST_F(GraphicTest, TextPreferredSizeAndCharacterRecords) {
  // Fixed-width metrics at size 20: 10 units a glyph, lines 20 high, ascent 16.
  Text* t = MakeText({60, 100}, "Hello world");
  // Measured without wrapping: eleven characters of 10 units, the blank included. The height below
  // is measured with wrapping, two lines of 20.
  EXPECT_FLOAT_EQ(t->PreferredWidth(), 110);
  EXPECT_FLOAT_EQ(t->PreferredHeight(), 40) << "wrapped at the rectangle's 60 units: two lines";
  UISystem::Update();
  const TextLayout& l = t->CachedLayout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(t->Mesh().CurrentVertCount(), 40) << "ten visible glyphs, the blank has no quad";
  // The blank keeps its record at index 5 although it has no quad, so record indices follow the
  // text while vertex indices do not.
  const TextCharacter& w = l.characters[6];
  EXPECT_EQ(w.ch, U'w');
  EXPECT_EQ(w.index, 6);
  EXPECT_EQ(w.line, 1);
  // The second line spans 30 down to 10, one line of 20 below the top edge at 50. Its baseline is
  // the ascent below the line's top: 30 - 16 = 14.
  EXPECT_TRUE(RectNear(w.quad, {-30, 10, 10, 20}));
  EXPECT_FLOAT_EQ(w.baseline, 14);
  EXPECT_FALSE(l.characters[5].visible);
  // Quad order: top left, top right, bottom right, bottom left.
  const UIVertex& tl = t->Mesh().Vertices()[static_cast<size_t>(w.vertexIndex)];
  const UIVertex& br = t->Mesh().Vertices()[static_cast<size_t>(w.vertexIndex + 2)];
  EXPECT_EQ((Vector2{tl.position.x, tl.position.y}), (Vector2{-30, 30}));
  EXPECT_EQ((Vector2{br.position.x, br.position.y}), (Vector2{-20, 10}));
}

TEST_F(GraphicTest, TextAlignmentOverflowAndBestFit) {
  struct Case {
    const char* name;
    // Runs on a text "abc" in a 100 x 100 box before the first update. Some cases replace the text
    // or the box, and the expected quad is then relative to the new box.
    std::function<void(Text*)> setup;
    // The quad of the first character. Centred, "abc" is 30 wide and starts at -15; at the lower
    // right it starts at 50 - 30 = 20 and sits on the bottom edge at -50.
    Rect firstQuad;
    int lines;
  } cases[] = {
      {"middle centre", [](Text* t) { t->SetAlignment(TextAnchor::MiddleCenter); }, {-15, -10, 10, 20}, 1},
      {"lower right", [](Text* t) { t->SetAlignment(TextAnchor::LowerRight); }, {20, -50, 10, 20}, 1},
      {"truncated to one line", [](Text* t) { t->SetText("abc def"); t->GetComponent<RectTransform>()->SetSizeDelta({40, 30}); }, {-20, -5, 10, 20}, 1},
      {"overflow keeps both lines", [](Text* t) {
         t->SetText("abc def");
         t->GetComponent<RectTransform>()->SetSizeDelta({40, 30});
         // Two lines need 40 units and the box has 30. Truncation in the case before drops the
         // second line; here it stays, and the first line does not move.
         t->SetVerticalOverflow(VerticalWrapMode::Overflow);
       }, {-20, -5, 10, 20}, 2},
      {"wide characters break anywhere", [](Text* t) {
         t->SetText("你好世界");
         // Wide glyphs take 20 units, so two fit in 50 and the text breaks between them without a
         // blank.
         t->GetComponent<RectTransform>()->SetSizeDelta({50, 100});
       }, {-25, 30, 20, 20}, 2},
      {"a long word breaks inside itself", [](Text* t) {
         t->SetText("abcdefghij");
         // Four glyphs of 10 fill the 40 units, so ten letters break into lines of 4, 4 and 2.
         t->GetComponent<RectTransform>()->SetSizeDelta({40, 100});
       }, {-20, 30, 10, 20}, 3},
      {"best fit shrinks to the width", [](Text* t) {
         t->SetText("aaaaaaaaaa");
         t->GetComponent<RectTransform>()->SetSizeDelta({100, 30});
         t->SetResizeTextForBestFit(true);
         t->SetResizeTextMinSize(10);
         // At size 20 ten glyphs take exactly 100 units; at 21 they would take 105, so the fit
         // stops at 20 within its range of 10 to 40.
         t->SetResizeTextMaxSize(40);
       }, {-50, -5, 10, 20}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText({100, 100}, "abc");
    c.setup(t);
    UISystem::Update();
    // Guards the access to the first character below.
    ASSERT_FALSE(t->CachedLayout().characters.empty());
    EXPECT_TRUE(RectNear(t->CachedLayout().characters[0].quad, c.firstQuad));
    EXPECT_EQ(static_cast<int>(t->CachedLayout().lines.size()), c.lines);
  }
}

TEST_F(GraphicTest, AClosingMarkNeverStartsALine) {
  // Wide glyphs are 20 units at size 20. Each case: the text, the box's width, and the line of
  // every character.
  struct Case {
    // Where a mark would come first on a line, the character before it moves down too. At width 60
    // the comma would open the second line, so the third character joins it and the last one falls
    // to a third line.
    const char* text;
    float width;
    std::vector<int> lines;
  } cases[] = {
      {"你好世界。", 80, {0, 0, 0, 1, 1}},           // the full stop takes the character before it down
      {"あいう、えお", 60, {0, 0, 1, 1, 1, 2}},       // a comma in the middle
      {"プレイヤー", 80, {0, 0, 0, 1, 1}},           // the long vowel mark
      {"あーーー", 40, {0, 1, 2, 2}},               // marks only: each line still keeps a character
      {"你好世界", 60, {0, 0, 0, 1}},               // no mark: breaks as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A height of 200 has room for ten lines, so truncation never hides a break.
    Text* t = MakeText({c.width, 200}, c.text);
    UISystem::Update();
    std::vector<int> lines;
    // Marks have records too, so comparing the vectors also checks that no character was lost.
    for (const TextCharacter& ch : t->CachedLayout().characters) lines.push_back(ch.line);
    EXPECT_EQ(lines, c.lines);
  }
}

// The size a best fit must choose: the largest whose full layout fits the box (the text's own
// size range), found by laying the text out at every size; the text's settings are left as found.
int FullLayoutFit(Text* t, Vector2 box) {
  // A text that overflows downwards is not bound by the box's height; an infinite limit makes the
  // height test below pass at any size.
  const float height = t->VerticalOverflow() == VerticalWrapMode::Truncate ? box.y : std::numeric_limits<float>::infinity();
  // The range is sorted, so a minimum above the maximum still gives a range to search.
  const int lo = std::min(t->ResizeTextMinSize(), t->ResizeTextMaxSize());
  const int hi = std::max(t->ResizeTextMinSize(), t->ResizeTextMaxSize());
  const int size = t->FontSize();
  // Best fit has to be off while measuring, so that the size set in the loop is the one laid out.
  t->SetResizeTextForBestFit(false);
  // The smallest size is the answer when nothing fits: twenty letters at size 10 take 100 units,
  // too wide for a box of 50, and the result is still 10.
  int fit = lo;
  // Going down from the largest size makes the first hit the largest that fits.
  for (int s = hi; s >= lo; --s) {
    t->SetFontSize(s);
    TextLayout l = t->Measure(box.x, height, false);
    // The small margin keeps rounding in summed advances from rejecting a text that fills the box
    // exactly.
    if (!l.truncated && l.height <= height + 1e-3f && l.width <= box.x + 1e-3f) {
      fit = s;
      break;
    }
  }
  t->SetFontSize(size);
  // Best fit is switched on whatever it was before, so the function is meant for texts that
  // already use it.
  t->SetResizeTextForBestFit(true);
  return fit;
}

// Twice the fixed width: the same text needs a smaller size in the same box.
class WideMetrics : public FixedWidthFontMetrics {
 public:
  // Doubles the advance and leaves the other metrics alone. Ten letters at size 10 then take 100
  // units instead of 50.
  GlyphMetrics Glyph(char32_t ch, int size, FontStyle style) const override {
    GlyphMetrics g = FixedWidthFontMetrics::Glyph(ch, size, style);
    g.advance *= 2;
    return g;
  }
};

// A best fit picks the largest size whose full layout fits; unwrapped texts decide it from their
// line feeds and pen sums alone, which must pick the same size.
TEST_F(GraphicTest, BestFitPicksTheLargestSizeWhoseLayoutFits) {
  struct Case {
    const char* name;
    const char* text;
    Vector2 box;
    HorizontalWrapMode wrap;
    VerticalWrapMode vertical;
    // Scales the step between lines, not the first line: two lines at spacing 1.5 need 2.5 times
    // the size, so 60 units allow 24.
    float lineSpacing;
    // Three line-fed lines in 50 units give 16. With a 30-unit tagged line in a height of 45, 15
    // are left for the other. Wrapped, size 17 keeps "abc def" within 59.5 of 60 units, while 18
    // needs 63, hence three lines and 54 units of height.
    int expected;
  } cases[] = {
      {"width bound", "aaaaaaaaaa", {100, 100}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 20},
      {"height bound by line feeds", "ab\ncd\nef", {100, 50}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 16},
      {"trailing blanks take no width", "ab    ", {40, 100}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 40},
      {"a size tag sets its line's height", "<size=30>A</size>b\nc", {100, 45}, HorizontalWrapMode::Overflow,
       VerticalWrapMode::Truncate, 1, 15},
      {"an overflowing text is not held to the height", "a\nb\nc", {100, 45}, HorizontalWrapMode::Overflow,
       VerticalWrapMode::Overflow, 1, 40},
      {"line spacing", "a\nb", {100, 60}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1.5f, 24},
      {"carriage returns", "ab\r\ncd", {30, 100}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 30},
      {"nothing fits", "aaaaaaaaaaaaaaaaaaaa", {50, 100}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 10},
      {"empty", "", {100, 25}, HorizontalWrapMode::Overflow, VerticalWrapMode::Truncate, 1, 25},
      {"wrapped", "abc def ghi", {60, 50}, HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, 1, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText(c.box, c.text);
    t->SetHorizontalOverflow(c.wrap);
    t->SetVerticalOverflow(c.vertical);
    t->SetLineSpacing(c.lineSpacing);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(40);
    UISystem::Update();
    // Copied before the reference search, which changes the text's font size and best fit setting.
    const int chosen = t->CachedLayout().fontSizeUsed;
    EXPECT_EQ(chosen, c.expected);
    // Checks the literal as well as the shown size: the full search has to arrive at the same
    // number.
    EXPECT_EQ(chosen, FullLayoutFit(t, c.box));
  }
}

// Texts alike share the size their fit chose; a text that differs from the first in any one
// setting that moves glyphs still gets the size its own full layout gives.
TEST_F(GraphicTest, BestFitSharedByTextsAlikeFollowsEachSetting) {
  auto makeFitted = [&](Vector2 box, const char* text) {
    Text* t = MakeText(box, text);
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(10);
    t->SetResizeTextMaxSize(40);
    return t;
  };
  struct Case {
    const char* name;
    const char* text;  // of both
    Vector2 box;       // the second's; the first's is 100 x 100
    // Applied to the second text alone. Turning rich text off, for example, shows 17 characters
    // instead of ten, so the fit drops from 20 to 11.
    std::function<void(Text*)> change;
  } cases[] = {
      {"the same text", "aaaaaaaaaa", {100, 100}, [](Text*) {}},
      {"another text", "aaaaaaaaaa", {100, 100}, [](Text* t) { t->SetText("aaaaaaaaaaaaaaa"); }},
      {"a narrower box", "aaaaaaaaaa", {60, 100}, [](Text*) {}},
      {"a lower box", "aaaaaaaaaa", {100, 18}, [](Text*) {}},
      {"another size range", "aaaaaaaaaa", {100, 100}, [](Text* t) { t->SetResizeTextMaxSize(12); }},
      {"line spacing", "aa\nbb", {100, 100}, [](Text* t) { t->SetLineSpacing(3); }},
      {"wrapped", "aaaaaaaaaa", {100, 100}, [](Text* t) { t->SetHorizontalOverflow(HorizontalWrapMode::Wrap); }},
      {"overflowing", "aaaaaaaaaa", {100, 18}, [](Text* t) { t->SetVerticalOverflow(VerticalWrapMode::Overflow); }},
      {"rich text off", "<b>aaaaaaaaaa</b>", {100, 100}, [](Text* t) { t->SetSupportRichText(false); }},
      {"another font", "aaaaaaaaaa", {100, 100},
       [](Text* t) { t->SetFont(std::make_shared<Font>("Wide", std::make_shared<WideMetrics>())); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text* first = makeFitted({100, 100}, c.text);
    first->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // The first text is fitted before the second exists, so its chosen size is there to be shared,
    // rightly or wrongly, when the second is laid out.
    UISystem::Update();
    EXPECT_EQ(first->CachedLayout().fontSizeUsed, FullLayoutFit(first, {100, 100}));
    Text* second = makeFitted(c.box, c.text);
    second->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    // Comes before the update, so the second text's first fit already sees the changed setting.
    c.change(second);
    UISystem::Update();
    const int chosen = second->CachedLayout().fontSizeUsed;
    // The expected size comes from the second text's own search. In the box 60 wide it is 12,
    // where reusing the first text's size would give 20.
    EXPECT_EQ(chosen, FullLayoutFit(second, c.box));
  }
}

// Glyphs whose place in the texture moves at each clear, as a full texture's do.
class MovingGlyphs : public FixedWidthFontMetrics {
 public:
  GlyphMetrics Glyph(char32_t ch, int size, FontStyle style) const override {
    GlyphMetrics g = FixedWidthFontMetrics::Glyph(ch, size, style);
    // Glyphs get the same u, so a layout kept from before a clear shows up by its old offset.
    g.uv.x = offset;
    return g;
  }
  // The offset moves before the notice goes out, so whatever responds to it already reads the new
  // place.
  void Clear() {
    offset += 0.25f;
    TextureCleared();
  }
  float offset = 0;
};

// Texts alike share their layout; a text that differs from them in any one setting that moves
// or colours a glyph, or whose font texture was cleared since, still gets its own layout.
TEST_F(GraphicTest, LayoutSharedByTextsAlikeFollowsEachSetting) {
  // Kept apart from the font so that the last case can clear the texture after the alike texts
  // were laid out.
  auto moving = std::make_shared<MovingGlyphs>();
  auto movingFont = std::make_shared<Font>("Moving", moving);
  struct Case {
    const char* name;
    Vector2 box;  // the third's; the first two's is 100 x 100
    std::function<void(Text*)> change;
  } cases[] = {
      {"the same settings", {100, 100}, [](Text*) {}},
      {"another text", {100, 100}, [](Text* t) { t->SetText("abc xyz"); }},
      {"another colour", {100, 100}, [](Text* t) { t->SetColor({1, 0, 0, 0.5f}); }},
      {"another size", {100, 100}, [](Text* t) { t->SetFontSize(24); }},
      {"a narrower box", {50, 100}, [](Text*) {}},
      {"a lower box", {100, 15}, [](Text* t) { t->SetText("abc\ndef"); }},
      {"line spacing", {100, 100}, [](Text* t) { t->SetText("abc\ndef"); t->SetLineSpacing(2); }},
      {"unwrapped", {50, 100}, [](Text* t) { t->SetHorizontalOverflow(HorizontalWrapMode::Overflow); }},
      {"overflowing", {100, 15}, [](Text* t) { t->SetText("abc\ndef"); t->SetVerticalOverflow(VerticalWrapMode::Overflow); }},
      {"rich text off", {100, 100}, [](Text* t) { t->SetText("<b>ab</b>"); t->SetSupportRichText(false); }},
      {"another font", {100, 100}, [](Text* t) { t->SetFont(std::make_shared<Font>("Wide", std::make_shared<WideMetrics>())); }},
      {"the texture cleared", {100, 100}, [&](Text*) { moving->Clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each alike text gets its own update, so the second is laid out when the first one's layout
    // already exists.
    for (int i = 0; i < 2; ++i) {
      Text* alike = MakeText({100, 100}, "abc def");
      alike->SetFont(movingFont);
      UISystem::Update();
    }
    Text* t = MakeText(c.box, "abc def");
    t->SetFont(movingFont);
    // For the cleared texture this runs between the alike texts' layout and the third text's,
    // which otherwise has the same settings.
    c.change(t);
    UISystem::Update();
    // Its own layout, placed from the top left of its rectangle as its stream is.
    const float height = t->VerticalOverflow() == VerticalWrapMode::Truncate ? c.box.y : std::numeric_limits<float>::infinity();
    const TextLayout own = t->Generate(c.box.x, height, true);
    const TextLayout& shown = t->CachedLayout();
    // The counts must match before the records are compared by index.
    ASSERT_EQ(shown.characters.size(), own.characters.size());
    ASSERT_EQ(shown.lines.size(), own.lines.size());
    for (size_t k = 0; k < own.characters.size(); ++k) {
      const TextCharacter& a = shown.characters[k];
      const TextCharacter& b = own.characters[k];
      EXPECT_EQ(a.ch, b.ch);
      EXPECT_EQ(a.line, b.line);
      EXPECT_EQ(a.size, b.size);
      EXPECT_EQ(a.color, b.color);
      EXPECT_TRUE(RectNear(a.uv, b.uv));
      // Generate measures from the box's top left corner, the shown quads from its centre. In the
      // 50 x 100 box a quad at (0, -20) moves by (-25, 50) to (-25, 30).
      EXPECT_TRUE(RectNear(a.quad, {b.quad.x - c.box.x / 2, b.quad.y + c.box.y / 2, b.quad.width, b.quad.height}));
    }
  }
}

TEST_F(GraphicTest, RichTextColourAndSizeTags) {
  Text* t = MakeText({400, 100}, "<color=#FF0000>ab</color>c<size=40>D</size><b>e</b><unknown>");
  t->SetColor({0, 0, 1, 1});
  UISystem::Update();
  // Recognised tags vanish and an unknown one stays as text. Character indices count the shown
  // text: "c" is 2 and "D" is 3.
  EXPECT_EQ(t->ShownText(), "abcDe<unknown>");
  const auto& chars = t->CachedLayout().characters;
  EXPECT_EQ(chars[0].color, (Color32{255, 0, 0, 255}));
  // After the closing tag the text's own blue applies again.
  EXPECT_EQ(chars[2].color, (Color32{0, 0, 255, 255}));
  EXPECT_EQ(chars[3].size, 40);
  EXPECT_FLOAT_EQ(t->CachedLayout().lines[0].height, 40) << "the line is as tall as its largest glyph";
  t->SetSupportRichText(false);
  UISystem::Update();
  EXPECT_EQ(t->ShownText(), t->GetText());
}

// An outline written as a modifier: a copy of every glyph behind the text.
class DoublingOutline : public BaseMeshEffect {
 public:
  void ModifyMesh(VertexHelper& vh) override {
    std::vector<UIVertex> stream;
    // Unpacks the mesh into three vertices per triangle, so a glyph's quad arrives as six vertices
    // instead of four.
    vh.GetUIVertexStream(stream);
    std::vector<UIVertex> out;
    // Taken by value, so the shifted black copy leaves the original in the stream for the append
    // below.
    for (UIVertex v : stream) {
      v.position += Vector3{1, -1, 0};
      v.color = {0, 0, 0, 255};
      out.push_back(v);
    }
    // Triangles draw in stream order, so the originals come last to lie over their copies.
    out.insert(out.end(), stream.begin(), stream.end());
    // Takes the place of the old contents: the test counts 24 vertices, where adding to the eight
    // already there would give 32.
    vh.AddUIVertexTriangleStream(out);
  }
};

TEST_F(GraphicTest, ModifierRewritesTheStream) {
  Text* t = MakeText({200, 100}, "ab");
  UISystem::Update();
  ASSERT_EQ(t->Mesh().CurrentIndexCount(), 12);
  // No setter on the text is called here; adding the modifier has to cause the rebuild by itself,
  // and so does disabling it below.
  auto* outline = t->gameObject()->AddComponent<DoublingOutline>();
  UISystem::Update();
  // Two glyphs of six vertices, doubled. Vertices are no longer shared between triangles, so there
  // are as many as indices.
  EXPECT_EQ(t->Mesh().CurrentVertCount(), 24);
  EXPECT_EQ(t->Mesh().CurrentIndexCount(), 24);
  EXPECT_EQ(t->Mesh().Vertices()[0].color, (Color32{0, 0, 0, 255})) << "the outline draws first";
  outline->SetEnabled(false);
  UISystem::Update();
  EXPECT_EQ(t->Mesh().CurrentIndexCount(), 12);
}

}  // namespace
}  // namespace uitest
