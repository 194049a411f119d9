/*
 * Covers three small widget helpers: named states that switch child objects on and off, the text
 * hash with the font and material registry keyed by it, and the localised text's key handling.
 * State tests load their entries from JSON and then read back the children's active flags. The
 * registry is shared static state, so its test clears it before and after. Where start-up matters,
 * components are filled on an inactive object first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/RichText.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/widgets/TMPLangText.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

struct StateFixture : ::testing::Test {
  testsupport::EngineHarness h;
  engine::GameObject* root = engine::GameObject::Create("Tabs");
  engine::GameObject* on = engine::GameObject::Create("On", root);
  engine::GameObject* off = engine::GameObject::Create("Off", root);
  StateComponent* states = nullptr;
  void SetUp() override {
    states = root->AddComponent<StateComponent>();
    // The children named here were already created by the member initialisers. "sel" appears twice
    // with different effects, so the flags tell which entry was applied.
    states->FromJson(nlohmann::json::parse(R"({"_stateDic":[
        {"Name":"", "State":{"_stateObjects":[{"_object":"On","_active":false}]}},
        {"Name":"sel", "State":{"_stateObjects":[{"_object":"On","_active":true},{"_object":"Off","_active":false}]}},
        {"Name":"unsel", "State":{"_stateObjects":[{"_object":"On","_active":false},{"_object":"Off","_active":true}]}},
        {"Name":"sel", "State":{"_stateObjects":[{"_object":"Off","_active":true}]}}]})"));
  }
  // Reads each object's own flag, which does not depend on whether the parents are active.
  std::pair<bool, bool> Flags() const { return {on->ActiveSelf(), off->ActiveSelf()}; }
};

TEST_F(StateFixture, SetStateAppliesTheFirstEntryOfThatName) {
  struct Case {
    const char* name;
    std::string state;
    std::string current;
    std::pair<bool, bool> flags;
  };
  // The rows run in order on one component, so each starts from the flags the previous one left.
  // The nameless entry would switch On off, yet the first row expects it on. The second "sel"
  // would switch Off on, so {true, false} after "sel" means the first entry was taken.
  const Case cases[] = {{"empty name changes nothing", "", "", {true, true}},
                        {"unknown name changes nothing", "nope", "", {true, true}},
                        {"first of duplicates wins", "sel", "sel", {true, false}},
                        {"the same object follows the last state", "unsel", "unsel", {false, true}},
                        {"unknown keeps the current", "nope", "unsel", {false, true}},
                        {"back again", "sel", "sel", {true, false}}};
  for (const auto& c : cases) {
    states->SetState(c.state);
    EXPECT_EQ(states->GetState(), c.current) << c.name;
    EXPECT_EQ(Flags(), c.flags) << c.name;
  }
}

TEST_F(StateFixture, DestroyedTargetsAreSkippedAndAnEmptyComponentHasOneNamelessState) {
  // Destroyed at once, so the state still lists a target that no longer exists. Its other target
  // must be switched all the same.
  engine::Object::DestroyImmediate(off);
  states->SetState("unsel");
  EXPECT_FALSE(on->ActiveSelf());
  auto* empty = engine::GameObject::Create("Empty")->AddComponent<StateComponent>();
  empty->SetState("x");
  EXPECT_EQ(empty->GetState(), "");
  ASSERT_EQ(empty->States().size(), 1u);
  EXPECT_EQ(empty->States()[0].Name, "");
  EXPECT_TRUE(empty->States()[0].state.StateObjects().empty());
  // The constructor takes over the target but not the flag: built from {on, true}, the entry reads
  // back as on with Active() false.
  StateComponent::State copy(std::vector<StateComponent::StateObject>{{on, true}});
  ASSERT_EQ(copy.StateObjects().size(), 1u);
  EXPECT_EQ(copy.StateObjects()[0].Target(), on);
  EXPECT_FALSE(copy.StateObjects()[0].Active());
}

TEST(TextHash, UTF16UnitsTimes33Xor) {
  std::string longText(200, 'z');
  // Unsigned on purpose: 200 rounds of times 33 overflow 32 bits many times, which wraps for
  // uint32_t but is undefined for a signed int.
  uint32_t expected = 0;
  for (char c : longText) expected = (expected * 33u) ^ static_cast<uint32_t>(c);
  struct Case {
    const char* name;
    std::string text;
    int hash;
  };
  // Each step is hash x 33, then xor with the next unit. For "ab": 97 x 33 = 3201, and 3201 xor 98
  // = 3299. The three UTF-8 bytes of the Chinese character count as the single unit 0x4E2D, so the
  // text is converted before it is hashed.
  const Case cases[] = {{"empty", "", 0},
                        {"a", "a", 97},
                        {"ab", "ab", 3299},
                        {"long, wrapping", longText, static_cast<int>(expected)},
                        {"non-ASCII is one UTF-16 unit", "\xE4\xB8\xAD", 0x4E2D},
                        {"outside the BMP is a surrogate pair", "\xF0\x9F\x98\x80", static_cast<int>((0xD83Du * 33u) ^ 0xDE00u)}};
  for (const auto& c : cases) EXPECT_EQ(TMPHelper::StringToValueHashCode(c.text), c.hash) << c.name;
}

TEST(FontMaterialReference, TheFirstMaterialOfANameStays) {
  testsupport::EngineHarness h;
  engine::MaterialReferenceManager::Clear();
  auto first = std::make_shared<engine::Material>();
  first->SetName("Outline");
  auto second = std::make_shared<engine::Material>();
  second->SetName("Outline");
  auto font = std::make_shared<engine::FontAsset>();
  font->name = "Main";
  auto* go = engine::GameObject::Create("Label");
  // Kept inactive until the fields are filled, because the components register what they hold when
  // the object becomes active.
  go->SetActive(false);
  go->AddComponent<engine::RichText>();
  auto* a = go->AddComponent<TMPFontMaterialReference>();
  // The null entries stand for unfilled slots, which registration has to pass over.
  a->tMP_FontAssets = {font, nullptr};
  a->tempMaterials = {first, nullptr};
  auto* b = go->AddComponent<TMPFontMaterialReference>();
  b->tempMaterials = {second};
  go->SetActive(true);
  // Both materials hash to the same key. The component added first registers first, and the later
  // one does not replace its material.
  EXPECT_EQ(engine::MaterialReferenceManager::GetMaterial(TMPHelper::StringToValueHashCode("Outline")), first);
  EXPECT_EQ(engine::MaterialReferenceManager::GetFontAsset(TMPHelper::StringToValueHashCode("Main")), font);
  engine::MaterialReferenceManager::Clear();
}

TEST(TMPLangTextValue, EmptyBeforeStartAndKeySetToItselfLeavesTheText) {
  testsupport::EngineHarness h;
  auto* go = engine::GameObject::Create("Label");
  go->SetActive(false);
  auto* text = go->AddComponent<engine::RichText>();
  auto* lang = go->AddComponent<TMPLangText>();
  EXPECT_EQ(lang->Value(), "");
  // Written to the field directly, so no lookup happens. SetKey then finds the key unchanged and
  // returns without touching the text.
  lang->key = "K";
  text->SetText("by hand");
  lang->SetKey("K");
  EXPECT_EQ(text->GetText(), "by hand");
}

}  // namespace
