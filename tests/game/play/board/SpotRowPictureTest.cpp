/*
 * Builds a row of four parking spots under a camera looking straight down, one for each unlock
 * type used here, and checks which parts of each spot are shown. SpotOnBoard creates a spot's
 * children first and calls InitData on it last. The test puts the text source, the language module
 * and the camera owner in place before any spot exists, then steps two frames before reading the
 * result. The checks go through child paths and through the visible texts, and a picture of the
 * row is saved at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/ConfigTextSource.h"
#include "framework/data/LangModule.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/ParkingMono.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigRows.h"
#include "tests/support/GameHarness.h"

namespace {

// Borrows the camera: the pointer is null until the test sets it, which it does before registering
// the owner.
struct CameraOwner : IBoardOwner {
  engine::Camera* camera = nullptr;
  engine::Camera* mainCamera() override { return camera; }
};

struct SpotTexts : GameFrame::IConfigTextSource {
  std::optional<std::string> LoadText(std::string_view name) override {
    // Only this one table is answered; any other name gets nullopt. Both languages carry the same
    // sentence, so the expected text is the same in either.
    if (name != "LanguageConfig") return std::nullopt;
    return R"({"Datas":[{"id":"ParkingMono.Des2","zh_cn":"Opens at level {0}","en":"Opens at level {0}"}]})";
  }
};

engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Color colour, engine::Vector3 scale) {
  engine::GameObject* g = engine::GameObject::Create(name, parent ? parent->gameObject() : nullptr);
  g->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
  // Each box gets a material of its own, so colouring one leaves the others as they are.
  auto mat = std::make_shared<engine::Material>();
  mat->SetColor(colour);
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
  g->transform()->SetLocalScale(scale);
  return g;
}

engine::RectTransform* Rect(engine::GameObject* g, engine::Vector2 size, engine::Vector2 at = {}) {
  auto* r = g->AddComponent<engine::RectTransform>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(at);
  return r;
}

// One spot as the art lays it out: the pad, and over it the canvas with the
// unlock button and the description.
ParkingMono* SpotOnBoard(int id, ParkingUnlockType type, float x, int level, engine::Transform* marker) {
  engine::GameObject* g = engine::GameObject::Create("Parking" + std::to_string(id));
  g->transform()->SetPosition({x, 0, 0});
  Box("pad", g->transform(), engine::Color(0.35f, 0.38f, 0.42f, 1), {2.2f, 0.1f, 4});
  auto* spot = g->AddComponent<ParkingMono>();
  auto row = std::make_shared<ParkingCarConfig>();
  row->id = id;
  row->unlockType = int32_t(type);
  row->unlock_condition = level;
  // InitData still runs for the VIP spot, with the marker standing in for what the canvas shows on
  // the others.
  if (type == ParkingUnlockType::VipUnlock) {  // the VIP spot has no canvas
    spot->InitData(row, marker);
    return spot;
  }
  engine::GameObject* canvasGo = engine::GameObject::Create("parkingCanvas", g);
  Rect(canvasGo, {220, 400});
  canvasGo->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  canvasGo->transform()->SetLocalPosition({0, 0.2f, 0});
  // The quarter turn lays the canvas flat, matching the camera's own 90 degree pitch, so the texts
  // face it.
  canvasGo->transform()->SetLocalEulerAngles({90, 0, 0});
  // Brings canvas units down to board units: 220 by 400 becomes 2.2 by 4, the same as the pad's
  // scale.
  canvasGo->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  engine::GameObject* button = engine::GameObject::Create("btn_Unlock", canvasGo);
  Rect(button, {180, 90});
  button->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.75f, 0.3f, 1));
  button->AddComponent<engine::Button>();
  engine::GameObject* label = engine::GameObject::Create("label", button);
  Rect(label, {180, 90});
  auto* labelText = label->AddComponent<engine::Text>();
  labelText->SetFontSize(34);
  labelText->SetText("AD");
  engine::GameObject* des = engine::GameObject::Create("des", canvasGo);
  Rect(des, {210, 160});
  auto* desText = des->AddComponent<engine::Text>();
  desText->SetFontSize(30);
  // Comes after the children are built, so the button and the description are there when the spot
  // is set up.
  spot->InitData(row, marker);
  return spot;
}

TEST(SpotRowPicture, TheRowShowsTheAdButtonTheLevelTheOpenSpotAndTheVipMarker) {
  testsupport::GameHarness game;
  game.Step(2);
  GameFrame::ConfigRead::SetConfigRes(std::make_shared<SpotTexts>());
  ModuleHelp::LangModule()->Init({});

  engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(engine::Color(0.1f, 0.12f, 0.16f, 1));
  camGo->transform()->SetPosition({0, 21, 0});
  camGo->transform()->SetEulerAngles({90, 0, 0});
  CameraOwner owner;
  owner.camera = cam;
  // Keeps the registration object alive to the end of the test. Locals are destroyed in reverse
  // order, so it goes before the owner it refers to.
  auto reg = BoardServices::Register<IBoardOwner>(owner);

  engine::GameObject* marker = Box("VIPParking", nullptr, engine::Color(0.95f, 0.75f, 0.1f, 1), {1.6f, 0.3f, 1.6f});
  marker->transform()->SetPosition({-4.5f, 0.3f, 0});
  // The spots stand 3 apart, from -4.5 to 4.5, which leaves room between pads scaled 2.2 wide.
  ParkingMono* vip = SpotOnBoard(1, ParkingUnlockType::VipUnlock, -4.5f, 0, marker->transform());
  ParkingMono* ad = SpotOnBoard(2, ParkingUnlockType::WatchAD, -1.5f, 0, nullptr);
  ParkingMono* pass = SpotOnBoard(3, ParkingUnlockType::LevelPassUnlock, 1.5f, 12, nullptr);
  ParkingMono* open = SpotOnBoard(4, ParkingUnlockType::Unlock, 4.5f, 0, nullptr);
  EXPECT_FALSE(marker->ActiveSelf());  // hidden after the reset
  marker->SetActive(true);             // the VIP prop fills it
  game.Step(2);

  EXPECT_TRUE(ad->transform()->Find("parkingCanvas/btn_Unlock")->gameObject()->ActiveSelf());
  EXPECT_FALSE(ad->transform()->Find("parkingCanvas/des")->gameObject()->ActiveSelf());
  EXPECT_FALSE(pass->transform()->Find("parkingCanvas/btn_Unlock")->gameObject()->ActiveSelf());
  EXPECT_FALSE(open->transform()->Find("parkingCanvas/btn_Unlock")->gameObject()->ActiveSelf());
  EXPECT_FALSE(open->transform()->Find("parkingCanvas/des")->gameObject()->ActiveSelf());
  EXPECT_EQ(vip->VIPParkingTrans(), marker->transform());
  std::vector<std::string> texts = game.VisibleTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Opens at level 12"), 1);
  // Three canvases carry an "AD" label, but only the ad spot's button is active, so the text
  // counts once.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "AD"), 1);

  EXPECT_FALSE(game.SavePng("board_spot_row").empty());
  // The text source is shared state, so it is cleared for whatever runs next in the process.
  GameFrame::ConfigRead::SetConfigRes(nullptr);
}

}  // namespace
