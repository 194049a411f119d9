/*
 * Holds the interface part of start-up: it fills the module and component factories, publishes the
 * window and input services, and builds the canvas that windows are shown on. RegisterUiTypes also
 * installs the outline renderer feature and connects Utils::IsClickOnUI to the real hit test;
 * until it has run, each touch counts as being over the interface. ResetUiState clears window
 * state without itself taking back those registrations.
 */
#include "framework/ui/UIRegistration.h"

#include <algorithm>

#include "engine/core/ComponentRegistration.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RichText.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/Utility.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "framework/ui/windows/UIModule.h"
#include "engine/render/RenderPipeline.h"
#include "framework/ui/widgets/ButtonScale.h"
#include "framework/ui/widgets/CameraCulling.h"
#include "framework/ui/widgets/DynamicList.h"
#include "framework/ui/widgets/FontOutline.h"
#include "framework/ui/widgets/OUTLineRenderFeature.h"
#include "framework/ui/widgets/ReverseMark.h"
#include "framework/ui/widgets/TMProWarpText.h"
#include "framework/ui/widgets/TextVerticalGradient.h"
#include "framework/ui/widgets/StateComponent.h"
#include "framework/ui/widgets/TMPLangText.h"
#include "framework/ui/windows/ClickIsOverUI.h"
#include "framework/ui/windows/ConfirmTips.h"
#include "framework/ui/windows/EventListener.h"
#include "framework/ui/windows/LongPressEventTrigger.h"
#include "framework/ui/windows/ScreenAdaptation.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UILangComponents.h"
#include "framework/ui/windows/UIOutlet.h"
#include "framework/ui/windows/UIService.h"
#include "framework/ui/input/InputManager.h"
#include "framework/ui/input/InputService.h"

namespace GameFrame {

namespace {

// Registers T under `name` with a loader chosen at compile time: FromTemplate if T has one that
// accepts the fields, otherwise FromJson, otherwise none. A type with both uses only FromTemplate.
// Changing the signature of either function so that the call no longer fits still compiles, but
// the component's fields are then no longer read.
template <typename T>
void Reg(const char* name) {
  engine::ComponentFactory::Register<T>(name, [](T& c, const engine::TemplateFields& f) {
    if constexpr (requires { c.FromTemplate(f); }) c.FromTemplate(f);
    else if constexpr (requires { c.FromJson(f.Json()); }) c.FromJson(f.Json());
  });
}

}  // namespace

std::vector<std::string> UISortingLayers() { return {"Default", "UIWindow", "UIPopup", "Top"}; }

void RegisterUiTypes() {
  GameFrameEntry::RegisterModule<UIModule>();
  GameFrameEntry::RegisterModule<EffectModule>();
  // The string is the name the factory gets, independent of the C++ class name, so renaming a
  // class does not require changing it. A new component needs its own line here to be registered
  // with the others.
  Reg<UIOutlet>("UIOutlet");
  Reg<ModelOutlet>("ModelOutlet");
  Reg<SpriteAtlasList>("SpriteAtlasList");
  Reg<EventListener>("EventListener");
  Reg<DragEventListener>("DragEventListener");
  Reg<UILangText>("UILangText");
  Reg<GFUILangText>("GFUILangText");
  Reg<MLangImage>("MLangImage");
  Reg<CanvasAdaptive>("CanvasAdaptive");
  Reg<AdaptiveBangs>("AdaptiveBangs");
  Reg<ScreenFitCamera>("ScreenFitCamera");
  Reg<CameraAdjust>("CameraAdjust");
  Reg<StateComponent>("StateComponent");
  Reg<TMPLangText>("TMPLangText");
  Reg<TMPFontMaterialReference>("TMPFontMaterialReference");
  // Registered without its namespace, so the name must not clash with another entry.
  Reg<UI::TargetedParticleSpawner>("TargetedParticleSpawner");
  Reg<InputManager>("InputManager");
  Reg<DynamicList>("DynamicList");
  Reg<LongPressEventTrigger>("LongPressEventTrigger");
  Reg<LongPressOrClickEventTrigger>("LongPressOrClickEventTrigger");
  Reg<ModelClick>("ModelClick");
  Reg<UIPolygonImage>("UIPolygonImage");
  Reg<ButtonScale>("ButtonScale");
  Reg<ReverseMark>("ReverseMark");
  Reg<TextVerticalGradientTwoColor>("TextVerticalGradientTwoColor");
  Reg<TextVerticalGradientThreeColor>("TextVerticalGradientThreeColor");
  Reg<FontOutline>("FontOutline");
  Reg<TMProWarpText>("TMProWarpText");
  Reg<CameraCulling>("CameraCulling");
  // The pipeline's one renderer feature, installed once for the process.
  const auto& features = engine::RenderPipeline::RendererFeatures();
  // Looks for the feature by type, not by its name, so a repeated call finds the first one and
  // adds no second. The search is finished before AddRendererFeature is called, so the reference
  // to the list is not used after the change.
  if (std::none_of(features.begin(), features.end(),
                   [](auto& f) { return dynamic_cast<OUTLineRenderFeature*>(f.get()) != nullptr; })) {
    auto outline = std::make_shared<OUTLineRenderFeature>();
    outline->name = "OUTLineRenderFeature";
    engine::RenderPipeline::AddRendererFeature(std::move(outline));
  }
  // Taps on the board ask first whether they landed on the interface.
  Utils::SetPointerOverUIQuery(
      [](float x, float y) { return ClickIsOverUI::Instance().IsPointerOverUIObject(x, y); });
}

// The service is registered under its interface type, not its concrete class. The caller has to
// keep the returned object, because the registration ends with it.
ServiceRegistration RegisterUiServices() { return Services::Register<IUIService>(UIService::Instance()); }
ServiceRegistration RegisterInputServices() { return Services::Register<IInputService>(InputService::Instance()); }

// Clears the state of UIExtension and ConfirmTips and the cached material references. Canvas
// objects made by CreateUICanvas are not destroyed here.
void ResetUiState() {
  UIExtension::Reset();
  ConfirmTips::Reset();
  engine::MaterialReferenceManager::Clear();
}

// Builds the canvas object first and hangs the camera below it, then returns the canvas object,
// through which the caller reaches the rest. Each call creates a new canvas and camera; only the
// event system is shared if one is already current.
engine::GameObject* CreateUICanvas() {
  auto* go = engine::GameObject::Create("UICanvas");
  go->SetTag("GFUICanvas");
  // This layer number and the camera's culling mask below belong together: 1u << 5 is 32, the bit
  // for layer 5. Changing one without the other would leave the canvas object's layer outside the
  // camera's mask.
  go->SetLayer(5);
  // The new object may already have a RectTransform as its transform; adding one is only needed
  // when it does not.
  if (!dynamic_cast<engine::RectTransform*>(go->transform())) go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {720, 1280};
  scaler->matchWidthOrHeight = 0;
  go->AddComponent<engine::GraphicRaycaster>();
  go->AddComponent<CanvasAdaptive>();
  auto* cameraObject = engine::GameObject::Create("UICamera", go);
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  camera->SetCullingMask(1u << 5);
  // The canvas is set to overlay mode, yet it is still given the camera created above as its world
  // camera.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetWorldCamera(camera);
  // Pointer events reach the windows through the canvas's own event system.
  if (!engine::EventSystem::current()) engine::GameObject::Create("EventSystem", go)->AddComponent<engine::EventSystem>();
  return go;
}

}  // namespace GameFrame
