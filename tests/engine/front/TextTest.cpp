#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/front/FontLibrary.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/front/TextPainter.h"
#include "engine/front/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/support/EngineHarness.h"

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
        RunCase{"a_number_in_arabic_reads_left_to_right", "المستوى 25",
                {{FontFace::Latin, "25"}, {FontFace::Arabic, "المستوى "}}},
        RunCase{"numbers_around_arabic_letters", "10ي 0:30س",
                {{FontFace::Arabic, "س"}, {FontFace::Latin, "0:30"}, {FontFace::Arabic, "ي "}, {FontFace::Latin, "10"}}},
        RunCase{"blanks_after_a_number_go_with_the_arabic_after_it", "5 موقف",
                {{FontFace::Arabic, " موقف"}, {FontFace::Latin, "5"}}},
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

// Texts on a canvas over a small glyph atlas that fills after a few dozen
// characters, so that showing new texts clears it.
class GlyphAtlas : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontConfig fc;
    fc.width = 400;
    fc.height = 200;
    fc.glyphAtlasSize = 128;
    front_ = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(front_);
    metrics_ = front_->GlyphAtlas();
    ASSERT_NE(metrics_, nullptr);
    GameObject* root = GameObject::Create("Canvas");
    auto* rt = root->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    root->AddComponent<Canvas>();
    kept_ = MakeText(root, "Kept", 50, "Park");
    changing_ = MakeText(root, "Changing", -50, "");
  }
  static Text* MakeText(GameObject* parent, const char* name, float y, const char* text) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta({380, 60});
    rt->SetAnchoredPosition({0, y});
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(24);
    t->SetText(text);
    return t;
  }
  void Show() { front_->Draw(h_.Engine()); }
  // Pixels of text drawn between two rows of the picture.
  int InkedRows(int top, int bottom) const {
    int inked = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 400; ++x) inked += front_->PixelAt(x, y).r > 128;
    return inked;
  }
  // Every shown character of the text is drawn from the glyph the atlas holds for it now.
  void ExpectDrawnFromTheAtlas(const Text& t, const std::string& when) {
    for (const TextCharacter& c : t.CachedLayout().characters) {
      if (c.ch == U' ') continue;
      ASSERT_TRUE(c.visible) << when << ": U+" << std::hex << static_cast<uint32_t>(c.ch) << " is not drawn";
      const GlyphMetrics held = metrics_->Glyph(c.ch, c.size, FontStyle::Normal);
      EXPECT_TRUE(c.uv.x == held.uv.x && c.uv.y == held.uv.y && c.uv.width == held.uv.width)
          << when << ": U+" << std::hex << static_cast<uint32_t>(c.ch) << " samples a place the atlas gave to another glyph";
    }
  }

  testsupport::EngineHarness h_;
  std::unique_ptr<SdlFrontEnd> front_;
  TtfFontMetrics* metrics_ = nullptr;
  Text* kept_ = nullptr;
  Text* changing_ = nullptr;
};

TEST_F(GlyphAtlas, AFullAtlasIsClearedAndEveryShownTextDrawsItsGlyphsAgain) {
  // Eight new characters a frame: the atlas holds about two frames' worth.
  const char* texts[] = {"停车场出口入口", "汽车巴士货车", "金币钻石礼物", "排行榜好友", "每日任务奖励",
                         "设置音乐声音", "商店皮肤收藏", "胜利失败重试"};
  for (const char* s : texts) {
    changing_->SetText(s);
    h_.Step();  // what is drawn is built here, before the atlas goes to the screen
    ExpectDrawnFromTheAtlas(*kept_, s);
    ExpectDrawnFromTheAtlas(*changing_, s);
    Show();
  }
  EXPECT_GE(metrics_->Clears(), 2);
  // The text that stayed is still on the screen after the clears.
  EXPECT_GT(InkedRows(20, 80), 40);
}

TEST_F(GlyphAtlas, ATextChangedAfterTheFramesUiPassIsDrawnWithItsNewGlyphs) {
  h_.Step();
  Show();
  changing_->SetText("停车场出口");  // after the pass: built when the frame is drawn
  Show();
  EXPECT_GT(InkedRows(120, 180), 40);
}

TEST_F(GlyphAtlas, AFrameThatAsksForMoreThanItHoldsClearsItOnceAndDrawsTheRestWhenThereIsRoom) {
  changing_->SetFontSize(40);
  changing_->SetText("一二三四五六七八九十百千万亿零甲乙丙丁戊己庚辛壬癸");
  h_.Step();  // must end: one clear, then what does not fit waits
  EXPECT_EQ(metrics_->Clears(), 1);
  EXPECT_TRUE(metrics_->AtlasFull());
  metrics_->Flush();
  changing_->SetText("一二");
  h_.Step();
  ExpectDrawnFromTheAtlas(*kept_, "after the overfull frame");
  ExpectDrawnFromTheAtlas(*changing_, "after the overfull frame");
}

}  // namespace
