#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
  SetUiAssetResolver({[&](const std::string& n) { return n == "coin" ? sprite : nullptr; }, nullptr, nullptr});

  GameObject* g = GameObject::Create("Item", canvas);
  ASSERT_NE(ComponentFactory::Create("RectTransform", *g,
                                     json::parse(R"({"anchorMin":[0,0],"anchorMax":[0,0],"pivot":[0,0],
                                                     "anchoredPosition":[10,20],"sizeDelta":[64,32]})")),
            nullptr);
  auto* image = dynamic_cast<Image*>(ComponentFactory::Create(
      "Image", *g, json::parse(R"({"sprite":"coin","type":3,"fillMethod":0,"fillAmount":0.5,"color":"#FF000080"})")));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite(), sprite);
  EXPECT_EQ(image->GetType(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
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
  h.Step();
  EXPECT_EQ(toggle->MarkGraphic(), text);
  EXPECT_EQ(text->TintColor().a, 0.0f) << "the mark of a toggle that is off is hidden";
  SetUiAssetResolver({});
}

TEST_F(FactoryTest, UnknownTypesAndBadFieldsAreLoggedAndRefused) {
  GameObject* g = GameObject::Create("Item", canvas);
  EXPECT_EQ(ComponentFactory::Create("NoSuchThing", *g, json::object()), nullptr);
  EXPECT_TRUE(h.Log().Contains("Unknown component type: NoSuchThing"));
  EXPECT_EQ(ComponentFactory::Create("LayoutElement", *g, json::parse(R"({"preferredWidth":"wide"})")), nullptr);
  EXPECT_TRUE(h.Log().Contains("Component LayoutElement has bad fields"));
  EXPECT_EQ(g->GetComponent<LayoutElement>(), nullptr) << "the half-made component is gone";
  EXPECT_TRUE(ComponentFactory::Has("ScrollRect"));
}

}  // namespace
}  // namespace uitest
