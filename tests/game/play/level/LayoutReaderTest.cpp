// Which layout file a level reads, and how its records are read.
#include <gtest/gtest.h>

#include "game/play/level/LevelLayout.h"
#include "tests/support/EngineHarness.h"

namespace {

// Covers both halves of reading a layout: ChooseLayoutFile turns a variant and a level into a
// path, a number and a record form, and the ReadLayout functions turn the optional text of such a
// file into records or an error. Fields such as pos and rot stay plain text in the B records and
// are parsed later by ParseLayoutPos and ParseLayoutRot, which have rules of their own. The tests
// hand text straight to the readers, so no file is opened here.
TEST(LayoutFile, VariantAndLevelChooseFolderNumberAndForm) {
  struct Case {
    int32_t variant, level;
    const char* path;
    int32_t number;
    LayoutForm form;
  } cases[] = {
      {1, 12, "LevelsBConfig/Config/LevelGenerateRule12Config.bytes", 12, LayoutForm::B},
      {2, 10011, "LevelsCConfig/Config/LevelGenerateRule11Config.bytes", 11, LayoutForm::B},
      {2, 10050, "LevelsCConfig/Config/LevelGenerateRule50Config.bytes", 50, LayoutForm::B},
      {2, 10051, "LevelsBConfig/Config/LevelGenerateRule10051Config.bytes", 10051, LayoutForm::B},
      {3, 20002, "LevelsDConfig/Config/LevelGenerateRule2Config.bytes", 2, LayoutForm::B},
      {3, 20011, "LevelsBConfig/Config/LevelGenerateRule20011Config.bytes", 20011, LayoutForm::B},
      {2, 20002, "LevelsBConfig/Config/LevelGenerateRule20002Config.bytes", 20002, LayoutForm::B},
      {0, 5, "LevelsAConfig/Config/LevelGenerateRule5Config.bytes", 5, LayoutForm::A},
  };
  // Under variant 2, level 10011 loses 10000 and gives file 11 of LevelsCConfig, while 10051 keeps
  // its full number and falls back to LevelsBConfig. Variant 3 does the same with 20000: 20002
  // gives file 2, 20011 falls back. Level 20002 under variant 2 falls back too, so the offset has
  // to belong to the variant.
  for (const auto& c : cases) {
    const auto got = ChooseLayoutFile(c.variant, c.level);
    EXPECT_EQ(got.path, c.path) << c.variant << "/" << c.level;
    EXPECT_EQ(got.loadLevelId, c.number) << c.variant << "/" << c.level;
    EXPECT_EQ(got.form, c.form) << c.variant << "/" << c.level;
  }
  const auto side = ChooseWbjLayoutFile(7);
  EXPECT_EQ(side.path, "LevelsWbjConfig/Config/LevelGenerateRule7Config.bytes");
  EXPECT_EQ(side.form, LayoutForm::Wbj);
}

TEST(LayoutReader, TextBeforeTheObjectIsSkippedAndMissingMembersReadAsZero) {
  // The same object follows nothing, a UTF-8 byte order mark and a comment line; the reader must
  // find where the JSON starts by itself.
  for (const char* prefix : {"", "\xEF\xBB\xBF", "// level 12\n"}) {
    const std::string text = std::string(prefix) +
                             R"({"Datas":[{"id":3,"level_id":12,"model_id":1,"pos":"1.5;-2","rot":"0;90;0",)"
                             R"("layer":2,"extra":"x"},{"id":4}]})";
    const auto read = ReadLayoutB(text);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].pos, "1.5;-2");
    EXPECT_EQ(read.records[0].layer, 2);
    EXPECT_EQ(read.records[1].level_id, 0);
    EXPECT_EQ(read.records[1].rot, "");
  }
}

TEST(LayoutReader, ADuplicateIdKeepsTheFirstAndIsNamed) {
  testsupport::EngineHarness h;
  const auto read = ReadLayoutB(std::string(R"({"Datas":[{"id":7,"layer":1},{"id":8},{"id":7,"layer":9}]})"));
  // A repeated id is no error: the read stays ok, the record with layer 9 is dropped, and the id
  // is told only through duplicateIds and the log.
  ASSERT_TRUE(read.ok());
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].id, 7);
  EXPECT_EQ(read.records[0].layer, 1);
  EXPECT_EQ(read.records[1].id, 8);
  EXPECT_EQ(read.duplicateIds, std::vector<int32_t>{7});
  EXPECT_TRUE(h.Log().Contains("表中有相同键:7"));
}

TEST(LayoutReader, UnreadableTextsAreErrorsAndNoDatasIsNoRecords) {
  testsupport::EngineHarness h;
  EXPECT_FALSE(ReadLayoutB(std::nullopt).ok());
  EXPECT_TRUE(h.Log().Contains("配置不存在"));
  EXPECT_FALSE(ReadLayoutB(std::string("no object here")).ok());
  EXPECT_FALSE(ReadLayoutB(std::string(R"({"Datas":[{"id":1},)")).ok());
  // One member of the wrong type fails the whole read, not just its record.
  EXPECT_FALSE(ReadLayoutB(std::string(R"({"Datas":[{"id":"one"}]})")).ok());
  // An object without Datas reads as ok with no records, so a caller that needs records must test
  // for emptiness itself.
  const auto none = ReadLayoutB(std::string(R"({"Other":1})"));
  EXPECT_TRUE(none.ok());
  EXPECT_TRUE(none.records.empty());
}

TEST(LayoutReader, AAndSideFormsReadTheirGridRecords) {
  const auto a = ReadLayoutA(std::string(R"({"Datas":[{"id":2,"pos":[3,4],"scene_excel_width":9}]})"));
  ASSERT_EQ(a.records.size(), 1u);
  EXPECT_EQ(a.records[0].pos, (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(a.records[0].scene_excel_width, 9);
  const auto w = ReadLayoutWbj(std::string(R"({"Datas":[{"id":1,"model_id":7,"npc_pos_list":"1;2|3;4"}]})"));
  ASSERT_EQ(w.records.size(), 1u);
  EXPECT_EQ(w.records[0].npc_pos_list, "1;2|3;4");
}

TEST(LayoutFields, PositionsAndRotations) {
  // Two numbers become x and z with y at 0. Any other count of parts tried here gives the zero
  // position and still succeeds; two parts of which one is no number fail.
  struct PosCase {
    const char* text;
    bool ok;
    float x, z;
  } pos[] = {{"1.5;-2", true, 1.5f, -2.0f}, {"1;2;3", true, 0, 0}, {"", true, 0, 0},
             {"7", true, 0, 0},           {"a;2", false, 0, 0},  {"1;", false, 0, 0}};
  for (const auto& c : pos) {
    const auto p = ParseLayoutPos(c.text);
    ASSERT_EQ(p.has_value(), c.ok) << c.text;
    if (!p) continue;
    EXPECT_FLOAT_EQ(p->x, c.x) << c.text;
    EXPECT_FLOAT_EQ(p->y, 0.0f) << c.text;
    EXPECT_FLOAT_EQ(p->z, c.z) << c.text;
  }
  const auto r = ParseLayoutRot("0;90.5;-10");
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->y, 90.5f);
  EXPECT_FLOAT_EQ(r->z, -10.0f);
  // Rotations are stricter than positions: exactly three numbers are needed, and the empty text
  // that a position accepts is refused.
  for (const char* bad : {"", "0;0", "0;x;0", "0;0;0;0"}) EXPECT_FALSE(ParseLayoutRot(bad)) << bad;
}

}  // namespace
