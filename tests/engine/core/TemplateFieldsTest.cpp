/*
 * Feeds small JSON objects to TemplateFields and checks both outcomes: a good value is read, while
 * a bad one is refused, leaves the caller's variable alone and logs a line naming the template,
 * component and field path. A table covers the field kinds, with small reader functions that turn
 * each result into text so that different types can share one row layout. Separate tests cover
 * nested paths, key lookup and how ObjectPath searches a tree of objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/TemplateFields.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

enum class Fit { None = 0, Width = 1, Height = 2 };

// One field read from {"f": value}: what it reads as, or that it is refused.
struct Row {
  const char* name;
  const char* value;  // JSON
  std::function<std::string(const TemplateFields&)> read;
  const char* expected;  // the value read, printed; "refused" when refused
};

// Builds the reader for a table row. On refusal it prints the variable as it stands after the
// failed read, so an expected "refused 7" also proves that the starting value was not touched.
template <typename T>
std::function<std::string(const TemplateFields&)> As(T start, std::function<std::string(const T&)> show) {
  return [start, show](const TemplateFields& f) {
    T v = start;
    const bool ok = f.Read("f", v);
    return ok ? show(v) : "refused " + show(v);
  };
}

// The components are floats, so whole values print with a point: 1 appears as 1.0 in the expected
// texts.
std::string V3(const Vector3& v) { return nlohmann::json({v.x, v.y, v.z}).dump(); }
std::string C(const Color& c) { return nlohmann::json({c.r, c.g, c.b, c.a}).dump(); }

TEST(TemplateFields, OneReaderForEveryFieldKind) {
  // Layer names are shared state, so they are reset before the table runs and again after it;
  // otherwise Car would remain for later tests.
  LayerMask::ResetLayerNames();
  LayerMask::SetLayerName(8, "Car");
  auto v3 = As<Vector3>({9, 9, 9}, V3);
  // Alpha starts at 0.5 so that a colour of three, which must set it to 1, can be told from one
  // that leaves it alone.
  auto color = As<Color>({0, 0, 0, 0.5f}, C);
  auto integer = As<int>(7, [](const int& v) { return std::to_string(v); });
  auto uinteger = As<uint32_t>(7, [](const uint32_t& v) { return std::to_string(v); });
  auto boolean = As<bool>(false, [](const bool& v) { return std::string(v ? "true" : "false"); });
  auto text = As<std::string>("old", [](const std::string& v) { return v; });
  // A refused list must stay empty: in [1, "x"] the 1 is good, but it must not be left behind.
  auto ints = As<std::vector<int>>({}, [](const std::vector<int>& v) { return nlohmann::json(v).dump(); });
  auto layer = [](const TemplateFields& f) {
    int l = 0;
    const bool ok = f.ReadLayer("f", l);
    return (ok ? "" : "refused ") + std::to_string(l);
  };
  // Starts at 1, not 0, so that a refusal shows the old value. Car is layer 8, so ["Car", 0] gives
  // 256 + 1 = 257.
  auto mask = [](const TemplateFields& f) {
    uint32_t m = 1;
    const bool ok = f.ReadLayerMask("f", m);
    return (ok ? "" : "refused ") + std::to_string(m);
  };
  auto fit = [](const TemplateFields& f) {
    Fit v = Fit::None;
    bool ok = f.ReadEnum("f", v, {{"Width", Fit::Width}, {"Height", Fit::Height}});
    return (ok ? "" : "refused ") + std::to_string(static_cast<int>(v));
  };
  const Row rows[] = {
      {"vector of three", "[1, 2, 3]", v3, "[1.0,2.0,3.0]"},
      {"vector of two keeps z", "[1, 2]", v3, "[1.0,2.0,9.0]"},
      {"vector as an object", R"({"x": 1, "y": 2})", v3, "[1.0,2.0,9.0]"},
      {"vector as an object without y", R"({"x": 1, "z": 3})", v3, "refused [9.0,9.0,9.0]"},
      {"vector of four", "[1, 2, 3, 4]", v3, "refused [9.0,9.0,9.0]"},
      {"vector with a text", R"([1, "2", 3])", v3, "refused [9.0,9.0,9.0]"},
      {"vector as a number", "1", v3, "refused [9.0,9.0,9.0]"},
      {"colour of four", "[1, 0, 0, 0.25]", color, "[1.0,0.0,0.0,0.25]"},
      {"colour of three is opaque", "[0, 1, 0]", color, "[0.0,1.0,0.0,1.0]"},
      {"colour as HTML", R"("#0000FF")", color, "[0.0,0.0,1.0,1.0]"},
      {"colour as a bad HTML text", R"("blueish")", color, "refused [0.0,0.0,0.0,0.5]"},
      {"whole number", "3", integer, "3"},
      {"whole number written with a point", "3.0", integer, "3"},
      {"fraction for a whole number", "3.5", integer, "refused 7"},
      {"text for a number", R"("3")", integer, "refused 7"},
      {"negative for an unsigned", "-1", uinteger, "refused 7"},
      {"true", "true", boolean, "true"},
      {"one for a flag", "1", boolean, "refused false"},
      {"text", R"("new")", text, "new"},
      {"number for a text", "5", text, "refused old"},
      {"list of numbers", "[1, 2, 3]", ints, "[1,2,3]"},
      {"list with a bad item", "[1, \"x\"]", ints, "refused []"},
      {"layer by number", "8", layer, "8"},
      {"layer by name", R"("Car")", layer, "8"},
      {"layer by an unknown name", R"("Boat")", layer, "refused 0"},
      {"layer out of range", "40", layer, "refused 0"},
      {"mask as a number", "48", mask, "48"},
      {"mask by layers", R"(["Car", 0])", mask, "257"},
      {"mask with an unknown layer", R"(["Boat"])", mask, "refused 1"},
      {"enumeration by number", "2", fit, "2"},
      {"enumeration by name", R"("Width")", fit, "1"},
      {"enumeration by an unknown name", R"("Depth")", fit, "refused 0"},
  };
  for (const Row& r : rows) {
    // A new capture for each row, so the count below sees only that row's lines.
    testsupport::LogCapture log;
    const auto fields = nlohmann::json::parse(std::string(R"({"f": )") + r.value + "}");
    const std::string got = r.read(TemplateFields(fields, {"table"}, "Probe"));
    EXPECT_EQ(got, r.expected) << r.name;
    // Searching backwards from position 0 tests for a prefix. A refused row must log exactly one
    // line for the field, and an accepted row none.
    const bool refused = std::string(r.expected).rfind("refused", 0) == 0;
    EXPECT_EQ(log.Count("Template 'table' component Probe field 'f' refused"), refused ? 1u : 0u) << r.name;
  }
  LayerMask::ResetLayerNames();
}

TEST(TemplateFields, MissingKeysLeaveValuesAloneAndNestedFieldsNameTheirPath) {
  testsupport::LogCapture log;
  const auto fields = nlohmann::json::parse(R"({"colors": {"normal": "nope"}, "states": [{"name": 3, "parts": [{}, {"x": "a"}]}], "sprite": "coin"})");
  TemplateFields f(fields, {"ui/shop.prefab"}, "Button");
  float v = 4;
  // A missing key is no error: the value stays 4 and nothing is logged, which is why the final
  // count is 4, one for each bad field below.
  EXPECT_FALSE(f.Read("absent", v));
  EXPECT_FLOAT_EQ(v, 4.0f);
  Color c = Color::white();
  EXPECT_FALSE(f.Child("colors").Read("normal", c));
  std::string name;
  // Child and Items extend the path that the log line prints, with a dot before a key and a
  // zero-based index for an item, as in states[0].parts[1].x.
  EXPECT_FALSE(f.Items("states").at(0).Read("name", name));
  EXPECT_FALSE(f.Items("states").at(0).Items("parts").at(1).Read("x", v));
  // No lookup: the name finds nothing, and the line says which.
  EXPECT_EQ(f.ReadSprite("sprite"), nullptr);
  EXPECT_TRUE(log.Contains("Template 'ui/shop.prefab' component Button field 'colors.normal' refused"));
  EXPECT_TRUE(log.Contains("Template 'ui/shop.prefab' component Button field 'states[0].name' refused: a text expected"));
  EXPECT_TRUE(log.Contains("Template 'ui/shop.prefab' component Button field 'states[0].parts[1].x' refused: a number expected"));
  EXPECT_TRUE(log.Contains("Template 'ui/shop.prefab' component Button field 'sprite' names a missing asset 'coin'"));
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST(TemplateFields, EveryKeyFindsItsOwnValueInSmallAndLargeObjects) {
  // Keys alike in length and first letter, absent keys alike in length and first and last
  // letters, an empty key, and objects past any small table.
  for (int extra : {0, 20}) {
    nlohmann::json fields = {{"pivot", 1}, {"pitch", 2}, {"piv", 3}, {"", 4}, {"p", 5}};
    for (int i = 0; i < extra; ++i) fields["k" + std::to_string(i)] = 100 + i;
    TemplateFields f(fields, {"table"}, "Probe");
    for (auto& [key, value] : fields.items()) {
      int v = -1;
      EXPECT_TRUE(f.Read(key, v)) << key;
      EXPECT_EQ(v, value.get<int>()) << key;
    }
    // pilot and pitah match pivot and pitch in length, first letter and last letter, so a lookup
    // has to compare whole keys. k is only the start of k0 to k19 in the large object.
    for (const char* absent : {"pivo", "pivots", "q", "Pivot", "k", "pilot", "pitah", "pv"}) EXPECT_FALSE(f.Has(absent)) << absent << " " << extra;
  }
}

}  // namespace

TEST(ObjectPathField, FindsBelowItselfThenBelowItsParentsNearestFirstThenTheRoot) {
  testsupport::EngineHarness h;
  auto* root = engine::GameObject::Create("Canvas");
  auto* window = engine::GameObject::Create("Window", root);
  auto* scroll = engine::GameObject::Create("Scroll", window);
  auto* content = engine::GameObject::Create("Content", engine::GameObject::Create("Viewport", scroll));
  engine::GameObject::Create("Item", content);
  engine::GameObject::Create("Scroll", root);  // farther away: not taken
  auto* probe = content->AddComponent<engine::Behaviour>();
  auto find = [&](const char* path) {
    engine::Transform* t = engine::ObjectPath{path}.Resolve<engine::Transform>(probe);
    return t ? t->gameObject() : nullptr;
  };
  EXPECT_EQ(find("."), content);
  EXPECT_EQ(find("Item"), content->transform()->Find("Item")->gameObject());
  // Window is the nearest ancestor with a child called Scroll, so that child wins over the one
  // directly under Canvas. The longer path below starts at Window, which is found under Canvas.
  EXPECT_EQ(find("Scroll"), scroll);
  EXPECT_EQ(find("Window/Scroll/Viewport"), scroll->transform()->Find("Viewport")->gameObject());
  EXPECT_EQ(find("Nothing"), nullptr);
}
