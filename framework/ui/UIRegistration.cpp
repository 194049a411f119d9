#include "framework/ui/UIRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Raycaster.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/windows/UIModule.h"
#include "framework/ui/windows/UIOutlet.h"
#include "framework/ui/windows/UIService.h"

namespace GameFrame {

namespace {

template <typename T>
void Reg(const char* name) {
  engine::ComponentFactory::Register<T>(name, [](T& c, const engine::TemplateFields& f) {
    if constexpr (requires { c.FromTemplate(f); }) c.FromTemplate(f);
  });
}

}  // namespace

void RegisterUiTypes() {
  GameFrameEntry::RegisterModule<UIModule>();
  Reg<UIOutlet>("UIOutlet");
  Reg<ModelOutlet>("ModelOutlet");
  Reg<SpriteAtlasList>("SpriteAtlasList");
}

ServiceRegistration RegisterUiServices() { return Services::Register<IUIService>(UIService::Instance()); }

void ResetUiState() {}

engine::GameObject* CreateUICanvas() {
  auto* go = engine::GameObject::Create("UICanvas");
  go->SetTag("GFUICanvas");
  go->SetLayer(5);
  if (!dynamic_cast<engine::RectTransform*>(go->transform())) go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = 0;
  go->AddComponent<engine::GraphicRaycaster>();
  auto* cameraObject = engine::GameObject::Create("UICamera", go);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  camera->SetCullingMask(1u << 5);
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetWorldCamera(camera);
  return go;
}

}  // namespace GameFrame
