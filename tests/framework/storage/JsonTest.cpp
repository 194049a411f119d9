#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/storage/Json.h"

using GameFrame::Json;
using GameFrame::JsonData;
using GameFrame::JsonField;

namespace {

struct Var {
  std::string Key;
  std::optional<std::string> StrVar;
  int32_t IntVar = 0;
  float FloatVar = 0;
  GF_JSON_FIELDS(JsonField("Key", &Var::Key), JsonField("StrVar", &Var::StrVar), JsonField("IntVar", &Var::IntVar),
                 JsonField("FloatVar", &Var::FloatVar))
};

struct Holder {
  std::vector<Var> List;
  std::map<std::string, int32_t> Counts;
  bool Flag = false;
  double Ratio = 0;
  int64_t Big = 0;
  GF_JSON_FIELDS(JsonField("List", &Holder::List), JsonField("Counts", &Holder::Counts), JsonField("Flag", &Holder::Flag),
                 JsonField("Ratio", &Holder::Ratio), JsonField("Big", &Holder::Big))
};

TEST(JsonTest, WriterIsCompactAndKeepsFieldOrder) {
  Var v{"k", std::nullopt, 3, 0.5f};
  EXPECT_EQ(Json::ToJson(v), R"({"Key":"k","StrVar":null,"IntVar":3,"FloatVar":0.5})");
  Holder h;
  h.List = {v, Var{"b", "x", -1, 1e-05f}};
  h.Counts = {{"a", 1}, {"b", 2}};
  h.Flag = true;
  h.Ratio = 2;
  h.Big = 1234567890123LL;
  EXPECT_EQ(Json::ToJson(h),
            R"({"List":[{"Key":"k","StrVar":null,"IntVar":3,"FloatVar":0.5},{"Key":"b","StrVar":"x","IntVar":-1,)"
            R"("FloatVar":1E-05}],"Counts":{"a":1,"b":2},"Flag":true,"Ratio":2,"Big":1234567890123})");
  EXPECT_EQ(Json::ToJson(std::vector<int32_t>{}), "[]");
  EXPECT_EQ(Json::ToJson(std::map<int32_t, std::string>{{1, "a"}, {2, "b"}}), R"({1:"a",2:"b"})");
}

TEST(JsonTest, RoundTripsARecord) {
  Holder h;
  h.List = {Var{"GF_LoginUserID", "u-1", 1, 0}, Var{"MusicGameVolume", std::nullopt, 0, 0.25f}};
  h.Counts = {{"x", 7}};
  h.Flag = true;
  h.Ratio = 0.125;
  h.Big = -42;
  auto back = Json::ToObject<Holder>(Json::ToJson(h));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(Json::ToJson(*back), Json::ToJson(h));
}

// What the reader gives for a text: "null" for no result, else the re-written tree.
std::string Shape(const JsonData* n) {
  if (!n) return "null";
  if (n->type == "object" || n->type == "array") {
    bool obj = n->type == "object";
    std::string s = obj ? "{" : "[";
    bool first = true;
    for (const auto& k : n->Keys()) {
      if (!first) s += ",";
      first = false;
      if (obj) s += k + ":";
      s += Shape(n->Get(k));
    }
    return s + (obj ? "}" : "]");
  }
  if (n->type == "string") return "'" + n->ToString() + "'";
  return n->ToString();
}

TEST(JsonTest, ReaderLeniency) {
  struct Case {
    const char* name;
    std::string text;
    const char* shape;
  } cases[] = {
      {"plain object", R"({"a":1,"b":"x"})", "{a:1,b:'x'}"},
      {"trailing comma", R"({"a":1,})", "{a:1}"},
      {"bare key", R"({a:1, b :"t"})", "{a:1,b:'t'}"},
      {"null elements are dropped", "[1,null,2]", "[1,2]"},
      {"bare root number", "5", "null"},
      {"bare root text", "\"x\"", "null"},
      {"leading blanks before the root", "\r\n  {\"a\":2}", "{a:2}"},
      {"line break inside a text is removed", "{\"a\":\"x\ny\"}", "{a:'xy'}"},
      {"line break and spaces lose one space", "{\"a\":\"x\n  y\"}", "{a:'x y'}"},
      {"CR LF between members", "{\"a\":1,\r\n\"b\":2}", "{a:1,b:2}"},
      {"missing closers", R"({"a":[1,2)", "{a:[1,2]}"},
      {"null member", R"({"a":null,"b":1})", "{a:null,b:1}"},
      {"later duplicate wins", R"({"a":1,"a":2})", "{a:2}"},
      {"bools in any case", R"({"a":TRUE,"b":false,"c":True})", "{a:True,b:False,c:True}"},
      {"nested", R"({"a":{"b":[{"c":1}]},"d":[]})", "{a:{b:[{c:1}]},d:[]}"},
      {"exponent number", R"({"a":1E-05,"b":-2.5})", "{a:1E-05,b:-2.5}"},
      {"text after the root is ignored", R"({"a":1} trailing)", "{a:1}"},
      {"backslash n stays two characters", R"({"a":"x\ny"})", "{a:'x\\ny'}"},
      {"bad number", R"({"a":12x})", "null"},
      {"value missing at the end", R"({"a":)", "null"},
      {"empty text", "", "null"},
      // An object's closer inside an array used to be read again for ever.
      {"object closer in a root array", "[}", "[]"},
      {"object closer ends an open array", R"({"a":[1,}","b":2})", "{a:[1]}"},
      {"object closer after a word", R"([1}])", "[1]"},
  };
  for (const auto& c : cases) {
    auto root = Json::ToObject(c.text);
    EXPECT_EQ(Shape(root.get()), c.shape) << c.name;
  }
}

TEST(JsonTest, MappingOntoRecords) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
    int32_t intVar;
    float floatVar;
  } cases[] = {
      {"integer", R"({"Key":"a","IntVar":5})", true, 5, 0},
      {"1.5 into an integer gives nothing", R"({"Key":"a","IntVar":1.5})", false, 0, 0},
      {"number text into an integer", R"({"Key":"a","IntVar":"7"})", true, 7, 0},
      {"float", R"({"Key":"a","FloatVar":0.25})", true, 0, 0.25f},
      {"missing fields keep their defaults", R"({"Key":"a"})", true, 0, 0},
      {"null member keeps the default", R"({"Key":"a","IntVar":null})", true, 0, 0},
      {"a name differing in case is not the field", R"({"Key":"a","intvar":9})", true, 0, 0},
      {"integer out of range", R"({"Key":"a","IntVar":3000000000})", false, 0, 0},
  };
  for (const auto& c : cases) {
    auto v = Json::ToObject<Var>(c.text);
    ASSERT_EQ(v.has_value(), c.ok) << c.name;
    if (!v) continue;
    EXPECT_EQ(v->Key, "a") << c.name;
    EXPECT_EQ(v->IntVar, c.intVar) << c.name;
    EXPECT_EQ(v->FloatVar, c.floatVar) << c.name;
    EXPECT_FALSE(v->StrVar.has_value()) << c.name;
  }
  // A bool node reads as "True" into a text field; a number as its text form.
  auto v = Json::ToObject<Var>(R"({"Key":true,"StrVar":12.5})");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->Key, "True");
  EXPECT_EQ(v->StrVar, "12.5");
}

TEST(JsonTest, TextsWithQuotesAndBackslashesReadBack) {
  // The writer escapes, so a text from outside cannot end its value early or add entries.
  const std::string hostile = R"(a","IntVar":99,"x":"\)";
  Var v{"id", hostile, 1, 0};
  std::string text = Json::ToJson(v);
  auto back = Json::ToObject<Var>(text);
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(back->StrVar, hostile);
  EXPECT_EQ(back->IntVar, 1);
  // An older file (no escapes) with a lone backslash reads as before.
  auto old = Json::ToObject<Var>(R"({"Key":"k","StrVar":"C:\temp\x","IntVar":0})");
  ASSERT_TRUE(old.has_value());
  EXPECT_EQ(old->StrVar, R"(C:\temp\x)");
}

TEST(JsonTest, DeepNestingDoesNotParse) {
  // About 50,000 levels used to overflow the stack; a few levels still read.
  EXPECT_EQ(Json::ToObject(std::string(50000, '[')), nullptr);
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "{a:";
  EXPECT_EQ(Json::ToObject(objects), nullptr);
  EXPECT_EQ(Shape(Json::ToObject(std::string(50, '[') + std::string(50, ']')).get()).size(), 100u);
}

TEST(JsonTest, TextsWithNulBytesReadBack) {
  const std::string withNul("ab\0cd", 5);
  Var v{"id", withNul, 3, 0};
  auto back = Json::ToObject<Var>(Json::ToJson(v));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->StrVar, withNul);
  EXPECT_EQ(back->IntVar, 3);
}

TEST(JsonTest, ListsAndDictionaries) {
  auto h = Json::ToObject<Holder>(R"({"List":[{"Key":"a"},null,{"Key":"b"}],"Counts":{"x":1,y:2},"Flag":"TRUE"})");
  ASSERT_TRUE(h.has_value());
  ASSERT_EQ(h->List.size(), 2u);
  EXPECT_EQ(h->List[1].Key, "b");
  EXPECT_EQ(h->Counts, (std::map<std::string, int32_t>{{"x", 1}, {"y", 2}}));
  EXPECT_TRUE(h->Flag);
  auto ints = Json::ToObject<std::map<int32_t, std::string>>(R"({1:"a","2":"b"})");
  ASSERT_TRUE(ints.has_value());
  EXPECT_EQ(ints->at(2), "b");
  using Counts = std::map<std::string, int32_t>;
  EXPECT_FALSE(Json::ToObject<Counts>("{}").has_value());
}

}  // namespace
