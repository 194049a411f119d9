#pragma once
#include <cstdint>
#include <string>

namespace GameFrame {

// The layer a window is placed under; the value's name is also the name of
// the layer's node under the UI root.
enum class EUINode : int32_t { UIMain = 0, UIWindow = 1, UIPopup = 2, UITip = 3, UIAlert = 4, UIStory = 5, UIMessage = 6 };

// A window's open or close animation; Customize runs the window's own routine.
enum class EUIAnim : int32_t { None = 0, FadeIn = 1, FadeOut = 2, ScaleIn = 3, ScaleOut = 4, Customize = 5 };

inline std::string ToString(EUINode node) {
  switch (node) {
    case EUINode::UIMain: return "UIMain";
    case EUINode::UIWindow: return "UIWindow";
    case EUINode::UIPopup: return "UIPopup";
    case EUINode::UITip: return "UITip";
    case EUINode::UIAlert: return "UIAlert";
    case EUINode::UIStory: return "UIStory";
    case EUINode::UIMessage: return "UIMessage";
  }
  return std::to_string(static_cast<int32_t>(node));
}

}  // namespace GameFrame
