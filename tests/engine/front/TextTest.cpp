#include <gtest/gtest.h>

#include "engine/front/FontLibrary.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TtfFontMetrics.h"
#include "tests/engine/front/FrontTestSupport.h"

using namespace engine;

namespace {

struct RunCase {
  const char* name;
  const char* text;
  std::vector<std::pair<FontFace, std::string>> runs;  // in drawing order, left to right
};

class TextRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(TextRuns, SplitPerScriptInDrawingOrder) {
  const RunCase& c = GetParam();
  auto fonts = FontLibrary::Shared();
  ASSERT_TRUE(fonts->Ready());
  auto runs = fonts->Runs(c.text);
  ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].face, c.runs[i].first) << c.name << " run " << i;
    EXPECT_EQ(runs[i].text, c.runs[i].second) << c.name << " run " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextRuns,
    ::testing::Values(
        RunCase{"latin", "Park 12 cars!", {{FontFace::Latin, "Park 12 cars!"}}},
        RunCase{"cyrillic_and_greek", "Парковка αβ", {{FontFace::Latin, "Парковка αβ"}}},
        RunCase{"chinese", "停车场", {{FontFace::Cjk, "停车场"}}},
        RunCase{"leading_digits_join_the_script", "3 辆车", {{FontFace::Cjk, "3 辆车"}}},
        RunCase{"mixed", "Level 关卡 5", {{FontFace::Latin, "Level "}, {FontFace::Cjk, "关卡 5"}}},
        RunCase{"japanese_and_korean", "ひらがな 한국어", {{FontFace::Cjk, "ひらがな 한국어"}}},
        RunCase{"thai", "ที่จอดรถ", {{FontFace::Thai, "ที่จอดรถ"}}},
        RunCase{"arabic_line_runs_right_to_left", "موقف OK",
                {{FontFace::Latin, "OK"}, {FontFace::Arabic, "موقف "}}},
        RunCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontLibrary, EveryScriptHasItsOwnFontAndMeasures) {
  auto fonts = FontLibrary::Shared();
  for (FontFace f : {FontFace::Latin, FontFace::Cjk, FontFace::Thai, FontFace::Arabic})
    EXPECT_TRUE(fonts->HasFace(f)) << static_cast<int>(f);
  EXPECT_GT(fonts->LineHeight(24), 20);
  EXPECT_GT(fonts->MeasureWidth("停车场", 24), fonts->MeasureWidth("停", 24) * 2);
  EXPECT_EQ(fonts->MeasureWidth("", 24), 0);
  EXPECT_GT(fonts->Advance(U'W', 24), fonts->Advance(U'i', 24));
  EXPECT_GT(fonts->Advance(U'停', 24), 0);
  // A size beyond the limits is clamped, not refused.
  EXPECT_GT(fonts->LineHeight(100000), 0);
  EXPECT_GT(fonts->LineHeight(-3), 0);
}

// Counts pixels of an image that differ from the background in a box.
int Inked(const OffscreenTarget& t, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (t.PixelAt(x, y).r > 128) ++n;
  return n;
}

TEST(TextPainter, DrawsEveryScriptAndCachesItsRuns) {
  auto target = OffscreenTarget::Create(400, 200);
  ASSERT_TRUE(target);
  TextPainter painter(target->Renderer(), FontLibrary::Shared());
  target->Clear();
  const char* lines[] = {"Car park", "停车场", "موقف السيارات", "ที่จอดรถ"};
  for (int i = 0; i < 4; ++i) EXPECT_GT(painter.DrawLine(lines[i], 32, 10, 10 + i * 45.0f, Color::white()), 30);
  target->Flush();
  for (int i = 0; i < 4; ++i) EXPECT_GT(Inked(*target, 0, 10 + i * 45, 400, 50 + i * 45), 40) << lines[i];
  EXPECT_EQ(Inked(*target, 300, 0, 400, 200), 0);  // nothing beyond the lines' ends
  size_t cached = painter.CachedCount();
  painter.DrawLine("停车场", 32, 10, 10, Color::red());
  EXPECT_EQ(painter.CachedCount(), cached);  // another colour reuses the texture
  target->SavePng(fronttest::ArtefactPath("text-scripts.png").string());
}

}  // namespace

namespace {

// One tall glyph and then many small ones: the small ones share rows of their own height,
// so an atlas that a row-per-tallest packer fills after a few rows takes them all.
TEST(GlyphAtlas, SmallGlyphsAfterATallOneShareRowsOfTheirOwnHeight) {
  auto fonts = engine::FontLibrary::Shared();
  ASSERT_TRUE(fonts->Ready());
  engine::TtfFontMetrics metrics(fonts, 256);
  const std::u32string small = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Each round a tall glyph, then small letters of a size not drawn before.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(metrics.Glyph(round == 0 ? U'W' : U'M', 90, engine::FontStyle::Normal).visible) << "tall glyph " << round;
    for (char32_t ch : small)
      EXPECT_TRUE(metrics.Glyph(ch, 14 - 2 * round, engine::FontStyle::Normal).visible) << round << " " << static_cast<char>(ch);
  }
}

}  // namespace
