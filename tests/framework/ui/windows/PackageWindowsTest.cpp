/*
 * Runs window loading and sprite lookup against an offline package instead of the loose test
 * content. Each test first writes its files under Content(), then starts the package from that
 * folder, and only then asks for a window or a sprite. Results arrive over later frames, so the
 * tests step until they show up.
 */
#include "engine/ui/Image.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/windows/UIExtension.h"
#include "tests/framework/ui/UIFixture.h"
#include "tests/support/PackageStart.h"

using namespace GameFrame;

namespace {

class PackageWindowsTest : public uitest::UIFixture {};

// The window module's package branch: its root and a window's template from the package module.
TEST_F(PackageWindowsTest, RootAndWindowTemplateComeFromThePackage) {
  restest::WriteText(Content() / "UI/UIRoot.prefab", uitest::ReadFile(uitest::RepoContent() + "/UI/UIRoot.prefab"));
  AddTemplate("UI/Shop/ShopPanel.prefab", R"({"name":"ShopPanel","components":[{"type":"RectTransform"}]})");
  auto* package = testsupport::StartOfflinePackage(h, Content());
  ASSERT_NE(package, nullptr);
  canvasObject = CreateUICanvas();
  Step();
  bool ready = false;
  GameFrameEntry::Initialize(UI(), [&] { ready = true; });
  ASSERT_TRUE(StepUntil([&] { return ready; }));
  ASSERT_NE(UI()->UIRoot.Get(), nullptr);
  EXPECT_NE(UI()->_GetUINode("UIWindow"), nullptr);

  engine::GameObject* placed = nullptr;
  // Keeps the hold beyond the callback, so the test itself picks the moment when the template is
  // given back.
  UITemplateHold kept;
  UI()->LoadUI("Shop/ShopPanel", "UIWindow", [&](engine::GameObject* go, UITemplateHold hold) {
    placed = go;
    kept = std::move(hold);
  });
  ASSERT_TRUE(StepUntil([&] { return placed != nullptr; }));
  EXPECT_EQ(placed->transform()->Parent(), UI()->_GetUINode("UIWindow"));
  // One bundle for the root's template and one for ShopPanel's; releasing the panel's hold brings
  // the count from 2 to 1.
  EXPECT_EQ(package->Package()->LoadedBundleCount(), 2u);
  kept.Release();
  EXPECT_EQ(package->Package()->LoadedBundleCount(), 1u);  // the root's template is still held
  // The setting is static and would otherwise carry over into later tests.
  AppSetting::UseNewRes = false;
}

// The image extension's package branch: an atlas of the package by its folder.
TEST_F(PackageWindowsTest, ImagesTakeTheirSpritesFromAtlasesOfThePackage) {
  restest::WriteText(Content() / "UIAtlas/Icons.spriteatlas/star.png", testsupport::PngHeader(8, 8));
  ASSERT_NE(testsupport::StartOfflinePackage(h, Content()), nullptr);
  auto* image = engine::GameObject::Create("Row")->AddComponent<engine::Image>();
  UIExtension::SetSprite(image, "star", "Icons");
  ASSERT_TRUE(StepUntil([&] { return image->GetSprite() != nullptr; }));
  EXPECT_EQ(image->GetSprite()->name, "star");
  AppSetting::UseNewRes = false;
}

}  // namespace
