/*
 * Covers the screen with plain coloured rectangles built in code and animates a progress bar on
 * them. Open assembles the cover once and records it in the static instance_, which Close and
 * OnDestroy clear. While the cover is up, Update moves the bar by elapsed time, not by measured
 * load progress, then searches the UI module's window list and calls Close when it finds an opened
 * window of a matching kind. SceneSwitchUI also calls Close when it lightens the scene.
 */
#include "game/ui/main/LoadingScreen.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIModule.h"
#include "game/shell/ModuleHelp.h"

namespace {

// A child rectangle of the screen's 720 x 1280 design, anchored at the centre.
engine::GameObject* Part(engine::GameObject* parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
  // Callers that want a stretched part pass a zero size and set the anchors afterwards; the size
  // is then added to the span between the anchors.
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetLayer(5);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(at);
  return go;
}

engine::Image* Paint(engine::GameObject* go, engine::Color colour) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

// Null when the file is missing or can't be decoded; Open then leaves the logo object without an
// image.
std::shared_ptr<engine::Sprite> BuiltinLogo() {
  const std::filesystem::path file =
      std::filesystem::path(engine::Application::StreamingAssetsPath()) / LoadingScreen::kLogoFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<engine::Texture2D>(1, 1);
  // Without the front end's decoder (headless) there is nothing to show, and nothing is drawn either.
  if (!texture->LoadImage(bytes)) return nullptr;
  return engine::Sprite::Create(texture);
}

}  // namespace

LoadingScreen* LoadingScreen::Open() {
  if (LoadingScreen* up = instance_.Get()) return up;
  engine::GameObject* root = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(root);
  root->SetLayer(5);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingLayerName(engine::SortingLayer::Layers().back());
  canvas->SetSortingOrder(kSortingOrder);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {720, 1280};
  // The sky over the whole screen, the ground and a road across its foot.
  engine::GameObject* sky = Part(root, "Sky", {0, 0}, {0, 0});
  auto* skyRect = sky->GetComponent<engine::RectTransform>();
  skyRect->SetAnchors({0, 0}, {1, 1});
  Paint(sky, {0.55f, 0.78f, 0.95f, 1});
  engine::GameObject* ground = Part(root, "Ground", {0, 0}, {0, 0});
  auto* groundRect = ground->GetComponent<engine::RectTransform>();
  groundRect->SetAnchors({0, 0}, {1, 0.36f});
  Paint(ground, {0.42f, 0.64f, 0.37f, 1});
  engine::GameObject* road = Part(ground, "Road", {0, 120}, {0, 0});
  road->GetComponent<engine::RectTransform>()->SetAnchors({0, 0.5f}, {1, 0.5f});
  Paint(road, {0.33f, 0.33f, 0.37f, 1});
  // Stripe centres run from -300 to 300 in steps of 120, so the 60-wide stripes leave gaps of 60.
  for (int i = 0; i < 6; ++i) Paint(Part(road, "Stripe", {60, 10}, {-300.0f + 120.0f * float(i), 0}), {0.95f, 0.92f, 0.8f, 1});

  engine::GameObject* logo = Part(root, "Logo", {300, 300}, {0, 200});
  if (auto sprite = BuiltinLogo()) Paint(logo, {1, 1, 1, 1})->SetSprite(sprite);
  engine::GameObject* title = Part(root, "Title", {680, 120}, {0, -10});
  auto* text = title->AddComponent<engine::Text>();
  text->SetText("Car Park");
  text->SetFontSize(84);
  text->SetColor({1, 1, 1, 1});
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);

  engine::GameObject* track = Part(root, "Bar", {440, 28}, {0, -140});
  Paint(track, {0.12f, 0.2f, 0.35f, 0.8f});
  engine::GameObject* fill = Part(track, "Fill", {0, 0}, {0, 0});
  auto* fillRect = fill->GetComponent<engine::RectTransform>();
  // Pinned to the track's left edge with a left pivot, the fill grows rightwards as Update widens
  // it, and its height follows the track.
  fillRect->SetAnchors({0, 0}, {0, 1});
  fillRect->SetPivot({0, 0.5f});
  Paint(fill, {1.0f, 0.8f, 0.2f, 1});

  auto* screen = root->AddComponent<LoadingScreen>();
  screen->fill_ = fillRect;
  instance_ = screen;
  return screen;
}

void LoadingScreen::Close() {
  if (LoadingScreen* up = instance_.Get()) {
    // Cleared before Destroy, so an Open straight after this builds a new screen instead of
    // returning the one going away.
    instance_ = nullptr;
    engine::Object::Destroy(up->gameObject());
  }
}

void LoadingScreen::OnDestroy() {
  // A newer screen may be registered by the time an old one is destroyed, so its entry must be
  // left alone.
  if (instance_.Get() == this) instance_ = nullptr;
}

void LoadingScreen::Update() {
  // The bar nears its end and waits there: the load has no known length.
  shownSeconds_ += engine::Time::UnscaledDeltaTime();
  // The curve rises fast and flattens towards 0.95: after 1.2 s it is 0.95 * (1 - 1/e), about
  // 0.60, or 264 of the track's 440 units; after 3.6 s it is about 0.90.
  progress_ = 0.95f * (1.0f - std::exp(-shownSeconds_ / 1.2f));
  if (engine::RectTransform* fill = fill_.Get()) fill->SetSizeDelta({440.0f * progress_, 0});
  // The player's first screen is up: the loading is over.
  if (GameFrame::UIModule* ui = ModuleHelp::UIModule())
    for (GameFrame::BaseUI* window : ui->UIList())
      if (window && window->IsOpened() &&
          (window->UINode == GameFrame::EUINode::UIWindow || window->UINode == GameFrame::EUINode::UIPopup)) {
        // Return at once after this, since the object the method runs on has just been handed to
        // Destroy.
        Close();
        return;
      }
}
