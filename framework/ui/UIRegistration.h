#pragma once
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"

namespace engine {
class GameObject;
}

namespace GameFrame {

// The window framework's part of the program's one start-up (see game/Startup.cpp).

// Adds the window module and the components of windows and widgets to their
// factories. Calling it again changes nothing.
void RegisterUiTypes();

// Registers the window side of the framework's services; it lasts as long as the registration.
[[nodiscard]] ServiceRegistration RegisterUiServices();
// Registers the touch input side of the framework's services.
[[nodiscard]] ServiceRegistration RegisterInputServices();

// Forgets the window framework's global state (registered window classes stay).
void ResetUiState();

// Canvas sorting layers in drawing order: screens on "Default", windows with
// their own canvases on "UIWindow", the UI root's upper nodes on "Top".
std::vector<std::string> UISortingLayers();

// The start scene's UI canvas: tagged "GFUICanvas", with its child
// "UICamera", a scaler for the 720 x 1280 design and the canvas adaptation.
engine::GameObject* CreateUICanvas();

}  // namespace GameFrame
