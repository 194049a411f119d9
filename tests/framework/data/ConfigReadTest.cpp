/*
 * Checks how configuration tables in JSON text become typed rows, and how the lean parser beneath
 * them behaves. A source or web cache gives the text for a table name, ConfigRead finds the first
 * bracket of the expected form, and the rows go into a keyed dictionary, a list or a single
 * record. ConfigRead keeps its source and switches in static state, so the fixture resets it
 * before and after each test. The last tests drive tablejson directly, without a source, and
 * compare it with the nlohmann mapping.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "framework/data/ConfigRead.h"
#include "tests/support/LogCapture.h"

namespace cfgtest {

struct ItemRow : GameFrame::BaseConfig {
  int id = 0;
  std::string name;
  float price = 0;
  std::vector<int> tags;
  std::vector<GameFrame::BaseConfig::ListArrayInt> rewards;
  GameFrame::ConfigKey UniqueID() const override { return int64_t(id); }
};
CONFIG_FIELDS(ItemRow, id, name, price, tags, rewards)

// Keyed by a text column.
struct NamedRow : GameFrame::BaseConfig {
  std::string key;
  int value = 0;
  GameFrame::ConfigKey UniqueID() const override { return key; }
};
CONFIG_FIELDS(NamedRow, key, value)

// No key: list tables only.
struct PlainRow : GameFrame::BaseConfig {
  int a = 0;
};
CONFIG_FIELDS(PlainRow, a)

struct SettingRow {
  int lives = 3;
  std::string title;
};
CONFIG_FIELDS(SettingRow, lives, title)

}  // namespace cfgtest

using namespace GameFrame;
using cfgtest::ItemRow;

namespace {

class MapSource : public IConfigTextSource {
 public:
  // The transparent comparator lets find() take the string_view without building a std::string
  // first.
  std::map<std::string, std::string, std::less<>> texts;
  std::optional<std::string> LoadText(std::string_view name) override {
    auto it = texts.find(name);
    // No value means that the table does not exist, which is different from a table with empty
    // text.
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
};

class ConfigReadTest : public ::testing::Test {
 protected:
  // Reset comes first so that switches left by an earlier test cannot affect this one; the test
  // then gets an empty source to fill.
  void SetUp() override {
    ConfigRead::Reset();
    source = std::make_shared<MapSource>();
    ConfigRead::SetConfigRes(source);
  }
  void TearDown() override { ConfigRead::Reset(); }
  std::shared_ptr<MapSource> source;
  testsupport::LogCapture log;
};

TEST_F(ConfigReadTest, BothFormsIgnoreTextBeforeTheirBracket) {
  struct Case {
    const char* name;
    std::string text;
    bool objectForm;
  };
  const std::string rows = R"([{"id":1,"name":"a","price":"2.5"},{"id":2,"name":7,"tags":[1,2]}])";
  // The prefixes hold the other form's bracket on purpose: the array reader must skip the brace in
  // junk{ and the object reader must skip the [ ] in xx[ ]. The byte-order mark is three bytes
  // ahead of the first bracket.
  const Case cases[] = {
      {"array plain", rows, false},
      {"array after byte-order mark", "\xEF\xBB\xBF" + rows, false},
      {"array after prefix", "junk{not json " + rows, false},
      {"object plain", R"({"Datas":)" + rows + "}", true},
      {"object after byte-order mark", "\xEF\xBB\xBF{\"Datas\":" + rows + "}", true},
      {"object after prefix", "xx[ ]" + std::string(R"({"Datas":)") + rows + "}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The table's name is the row type's name without its namespace.
    source->texts["ItemRow"] = c.text;
    ConfigDict<ItemRow> dict;
    if (c.objectForm) ConfigRead::readConfigByEngineJson(dict);
    else ConfigRead::readConfig(dict);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.at(int64_t(1)).name, "a");
    EXPECT_FLOAT_EQ(dict.at(int64_t(1)).price, 2.5f);  // text cell into a number field
    EXPECT_EQ(dict.at(int64_t(2)).name, "7");          // number cell into a text field
    EXPECT_EQ(dict.at(int64_t(2)).tags, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(dict.at(int64_t(2)).price, 0.f);   // missing key keeps the default
  }
  EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

TEST_F(ConfigReadTest, DuplicateKeyKeepsFirstRowAndLogsOnce) {
  // Ids 5, 6 and 5 give two new rows beside the existing 9, hence the size of 3.
  source->texts["ItemRow"] = R"([{"id":5,"name":"first"},{"id":6},{"id":5,"name":"second"}])";
  ConfigDict<ItemRow> dict;
  dict.emplace(int64_t(9), ItemRow{});  // rows already there stay
  ConfigRead::readConfig(dict);
  EXPECT_EQ(dict.size(), 3u);
  EXPECT_EQ(dict.at(int64_t(5)).name, "first");
  EXPECT_EQ(log.Count("表[ItemRow]中有相同键(5)"), 1u);

  source->texts["NamedRow"] = R"({"Datas":[{"key":"k","value":1},{"key":"k","value":2}]})";
  ConfigDict<cfgtest::NamedRow> named;
  ConfigRead::readConfigByEngineJson(named);
  EXPECT_EQ(named.at(std::string("k")).value, 1);
  EXPECT_EQ(log.Count("表[NamedRow]中有相同键(k)"), 1u);
}

TEST_F(ConfigReadTest, MissingTableAndMissingSource) {
  ConfigDict<ItemRow> dict;
  ConfigRead::readConfig(dict);
  EXPECT_TRUE(dict.empty());
  EXPECT_TRUE(log.Contains("配置文件不存在ItemRow"));
  EXPECT_FALSE(ConfigRead::readConfigVByEngineJson<cfgtest::SettingRow>().has_value());
  EXPECT_TRUE(log.Contains("配置文件不存在SettingRow"));

  log.Clear();
  EXPECT_FALSE(ConfigRead::LoadConfigList<cfgtest::PlainRow>("Nothing").has_value());
  EXPECT_TRUE(log.Lines().empty());  // the list loader is silent

  // Having no source at all gives another message than a source that lacks the table.
  ConfigRead::SetConfigRes(nullptr);
  ConfigRead::readConfig(dict);
  EXPECT_TRUE(log.Contains("ResourcesInfo为NULL"));
}

TEST_F(ConfigReadTest, ObjectFormWithoutDatasGivesNoRows) {
  source->texts["ItemRow"] = R"({"Other":[]})";
  ConfigDict<ItemRow> dict;
  ConfigRead::readConfigByEngineJson(dict);
  EXPECT_TRUE(dict.empty());
  EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());

  // An object without Datas gives the list loader no value at all, not an empty list.
  ConfigRead::IsUserJsonUtility = true;
  source->texts["PlainList"] = R"({"X":1})";
  auto none = ConfigRead::LoadConfigList<cfgtest::PlainRow>("PlainList");
  EXPECT_FALSE(none.has_value());
}

TEST_F(ConfigReadTest, ListLoaderFollowsTheFormSwitch) {
  source->texts["PlainList"] = "\xEF\xBB\xBF[{\"a\":1},{\"a\":1},{\"b\":3}]";
  auto rows = ConfigRead::LoadConfigList<cfgtest::PlainRow>("PlainList");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 3u);  // a list keeps duplicates and needs no key
  // The third row has no column a, so it keeps the default 0.
  EXPECT_EQ((*rows)[2].a, 0);

  ConfigRead::IsUserJsonUtility = true;
  source->texts["PlainList"] = R"(x{"Datas":[{"a":4}]})";
  rows = ConfigRead::LoadConfigList<cfgtest::PlainRow>("PlainList");
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ((*rows)[0].a, 4);
}

// The language tables are in the object form and load before the game sets
// the switch; a text's own first bracket decides its form.
TEST_F(ConfigReadTest, ListLoaderReadsATextOfTheOtherFormThanTheSwitch) {
  source->texts["PlainList"] = "\xEF\xBB\xBF{\"Datas\":[{\"a\":5},{\"a\":6}]}";
  auto rows = ConfigRead::LoadConfigList<cfgtest::PlainRow>("PlainList");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].a, 6);

  ConfigRead::IsUserJsonUtility = true;
  source->texts["PlainList"] = R"([{"a":7}])";
  rows = ConfigRead::LoadConfigList<cfgtest::PlainRow>("PlainList");
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].a, 7);
}

TEST_F(ConfigReadTest, RowWithoutKeyCannotBeFiledAndBadJsonReachesCaller) {
  source->texts["PlainRow"] = R"([{"a":1}])";
  ConfigDict<cfgtest::PlainRow> dict;
  // PlainRow does not override UniqueID, so there is nothing to file the row under and the whole
  // read throws.
  EXPECT_THROW(ConfigRead::readConfig(dict), GameFrameException);

  // Text that breaks off in the middle raises an error instead of quietly giving the rows read so
  // far. A key cell such as x1, which is not a number, throws too.
  source->texts["ItemRow"] = R"([{"id":1,)";
  ConfigDict<ItemRow> items;
  EXPECT_THROW(ConfigRead::readConfig(items), std::exception);
  source->texts["ItemRow"] = R"([{"id":"x1"}])";
  EXPECT_THROW(ConfigRead::readConfig(items), GameFrameException);
}

TEST_F(ConfigReadTest, SingleRecordAndListOfListsCells) {
  // Covers three rules in one text: the byte-order mark is skipped, the text 5 is turned into a
  // number, and the unknown member extra is ignored.
  source->texts["SettingRow"] = "\xEF\xBB\xBF{\"lives\":\"5\",\"title\":\"t\",\"extra\":[1]}";
  auto s = ConfigRead::readConfigVByEngineJson<cfgtest::SettingRow>();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->lives, 5);
  EXPECT_EQ(s->title, "t");

  // An inner list may be an object with datas or a bare array; both end up in ListArrayInt.
  source->texts["ItemRow"] = R"([{"id":1,"rewards":[{"datas":[1,10]},[2,20]]}])";
  ConfigDict<ItemRow> dict;
  ConfigRead::readConfig(dict);
  const auto& r = dict.at(int64_t(1)).rewards;
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].datas, (std::vector<int32_t>{1, 10}));
  EXPECT_EQ(r[1].datas, (std::vector<int32_t>{2, 20}));
}

TEST_F(ConfigReadTest, WebCacheFirstNameWinsAndNonTextCountsAsMissing) {
  ConfigRead::SetConfigRes(nullptr);
  ConfigRead::SetUseNewRes(true);
  // The cache is marked ready but nothing has been put into it yet, so reading a table logs two
  // messages.
  ConfigRead::WebCacheReady = true;
  ConfigDict<ItemRow> dict;
  ConfigRead::readConfig(dict);
  EXPECT_TRUE(log.Contains("allAssetsOperationHandle  == null"));
  EXPECT_TRUE(log.Contains("newResLoadForWebgl is null, unable to get config object. Requested configName=ItemRow"));

  log.Clear();
  // The repeated name checks that the first entry stays, and nullopt stands for an asset that is
  // not text, which readers treat as a missing table.
  ConfigRead::SetDictForNewResWebgl({{"ItemRow", R"([{"id":1,"name":"web"}])"},
                                     {"ItemRow", R"([{"id":1,"name":"later"}])"},
                                     {"NamedRow", std::nullopt}});
  ConfigRead::readConfig(dict);
  EXPECT_EQ(dict.at(int64_t(1)).name, "web");
  ConfigDict<cfgtest::NamedRow> named;
  ConfigRead::readConfig(named);
  EXPECT_TRUE(named.empty());
  EXPECT_TRUE(log.Contains("配置文件不存在NamedRow"));
  EXPECT_EQ(ConfigRead::GetConfigDataForNewResWebgl("Absent"), nullptr);
  EXPECT_TRUE(log.Contains("GetConfig Object Failed ObjName=Absent"));
}

TEST_F(ConfigReadTest, OnceAudioConfigDuplicateKeepsFirst) {
  // Length may be text or a number. The second click row, with 9, must not replace 0.25.
  source->texts["OnceAudioConfig"] =
      R"({"AudioInfos":[{"Name":"click","Length":"0.25"},{"Name":"win","Length":1.5},{"Name":"click","Length":"9"}]})";
  ConfigDict<float> lengths;
  ConfigRead::readOnceAudioConfig(lengths);
  EXPECT_FLOAT_EQ(lengths.at(std::string("click")), 0.25f);
  EXPECT_FLOAT_EQ(lengths.at(std::string("win")), 1.5f);
  EXPECT_EQ(log.Count("表[OnceAudioConfig]中有相同键(click)"), 1u);

  source->texts["OnceAudioConfig"] = R"({"AudioInfos":[{"Name":"x","Length":"long"}]})";
  EXPECT_THROW(ConfigRead::readOnceAudioConfig(lengths), GameFrameException);

  source->texts.clear();
  ConfigRead::readOnceAudioConfig(lengths);
  EXPECT_TRUE(log.Contains("OnceAudioConfig不存在,请点击Assets/生成AudioOnce配置并提交"));
}

TEST_F(ConfigReadTest, RowsKeepFileOrderBesideTheKeyIndex) {
  // Keys out of order and a duplicate: order is the file's, the first row of a key stays.
  source->texts["ItemRow"] = R"([{"id":30,"name":"c"},{"id":4,"name":"a"},{"id":1000,"name":"z"},{"id":4,"name":"dup"},{"id":-7,"name":"m"}])";
  for (bool objectForm : {false, true}) {
    SCOPED_TRACE(objectForm ? "object form" : "array form");
    // Wraps the same array for the second pass. The array pass has to come first, because the text
    // is changed in place.
    if (objectForm) source->texts["ItemRow"] = "{\"Datas\":" + source->texts["ItemRow"] + "}";
    ConfigDict<ItemRow> dict;
    if (objectForm) ConfigRead::readConfigByEngineJson(dict);
    else ConfigRead::readConfig(dict);
    std::vector<std::string> names;
    for (const auto& [key, row] : dict) names.push_back(row.name);
    // Sorting by key would give m, a, c, z instead, and the second row with id 4 is dropped.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "a", "z", "m"}));
    EXPECT_EQ(dict.at(int64_t(4)).name, "a");
    EXPECT_EQ(dict.find(int64_t(5)), dict.end());
  }
  source->texts["OnceAudioConfig"] = R"({"AudioInfos":[{"Name":"z","Length":1},{"Name":"a","Length":2},{"Name":"m","Length":3}]})";
  ConfigDict<float> lengths;
  ConfigRead::readOnceAudioConfig(lengths);
  std::vector<std::string> sounds;
  for (const auto& [key, length] : lengths) sounds.push_back(ConfigKeyToString(key));
  EXPECT_EQ(sounds, (std::vector<std::string>{"z", "a", "m"}));
}

// Numbers bound for a field they do not fit are refused, naming the field,
// through both readers (the lean one and the object mapper).
TEST_F(ConfigReadTest, NumbersThatDoNotFitTheirColumnAreRefused) {
  struct Case {
    const char* name;
    const char* row;
    const char* field;
  };
  // ItemRow's number columns are int and float, so 2147483648 is one past the int range and 1e300
  // is too large for a float. The text 4294967296 would become 0 if it were cut to 32 bits, so it
  // has to be refused rather than cast.
  const Case cases[] = {
      {"exponent past int64", R"({"id":6e61})", "id"},
      {"exponent past int32", R"({"id":1e10})", "id"},
      {"integer past int32", R"({"id":2147483648})", "id"},
      {"integer past int64", R"({"id":99999999999999999999})", "id"},
      {"fraction into int", R"({"id":5.7})", "id"},
      {"text past int32", R"({"id":"4294967296"})", "id"},
      {"list element", R"({"id":1,"tags":[1,1e300]})", "tags"},
      {"nested list", R"({"id":1,"rewards":[[1],[3e20]]})", "rewards"},
      {"float overflow", R"({"id":1,"price":1e300})", "price"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    source->texts["ItemRow"] = std::string("[") + c.row + "]";
    ConfigDict<ItemRow> dict;
    EXPECT_THROW(ConfigRead::readConfig(dict), configcell::ConfigCellError);
    EXPECT_TRUE(log.Contains(std::string("配置字段[") + c.field + "]")) << c.field;
    // The same row through the nlohmann mapping must be refused with the same error type.
    EXPECT_THROW(nlohmann::json::parse(c.row).get<ItemRow>(), configcell::ConfigCellError);
  }
  // Whole numbers written with a fraction or exponent still fit.
  source->texts["ItemRow"] = R"([{"id":1e3,"tags":[2.0,-3e0],"price":"2.5"}])";
  ConfigDict<ItemRow> dict;
  ConfigRead::readConfig(dict);
  // 1e3 becomes key 1000, and 2.0 and -3e0 become 2 and -3: the value decides, not the way it is
  // written.
  EXPECT_EQ(dict.at(int64_t(1000)).tags, (std::vector<int>{2, -3}));
}

TEST_F(ConfigReadTest, ShippedContentLoads) {
  const char* src = std::getenv("CARPARK_SOURCE_DIR");
  if (!src) GTEST_SKIP() << "CARPARK_SOURCE_DIR is not set";
  ConfigRead::SetConfigRes(std::make_shared<DirectoryTextSource>(std::filesystem::path(src) / "content/config"));
  ConfigDict<float> lengths;
  ConfigRead::readOnceAudioConfig(lengths);
  EXPECT_FALSE(lengths.empty());
  EXPECT_TRUE(log.Lines(engine::LogType::Error).empty());
}

}  // namespace

namespace {

using GameFrame::tablejson::Document;
using GameFrame::tablejson::NodeRef;

TEST(TableJsonTest, RejectsWhatIsNotOneJsonValue) {
  // Covers unclosed and trailing input, malformed numbers, unknown words and escapes, half a
  // surrogate pair, a raw tab inside a string and a key that is not text.
  const char* bad[] = {
      "",           "[",           "[1,]",        "{\"a\" 1}",   "{\"a\":1,}",  "[1] x",      "[01]",
      "[1.]",       "[.5]",        "[-]",         "[1e]",        "[tru]",       "[\"a]",      "[\"\\x\"]",
      "[\"\\u12\"]", "[\"\\ud800\"]", "[\"\\udc00x\"]", "[\"a\tb\"]", "{1:2}",       "[nul]",
  };
  for (const char* text : bad) EXPECT_THROW(Document{text}, GameFrameException) << text;
  // Three hundred closed levels are well-formed JSON, so this refusal comes from a limit on
  // nesting depth.
  std::string deep(300, '[');
  deep += std::string(300, ']');
  EXPECT_THROW(Document{deep}, GameFrameException);
}

TEST(TableJsonTest, TextsNumbersAndStructure) {
  Document doc(R"( {"s":"plain","e":"q\"b\\s\/n\nt\tu\u00e9\u4e2d\ud83d\ude00","n":-12.5e1,"i":42,"z":0,
                   "b":true,"f":false,"x":null,"a":[1,[2,3],{}],"o":{"k":"v"},"s":"dup"} )");
  NodeRef root = doc.Root();
  ASSERT_TRUE(root.is_object());
  // Counts both members named s; a lookup by name returns the first.
  EXPECT_EQ(root.size(), 11u);
  // find() writes its result into an existing NodeRef, so v needs something to start from.
  NodeRef v = root;
  ASSERT_TRUE(root.find("s", v));
  EXPECT_EQ(v.node().text, "plain");  // the first of two members
  ASSERT_TRUE(root.find("e", v));
  // The escapes come out as UTF-8: two bytes for 00e9, three for 4e2d, and the pair d83d de00
  // joins into one four-byte character.
  EXPECT_EQ(v.node().text, "q\"b\\s/n\nt\tu\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
  ASSERT_TRUE(root.find("n", v));
  EXPECT_FALSE(v.node().integral);
  double d = 0;
  configcell::Read(v, d);
  EXPECT_DOUBLE_EQ(d, -125.0);
  // The number is not marked integral, yet -12.5e1 equals -125 exactly, so it can be read into an
  // int.
  int truncated = 0;
  configcell::Read(v, truncated);
  EXPECT_EQ(truncated, -125);
  ASSERT_TRUE(root.find("a", v));
  std::vector<NodeRef> items;
  for (NodeRef item : v) items.push_back(item);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].size(), 2u);
  EXPECT_TRUE(items[2].is_object());
  EXPECT_FALSE(root.find("missing", v));
  EXPECT_EQ(root.ToJson()["o"]["k"], "v");
  EXPECT_EQ(root.ToJson()["i"], 42);
}

TEST(TableJsonTest, BothReadersMapARowAlike) {
  // The cells mix forms on purpose: text for the int id, an integer for the float price, both
  // inner list forms and an unknown nested member.
  const std::string row =
      R"({"id":"7","name":"x\u00e9","price":3,"tags":["1",2],"rewards":[[1,2],{"datas":[3]}],"junk":{"deep":[1]}})";
  cfgtest::ItemRow viaMapper = nlohmann::json::parse(row).get<cfgtest::ItemRow>();
  cfgtest::ItemRow viaReader;
  Document doc(row);
  ReadRow(doc.Root(), viaReader);
  EXPECT_EQ(viaReader.id, viaMapper.id);
  EXPECT_EQ(viaReader.name, viaMapper.name);
  EXPECT_FLOAT_EQ(viaReader.price, viaMapper.price);
  EXPECT_EQ(viaReader.tags, viaMapper.tags);
  ASSERT_EQ(viaReader.rewards.size(), 2u);
  EXPECT_EQ(viaReader.rewards[1].datas, viaMapper.rewards[1].datas);
  // Comparing the readers alone would miss an error they share, so one value is checked against
  // the row itself.
  EXPECT_EQ(viaReader.id, 7);
}

}  // namespace
