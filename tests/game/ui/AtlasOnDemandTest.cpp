// A sprite whose atlas is not in memory, in the shipped game: the start
// scene's atlas loader fetches the atlas and the sprite appears.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/ui/main/LoadingScreen.h"
#include "tests/support/GameHarness.h"

namespace {

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

constexpr const char* kTag = "SceneConstructionCollectionUI_Unlocked";

bool IsWhite(engine::Color32 c) { return c.r > 250 && c.g > 250 && c.b > 250; }

TEST(AtlasOnDemand, AnImageOnTheCanvasShowsItsSpriteOnceTheLoaderFetchesTheAtlas) {
  GameHarness game(GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }));
  ASSERT_EQ(engine::SpriteAtlas::Find(kTag), nullptr) << "the atlas must not be in memory yet";
  engine::GameObject* canvas = engine::GameObject::FindWithTag("GFUICanvas");
  ASSERT_NE(canvas, nullptr);

  // The shipped window's island image, alone in the middle of the screen, on
  // a canvas of its own above the loading screen that is still up.
  engine::ObjectTemplate probe("AtlasProbe", nlohmann::json::parse(std::string(R"({"name":"AtlasProbe","layer":5,
      "components":[{"type":"RectTransform","sizeDelta":[320,320]},
                    {"type":"Canvas","overrideSorting":true}],
      "children":[{"name":"Island","layer":5,"components":[{"type":"RectTransform","sizeDelta":[320,320]},
                    {"type":"Image","color":[1,1,1,1],"sprite":"island_icon_0","atlasTag":")") + kTag + R"("}]}]})"));
  game.Log().Clear();
  engine::GameObject* shown = probe.Instantiate(canvas->transform());
  ASSERT_NE(shown, nullptr);
  auto* own = shown->GetComponent<engine::Canvas>();
  ASSERT_NE(own, nullptr);
  own->SetSortingLayerName(engine::SortingLayer::Layers().back());
  own->SetSortingOrder(LoadingScreen::kSortingOrder + 1);
  auto* image = shown->transform()->Find("Island")->gameObject()->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite(), nullptr);
  EXPECT_TRUE(game.Log().Contains(std::string("RequestAtlas:") + kTag));
  // Before the answer: a plain white box, no sprite.
  game.Draw();
  EXPECT_TRUE(IsWhite(game.PixelAt(360, 640)));
  EXPECT_FALSE(game.SavePng("atlas_on_demand_before").empty());

  ASSERT_TRUE(game.StepUntil([&] { return image->GetSprite() != nullptr; }, 120));
  EXPECT_EQ(image->GetSprite()->name, "island_icon_0");
  EXPECT_TRUE(game.Log().Contains(std::string("图集重新加载成功：") + kTag));
  game.Step(1);
  game.Draw();
  const engine::Color32 after = game.PixelAt(360, 640);
  EXPECT_FALSE(IsWhite(after)) << int(after.r) << "," << int(after.g) << "," << int(after.b);
  EXPECT_FALSE(game.SavePng("atlas_on_demand_after").empty());
}

}  // namespace
