/*
 * Builds UI components by type name from JSON and checks that the fields arrive, that references
 * to assets and other objects resolve, and that bad input is logged without stopping the rest. The
 * types must be registered before the first Create call, which the fixture does. Asset names
 * resolve only through the lookup handed to Create, while object paths wait until the component
 * starts.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLookups.h"
#include "engine/core/ComponentFactory.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using nlohmann::json;

class FactoryTest : public UiTest {
 protected:
  void SetUp() override {
    RegisterUiComponents();
    canvas = MakeCanvas("Canvas");
  }
  GameObject* canvas = nullptr;
};

TEST_F(FactoryTest, ComponentsTakeTheirFieldsFromATemplate) {
  auto sprite = Sprite::Create(std::make_shared<Texture2D>(64, 32, "icons"));
  sprite->name = "coin";
  // The resource set is shared by the whole process, so the test clears it at the end to keep the
  // sprite out of other tests.
  BuiltinResources::Instance().Add(std::make_shared<SpriteAsset>("coin", sprite));
  const TemplateContext assets{"item", &BuiltinResources::Instance()};

  GameObject* g = GameObject::Create("Item", canvas);
  ASSERT_NE(ComponentFactory::Create("RectTransform", *g,
                                     json::parse(R"({"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
                                                     "anchoredPosition":[10,20],"sizeDelta":[64,32]})")),
            nullptr);
  // A failed creation and a wrong type both end as null here, so the one assertion that follows
  // covers both. Enum fields may be given by name, like imageType, or by number, like alignment
  // further down.
  auto* image = dynamic_cast<Image*>(ComponentFactory::Create(
      "Image", *g, json::parse(R"({"sprite":"coin","imageType":"Filled","fillMethod":0,"fillAmount":0.5,"color":"#FF000080"})"),
      assets));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite(), sprite);
  EXPECT_EQ(image->GetType(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
  // The last two hex digits are the alpha: 80 is 128, so 128 / 255 is about 0.502.
  EXPECT_NEAR(image->GetColor().a, 128 / 255.0f, 1e-3f);
  EXPECT_TRUE(RectNear(WorldRect(g), {10, 20, 64, 32}));

  GameObject* label = GameObject::Create("Label", g);
  ComponentFactory::Create("RectTransform", *label, json::object());
  auto* text = dynamic_cast<Text*>(ComponentFactory::Create(
      "Text", *label, json::parse(R"({"text":"Hi","fontSize":30,"alignment":4,"raycastTarget":false})")));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "Hi");
  EXPECT_EQ(text->FontSize(), 30);
  EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->RaycastTarget());

  // References by path resolve when the component starts, after its children exist.
  auto* toggle = dynamic_cast<Toggle*>(
      ComponentFactory::Create("Toggle", *g, json::parse(R"({"isOn":false,"graphic":"Label","enabled":true})")));
  ASSERT_NE(toggle, nullptr);
  // The toggle was created with just the text "Label"; this step starts it and turns the path into
  // the Text component on that child.
  h.Step();
  EXPECT_EQ(toggle->MarkGraphic(), text);
  EXPECT_EQ(text->TintColor().a, 0.0f) << "the mark of a toggle that is off is hidden";
  BuiltinResources::Instance().Clear();
}

TEST_F(FactoryTest, UnknownTypesAreLoggedAndBadFieldsRefusedOneByOne) {
  GameObject* g = GameObject::Create("Item", canvas);
  EXPECT_EQ(ComponentFactory::Create("NoSuchThing", *g, json::object()), nullptr);
  EXPECT_TRUE(h.Log().Contains("Unknown component type: NoSuchThing"));
  // The refused width does not cost the component its other fields: it is still created and keeps
  // the height of 40.
  auto* e = dynamic_cast<LayoutElement*>(
      ComponentFactory::Create("LayoutElement", *g, json::parse(R"({"preferredWidth":"wide","preferredHeight":40})")));
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->preferredHeight, 40.0f);
  EXPECT_TRUE(h.Log().Contains("component LayoutElement field 'preferredWidth' refused: a number expected"));
  // Without a lookup an asset name finds nothing, and says so.
  auto* image = dynamic_cast<Image*>(ComponentFactory::Create("Image", *g, json::parse(R"({"sprite":"coin"})")));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_TRUE(h.Log().Contains("component Image field 'sprite' names a missing asset 'coin'"));
  EXPECT_TRUE(ComponentFactory::Has("ScrollRect"));
}

}  // namespace
}  // namespace uitest
