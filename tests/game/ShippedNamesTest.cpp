// Every name that the game's code, tables and templates use for content
// ships: language rows with every column, sprites in their atlases,
// materials, templates, sounds, effects and window classes; and the lint
// names each kind of missing thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFactory.h"
#include "framework/ui/windows/UIWindowRegistry.h"
#include "game/Startup.h"
#include "tests/support/ContentLint.h"

using namespace testsupport;

namespace {

// Root under which the tests find the source to scan, the content folder and the exception list.
// Without CARPARK_SOURCE_DIR it is the working directory, so a run started by hand has to start in
// the repository root.
std::filesystem::path SourceDir() {
  const char* root = std::getenv("CARPARK_SOURCE_DIR");
  return root ? std::filesystem::path(root) : std::filesystem::path(".");
}

std::filesystem::path ExceptionsFile() { return SourceDir() / "tests/support/WindowsToBuild.txt"; }

// The class check handed to LintNames. It registers the program's types before it looks, so the
// answer does not depend on which test ran first. It runs once for each window asked about, so
// registering has to stand being repeated.
bool Registered(const std::string& window) {
  RegisterProgramTypes();
  return GameFrame::UIWindowRegistry::FindClass(window) != nullptr;
}

// Each entry starts with its own line break, so the list can follow straight after a heading such
// as "2 faults:". An empty list gives an empty string.
std::string Lines(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += "\n  " + s;
  return out;
}

}  // namespace

TEST(ShippedNames, EveryNamedThingShips) {
  // Two sides of one comparison: the names that the repository uses, and the names that its
  // content folder holds. LintNames reports where they disagree.
  const std::vector<NamedRef> named = NamesInRepository(SourceDir());
  const ShippedNames shipped = ReadShippedNames(SourceDir() / "content");
  // The scan finds the forms it is meant to find.
  auto has = [&](NameKind kind, const std::string& name) {
    // Kind and name must both match: the text "3" found as a sound would not count as the effect
    // "3".
    return std::any_of(named.begin(), named.end(), [&](const NamedRef& r) { return r.kind == kind && r.name == name; });
  };
  // One known name or more for each of these kinds. If the scan stopped recognising a form, its
  // names would drop out of the comparison and the lint would have nothing to report, so an empty
  // fault list alone proves little. Sound and effect numbers are held as text.
  EXPECT_TRUE(has(NameKind::LangKey, "GameUI.Tip2"));
  EXPECT_TRUE(has(NameKind::LangKey, "Rank.AIName49"));
  EXPECT_TRUE(has(NameKind::FrameLangKey, "Sdk_NoAdsTips"));
  EXPECT_TRUE(has(NameKind::Window, "VictoryUI"));
  EXPECT_TRUE(has(NameKind::Effect, "3"));
  EXPECT_TRUE(has(NameKind::Sound, "1010"));
  EXPECT_TRUE(has(NameKind::Sprite, "GameUI/Question"));
  EXPECT_TRUE(has(NameKind::Material, "Materials/Model/Car/StyleB_Car_Gray.mat"));
  // The exception list excuses windows that have no class yet. It is checked too: an entry whose
  // window has a class by now, or that nothing names, is a fault of its own.
  const std::vector<std::string> faults = LintNames(named, shipped, Registered, ReadWindowExceptions(ExceptionsFile()));
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << Lines(faults);
}

// A template naming a component type that nothing registers loses that
// component, logged only when the template is first built.
TEST(ShippedNames, EveryTemplateComponentHasARegisteredType) {
  // Registration comes before the walk because ComponentFactory::Has is asked about each component
  // found, and this test may be the only one run.
  RegisterProgramTypes();
  std::vector<std::string> unknown;
  // A std::function rather than auto, because the lambda calls itself by name. It goes down
  // through every array and object, so children at any depth are reached, and plain values end the
  // descent.
  std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                             const std::string& file) {
    if (node.is_array()) {
      for (const nlohmann::json& item : node) walk(item, file);
      return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
      // An entry without a text "type" is passed over here, not reported. The list itself is still
      // walked below, so a "components" list nested inside a component's own fields is checked as
      // well.
      if (key == "components" && value.is_array())
        for (const nlohmann::json& c : value)
          if (c.is_object() && c.contains("type") && c["type"].is_string() &&
              !engine::ComponentFactory::Has(c["type"].get<std::string>()))
            unknown.push_back(file + ": " + c["type"].get<std::string>());
      walk(value, file);
    }
  };
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() / "content")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".prefab" && ext != ".scene") continue;
    std::ifstream in(entry.path());
    // With exceptions turned off, broken JSON comes back as a discarded value, and the assertion
    // below can then name the file that failed to parse.
    const nlohmann::json tree = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(tree.is_discarded()) << entry.path();
    walk(tree, std::filesystem::relative(entry.path(), SourceDir()).string());
    ++files;
  }
  // Without this, a content folder with no templates in it would pass, having checked nothing.
  EXPECT_GT(files, 0);
  EXPECT_TRUE(unknown.empty()) << unknown.size() << " unknown:" << Lines(unknown);
}

// Each rule on a small broken fixture: source text, a template or a content edit.
TEST(ShippedNames, LintNamesEachBrokenRule) {
  // Read once, then copied for each case, so an edit made by one case cannot reach the next.
  const ShippedNames base = ReadShippedNames(SourceDir() / "content");
  // A case fills in only what its rule needs: an empty source or template adds no names of its
  // own, and an empty edit leaves the shipped names as they were.
  struct Case {
    const char* name;
    std::string source;  // a C++ text scanned as "fixture.cpp"
    std::string templ;   // a template scanned as "fixture.prefab"
    std::function<void(ShippedNames&)> edit;
    std::set<std::string> exceptions;
    // The complete fault text, so a change to the lint's wording or line counting has to be made
    // here too.
    std::string message;
  };
  const Case cases[] = {
      {"a key the code looks up without a row", R"(void F() { ShowTip("GameUI.NoSuchTip"); })", "", {}, {},
       "language key 'GameUI.NoSuchTip' (named in fixture.cpp:1) has no row in LanguageConfig"},
      {"a dotted key kept apart from its lookup", "const char* const kKeys[] = {\n  \"Shop.NoSuchPack\"};", "", {}, {},
       "text key 'Shop.NoSuchPack' (named in fixture.cpp:2) has no row in LanguageConfig or GFLanguageConfig"},
      {"a key family the lint does not complete", R"(std::string N(int i) { return "Duel.Rival" + std::to_string(i); })",
       "", {}, {}, "language key 'Duel.Rival<n>' (named in fixture.cpp:1) is a family of keys that the lint's families do not complete"},
      {"a row with an empty column", "", "", [](ShippedNames& s) { s.langRows["GameUI.Tip2"] = {"ja", "Cs"}; }, {},
       "LanguageConfig row 'GameUI.Tip2' has empty columns: ja, Cs"},
      {"a framework text without a row", R"(auto t = GameFrameLang::Get("Sdk_NoSuchTip");)", "", {}, {},
       "framework text 'Sdk_NoSuchTip' (named in fixture.cpp:1) has no row in GFLanguageConfig"},
      {"a template's key without a row", "",
       R"({"name": "W", "children": [{"name": "T", "components": [{"type": "UILangText", "key": "W.Missing"}]}]})", {}, {},
       "language key 'W.Missing' (named in fixture.prefab W/T) has no row in LanguageConfig"},
      {"a sprite not in its atlas", R"(void F(Image* i) { UIExtension::SetSprite(i, "icon_none", "GameUI"); })", "", {},
       {}, "sprite 'GameUI/icon_none' (named in fixture.cpp:1) is not in its atlas"},
      {"a sprite of an atlas that does not ship", "",
       R"({"name": "W", "components": [{"type": "Image", "atlas": "NoAtlas", "sprite": "a"}]})", {}, {},
       "sprite 'NoAtlas/a' (named in fixture.prefab W) is in an atlas that does not ship"},
      {"a world sprite not in its atlas", "",
       R"({"name": "W", "components": [{"type": "SpriteRenderer", "atlas": "GameUI", "sprite": "NoArrow"}]})", {}, {},
       "sprite 'GameUI/NoArrow' (named in fixture.prefab W) is not in its atlas"},
      {"an atlas that does not ship", R"(void F(Image* i, std::string s) { UIExtension::SetSprite(i, s, "NoAtlas"); })",
       "", {}, {}, "atlas 'NoAtlas' (named in fixture.cpp:1) does not ship"},
      {"a material that does not ship", R"(const char* kM = "Materials/Model/Car/NoSuch.mat";)", "", {}, {},
       "material 'Materials/Model/Car/NoSuch.mat' (named in fixture.cpp:1) does not ship"},
      {"a colour's material that does not ship", R"(Load(ColourPath("Materials/Role/NoStyle_Role_0", id));)", "", {},
       {}, "material 'Materials/Role/NoStyle_Role_01.mat' (named in fixture.cpp:1) does not ship"},
      {"a template that does not ship", R"(Load("Prefabs/ScenePrefabs/Role/NoRole");)", "", {}, {},
       "template 'Prefabs/ScenePrefabs/Role/NoRole' (named in fixture.cpp:1) does not ship"},
      {"a sound without its row", "constexpr int32_t kNoSound = 1999;\nvoid F() { fx.PlaySound(kNoSound); }", "", {},
       {}, "sound '1999' (named in fixture.cpp:2) has no AudioConfig row"},
      {"an effect without its row", R"(void F() { BoardServices::Feedback().ShowEffect(99, t); })", "", {}, {},
       "effect '99' (named in fixture.cpp:1) has no EffectConfig row"},
      {"a window without a class", R"(void F() { UIModuleHelp::OpenByName("NoSuchUI"); })", "", {}, {},
       "window 'NoSuchUI' (named in fixture.cpp:1) has no registered window class"},
      {"an exception for a window that exists now", R"(void F() { UIModuleHelp::OpenByName("HomeUI"); })", "", {},
       {"HomeUI"}, "window exception 'HomeUI' has a registered class now: delete its line"},
      {"an exception nothing names", "", "", {}, {"NoLongerNamedUI"},
       "window exception 'NoLongerNamedUI' is named nowhere: delete its line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShippedNames shipped = base;
    // Most cases leave the edit empty, and calling an empty std::function throws.
    if (c.edit) c.edit(shipped);
    // The constants are collected from the same text first, so that a call given a constant's name
    // can be traced to its value.
    std::vector<NamedRef> named = NamesInSource("fixture.cpp", c.source, ConstantsInSource(c.source));
    // An empty text is not valid JSON and would make the parse throw, so cases without a template
    // skip this step.
    if (!c.templ.empty()) {
      auto t = NamesInTemplate("fixture.prefab", nlohmann::json::parse(c.templ));
      named.insert(named.end(), t.begin(), t.end());
    }
    const std::vector<std::string> found = LintNames(named, shipped, Registered, c.exceptions);
    // The message only has to be among the faults. Others may come with it, since the fixture
    // names almost nothing and the lint sees the whole shipped content.
    EXPECT_NE(std::find(found.begin(), found.end(), c.message), found.end()) << Lines(found);
  }
}

// Each window the exception file lists says why it has no class.
TEST(ShippedNames, EachWindowExceptionSaysWhy) {
  std::ifstream in(ExceptionsFile());
  // An unreadable file would otherwise look the same as one with no lines.
  ASSERT_TRUE(in) << ExceptionsFile();
  int listed = 0;
  for (std::string line; std::getline(in, line);) {
    // The window name is whatever stands before the first '#'. Without a '#', find gives npos and
    // the whole line is taken. Blank lines and lines holding only a remark leave nothing here and
    // are skipped.
    const std::string name = line.substr(0, line.find('#'));
    if (name.find_first_not_of(" \t") == std::string::npos) continue;
    ++listed;
    const size_t why = line.find('#');
    // The reason needs at least one character other than a space, a tab or '#'. "ShopUI # not
    // built yet" passes, while "ShopUI" and "ShopUI # " both fail.
    EXPECT_TRUE(why != std::string::npos && line.find_first_not_of(" \t#", why) != std::string::npos)
        << "no reason given for: " << line;
  }
  // Guards against a file whose lines were all skipped, where no reason would have been checked.
  EXPECT_GT(listed, 0);
}
