/*
 * Fills the component factory with builders for the UI types, so that a template can name a
 * component and pass it its fields. RegisterUiComponents does the rectangle by hand, because that
 * one may already sit on the object, and sends the others through Reg. The factory keeps the
 * callbacks, and they run later, when a component is built.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentRegistration.h"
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

// The requires test is settled at compile time for each T, so a type with no FromTemplate still
// registers and its template fields are ignored.
template <typename T>
void Reg(const char* name) {
  ComponentFactory::Register<T>(name, [](T& c, const TemplateFields& f) {
    if constexpr (requires { c.FromTemplate(f); }) c.FromTemplate(f);
  });
}

}  // namespace

void RegisterUiComponents() {
  // The rectangle replaces the plain transform, or takes the fields when it is already there.
  ComponentFactory::Register("RectTransform", [](GameObject& g, const TemplateFields& f) -> Component* {
    // A null cast means the object still has another kind of transform; otherwise the existing
    // rectangle is reused.
    auto* rt = ComponentCast<RectTransform>(g.transform());
    if (!rt) rt = g.AddComponent<RectTransform>();
    rt->FromTemplate(f);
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
