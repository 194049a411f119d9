#include "engine/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

template <typename T>
void Fill(T* c, const nlohmann::json& j) {
  if constexpr (requires { c->FromJson(j); }) c->FromJson(j);
  if constexpr (std::is_base_of_v<Behaviour, T>)
    if (j.contains("enabled")) c->SetEnabled(j.at("enabled").get<bool>());
}

template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register(name, [](GameObject& g, const nlohmann::json& j) -> Component* {
    T* c = g.AddComponent<T>();
    try {
      Fill(c, j);
    } catch (...) {
      Object::DestroyImmediate(c);  // no half-filled component stays behind
      throw;
    }
    return c;
  });
}

UiAssetResolver& Resolver() {
  static UiAssetResolver r;
  return r;
}

}  // namespace

void SetUiAssetResolver(UiAssetResolver resolver) { Resolver() = std::move(resolver); }
const UiAssetResolver& GetUiAssetResolver() { return Resolver(); }

void RegisterUiComponents() {
  // The rectangle replaces the plain transform, or takes the fields when it is already there.
  ComponentFactory::Register("RectTransform", [](GameObject& g, const nlohmann::json& j) -> Component* {
    auto* rt = dynamic_cast<RectTransform*>(g.transform());
    if (!rt) rt = g.AddComponent<RectTransform>();
    rt->FromJson(j);
    return rt;
  });
  Reg<Canvas>("Canvas");
  Reg<CanvasScaler>("CanvasScaler");
  Reg<CanvasGroup>("CanvasGroup");
  Reg<GraphicRaycaster>("GraphicRaycaster");
  Reg<PhysicsRaycaster>("PhysicsRaycaster");
  Reg<EventSystem>("EventSystem");
  Reg<Image>("Image");
  Reg<RawImage>("RawImage");
  Reg<Text>("Text");
  Reg<RichText>("RichText");
  Reg<Mask>("Mask");
  Reg<RectMask2D>("RectMask2D");
  Reg<LayoutElement>("LayoutElement");
  Reg<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  Reg<VerticalLayoutGroup>("VerticalLayoutGroup");
  Reg<GridLayoutGroup>("GridLayoutGroup");
  Reg<ContentSizeFitter>("ContentSizeFitter");
  Reg<AspectRatioFitter>("AspectRatioFitter");
  Reg<Button>("Button");
  Reg<Toggle>("Toggle");
  Reg<ToggleGroup>("ToggleGroup");
  Reg<Slider>("Slider");
  Reg<Scrollbar>("Scrollbar");
  Reg<ScrollRect>("ScrollRect");
  Reg<InputField>("InputField");
}

}  // namespace engine
